// The login flow's slot and race buttons and the small picture controls:
// the radio-style bitmap button, the captcha picture and the stacked texture.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "3dlib/texture.h"
#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "control_fixture.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "support/recording_renderer.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"

namespace {

// A mode that answers the character record of slot 2.
class CharacterMode : public RecordingControlMode {
public:
    // The base call comes first so the message is recorded whatever is answered. Message 8 for
    // slot 2 gets the address of info, not a copy, so a test that changes info afterwards changes
    // what the holder of that pointer reads. Other requests get 0, which is how slots 5 and -1
    // come to have no record.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t a, intptr_t b) override {
        RecordingControlMode::SendMsg(message, value1, value2, a, b);
        return message == 8 && value1 == 2 ? reinterpret_cast<intptr_t>(&info) : 0;
    }
    CHARACTER_INFO info{};
};

// Shared setup for slot, radio, picture and race controls. It changes process-wide state (current
// mode, g_login.charCount, TZ, the message table), so whatever a test alters there has to be put
// back in TearDown.
class SlotButtonTest : public ControlTest {
protected:
    // Scans the whole window and gathers its distinct pixel values. Tests use it to ask whether
    // text of some colour was drawn without knowing where the font places its pixels.
    static std::set<uint32_t> Colours(const UIWindow& window) {
        std::set<uint32_t> seen;
        for (int32_t y = 0; y < window.GetHeight(); ++y)
            for (int32_t x = 0; x < window.GetWidth(); ++x) seen.insert(Pixel(window, x, y));
        return seen;
    }
    void SetUp() override {
        ControlTest::SetUp();
        // The base fixture may skip the test; nothing global has been touched by this class at
        // that point, so there is nothing to undo.
        if (IsSkipped()) return;
        // Record requests must reach the CharacterMode, so it has to be current before a test
        // creates its slots.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &characters);
        savedCount = g_login.charCount;
        // The value is copied because setenv below may invalidate the pointer getenv returned.
        // hadTz keeps an unset variable apart from an empty one, which savedTz alone cannot do.
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        // A fixed zone keeps local dates the same on any machine; tzset makes the C library take
        // up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when savedCount and the TZ values were never
        // filled and must not be written back.
        if (!cwd) return;
        g_login.charCount = savedCount;
        // An empty source removes the fixed clock that the deletion date test installs.
        platform::SetCalendarTimeSource({});
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        if (messagesWritten) {
            // The order matters: the file goes first, then the cached paths, and the reload comes
            // last so that the global table no longer holds the test's texts.
            std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
            platform::ClearPathCache();
            LoadMsgStringTable();
        }
        // The characters member dies with the fixture, so the manager must stop pointing at it
        // before then.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        ControlTest::TearDown();
    }
    void WriteMessages() {
        std::string messages;
        // A message's id is its position in the file, so the unused ids below the wanted ones need
        // filler lines too. Dropping one would shift the later texts, 3349 for example, to the
        // wrong id.
        for (int id = 0; id < 3786; ++id) {
            std::string text = "M";
            if (id == 2797) text = "Make your first character here";
            if (id == 3104) text = "%d/%d";
            if (id == 3349) text = "%02d:%02d:%02d";
            messages += text + "#\r\n";
        }
        dir.Write("data/msgStringTable.txt", messages);
        LoadMsgStringTable();
        messagesWritten = true;
    }
    // Each background has its own flat colour, so a single pixel tells which picture was drawn.
    // Selection frame i is 0x010101 * i, which makes frame 7 read 0x070707.
    void WriteSlotBitmaps() {
        WriteUIBitmap("select_character_ver3\\img_slot_normal.bmp", 160, 80, 0x202020);
        WriteUIBitmap("select_character_ver3\\img_slot_over.bmp", 160, 80, 0x303030);
        WriteUIBitmap("select_character_ver3\\img_slot_press.bmp", 160, 80, 0x404040);
        for (int i = 0; i < 8; ++i)
            WriteUIBitmap("select_character_ver3\\img_slot_select" + std::to_string(i) + ".bmp", 4, 4, 0x010101 * i);
        WriteUIBitmap("select_character_ver3\\balloon.bmp", 92, 30, 0x00FF00);
        WriteUIBitmap("vessaraparty\\icon_jobs_0.bmp", 20, 20, 0x0000AA);
        WriteUIBitmap("vessaraparty\\icon_jobs_7.bmp", 20, 20, 0x0000BB);
    }

