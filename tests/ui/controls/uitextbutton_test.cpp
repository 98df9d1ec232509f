// Text and link buttons, and the link buttons of chat history rows, through
// the real controls: sizes, shortened captions, the messages a click sends,
// tool tips, navigation links into the navigation manager and item links
// decoded against the item tables.
#include <filesystem>
#include <memory>

#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "control_fixture.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "ui/controls/chatlinkbuttons.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uitextbutton.h"

namespace {

class TextButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        ItemDescTable()[1201].identifiedName = "Knife";
        ItemDescTable()[1202].identifiedName = "Very Long Ceremonial Knife Of The Northern Coast";
        ItemDescTable()[4444].identifiedName = "unknown ITEM 4";
    }
    void TearDown() override {
        if (!IsSkipped()) {
            for (int32_t id : {1201, 1202, 4444}) ItemDescTable().erase(id);
            DestroyCNaviMgr();
        }
        ControlTest::TearDown();
    }
    template <typename T>
    T* MakeTextButton(const char* caption, uint32_t id = 448, int32_t value = 0) {
        auto button = std::make_unique<T>();
        button->SetText(caption, 0x112233, 0, 12, false, false);
        button->SetId(id);
        button->SetValue(value);
        button->Move(10, 10);
        return Adopt(std::move(button));
    }
    static std::string ItemBody(int32_t id) {
        ITEM_RECORD item;
        item.SetItemId(id);
        return CTagMgr::MakeItemLinkBody(item);
    }
    static std::string ItemLink(int32_t id) { return "<ITEML>" + ItemBody(id) + "</ITEML>"; }
};

}  // namespace

TEST_F(TextButtonTest, SetTextEstimatesTheSizeAndFittingMeasuresAndShortens) {
    UITextButton* button = MakeTextButton<UITextButton>("abcdefghij");
    EXPECT_EQ(button->GetWidth(), 72);  // 12 * 10 / 2 + 12
    EXPECT_EQ(button->GetHeight(), 14);
    UITextButton outlined;
    outlined.SetText("abcdefghij", 0, 0, 12, true, false);
    EXPECT_EQ(outlined.GetWidth(), 76);

    const std::string wide = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    UITextButton* long_ = MakeTextButton<UITextButton>(wide.c_str());
    const int32_t textWidth = long_->GetTextWidth(wide.c_str(), static_cast<int32_t>(wide.size()), 0, 12, false);
    ASSERT_GT(textWidth, 150);
    long_->FitToWidth(100, 14);
    EXPECT_EQ(long_->GetWidth(), 100);
    EXPECT_EQ(long_->GetHeight(), 14);
    const std::string& shown = long_->GetShownText();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LT(shown.size(), wide.size());

    long_->FitToWidth(textWidth + 50, 20);  // fits: measured width, font height + 2
    EXPECT_EQ(long_->GetWidth(), textWidth + 2);
    EXPECT_EQ(long_->GetHeight(), 14);
    EXPECT_EQ(long_->GetShownText(), wide);

    UITextButton empty;
    empty.Create(5, 5);
    empty.FitToWidth(100, 14);
    EXPECT_EQ(empty.GetWidth(), 5);

    long_->Move(0, 0);
    long_->CenterIn(200, 30);  // (200 - w) / 2, (30 - 14) / 2
    EXPECT_EQ(long_->GetX(), (200 - long_->GetWidth()) / 2);
    EXPECT_EQ(long_->GetY(), 8);
}

