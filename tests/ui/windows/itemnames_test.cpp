// Item names as rows of pieces: the order of the pieces for every kind of
// item and service, the creator's name highlighted or its placeholder with a
// repaint once the name arrives, the colours and shadows they are painted
// in, and long names wrapped onto two lines ending in "...". Also the makers
// of bitmap buttons and check boxes that windows build their controls with.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "contents/playername/playernamedictionary.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/uiframewnd.h"

namespace {

// MakeItemNameSegments turns an item record into one string with the end of each piece marked, and
// the draw functions paint those pieces over their shadows. The tests compare the pieces directly,
// or attach a RecordingDrawing to the window and read back the text, colour and place of each run.
// The names come from shared tables for items, cards, messages and players, which the fixture
// fills before a test and empties after it. A creator who is not yet known is asked for during the
// build, and the window is put down for a repaint. The last tests use the control fixture alone
// and check the sizes, ids and commands of controls made by a window.
constexpr int32_t kSwordId = 1101, kShieldId = 2101, kEggId = 9001, kPotionId = 501;
constexpr int32_t kCardA = 4001, kCardB = 4002;
constexpr uint32_t kSmithId = 150099, kStrangerId = 150777;

// A frame window that counts the repaints asked of it.
class NamePainter : public UIFrameWnd {
public:
    // Counts first and then does the base class's work, so the window still behaves as an ordinary
    // one. Tests compare the count before and after a step, since other causes may have raised it
    // earlier.
    void Invalidate() override {
        ++invalidations;
        UIFrameWnd::Invalidate();
    }
    int invalidations = 0;
};

// Holds the shared tables and one window to paint on. The stranger's id is left without a name on
// purpose, so that one creator is known and one is not.
class ItemNamesTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the tables are touched.
        if (IsSkipped()) return;
        // The spaces between the words of a name belong to these texts: "Fire " ends in one and
        // "Double" does not.
        texts_ = std::make_unique<ScopedMessageTable>(std::map<int, std::string>{
            {581, "Unknown"}, {756, "Named "}, {450, "Plain "}, {452, "Fire "}, {459, "Strong "}, {446, "Double"}});
        // The sword has two different names, so a test can see which was taken, and two slots,
        // which give the " [2]" piece. The shield gets no slot count.
        ItemDescTable()[kSwordId].identifiedName = "Sword";
        ItemDescTable()[kSwordId].unidentifiedName = "Blade";
        ItemDescTable()[kSwordId].slotCount = 2;
        ItemDescTable()[kShieldId].identifiedName = "Shield";
        ItemDescTable()[kEggId].identifiedName = "Egg";
        ItemDescTable()[kPotionId].identifiedName = "Red Potion";
        // The second text goes before the item's name and the third after it, so a card gives
        // "Sharp Sword of Dawn".
        CardNameTable()[kCardA] = CARD_NAME{nullptr, "Sharp", "of Dawn"};
        CardNameTable()[kCardB] = CARD_NAME{nullptr, "Heavy", "of Dusk"};
        // The name lookup of the program, or one for the test when none is made.
        madeNames_ = CPlayerNameDictionary::CreateInstance();
        ASSERT_NE(CPlayerNameDictionary::GetInstance(), nullptr);
        if (!madeNames_) CPlayerNameDictionary::GetInstance()->Clear();
        CPlayerNameDictionary::GetInstance()->SetName(kSmithId, "Smith");
        auto painter = std::make_unique<NamePainter>();
        painter->Create(300, 60);
        // The plain pointer has to be taken before the move, because the window list owns the
        // painter from then on.
        painter_ = painter.get();
        windows.AddWindow(std::move(painter));
    }
    void TearDown() override {
        // After a skip SetUp has filled nothing, and the tables and the dictionary must be left
        // alone.
        if (!IsSkipped()) {
            // Only a dictionary made by this fixture is destroyed; one that was there before stays
            // for its owner.
            if (madeNames_) CPlayerNameDictionary::DestroyInstance();
            for (int32_t id : {kSwordId, kShieldId, kEggId, kPotionId}) ItemDescTable().erase(id);
            for (int32_t id : {kCardA, kCardB}) CardNameTable().erase(id);
            texts_.reset();
        }
        ControlTest::TearDown();
    }
    // Gives an identified item. Slots past the fourth are dropped, and those not given keep the
    // record's default.
    static ITEM_RECORD Item(int32_t id, int32_t type, std::vector<int32_t> slots = {}, int32_t refine = 0) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.type = type;
        item.isIdentified = 1;
        item.refiningLevel = refine;
        for (size_t i = 0; i < slots.size() && i < 4; ++i) item.slot[i] = slots[i];
        return item;
    }
    // A crafted item's slots: the mark, element and strength, the creator.
    static std::vector<int32_t> Crafted(int32_t mark, int32_t element, int32_t strength, uint32_t creator) {
        // Packs the maker's data into the four slots that otherwise hold cards. Element 1 and
        // strength 5 give 1 + 5 * 256 = 1281. The creator's id is too big for 16 bits and is
        // split: 150099 becomes 19027 in the third slot and 2 in the fourth, as 2 * 65536 + 19027
        // is the id.
        return {mark, element | (strength << 8), static_cast<int32_t>(creator & 0xFFFF),
                static_cast<int32_t>(creator >> 16)};
    }
    // An end is the offset just past its piece, so a piece whose end equals its start comes out as
    // "". Empty pieces are kept, because tests check where they stand.
    static std::vector<std::string> Pieces(const ItemNameSegments& s) {
        std::vector<std::string> out;
        for (size_t i = 0; i < s.ends.size(); ++i) out.push_back(s.text.substr(s.StartOf(i), s.ends[i] - s.StartOf(i)));
        return out;
    }
    // The piece that is highlighted, or "" for none.
    static std::string Highlighted(const ItemNameSegments& s) {
        // The piece is found by its start offset alone. An empty piece just before the highlighted
        // one would have the same start and be returned instead; in the cases used here the empty
        // piece comes after the name.
        for (size_t i = 0; i < s.ends.size(); ++i)
            if (s.StartOf(i) == s.highlightStart) return s.text.substr(s.StartOf(i), s.ends[i] - s.StartOf(i));
        return "";
    }
    // The shadow run drawn under a text run (one pixel right and down).
    static const RecordingDrawing::Call* ShadowOf(const RecordingDrawing& drawing, const RecordingDrawing::Call& run) {
        // The colour is not compared, so the caller has to check it. Null means that no run with
        // the same text lies exactly one pixel right and down.
        for (const auto& call : drawing.calls)
            if (call.kind == RecordingDrawing::Kind::kText && call.text == run.text && call.x == run.x + 1 &&
                call.y == run.y + 1)
                return &call;
        return nullptr;
    }

    std::unique_ptr<ScopedMessageTable> texts_;
    // Not owned: the window list holds the window and the pointer is only good while it does.
    NamePainter* painter_ = nullptr;
    bool madeNames_ = false;
};

