// What a skill used without damage looks and sounds like (0x011A), one row
// per skill. Most rows are data: effects launched on, created for or removed
// from the source (S) and the target (T), sounds, shakes and motion
// sequences, played in order. The rest need their own few lines below.
// A skill without a row is the skill-effect scripts' to show.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/skill.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/skilleffectrows.h"
#include "resource/attr.h"
#include "ui/uiwindowmgr.h"

// The short step names of the table stay inside the table's own namespace.
namespace skilluserows {
namespace {

// "effect\자장가.wav", "effect\T_보조마법.wav", "effect\T_낙법.wav",
// "effect\헤르모드의 지팡이.wav", "effect\mon_맹룡과강.wav", "effect\mon_폭기.wav",
// "effect\오라 블레이드.wav", "effect\달빛.wav", "effect\T_바람방출.wav",
// "effect\mon_침투경.wav".
constexpr const char kUseLullabyWave[] = "effect\\\xc0\xda\xc0\xe5\xb0\xa1.wav";
// A hex escape runs on for as long as hex digits follow, so these names rely on the character
// after the last escape being a dot, a space or a backslash. A letter from a to f or a digit there
// would be taken into the byte and change the file name.
constexpr const char kUseSupportWave[] = "effect\\T_\xba\xb8\xc1\xb6\xb8\xb6\xb9\xfd.wav";
constexpr const char kUseBreakFallWave[] = "effect\\T_\xb3\xab\xb9\xfd.wav";
constexpr const char kUseHermodWave[] = "effect\\\xc7\xec\xb8\xa3\xb8\xf0\xb5\xe5\xc0\xc7 \xc1\xf6\xc6\xce\xc0\xcc.wav";
constexpr const char kUseDragonWave[] = "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav";
constexpr const char kUseBurstWave[] = "effect\\mon_\xc6\xf8\xb1\xe2.wav";
constexpr const char kUseAuraBladeWave[] = "effect\\\xbf\xc0\xb6\xf3 \xba\xed\xb7\xb9\xc0\xcc\xb5\xe5.wav";
constexpr const char kUseMoonlightWave[] = "effect\\\xb4\xde\xba\xfb.wav";
constexpr const char kUseWindWave[] = "effect\\T_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav";
constexpr const char kUsePierceWave[] = "effect\\mon_\xc4\xa7\xc5\xf5\xb0\xe6.wav";

// Floating numbers of heals (green) and of the other amounts (blue).
constexpr uint32_t kUseGreen = 0xFF00FF00u;
constexpr uint32_t kUseBlue = 0xFF0000FFu;

// Roles, not pointers: UseCall::Actor turns one into an actor when a step plays, and the answer
// may be null. None gives null too.
enum class Who : uint8_t { None, Source, Target, Player };
// What a whole row needs before its first step. NeedMet tests it once, while a missing actor in a
// Nothing row is dealt with step by step.
enum class Need : uint8_t { Nothing, Source, Target, Both };

// The order of these values carries meaning. IsEffectStep takes everything between End and Wave as
// an effect, and PlayDataRow takes Wave to WaveAt as sounds, so a new step kind has to be placed
// in the group whose treatment it should get.
enum class Op : uint8_t {
    // Has to stay the default of Step::op: the unused places of a row's step array are default
    // steps, and the first of them stops the row.
    End,
    Launch,           // who, id
    LaunchIfMissing,  // who, id: only while the actor does not carry it
    LaunchAim,        // who, id, aimed at the other's position
    LaunchAimId,      // who, id, aimed with (0, the other's id, 0)
    Create,           // an effect of the manager owned by who (zero vector)
    CreateAtOwner,    // the same, at the owner's position
    Remove,           // one copy of the id
    RemoveAll,        // every copy of the id
    ActorMsg,         // actor message id
    Emotion,          // actor message 21 with id
    Number,           // a floating number of the level (id 1: clamped) in the colour
    Wave,             // at the listener; anyCase plays it without the row's actor
    WaveHeight,       // at (0, height, 0)
    WaveAt,           // at who's position seen from other's
    Shake,
    Sequence,         // the scripted motion of values
    OverrideKind,     // id
};

// One step of a data row; which fields count depends on op. The helpers below fill it by position,
// so a field added in the middle or moved would shift their arguments.
struct Step {
    Op op = Op::End;
    Who who = Who::None;
    // An effect id, an actor message, an emotion or an override kind, by op. For Number it is a
    // flag: 1 shows the clamped level, 0 the raw one.
    int32_t id = 0;
    // The second actor of a step: the one aimed at, the one whose id is aimed with, or the one a
    // sound is heard from.
    Who other = Who::None;
    const char* wave = nullptr;
    // Lets a sound play although the actor of the row's first effect is missing; PlayDataRow reads
    // it for sounds and shakes.
    bool anyCase = false;
    float height = 0.0f;
    uint32_t colour = 0;
    std::array<int32_t, 8> values{};
};

constexpr Step S(int32_t id) { return {Op::Launch, Who::Source, id}; }
constexpr Step T(int32_t id) { return {Op::Launch, Who::Target, id}; }
constexpr Step Missing(Who who, int32_t id) { return {Op::LaunchIfMissing, who, id}; }
constexpr Step Aim(Who who, int32_t id, Who at) { return {Op::LaunchAim, who, id, at}; }
constexpr Step AimId(Who who, int32_t id, Who of) { return {Op::LaunchAimId, who, id, of}; }
constexpr Step Make(Who who, int32_t id) { return {Op::Create, who, id}; }
constexpr Step MakeAt(Who who, int32_t id) { return {Op::CreateAtOwner, who, id}; }
constexpr Step Off(Who who, int32_t id) { return {Op::Remove, who, id}; }
constexpr Step AllOff(Who who, int32_t id) { return {Op::RemoveAll, who, id}; }
constexpr Step Msg(Who who, int32_t message) { return {Op::ActorMsg, who, message}; }
constexpr Step Emote(Who who, int32_t emotion) { return {Op::Emotion, who, emotion}; }
// A floating number of the raw level, or of the clamped level.
constexpr Step Number(Who who, uint32_t colour, bool clamped = false) {
    // The id place holds the flag for the clamped level here, and the fields between it and the
    // colour are spelled out only because the list is positional.
    return {Op::Number, who, clamped ? 1 : 0, Who::None, nullptr, false, 0.0f, colour};
}
constexpr Step Wave(const char* name, bool anyCase = false) { return {Op::Wave, Who::None, 0, Who::None, name, anyCase}; }
// Sets anyCase, so unlike a plain Wave this sound does not wait for the actor of the row's first
// effect.
constexpr Step WaveUp(const char* name, float height) { return {Op::WaveHeight, Who::None, 0, Who::None, name, true, height}; }
constexpr Step WaveAt(const char* name, Who where, Who from) { return {Op::WaveAt, where, 0, from, name}; }
constexpr Step ShakeView() { return {Op::Shake}; }
constexpr Step Seq(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h) {
    // Bound to the source. A sequence lies after Wave in Op, so it does not decide which actor the
    // row's sounds wait for.
    return {Op::Sequence, Who::Source, 0, Who::None, nullptr, false, 0.0f, 0, {a, b, c, d, e, f, g, h}};
}
constexpr Step Kind(int32_t kind) { return {Op::OverrideKind, Who::Source, kind}; }

// The size of the id list in both DataRow and CodeRow. A row with six ids, such as the one of
// HealRow, has no closing 0 and ends with the array.
constexpr size_t kRowSkills = 6;
// Row 270 uses seven of the eight places. A row that fills all eight needs no End step, and a
// ninth step would not compile.
constexpr size_t kRowSteps = 8;
constexpr Who kS = Who::Source;
constexpr Who kT = Who::Target;
constexpr Who kP = Who::Player;

// A row without steps is still a row: it makes PlaySkillUseRow return true, which keeps the
// skill-effect scripts from showing anything for its skills.
struct DataRow {
    std::array<uint16_t, kRowSkills> skills;  // 0 ends the list
    Need need;
    std::array<Step, kRowSteps> steps;
};

// clang-format off
constexpr DataRow kDataRows[] = {
    {{6}, Need::Nothing, {T(67)}},
    {{7}, Need::Nothing, {S(17)}},
    {{9}, Need::Nothing, {Number(kT, kUseBlue, true)}},
    {{16}, Need::Nothing, {T(23), WaveAt("_stonecurse.wav", kT, kP)}},
    {{29, 690, 2042, 8240}, Need::Nothing, {T(37)}},
    {{45}, Need::Nothing, {S(153)}},
    {{60, 495}, Need::Nothing, {Off(kS, 130), S(130)}},
    {{73, 8238}, Need::Nothing, {S(112)}},
    {{249, 356, 8204, 8220}, Need::Nothing, {Msg(kS, ACTOR_MSG_LAUNCH_EFFECT_336)}},
    {{268}, Need::Nothing, {Wave(kUseDragonWave), ShakeView(), S(261), Seq(96, 0, 0, 96, 0, 1, 20, 0)}},
    {{270}, Need::Nothing, {ShakeView(), Wave(kUseBurstWave), Off(kS, 203), S(203), S(261), Kind(30),
                            Seq(96, 1, 2, 96, 2, 1, 1000, 0)}},
    {{306}, Need::Nothing, {Wave(kUseLullabyWave, true), S(845)}},
    {{335}, Need::Nothing, {T(253), Number(kT, kUseBlue)}},
    {{355}, Need::Nothing, {Off(kS, 367), S(367), Off(kS, 474), S(474), Seq(32, 0, 5, 32, 5, 1, 1000, 0),
                            Wave(kUseAuraBladeWave)}},
    {{364}, Need::Both, {Seq(88, 0, 3, 88, 3, 1, 1000, 0), Aim(kS, 378, kT), T(379)}},
    {{374}, Need::Both, {AimId(kS, 384, kT), S(385), T(385), S(407), T(407)}},
    {{389}, Need::Nothing, {Msg(kS, ACTOR_MSG_SHOW_MARKER_63)}},
    {{395}, Need::Nothing, {Missing(kS, 394), Wave(kUseMoonlightWave, true)}},
    {{420}, Need::Nothing, {WaveUp(kUseBreakFallWave, -150.0f)}},
    {{426}, Need::Nothing, {Off(kS, 446), S(446), AllOff(kS, 445)}},
    {{463}, Need::Nothing, {Wave(kUseSupportWave), T(543)}},
    {{488}, Need::Nothing, {Wave(kUseHermodWave)}},
    {{555}, Need::Nothing, {Msg(kS, ACTOR_MSG_SHOW_MARKER_63), Msg(kT, ACTOR_MSG_SHOW_MARKER_63), T(344)}},
    {{730}, Need::Nothing, {S(886), Wave("effect\\SR_CURSEDCIRCLE.wav")}},
    {{747, 748}, Need::Nothing, {MakeAt(kT, 1113), MakeAt(kS, 1113)}},
    {{1011}, Need::Both, {Emote(kS, 30), Wave("effect\\vallentine.wav"), Aim(kS, 607, kT)}},
    {{2563}, Need::Nothing, {Make(kS, 1077)}},
    {{2581}, Need::Nothing, {S(446), Make(kS, 1203), AllOff(kS, 445)}},
    {{5002}, Need::Source, {WaveAt("effect\\ra_unlimit.wav", kS, kP)}},
    {{5019}, Need::Nothing, {MakeAt(kT, 1105)}},
    {{8005}, Need::Nothing, {Wave("effect\\h_castling.wav", true), S(570), T(570)}},
    // Skills whose use shows nothing here.
    {{12, 15, 18, 24, 264, 601}, Need::Nothing, {}},
    {{2222, 2223, 2224, 2229, 2304}, Need::Nothing, {}},
};
// clang-format on

// The rows of one plain effect. A skill the client's own skill tables name
// an effect for plays that one: the use effect of the user (on the source),
// else the skill's own hit effect (on the target). Every other skill of a
// plain row shows the white support light on its target; a skill used on
// oneself names its user as the target.
constexpr int32_t kSupportLight = 543;

// One effect launched on one actor. PlayPlainRow searches these before the support light list, so
// a skill found here does not get the light.
struct PlainRow {
    uint16_t skill;
    Who who;
    int32_t effect;
};

// clang-format off
constexpr PlainRow kPlainRows[] = {
    {50, kS, 16}, {53, kS, 16}, {66, kT, 84}, {67, kT, 88}, {68, kT, 152}, {74, kT, 76}, {75, kT, 75}, {76, kT, 87},
    {78, kT, 85}, {81, kS, 62}, {88, kT, 28}, {108, kS, 101}, {112, kS, 103}, {114, kS, 104}, {162, kS, 174},
    {163, kS, 177}, {164, kS, 173}, {165, kS, 175}, {166, kS, 179}, {167, kS, 178}, {168, kS, 172}, {169, kS, 176},
    {173, kS, 183}, {722, kT, 1052}, {724, kS, 1053}, {2005, kT, 122},
};

// Searched from front to back without an end mark, so the order has no effect on the result. A
// skill found earlier in the code, data or plain rows never gets as far as this list.
constexpr uint16_t kSupportLightSkills[] = {
    8, 30, 31, 32, 33, 34, 35, 72, 111, 113, 138, 139, 141, 142, 155, 157, 196, 201, 205, 214, 215, 216, 217, 218,
    234, 235, 236, 237, 252, 255, 256, 257, 258, 262, 269, 276, 277, 280, 281, 282, 283, 289, 304, 307, 308, 309, 310,
    311, 312, 313, 317, 319, 320, 321, 322, 325, 326, 327, 328, 329, 330, 342, 343, 349, 350, 357, 359, 360, 361, 366,
    373, 375, 378, 380, 383, 384, 387, 390, 396, 402, 403, 406, 408, 413, 428, 429, 430, 431, 432, 433, 434, 444, 445,
    447, 448, 449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 464, 465, 470, 471, 472, 475, 476,
    479, 482, 486, 487, 489, 493, 494, 500, 504, 505, 506, 508, 513, 516, 517, 527, 536, 539, 541, 572, 573, 574, 575,
    578, 689, 691, 692, 693, 694, 695, 698, 707, 716, 717, 718, 719, 721, 727, 735, 738, 740, 741, 743, 746, 771,
    1002, 1005, 1008, 1010, 1013, 1017, 1018, 1019, 2001, 2003, 2006, 2009, 2011, 2013, 2014, 2015, 2016, 2018, 2019,
    2020, 2021, 2026, 2027, 2028, 2029, 2035, 2039, 2041, 2045, 2046, 2047, 2048, 2050, 2052, 2053, 2057, 2205, 2206,
    2207, 2209, 2230, 2240, 2241, 2262, 2263, 2264, 2265, 2267, 2268, 2269, 2273, 2274, 2275, 2285, 2286, 2289, 2290,
    2291, 2292, 2293, 2294, 2295, 2296, 2297, 2298, 2311, 2313, 2315, 2318, 2325, 2333, 2334, 2335, 2337, 2338, 2341,
    2342, 2345, 2346, 2347, 2348, 2350, 2351, 2352, 2381, 2382, 2383, 2420, 2421, 2422, 2423, 2424, 2425, 2427, 2428,
    2429, 2430, 2431, 2432, 2433, 2434, 2445, 2451, 2455, 2461, 2478, 2480, 2481, 2482, 2492, 2493, 2494, 2495, 2496,
    2497, 2517, 2559, 2564, 2565, 2593, 2596, 2597, 2598, 2599, 2601, 2605, 2608, 2612, 3009, 5005, 5008, 5009, 5011,
    5012, 5014, 5021, 5023, 5032, 5033, 5035, 5038, 5040, 5041, 5045, 5047, 5049, 5050, 5055, 5064, 5065, 5068, 5071,
    5072, 5076, 8002, 8004, 8006, 8008, 8010, 8011, 8016, 8026, 8039, 8206, 8219, 8222, 8239,
};
// clang-format on

struct UseCall {
    // Both members are references to what PlaySkillUseRow was given, so a UseCall is good for that
    // one call and must not be stored.
    CGameMode& mode;
    const SkillUseContext& use;
    // Callers have to expect null: the source or target may not have been found, and the player is
    // missing while there is no world.
    CGameActor* Actor(Who who) const {
        switch (who) {
        case Who::Source: return use.source;
        case Who::Target: return use.target;
        case Who::Player: return mode.m_world ? mode.m_world->m_player : nullptr;
        default: return nullptr;
        }
    }
};

// Broader than launched effects: removals, actor messages, emotions and floating numbers count as
// well. In row 60 the removal of 130 is therefore the step that settles which actor the row
// depends on.
bool IsEffectStep(Op op) { return op != Op::End && op < Op::Wave; }

void PlayWaveStep(const UseCall& call, const Step& step) {
    switch (step.op) {
    case Op::Wave: combat::PlayWave(step.wave); return;
    case Op::WaveHeight: combat::PlayWave(step.wave, {0.0f, step.height, 0.0f}); return;
    // With either actor missing the sound is played without a place rather than dropped. For row
    // 16 that means a missing player, since without the target PlayDataRow has already skipped the
    // step.
    case Op::WaveAt: {
        CGameActor* where = call.Actor(step.who);
        CGameActor* from = call.Actor(step.other);
        if (where && from)
            combat::PlayWaveFrom(step.wave, *where, *from);
        else
            combat::PlayWave(step.wave);
        return;
    }
    default: return;
    }
}

// The actor may be null here. The branches that read or message it themselves test it first, while
// the others hand it on to the combat helpers as it is.
void PlayStep(const UseCall& call, const Step& step) {
    CGameActor* actor = call.Actor(step.who);
    switch (step.op) {
    case Op::Launch: combat::Launch(actor, step.id); return;
    case Op::LaunchIfMissing:
        // Using the skill again while the effect is still carried adds no second copy.
        if (actor && !actor->HasEffect(step.id)) combat::Launch(actor, step.id);
        return;
    case Op::LaunchAim: {
        CGameActor* at = call.Actor(step.other);
        // The effect is launched even when the actor to aim at is missing; then only the aiming is
        // left out.
        CTevEffect* effect = combat::Launch(actor, step.id);
        if (at) combat::Aim(effect, at->m_pos);
        return;
    }
    case Op::LaunchAimId: {
        CGameActor* of = call.Actor(step.other);
        CTevEffect* effect = combat::Launch(actor, step.id);
        if (of) combat::AimAtActors(effect, 0, of->GetAID());
        return;
    }
    case Op::Create: combat::Create(actor, step.id); return;
    case Op::CreateAtOwner:
        // The owner's position is read here, so this step needs the test that plain Create does
        // without.
        if (actor) combat::Create(actor, step.id, actor->m_pos);
        return;
    // Rows put this before a launch of the same id, as row 60 does with 130, so that a repeated
    // use starts the effect afresh. With the two steps swapped, the copy just launched could be
    // the one removed.
    case Op::Remove: combat::RemoveOne(actor, step.id); return;
    case Op::RemoveAll: combat::RemoveAll(actor, step.id); return;
    case Op::ActorMsg:
        if (actor) actor->SendMsg(nullptr, step.id);
        return;
    case Op::Emotion:
        if (actor) actor->SendMsg(nullptr, ACTOR_MSG_EMOTION, step.id);
        return;
    // RecvSkillUse raises the clamped level to at least 1 and caps it at 10, except for skill 9,
    // whose number is an amount. For skill 9 a reported 250 stays 250 and a 0 shows as 1, while
    // row 335 shows the raw number as it came.
    case Op::Number: combat::ShowNumber(actor, step.id == 1 ? call.use.level : call.use.rawLevel, step.colour); return;
    case Op::Shake: combat::Shake(call.mode); return;
    case Op::Sequence:
        if (actor) {
            const auto& v = step.values;
            actor->SetActionOverride(v[0], v[1], v[2], v[3], v[4], v[5], static_cast<uint32_t>(v[6]), v[7]);
        }
        return;
    case Op::OverrideKind:
        if (actor) actor->SetOverrideKind(step.id);
        return;
    // Takes the three sound steps. An End that got this far would do nothing, as PlayWaveStep
    // ignores other kinds.
    default: PlayWaveStep(call, step); return;
    }
}

bool NeedMet(const UseCall& call, Need need) {
    switch (need) {
    case Need::Source: return call.use.source != nullptr;
    case Need::Target: return call.use.target != nullptr;
    case Need::Both: return call.use.source && call.use.target;
    default: return true;
    }
}

void PlayDataRow(const UseCall& call, const DataRow& row) {
    // An unmet need drops the whole row, sounds included. The skill still counts as shown, because
    // PlaySkillUseRow returns true whatever happens here.
    if (!NeedMet(call, row.need)) return;
    // Sounds and shakes wait for the actor of the row's first effect.
    Who gate = Who::None;
    // Looks through the whole row before anything plays, since the deciding step may come after
    // the sounds. Row 268 starts with a wave and a shake, yet its S(261) makes both depend on the
    // source.
    for (const Step& step : row.steps)
        if (IsEffectStep(step.op)) {
            gate = step.who;
            break;
        }
    // A row without any effect step, such as 488 with its single wave, has no actor to wait for
    // and always sounds.
    const bool gateOpen = gate == Who::None || call.Actor(gate) != nullptr;
    for (const Step& step : row.steps) {
        if (step.op == Op::End) break;
        const bool sound = step.op == Op::Shake || (step.op >= Op::Wave && step.op <= Op::WaveAt);
        // Skips the one step, not the row. With no source, row 395 still plays its wave because of
        // anyCase, while row 730 stays silent.
        if (sound && !gateOpen && !step.anyCase) continue;
        PlayStep(call, step);
    }
}

// ---- The rows with steps of their own ----

void HealRow(const UseCall& call) {
    // The raw level is the healed amount, so it must not be swapped for the clamped one, which
    // stops at 10 for these skills.
    const int32_t amount = call.use.rawLevel;
    // Tested from the largest bound down, each bound belonging to the higher step: 199 gives 7,
    // 200 and 1999 give 312, 2000 gives 313 and 4000 gives 325.
    const int32_t effectId = amount >= 4000 ? 325 : amount >= 2000 ? 313 : amount >= 200 ? 312 : 7;
    combat::Launch(call.use.target, effectId);
    combat::ShowNumber(call.use.target, amount, kUseGreen);
}

void Row54(const UseCall& call) {
    CGameActor* t = call.use.target;
    combat::Launch(t, 77);
    // The second effect is for targets whose displayed job is a player job; any other target gets
    // 77 alone.
    if (t && CClientData::IsPlayerJob(t->GetDisplayJob())) combat::Launch(t, 140);
}

// A recharge gauge of the level's 400 ms steps over the source.
void Row61(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    // Worked out wide: a level of the later packet would overflow 32 bits.
    const int64_t ms = static_cast<int64_t>(call.use.rawLevel) * 400;
    // A level of 5 makes 2000 ms. In 32 bits the product would already overflow from level
    // 5,368,710 on.
    s->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, ms);
    s->SetState(13, 1);
    // Has to come after the show message above. An actor other than the local player gets both,
    // one right after the other.
    if (!combat::IsLocalPlayer(call.mode, s)) s->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
}

void Row71(const UseCall& call) {
    // With any other service type nothing is shown, and the skill still counts as handled.
    if (g_serviceType == 0) combat::Launch(call.use.target, 136);
}

// Reads the target id as the id of a ground skill object instead of an actor, so use.target is of
// no help to the rows that call this. Null when there is no world or no such object.
CSkill* GroundSkillOfTarget(const UseCall& call) {
    return call.mode.m_world ? call.mode.m_world->GetSkill(call.use.targetId) : nullptr;
}

void Row124(const UseCall& call) { combat::Launch(GroundSkillOfTarget(call), 100); }

// The falcon (the source's companion) flies to the trap it found.
void Row131(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    CSkill* trap = GroundSkillOfTarget(call);
    // Without the trap there is neither an effect nor a place to fly to, so the companion is left
    // alone.
    if (!trap) return;
    combat::Launch(trap, 111);
    // Hands over the address of the trap's own position, not of a copy, and a source without a
    // companion skips it.
    if (s->m_falconSlot) s->m_falconSlot->SendMsg(nullptr, CMsgEffect::MSG_FLY_TO, reinterpret_cast<intptr_t>(&trap->m_pos));
}

void Row175(const UseCall& call) {
    if (!call.use.source) return;
    // The effect sits on the local player and points at the source, so the two actors must not be
    // swapped.
    combat::Aim(combat::Launch(call.Actor(kP), 185), call.use.source->m_pos);
}

void Row211(const UseCall& call) {
    CGameActor* t = call.use.target;
    if (!t) return;
    // The chat line is for the local player's own use of the skill; the two effects below play
    // whoever used it.
    if (combat::IsLocalPlayer(call.mode, call.use.source)) {
        std::string name;
        call.mode.GetActorName(t->GetAID(), name);
        // Kept in a named string because the window message gets a bare pointer to its text, which
        // must stay valid until SendMsg returns.
        const std::string line = FormatMsg(MsgStr(1617), name, call.use.rawLevel);
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), 0xC8C8FF, 15);
    }
    combat::Aim(combat::Launch(t, 274), t->m_pos);
    combat::Launch(t, 268);
}

