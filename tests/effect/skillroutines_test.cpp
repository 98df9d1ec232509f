// The classic skill effects told as single routines on the handler bench:
// the sprites and shapes of their first frame, the fireball volleys, the
// routines of the ids above 490, the festive sprite's frame delay, and the
// trail of owner copies that ends with its effect.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "actor/actorcopies.h"
#include "3dlib/texture.h"
#include "actor/actormsgid.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "effect_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

class SkillRoutineTest : public SkillBench {
protected:
    std::vector<const CHalluPC*> CopiesInWorld() const {
        std::vector<const CHalluPC*> copies;
        for (const auto& object : mode_.m_world->m_gameObjectList)
            if (const auto* copy = dynamic_cast<const CHalluPC*>(object.get())) copies.push_back(copy);
        return copies;
    }
};

TEST_F(SkillRoutineTest, FirstFrameRoutinesLaunchTheirPrimitivesWhichTheViewDraws) {
    // "이팩트\성수뜨기": the scoop plays its frames once and would end at
    // once without them.
    WriteBall(4, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2");
    struct Case {
        int32_t effectId;
        std::vector<int32_t> primIds;
        int32_t life;  // of the first primitive; -1: the effect's duration
        int32_t duration;
    } cases[] = {
        {39, {5}, -1, 100},  {44, {5}, -1, 50},     {50, {0}, 30, 50},  {63, {14}, 250, 250}, {71, {7}, 300, 200},
        {118, {15}, -1, 250}, {165, {5}, 125, 1000}, {196, {15}, 9999, 150}, {212, {5}, 65, 500},
        {373, {5}, -1, 50},  {493, {5}, 40, 120},   {732, {9, 9, 9}, 9999, 9999}, {751, {5}, 20, 100},
        {772, {5}, 40, 100}, {924, {5}, 40, 400}, {725, {15}, 57, 100}, {1052, {8}, 60, 200},
        // Rows around the rings and panels: the rings of 138 before the
        // delayed walls, the panel of 119 beside the owner steps (786's
        // mark over the head after it).
        {718, {13, 13, 13, 137, 137, 137}, -1, 90}, {722, {15}, 57, 100}, {724, {15}, 57, 100},
        {786, {15, 82}, 57, 100},
        {812, {15}, 57, 100},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        Pass();
        std::vector<int32_t> ids;
        for (const CEffectPrim* prim : effect->GetPrimList()) ids.push_back(prim->m_primId);
        EXPECT_EQ(ids, c.primIds) << c.effectId;
        EXPECT_EQ(effect->GetDuration(), c.duration) << c.effectId;
        if (effect->GetPrimList().empty()) continue;
        const CEffectPrim* first = effect->GetPrimList().front();
        EXPECT_EQ(first->m_lifeFrames, c.life < 0 ? c.duration : c.life) << c.effectId;
    }
    // The shapes among them reach the renderer (the sprites have no
    // files here, which draws nothing).
    DrawPass();
    EXPECT_GT(Queued(3), 0u);
    EndFrame();
}

TEST_F(SkillRoutineTest, TheFestiveSpriteShowsItsFramesAtLeastOneUpdateApart) {
    struct Case {
        float delay;
        int32_t expected;
    } cases[] = {
        {0.0f, 1},  // never set
        {-4.0f, 1},
        {3.7f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        {1e30f, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(165, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        const float params[4] = {0.0f, c.delay, 0.0f, 0.0f};
        effect->SendMsg(nullptr, CTevEffect::MSG_PARAMS, reinterpret_cast<int64_t>(params));
        Pass();
        ASSERT_EQ(effect->GetPrimList().size(), 1u) << c.delay;
        const CEffectPrim* sprite = effect->GetPrimList().front();
        EXPECT_EQ(sprite->m_primFrameDelay, c.expected) << c.delay;
        EXPECT_EQ(effect->m_params[0], 1.0f) << "the first value not above 0 reads 1";
        EXPECT_EQ(sprite->m_flags & 0x200u, 0x200u);
    }
}

TEST_F(SkillRoutineTest, ThreeVolleysOfFireballsInTheirColoursAndOneSoundAtTheListener) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* volleys = struck_->LaunchEffect(751, C3dVector{}, 0.0f);
    ASSERT_NE(volleys, nullptr);
    volleys->m_targetPos = struck_->m_pos + C3dVector{30.0f, 0.0f, 0.0f};
    std::vector<const CEffectPrim*> balls;
    for (int pass = 0; pass < 16; ++pass) {
        Pass();
        for (const CEffectPrim* prim : volleys->GetPrimList())
            if (prim->m_frameCounter == 1) balls.push_back(prim);
    }
    ASSERT_EQ(balls.size(), 12u);
    const uint32_t colours[] = {0x9B9BFFu, 0x9BFF9Bu, 0xFF9B9Bu};
    for (size_t i = 0; i < balls.size(); ++i) {
        const uint32_t rgb = static_cast<uint32_t>(balls[i]->m_red) << 16 |
                             static_cast<uint32_t>(balls[i]->m_green) << 8 | static_cast<uint32_t>(balls[i]->m_blue);
        EXPECT_EQ(rgb, colours[i / 4]) << i;
    }
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\EF_FireBall.wav"), 1);
}

TEST_F(SkillRoutineTest, OwnerCopiesCloseInOnTheOwnerAndOutliveTheirEffect) {
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    CTevEffect* trail = player->LaunchEffect(1081, C3dVector{}, 0.0f);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetDuration(), 9999);
    const C3dVector home = player->m_pos;
    trail->m_targetPos = home + C3dVector{16.0f, 0.0f, 0.0f};
    for (int pass = 0; pass < 11; ++pass) Pass();
    std::vector<const CHalluPC*> copies = CopiesInWorld();
    ASSERT_EQ(copies.size(), 3u) << "frames 0, 5 and 10";
    const float distances[] = {16.0f, 8.0f, 4.0f};
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NEAR(copies[i]->m_pos.x - home.x, distances[i], 1e-4f) << "halving the way each time";
        EXPECT_FLOAT_EQ(copies[i]->m_pos.z, home.z);
    }
    EXPECT_EQ(player->m_color & 0x00FFFFFFu, 0xC8C800u) << "the owner turns yellow";
    EXPECT_EQ(copies[0]->m_color & 0x00FFFFFFu, 0xC800C8u) << "the copies purple";

    // The effect's end leaves its copies to live out their own lives: they
    // fade and go by themselves.
    trail->SetDuration(trail->m_frame + 1);
    Pass();
    Pass();
    EXPECT_EQ(CopiesInWorld().size(), 3u);
    int32_t passes = 0;
    while (!CopiesInWorld().empty() && passes < 2000) {
        Pass();
        ++passes;
    }
    EXPECT_GT(passes, 90);
    EXPECT_LT(passes, 2000);

    // A monster has no looks to copy: only its colour changes.
    CTevEffect* monsterTrail = struck_->LaunchEffect(1081, C3dVector{}, 0.0f);
    ASSERT_NE(monsterTrail, nullptr);
    for (int pass = 0; pass < 6; ++pass) Pass();
    EXPECT_TRUE(CopiesInWorld().empty());
    EXPECT_EQ(struck_->m_color & 0x00FFFFFFu, 0xC8C800u);
}

TEST_F(SkillRoutineTest, InSwitchLaunchesKeepTheirCadenceAndSettings) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        int32_t duration;
        int32_t passes;
        std::vector<int32_t> launchFrames;  // frames with a new primitive
        std::vector<int32_t> lives;         // of those primitives
        const char* wave;
        int32_t waves;  // times it plays
    } cases[] = {
        {35, 30, 30, {0, 14, 28}, {30, 30, 30}, "effect\\EF_ReadyPortal.wav", 3},
        // Only the first ring lasts as long as the effect.
        {140, 100, 60, {0, 25, 50}, {100, 60, 60}, nullptr, 0},
        {171, 100, 12, {0, 5, 10}, {10, 10, 10}, nullptr, 0},
        // Two rings and a sphere of the blast, the second ring shorter.
        {17, 60, 5, {0, 0, 0}, {60, 60, 30}, "effect\\EF_MagnumBreak.wav", 1},
        // Fifteen screen blasts, one a frame, and one sound.
        {32, 100, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, std::vector<int32_t>(15, 30),
         "effect\\EF_NapalmBeat.wav", 1},
        // Two lasting rings, and the portal's rising ring every 14 frames
        // without its sound.
        {36, 30, 30, {0, 0, 0, 14, 28}, {30, 30, 30, 30, 30}, "effect\\EF_ReadyPortal.wav", 0},
        {60, 100, 5, {0, 0}, {100, 100}, nullptr, 0},
        {81, 100, 5, {0}, {15}, nullptr, 0},
        {128, 100, 5, {0}, {40}, "effect\\EF_StoneCurse.wav", 1},
    };
    for (const Case& c : cases) {
        sound.played.clear();
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SetDuration(c.duration);
        std::vector<int32_t> frames, lives;
        for (int32_t frame = 0; frame < c.passes && InWorld(effect); ++frame) {
            Pass();
            if (!InWorld(effect)) break;
            for (const CEffectPrim* prim : Prims(*effect))
                if (prim->m_frameCounter == 1) {
                    frames.push_back(frame);
                    lives.push_back(prim->m_lifeFrames);
                }
        }
        EXPECT_EQ(frames, c.launchFrames) << c.effectId;
        EXPECT_EQ(lives, c.lives) << c.effectId;
        if (c.wave) {
            EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), c.wave), c.waves) << c.effectId;
        }
    }

    // The blasts stand 10 to 59 pixels around a point 20 above the owner's
    // place on the screen, each one 20 to 59 wide, its eight frames once.
    struck_->m_dirAngle = 270.0f;
    CTevEffect* blasts = struck_->LaunchEffect(32, C3dVector{}, 0.0f);
    CTevEffect* aimed = struck_->LaunchEffect(81, C3dVector{}, 0.0f);
    CTevEffect* curse = struck_->LaunchEffect(128, C3dVector{}, 0.0f);
    CTevEffect* squares = struck_->LaunchEffect(60, C3dVector{}, 0.0f);
    ASSERT_TRUE(blasts && aimed && curse && squares);
    for (int pass = 0; pass < 15; ++pass) Pass();
    // (The first have played their eight frames once and gone.)
    ASSERT_GE(blasts->GetPrimList().size(), 10u);
    for (const CEffectPrim* blast : Prims(*blasts)) {
        const C3dVector at = blast->m_anchorOffset;
        const float d = std::sqrt(at.x * at.x + (at.y + 20.0f) * (at.y + 20.0f));
        EXPECT_GE(d, 9.99f);
        EXPECT_LE(d, 59.01f);
        EXPECT_EQ(blast->m_width, blast->m_length);
        EXPECT_GE(blast->m_width, 20.0f);
        EXPECT_LE(blast->m_width, 59.0f);
        EXPECT_EQ(blast->m_spriteFrameCount, 8);
        EXPECT_EQ(blast->m_loop, 0);
        EXPECT_EQ(blast->m_images[0].active, 0);
    }
    // The ring aims the way its owner faces: 180 - 270 + 360.
    ASSERT_EQ(aimed->GetPrimList().size(), 1u);
    EXPECT_EQ(aimed->GetPrimList().front()->m_angle, 270.0f);
    // The curse and the lock-on squares stay until their owner goes; the
    // squares a half turn apart.
    EXPECT_EQ(curse->GetDuration(), 9999);
    EXPECT_EQ(squares->GetDuration(), 9999);
    std::vector<float> angles;
    for (const CEffectPrim* square : Prims(*squares)) {
        angles.push_back(square->m_angle);
        EXPECT_EQ(square->m_lifeFrames, 9999);
    }
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_EQ(angles[1] - angles[0], 45.0f);
    struck_->m_dirAngle = 0.0f;

    // The lock-on ring's colour by level: red fading to white, green for 11.
    struct Ring {
        int32_t level;
        int32_t red, green, blue;
    } rings[] = {{10, 250, 0, 0}, {11, 0, 250, 0}, {0, 250, 250, 250}};
    for (const Ring& r : rings) {
        CTevEffect* lockOn = struck_->LaunchEffect(159, C3dVector{}, 0.0f);
        ASSERT_NE(lockOn, nullptr);
        lockOn->SendMsg(nullptr, CTevEffect::MSG_LEVEL, r.level);
        Pass();
        ASSERT_EQ(lockOn->GetPrimList().size(), 1u);
        const CEffectPrim* ring = lockOn->GetPrimList().front();
        EXPECT_EQ(ring->m_lifeFrames, 9999);
        EXPECT_EQ((std::vector<int32_t>{ring->m_red, ring->m_green, ring->m_blue}),
                  (std::vector<int32_t>{r.red, r.green, r.blue}))
            << r.level;
    }

    // The four graces at a quarter turn each; the torch with no values set.
    CTevEffect* graces = struck_->LaunchEffect(1051, C3dVector{}, 0.0f);
    ASSERT_NE(graces, nullptr);
    Pass();
    std::vector<float> turns;
    for (const CEffectPrim* prim : Prims(*graces)) {
        EXPECT_EQ(prim->m_primId, 171);
        EXPECT_EQ(prim->m_lifeFrames, graces->GetDuration());
        turns.push_back(prim->m_images[0].values[6]);
    }
    EXPECT_EQ(turns, (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
    CTevEffect* torch = struck_->LaunchEffect(47, C3dVector{}, 0.0f);
    ASSERT_NE(torch, nullptr);
    Pass();
    ASSERT_EQ(torch->GetPrimList().size(), 1u);
    EXPECT_EQ(torch->GetPrimList().front()->m_size, 1.0f);
    EXPECT_EQ(torch->GetPrimList().front()->m_primFrameDelay, 1);
}

TEST_F(SkillRoutineTest, OwnerCopiesComeOnTheirFramesInTheColourTheirEffectWasGiven) {
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    const auto rgb = [](uint32_t colour) { return colour & 0x00FFFFFFu; };
    struct Case {
        int32_t effectId;
        bool onPlayer;
        int64_t mode, valueId;  // message 44's fixed values
        int32_t duration, passes;
        int32_t actorState;
        uint32_t messageTint;   // a colour message on the owner first (0: none)
        int32_t copies;         // made in all
        uint32_t ownerRgb;      // afterwards (0: not compared)
        uint32_t copyRgb;       // of the last copy (0: not compared)
    } cases[] = {
        // The blur: every 5th frame while the owner moves, never while it
        // stands; every frame with a life of 30.
        {166, true, 0xFFFF, 128, 100, 11, 1, 0, 3, 0xFA9696u, 0xFA9696u},
        {166, true, 0xFFFF, 128, 100, 11, 0, 0, 0, 0xFA9696u, 0},
        {166, true, 0xFFFF, 169, 30, 5, 0, 0, 5, 0xB4B4FAu, 0xB4B4FAu},
        // The two fixed tints: no copies at all.
        {166, true, 0xFFFE, 130, 100, 11, 1, 0, 0, 0xFAFAC8u, 0},
        // Half and half with a colour message on the owner, copies even
        // while it stands.
        {166, true, 0xFFFF, 128, 100, 6, 0, 0x326464u, 2, 0x967D7Du, 0x967D7Du},
        // Hallucinations every 20th frame (every frame with a life of 41); a
        // monster's of its own class.
        {792, true, 0xFFFF, 792, 100, 21, 0, 0, 2, 0xFAFAFAu, 0},
        {792, false, 0xFFFF, 792, 100, 21, 0, 0, 2, 0xFAFAFAu, 0},
        {792, true, 0xFFFF, 792, 41, 4, 0, 0, 4, 0xFAFAFAu, 0},
        {824, true, 0xFFFF, 824, 100, 30, 0, 0, 1, 0xFAFAFAu, 0},
        // The red hallucination leaves the owner's colour and its own alone.
        {925, true, 0xFFFF, 925, 100, 11, 0, 0, 3, 0x123456u, 0},
        {925, true, 0xFFFF, 925, 30, 4, 0, 0, 4, 0x123456u, 0},
    };
    for (const Case& c : cases) {
        CGameActor* owner = c.onPlayer ? static_cast<CGameActor*>(player) : struck_;
        owner->SendMsg(nullptr, ACTOR_MSG_END_TINT);
        owner->m_color = 0xFF123456u;
        owner->m_colorLocked = 1;
        owner->m_state = c.actorState;
        if (c.messageTint) {
            owner->SendMsg(nullptr, ACTOR_MSG_TINT, c.messageTint >> 16, (c.messageTint >> 8) & 0xFF,
                           c.messageTint & 0xFF);
        }
        owner->m_effect166Permit = 1;
        CTevEffect* effect = owner->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, c.mode, c.valueId, 0);
        effect->SetDuration(c.duration);
        const auto isCopy = [](const CGameObject* o) {
            return dynamic_cast<const CPcCopy*>(o) != nullptr || dynamic_cast<const CHalluNPC*>(o) != nullptr;
        };
        // The copies of the earlier cases still fading. Copies are known by
        // their object ids: a copy that fades out frees its memory, and the
        // next one may be given the same address.
        std::vector<uint64_t> seen;
        for (const auto& object : mode_.m_world->m_gameObjectList)
            if (isCopy(object.get())) seen.push_back(object->GetObjectId());
        std::vector<uint64_t> made;
        uint64_t last = 0;
        for (int32_t pass = 0; pass < c.passes; ++pass) {
            Pass();
            for (const auto& object : mode_.m_world->m_gameObjectList) {
                const uint64_t id = object->GetObjectId();
                if (isCopy(object.get()) && std::find(seen.begin(), seen.end(), id) == seen.end()) {
                    seen.push_back(id);
                    made.push_back(id);
                    last = id;
                    const bool rightClass =
                        c.effectId == 166   ? dynamic_cast<const CBlurPC*>(object.get()) != nullptr
                        : c.effectId == 925 ? dynamic_cast<const CHalluPC2*>(object.get()) != nullptr
                        : c.onPlayer        ? dynamic_cast<const CHalluPC*>(object.get()) != nullptr
                                            : dynamic_cast<const CHalluNPC*>(object.get()) != nullptr;
                    EXPECT_TRUE(rightClass) << c.effectId << " pass " << pass;
                }
            }
        }
        EXPECT_EQ(static_cast<int32_t>(made.size()), c.copies) << c.effectId << " duration " << c.duration;
        if (c.ownerRgb) {
            EXPECT_EQ(rgb(owner->m_color), c.ownerRgb) << c.effectId;
        }
        if (c.copyRgb && last) {
            const auto lastCopy = std::find_if(
                mode_.m_world->m_gameObjectList.begin(), mode_.m_world->m_gameObjectList.end(),
                [last](const auto& object) { return object->GetObjectId() == last; });
            ASSERT_NE(lastCopy, mode_.m_world->m_gameObjectList.end()) << c.effectId << ": the last copy is gone";
            const auto* copy = dynamic_cast<const CRenderObject*>(lastCopy->get());
            ASSERT_NE(copy, nullptr) << c.effectId;
            EXPECT_EQ(rgb(copy->m_color), c.copyRgb) << c.effectId;
        }
        effect->SetDuration(0);
        PassesUntilGone(effect);
        owner->m_colorLocked = 0;
        owner->m_state = 0;
    }
    // The blur's flash: pink, now and then white.
    player->SendMsg(nullptr, ACTOR_MSG_END_TINT);
    player->m_colorLocked = 1;
    player->m_effect166Permit = 1;
    CTevEffect* flash = player->LaunchEffect(166, C3dVector{}, 0.0f);
    ASSERT_NE(flash, nullptr);
    flash->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 0xFFFE, 128, 0);
    for (int pass = 0; pass < 20; ++pass) {
        Pass();
        const uint32_t seen = rgb(player->m_color);
        EXPECT_TRUE(seen == 0xFAC8C8u || seen == 0xFAFAFAu) << std::hex << seen;
    }
    player->m_colorLocked = 0;
}