TEST_F(TextButtonTest, ClicksAndRightClicksReportWithIdAndValue) {
    UITextButton* button = MakeTextButton<UITextButton>("link", 421, 7);
    button->OnRBtnDown(2, 2);
    button->OnRBtnUp(2, 2);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{button, 99, 421, 7, 0, 0}, {button, 99, 421, 7, 0, 0}}));
    EXPECT_EQ(windows.GetCapture(), nullptr);

    parent->sent.clear();
    button->OnLBtnDown(2, 2);
    button->OnMouseMove(2, 2);
    EXPECT_EQ(button->GetState(), UIButton::STATE_PRESSED);
    button->OnLBtnUp(2, 2);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{button, 98, 421, 7, 0, 0}}));
    EXPECT_EQ(button->GetState(), UIButton::STATE_OVER);

    // Released outside: nothing; a release without a press: nothing.
    parent->sent.clear();
    button->OnLBtnDown(2, 2);
    button->OnLBtnUp(500, 2);
    button->OnLBtnUp(2, 2);
    button->OnRBtnUp(2, 2);
    EXPECT_TRUE(parent->sent.empty());

    // Hover colours follow the pointer.
    button->SetColors(0x000010, 0x000020);
    button->OnMouseMove(2, 2);
    EXPECT_EQ(button->GetCurrentColor(), 0x000020u);
    button->OnMouseMove(200, 2);
    EXPECT_EQ(button->GetCurrentColor(), 0x000010u);

    // The wheel goes to the parent; a disabled button hears nothing.
    button->OnWheel(-120);
    EXPECT_EQ(parent->events.back(), "wheel -120");
    button->Enable(false);
    button->OnRBtnDown(2, 2);
    EXPECT_TRUE(parent->sent.empty());
}

TEST_F(TextButtonTest, ItemTagButtonHandsTheItemOverAndShowsTheNameOnlyWhenCut) {
    UIItemTagButton* whole = MakeTextButton<UIItemTagButton>("<Knife>", 448, 3);
    ITEM_RECORD item;
    item.SetItemId(1201);
    whole->SetItem(item);
    whole->SetToolTip("Knife");
    whole->OnLBtnDown(2, 2);
    ASSERT_EQ(parent->sent.size(), 1u);
    EXPECT_EQ(parent->sent[0].message, 98);
    EXPECT_EQ(parent->sent[0].wparam, 448);
    EXPECT_EQ(parent->sent[0].lparam, 3);
    EXPECT_EQ(reinterpret_cast<const ITEM_RECORD*>(parent->sent[0].extra1)->GetItemId(), 1201);

    whole->OnMouseHover(2, 2);
    EXPECT_EQ(BalloonText(), "");
    UIItemTagButton* cut = MakeTextButton<UIItemTagButton>("<Very Lo...>");
    cut->SetToolTip("Very Long Knife");
    cut->OnMouseHover(2, 2);
    EXPECT_EQ(BalloonText(), "Very Long Knife");
}

// A plain text button passes its hover on to its parent; an item tag does
// not (its own tool tip names the item).
TEST_F(TextButtonTest, OnlyThePlainTextButtonPassesItsHoverOn) {
    struct HoverCounter : UIWindow {
        int hovers = 0;
        void OnMouseHover(int32_t, int32_t) override { ++hovers; }
    };
    for (const bool tag : {false, true}) {
        HoverCounter owner;
        owner.Create(200, 100);
        std::unique_ptr<UITextButton> made;
        if (tag)
            made = std::make_unique<UIItemTagButton>();
        else
            made = std::make_unique<UITextButton>();
        made->SetText("<Knife>", 0x112233, 0, 12, false, false);
        UITextButton* button = made.get();
        owner.AddChild(std::move(made));
        button->OnMouseHover(2, 2);
        EXPECT_EQ(owner.hovers, tag ? 0 : 1) << tag;
    }
}