// Passes the clamped level, here 1 to 10, where Row446 passes a fixed 4.
void Row231(const UseCall& call) { call.mode.LaunchEffectOnActor(299, call.use.source, call.use.target, call.use.level); }

void Row318(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    s->SetOverrideKind(10);
    s->SetActionOverride(96, 4, 5, 96, 4, 1, 1800, 1);
    if (combat::IsLocalPlayer(call.mode, s)) combat::Launch(s, 295);
}

void Row411(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    // Three cases: a source with 443 gets 444, one with neither 443 nor 442 gets 442, and one with
    // 442 alone gets nothing new.
    if (s->HasEffect(443))
        combat::Launch(s, 444);
    else if (!s->HasEffect(442))
        combat::Launch(s, 442);
}

// The source carries one copy each of the wind effect and of its level's.
void Row425(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    combat::PlayWave(kUseWindWave);
    combat::RemoveAll(s, 461);
    combat::Launch(s, 461);
    // The clamped level keeps this id within 467 to 476; level 3 gives 469. The raw level could
    // lead to unrelated effects.
    const int32_t levelEffect = 466 + call.use.level;
    combat::RemoveAll(s, levelEffect);
    combat::Launch(s, levelEffect);
}

void Row446(const UseCall& call) {
    if (!call.use.source || !call.use.target) return;
    call.mode.LaunchEffectOnActor(541, call.use.source, call.use.target, 4);
    combat::Launch(call.use.target, 220);
}

