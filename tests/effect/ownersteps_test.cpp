// What the classic effects ask of their owner on the handler bench: the
// draw-mode bits that the owner's drawing takes and the next step clears,
// the colours over their windows of frames (put back at the effect's end),
// the sounds on their frames, and the steps only some owners take.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/bytewriter.h"
#include "actor/actorcopies.h"
#include "actor/msgeffect.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/effect_allocators.h"
#include "support/effect_trace.h"
#include "support/media_writer.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

constexpr uint32_t kAdditive = 0x1;
constexpr uint32_t kGlow = 0x8;
constexpr uint32_t kWhite = 0xFFFFFFu;

class OwnerStepTest : public SkillBench {
protected:
    struct Frame {
        uint32_t bits;  // the owner's draw-mode word after the step
        uint32_t rgb;   // its colour
        size_t waves;   // waves played so far
        // The parameters of its drawing: levels A, C, D, the time, B and E.
        int32_t levelA, levelC, levelD, time, levelB, levelE;
        bool drawn;  // the owner's drawing took the word
    };

    // The animation a few rows play, `frames` long: its layer keyed at both
    // ends (a layer of one key shows it for ever and never runs out).
    void WriteStr(const std::string& name, int32_t frames) {
        WriteEffectStr(name, frames,
                       {{{}, {}},
                        {{"owner_spark"},
                         {StrSquareKey(0, 320.0f, 240.0f, 4.0f), StrSquareKey(frames - 1, 320.0f, 240.0f, 4.0f)}}});
    }

    // Runs the effect frame by frame as the game does (the world's pass,
    // the view's drawing, the end of the frame) and keeps what its owner
    // showed after each step; stops once the effect has gone.
    std::vector<Frame> Trace(CGameActor* owner, int32_t effectId, int32_t frames, const RecordingSound* sound = nullptr,
                             CTevEffect** launched = nullptr, int32_t duration = 0) {
        std::vector<Frame> trace;
        CTevEffect* effect = owner->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (launched) *launched = effect;
        if (effect && duration > 0) effect->SetDuration(duration);
        EXPECT_NE(effect, nullptr) << effectId;
        for (int32_t i = 0; i < frames && effect && InWorld(effect); ++i) {
            Pass();
            trace.push_back({owner->m_renderFlags, owner->m_color & kWhite, sound ? sound->played.size() : 0,
                             owner->m_scalePulseCounter, owner->m_doubleGlowAlpha, owner->m_tintStep,
                             owner->m_effectStep, owner->m_shrinkPulseCounter, owner->m_drawModeLevelE, false});
            DrawPass();
            trace.back().drawn = (owner->m_renderFlagsConsumed & 0xFF) == 1;
            EndFrame();
        }
        // An effect that outlives the trace ends here, not in the next case,
        // and the owner draws once more so that its word starts clear.
        if (effect && InWorld(effect)) {
            effect->SetDuration(0);
            PassesUntilGone(effect);
        }
        DrawPass();
        EndFrame();
        Pass();
        return trace;
    }
    CGameActor* Player() { return mode_.m_world->m_player; }
};

