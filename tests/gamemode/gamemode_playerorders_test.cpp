// The local player's orders and the skill, action, movement and emotion
// requests, checked by the bytes the loopback map server reads.
#include <lua5.1/lua.hpp>

#include "app/programlinks.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemodemsgs.h"
#include "ui/wordfilter.h"
#include "clientdata/skillinfo.h"
#include "player_fixture.h"

namespace gamemodetest {
namespace {

// A ground skill object that only stays.
class StillSkillObject : public CSkill {
public:
    bool OnProcess() override { return true; }
};

class PlayerOrdersTest : public PlayerInputTest {
protected:
    // A skill the player has learned at a level.
    void Learn(int32_t skill, int32_t level) {
        CSkillInfo info;
        info.id = skill;
        info.level = level;
        info.maxLevel = level;
        data_->m_skillBundle.AddSkill(info);
    }
    // Skill 19, learned at level 3 and one whose level the player picks,
    // used from the bar at level 1: the game mode aims it.
    void AimLevelSkill19() {
        auto bridge = std::make_unique<CLuaBridge>();
        bridge->Init();
        ASSERT_EQ(luaL_dostring(bridge->GetState(), "function IsLevelUseSkill(id) return id == 19 end"), 0);
        data_->SetLuaBridge(std::move(bridge));
        Learn(19, 3);
        CSkillInfo bar;
        bar.id = 19;
        bar.type = 1;
        game_->SendMsg(113, reinterpret_cast<intptr_t>(&bar), 2, 1, 0);
    }
};

TEST_F(PlayerOrdersTest, TheAttackOrderByTheTargetsSpeed) {
    struct Case {
        int32_t targetSpeed;
        int32_t order;
    };
    for (const Case& c : {Case{200, CPlayer::ORDER_ATTACK}, Case{201, CPlayer::ORDER_ATTACK_SLOW}}) {
        CGameActor* monster = AddActor(7000 + static_cast<uint32_t>(c.targetSpeed), 1002, 41, 41);
        monster->m_walkSpeed = c.targetSpeed;
        player_->m_walkSpeed = 150;
        player_->SendMsg(nullptr, PLAYER_MSG_ATTACK, monster->GetAID(), 0);
        EXPECT_EQ(player_->m_order, c.order) << c.targetSpeed;
        player_->SendMsg(nullptr, PLAYER_MSG_CANCEL_ORDER);
    }
}

TEST_F(PlayerOrdersTest, SeatedOrdersAreRefusedAndSittingStandsUp) {
    CGameActor* monster = AddActor(7001, 1002, 41, 41);
    player_->m_state = 6;
    SkillTargetState record;
    for (int64_t message : {PLAYER_MSG_ATTACK, PLAYER_MSG_PICK_UP, PLAYER_MSG_SKILL_ON_ACTOR, PLAYER_MSG_CHASE,
                            PLAYER_MSG_SKILL_ON_GROUND, PLAYER_MSG_SKILL_OBJECT}) {
        const int64_t second = message == PLAYER_MSG_SKILL_OBJECT ? reinterpret_cast<intptr_t>(&record) : 1;
        player_->SendMsg(nullptr, message, monster->GetAID(), second, 1);
        EXPECT_EQ(player_->m_order, CPlayer::ORDER_NONE) << message;
    }
    player_->SendMsg(nullptr, PLAYER_MSG_SIT);
    Drain();
    ASSERT_EQ(CountOf(0x0437), 1u);
    EXPECT_EQ(PacketsOf(0x0437)[0][6], 3);  // stand up
}

TEST_F(PlayerOrdersTest, AttackModeTwoSendsOneAttackAndTheFirstIsNeverHeld) {
    CGameActor* monster = AddActor(7001, 1002, 40, 42);
    player_->m_state = 0;
    player_->SendMsg(nullptr, PLAYER_MSG_ATTACK, monster->GetAID(), 2);
    const std::vector<Bytes> attacks = SentAfterFrames(0x0437, 10);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0], (Bytes{0x37, 0x04, 0x59, 0x1B, 0, 0, 0}));
    EXPECT_EQ(player_->m_order, CPlayer::ORDER_NONE);
}