// Ten frost shards around the source, each in its tenth of the circle.
void FrostRow(const UseCall& call) {
    CGameActor* s = call.use.source;
    // The target's position is not used, but without a target neither the shards nor the sound
    // play.
    if (!s || !call.use.target) return;
    for (int32_t i = 0; i < 10; ++i) {
        // Shard 3 starts from 108 degrees; a remainder of 12 puts it at 120, which is 40 units
        // back on x and about 69 forward on z from the source, at the source's height.
        const float angle = DegreesToRadians(static_cast<float>(i * 36 + ClientRand() % 36));
        const C3dVector point{s->m_pos.x + std::cos(angle) * 80.0f, s->m_pos.y, s->m_pos.z + std::sin(angle) * 80.0f};
        combat::Aim(combat::Launch(s, 801), point);
    }
    combat::PlayWave("jack_frost.wav");
}

// The target's two blasts come without a source too; the shake and the
// sound wait for the source, the actor of the row's first effect.
void Row2017(const UseCall& call) {
    CGameActor* s = call.use.source;
    // Comes before the target is tested, so a use without a target still shows this one effect on
    // the source.
    combat::Launch(s, 17);
    CGameActor* t = call.use.target;
    if (!t) return;
    if (s) {
        combat::Shake(call.mode);
        combat::PlayWave(kUseDragonWave);
    }
    combat::Launch(t, 263);
    combat::Launch(t, 330);
}