TEST_F(OwnerStepTest, RowsAskTheirOwnerForBitsAndColoursOnTheirFramesOnly) {
    WriteStr("Concentration.str", 45);
    struct Probe {
        int32_t frame;
        uint32_t bitsSet, bitsClear;
        uint32_t rgb;
    };
    struct Case {
        int32_t effectId;
        bool onPlayer;
        int32_t frames;
        std::vector<Probe> probes;
        int32_t duration = 0;  // 0: the id's own
    } cases[] = {
        // Poison motes: magenta on even frames, white on odd ones, up to 80.
        {493, false, 83, {{0, kAdditive, 0, 0xFF00FFu}, {1, 0, kAdditive, kWhite}, {80, kAdditive, 0, 0xFF00FFu},
                          {81, 0, kAdditive, 0xFF00FFu}}},
        // A halo over the whole window besides the flicker.
        {500, false, 33, {{0, kAdditive | kGlow, 0, 0x0000FFu}, {29, kGlow, kAdditive, kWhite},
                          {31, 0, kAdditive | kGlow, 0x0000FFu}}},
        {720, false, 13, {{0, kAdditive, 0, 0xCDCD00u}, {10, kAdditive, 0, 0xCDCD00u}, {11, 0, kAdditive, 0xCDCD00u}}},
        // The additive bit on even frames, the colour on all, while its
        // animation (45 frames) lasts.
        {750, false, 60, {{9, 0, kAdditive, kWhite}, {10, kAdditive, 0, 0x9B9BFFu}, {11, 0, kAdditive, 0x9B9BFFu},
                          {40, kAdditive, 0, 0x9B9BFFu}, {43, 0, kAdditive, 0x9B9BFFu}}},
        {786, false, 92, {{9, 0, kAdditive, kWhite}, {10, kAdditive, 0, 0xFAFAFAu}, {11, 0, kAdditive, kWhite},
                          {90, kAdditive, 0, 0xFAFAFAu}, {91, 0, kAdditive, 0xFAFAFAu}}},
        // Black and white in turn, no bit.
        {812, true, 62, {{5, 0, kAdditive, kWhite}, {6, 0, kAdditive, 0}, {7, 0, kAdditive, kWhite}, {60, 0, kAdditive, 0}}},
        {1209, false, 62, {{0, kAdditive | kGlow, 0, 0x9B9BFFu}, {1, kGlow, kAdditive, 0x323232u},
                          {61, 0, kAdditive | kGlow, 0x9B9BFFu}}},
        // Pink with the halo and the additive bit on every frame; a blue
        // lightening with the frames.
        {396, false, 3, {{0, kAdditive | kGlow, 0, 0xFF59B6u}, {2, kAdditive | kGlow, 0, 0xFF59B6u}}},
        {379, false, 100, {{0, 0, kAdditive, 0xCDCDFFu}, {98, 0, kAdditive, 0x6B6BFFu}}},
        // Afterimages on every frame, blue with the halo up to 30.
        {886, false, 33, {{0, 0x1000 | kAdditive | kGlow, 0, 0x0000FFu}, {31, 0x1000, kAdditive | kGlow, 0x0000FFu}}},
        // A shake on every frame from 21, red and white in turn without a bit.
        {602, false, 23, {{20, 0, 0x2000, kWhite}, {21, 0x2000, kAdditive, kWhite}, {22, 0x2000, kAdditive, 0xFA3232u}}},
        // The guard: the halo and grey and white by threes for 30 frames.
        // Blue on even frames from 6 to 40.
        {799, false, 43, {{5, 0, kAdditive, kWhite}, {6, kAdditive, 0, 0x0000FFu}, {7, 0, kAdditive, kWhite},
                          {40, kAdditive, 0, 0x0000FFu}, {41, 0, kAdditive, 0x0000FFu}}},
        {392, false, 33, {{0, kGlow, 0, 0x646464u}, {2, kGlow, 0, 0x646464u}, {3, kGlow, 0, 0xFAFAFAu},
                          {29, kGlow, 0, 0xFAFAFAu}, {30, 0, kGlow, 0xFAFAFAu}}},
        // The rows around routines: a bit and a colour over their windows;
        // the colour stays on after the window (each lasts a frame past the
        // trace).
        {369, false, 5, {{0, 0, kAdditive, 0xFFFFA0u}, {4, 0, kAdditive, 0xFFFFA0u}}, 6},
        {376, false, 22, {{9, 0, kGlow, kWhite}, {10, kGlow, 0, 0xFF7832u}, {20, kGlow, 0, 0xFF7832u},
                          {21, 0, kGlow, 0xFF7832u}}, 23},
        {377, false, 37, {{4, 0, kAdditive, kWhite}, {5, kAdditive, 0, kWhite}, {35, kAdditive, 0, kWhite},
                          {36, 0, kAdditive, kWhite}}, 38},
        {378, false, 67, {{54, 0, kAdditive, kWhite}, {55, kAdditive, 0, 0x6464FFu}, {65, kAdditive, 0, 0x6464FFu},
                          {66, 0, kAdditive, 0x6464FFu}}, 68},
        {383, false, 82, {{49, 0, kGlow, kWhite}, {50, kGlow, 0, 0x9696FAu}, {80, kGlow, 0, 0x5A5AFAu},
                          {81, 0, kGlow, 0x5A5AFAu}}, 83},
        {385, false, 72, {{39, 0, kAdditive, kWhite}, {40, kAdditive, 0, 0xC89632u}, {70, kAdditive, 0, 0xC89632u},
                          {71, 0, kAdditive, 0xC89632u}}, 73},
        // The additive bit on the first half of each ten frames, 30 to 50.
        {387, false, 52, {{29, 0, kAdditive, kWhite}, {30, kAdditive, 0, kWhite}, {34, kAdditive, 0, kWhite},
                          {35, 0, kAdditive, kWhite}, {50, kAdditive, 0, kWhite}, {51, 0, kAdditive, kWhite}}, 53},
        {389, false, 27, {{4, 0, kAdditive, kWhite}, {5, kAdditive, 0, 0xDCFADCu}, {25, kAdditive, 0, 0xDCFADCu},
                          {26, 0, kAdditive, 0xDCFADCu}}, 28},
        {399, false, 52, {{19, 0, kGlow, kWhite}, {20, kGlow, 0, 0xFFFFC8u}, {50, kGlow, 0, 0xFFFFC8u},
                          {51, 0, kGlow, 0xFFFFC8u}}, 53},
        {402, false, 67, {{4, 0, kAdditive, kWhite}, {5, kAdditive, 0, 0xFAFAC8u}, {65, kAdditive, 0, 0xFAFAC8u},
                          {66, 0, kAdditive, 0xFAFAC8u}}, 68},
        {361, false, 12, {{0, kAdditive, 0, 0xFF00FFu}, {10, kAdditive, 0, 0xFF00FFu}, {11, 0, kAdditive, 0xFF00FFu}},
         13},
        {409, false, 12, {{0, kAdditive, 0, 0xFF00FFu}, {10, kAdditive, 0, 0xFF00FFu}, {11, 0, kAdditive, 0xFF00FFu}},
         13},
        {303, false, 122, {{19, 0, kGlow, kWhite}, {20, kGlow, 0, 0xFFFF96u}, {120, kGlow, 0, 0xFFFF96u},
                           {121, 0, kGlow, 0xFFFF96u}}, 123},
        {366, false, 42, {{19, 0, kGlow, kWhite}, {20, kGlow, 0, 0xFFC8C8u}, {40, kGlow, 0, 0xFFC8C8u},
                          {41, 0, kGlow, 0xFFC8C8u}}, 43},
        {368, false, 3, {{0, kAdditive, 0, 0xFF6464u}, {2, kAdditive, 0, 0xFF6464u}}, 4},
    };
    for (const Case& c : cases) {
        CGameActor* owner = c.onPlayer ? Player() : struck_;
        ASSERT_NE(owner, nullptr);
        owner->m_color = 0xFFFFFFFFu;
        // Held, as under a state's colour: an actor's colour otherwise
        // steps back towards white by itself every frame.
        owner->m_colorLocked = 1;
        const std::vector<Frame> trace = Trace(owner, c.effectId, c.frames, nullptr, nullptr, c.duration);
        owner->m_colorLocked = 0;
        for (const Probe& probe : c.probes) {
            ASSERT_LT(static_cast<size_t>(probe.frame), trace.size()) << c.effectId;
            const Frame& seen = trace[static_cast<size_t>(probe.frame)];
            EXPECT_EQ(seen.bits & probe.bitsSet, probe.bitsSet) << c.effectId << " frame " << probe.frame;
            EXPECT_EQ(seen.bits & probe.bitsClear, 0u) << c.effectId << " frame " << probe.frame;
            EXPECT_EQ(seen.rgb, probe.rgb) << c.effectId << " frame " << probe.frame;
        }
        // The owner's drawing took the word; the next step starts it over.
        // (The player has no sprite files here, so only the monster draws.)
        if (!c.onPlayer) {
            EXPECT_TRUE(trace.front().drawn) << c.effectId;
        }
    }
}

