// The bot report window's picks through the real input pass, and the local
// player's own frame steps: the transformation bubble, the end of the
// upside-down view at death and the name requests of the name dictionary.
#include "3dlib/screeneffect.h"
#include "base/bytewriter.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/cellhighlights.h"
#include "gamemode/gamepackets.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "player_fixture.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/windows/uimacroreporterwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"

namespace gamemodetest {
namespace {

class BotReportTest : public PlayerInputTest {
protected:
    void SetUp() override {
        PlayerInputTest::SetUp();
        RegisterMacroReporterWindow();
        // The real window of the factory, not a recording one.
        reporter_ = dynamic_cast<UIMacroReporterWnd*>(windows_.UIWindowMgr::MakeWindow(UIMacroReporterWnd::kWindowId));
        ASSERT_NE(reporter_, nullptr);
    }
    void Pick(bool on, int32_t kind) {
        reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kPickBox, on ? 1 : 0);
        reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kKindButton, kind);
    }
    UIMacroReporterWnd* reporter_ = nullptr;
};

TEST_F(BotReportTest, TheAreaAroundThePointerIsTintedAndReportedByARightPress) {
    Pick(true, 1);
    reporter_->SetRadiusText("7");  // above the limit
    EXPECT_EQ(reporter_->GetRadius(), UIMacroReporterWnd::kRadiusLimit);
    reporter_->SetRadiusText("x");
    EXPECT_EQ(reporter_->GetRadius(), UIMacroReporterWnd::kRadiusLimit);
    reporter_->SetRadiusText("2");
    Move(320, 150);
    Frame();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game_->GetMouseCell(x, y));
    ASSERT_EQ(g_cellHighlights.size(), 25u);
    EXPECT_EQ(g_cellHighlights.front().x, x - 2);
    EXPECT_EQ(g_cellHighlights.back().y, y + 2);
    EXPECT_EQ(g_cellHighlights.front().colour, 0x660000FFu);

    // The right press reports the area.
    Press(platform::WM_RBUTTONDOWN);
    Frame();
    Release(platform::WM_RBUTTONUP);
    Frame();
    ASSERT_TRUE(FramesUntil(0x0A6C, 1));
    EXPECT_EQ(PacketsOf(0x0A6C)[0], (Bytes{0x6C, 0x0A, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                                            static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8), 2}));
    EXPECT_EQ(CountOf(0x035F), 0u) << "the click reported the area, it did not walk";
    // Without pick mode the ground is not tinted and a left click walks again.
    Pick(false, 1);
    Frame();
    EXPECT_TRUE(g_cellHighlights.empty());
    Click();
    ASSERT_TRUE(FramesUntil(0x035F, 1));
    EXPECT_EQ(CountOf(0x0A6C), 1u);
}

// A shop that will stand on the map: the cell under the pointer is tinted
// while the player chooses, a click asks, and Yes sends the cell.
TEST_F(PlayerInputTest, TheShopsCellIsTintedAndChosenByAClick) {
    RegisterShopMakeWindows();
    InstanceCClientData()->m_vendingRowCount = 3;
    auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.UIWindowMgr::MakeWindow(UIMerchantShopMakeWnd::kVendingId));
    ASSERT_NE(setUp, nullptr);
    setUp->EnablePlaceMode(0, {});
    setUp->GetTitleEdit()->SetText("Corner");
    setUp->SetPlaceMode(true);
    ASSERT_TRUE(setUp->IsInPlaceMode());
    Move(320, 150);
    Frame();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game_->GetMouseCell(x, y));
    ASSERT_EQ(g_cellHighlights.size(), 1u);
    EXPECT_EQ(g_cellHighlights[0].x, x);
    EXPECT_EQ(g_cellHighlights[0].colour, 0x66FF0000u);
    // The cell information warns while a shop's cell is being chosen, even
    // over a walkable cell.
    game_->m_cellInfoOn = 1;
    Frame();
    EXPECT_EQ(game_->m_cellInfoWarning, 1);
    game_->m_cellInfoOn = 0;
    // No: the cell is chosen again, and the click goes on to the ground.
    windows_.boxAnswer = 172;
    Click();
    EXPECT_TRUE(setUp->IsInPlaceMode());
    ASSERT_TRUE(FramesUntil(0x035F, 1));
    clock_.Advance(1000);
    windows_.boxAnswer = 171;
    Click();
    ASSERT_TRUE(FramesUntil(0x0A7F, 1));
    ByteWriter placed;
    placed.U16(0x0A7F).U16(88).FixedString("Corner", 80).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
    EXPECT_EQ(PacketsOf(0x0A7F)[0], placed.Take());
    EXPECT_EQ(CountOf(0x035F), 1u) << "the click chose the cell, it did not walk";
    // The chosen cell stays tinted while the request is answered.
    Move(100, 100);
    Frame();
    ASSERT_EQ(g_cellHighlights.size(), 1u);
    EXPECT_EQ(g_cellHighlights[0].y, y);
    windows_.DeleteWindow(UIMerchantShopMakeWnd::kVendingId);
}