// The spinning blade: the spins on one actor share its instant values (0
// the facing from before the first spin, 1 the spins running).
void Row2036(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    combat::Create(s, combat::AlternateEffects() ? 1466 : 1299);
    // A spin that did not start must not be counted, so the values below change only after a
    // successful launch.
    if (!combat::Launch(s, CAbleToMakeEffect::kRollingCutterEffect)) return;
    // The facing is saved just for the first spin. Saving it again while spins are running would
    // replace the facing from before them with one taken in the middle.
    if (s->GetInstantValue(CRollingCutterTevEffect::kRunningSpinsKey) <= 0) {
        s->m_instantVar.SetValue(CRollingCutterTevEffect::kRunningSpinsKey, 0);
        // Stored as a whole number of thousandths, cut off toward zero: 1.5708 becomes 1570. A
        // reader has to divide by 1000.
        s->m_instantVar.SetValue(CRollingCutterTevEffect::kSavedFacingKey, static_cast<int64_t>(s->m_dirAngle * 1000.0f));
    }
    // Reads back the 0 set above for a first spin, so the count goes to 1; a second spin on top
    // makes it 2.
    s->m_instantVar.SetValue(CRollingCutterTevEffect::kRunningSpinsKey,
                             static_cast<int64_t>(s->GetInstantValue(CRollingCutterTevEffect::kRunningSpinsKey)) + 1);
}

