// The built-in target effects of skills: what a skill shows on the actor it
// hits when the data scripts do not describe it. Most skills are one row of
// steps in a short notation (the table below); a few rows are code of their
// own.
//
// Steps, separated by ", ":
//   Tn, Cn, Pn   classic effect n on the target, the caster or the local player
//   An           the game mode's effect n of the caster aimed at the target
//   shake        the game mode shakes the view
//   wave "file"  a wave at the listener
// Suffixes of T, C and P, applied in the order written, only to an effect that
// was made:
//   >T, >C       aimed at the target's or the caster's position
//   >Tid         aimed at (0, the target's id, 0)
//   +lv, +lv=k   its level: the skill level, or k
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

// The steps are string literals, which live as long as the program, so the string views that
// RunTargetSteps cuts from them need no copy. The row for skill 59, "C80>T, C151>C", launches
// effect 80 on the caster aimed at the target, then effect 151 on the caster aimed at the caster's
// own position.
struct TargetEffectRow {
    int32_t skillId;
    const char* steps;
};

// Sorted by skill id.
constexpr TargetEffectRow kTargetEffectRows[] = {
    {14, "T26+lv"},
    {15, "C27>T"},
    {17, "C24>T"},
    {19, "T31+lv"},
    {20, "T29+lv"},
    {21, "T30"},
    {28, "T320"},
    {56, "C148+lv>C"},
    {57, "T70>T"},
    {58, "C150>T"},
    {59, "C80>T, C151>C"},
    {62, "C149>C"},
    {77, "C82>T"},
    {84, "C93>T"},
    {86, "C117>T"},
    {90, "T79>T"},
    {136, "C121>T, C143>C"},
    {137, "C123>T"},
    {149, "T310"},
    {152, "A308"},
    {153, "C170"},
    {160, "C80>T"},
    {212, "C275>T"},
    {219, "P227>C"},
    {230, "A298"},
    {250, "T246"},
    {251, "C249>T"},
    {253, "T245"},
    {254, "C226"},
    {263, "C329>T"},
    {266, "C264>T, C267>T"},
    {267, "C265>T+lv"},
    {271, "shake, wave \"effect\\mon_\xbe\xc6\xbc\xf6\xb6\xf3 \xc6\xd0\xc8\xb2\xb1\xc7.wav\", T266"},  // shake, wave "effect\mon_아수라 패황권.wav", T266
    {337, "C494>T"},
    {338, "T245"},
    {339, "C450"},
    {341, "C93>T"},
    {344, "T271"},
    {345, "T272"},
    {346, "T270"},
    {365, "T380"},
    {367, "T365"},
    {368, "C366"},
    {379, "C361>T"},
    {381, "T387"},
    {382, "C388>T"},
    {394, "C393>T"},
    {397, "T339"},
    {398, "C399"},
    {399, "C400"},
    {400, "T401"},
    {415, "T413, T431"},
    {417, "T466, T429"},
    {419, "T415, T430>C"},
    {421, "C457, C439>T, T458"},
    {467, "C547>T, T550"},
    {468, "C555>T, T429"},
    {469, "T425, C553>Tid, T431, T554"},
    {480, "T520"},
    {485, "T518"},
    {501, "T548"},
    {502, "T648"},
    {503, "T649"},
    {507, "T644"},
    {512, "T647"},
    {514, "C623>T"},
    {515, "T643"},
    {518, "T628"},
    {519, "C584>T"},
    {520, "C645>T"},
    {523, "A613"},
    {524, "A614"},
    {525, "A615"},
    {526, "A616"},
    {528, "T632"},
    {530, "T630"},
    {534, "T618"},
    {537, "T619>T"},
    {540, "C621>Tid+lv"},
    {542, "C624>T"},
    {544, "T633"},
    {653, "C666"},
    {654, "wave \"effect\\EF_FireWall.wav\""},
    {659, "C668"},
    {661, "C409"},
    {665, "C669"},
    {666, "wave \"_stonecurse.wav\""},
    {667, "wave \"amon_ra_die01.wav\", C670"},
    {668, "wave \"effect\\widesleep.wav\""},
    {669, "C22"},
    {672, "T676"},
    {673, "T677"},
    {674, "P227>T"},
    {675, "C214"},
    {676, "C675"},
    {712, "C409"},
    {714, "T1029"},
    {715, "T1030>C, T1030>C, wave \"effect\\LG_CANNONSPEAR.wav\""},
    {716, "C1032"},
    {731, "wave \"dragon_breath.wav\""},
    {732, "P807>C"},
    {737, "C58"},
    {742, "wave \"effect\\S\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav\", T923"},  // wave "effect\S포이즌버스터.wav", T923
    {750, "C666"},
    {756, "C669"},
    {759, "wave \"_stonecurse.wav\""},
    {760, "wave \"effect\\widesleep.wav\""},
    {762, "wave \"amon_ra_die01.wav\", C670"},
    {1004, "A600"},
    {2002, "wave \"effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav\", C832>T"},  // wave "effect\기공포.wav", C832>T
    {2004, "C723>T, C835>T"},
    {2008, "wave \"dragon_breath.wav\""},
    {2012, "shake, T589, wave \"_enemy_hit_wind2.wav\""},
    {2022, "C768, C834, C121>T, C143>C, C836>T"},
    {2023, "C457, C439>T, T458"},
    {2030, "T770>T"},
    {2031, "C768, T589, wave \"effect\\EF_PoisonAttack.wav\""},
    {2034, "C768, wave \"effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav\", C773"},  // C768, wave "effect\mon_맹룡과강.wav", C773
    {2038, "wave \"effect\\AB_judex.wav\", T718"},
    {2055, "C265>T+lv=3"},
    {2056, "C265>T+lv=3"},
    {2202, "T730, P798>T"},
    {2212, "T728, T800"},
    {2214, "T734"},
    {2215, "T734"},
    {2218, "C804>T"},
    {2225, "T49"},
    {2226, "T52"},
    {2227, "T51"},
    {2228, "T147"},
    {2236, "T745"},
    {2237, "C750"},
    {2243, "wave \"wug_strike.wav\""},
    {2244, "wave \"wug_bite.wav\""},
    {2246, "wave \"were_wolf_attack.wav\""},
    {2256, "wave \"effect\\\xb8\xcd\xc8\xa3\xb0\xe6\xc6\xc4\xbb\xea.wav\", C806>T"},  // wave "effect\맹호경파산.wav", C806>T
    {2257, "shake, wave \"effect\\\xb8\xcd\xc8\xa3\xb0\xe6\xc6\xc4\xbb\xea.wav\""},  // shake, wave "effect\맹호경파산.wav"
    {2258, "C776"},
    {2270, "C780, C794"},
    {2271, "T786"},
    {2272, "C781"},
    {2278, "C774>T"},
    {2279, "T795"},
    {2284, "P807>C"},
    {2309, "shake, C905, wave \"effect\\LG_TRAMPLE.wav\""},
    {2310, "C906"},
    {2312, "C907>T"},
    {2314, "C58, C377, wave \"effect\\LG_RAGEBURST.wav\""},
    {2321, "C58"},
    {2322, "T91"},
    {2324, "C886, T886, T899, T894, T906, wave \"effect\\LG_HESPERUSLIT.wav\""},
    {2326, "C885, C886, wave \"effect\\SR_DRAGONCOMBO.wav\""},
    {2336, "C457, C886, C893>T, T458, wave \"effect\\SR_KNUCKLEARROW.wav\""},
    {2340, "C886, wave \"effect\\\xc8\xed\xb1\xe2.wav\""},  // C886, wave "effect\흡기.wav"
    {2343, "C886, C885, wave \"effect\\SR_GATEOFHELL.wav\""},
    {2344, "C885, C886, wave \"effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav\""},  // C885, C886, wave "effect\mon_탄지신통.wav"
    {2413, "C854>T, wave \"effect\\metalic.wav\""},
    {2414, "T1569, T1594, wave \"effect\\REVERBERATION.wav\""},
    {2426, "C863>T, shake, T466, wave \"effect\\LG_EARTHDRIVE.wav\""},
    {2429, "T869>T, T425, wave \"effect\\metalic.wav\""},
    {2448, "wave \"effect\\S\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav\", T923"},  // wave "effect\S포이즌버스터.wav", T923
    {2580, "T415, T430>C"},
    {2593, "T1224, T429"},
    {2604, "T425, C1206>Tid, T431, T417"},
    {5004, "wave \"dragon_breath.wav\""},
    {8012, "T567, T425"},
    {8024, "T960"},
    {8025, "C1082>T"},
    {8028, "T965"},
    {8030, "T967"},
    {8036, "T966"},
    {8037, "T966"},
    {8038, "T966"},
    {8241, "T1031"},
    {8401, "T252, T336"},
    {8404, "C441, T441"},
    {8407, "T389"},
    {8410, "C214, T214"},
    {8413, "wave \"effect\\EF_FireWall.wav\", C936, T956"},
    {8414, "wave \"effect\\ef_firehit.wav\", C936, T958"},
    {8415, "wave \"effect\\EF_FireArrow1.wav\", C936, shake, T955"},
    {8416, "wave \"effect\\EF_FrostDiver2.wav\", C886, T949"},
    {8417, "wave \"effect\\EF_FrostDiver.wav\", C886, T954"},
    {8418, "wave \"effect\\EF_IceArrow1.wav\", C886, C894, T952"},
    {8419, "wave \"effect\\EF_ThunderStorm.wav\", C937, T947"},
    {8420, "wave \"effect\\EF_LightBolt1.wav\", C937, T948"},
    {8421, "wave \"effect\\EF_LightBolt3.wav\", C937, shake, T951"},
    {8422, "wave \"_stonecurse.wav\", C938, T957"},
    {8423, "wave \"evil_cloud_hermit_attack.wav\", C938, T953"},
    {8424, "wave \"effect\\wizard_earthspike.wav\", C938, shake, T950"},
    {8425, "T31+lv=1"},
    {8426, "wave \"effect\\\xc8\xad\xbf\xb0\xc1\xf8.wav\", C24>T, T17"},  // wave "effect\화염진.wav", C24>T, T17
    {8428, "T901, T17, wave \"effect\\\xc6\xf8\xbf\xb0\xb7\xe6.wav\""},  // T901, T17, wave "effect\폭염룡.wav"
    {8430, "T26+lv=1"},
    {8431, "T941"},
    {8433, "T942, C439>T"},
    {8434, "wave \"effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav\", C943>T"},  // wave "effect\기공포.wav", C943>T
    {8437, "wave \"effect\\\xb8\xcd\xc8\xa3\xb0\xe6\xc6\xc4\xbb\xea.wav\", C935>T"},  // wave "effect\맹호경파산.wav", C935>T
    {8442, "T944"},

};