// A held click attacks on and on; the server then asks for a chase (the
// target walked off), and the button comes up before the next request is
// due: the click still gets its one blow once the interval has passed.
TEST_F(PlayerOrdersTest, AChaseAfterAnAttackKeepsTheClicksBlowUntilItIsDue) {
    CGameActor* monster = AddActor(7001, 1002, 40, 42);
    player_->m_state = 0;
    player_->SendMsg(nullptr, PLAYER_MSG_ATTACK, monster->GetAID(), 1);
    ASSERT_EQ(SentAfterFrames(0x0437, 1).size(), 1u);
    player_->SendMsg(nullptr, PLAYER_MSG_CHASE, monster->GetAID());
    player_->SendMsg(nullptr, PLAYER_MSG_BUTTON_RELEASED);
    EXPECT_EQ(SentAfterFrames(0x0437, 10).size(), 1u) << "within the interval";
    EXPECT_NE(player_->m_order, CPlayer::ORDER_NONE);
    const std::vector<Bytes> attacks = SentAfterFrames(0x0437, 40);
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0][6], 7);  // on and on while held
    EXPECT_EQ(attacks[1][6], 0);  // the click's one blow
    EXPECT_EQ(player_->m_order, CPlayer::ORDER_NONE);
}

TEST_F(PlayerOrdersTest, AGroundSkillObjectIsAttackedWithoutASkillAndUsedWithOne) {
    auto object = std::make_unique<StillSkillObject>();
    object->SetAID(9001);
    object->SetJob(141);
    game_->CellToWorld(40, 42, object->m_pos.x, object->m_pos.z);
    game_->m_world->AddSkill(std::move(object));
    player_->m_state = 0;

    SkillTargetState none;
    player_->SendMsg(nullptr, PLAYER_MSG_SKILL_OBJECT, 9001, reinterpret_cast<intptr_t>(&none), 2);
    EXPECT_EQ(SentAfterFrames(0x0437, 5).size(), 1u);
    EXPECT_EQ(CountOf(0x0438), 0u);

    Learn(28, 3);
    SkillTargetState heal;
    heal.skillId = 28;
    heal.level = 3;
    player_->SendMsg(nullptr, PLAYER_MSG_SKILL_OBJECT, 9001, reinterpret_cast<intptr_t>(&heal), 0);
    const std::vector<Bytes> skills = SentAfterFrames(0x0438, 5);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0], (Bytes{0x38, 0x04, 3, 0, 28, 0, 0x29, 0x23, 0, 0}));
    EXPECT_EQ(CountOf(0x0437), 1u);
}

TEST_F(PlayerOrdersTest, RequestsOfTheMessageOperation) {
    // 138: x 150 and y 200 as 25 8C 80.
    game_->SendMsg(138, 150, 200);
    // A self skill (target type 4) from a bar: 0x0438 with the own id, nothing pending.
    Learn(34, 5);
    CSkillInfo bar;
    bar.id = 34;
    bar.type = 4;
    game_->SendMsg(113, reinterpret_cast<intptr_t>(&bar), 5, 1, 0);
    EXPECT_EQ(game_->m_skillTarget.useKind, 0);
    // Emotions: one, then not within 2500 ms even after the server showed it.
    game_->SendMsg(31, 3);
    clock_.Advance(2000);
    game_->SendMsg(33);
    game_->SendMsg(31, 4);
    clock_.Advance(600);
    game_->SendMsg(31, 5);
    game_->SendMsg(139, 6, 2);
    Drain();
    EXPECT_EQ(PacketsOf(0x035F), (std::vector<Bytes>{{0x5F, 0x03, 0x25, 0x8C, 0x80}}));
    ASSERT_EQ(CountOf(0x0438), 1u);
    EXPECT_EQ(PacketsOf(0x0438)[0], (Bytes{0x38, 0x04, 5, 0, 34, 0, 0x81, 0x84, 0x1E, 0x00}));
    EXPECT_EQ(PacketsOf(0x00BF), (std::vector<Bytes>{{0xBF, 0x00, 3}, {0xBF, 0x00, 5}}));
    EXPECT_EQ(PacketsOf(0x0361), (std::vector<Bytes>{{0x61, 0x03, 2, 0, 6}}));
}