void Row2054(const UseCall& call) {
    CGameActor* t = call.use.target;
    if (!t) return;
    combat::PlayWave("effect\\AB_duplelight.wav");
    // The sound above plays at every use, but the effect is not stacked. It is aimed with a fixed
    // vector, not at the position of an actor.
    if (!t->HasEffect(833)) combat::Aim(combat::Launch(t, 833), {2.0f, 0.0f, 0.0f});
}

// Four elemental strikes: sounds, the target's two effects and four blasts
// in the four quarters around it.
void ElementRow(const UseCall& call) {
    CGameActor* s = call.use.source;
    CGameActor* t = call.use.target;
    if (!t) return;
    // Gives 0 to 3 and relies on the four skills of this row having consecutive ids. Skill 2220
    // gives 2, so the target gets 1272 and 1268, or 1438 and 1434 with alternate effects, and the
    // blasts use 1280.
    const int32_t k = call.use.skillId - 2218;
    if (s)
        for (const char* wave : {"effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav", "effect\\wl_tetravortex.wav"})
            combat::PlayWaveFrom(wave, *t, *s);
    const bool alt = combat::AlternateEffects();
    combat::Create(t, (alt ? 1436 : 1270) + k);
    combat::Create(t, (alt ? 1432 : 1266) + k);
    constexpr int32_t kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const auto& sign : kSigns) {
        // A fresh copy for each blast, so the offsets do not add up and the target itself does not
        // move.
        C3dVector at = t->m_pos;
        at.z -= 5.0f;
        // The lower bound of 10 keeps blasts off the centre and the remainder keeps them within
        // 34. Together with the shift of 5 on z, a blast lies 10 to 34 away on x, and 5 to 29
        // ahead or 15 to 39 behind on z.
        at.x += static_cast<float>(sign[0] * std::max(ClientRand() % 35, 10));
        at.z += static_cast<float>(sign[1] * std::max(ClientRand() % 35, 10));
        combat::CreateMapEffect(1278 + k, at);
    }
}