TEST_F(TextButtonTest, NavigationLinkSelectsAKnownMapPositionOnly) {
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.AddMap(std::make_unique<CNavi_Map>(0, "valmere", "Valmere", 200, 200, 5001));
    struct Case {
        const char* link;
        bool selects;
    };
    const Case cases[] = {
        {"<NAVIL>valmere0a0b", false},          // no closing tag
        {"<NAVIL>0a0b</NAVIL>", false},         // empty map name
        {"<NAVIL>0b</NAVIL>", false},           // too short for a cell
        {"<NAVIL>nowhere0a0b</NAVIL>", false},  // not in the graph
        {"<NAVIL>valmere0a0b</NAVIL>", true},
    };
    for (const Case& c : cases) {
        navi.m_selectedTarget.Reset();
        UINaviLinkButton* button = MakeTextButton<UINaviLinkButton>("<x>", 422);
        button->m_linkText = c.link;
        button->OnLBtnDown(0, 0);
        EXPECT_EQ(navi.m_selectedTarget.kind == 0, c.selects) << c.link;
    }
    EXPECT_EQ(navi.m_selectedTarget.x, 10);
    EXPECT_EQ(navi.m_selectedTarget.y, 11);
    EXPECT_EQ(navi.m_selectedTarget.label, "valmere 10,11");
    // A disabled link takes no press.
    navi.m_selectedTarget.Reset();
    UINaviLinkButton* disabled = MakeTextButton<UINaviLinkButton>("<x>", 422);
    disabled->m_linkText = "<NAVIL>valmere0a0b</NAVIL>";
    disabled->Enable(false);
    disabled->OnLBtnDown(0, 0);
    EXPECT_NE(navi.m_selectedTarget.kind, 0);
    EXPECT_TRUE(navi.StartNavigationToPos("valmere", 1000, 1000));
    EXPECT_EQ(navi.m_selectedTarget.kind, 1);
    EXPECT_EQ(navi.m_selectedTarget.label, "valmere");
}