// Runs at compile time. The comparison is strict, so a repeated id is refused as well as a
// misplaced one: the binary search would find only the first of two equal rows.
constexpr bool TargetRowsSorted() {
    for (size_t i = 1; i < std::size(kTargetEffectRows); ++i)
        if (kTargetEffectRows[i - 1].skillId >= kTargetEffectRows[i].skillId) return false;
    return true;
}
// LaunchSkillTargetEffects searches the rows by halving. A row put in the wrong place stops the
// build here, where otherwise its skill could silently show nothing.
static_assert(TargetRowsSorted(), "the target effect rows are sorted by skill id");

// One use of a skill, handed by reference to the step and row code. Neither actor is null:
// LaunchSkillTargetEffects checks both before it builds this, and the code below dereferences them
// without asking again. The pointers are borrowed for the length of the call.
struct TargetSkillShow {
    int32_t skillId;
    int32_t level;
    CGameActor* caster;
    CGameActor* target;
};

// Null without a mode manager or a current game mode, so each caller tests the result and then
// skips its effect.
CGameMode* TargetEffectsMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Only the value 1 counts, and missing client data means full effects. The special rows use this
// to pick other effect ids; the steps notation does not look at it.
bool TargetMinimalEffects() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_minimalEffects == 1;
}

// The offsets are measured from the listener on the ground plane, with the height fixed at 0.
// Steps pass zeros; the row of skill 2211 passes the target's position minus the caster's.
void PlayTargetWave(const std::string& name, float dx, float dz) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, dx, 0.0f, dz, 250, 40, 1.0f);
}