// A window that runs to the effect's end holds however long the server
// keeps the effect up (message 80), far past any short frame count.
TEST_F(OwnerStepTest, WindowsToTheEffectsEndHoldOnLongLivedEffects) {
    struct Case {
        int32_t effectId;
        uint32_t bits;  // asked for on that frame
        uint32_t rgb;   // the colour the step gives
    } cases[] = {
        {1037, 0, 0xFBC804u},                  // the yellow tint
        {1065, kAdditive, kWhite},             // white and additive
        {963, 0, 0x696969u},                   // the grey
        {886, 0x1000, 0x0000FFu},              // the afterimage bit (its blue stays from frame 30)
        {602, 0x2000, 0xFA3232u},              // from frame 21 on: red on even frames
    };
    struck_->m_colorLocked = 1;
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SetDuration(50000);
        Pass();
        DrawPass();
        EndFrame();
        struck_->m_color = 0xFFFFFFFFu;
        if (c.effectId == 1065) struck_->m_color = 0xFF000000u;  // so the white shows
        effect->m_frame = 40000;
        Pass();
        EXPECT_EQ(struck_->m_renderFlags & c.bits, c.bits) << c.effectId;
        if (c.effectId == 886) {
            EXPECT_EQ(struck_->m_effectStep, static_cast<int16_t>(40000 & 0xFFFF)) << "its time";
        } else {
            EXPECT_EQ(struck_->m_color & kWhite, c.rgb) << c.effectId;
        }
        DrawPass();
        EndFrame();
        effect->SetDuration(0);
        PassesUntilGone(effect);
        DrawPass();
        EndFrame();
    }
    struck_->m_colorLocked = 0;
}

TEST_F(OwnerStepTest, TheOwnersColourStaysAfterTheEffectEnds) {
    struct Case {
        int32_t effectId;
        int32_t lastFrame;  // the effect's last step
    } cases[] = {
        {500, 30},   // blue on its even frames
        {500, 31},   // white on its odd ones
        {1081, 30},  // the trail's yellow
    };
    struck_->m_colorLocked = 1;  // no stepping back towards white of its own
    for (const Case& c : cases) {
        struck_->m_color = 0xFF123456u;
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(c.lastFrame + 1);
        for (int i = 0; i < c.lastFrame; ++i) Pass();
        ASSERT_EQ(effect->m_frame, c.lastFrame);
        PassesUntilGone(effect);
        // The colour its last step gave stays: not the one from before.
        EXPECT_NE(struck_->m_color & kWhite, 0x123456u) << c.effectId << " frame " << c.lastFrame;
        EXPECT_EQ(struck_->m_color >> 24, 0xFFu) << "alpha kept";
    }
    struck_->m_colorLocked = 0;
}

TEST_F(OwnerStepTest, SoundsPlayOnTheirFramesOnce) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        int32_t frame;  // the first it plays on
        const char* wave;
        int32_t times = 1;
        int32_t passes = 0;    // 0: three past the first
        int32_t duration = 0;  // 0: the id's own
    } cases[] = {
        {505, 0, "effect\\priest_suffragium.wav"},
        {720, 20, "effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav"},  // 기공포
        {724, 1, "effect\\wl_siennaexecrate.wav"},
        {776, 45, "effect\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5.wav"},  // 데스페라도
        // The knock-back on frames 5, 20, 35, 50 and 65.
        {769, 5, "effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav", 5, 80},  // T_날라차기
        // On frames 1, 11, 21 and 31.
        {495, 1, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav", 4, 40},  // 복호격
        // Two at the listener on the same frame.
        {771, 1, "effect\\EF_PoisonAttack.wav"},
        // The napalm beats on frames 20, 30 and 40 of 45.
        {401, 20, "effect\\EF_NapalmBeat.wav", 3, 45},
        {380, 25, "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav"},  // 매직 크래쉬
        {343, 0, "effect\\EF_BeginSpell.wav"},
        {621, 0, "effect\\\xc7\xb3\xc0\xce.wav"},  // 풍인
        {627, 21, "effect\\\xb5\xf0\xbd\xba\xbe\xcf.wav"},  // 디스암
        {770, 1, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav", 4, 40},
        {820, 1, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav", 4, 40},
        {799, 6, "effect\\wl_stasis.wav"},
        {889, 5, "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"},  // mon_맹룡과강
        {930, 3, "effect\\\xc7\xc1\xb7\xb9\xbc\xc5.wav"},  // 프레셔
        // The rows around routines below 491.
        {227, 0, "effect\\EF_Bash.wav", 1, 40, 40},
        {275, 20, "effect\\rog_back stap.wav", 1, 25, 25},
        {303, 44, "effect\\\xbf\xac\xc1\xd6\xba\xd8\xb0\xdd.wav", 1, 50, 50},  // 연주붕격
        {361, 20, "effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav", 1, 25, 25},  // 기공포
        {389, 0, "effect\\\xc0\xa9\xb5\xe5\xbf\xf6\xc5\xa9.wav", 1, 5, 5},  // 윈드워크
        {413, 5, "effect\\T_\xb3\xbb\xb7\xc1\xc2\xef\xb1\xe2.wav", 1, 10, 10},  // T_내려찍기
        {415, 17, "effect\\EF_hit2.wav", 1, 30, 30},
        {445, 30, "effect\\T_\xc8\xb8\xc7\xc7" "2.wav", 1, 35, 35},  // T_회피2
        {457, 5, "effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav", 1, 10, 10},  // T_날라차기
        {463, 15, "effect\\T_\xc8\xb8\xc7\xc7.wav", 1, 20, 20},  // T_회피
        {466, 5, "effect\\T_\xb5\xb9\xb7\xc1\xc2\xf7\xb1\xe2.wav", 1, 10, 10},  // T_돌려차기
        {488, 5, "effect\\T_\xbe\xc8\xb6\xf4\xc7\xd1\xb8\xb6\xb9\xfd.wav", 1, 10, 10},  // T_안락한마법
    };
    for (const Case& c : cases) {
        sound.played.clear();
        const int32_t passes = c.passes > 0 ? c.passes : c.frame + 3;
        const std::vector<Frame> trace = Trace(struck_, c.effectId, passes, &sound, nullptr, c.duration);
        ASSERT_EQ(trace.size(), static_cast<size_t>(passes)) << c.effectId;
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), c.wave), c.times) << c.effectId;
        if (c.frame > 0) {
            EXPECT_EQ(trace[static_cast<size_t>(c.frame - 1)].waves, 0u) << c.effectId;
        }
        EXPECT_GE(trace[static_cast<size_t>(c.frame)].waves, 1u) << c.effectId;
    }
}