TEST_F(TextButtonTest, ChatRowGetsButtonsForKnownItemsAndNavigationLinks) {
    ChatLinkRow row;
    row.box = parent;
    row.rowIndex = 3;
    row.textOffsetX = 2;
    // The unknown item (no table entry, and an entry named "unknown item") gets no button.
    std::string tagged = "ab" + ItemLink(1201) + "cd" + ItemLink(9999) + ItemLink(4444) + "ef";
    const std::string shown = MakeItemLinkButtons(row, "ab<Knife>cdef", tagged);
    EXPECT_EQ(shown, "ab<Knife>cdef");
    EXPECT_EQ(tagged, "");
    ASSERT_EQ(row.buttons.size(), 1u);
    auto* button = dynamic_cast<UIItemTagButton*>(row.buttons[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), parent);
    EXPECT_EQ(button->GetId(), kItemLinkButtonId);
    EXPECT_EQ(button->GetCaption(), "<Knife>");
    EXPECT_EQ(button->GetToolTip(), "Knife");
    EXPECT_EQ(button->GetItem().GetItemId(), 1201);
    EXPECT_EQ(button->GetItem().isIdentified, 1);
    EXPECT_EQ(button->m_rowIndex, 3);
    EXPECT_EQ(button->m_xInRow, parent->GetTextWidth("ab", 2, 0, 12, false) - 2);

    // A row that ends before the link leaves it for the next row.
    ChatLinkRow first{parent, 0, 0, {}};
    tagged = "abc" + ItemLink(1201) + "d";
    EXPECT_EQ(MakeItemLinkButtons(first, "abc<Kn", tagged), "abc");
    EXPECT_EQ(tagged, ItemLink(1201) + "d");
    EXPECT_TRUE(first.buttons.empty());
    // Long names are cut to half the box width.
    tagged = ItemLink(1202);
    const std::string cut = MakeItemLinkButtons(first, std::string(200, 'x'), tagged);
    EXPECT_NE(cut.find("...>"), std::string::npos);
    // An unclosed link is plain text; without any link the row text stands.
    tagged = "x<ITEML>000";
    EXPECT_EQ(MakeItemLinkButtons(first, "x<ITEML>000", tagged), "x<ITEML>000");
    tagged = "plain";
    EXPECT_EQ(MakeItemLinkButtons(first, "plain", tagged), "plain");

    ChatLinkRow navi{parent, 0, 1, {}};
    tagged = "go <NAVIL>valmere0a0b</NAVIL>!<NAVIL>0b</NAVIL>";
    EXPECT_EQ(MakeNaviLinkButtons(navi, "go <valmere 10,11>!", tagged), "go <valmere 10,11>!");
    ASSERT_EQ(navi.buttons.size(), 1u);
    auto* link = dynamic_cast<UINaviLinkButton*>(navi.buttons[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_linkText, "<NAVIL>valmere0a0b</NAVIL>");
    EXPECT_EQ(link->GetId(), kNaviLinkButtonId);
    EXPECT_EQ(link->GetToolTip(), "");  // shown whole
}

TEST_F(TextButtonTest, LinkBodiesDecodeIntoTheListAndTheRecord) {
    EXPECT_TRUE(DecodeItemLinkBody("0000").empty());
    ITEM_RECORD none;
    EXPECT_FALSE(ItemFromLinkValues({}, none));

    // Six card groups fill the four slots; options keep id, parameter, value.
    const std::string body = "000021jn%05&00)01)02)03)04)05)06+0a,02-0c";
    const std::vector<int32_t> values = DecodeItemLinkBody(body);
    ASSERT_GE(values.size(), 13u);
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], 1201);
    EXPECT_EQ(values[3], 5);
    // The list layout: the card count, every card, a free place, the option
    // count and three values per option.
    ASSERT_EQ(values.size(), 7u + 6u + 2u + 3u);
    EXPECT_EQ(values[6], 6);
    EXPECT_EQ(std::vector<int32_t>(values.begin() + 7, values.begin() + 13), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(values[6 + 8], 1);
    EXPECT_EQ(std::vector<int32_t>(values.begin() + 15, values.end()), (std::vector<int32_t>{10, 2, 12}));
    // The "'" group is kept at its place; a body without card groups puts the
    // option count right behind the free place.
    const std::vector<int32_t> plain = DecodeItemLinkBody("000020jn'07+01,02-03");
    ASSERT_EQ(plain.size(), 7u + 2u + 3u);
    EXPECT_EQ(plain[5], 7);
    EXPECT_EQ(plain[6], 0);
    EXPECT_EQ(plain[8], 1);
    EXPECT_EQ(std::vector<int32_t>(plain.begin() + 9, plain.end()), (std::vector<int32_t>{1, 2, 3}));
    ITEM_RECORD item;
    ASSERT_TRUE(ItemFromLinkValues(values, item));
    EXPECT_EQ(item.displayText, "Knife");
    EXPECT_EQ(item.type, 4);
    EXPECT_EQ(item.refiningLevel, 5);
    EXPECT_EQ(std::vector<int32_t>(std::begin(item.slot), std::end(item.slot)), (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(item.optionCount, 1);
    EXPECT_EQ(item.options[0].id, 10);
    EXPECT_EQ(item.options[0].param, 2);
    EXPECT_EQ(item.options[0].value, 12);

    // "Unknown Item" in any letter case is refused, the name kept as display text.
    ITEM_RECORD unknown;
    EXPECT_FALSE(ItemFromLinkValues(DecodeItemLinkBody(ItemBody(4444)), unknown));
    EXPECT_EQ(unknown.displayText, "unknown ITEM 4");

    // 300 groups and negative options stay within the record.
    std::string huge = "000001jn";
    for (int i = 0; i < 150; ++i) huge += ")01+01,01-" + CTagMgr::EncodeBase62(-5);
    ITEM_RECORD big;
    ASSERT_TRUE(ItemFromLinkValues(DecodeItemLinkBody(huge), big));
    EXPECT_EQ(big.optionCount, ITEM_RECORD::kMaxOptions);
    EXPECT_EQ(big.options[4].value, -5);
    EXPECT_EQ(big.slot[3], 1);
}