void ShakeForTarget() {
    if (CGameMode* mode = TargetEffectsMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0);
}

void AimTargetEffect(CTevEffect* effect, const C3dVector& point) {
    const float xyz[3] = {point.x, point.y, point.z};
    // The message carries the address of three floats in its integer parameter. The array belongs
    // to this call, so the address is good only until the function returns.
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
}

// Null covers both a missing actor and an effect that was not made. RunTargetStep relies on this
// for an unknown letter or a missing local player.
CTevEffect* LaunchTargetEffect(CGameActor* actor, int32_t effectId) {
    return actor ? actor->LaunchEffect(effectId, C3dVector{}, 0.0f) : nullptr;
}

// Creates through the effect manager, by actor id, where LaunchTargetEffect goes through the actor
// itself. The defaults suit an effect that needs only its owner; the result can be null and has to
// be tested before use.
CEffect* CreateTargetManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& at = {}, int32_t targetId = 0,
                int32_t level = -1) {
    CEffectMgr* manager = InstanceCEffectMgr();
    return manager ? manager->CreateEffect(ownerId, effectId, at.x, at.y, at.z, targetId, level, false) : nullptr;
}

// The staged effects of a caster start after this many milliseconds.
int32_t StagedStartDelay(const CGameActor& caster) { return static_cast<int32_t>(caster.m_frameDelay * 100.0f + 100.0f); }