TEST_F(SkillRoutineTest, GroundCirclesOpenUnderTheCasterOnTheirFirstFrameAndLastLongEnough) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        int32_t primId;
        float size;
        const char* ring;  // in the texture's name
        size_t prims;
        bool sound;
        int32_t duration;  // from 30
    } cases[] = {
        // Pairs of texture rings at 45 and 25 degrees.
        {12, 30, 8.0f, "ring_yellow", 2, true, 56},
        {58, 30, 5.0f, "ring_white", 2, true, 56},
        {1418, 30, 24.0f, "ring_rainbow", 1, true, 56},
        // Magic circles: the second primitive for "!".
        {54, 23, 2.0f, "ring_blue", 1, true, 70},
        {55, 23, 1.0f, "ring_yellow", 1, true, 70},
        {56, 25, 0.0f, "Magic_Green", 1, true, 70},
        {57, 23, 0.0f, "ring_yellow", 1, true, 70},
        {59, 25, 0.0f, "Magic_Violet", 1, true, 70},
        {1449, 23, 2.0f, "ring_ice", 1, true, 70},
        {1664, 25, 0.0f, "ring_yellow", 1, true, 70},
        // The quiet circles of the eight colours, only the tall ring turning.
        {172, 23, 3.0f, "ring_black", 1, false, 70},
        {173, 23, 3.0f, "ring_red", 1, false, 70},
        {174, 23, 3.0f, "ring_blue", 1, false, 70},
        {175, 23, 3.0f, "ring_yellow", 1, false, 70},
        {176, 23, 3.0f, "ring_jadu", 1, false, 70},
        {177, 23, 3.0f, "ring_brown", 1, false, 70},
        {178, 23, 3.0f, "ring_white", 1, false, 70},
        {179, 23, 3.0f, "ring_purple", 1, false, 70},
    };
    for (const Case& c : cases) {
        sound.played.clear();
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SetDuration(30);
        Pass();
        EXPECT_EQ(effect->GetDuration(), c.duration) << c.effectId;
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\EF_BeginSpell.wav"), c.sound ? 1 : 0)
            << c.effectId;
        const std::vector<CEffectPrim*> prims = Prims(*effect);
        ASSERT_EQ(prims.size(), c.prims) << c.effectId;
        for (size_t i = 0; i < prims.size(); ++i) {
            const CEffectPrim& prim = *prims[i];
            EXPECT_EQ(prim.m_primId, c.primId) << c.effectId;
            EXPECT_EQ(prim.m_size, c.size) << c.effectId;
            EXPECT_EQ(prim.m_lifeFrames, c.duration) << c.effectId;
            ASSERT_NE(prim.GetTextureAt(0), nullptr) << c.effectId;
            EXPECT_NE(prim.GetTextureAt(0)->m_name.find(c.ring), std::string::npos)
                << c.effectId << " " << prim.GetTextureAt(0)->m_name;
            if (c.primId == 30) {
                // Dark at first, the four rings starting 5 frames apart
                // (one update in), their brightness from the base angle.
                const int16_t base = i == 0 ? 45 : 25;
                for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
                    EXPECT_EQ(prim.m_images[k].alpha, 0) << c.effectId << " base " << base;
                    EXPECT_EQ(prim.m_images[k].counter, -5 * k + 1) << c.effectId;
                }
            } else {
                EXPECT_EQ(prim.m_images[3].tilt, 89) << c.effectId;
                EXPECT_EQ(prim.m_images[3].reach, 4.0f) << c.effectId;
            }
        }
        // Nothing more on later frames.
        for (int pass = 0; pass < 3; ++pass) Pass();
        EXPECT_EQ(effect->GetPrimList().size(), c.prims) << c.effectId;
        effect->SetDuration(0);
        PassesUntilGone(effect);
    }
    // A long effect keeps its texture rings lit from the start: the
    // brightness of each arc from the base angle, less the 3 of the first
    // update (the rings start wider than the blink's end).
    CTevEffect* lasting = struck_->LaunchEffect(58, C3dVector{}, 0.0f);
    ASSERT_NE(lasting, nullptr);
    lasting->SetDuration(200);
    Pass();
    ASSERT_EQ(lasting->GetPrimList().size(), 2u);
    std::vector<int16_t> alphas;
    for (const CEffectPrim* prim : Prims(*lasting))
        for (const PrimImage& image : prim->m_images) alphas.push_back(image.alpha);
    EXPECT_EQ(alphas, (std::vector<int16_t>{177, 132, 87, 42, 157, 112, 67, 22}));
}