TEST_F(OwnerStepTest, TheStingGivesOnlyAPoisonedPlayerCharacterThePoisonedColour) {
    struct Case {
        bool onPlayer;
        int32_t health;
        bool tinted;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases) {
        CGameActor* owner = c.onPlayer ? Player() : struck_;
        owner->m_healthState = c.health;
        owner->m_colorLocked = 0;
        owner->m_color = 0xFFFFFFFFu;
        CTevEffect* sting = nullptr;
        const std::vector<Frame> trace = Trace(owner, 812, 62, nullptr, &sting);
        ASSERT_EQ(trace.size(), 62u);
        EXPECT_EQ(trace[61].rgb == 0xFF80FFu, c.tinted) << c.onPlayer << c.health;
        EXPECT_EQ(owner->m_colorLocked, c.tinted ? 1 : 0) << c.onPlayer << c.health;
        // The state's colour stays when the effect goes.
        PassesUntilGone(sting);
        EXPECT_EQ((owner->m_color & kWhite) == 0xFF80FFu, c.tinted) << c.onPlayer << c.health;
        owner->m_healthState = 0;
    }
}

TEST_F(OwnerStepTest, TheLoopingRowNeverReachesItsDuration) {
    CTevEffect* effect = struck_->LaunchEffect(1131, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    const int32_t entry = effect->GetDuration();
    int32_t highest = 0;
    for (int32_t i = 0; i < entry + 5; ++i) {
        Pass();
        highest = std::max(highest, effect->m_frame);
    }
    EXPECT_TRUE(InWorld(effect));
    EXPECT_EQ(highest, entry - 1) << "counts 0 to entry - 2, then starts over";
    EXPECT_EQ(struck_->m_renderFlags & kAdditive, kAdditive);
}

TEST_F(OwnerStepTest, DrawModeRowsWriteTheirParameterOnTheirFramesOnly) {
    enum Param { A, C, D, T, B, E };
    struct Probe {
        int32_t frame;
        uint32_t bitsSet, bitsClear;
        Param param;
        int32_t value;
    };
    struct Case {
        int32_t effectId;
        int32_t duration;  // 0: the id's own
        std::vector<Probe> probes;
        size_t frames;     // frames the effect lasted (0: not looked at)
    } cases[] = {
        // Stops asking at 18.
        {414, 0, {{17, 0x40, 0, T, 34}, {18, 0, 0x40, T, 34}}, 0},
        // Keeps asking, the time frozen from 15.
        {417, 0, {{14, 0x100, 0, T, 14}, {15, 0x100, 0, T, 14}, {40, 0x100, 0, T, 14}}, 0},
        {488, 450, {{199, 0x800, 0, C, 199}, {200, 0x800, 0, C, 200}, {399, 0x800, 0, C, 1}, {400, 0x800, 0, C, 1}},
         450},
        {540, 0, {{0, 0x10, 0, A, 45}, {15, 0x10, 0, A, 0}, {16, 0, 0x10, A, 0}}, 0},
        {548, 0, {{0, 0x40000, 0, D, 0}, {16, 0x40000, 0, D, 48}, {17, 0, 0x40000, D, 48}}, 0},
        {656, 0, {{0, 0x80000, 0, C, 200}, {39, 0x80000, 0, C, 5}, {40, 0, 0x80000, C, 5}}, 0},
        {667, 0, {{24, 0x2, 0, C, 192}, {25, 0x2, 0, C, 200}, {90, 0x2, 0, C, 200}}, 0},
        {446, 0, {{24, 0x20040, 0, T, 35}, {25, 0x20000, 0x40, D, 25}}, 0},
        {625, 0, {{4, 0x4000, 0, D, 20}, {5, 0, 0x4000, D, 20}}, 0},
        // Never reaches its window before its end; then from 14 to 19.
        {1224, 14, {{13, 0, 0x40, T, 0}}, 14},
        {1224, 20, {{14, 0x40, 0, T, 0}, {19, 0x40, 0, T, 5}}, 20},
        // The bits alone.
        {474, 5, {{4, 0x2, 0, T, 0}}, 5},
        {382, 5, {{4, 0x4, 0, T, 0}}, 5},
        {375, 5, {{4, 0x8, 0, T, 0}}, 5},
        {419, 5, {{4, 0x200, 0, T, 0}}, 5},
        // A level that follows the frames up to its top and stays there.
        {420, 60, {{10, 0x10, 0, A, 10}, {45, 0x10, 0, A, 45}, {59, 0x10, 0, A, 45}}, 60},
        {421, 60, {{0, 0x10, 0, A, 45}, {59, 0x10, 0, A, 45}}, 60},
        {422, 60, {{30, 0x400, 0, B, 30}, {59, 0x400, 0, B, 45}}, 60},
        {423, 5, {{0, 0x400, 0, B, 45}}, 5},
        {424, 230, {{150, 0x800, 0, C, 150}, {229, 0x800, 0, C, 200}}, 230},
        {449, 70, {{50, 0x4000, 0, D, 50}, {69, 0x4000, 0, D, 50}}, 70},
        {442, 80, {{0, 0x8000, 0, E, 0}, {77, 0x8000, 0, E, 77}}, 80},
        // The time: from a frame on, or up to one.
        {425, 80, {{29, 0, 0x1000, T, 0}, {30, 0x1000, 0, T, 0}, {79, 0x1000, 0, T, 49}}, 80},
        {426, 40, {{33, 0x2000, 0, T, 33}}, 40},
        {427, 170, {{10, 0x800, 0, T, 60}, {149, 0x800, 0, T, 199}, {169, 0x800, 0, T, 199}}, 170},
        {413, 60, {{16, 0, 0x20, T, 0}, {17, 0x20, 0, T, 0}, {50, 0x20, 0, T, 33}, {51, 0, 0x20, T, 33}}, 60},
        {415, 90, {{29, 0, 0x80, T, 0}, {30, 0x80, 0, T, 0}, {89, 0x80, 0, T, 59}}, 90},
        {445, 40, {{35, 0, 0x10000, T, 0}, {36, 0x10000, 0, T, 1}}, 40},
        {466, 60, {{13, 0, 0x40, T, 0}, {14, 0x40, 0, T, 0}, {49, 0x40, 0, T, 35}, {50, 0, 0x40, T, 35}}, 60},
    };
    for (const Case& c : cases) {
        CGameActor* owner = struck_;
        owner->m_effectStep = 0;
        owner->m_tintStep = owner->m_doubleGlowAlpha = owner->m_scalePulseCounter = 0;
        owner->m_shrinkPulseCounter = owner->m_drawModeLevelE = 0;
        const std::vector<Frame> trace = Trace(owner, c.effectId, 500, nullptr, nullptr, c.duration);
        if (c.frames > 0) {
            EXPECT_EQ(trace.size(), c.frames) << c.effectId;
        }
        for (const Probe& probe : c.probes) {
            ASSERT_LT(static_cast<size_t>(probe.frame), trace.size()) << c.effectId;
            const Frame& seen = trace[static_cast<size_t>(probe.frame)];
            EXPECT_EQ(seen.bits & probe.bitsSet, probe.bitsSet) << c.effectId << " frame " << probe.frame;
            EXPECT_EQ(seen.bits & probe.bitsClear, 0u) << c.effectId << " frame " << probe.frame;
            const int32_t values[] = {seen.levelA, seen.levelC, seen.levelD, seen.time, seen.levelB, seen.levelE};
            EXPECT_EQ(values[probe.param], probe.value) << c.effectId << " frame " << probe.frame;
        }
    }
}

TEST_F(OwnerStepTest, TheInfiltrationAsksForItsModeOnlyBelowTheDurationAsItStands) {
    CTevEffect* effect = struck_->LaunchEffect(1224, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(40);
    const auto step = [&] {
        Pass();
        const uint32_t bits = struck_->m_renderFlags;
        DrawPass();
        EndFrame();
        return bits;
    };
    for (int32_t frame = 0; frame < 15; ++frame) step();
    EXPECT_EQ(step() & 0x40u, 0x40u) << "frame 15, below the duration of 40";
    // A message lowers the duration under the frame reached: the last step
    // asks for nothing.
    effect->SendMsg(nullptr, CTevEffect::MSG_DURATION, 10);
    EXPECT_EQ(step() & 0x40u, 0u) << "frame 16, at or above the duration of 10";
    EXPECT_FALSE(InWorld(effect));
}

TEST_F(OwnerStepTest, OfTwoEffectsAskingForOneBitOnlyTheFirstWritesItsParameter) {
    CGameActor* owner = struck_;
    CTevEffect* first = owner->LaunchEffect(426, C3dVector{}, 0.0f);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 10; ++i) {
        Pass();
        DrawPass();
        EndFrame();
    }
    CTevEffect* second = owner->LaunchEffect(458, C3dVector{}, 0.0f);
    ASSERT_NE(second, nullptr);
    Pass();
    EXPECT_EQ(owner->m_renderFlags & 0x2000u, 0x2000u);
    EXPECT_EQ(owner->m_effectStep, 10) << "the first effect's frame, not the second's 0";
}

TEST_F(OwnerStepTest, AStatusChangeLightsAnActorUntilItsEffectsEndAndTheWordIsClearAgain) {
    // Status 97 on: the green glow rising with the frames (655); off: the
    // glow fading from 200 (656) in its place. (The monster has its
    // sprite here, so its drawing runs and takes the word.)
    CGameActor* actor = struck_;
    const auto statusChange = [&](uint8_t on) {
        ByteWriter w;
        w.U16(0x0983).I16(97).U32(static_cast<uint32_t>(actor->GetAID())).U8(on).I32(0).I32(0).I32(0).I32(0).I32(0);
        Feed(w.Take());
    };
    constexpr uint32_t kGreenGlow = 0x80000;
    statusChange(1);
    ASSERT_TRUE(actor->HasEffect(655));
    for (int32_t frame = 0; frame < 30; ++frame) {
        Pass();
        ASSERT_EQ(actor->m_renderFlags & kGreenGlow, kGreenGlow) << frame;
        EXPECT_EQ(actor->m_doubleGlowAlpha, frame);
        DrawPass();
        EXPECT_EQ(actor->m_renderFlagsConsumed & 0xFF, 1) << "the actor's drawing took the word";
        actor->m_renderFlags |= 0x4;  // a bit nobody asks for again
        EndFrame();
    }
    Pass();
    EXPECT_EQ(actor->m_renderFlags & 0x4u, 0u) << "the next step cleared the word first";
    DrawPass();
    EndFrame();

    statusChange(0);
    EXPECT_FALSE(actor->HasEffect(655));
    ASSERT_TRUE(actor->HasEffect(656));
    CTevEffect* fade = actor->FindEffect(656);
    ASSERT_NE(fade, nullptr);
    const int32_t duration = fade->GetDuration();
    std::vector<int32_t> alphas;
    for (int32_t frame = 0; frame < duration + 2; ++frame) {
        Pass();
        if (actor->m_renderFlags & kGreenGlow) alphas.push_back(actor->m_doubleGlowAlpha);
        DrawPass();
        EndFrame();
    }
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_EQ(alphas.front(), 200);
    EXPECT_FALSE(actor->HasEffect(656));
    EXPECT_EQ(actor->m_renderFlags & kGreenGlow, 0u) << "the effect ended and the word was cleared";
}

TEST_F(OwnerStepTest, OwnerStepsTurnShakeAndPoseTheirOwner) {
    CGameActor* owner = struck_;
    ASSERT_NE(owner, nullptr);
    struct Case {
        int32_t effectId;
        int32_t frames;
        float angle;     // the facing afterwards, from 0
        int32_t shakes;  // frames with a shake of the view
        int32_t state;   // the owner's state afterwards
    } cases[] = {
        {387, 60, 30.0f, 1, 0},     // 25 turns of 30 degrees, one shake
        {890, 60, 234.0f, 0, 0},    // 954 degrees in all
        {1365, 60, 360.0f, 0, 0},   // 48 turns of 30: 360 itself is kept
        {563, 100, 0.0f, 20, 0},    // frames 0, 5, ..., 95
        {666, 100, 0.0f, 3, 0},     // frames 0, 35 and 70
        {501, 60, 174.0f, 0, 0},    // the quickening turn while standing: 1614 degrees
        {457, 40, 0.0f, 0, 2},      // the kick's pose at 5, attacking again at 35
        {463, 20, 0.0f, 0, 37},     // the dodge's pose at 15
        {90, 300, 0.0f, 5, 0},      // the meteors: frames 50, 100, 150, 200 and 250
        {183, 20, 0.0f, 3, 0},      // the blast: jolts at 3, 7 and 9
        {380, 70, 0.0f, 1, 0},      // the crash at 30
    };
    WriteStr("Lord.str", 300);
    WriteStr("sui_explosion.str", 20);
    for (const Case& c : cases) {
        owner->m_dirAngle = 0.0f;
        owner->m_state = 0;
        CTevEffect* effect = owner->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        // The meteors' row lasts as long as the skill that launches it.
        if (c.effectId == 90) effect->SetDuration(c.frames);
        int32_t shakes = 0;
        for (int32_t frame = 0; frame < c.frames && InWorld(effect); ++frame) {
            mode_.m_view->m_shakeActive = 0;
            Pass();
            if (mode_.m_view->m_shakeActive) ++shakes;
            if (c.effectId == 387 && (frame == 30 || frame == 35)) {
                EXPECT_EQ(owner->m_renderFlags & kAdditive, frame == 30 ? kAdditive : 0u) << frame;
            }
            if (c.effectId == 457 && frame == 5) {
                EXPECT_EQ(owner->m_state, 27);
            }
            DrawPass();
            EndFrame();
        }
        EXPECT_NEAR(owner->m_dirAngle, c.angle, 1e-3f) << c.effectId;
        EXPECT_EQ(shakes, c.shakes) << c.effectId;
        EXPECT_EQ(owner->m_state, c.state) << c.effectId;
        if (InWorld(effect)) {
            effect->SetDuration(0);
            PassesUntilGone(effect);
        }
    }
    // A walking owner stops turning and keeps its facing.
    owner->m_dirAngle = 0.0f;
    owner->m_state = 1;
    CTevEffect* turn = owner->LaunchEffect(501, C3dVector{}, 0.0f);
    ASSERT_NE(turn, nullptr);
    for (int i = 0; i < 10; ++i) Pass();
    EXPECT_EQ(owner->m_dirAngle, 0.0f);
    owner->m_state = 0;
}

TEST_F(OwnerStepTest, NumberPopupsAndTheRemovalOfAnotherEffectReachTheOwner) {
    struct Case {
        int32_t effectId;
        uint32_t colour;
    } cases[] = {{652, 0xFFFF0000u}, {653, 0xFFFF0000u}, {654, 0xFFFF00FFu}};
    for (const Case& c : cases) {
        const auto digits = [&] {
            return std::count_if(mode_.m_world->m_gameObjectList.begin(), mode_.m_world->m_gameObjectList.end(),
                                 [&](const auto& object) {
                                     const auto* digit = dynamic_cast<const CMsgEffect*>(object.get());
                                     return digit && digit->m_kind == 114 &&
                                            static_cast<uint32_t>(digit->m_value) == c.colour;
                                 });
        };
        const auto before = digits();
        ASSERT_NE(struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f), nullptr);
        Pass();
        EXPECT_EQ(digits() - before, 1) << c.effectId << ": the number 1, once";
        Pass();
        EXPECT_EQ(digits() - before, 1) << c.effectId;
    }
    ASSERT_NE(struck_->LaunchEffect(604, C3dVector{}, 0.0f), nullptr);
    Pass();
    ASSERT_TRUE(struck_->HasEffect(604));
    ASSERT_NE(struck_->LaunchEffect(605, C3dVector{}, 0.0f), nullptr);
    Pass();
    Pass();
    EXPECT_FALSE(struck_->HasEffect(604)) << "605 takes 604 away";
}