TEST_F(ItemNamesTest, PiecesComeInTheOrderOfTheItemKindAndService) {
    // The refine level of 5 is there to be ignored: an unidentified item must show "Blade" with no
    // "+5 " and no slot count.
    ITEM_RECORD unidentified = Item(kSwordId, 4, {}, 5);
    unidentified.isIdentified = 0;
    const std::vector<int32_t> signedSlots = Crafted(ITEM_RECORD::kSignedMark, 0, 0, kSmithId);
    // A forged sword: fire, strong, by Smith.
    const std::vector<int32_t> forged = Crafted(ITEM_RECORD::kForgedMark, 1, 5, kSmithId);
    struct Case {
        const char* what;
        ITEM_RECORD item;
        // The service decides the order of the pieces. "+3 " and "+7 " stay in front under each
        // service tried with them, while the creator moves behind the item's name for 12 and 14.
        int32_t service;
        // Whether the slot count is wanted. It is a request only: a forged or signed sword shows
        // no " [2]" even when this is true.
        bool slots;
        std::vector<std::string> pieces;
        std::string highlighted;
    };
    // With the same card in both slots the text is not written twice: "Double" goes before the
    // word in front of the name and after the one behind it. Two different cards are listed one
    // after the other. For the pet egg the 1 in the fourth slot brings the "Named " piece.
    const Case cases[] = {
        {"unidentified: its own name only", unidentified, 0, true, {"Blade"}, ""},
        {"pet egg with a name", Item(kEggId, 4, {0, 0, 0, 1}), 0, true, {"Named ", "Egg", ""}, ""},
        {"named crafted", Item(kSwordId, 4, signedSlots, 3), 0, true, {"+3 ", "Smith", "Plain ", "Sword"}, "Smith"},
        {"named crafted, service 12", Item(kSwordId, 4, signedSlots, 3), kServiceBrazil, true,
         {"+3 ", "Sword", "Plain ", "Smith"}, "Smith"},
        {"named crafted, service 14", Item(kSwordId, 4, signedSlots), kServiceRussia, false,
         {"Sword", "Plain ", "Smith"}, "Smith"},
        {"forged", Item(kSwordId, 4, forged), 0, true, {"Strong ", "Smith", "", "Fire ", "Sword"}, "Smith"},
        {"forged, service 12", Item(kSwordId, 4, forged), kServiceBrazil, true,
         {"Sword", "Fire ", "Strong ", "Smith", ""}, "Smith"},
        {"forged, service 14", Item(kSwordId, 4, forged, 7), kServiceRussia, true,
         {"+7 ", "Strong ", "Sword", "Fire ", "Smith", ""}, "Smith"},
        {"one card in two slots", Item(kSwordId, 4, {kCardA, kCardA}, 4), 0, true,
         {"+4 ", "Double Sharp ", "Sword", " of Dawn Double", " [2]"}, ""},
        {"cards without the slot count", Item(kSwordId, 4, {kCardA, kCardB}), 0, false,
         {"Sharp Heavy ", "Sword", " of Dawn of Dusk"}, ""},
        {"plain equipment with slots", Item(kSwordId, 4), 0, true, {"Sword", " [2]"}, ""},
        {"plain equipment without", Item(kSwordId, 4), 0, false, {"Sword"}, ""},
        {"not equipment", Item(kPotionId, 0), 0, true, {"Red Potion", ""}, ""},
    };
    // The checks inside do not stop the test when they fail, so the loop runs to its end and the
    // service is put back to 0 below.
    for (const Case& c : cases) {
        g_serviceType = c.service;
        ItemNameSegments segments;
        EXPECT_EQ(MakeItemNameSegments(*painter_, c.item, segments, true, c.slots), 1);
        EXPECT_EQ(Pieces(segments), c.pieces) << c.what;
        EXPECT_EQ(Highlighted(segments), c.highlighted) << c.what;
        // The highlight colour is looked at only where a piece is highlighted, as the other cases
        // say nothing about its value.
        if (!c.highlighted.empty()) {
            EXPECT_EQ(segments.highlightColour, itemname::Rgb(64, 64, 224)) << c.what;
        }
    }
    g_serviceType = 0;
    // The fourth argument is false here and true in the loop above. The sole difference for the
    // forged sword is the empty piece after the creator, which is now missing.
    ItemNameSegments noBreak;
    MakeItemNameSegments(*painter_, Item(kSwordId, 4, forged), noBreak, false, true);
    EXPECT_EQ(Pieces(noBreak), (std::vector<std::string>{"Strong ", "Smith", "Fire ", "Sword"}));
}