TEST_F(BotReportTest, ACharacterClickListsThePlayerOnceAndGoesNoFurther) {
    Pick(true, 0);
    AddActor(2000100, 1, 42, 42);
    AddActor(2000101, 1002, 43, 42);  // a monster is not listed
    Move(300, 200);
    for (uint32_t id : {2000100u, 2000100u, 2000101u}) {
        PickUnderPointer(id, 1, playerinput::kPickActor);
        Press();
        Frame();
        Release(platform::WM_LBUTTONUP);
        Frame();
    }
    ASSERT_EQ(reporter_->GetUsers().size(), 1u);
    EXPECT_EQ(reporter_->GetUsers()[0].accountId, 2000100);
    EXPECT_EQ(reporter_->GetUsers()[0].job, 1);
    Drain();
    EXPECT_EQ(CountOf(0x0437), 0u);  // no attack went out
    EXPECT_EQ(CountOf(0x035F), 0u);
}

// Eleven players listed (a monster and a second listing left out) scroll
// three rows a wheel turn between rows 0 and 1; the radius field and the
// kind; and the window comes back as it was closed.
TEST_F(BotReportTest, TheListScrollsAndTheWindowComesBackAsItWasClosed) {
    windows_.SetScreenSize(1024, 768);
    windows_.realIds = {UIMacroReporterWnd::kWindowId, UIMacroUserInfoWnd::kWindowId};
    reporter_->OnDraw();
    EXPECT_TRUE(reporter_->GetOkButton()->IsDisabled()) << "nothing to report yet";
    for (uint32_t i = 0; i < 11; ++i) AddActor(2000200 + i, 1, 40 + static_cast<int32_t>(i), 44);
    AddActor(2000300, 1002, 40, 46);
    for (uint32_t i = 0; i < 11; ++i) reporter_->AddUser(static_cast<int32_t>(2000200 + i));
    reporter_->AddUser(2000200);
    reporter_->AddUser(2000300);
    reporter_->AddUser(2009999);  // nobody in view
    ASSERT_EQ(reporter_->GetUsers().size(), 11u);
    ASSERT_EQ(reporter_->GetRows().size(), 11u);
    EXPECT_TRUE(reporter_->IsScrollable());
    reporter_->OnWheel(-120);
    EXPECT_EQ(reporter_->GetFirstRow(), 1);
    reporter_->OnWheel(-120);
    EXPECT_EQ(reporter_->GetFirstRow(), 1);
    reporter_->OnDraw();
    EXPECT_FALSE(reporter_->GetOkButton()->IsDisabled());
    EXPECT_EQ(reporter_->GetRows()[0].name->GetShow(), 0) << "scrolled out";
    EXPECT_EQ(reporter_->GetRows()[1].name->GetShow(), 1);
    EXPECT_EQ(reporter_->GetRows()[1].name->GetY(), 57);
    // The reported-user window goes by the row's place in the whole list,
    // scrolled or not.
    reporter_->SendMsg(reporter_->GetRows()[5].name, 98, 2000205);
    UIWindow* info = windows_.GetWindow(UIMacroUserInfoWnd::kWindowId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetY(), reporter_->GetY() + 78 + 22 * 5);
    reporter_->SendMsg(reporter_->GetRows()[5].name, 98, 2000205);
    reporter_->OnWheel(120);
    EXPECT_EQ(reporter_->GetFirstRow(), 0);

    // One digit, at most 5; anything else keeps the radius. The field
    // takes input only for the area kind.
    UIEditCtrl* radius = reporter_->GetRadiusEdit();
    ASSERT_NE(radius, nullptr);
    EXPECT_TRUE(radius->m_disabled);
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kKindButton, 1);
    EXPECT_FALSE(radius->m_disabled);
    for (const auto& [typed, shown] : {std::pair<const char*, const char*>{"7", "5"}, {"x", "5"}, {"", "5"}, {"3", "3"}}) {
        radius->SetText(typed);
        reporter_->SendMsg(radius, 0);
        EXPECT_EQ(radius->GetText(), shown) << typed;
    }
    EXPECT_EQ(reporter_->GetRadius(), 3);
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kKindButton, 0);
    EXPECT_TRUE(radius->m_disabled);

    // Removing a row takes its player; its buttons go at the next frame.
    UIWindow* removed = reporter_->GetRows()[2].remove;
    reporter_->SendMsg(removed, 6, UIMacroReporterWnd::kRemoveButton, 2000202);
    EXPECT_EQ(reporter_->GetUsers().size(), 10u);
    EXPECT_EQ(reporter_->GetRows().size(), 10u);
    EXPECT_FALSE(reporter_->IsScrollable());
    auto hasChild = [&](const UIWindow* child) {
        return std::any_of(reporter_->Children().begin(), reporter_->Children().end(),
                           [child](const std::unique_ptr<UIWindow>& c) { return c.get() == child; });
    };
    EXPECT_TRUE(hasChild(removed)) << "a button may remove its own row";
    reporter_->OnProcess();
    EXPECT_FALSE(hasChild(removed));

    // Closed with pick mode on at another place, then made again.
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kPickBox, 1);
    reporter_->Move(120, 90);
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kCloseButton);
    windows_.ProcessPostDeletes();
    ASSERT_EQ(windows_.GetWindow(UIMacroReporterWnd::kWindowId), nullptr);
    auto* again = dynamic_cast<UIMacroReporterWnd*>(windows_.MakeWindow(UIMacroReporterWnd::kWindowId));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetX(), 120);
    EXPECT_EQ(again->GetY(), 90);
    EXPECT_TRUE(again->IsPicking());
    ASSERT_EQ(again->GetUsers().size(), 10u);
    EXPECT_EQ(again->GetUsers()[2].accountId, 2000203);
    EXPECT_EQ(again->GetRows().size(), 10u);
    reporter_ = again;
}