TEST_F(PlayerOrdersTest, ASkillIsNotAskedForAgainBeforeItsReuseDelayPassed) {
    Learn(34, 5);
    CSkillInfo bar;
    bar.id = 34;
    bar.type = 4;
    game_->DispatchPacket(0x043D, ByteWriter().U16(0x043D).U16(34).U32(5000).Take());
    game_->SendMsg(113, reinterpret_cast<intptr_t>(&bar), 5, 1, 0);
    Drain();
    EXPECT_EQ(CountOf(0x0438), 0u);
    // Skill 577 holds every skill back, a cell skill too.
    Learn(28, 1);
    clock_.Advance(5000);
    game_->DispatchPacket(0x043D, ByteWriter().U16(0x043D).U16(577).U32(1000).Take());
    const int32_t cellRecord[4] = {28, 40, 41, 1};
    game_->SendMsg(70, reinterpret_cast<intptr_t>(cellRecord), 0);
    game_->SendMsg(113, reinterpret_cast<intptr_t>(&bar), 5, 1, 0);
    Drain();
    EXPECT_EQ(CountOf(0x0AF4), 0u);
    EXPECT_EQ(CountOf(0x0438), 0u);
    clock_.Advance(1000);
    game_->SendMsg(70, reinterpret_cast<intptr_t>(cellRecord), 0);
    game_->SendMsg(113, reinterpret_cast<intptr_t>(&bar), 5, 1, 0);
    Drain();
    EXPECT_EQ(CountOf(0x0AF4), 1u);
    EXPECT_EQ(CountOf(0x0438), 1u);
}

TEST_F(PlayerOrdersTest, AGroundTextWithAForbiddenWordIsKeptBack) {
    Learn(220, 1);
    g_wordFilter.AddWord("zqxground");
    GroundSkillTextRecord clean{220, 150, 200, 0, "Hello"};
    GroundSkillTextRecord rude{220, 150, 200, 0, "a ZqxGround here"};
    game_->SendMsg(131, reinterpret_cast<intptr_t>(&rude));
    game_->SendMsg(131, reinterpret_cast<intptr_t>(&clean));
    Drain();
    // Only the clean text went, with the learned level for level 0.
    const std::vector<Bytes> sent = PacketsOf(0x0367);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 31u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 10), (Bytes{0x67, 0x03, 1, 0, 220, 0, 150, 0, 200, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][10])), "Hello");
    // The refusal brought the chat up and printed its line in red.
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(50));
    bool raised = false;
    for (const WindowCall& call : windows_.managerCalls) raised |= call.message == 3;
    EXPECT_TRUE(raised);
}

TEST_F(PlayerOrdersTest, ThePendingLevelStaysWithinTheSkillsLevels) {
    ASSERT_NO_FATAL_FAILURE(AimLevelSkill19());
    EXPECT_EQ(game_->m_skillTarget.useKind, 2);
    EXPECT_EQ(game_->SendMsg(97), 2);
    game_->SendMsg(93, 5);
    EXPECT_EQ(game_->SendMsg(97), 3);
    game_->SendMsg(94, 9);
    EXPECT_EQ(game_->SendMsg(97), 1);
    EXPECT_EQ(game_->SendMsg(95), 2);
}

TEST_F(PlayerOrdersTest, TheWheelStepsTheAimedLevelUnlessAWindowTookIt) {
    ASSERT_NO_FATAL_FAILURE(AimLevelSkill19());
    ASSERT_EQ(game_->SendMsg(97), 2);
    const auto wheel = [this](int32_t delta) {
        g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEWHEEL,
                                static_cast<platform::WPARAM>(static_cast<uint16_t>(delta)) << 16,
                                platform::MAKELPARAM(x_, y_));
        Frame();
    };
    wheel(120);
    EXPECT_EQ(game_->SendMsg(97), 3);
    // A window under the pointer takes the wheel: the level stays.
    auto box = std::make_unique<UIWindow>();
    box->Create(100, 100);
    box->Move(x_ - 50, y_ - 50);
    UIWindow* window = windows_.PutWindow(150, std::move(box));
    wheel(-120);
    EXPECT_EQ(game_->SendMsg(97), 3);
    windows_.DeleteWindow(150);
    Frame();
    ASSERT_NE(windows_.GetWindowAt(x_, y_), window);
    // The mark lasted that frame only.
    wheel(-120);
    EXPECT_EQ(game_->SendMsg(97), 2);
}