void Row2287(const UseCall& call) {
    CGameActor* s = call.use.source;
    if (!s) return;
    combat::PlayWave("effect\\shadowform.wav");
    combat::Launch(s, 826);
    // Tests the ids from the packet, not the actors, so the link is also made when the target's
    // actor was not found.
    if (call.use.sourceId != 0 && call.use.targetId != 0)
        combat::AimAtActors(combat::Launch(s, 819), call.use.sourceId, call.use.targetId);
}

void Row2476(const UseCall& call) {
    CGameActor* s = call.use.source;
    combat::Launch(s, 1365);
    const bool alt = combat::AlternateEffects();
    combat::Create(s, alt ? 1501 : 1365);
    combat::Create(s, alt ? 1502 : 1366);
}

void Row2477(const UseCall& call) {
    CGameActor* s = call.use.source;
    CGameActor* t = call.use.target;
    if (!s || !t) return;
    // The effect belongs to the target but begins at the source's position, which is why both
    // actors are required. The delay is set only if an effect was made; the sound does not depend
    // on it.
    if (CEffect* effect = combat::Create(t, 1357, s->m_pos, t->GetAID())) effect->SetStartDelay(200);
    combat::PlayWave(kUsePierceWave);
}

void Row2515(const UseCall& call) {
    CGameActor* s = call.use.source;
    CGameActor* t = call.use.target;
    if (!t) return;
    // Here the source is the place of the sound and the target the one hearing it, the reverse of
    // ElementRow. Without a source the sound is left out and the effect still appears.
    if (s) combat::PlayWaveFrom("effect\\priest_suffragium.wav", *s, *t);
    combat::Create(t, combat::AlternateEffects() ? 1453 : 1287, t->m_pos, t->GetAID(), call.use.level);
}