// A name opens the reported-user window beside its row; a second click
// closes it. OK reports each player once after the confirmation.
TEST_F(BotReportTest, NamesShowTheUserWindowAndOkReportsEachPlayerOnce) {
    windows_.realIds = {UIMacroReporterWnd::kWindowId, UIMacroUserInfoWnd::kWindowId};
    AddActor(2000400, 1, 42, 42);
    AddActor(2000401, 1, 43, 42);
    reporter_->AddUser(2000400);
    reporter_->AddUser(2000401);
    ASSERT_EQ(reporter_->GetRows().size(), 2u);
    UIWindow* second = reporter_->GetRows()[1].name;
    reporter_->SendMsg(second, 98, 2000401);
    auto* info = dynamic_cast<UIMacroUserInfoWnd*>(windows_.GetWindow(UIMacroUserInfoWnd::kWindowId));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetX(), reporter_->GetX() + 15);
    EXPECT_EQ(info->GetY(), reporter_->GetY() + 78 + 22);
    EXPECT_EQ(info->m_name, reporter_->GetUsers()[1].name);
    EXPECT_TRUE(info->IsPassThrough());
    reporter_->SendMsg(second, 98, 2000401);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIMacroUserInfoWnd::kWindowId), nullptr);

    windows_.boxAnswer = 172;  // no
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kOkButton);
    EXPECT_EQ(reporter_->GetUsers().size(), 2u);
    windows_.boxAnswer = 0;
    reporter_->SendMsg(nullptr, 6, UIMacroReporterWnd::kOkButton);
    ASSERT_TRUE(FramesUntil(0x0A56, 2));
    Drain();
    EXPECT_EQ(PacketsOf(0x0A56), (std::vector<Bytes>{{0x56, 0x0A, 0x10, 0x86, 0x1E, 0x00},
                                                     {0x56, 0x0A, 0x11, 0x86, 0x1E, 0x00}}));
    EXPECT_TRUE(reporter_->GetUsers().empty());
    EXPECT_TRUE(reporter_->GetRows().empty());
}

