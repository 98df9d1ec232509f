// The tagged text viewer on real child windows: paragraph placement by the
// margins and the line gap, the scroll bar's range, the wheel, Clear keeping
// the offset, and what navigation and web links do.
#include <memory>
#include <string>

#include "control_fixture.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/browser.h"
#include "ui/controls/linkactions.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitagtextviewer.h"

namespace {

class TagTextViewerTest : public ControlTest {
protected:
    UITagTextViewer* MakeViewer(int32_t w, int32_t h) {
        auto viewer = std::make_unique<UITagTextViewer>();
        viewer->Create(w, h);
        viewer->Move(5, 5);
        return Adopt(std::move(viewer));
    }
    static void Add(UITagTextViewer* viewer, const char* text) {
        viewer->SendMsg(nullptr, UITagTextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(text));
    }
    // The children laid out for paragraphs (the bar excluded), in order.
    static std::vector<UIWindow*> Pieces(UITagTextViewer* viewer) {
        std::vector<UIWindow*> out;
        for (const auto& child : viewer->Children())
            if (child.get() != viewer->GetScrollBar()) out.push_back(child.get());
        return out;
    }
    void TearDown() override {
        DestroyCNaviMgr();
        ControlTest::TearDown();
    }
    // The navigation's maps the links name: NPCs on zozevedo and Town, two
    // monsters of Town by id.
    static CNaviMgr& NavigationGraph() {
        CNaviMgr& navi = InstanceCNaviMgr();
        CNavi_Map* zozevedo = navi.AddMap(std::make_unique<CNavi_Map>(0, "zozevedo", "", 300, 300, 5001));
        zozevedo->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Guide", "", 150, 120, zozevedo));
        CNavi_Map* town = navi.AddMap(std::make_unique<CNavi_Map>(0, "Town", "", 300, 300, 5001));
        town->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Smith", "", 100, 120, town));
        town->AddMob(std::make_unique<CNavi_Object>(300, 55, "Boar", "", 20, 0, town));
        town->AddMob(std::make_unique<CNavi_Object>(300, 9, "Fox", "", 21, 0, town));
        return navi;
    }
    // What the guidance was asked for: kind, the target's cell, its sub id.
    static void ExpectGuidanceTo(int32_t kind, int32_t x, int32_t y, uint32_t subId) {
        const CNavi_SearchResult target = InstanceCNaviMgr().GetGuidanceTarget();
        EXPECT_EQ(target.kind, kind);
        ASSERT_NE(target.object, nullptr);
        EXPECT_EQ(target.object->X(), x);
        EXPECT_EQ(target.object->Y(), y);
        EXPECT_EQ(target.object->GetSubId(), subId);
    }
};

TEST_F(TagTextViewerTest, ParagraphsStartAtTheMarginsAndOneGapApart) {
    UITagTextViewer* viewer = MakeViewer(300, 200);
    Add(viewer, "first");
    EXPECT_EQ(viewer->m_lineWidth, 284);
    auto pieces = Pieces(viewer);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetX(), 3);
    EXPECT_EQ(pieces[0]->GetY(), 4);
    Add(viewer, "second");
    pieces = Pieces(viewer);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1]->GetY(), pieces[0]->GetY() + pieces[0]->GetHeight() + 6);
    EXPECT_EQ(viewer->GetTexts().size(), 2u);
    // A null text adds nothing.
    viewer->SendMsg(nullptr, UITagTextViewer::MSG_ADD_TEXT, 0);
    EXPECT_EQ(viewer->GetTexts().size(), 2u);
}

TEST_F(TagTextViewerTest, TheBarShowsOnlyForContentTallerThanTheViewer) {
    UITagTextViewer* viewer = MakeViewer(300, 200);
    Add(viewer, "one line");
    const int32_t content = viewer->GetContentHeight();
    viewer->Resize(300, content);
    viewer->UpdateScroll();
    EXPECT_EQ(viewer->GetScrollBar()->GetShow(), 0);
    viewer->Resize(300, content - 1);
    viewer->UpdateScroll();
    EXPECT_EQ(viewer->GetScrollBar()->GetShow(), 1);
    EXPECT_EQ(viewer->GetScrollBar()->GetRangeMax(), 1);
}

