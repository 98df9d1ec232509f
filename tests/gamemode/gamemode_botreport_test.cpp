// The bot report window's picks through the real input pass, and the local
// player's own frame steps: the transformation bubble, the end of the
// upside-down view at death and the name requests of the name dictionary.
#include "3dlib/screeneffect.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/cellhighlights.h"
#include "player_fixture.h"
#include "ui/windows/uimacroreporterwnd.h"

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

TEST_F(BotReportTest, TheAreaAroundThePointerIsTintedAndReportedOnARightPress) {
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

    Press(platform::WM_RBUTTONDOWN);
    Frame();
    Release(platform::WM_RBUTTONUP);
    ASSERT_TRUE(FramesUntil(0x0A6C, 1));
    EXPECT_EQ(PacketsOf(0x0A6C)[0], (Bytes{0x6C, 0x0A, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                                            static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8), 2}));
    // Without pick mode the ground is not tinted and a left click walks again.
    Pick(false, 1);
    Frame();
    EXPECT_TRUE(g_cellHighlights.empty());
    Click();
    ASSERT_TRUE(FramesUntil(0x035F, 1));
    EXPECT_EQ(CountOf(0x0A6C), 1u);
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

}  // namespace
}  // namespace gamemodetest