TEST_F(ItemNamesTest, AnUnknownCreatorShowsThePlaceholderAndRepaintsWhenTheNameArrives) {
    // Forged by the id that has no name in the dictionary, with the same fire and strength as
    // Smith's sword, so the other pieces match that case.
    const ITEM_RECORD item = Item(kSwordId, 4, Crafted(ITEM_RECORD::kForgedMark, 1, 5, kStrangerId));
    ItemNameSegments segments;
    MakeItemNameSegments(*painter_, item, segments, true, false);
    EXPECT_EQ(Pieces(segments), (std::vector<std::string>{"Strong ", "Unknown", "", "Fire ", "Sword"}));
    // The placeholder takes the creator's place in the row but not the highlight, which is for a
    // real name.
    EXPECT_EQ(segments.highlightStart, ItemNameSegments::kNoHighlight);
    const std::deque<uint32_t>& asked = CPlayerNameDictionary::GetInstance()->GetPendingIds();
    EXPECT_NE(std::find(asked.begin(), asked.end(), kStrangerId), asked.end()) << "the name is asked for";

    // The count is read after the name was built, so the rise by one comes from the flush:
    // building only notes the window down, and the repaint follows later.
    const int before = painter_->invalidations;
    windows.FlushInvalidates();
    EXPECT_EQ(painter_->invalidations, before + 1) << "the window was on the pending-repaint list";

    CPlayerNameDictionary::GetInstance()->SetName(kStrangerId, "Wanderer");
    // The item has not changed; only the dictionary has, and that is enough for the new name to
    // show at the next build.
    MakeItemNameSegments(*painter_, item, segments, true, false);
    EXPECT_EQ(Highlighted(segments), "Wanderer");
    windows.FlushInvalidates();
    EXPECT_EQ(painter_->invalidations, before + 1) << "a known name asks no repaint";
}