void MapEffectAtTarget(const UseCall& call, int32_t effectId, int32_t param) {
    if (call.use.target) combat::CreateMapEffect(effectId, call.use.target->m_pos, param);
}

void Row2553(const UseCall& call) { MapEffectAtTarget(call, 1063, -1); }

void Row2573(const UseCall& call) {
    // The place comes from the ground object the target id names, so MapEffectAtTarget, which
    // needs an actor, does not fit.
    if (CSkill* object = GroundSkillOfTarget(call)) combat::CreateMapEffect(1074, object->m_pos);
}

// Nine blasts in a square around the source, farther apart at higher levels.
void Row5007(const UseCall& call) {
    CGameActor* s = call.use.source;
    const CEffectMgr* manager = InstanceCEffectMgr();
    // Asked once before the loops, so an unregistered effect costs no nine attempts.
    if (!s || !manager || !manager->IsRegistered(1059)) return;
    const CWorld* world = call.mode.m_world;
    // Without a world or its attribute data the cell size is 0, and all nine blasts fall on the
    // source's own position.
    const float cell = world && world->m_attr ? static_cast<float>(world->m_attr->cellSize) : 0.0f;
    // Level 3 with cells of 5 units puts the outer blasts 25 units away. The raw level is widened
    // before the 2 is added, as the sum could overflow 32 bits.
    const float d = cell * static_cast<float>(static_cast<int64_t>(call.use.rawLevel) + 2);
    for (float dz : {d, 0.0f, -d})
        for (float dx : {-d, 0.0f, d}) combat::CreateMapEffect(1059, s->m_pos + C3dVector{dx, 0.0f, dz});
}