// The delay is in milliseconds and is set after creation, so an effect that was not made is passed
// over.
void CreateStagedEffect(int32_t ownerId, int32_t effectId, int32_t delay) {
    if (CEffect* effect = CreateTargetManagerEffect(ownerId, effectId)) effect->SetStartDelay(delay);
}

// The direction the caster faces on the screen, in [0, 360).
float FacingAngle(const CGameActor& caster) {
    // The camera's rotation is added to the actor's own direction, so the result follows the view.
    // With the camera at 300 and the actor at 90 the sum is 390, which wraps to 30.
    const CGameMode* mode = TargetEffectsMode();
    float angle = (mode ? mode->GetCameraRotation() : 0.0f) + caster.m_dirAngle;
    // fmod of an infinity gives NaN, and NaN fails every comparison in the sector and quarter
    // tests, so such an angle becomes 0 first.
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its first argument: -30 stays -30 and becomes 330 here.
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// One of eight sectors, the first around 0 degrees.
int32_t FacingSector(float angle) {
    // The bounds are exclusive and about 45 degrees apart. An angle of 100 passes 23 and 67 and
    // stops below 112, giving sector 2.
    static constexpr float kUpperBounds[] = {23.0f, 67.0f, 112.0f, 157.0f, 202.0f, 247.0f, 292.0f, 337.0f};
    for (int32_t i = 0; i < 8; ++i)
        if (angle < kUpperBounds[i]) return i;
    // Angles from 337 up belong to the first sector, which reaches across 0: both 350 and 10 give
    // 0.
    return 0;
}

// Reads a whole number at the position and moves past it; false without one.
bool ReadStepNumber(std::string_view text, size_t& pos, int32_t& value) {
    // With "T1030>C" and the position at 1, the value becomes 1030 and the position 5, at the '>'.
    // On failure both the position and the value keep what they held.
    size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Nine digits reach at most 999999999, which fits in int32_t, so the sum below cannot
    // overflow.
    if (end == pos || end - pos > 9) return false;
    value = 0;
    for (size_t i = pos; i < end; ++i) value = value * 10 + (text[i] - '0');
    pos = end;
    return true;
}

// Runs one step of the notation.
void RunTargetStep(std::string_view step, const TargetSkillShow& show) {
    // Whole-word steps are matched before the first character is read as a letter; otherwise
    // "shake" would be taken for an unknown letter without a number and dropped.
    if (step == "shake") {
        ShakeForTarget();
        return;
    }
    constexpr std::string_view kWave = "wave \"";
    // substr shortens its count at the end of the text, so a step shorter than the prefix simply
    // compares unequal.
    if (step.substr(0, kWave.size()) == kWave) {
        const std::string_view rest = step.substr(kWave.size());
        // The name ends at the closing quote; if there is none, find returns npos and the rest of
        // the step is taken.
        PlayTargetWave(std::string(rest.substr(0, rest.find('"'))), 0.0f, 0.0f);
        return;
    }
    // Guards the read of the first character just below.
    if (step.empty()) return;
    const char who = step[0];
    size_t pos = 1;
    int32_t effectId = 0;
    if (!ReadStepNumber(step, pos, effectId)) return;
    if (who == 'A') {
        // The game mode makes this effect and no pointer comes back, so the step ends here and
        // suffixes after an A step are not read.
        if (CGameMode* mode = TargetEffectsMode()) mode->LaunchEffectOnActor(effectId, show.caster, show.target, -1);
        return;
    }
    // Any other letter leaves the actor null, and then nothing is launched. P is resolved apart
    // because the local player comes from the world, not from the skill's two actors.
    CGameActor* on = who == 'T' ? show.target : who == 'C' ? show.caster : nullptr;
    if (who == 'P') {
        CWorld* world = CurrentWorld();
        on = world ? world->m_player : nullptr;
    }
    CTevEffect* effect = LaunchTargetEffect(on, effectId);
    if (!effect) return;
    // Each suffix moves the position past itself, and unknown text ends the step. In "C265>T+lv=3"
    // the number ends at 4, ">T" moves to 6, "+lv=" to 10, and the 3 to 11, the end.
    while (pos < step.size()) {
        const std::string_view rest = step.substr(pos);
        // The longer suffix is tested first because ">T" is its beginning; the other way round,
        // "id" would be left over and end the step. "+lv=" stands before "+lv" for the same
        // reason.
        if (rest.substr(0, 4) == ">Tid") {
            // The id travels in the y coordinate. The cast to unsigned first makes a negative id a
            // large positive number.
            const C3dVector id{0.0f, static_cast<float>(static_cast<uint32_t>(show.target->GetAID())), 0.0f};
            AimTargetEffect(effect, id);
            pos += 4;
        } else if (rest.substr(0, 2) == ">T") {
            AimTargetEffect(effect, show.target->m_pos);
            pos += 2;
        } else if (rest.substr(0, 2) == ">C") {
            AimTargetEffect(effect, show.caster->m_pos);
            pos += 2;
        } else if (rest.substr(0, 4) == "+lv=") {
            pos += 4;
            int32_t level = 0;
            // Without digits after the '=' the step stops, but the effect stays, with the suffixes
            // already applied.
            if (!ReadStepNumber(step, pos, level)) return;
            effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, level);
        } else if (rest.substr(0, 3) == "+lv") {
            effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, show.level);
            pos += 3;
        } else {
            return;
        }
    }
}