TEST_F(ItemNamesTest, PiecesArePaintedInTheirColoursOverTheirShadows) {
    RecordingDrawing drawing;
    // The recording has to be attached before the first draw, or there would be nothing in it to
    // compare.
    drawing.Attach(*painter_);
    // Handed to each item draw below, but the undamaged forged sword must not show it; only the
    // damaged one takes it.
    const uint32_t blue = itemname::Rgb(0, 0, 200);
    // The creator highlighted, the rest in the name colour (no cards: black) over white.
    const int32_t width =
        DrawItemNameSegments(*painter_, 5, 7, Item(kSwordId, 4, Crafted(ITEM_RECORD::kForgedMark, 1, 5, kSmithId)), blue,
                             true);
    const auto* smith = drawing.FindText("Smith");
    const auto* sword = drawing.FindText("Sword");
    ASSERT_TRUE(smith && sword) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(smith->colour, itemname::Rgb(64, 64, 224));
    ASSERT_NE(ShadowOf(drawing, *smith), nullptr);
    EXPECT_EQ(ShadowOf(drawing, *smith)->colour, itemname::Rgb(224, 224, 224));
    EXPECT_EQ(sword->colour, 0x000000u);
    EXPECT_EQ(ShadowOf(drawing, *sword)->colour, itemname::Rgb(255, 255, 255));
    EXPECT_EQ(sword->y, 7);
    EXPECT_GT(sword->x, smith->x) << "one row left to right";
    // The returned width is that of the pieces set end to end: 7 + 5 + 5 + 5 = 22 characters. No
    // space stands between "Smith" and "Fire" because the empty piece between them adds no width.
    EXPECT_EQ(width, painter_->GetTextWidth("Strong SmithFire Sword", 22, 0, 12, false));

    // A damaged item takes the given colour over a red shadow.
    drawing.Clear();
    // The same sword without a maker's mark, so damage alone accounts for the change of colour.
    ITEM_RECORD damaged = Item(kSwordId, 4);
    damaged.isDamaged = 1;
    DrawItemNameSegments(*painter_, 5, 7, damaged, blue, false);
    ASSERT_NE(drawing.FindText("Sword"), nullptr);
    EXPECT_EQ(drawing.FindText("Sword")->colour, blue);
    EXPECT_EQ(ShadowOf(drawing, *drawing.FindText("Sword"))->colour, itemname::Rgb(250, 80, 80));

    // Card colours: one extra card is the light green, painted darker; two are the sky blue.
    struct ColourCase {
        std::vector<int32_t> slots;
        uint32_t colour;
    };
    // The shield is used because it has no slots of its own, so its cards count as extra ones and
    // colour the name.
    for (const ColourCase& c : {ColourCase{{kCardA}, itemname::Rgb(102, 153, 0)},
                                ColourCase{{kCardA, kCardB}, itemname::Rgb(0, 0xBF, 0xFF)}}) {
        // Without this the second round could find the shield painted by the first.
        drawing.Clear();
        DrawItemNameSegments(*painter_, 5, 7, Item(kShieldId, 5, c.slots), blue, false);
        ASSERT_NE(drawing.FindText("Shield"), nullptr);
        EXPECT_EQ(drawing.FindText("Shield")->colour, c.colour) << c.slots.size();
    }
}