TEST_F(OwnerStepTest, KeyFrameRowsEndWithTheirAnimationUnlessTheyIgnoreIt) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        const char* file;
        int32_t keyFrames;
        int32_t passes;     // until the effect is gone
        const char* wave;   // played once, or never (null)
        bool anchorMoved;   // the animation stands elsewhere than 80 above the owner
        int32_t times = 1;  // the wave plays
    } cases[] = {
        // The chant's sound five times; the columns of light of the
        // concentration rows.
        {87, "LexDivina.str", 80, 81, "effect\\priest_lexdivina.wav", false, 5},
        {218, "\xC1\xFD\xC1\xDF.str", 12, 13, "effect\\ac_concentration.wav", false},
        {219, "\xB0\xA2\xBC\xBA.str", 40, 41, "effect\\ac_concentration.wav", false},
        {30, "ThunderStorm.str", 12, 13, "effect\\magician_thunderstorm.wav", false},
        // Its sound at frame 15 comes after its animation is used up.
        {85, "LexAeterna.str", 10, 11, nullptr, false},
        {608, "cook_suc.str", 30, 31, nullptr, false},
        {565, "moonlight_1.str", 20, 21, "effect\\h_moonlight_1.wav", false},
        // No sound: it ends on the frame its layers are done.
        {920, "Firewall_per.str", 16, 17, nullptr, false},
        // The result ignored: the duration ends it.
        {136, "slowp.str", 12, 100, nullptr, false},
        {391, "cart.str", 12, 100, nullptr, false},
        {406, "\xBC\xD2\xBF\xEF\xB9\xF8.str", 12, 100, nullptr, false},  // 소울번.str
        {407, "\xBB\xE7\xB6\xF7\xC8\xBF\xB0\xFA.str", 12, 100, nullptr, false},  // 사람효과.str
        // Started over whenever used up, until the duration.
        {926, "hunter_shockwave_blue.str", 12, 100, nullptr, false},
        // Without an animation file the row ends at once.
        {41, nullptr, 0, 1, "effect\\EF_Angelus.wav", false},
    };
    for (const Case& c : cases) {
        if (c.file) WriteStr(c.file, c.keyFrames);
        sound.played.clear();
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        Pass();
        if (c.passes > 1) {
            EXPECT_EQ(effect->m_strAnchorMoved != 0, c.anchorMoved) << c.effectId;
        }
        EXPECT_EQ(1 + PassesUntilGone(effect), c.passes) << c.effectId;
        const auto played = c.wave ? std::count(sound.played.begin(), sound.played.end(), c.wave) : 0;
        EXPECT_EQ(played, c.wave ? c.times : 0) << c.effectId;
        if (!c.wave) {
            EXPECT_TRUE(sound.played.empty()) << c.effectId;
        }
    }

    // Nine thousand more cycles, each starting the effect's life over: it
    // outlives its duration by far, until a duration it reaches is set.
    for (const auto& [effectId, file] : {std::pair{1040, "gc_darkcrow.str"}, std::pair{1050, "NC_MAGMA_ERUPTION.str"}}) {
        WriteStr(file, 12);
        CTevEffect* lasting = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        ASSERT_NE(lasting, nullptr) << effectId;
        Pass();
        EXPECT_NE(lasting->m_strAnchorMoved, 0) << effectId << " has its own offsets";
        EXPECT_EQ(PassesUntilGone(lasting, 500), 500) << effectId;
        EXPECT_LT(lasting->m_frame, 13) << effectId;
        lasting->SetDuration(0);
        EXPECT_EQ(PassesUntilGone(lasting), 1) << effectId;
    }

    // The shock wave starts its animation over whenever it is used up and
    // lasts exactly its duration.
    WriteStr("ShockWave.str", 12);
    CTevEffect* wave = struck_->LaunchEffect(145, C3dVector{}, 0.0f);
    ASSERT_NE(wave, nullptr);
    wave->SetDuration(40);
    Pass();
    EXPECT_EQ(1 + PassesUntilGone(wave), 40);

    // The awakening's column of light rises at frame 30.
    CTevEffect* awakening = struck_->LaunchEffect(219, C3dVector{}, 0.0f);
    ASSERT_NE(awakening, nullptr);
    for (int pass = 0; pass < 30; ++pass) Pass();
    EXPECT_TRUE(awakening->GetPrimList().empty());
    Pass();
    ASSERT_EQ(awakening->GetPrimList().size(), 1u);
    const CEffectPrim* column = awakening->GetPrimList().front();
    EXPECT_EQ(column->m_primId, 13);
    EXPECT_EQ(column->m_lifeFrames, 30);
    EXPECT_NEAR(column->m_lengthSpeed, 1.91f, 1e-5f) << "1.9 and its first step of 0.01";
    EXPECT_EQ(column->m_fadeOutFrame, 20);
    PassesUntilGone(awakening);

    // The self-destruction plays at its target: its owner stands there for
    // the step and is back in its place after every frame.
    WriteStr("suicide.str", 10);
    const C3dVector home = struck_->m_pos;
    CTevEffect* blast = struck_->LaunchEffect(185, C3dVector{}, 0.0f);
    ASSERT_NE(blast, nullptr);
    const float target[3] = {home.x + 30.0f, home.y, home.z - 30.0f};
    blast->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(target));
    for (int pass = 0; pass < 5; ++pass) {
        Pass();
        EXPECT_EQ(struck_->m_pos.x, home.x);
        EXPECT_EQ(struck_->m_pos.z, home.z);
        EXPECT_EQ(blast->m_targetPos2.x, home.x);
    }
    EXPECT_EQ(5 + PassesUntilGone(blast), 11) << "ends with its animation";
}