TEST_F(TagTextViewerTest, TheWheelMovesTenPixelsWithinTheContent) {
    UITagTextViewer* viewer = MakeViewer(300, 60);
    // Content that fits moves nothing but keeps the offset the wheel gives it.
    Add(viewer, "short");
    EXPECT_EQ(viewer->SendMsg(viewer->GetScrollBar(), 10), 10);
    EXPECT_EQ(viewer->GetScrollOffset(), 10);
    EXPECT_EQ(Pieces(viewer)[0]->GetY(), 4);
    EXPECT_EQ(viewer->GetScrollBar()->GetShow(), 0);
    // ... and the content that outgrows the viewer opens scrolled by it.
    for (int i = 0; i < 10; ++i) Add(viewer, "a paragraph of text");
    UIWindow* first = Pieces(viewer)[0];
    EXPECT_EQ(first->GetY(), 4 - 10);
    viewer->OnWheel(-120);
    EXPECT_EQ(viewer->GetScrollOffset(), 20);
    EXPECT_EQ(first->GetY(), 4 - 20);
    viewer->OnWheel(120);
    viewer->OnWheel(120);
    viewer->OnWheel(120);
    EXPECT_EQ(viewer->GetScrollOffset(), 0);
    EXPECT_EQ(viewer->SendMsg(viewer->GetScrollBar(), 9), 0);
    const int32_t range = viewer->GetContentHeight() - 60;
    EXPECT_EQ(viewer->SendMsg(viewer->GetScrollBar(), 7, 100000), range);
    EXPECT_EQ(viewer->SendMsg(viewer->GetScrollBar(), 10), 0);
    EXPECT_EQ(viewer->SendMsg(nullptr, 18), 0);  // a key scrolls like the wheel
    EXPECT_EQ(viewer->GetScrollOffset(), range - 10);
}

TEST_F(TagTextViewerTest, ClearKeepsTheOffsetClampedByTheNextContent) {
    UITagTextViewer* viewer = MakeViewer(300, 60);
    for (int i = 0; i < 10; ++i) Add(viewer, "a paragraph of text");
    viewer->SendMsg(viewer->GetScrollBar(), 7, 50);
    ASSERT_EQ(viewer->GetScrollOffset(), 50);
    viewer->Clear();
    EXPECT_TRUE(Pieces(viewer).empty());
    EXPECT_EQ(viewer->GetScrollOffset(), 50);
    EXPECT_EQ(viewer->GetScrollBar()->GetShow(), 0);
    // One long paragraph opens scrolled by the kept offset...
    std::string lines = "x";
    for (int i = 0; i < 20; ++i) lines += "\\nx";
    Add(viewer, lines.c_str());
    EXPECT_EQ(viewer->GetScrollOffset(), 50);
    EXPECT_EQ(Pieces(viewer)[0]->GetY(), 4 - 50);
    // ... clamped to the range of a shorter one.
    viewer->Clear();
    Add(viewer, "x\\nx\\nx\\nx\\nx");
    ASSERT_LT(viewer->GetContentHeight() - 60, 50);
    EXPECT_EQ(viewer->GetScrollOffset(), viewer->GetContentHeight() - 60);
}

TEST_F(TagTextViewerTest, NavigationLinksStartGuidance) {
    UITagTextViewer* viewer = MakeViewer(300, 60);
    const CNaviMgr& navi = NavigationGraph();
    viewer->OnNaviLink({"zozevedo", "150", "120"});
    ExpectGuidanceTo(2, 150, 120, 0);
    EXPECT_EQ(navi.m_guidanceTarget.label, "zozevedo Guide");
    EXPECT_TRUE(navi.m_routeOptionA);
    EXPECT_FALSE(navi.m_routeOptionB);
    EXPECT_TRUE(navi.m_routeOptionC);
    EXPECT_FALSE(navi.m_hideWindow);
}