TEST_F(ItemNamesTest, ANameThatDoesNotFitWrapsOntoTwoLinesEndingInDots) {
    RecordingDrawing drawing;
    drawing.Attach(*painter_);
    // The pieces are written by hand, so this test depends on no table: Write adds text, and Cut
    // ends the piece at that point.
    ItemNameSegments fits;
    fits.Write("Sword");
    fits.Cut();
    fits.Cut();  // an empty piece paints nothing
    DrawTextSegments(*painter_, 10, 20, 200, fits, 0x000000, 30);
    ASSERT_EQ(drawing.Texts(), (std::vector<std::string>{"Sword", "Sword"})) << "shadow and text, one row";
    EXPECT_EQ(drawing.FindText("Sword")->y, 20) << "a large line step does not move a name that fits";

    drawing.Clear();
    ItemNameSegments longName;
    // Far wider than the 80 pixels it gets, so it must break and still be too long for the second
    // line.
    longName.Write("Ceremonial Knife Of The Northern Coast And Every Harbour Beyond It");
    longName.Cut();
    const int32_t width = 80;
    DrawTextSegments(*painter_, 10, 20, width, longName, 0x000000, 12);
    // These point into the recorded calls and are good only until the drawing is cleared or drawn
    // on again.
    std::vector<const RecordingDrawing::Call*> runs;
    // Taking only the black runs leaves the shadows out, which would otherwise appear as second
    // copies one pixel lower.
    for (const auto& call : drawing.calls)
        if (call.kind == RecordingDrawing::Kind::kText && call.colour == 0x000000u) runs.push_back(&call);
    ASSERT_FALSE(runs.empty());
    // Half of the line step of 12 is 6, so the first line is at 14 instead of 20.
    EXPECT_EQ(runs.front()->y, 20 - 6) << "starts half a line step higher";
    const RecordingDrawing::Call* dots = runs.back();
    EXPECT_EQ(dots->text, "...");
    // The second line is 13 pixels below the first, at 27, and the dots sit one higher, at 26.
    EXPECT_EQ(dots->y, 20 - 6 + 13 - 1) << "on the second line, one pixel higher";
    EXPECT_LE(dots->x, 10 + width) << "placed at the line's pixel width";
    // Together with the line above this allows x from 63 to 90: near the right end of the line,
    // without tying the test to exact letter widths.
    EXPECT_GE(dots->x, 10 + width - 15 - 12);
    for (const auto* run : runs) EXPECT_LE(run->y, dots->y + 1) << "nothing past the second line";

    // The dots end only their own piece: the next piece is walked on from there.
    drawing.Clear();
    ItemNameSegments twoPieces;
    twoPieces.Write("Ceremonial Knife Of The Northern Coast And Every Harbour Beyond It");
    twoPieces.Cut();
    twoPieces.Write("Z");
    twoPieces.Cut();
    DrawTextSegments(*painter_, 10, 20, width, twoPieces, 0x000000, 12);
    std::vector<std::string> shown;
    for (const auto& call : drawing.calls)
        if (call.kind == RecordingDrawing::Kind::kText && call.colour == 0x000000u) shown.push_back(call.text);
    const auto firstDots = std::find(shown.begin(), shown.end(), "...");
    // Has to stop the test when no dots were painted, because stepping past the end in the next
    // line would be undefined.
    ASSERT_NE(firstDots, shown.end());
    EXPECT_NE(firstDots + 1, shown.end()) << ::testing::PrintToString(shown);

    // Font switches are skipped when the setting is on.
    drawing.Clear();
    // A global setting, needed only during the draw. It is turned off again before the first check
    // that can leave the test early.
    g_charsetTag = true;
    ItemNameSegments tagged;
    // Two writes with a single Cut make one piece, long enough to be wrapped and so to take the
    // path that walks the text.
    tagged.Write("|01Sword");
    tagged.Write(std::string(80, 'x'));
    tagged.Cut();
    DrawTextSegments(*painter_, 10, 20, width, tagged, 0x000000, 12);
    g_charsetTag = false;
    const std::vector<std::string> painted = drawing.Texts();
    ASSERT_FALSE(painted.empty());
    for (const std::string& text : painted) EXPECT_EQ(text.find('|'), std::string::npos) << text;
    // The first letter comes right after the tag, so the whole of "|01" was skipped and not just
    // its bar.
    EXPECT_EQ(painted.front(), "S");
}

TEST_F(ItemNamesTest, DrawItemNameLeavesTheSlotCountOut) {
    RecordingDrawing drawing;
    drawing.Attach(*painter_);
    EXPECT_EQ(DrawItemName(*painter_, 4, 4, 280, Item(kSwordId, 4), 12), 4);
    EXPECT_EQ(drawing.FindText("[2]"), nullptr);
    ASSERT_NE(drawing.FindText("Sword"), nullptr);
}

using MakersTest = ControlTest;