TEST_F(OwnerStepTest, StepsMakeCopiesPlantsAndMapEffectsInPlace) {
    CGameActor* player = Player();
    const auto count = [&](auto isOne) {
        return std::count_if(mode_.m_world->m_gameObjectList.begin(), mode_.m_world->m_gameObjectList.end(),
                             [&](const auto& object) { return isOne(object.get()); });
    };
    // Afterimages: one a frame behind the player, grey at alpha 100, each
    // fading out by itself.
    CTevEffect* trail = player->LaunchEffect(1004, C3dVector{}, 0.0f);
    ASSERT_NE(trail, nullptr);
    trail->SetDuration(30);
    const auto afterimages = [&] {
        return count([](const CGameObject* o) { return dynamic_cast<const CHalluPC2*>(o) != nullptr; });
    };
    Pass();
    ASSERT_EQ(afterimages(), 1);
    for (const auto& object : mode_.m_world->m_gameObjectList)
        if (const auto* copy = dynamic_cast<const CHalluPC2*>(object.get())) {
            EXPECT_EQ(copy->m_color & kWhite, 0xC0C0C0u);
        }
    std::ptrdiff_t most = 0;
    for (int i = 1; i < 30; ++i) {
        Pass();
        most = std::max(most, afterimages());
    }
    EXPECT_GE(most, 2);
    EXPECT_LE(most, 8) << "the faded ones leave as new ones come";
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_EQ(afterimages(), 0) << "every afterimage faded out";

    // A plant on the first frame only, at the effect's place.
    ASSERT_NE(struck_->LaunchEffect(1602, C3dVector{}, 0.0f), nullptr);
    for (int i = 0; i < 3; ++i) Pass();
    std::vector<const CHalluPlant*> plants;
    for (const auto& object : mode_.m_world->m_gameObjectList)
        if (const auto* plant = dynamic_cast<const CHalluPlant*>(object.get())) plants.push_back(plant);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_EQ(plants[0]->m_job, 1080);
    EXPECT_FLOAT_EQ(plants[0]->m_pos.x, struck_->m_pos.x);

    // The star fall: map effects at frames 0, 30 and 60, the reduced one
    // once the effects are reduced.
    std::vector<int32_t> created;
    for (int32_t id : {1285, 1533, 1447, 1544})
        g_effectMgr->ReplaceAllocator(id, testsupport::AllocatorOf([&created, id] {
                                          created.push_back(id);
                                          return std::make_unique<QuadAndBallEffect>();
                                      }));
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    data->m_minimalEffects = 0;
    CTevEffect* stars = player->LaunchEffect(1286, C3dVector{}, 0.0f);
    ASSERT_NE(stars, nullptr);
    stars->SetDuration(61);
    for (int32_t frame = 0; frame < 61; ++frame) {
        if (frame == 1) data->m_minimalEffects = 1;
        Pass();
    }
    data->m_minimalEffects = 0;
    EXPECT_EQ(created, (std::vector<int32_t>{1285, 1533, 1533}));
    // Its note cylinders keep the field going for 120 frames: let it go.
    EXPECT_EQ(stars->GetDuration(), 120);
    stars->SetDuration(0);
    Pass();

    // The ice field: three map effects every 40 frames and the rune.
    created.clear();
    CTevEffect* field = struck_->LaunchEffect(1448, C3dVector{}, 0.0f);
    ASSERT_NE(field, nullptr);
    field->SetDuration(81);
    Pass();
    EXPECT_EQ(created, (std::vector<int32_t>(3, 1447)));
    ASSERT_EQ(field->GetPrimList().size(), 1u);
    const CEffectPrim* rune = field->GetPrimList().front();
    EXPECT_EQ(rune->m_primId, 15);
    EXPECT_EQ(rune->m_lifeFrames, 81);
    for (int i = 0; i < 80; ++i) Pass();
    EXPECT_EQ(created.size(), 9u) << "frames 0, 40 and 80";
}