    CharacterMode characters;
    int32_t savedCount = 0;
    std::string savedTz;
    bool hadTz = false;
    bool messagesWritten = false;
};

}  // namespace

TEST_F(SlotButtonTest, SelectionFrameCyclesEveryFiveFrames) {
    WriteSlotBitmaps();
    auto* slot = Adopt(std::make_unique<UISlotBmpButton>(1));
    slot->Create(160, 80);
    slot->SendMsg(nullptr, UISlotBmpButton::MSG_SET_LOOK, 1);
    EXPECT_NE(slot->GetBitmapName(UIBitmapButton::BITMAP_OVER).find("img_slot_over.bmp"), std::string::npos);
    EXPECT_EQ(slot->SelectionFramePath(), "");  // not selected
    slot->SendMsg(nullptr, UISlotBmpButton::MSG_SELECT, 1);
    std::vector<int32_t> frames;
    // The index is read before the step, so frames[0] is the state before any OnProcess. Eight
    // pictures of five steps make a cycle of 40, and frames[40] is back at 0.
    for (int i = 0; i < 42; ++i) {
        frames.push_back(slot->GetFrameIndex());
        slot->OnProcess();
    }
    for (int i = 0; i < 40; ++i) EXPECT_EQ(frames[i], i / 5) << i;
    EXPECT_EQ(frames[40], 0);
    EXPECT_NE(slot->SelectionFramePath().find("img_slot_select0.bmp"), std::string::npos);
    // 42 steps have been made already; 35 more give 77, which is 37 within the cycle of 40, and 37
    // / 5 is frame 7.
    for (int i = 0; i < 35; ++i) slot->OnProcess();
    EXPECT_NE(slot->SelectionFramePath().find("img_slot_select7.bmp"), std::string::npos);
    slot->OnDraw();
    EXPECT_EQ(Pixel(*slot, 1, 1), 0x070707u);
    // Look 0 has one selection picture under another name. Its file is not written here, so the
    // path alone is checked.
    slot->SendMsg(nullptr, UISlotBmpButton::MSG_SET_LOOK, 0);
    EXPECT_NE(slot->SelectionFramePath().find("img_slot2_select.bmp"), std::string::npos);
    slot->SendMsg(nullptr, UISlotBmpButton::MSG_SELECT, 0);
    EXPECT_FALSE(slot->IsSelected());
}

TEST_F(SlotButtonTest, HintOnlyInSlotZeroOfAnEmptyAccount) {
    WriteSlotBitmaps();
    WriteMessages();
    g_login.charCount = 0;
    auto* first = Adopt(std::make_unique<UISlotBmpButton>(0));
    auto* second = Adopt(std::make_unique<UISlotBmpButton>(1));
    for (auto* slot : {first, second}) {
        slot->Create(160, 80);
        slot->SendMsg(nullptr, UISlotBmpButton::MSG_SET_LOOK, 1);
        slot->OnDraw();
    }
    // The balloon is 92 wide and centred in 160, so its left edge is at 80 - 46 = 34 and x = 35
    // lies just inside it.
    EXPECT_EQ(Pixel(*first, 80 - 46 + 1, 27), 0x00FF00u);
    EXPECT_TRUE(Colours(*first).contains(0xFFFFFFu));  // the hint's white text
    EXPECT_EQ(Pixel(*second, 80 - 46 + 1, 27), 0x202020u);
    // The count is read when drawing: the same slot loses its hint on the next OnDraw without
    // being set up again.
    g_login.charCount = 1;
    first->OnDraw();
    EXPECT_EQ(Pixel(*first, 80 - 46 + 1, 27), 0x202020u);
}