void Row5010(const UseCall& call) {
    CGameActor* s = call.use.source;
    // The effect repeats until it is removed, so a second use while it is carried must not add
    // another.
    if (!s || s->HasEffect(1081)) return;
    if (CTevEffect* effect = combat::Launch(s, 1081)) {
        // A local array handed over by address: it is valid during the SendMsg call and gone once
        // this method returns.
        const float at[3] = {s->m_pos.x, s->m_pos.y, s->m_pos.z};
        effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, CTevEffect::kRepeatUntilRemoved, 1058,
                        reinterpret_cast<intptr_t>(at));
    }
}

void Row5036(const UseCall& call) { MapEffectAtTarget(call, 1099, call.use.rawLevel); }
void Row5043(const UseCall& call) { MapEffectAtTarget(call, 1111, call.use.rawLevel); }

// Unlike a DataRow this has no Need, and PlaySkillUseRow checks nothing before the call, so each
// function has to deal with missing actors itself.
struct CodeRow {
    std::array<uint16_t, kRowSkills> skills;
    void (*play)(const UseCall& call);
};

// clang-format off
constexpr CodeRow kCodeRows[] = {
    {{28, 334, 729, 2043, 2051, 8001}, HealRow},
    {{54}, Row54}, {{61}, Row61}, {{71}, Row71}, {{124}, Row124}, {{131}, Row131}, {{175}, Row175},
    {{211}, Row211}, {{231}, Row231}, {{318}, Row318}, {{411}, Row411}, {{425}, Row425}, {{446}, Row446},
    {{720, 2204}, FrostRow}, {{2017}, Row2017}, {{2036}, Row2036}, {{2054}, Row2054},
    {{2218, 2219, 2220, 2221}, ElementRow}, {{2287}, Row2287}, {{2476}, Row2476}, {{2477}, Row2477},
    {{2515}, Row2515}, {{2553}, Row2553}, {{2573}, Row2573}, {{5007}, Row5007}, {{5010}, Row5010},
    {{5036}, Row5036}, {{5043}, Row5043},
};
// clang-format on

bool RowHas(const std::array<uint16_t, kRowSkills>& skills, int32_t skillId) {
    for (uint16_t id : skills) {
        // The first 0 ends the list, since unused places are filled with 0. This also means that a
        // skill id of 0 matches no row.
        if (id == 0) return false;
        if (id == skillId) return true;
    }
    return false;
}

const CodeRow* FindCodeRow(int32_t skillId) {
    // The first row with the id wins, so a skill entered twice would only ever play the earlier
    // row.
    for (const CodeRow& row : kCodeRows)
        if (RowHas(row.skills, skillId)) return &row;
    return nullptr;
}

// Plays the skill's plain row; false when it has none.
bool PlayPlainRow(const UseCall& call, int32_t skillId) {
    for (const PlainRow& row : kPlainRows)
        if (row.skill == skillId) {
            // Returns true even when the row's actor is missing: the answer says that a row
            // exists, not that something was seen.
            combat::Launch(call.Actor(row.who), row.effect);
            return true;
        }
    for (uint16_t skill : kSupportLightSkills)
        if (skill == skillId) {
            combat::Launch(call.use.target, kSupportLight);
            return true;
        }
    return false;
}

const DataRow* FindDataRow(int32_t skillId) {
    for (const DataRow& row : kDataRows)
        if (RowHas(row.skills, skillId)) return &row;
    return nullptr;
}

}  // namespace
}  // namespace skilluserows

// Code rows go before data rows and data rows before plain ones, so a skill moved to a later table
// must also leave the earlier one. The result decides what RecvSkillUse does next: false sends the
// skill to LaunchSkillUseEffects, true ends it there, even for an empty row such as that of skill
// 15.
bool PlaySkillUseRow(CGameMode& mode, const SkillUseContext& use) {
    const skilluserows::UseCall call{mode, use};
    if (const skilluserows::CodeRow* row = skilluserows::FindCodeRow(use.skillId)) {
        row->play(call);
        return true;
    }
    if (const skilluserows::DataRow* row = skilluserows::FindDataRow(use.skillId)) {
        // Found without its namespace through the type of call, which lives in the same one.
        PlayDataRow(call, *row);
        return true;
    }
    return skilluserows::PlayPlainRow(call, use.skillId);
}