TEST_F(OwnerStepTest, TheChantOnlySoundsWhileTheRisingImageShakesTheViewWhereItLands) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    const auto shakes = [](const testsupport::EffectTrace& trace) {
        std::vector<int32_t> frames;
        for (const testsupport::TracedMessage& m : trace.messages)
            if (m.message == CGameMode::MSG_SHAKE_VIEW) frames.push_back(m.frame);
        return frames;
    };
    // The chant: its five sounds and its animation, no shake of the view.
    WriteStr("LexDivina.str", 80);
    const testsupport::EffectTrace chant =
        testsupport::RunEffect(*mode_.m_world, *struck_, 87, 100, 1, &sound, &mode_.messages);
    std::vector<int32_t> soundFrames;
    for (const testsupport::TracedSound& played : chant.sounds) {
        EXPECT_EQ(played.name, "effect\\priest_lexdivina.wav");
        soundFrames.push_back(played.frame);
    }
    EXPECT_EQ(soundFrames, (std::vector<int32_t>{0, 20, 35, 60, 70}));
    EXPECT_TRUE(chant.ended);
    EXPECT_EQ(chant.passes, 81) << "ends when its animation is used up";
    EXPECT_TRUE(shakes(chant).empty());

    // The rising image an effect launches shakes the view: a falling one
    // (kind 4) where it lands and again at its 33rd update, one of kind 0
    // at its 33rd update only, any other kind never.
    struct Case {
        int8_t kind;
        std::vector<int32_t> shakeFrames;
    } cases[] = {{4, {5, 32}}, {0, {32}}, {2, {}}};
    for (const Case& c : cases) {
        CTevEffect* carrier = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        ASSERT_NE(carrier, nullptr);
        carrier->SetDuration(50);
        CEffectPrim* image = carrier->LaunchEffectPrim(87, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(image, nullptr);
        image->m_lifeFrames = 45;
        PrimImage& head = image->m_images[0];
        head.active = 1;
        head.counter = 0;
        head.spin = 0;
        head.marks[4] = c.kind;
        head.points[2].y = -100.0f;
        head.values[1] = 10.0f;  // 60 below its owner after four updates, turned to 270 after six
        const testsupport::EffectTrace trace = testsupport::TraceEffect(*mode_.m_world, carrier, 60, nullptr,
                                                                        &mode_.messages);
        EXPECT_EQ(shakes(trace), c.shakeFrames) << int{c.kind};
        EXPECT_TRUE(trace.ended);
    }
}