TEST_F(PlayerInputTest, ThePlayersFrameShowsTheTransformationBubble) {
    player_->m_transformIds[3] = 5;
    Frame();
    ASSERT_NE(player_->m_transformBubble, nullptr);
    player_->m_optionWord |= 0x2;  // hidden: no bubble
    Frame();
    EXPECT_EQ(player_->m_transformBubble, nullptr);
}

TEST_F(PlayerInputTest, DeathEndsTheUpsideDownView) {
    g_screenEffectCounter = 10000;
    g_screenEffectMode = 2;
    ASSERT_TRUE(CClientData::IsViewUpsideDown());
    player_->SetState(3, 0);
    EXPECT_FALSE(CClientData::IsViewUpsideDown());
    g_screenEffectMode = 0;
}

TEST_F(PlayerInputTest, TheNameDictionaryAsksOneNamePerFrame) {
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    ASSERT_NE(names, nullptr);
    names->GetName(777);
    names->GetName(888);
    names->GetName(0);
    ASSERT_TRUE(FramesUntil(0x0369, 2));
    Drain();
    const std::vector<Bytes> sent = PacketsOf(0x0369);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x69, 0x03, 0x09, 0x03, 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x69, 0x03, 0x78, 0x03, 0, 0}));
    // Asked again before the answer: not sent again within 10 s.
    names->GetName(777);
    Frame();
    Drain();
    EXPECT_EQ(CountOf(0x0369), 2u);
    clock_.Advance(10000);
    names->GetName(777);
    ASSERT_TRUE(FramesUntil(0x0369, 3));
}

TEST_F(PlayerInputTest, TheNameDictionaryRefreshesOldNamesAndComparesTimesAsWritten) {
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    ASSERT_NE(names, nullptr);
    names->Clear();
    // Stored exactly 600000 ms ago: still fresh; one more millisecond: refreshed.
    names->SetName(4001, "Orla");
    clock_.Advance(600000);
    EXPECT_EQ(names->GetName(4001), "Orla");
    EXPECT_TRUE(names->GetPendingIds().empty());
    clock_.Advance(1);
    g_lastRecvTime = g_lastSendTime = platform::timeGetTime();  // no silence for the keep-alive
    EXPECT_EQ(names->GetName(4001), "Orla") << "the old name is shown while its refresh waits";
    ASSERT_EQ(names->GetPendingIds().size(), 1u);
    ASSERT_TRUE(FramesUntil(0x0369, 1));
    Drain();
    EXPECT_EQ(PacketsOf(0x0369).back(), (Bytes{0x69, 0x03, 0xA1, 0x0F, 0, 0}));

    // Sent just before the millisecond clock wraps: the send time + 10000
    // wraps too, so the request no longer counts as outstanding on the next frame.
    names->Clear();
    clock_.Advance(0xFFFFFFFFu - platform::timeGetTime() - 100);
    g_lastRecvTime = g_lastSendTime = platform::timeGetTime();
    const size_t before = CountOf(0x0369);
    names->GetName(4002);
    ASSERT_TRUE(FramesUntil(0x0369, before + 1));
    clock_.Advance(10);
    names->GetName(4002);
    ASSERT_TRUE(FramesUntil(0x0369, before + 2));
    names->Clear();
}

}  // namespace
}  // namespace gamemodetest