TEST_F(TagTextViewerTest, NavigationParametersByCount) {
    struct Case {
        std::vector<std::string> params;
        int32_t kind, x, y;
        uint32_t subId;
        bool a, b, c, hide;
    };
    // An NPC by its cell, monsters by their ids.
    const Case cases[] = {
        {{"Town", "100", "120"}, 2, 100, 120, 0, true, false, true, false},
        {{"Town", "0", "0", "3", "110", "1", "55"}, 3, 20, 0, 55, true, true, false, false},
        {{"Town", "7", "8", "3", "101", "0", "9"}, 3, 21, 0, 9, true, false, true, true},
    };
    for (const Case& c : cases) {
        DestroyCNaviMgr();
        const CNaviMgr& navi = NavigationGraph();
        // Outside the game the guidance itself fails; the target is kept.
        linkaction::StartNaviLink(c.params);
        ExpectGuidanceTo(c.kind, c.x, c.y, c.subId);
        EXPECT_EQ(navi.m_routeOptionA, c.a);
        EXPECT_EQ(navi.m_routeOptionB, c.b);
        EXPECT_EQ(navi.m_routeOptionC, c.c);
        EXPECT_EQ(navi.m_hideWindow, c.hide);
    }
    // -222 searches the map's entries instead.
    DestroyCNaviMgr();
    NavigationGraph();
    EXPECT_TRUE(linkaction::StartNaviLink({"Town", "0", "0", "1", "-222"}));
    EXPECT_EQ(InstanceCNaviMgr().m_searchText, "$$DB Town");
    EXPECT_EQ(InstanceCNaviMgr().m_searchKind, 1);
    EXPECT_EQ(InstanceCNaviMgr().m_guidanceState, 0);
    // A kind the navigation does not know starts nothing.
    EXPECT_FALSE(linkaction::StartNaviLink({"Town", "0", "0", "9", "0"}));
}

TEST_F(TagTextViewerTest, WebLinksOpenOnlyAbsoluteWebAddresses) {
    platform::RecordingBrowser browser;
    EXPECT_TRUE(linkaction::Run(linkaction::kUrl, {"https://halvern.example/news"}));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "news/index.html", ""})
        EXPECT_FALSE(linkaction::Run(linkaction::kUrl, {refused})) << refused;
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://halvern.example/news"}));
    EXPECT_FALSE(linkaction::Run(linkaction::kUrl, {}));
}

}  // namespace

#include "ui/controls/uitextbutton.h"

namespace {

TEST_F(TagTextViewerTest, AClickedNavigationLinkStartsGuidance) {
    UITagTextViewer* viewer = MakeViewer(300, 100);
    Add(viewer, "Go <NAVI>there<INFO>zozevedo,150,120</INFO></NAVI> now");
    UITextButton* button = nullptr;
    for (UIWindow* piece : Pieces(viewer))
        if (auto* b = dynamic_cast<UITextButton*>(piece)) button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetCaption(), "there");
    EXPECT_EQ(button->GetId(), 422u);
    EXPECT_EQ(button->GetLinkParam(2), "120");
    EXPECT_EQ(button->GetLinkParam(3), "");
    NavigationGraph();
    viewer->SendMsg(button, UITagTextViewer::MSG_LINK, 422);
    ExpectGuidanceTo(2, 150, 120, 0);
}

}  // namespace

#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "ui/windows/uiitemcollectionwnd.h"

namespace {

// An item link shows its item, identified and of the link's type, in the
// item information window.
TEST_F(TagTextViewerTest, AClickedItemLinkShowsTheItemInTheInformationWindow) {
    RegisterItemCollectionWindows();
    UITagTextViewer* viewer = MakeViewer(300, 100);
    Add(viewer, "Take <ITEM>this<INFO>1201,5</INFO></ITEM> along");
    UITextButton* button = nullptr;
    for (UIWindow* piece : Pieces(viewer))
        if (auto* b = dynamic_cast<UITextButton*>(piece)) button = b;
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->GetId(), 448u);
    // The information window asks the game mode whether the item is carried:
    // a real one runs while the link is followed.
    CGameMode game;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &game);
    viewer->SendMsg(button, UITagTextViewer::MSG_LINK, 448);
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    auto* info = dynamic_cast<UIItemCollectionWnd*>(windows.GetWindow(UIItemCollectionWnd::kWindowId));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetShownItem().itemIdText, "1201");
    EXPECT_EQ(info->GetShownItem().type, 5);
    EXPECT_EQ(info->GetShownItem().isIdentified, 1);
    windows.DeleteWindow(UIItemCollectionWnd::kWindowId);
    windows.ProcessPostDeletes();
    for (int32_t id : {UIItemCollectionWnd::kWindowId, UIItemCollectionWnd::kComparisonWindowId,
                       UIItemCollectionWnd::kCardWindowId, UIItemCollectionWnd::kCardComparisonWindowId})
        UIWindowMgr::RegisterWindow(id, nullptr);
}

}  // namespace