TEST_F(OwnerStepTest, TheQuagmireSoundsNowAndThenOnItsFirstFrameOnly) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // About one launch in twelve; seeded, so the same on every run.
    WriteStr("Quagmire.str", 5);
    int32_t sounded = 0;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        const testsupport::EffectTrace trace = testsupport::RunEffect(*mode_.m_world, *struck_, 95, 10, seed, &sound);
        EXPECT_TRUE(trace.ended);
        for (const testsupport::TracedSound& played : trace.sounds) {
            EXPECT_EQ(played.frame, 0) << seed;
            EXPECT_EQ(played.name, "effect\\wizard_quagmire.wav");
            ++sounded;
        }
    }
    EXPECT_GE(sounded, 3);
    EXPECT_LE(sounded, 25);
}

TEST_F(OwnerStepTest, TheEndlessGlowCountsItsFramesAgainBeforeItsDurationEndsIt) {
    CTevEffect* glow = struck_->LaunchEffect(421, C3dVector{}, 0.0f);
    ASSERT_NE(glow, nullptr);
    glow->SetDuration(100000);
    glow->m_frame = 99998;
    Pass();
    EXPECT_TRUE(InWorld(glow));
    EXPECT_EQ(glow->m_frame, 1);
    EXPECT_EQ(struck_->m_renderFlags & 0x10u, 0x10u);
    EXPECT_EQ(struck_->m_scalePulseCounter, 45);
    glow->SetDuration(0);
    PassesUntilGone(glow);
}

TEST_F(OwnerStepTest, IdsWithoutACaseLiveOutTheirDuration) {
    for (int32_t id : {511, 1665, 5000}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << id;
        const int32_t duration = effect->GetDuration();
        EXPECT_EQ(PassesUntilGone(effect), duration) << id;
    }
}

}  // namespace
}  // namespace effecttest