// Cuts the text into steps and runs them from left to right, so waves, shakes and effects start in
// the order written.
void RunTargetSteps(std::string_view steps, const TargetSkillShow& show) {
    while (!steps.empty()) {
        // A quoted file name may hold anything but a quote.
        size_t end = 0;
        // Flips at each quote, so that a ", " inside a file name does not split the step.
        bool quoted = false;
        while (end < steps.size() && (quoted || steps.substr(end, 2) != ", ")) {
            if (steps[end] == '"') quoted = !quoted;
            ++end;
        }
        RunTargetStep(steps.substr(0, end), show);
        // The loop stops before the end of the text only at a separator, so exactly its two
        // characters are skipped. After the last step the view becomes empty and ends the outer
        // loop.
        steps = end < steps.size() ? steps.substr(end + 2) : std::string_view{};
    }
}

// A shower of arrows: one at the target and one at each cell around it.
void ArrowShower(const TargetSkillShow& show) {
    // Nine arrows leave the caster's position with the same delay value. The first goes to the
    // target's exact position, the other eight to positions computed from the neighbouring cells.
    CGameMode* mode = TargetEffectsMode();
    if (!mode) return;
    constexpr float kArrowDelay = 18.0f;
    const C3dVector from = show.caster->m_pos;
    mode->LaunchArrowEffect(from, show.target->m_pos, kArrowDelay);
    int32_t cellX = 0, cellY = 0;
    mode->WorldToCell(show.target->m_pos.x, show.target->m_pos.z, cellX, cellY);
    // The eight neighbours; {0, 0} is left out because the first arrow already covers the target's
    // own cell.
    static constexpr int32_t kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
    const CWorld* world = CurrentWorld();
    for (const auto& d : kAround) {
        C3dVector to;
        mode->CellToWorld(cellX + d[0], cellY + d[1], to.x, to.z);
        // CellToWorld gives only x and z, so the height comes from the ground data, or is 0 when
        // there is no world or no ground data.
        to.y = world && world->m_attr ? world->m_attr->GetHeight(to.x, to.z) : 0.0f;
        mode->LaunchArrowEffect(from, to, kArrowDelay);
    }
}