TEST_F(SlotButtonTest, DeletionDatesTakeOneColourWhenPastAnotherWhenAhead) {
    WriteSlotBitmaps();
    WriteMessages();
    g_login.charCount = 3;
    // Now is fixed at 1,700,000,000. The dates below lie 1,000 seconds before it and 90,000
    // seconds (25 hours) after it.
    platform::SetCalendarTimeSource([] { return int64_t{1'700'000'000}; });
    auto* slot = Adopt(std::make_unique<UISlotBmpButton>(2));
    slot->Create(160, 80);
    slot->SendMsg(nullptr, UISlotBmpButton::MSG_SET_LOOK, 1);
    ASSERT_NE(slot->GetJobIcon(), nullptr);
    EXPECT_EQ(slot->GetJobIcon()->GetX(), 118);
    EXPECT_EQ(slot->GetJobIcon()->GetWidth(), 20);

    // The job must be in the record before SetSlotCharacter, after which the icon is expected to
    // show picture 7.
    characters.info.job = 7;
    characters.info.deleteDate = 1'699'999'000;  // past
    slot->SetSlotCharacter(2);
    EXPECT_EQ(slot->GetJobIcon()->GetShow(), 1);
    EXPECT_NE(slot->GetJobIcon()->GetBitmap().find("icon_jobs_7.bmp"), std::string::npos);
    slot->OnDraw();
    auto colours = Colours(*slot);
    // Text colours are 0x00BBGGRR: 0xFF0000 when past lands as 0x0000FF in the pixels, 0x0000FF ahead as 0xFF0000.
    EXPECT_TRUE(colours.contains(0x0000FFu));
    EXPECT_FALSE(colours.contains(0xFF0000u));
    characters.info.deleteDate = 1'700'090'000;  // ahead
    // No second SetSlotCharacter is needed: drawing sees the new date in the shared record.
    slot->OnDraw();
    colours = Colours(*slot);
    EXPECT_TRUE(colours.contains(0xFF0000u));
    EXPECT_FALSE(colours.contains(0x0000FFu));
    // Time 0: no lines at all; far times still give a date.
    characters.info.deleteDate = 0;
    slot->OnDraw();
    colours = Colours(*slot);
    EXPECT_FALSE(colours.contains(0xFF0000u) || colours.contains(0x0000FFu));
    // The largest unsigned 32-bit time, beyond what a signed 32-bit value holds. The draw has to
    // come through it; no colour is checked.
    characters.info.deleteDate = 0xFFFFFFFFu;
    slot->OnDraw();

    // A slot without a record hides the icon.
    slot->SetSlotCharacter(5);
    EXPECT_EQ(slot->GetJobIcon()->GetShow(), 0);
    slot->SetSlotCharacter(-1);
    EXPECT_EQ(slot->GetJobIcon()->GetShow(), 0);
}

TEST_F(SlotButtonTest, ClicksReachTheParent) {
    WriteSlotBitmaps();
    auto* slot = Adopt(std::make_unique<UISlotBmpButton>(1));
    slot->SetId(40);
    slot->Create(160, 80);
    slot->OnLBtnDown(3, 3);
    slot->OnRBtnDown(3, 3);
    slot->OnLBtnDblClk(3, 3);
    // The left press sends 13 and then 6 with the id; the right press sends 6 with 210 as its
    // second value. The double click repeats the left press's pair and adds a 6 carrying 168,
    // which is the id 40 plus 128.
    const std::vector<SentMsg> expected = {
        {slot, 13, 0, 0, 0, 0},  {slot, 6, 40, 0, 0, 0}, {slot, 6, 40, 210, 0, 0},
        {slot, 13, 0, 0, 0, 0},  {slot, 6, 40, 0, 0, 0}, {slot, 6, 168, 0, 0, 0},
    };
    EXPECT_EQ(parent->sent, expected);
    // No button release was sent, so the capture is given up by hand.
    windows.ReleaseCapture();
}

TEST_F(SlotButtonTest, RadioButtonGrowsAndKeepsTheLastStyle) {
    WriteUIBitmap("r0.bmp", 40, 20, 0x111111);
    WriteUIBitmap("r2.bmp", 30, 25, 0x222222);
    WriteUIBitmap("r3.bmp", 10, 10, 0x333333);
    const std::string folder = controls::UIPath("");
    auto* radio = Adopt(std::make_unique<UIBmpRadioBtn>());
    EXPECT_EQ(radio->GetId(), UIBmpRadioBtn::kDefaultId);
    // A picture that cannot be loaded reports failure and leaves the size at 0.
    EXPECT_FALSE(radio->SetBitmapName((folder + "missing.bmp").c_str(), 0));
    EXPECT_EQ(radio->GetWidth(), 0);
    EXPECT_TRUE(radio->SetBitmapName((folder + "r0.bmp").c_str(), 0));
    EXPECT_TRUE(radio->SetBitmapName((folder + "r2.bmp").c_str(), 2));
    EXPECT_TRUE(radio->SetBitmapName((folder + "r3.bmp").c_str(), 3));
    // Width and height grow separately to the largest seen: 40 comes from r0, 25 from r2, and the
    // smaller r3 shrinks neither.
    EXPECT_EQ(std::make_pair(radio->GetWidth(), radio->GetHeight()), std::make_pair(40, 25));

    // Selected and hovered: the selected picture; the fourth look beats both.
    radio->OnMouseEnter();
    EXPECT_EQ(radio->CurrentLook(), UIBmpRadioBtn::LOOK_OVER);
    radio->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, 1);
    EXPECT_EQ(radio->CurrentLook(), UIBmpRadioBtn::LOOK_SELECTED);
    radio->OnDraw();
    EXPECT_EQ(Pixel(*radio, 1, 1), 0x222222u);
    radio->m_fourthLook = 1;
    radio->OnDraw();
    EXPECT_EQ(Pixel(*radio, 1, 1), 0x333333u);

    radio->m_caption = "Inbox";
    radio->AddTextStyle(2, 12, 0x0000FF, 0, 0, 3, 4);
    // A second style for look 2 replaces the first, so the list stays at one entry. kCentred is
    // turned into a real x when the style is added: half of what the text leaves free of the 40
    // pixels, hence between 0 and 20.
    radio->AddTextStyle(2, 14, 0x00FF00, 1, 1, UIBmpRadioBtn::kCentred, 5);
    ASSERT_EQ(radio->GetTextStyles().size(), 1u);
    EXPECT_EQ(radio->GetTextStyles()[0].colour, 0x00FF00u);
    EXPECT_GT(radio->GetTextStyles()[0].x, 0);
    EXPECT_LT(radio->GetTextStyles()[0].x, 20);
    // The button is still selected, so with the fourth look off it falls back to look 2 and its
    // new style.
    radio->m_fourthLook = 0;
    radio->OnDraw();
    EXPECT_TRUE(Colours(*radio).contains(0x00FF00u));
    // Without a style for the look: the fixed colours, centred.
    radio->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, 0);
    radio->OnMouseLeave();
    radio->OnDraw();
    EXPECT_TRUE(Colours(*radio).contains(0xD7D7D7u));

    // The value travels as the second argument of message 6, after the button's id, which is still
    // the default one.
    radio->m_value = 9;
    radio->OnLBtnDown(1, 1);
    EXPECT_EQ(parent->Of(6).back(), (SentMsg{radio, 6, 199, 9, 0, 0}));
    UIBmpRadioBtn orphan;
    orphan.OnLBtnDown(1, 1);  // nothing without a parent
}

TEST_F(SlotButtonTest, ImageWindowsDrawTheirPictures) {
    ScopedRecordingRenderer renderer(1024, 768);
    ASSERT_TRUE(CTexMgr::CreateInstance());
    WriteUIBitmap("bg_back.bmp", 8, 8, 0x445566);
    const std::string texture = controls::UIPath("bg_back.bmp");
    UIRPImageWnd stacked(texture.c_str(), 3);
    stacked.Create(10, 10);
    stacked.OnDraw();
    // The stack draws one quad more than its count: 4 for a count of 3, and 1 for a count of 0.
    EXPECT_EQ(stacked.Quads().size(), 4u);
    UIRPImageWnd none(texture.c_str(), 0);
    none.Create(10, 10);
    none.OnDraw();
    EXPECT_EQ(none.Quads().size(), 1u);
    CTexMgr::DestroyInstance();

    // The hover balloon goes to the current mode, and BalloonText is to find it in the fixture's
    // own mode rather than in characters.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    auto* captcha = Adopt(std::make_unique<UICaptchaImage>());
    captcha->Create(8, 8);
    captcha->OnDraw();  // nothing loaded: nothing drawn
    captcha->m_toolTip = "Type the letters";
    captcha->OnMouseHover(1, 1);
    EXPECT_EQ(BalloonText(), "Type the letters");
}

TEST_F(SlotButtonTest, RaceButtonsWithoutSpritesAndTheSecondRace) {
    CClientData::DestroyInstance();
    ASSERT_TRUE(CClientData::CreateInstance());
    uint32_t now = 5000;
    // The clock reads the local variable by reference, so the source has to be removed before this
    // test returns.
    platform::SetTimeSource([&now] { return now; });
    WriteUIBitmap("make_character_ver2\\img_human_on.bmp", 300, 160, 0x336699);
    auto* human = Adopt(std::make_unique<UIDescriptRace>(UIDescriptRace::RACE_HUMAN));
    human->Create(300, 160);
    EXPECT_TRUE(human->IsSelected());
    // No body or head sprites: the preview draws nothing and stays at its first frame.
    for (int i = 0; i < 3; ++i) {
        // A full frame time passes before each draw, so a preview with sprites would be due to
        // advance.
        now += UIDescriptRace::kPreviewFrameMs;
        human->OnDraw();
        EXPECT_EQ(human->GetPreviewFrame(), 0);
    }
    // A point just above the preview's anchor still shows the background colour, so nothing was
    // painted over it.
    EXPECT_EQ(Pixel(*human, UIDescriptRace::kPreviewX, UIDescriptRace::kPreviewY - 20), 0x336699u);

    // The second race ignores its selection while it may not be made, and draws only its bitmap.
    InstanceCClientData()->m_bDoramMakeable = 0;
    auto* doram = Adopt(std::make_unique<UIDescriptRace>(UIDescriptRace::RACE_DORAM));
    doram->Create(300, 160);
    // The flag is consulted when the message arrives: the same request is dropped here and
    // accepted below once the flag is 1.
    doram->SendMsg(nullptr, UIDescriptRace::MSG_SELECT, 1);
    EXPECT_FALSE(doram->IsSelected());
    doram->OnDraw();
    InstanceCClientData()->m_bDoramMakeable = 1;
    doram->SendMsg(nullptr, UIDescriptRace::MSG_SELECT, 1);
    EXPECT_TRUE(doram->IsSelected());
    doram->SendMsg(nullptr, UIDescriptRace::MSG_SELECT, 0);
    doram->OnDraw();
    EXPECT_EQ(doram->GetPreviewFrame(), 0);
    platform::SetTimeSource({});
    CClientData::DestroyInstance();
}