TEST_F(MakersTest, ABitmapButtonTakesTheLargestOfItsThreePictures) {
    // The widest picture is the second, 24, and the highest is the third, 14. The expected 24 x 14
    // is the size of none of them, so taking any one picture's size would fail.
    WriteUIBitmap("strip\\go_1.bmp", 20, 10, 0x336699);
    WriteUIBitmap("strip\\go_2.bmp", 24, 8, 0x336699);
    WriteUIBitmap("strip\\go_3.bmp", 18, 14, 0x336699);
    auto frame = std::make_unique<UIFrameWnd>();
    frame->Create(100, 100);
    UIFrameWnd* owner = frame.get();
    windows.AddWindow(std::move(frame));
    // With no picture name no button is made and null comes back, so a caller has to check the
    // result.
    EXPECT_EQ(owner->MakeBitmapButton(301, 5, 6, nullptr, nullptr, true), nullptr);
    UIBitmapButton* button = owner->MakeBitmapButton(301, 5, 6, "strip\\go", "Go", true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWidth(), 24);
    EXPECT_EQ(button->GetHeight(), 14);
    EXPECT_EQ(button->GetX(), 5);
    EXPECT_EQ(button->GetY(), 6);
    EXPECT_EQ(button->GetId(), 301u);
    EXPECT_EQ(button->GetParent(), owner);
}

// A frame window that records the commands its controls send.
class CommandFrame : public UIFrameWnd {
public:
    // Notes the id and the value of each command and then passes the message on, so the frame
    // still reacts as usual. Other messages are not noted.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override {
        if (message == kCommandMsg) commands.push_back({static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)});
        return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    std::vector<std::pair<int32_t, int32_t>> commands;
};

TEST_F(MakersTest, ABoxMadeTickedTellsNobodyAndAnUntickLaterDoes) {
    WriteUIBitmap("checkbox_1.bmp", 10, 10, 0x000000);
    WriteUIBitmap("checkbox_0.bmp", 10, 10, 0xFFFFFF);
    // Two pixels wider than the standard pictures, so a box measured with its ticked picture would
    // show a different width.
    WriteUIBitmap("own_on.bmp", 12, 12, 0x000000);
    auto frame = std::make_unique<CommandFrame>();
    frame->Create(200, 100);
    CommandFrame* owner = frame.get();
    windows.AddWindow(std::move(frame));

    // Any window makes them, a frame window through its window base.
    UIWindow& base = *owner;
    UICheckBox* plain = base.MakeCheckBox(401, 10, 12, "Show", 4, 5, 1, "tip");
    ASSERT_NE(plain, nullptr);
    // Ticked through the low byte only: 0x101 is 1.
    UICheckBox* own = base.MakeCheckBoxEx(402, 10, 12, "Mine", 4, 25, 0x101, nullptr, 14, 0x0000FF,
                                          controls::UIPath("own_on.bmp").c_str(), nullptr);
    ASSERT_NE(own, nullptr);
    // The boxes are ticked while they are being made, and a command sent then would reach the
    // owner before it has the pointer to the new box.
    EXPECT_TRUE(owner->commands.empty()) << "the initial ticks reach nobody";
    EXPECT_EQ(plain->GetCheck(), 1);
    EXPECT_EQ(own->GetCheck(), 1);
    const int32_t labelWidth = owner->GetTextWidth("Show", 4, 0, 12, false);
    EXPECT_EQ(plain->GetWidth(), 10 + 3 + labelWidth) << "picture, gap and label";
    EXPECT_EQ(own->GetWidth(), 10 + 3 + owner->GetTextWidth("Mine", 4, 0, 12, false)) << "sized unticked, as made";
    EXPECT_EQ(plain->GetId(), 401u);
    EXPECT_EQ(own->GetY(), 25);

    // The user unticks both.
    plain->OnLBtnDown(1, 1);
    own->OnLBtnDown(1, 1);
    // Each command carries the box's id and its new state, 0 for unticked, in the order of the
    // clicks.
    EXPECT_EQ(owner->commands, (std::vector<std::pair<int32_t, int32_t>>{{401, 0}, {402, 0}}));

    // Unticked, the box shows the standard unticked picture and its label in its own colour.
    RecordingDrawing drawing;
    drawing.Attach(*own);
    own->OnDraw();
    ASSERT_NE(drawing.FindPicture("checkbox_0.bmp"), nullptr) << "the default unticked picture stays";
    ASSERT_NE(drawing.FindText("Mine"), nullptr);
    EXPECT_EQ(drawing.FindText("Mine")->colour, 0x0000FFu);
    // The unticked picture is 10 wide and the gap is 3, so the label starts at 13; measured from
    // the 12-pixel ticked picture it would be 15.
    EXPECT_EQ(drawing.FindText("Mine")->x, 10 + 3) << "after the unticked picture";
}

}  // namespace