// The special rows; false for a skill that has none.
bool RunSpecialRow(const TargetSkillShow& s) {
    // A true result means the skill is dealt with, even if nothing was shown, and keeps the caller
    // from the table. A row added to the table for an id handled here would therefore never run.
    CGameActor* caster = s.caster;
    CGameActor* target = s.target;
    // Effects made through the manager are tied to actors by id, while those launched directly
    // need the actor pointers, so both are at hand.
    const int32_t casterId = caster->GetAID();
    const int32_t targetId = target->GetAID();
    const bool minimal = TargetMinimalEffects();
    switch (s.skillId) {
    case 47:
        ArrowShower(s);
        return true;
    case 490:
        if (CGameMode* mode = TargetEffectsMode()) mode->MakeDummyEffectLauncher(target->m_pos, 537, 100, 0);
        return true;
    case 2323:
        LaunchTargetEffect(caster, 886);
        if (CGameMode* mode = TargetEffectsMode()) mode->MakeDummyEffectLauncher(caster->m_pos, 142, 260, 0);
        PlayTargetWave("effect\\LG_EARTHDRIVE.wav", 0.0f, 0.0f);
        return true;
    case 728:
    case 2233: {
        // A caster hitting itself shows nothing, and true still ends the search.
        if (caster == target) return true;
        PlayTargetWave("arrowstorm.wav", 0.0f, 0.0f);
        const int32_t base = minimal ? 1457 : 1293;
        CreateTargetManagerEffect(targetId, base);
        // The first effect starts without a delay, then its successor is made three times. With
        // full effects that is 1293 once, then 1294 at 600, 800 and 1000 milliseconds; with
        // minimal effects 1457 and 1458.
        for (int32_t delay : {600, 800, 1000}) CreateStagedEffect(targetId, base + 1, delay);
        return true;
    }
    case 2037: {
        static constexpr int32_t kSectorEffects[] = {1319, 1318, 1317, 1316, 1315, 1322, 1321, 1320};
        // The ids fall as the sector rises and wrap once. A facing of 100 is sector 2, so effect
        // 1317, or 1317 + 163 = 1480 with minimal effects.
        CreateTargetManagerEffect(casterId, kSectorEffects[FacingSector(FacingAngle(*caster))] + (minimal ? 163 : 0));
        CreateTargetManagerEffect(targetId, minimal ? 1477 : 1314);
        // The notation is reused for the parts that do not depend on the minimal setting.
        RunTargetSteps("C769>Tid, T550", s);
        return true;
    }
    case 2307: {
        static constexpr int32_t kSectorEffects[] = {1404, 1403, 1402, 1401, 1400, 1407, 1406, 1405};
        const int32_t base = minimal ? 1519 : 1408;
        CEffectMgr* manager = InstanceCEffectMgr();
        // While the caster still has the base effect, neither it nor the directional one is made
        // again, so repeated calls do not pile them up. The steps after this block run on each
        // call.
        if (manager && !manager->FindEffect(casterId, base)) {
            CreateTargetManagerEffect(casterId, base);
            // For a facing of 100 this is 1402, or 1402 + 111 = 1513 with minimal effects.
            CreateStagedEffect(casterId, kSectorEffects[FacingSector(FacingAngle(*caster))] + (minimal ? 111 : 0),
                          StagedStartDelay(*caster));
        }
        RunTargetSteps("C1409>T, wave \"effect\\LG_CANNONSPEAR.wav\"", s);
        return true;
    }
    case 2308: {
        const float angle = FacingAngle(*caster);
        // The starting value covers what the tests below leave over: exactly 0, and 270 up to 360.
        // So 45 gives 1374, 90 gives 1373, 200 gives 1376 and 300 gives 1375.
        int32_t quarter = 1375;
        if (angle > 0.0f && angle < 90.0f) quarter = 1374;
        else if (angle >= 90.0f && angle < 180.0f) quarter = 1373;
        else if (angle >= 180.0f && angle < 270.0f) quarter = 1376;
        // A frame delay of 4 gives 4 * 100 + 100 = 500 milliseconds. In both branches the
        // directional effect and the target's two effects wait this long, while the caster's other
        // two and the wave do not.
        const int32_t delay = StagedStartDelay(*caster);
        if (minimal) {
            // The four minimal ids keep the order of the full ones, 134 higher: 1374 becomes 1508.
            CreateStagedEffect(casterId, quarter + 134, delay);
            CreateStagedEffect(targetId, 1503, delay);
            CreateStagedEffect(targetId, 1504, delay);
            CreateTargetManagerEffect(casterId, 1505);
            CreateTargetManagerEffect(casterId, 1506);
        } else {
            CreateStagedEffect(casterId, quarter, delay);
            CreateStagedEffect(targetId, 1369, delay);
            CreateStagedEffect(targetId, 1370, delay);
            CreateTargetManagerEffect(casterId, 1371);
            CreateTargetManagerEffect(casterId, 1372);
        }
        PlayTargetWave("effect\\LG_BANISHINGPOINT.wav", 0.0f, 0.0f);
        return true;
    }
    case 2040:
        PlayTargetWave("effect\\AB_adoramus.wav", 0.0f, 0.0f);
        // The skill level goes to the manager at creation, where the steps notation would send it
        // as a message afterwards.
        CreateTargetManagerEffect(targetId, minimal ? 1428 : 1258, target->m_pos, targetId, s.level);
        CreateTargetManagerEffect(targetId, minimal ? 1429 : 1259, target->m_pos, targetId, s.level);
        return true;
    case 2211:
        // The wave is placed at the target as seen from the caster: a target at x 30 and a caster
        // at x 10 give an offset of 20.
        PlayTargetWave("crimson_r.wav", target->m_pos.x - caster->m_pos.x, target->m_pos.z - caster->m_pos.z);
        CreateTargetManagerEffect(targetId, minimal ? 1441 : 1274, target->m_pos, targetId, s.level);
        CreateTargetManagerEffect(targetId, minimal ? 1442 : 1275, target->m_pos, targetId, s.level);
        return true;
    case 2280: {
        const int32_t base = minimal ? 1494 : 1363;
        CEffectMgr* manager = InstanceCEffectMgr();
        // One test guards both effects: they are created as a pair, and the first stands for the
        // pair.
        if (manager && !manager->FindEffect(casterId, base)) {
            CreateTargetManagerEffect(casterId, base);
            CreateTargetManagerEffect(casterId, base + 1);
        }
        return true;
    }
    case 2288: {
        const int32_t delay = StagedStartDelay(*caster);
        CreateStagedEffect(targetId, minimal ? 1459 : 1296, delay);
        CreateStagedEffect(targetId, minimal ? 1460 : 1297, delay);
        // Made without an owner, at the caster's position of this moment. CreateStagedEffect takes
        // neither a position nor a target, so the delay is set here directly.
        if (CEffect* effect = CreateTargetManagerEffect(CEffectMgr::kNoOwner, 1324, caster->m_pos, targetId)) effect->SetStartDelay(delay);
        return true;
    }
    case 2320:
        // Effect 890 is launched by these same steps and so serves as their mark: a call that
        // comes while it is still on the caster skips all three. The steps on the next line run
        // each time.
        if (!caster->HasEffect(890)) RunTargetSteps("C886, C890, wave \"effect\\LG_MOONSLASHER.wav\"", s);
        RunTargetSteps("C58, C885", s);
        return true;
    case 2327:
        // The same mark as for skill 2320, but here the steps that always run are on the target,
        // so each target hit gets its own effects.
        if (!caster->HasEffect(890)) RunTargetSteps("C886, C890, wave \"effect\\SR_SKYNETBLOW.wav\"", s);
        RunTargetSteps("T548, T550", s);
        return true;
    case 2330:
        CreateTargetManagerEffect(casterId, minimal ? 1532 : 1323);
        RunTargetSteps("T889, wave \"effect\\SR_TIGERCANNON.wav\"", s);
        return true;
    case 2332:
        CreateTargetManagerEffect(casterId, minimal ? 1461 : 1310);
        CreateTargetManagerEffect(casterId, minimal ? 1462 : 1311);
        // Launched on the actor, unlike the two above, yet it also has its own id for minimal
        // effects.
        LaunchTargetEffect(caster, minimal ? 1545 : 886);
        PlayTargetWave("effect\\SR_RAMPAGEBLASTER.wav", 0.0f, 0.0f);
        return true;
    case 5026:
        // The first effect has no owner and is given only a position; the second belongs to the
        // caster and also gets the target's id.
        CreateTargetManagerEffect(CEffectMgr::kNoOwner, 1101, caster->m_pos);
        CreateTargetManagerEffect(casterId, 1100, caster->m_pos, targetId);
        return true;
    case 5046:
        CreateTargetManagerEffect(casterId, 1128, caster->m_pos, targetId);
        CreateTargetManagerEffect(targetId, 1129, target->m_pos, targetId);
        return true;
    case 8009:
        // Levels 1 and 2 have effects of their own; every other level, 0 included, gets 567.
        LaunchTargetEffect(target, s.level == 1 ? 565 : (s.level == 2 ? 566 : 567));
        return true;
    case 8435:
        LaunchTargetEffect(target, 466);
        // 466 is launched on each call, 460 only when the target does not have it already.
        if (!target->HasEffect(460)) LaunchTargetEffect(target, 460);
        return true;
    default:
        // Sends the caller on to the table.
        return false;
    }
}

}  // namespace

// The sources are asked in a fixed order: the data scripts, the special rows, then the table. The
// first that answers ends the search, so a script entry replaces the built-in effects of its skill
// instead of adding to them.
void CClientData::LaunchSkillTargetEffects(int32_t skillId, int32_t level, CGameActor* caster, CGameActor* target) {
    // Everything below relies on both actors being present.
    if (!caster || !target) return;
    if (LaunchScriptSkillTargetEffects(skillId, level, caster, target)) return;
    const TargetSkillShow show{skillId, level, caster, target};
    if (RunSpecialRow(show)) return;
    const auto it = std::lower_bound(std::begin(kTargetEffectRows), std::end(kTargetEffectRows), skillId,
                                     [](const TargetEffectRow& row, int32_t id) { return row.skillId < id; });
    // The search returns the first row whose id is not smaller, which may belong to another skill:
    // 16 has no row and lands on 17. Without the comparison, skill 16 would show the effects of
    // 17.
    if (it == std::end(kTargetEffectRows) || it->skillId != skillId) return;
    RunTargetSteps(it->steps, show);
}