TEST_F(PlayerOrdersTest, TheChainSkillAndAScriptsEmotion) {
    Learn(2036, 1);
    data_->SetUserValue(4, 1);
    game_->SendMsg(69, 2036, 3001, 1, 0);
    game_->SendMsg(69, 2036, 3001, 1, 0);
    EXPECT_EQ(data_->GetUserValue(4), 0);
    EXPECT_EQ(data_->GetUserValue(2), 1);

    ScopedProgramScriptLinks links;
    CLuaBridge bridge;
    bridge.Init();
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "c_ReqEmotion(7)"), 0);
    Drain();
    EXPECT_EQ(PacketsOf(0x0B10), (std::vector<Bytes>(2, Bytes{0x10, 0x0B, 0xF4, 0x07, 1, 0, 0xB9, 0x0B, 0, 0})));
    EXPECT_EQ(PacketsOf(0x0B11), (std::vector<Bytes>{{0x11, 0x0B, 0xF4, 0x07}}));
    EXPECT_EQ(PacketsOf(0x00BF), (std::vector<Bytes>{{0xBF, 0x00, 7}}));
}

// Every sender of message 113 hands the skill's own record: a skill granted
// by an item (0x0147) waits for its target under its own id.
TEST_F(PlayerOrdersTest, AnItemSkillWaitsUnderItsOwnIdAndTheChainSkillDefersItsNotice) {
    const Bytes granted =
        ByteWriter().U16(0x0147).U16(777).U32(1).I16(2).I16(10).I16(9).Zeros(24).U8(0).Take();
    game_->DispatchPacket(0x0147, granted);
    EXPECT_EQ(game_->m_skillTarget.useKind, 2);
    EXPECT_EQ(game_->m_skillTarget.skillId, 777);
    EXPECT_EQ(game_->m_skillTarget.value, 9) << "the range goes to the input code";
    EXPECT_EQ(game_->m_skillTarget.flag, 1) << "granted by an item";

    // Skill 2036 without a follow-up: the key that used it does not answer
    // the notice it starts, the next different key does.
    Learn(2036, 1);
    data_->SetUserValue(4, 0);
    data_->SetUserValue(2, 0);
    InstanceUIWindowMgr()->m_lastKey = 0x72;
    InstanceUIWindowMgr()->m_shortcutNoticeKey = 0;
    game_->SendMsg(69, 2036, static_cast<intptr_t>(data_->m_accountId), 1, 1);
    EXPECT_EQ(data_->GetUserValue(2), 1);
    EXPECT_EQ(InstanceUIWindowMgr()->m_shortcutNoticeKey, 0x72u);
}

// A capture is written to the recording only once it passed the refusals
// that stop it before any request.
TEST_F(PlayerOrdersTest, ARefusedCaptureIsNotRecorded) {
    CReplayMgr* replay = InstanceCReplayMgr();
    replay->ClearRecords();
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    const auto captures = [replay] {
        size_t n = 0;
        for (const auto& record : replay->GetRecords())
            n += record.bytes.size() >= 4 && (record.bytes[2] | record.bytes[3] << 8) == 905;
        return n;
    };
    windows_.MakeWindow(196);  // the collection window is open
    game_->SendMsg(69, 10000, 110000, 0, 1);
    EXPECT_EQ(captures(), 0u);
    windows_.DeleteWindow(196);
    game_->SendMsg(69, 10000, 110000, 0, 1);
    EXPECT_EQ(captures(), 1u);
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    replay->ClearRecords();
}

}  // namespace
}  // namespace gamemodetest