TEST_F(SkillRoutineTest, RowsAroundRingRoutinesLaunchTheirPrimitivesOnTheirFrameOnly) {
    struct Case {
        int32_t effectId;
        int32_t frame;  // of the launches
        std::vector<std::pair<int32_t, size_t>> prims;  // id, how many
        int32_t activeImages;  // of the last primitive
    } cases[] = {
        // The heart: twenty rings.
        {343, 0, {{110, 20}}, 2},
        // Thirty glows, then the sixteen bursts of four quarter circles.
        {411, 35, {{96, 30}, {94, 16}}, 4},
        {462, 0, {{96, 30}}, 4},
        // The fall and its spray: forty drops, twenty with the second bit.
        {349, 0, {{79, 1}, {80, 40}}, 4},
        {351, 0, {{79, 1}, {80, 20}}, 4},
        {356, 0, {{79, 1}, {80, 20}}, 4},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SetDuration(c.frame + 5);
        for (int32_t pass = 0; pass < c.frame; ++pass) Pass();
        EXPECT_TRUE(effect->GetPrimList().empty()) << c.effectId;
        Pass();
        std::vector<std::pair<int32_t, size_t>> seen;
        for (const CEffectPrim* prim : Prims(*effect)) {
            if (seen.empty() || seen.back().first != prim->m_primId)
                seen.emplace_back(prim->m_primId, 0);
            ++seen.back().second;
        }
        EXPECT_EQ(seen, c.prims) << c.effectId;
        if (!effect->GetPrimList().empty()) {
            const CEffectPrim* last = effect->GetPrimList().back();
            int32_t active = 0;
            for (const PrimImage& image : last->m_images) active += image.active;
            EXPECT_EQ(active, c.activeImages) << c.effectId;
        }
        const size_t launched = effect->GetPrimList().size();
        Pass();
        EXPECT_EQ(effect->GetPrimList().size(), launched) << c.effectId << ": nothing more on the next frame";
        PassesUntilGone(effect);
    }
    // The heart's rings stand on its outline, marked as placed, facing the
    // camera.
    CTevEffect* heart = struck_->LaunchEffect(343, C3dVector{}, 0.0f);
    ASSERT_NE(heart, nullptr);
    Pass();
    const std::vector<CEffectPrim*> rings = Prims(*heart);
    ASSERT_EQ(rings.size(), 20u);
    EXPECT_EQ(rings[0]->m_images[0].points[0].x, 0.0f);
    EXPECT_FLOAT_EQ(rings[0]->m_images[0].points[0].z, 9.99f);
    EXPECT_FLOAT_EQ(rings[10]->m_images[1].points[0].z, -16.2f);
    EXPECT_FLOAT_EQ(rings[19]->m_images[0].points[0].x, 3.78f);
    EXPECT_EQ(rings[5]->m_images[0].points[0].y, 1234.5f);
    EXPECT_EQ(rings[5]->m_images[1].marks[20], 33);
}

TEST(TransformByMatrixTest, CarriesAPointThroughTheAxesAndTheMove) {
    C3dMatrix moved;
    moved.MakeTranslate(1.0f, -2.0f, 3.0f);
    C3dMatrix turned;
    turned.MakeYRotation(DegToRad(90));
    struct Case {
        C3dMatrix m;
        C3dVector in, out;
    } cases[] = {
        {C3dMatrix::Identity(), {4.0f, 5.0f, 6.0f}, {4.0f, 5.0f, 6.0f}},
        {moved, {4.0f, 5.0f, 6.0f}, {5.0f, 3.0f, 9.0f}},
        {turned, {0.0f, 7.0f, 0.0f}, {0.0f, 7.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        C3dVector out;
        tevroutines::TransformByMatrix(out, c.in, c.m);
        EXPECT_NEAR(out.x, c.out.x, 1e-5f);
        EXPECT_NEAR(out.y, c.out.y, 1e-5f);
        EXPECT_NEAR(out.z, c.out.z, 1e-5f);
    }
}

}  // namespace
}  // namespace effecttest
