// The effects a skill hit (0x01DE) plays besides its blows: rows for a
// source and target both in view, and rows played on the target alone
// (bursts around it, effects chosen by the source's facing, sounds).
#include <array>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "base/random.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/skilleffectrows.h"

namespace {

// "effect\폭염룡.wav"
constexpr const char kHitDragonFireWave[] = "effect\\\xc6\xf8\xbf\xb0\xb7\xe6.wav";
// State 7 is given to the source for skills 708, 2213 and 2203. The first two also need a target
// in view, while 2203 is handled in PlaySkillHitEffects with the source alone.
constexpr int32_t kHitStateCast = 7;
constexpr int32_t kHitStateAttack = 2;

// Asked anew for each row that is played, so a change of the setting takes effect from the next
// hit on. It picks between two sets of effect ids throughout this code.
bool HitAlt() { return combat::AlternateEffects(); }

// A created effect that starts after its delay.
void CreateDelayed(CGameActor* owner, int32_t effectId, int32_t delayMs) {
    // Create may give no effect, in which case there is nothing to delay. Delays are in
    // milliseconds.
    if (CEffect* effect = combat::Create(owner, effectId)) effect->SetStartDelay(delayMs);
}

void CreateMapDelayed(int32_t effectId, const C3dVector& at, int32_t delayMs) {
    // The effect stands at a fixed point of the map, so it stays there if the actor it was placed
    // around moves on before the delay has passed.
    if (CEffect* effect = combat::CreateMapEffect(effectId, at)) effect->SetStartDelay(delayMs);
}

// Both actors present.
void PlaySourceAndTargetRow(int32_t skillId, CGameActor& source, CGameActor& target, bool sourceIsPlayer,
                            bool targetIsPlayer) {
    const bool alt = HitAlt();
    switch (skillId) {
    case 662:
    case 768:
        // A skill used on oneself has the same actor on both sides and shows nothing here.
        if (&source != &target) combat::Launch(&target, 372);
        return;
    case 708:
        combat::Launch(&target, 92);
        source.SetState(kHitStateCast, 1);
        return;
    case 749:
        // The flags say whether each side is the local player, so effect 1121 appears on the
        // player's own actor and not on other actors in the hit.
        if (sourceIsPlayer) combat::Launch(&source, 1121);
        if (targetIsPlayer) combat::Launch(&target, 1121);
        return;
    case 2003:
        source.SetState(kHitStateAttack, 1);
        combat::Launch(&target, 183);
        return;
    case 2213:
        combat::Create(&target, alt ? 1534 : 1413);
        combat::Create(&target, alt ? 1535 : 1414);
        source.SetState(kHitStateCast, 1);
        return;
    case 2454:
        combat::Launch(&source, 886);
        combat::Launch(&target, 886);
        combat::Launch(&target, 894);
        combat::Launch(&target, 930);
        return;
    case 2477:
        if (alt) {
            // The source's effects start at 200 ms and the target's at 400 ms, so the user is seen
            // to act before the target is struck. Both effect sets keep this timing.
            CreateDelayed(&source, 1498, 200);
            CreateDelayed(&target, 1496, 400);
            CreateDelayed(&target, 1497, 400);
        } else {
            CreateDelayed(&source, 1360, 200);
            CreateDelayed(&source, 1361, 200);
            CreateDelayed(&target, 1358, 400);
            CreateDelayed(&target, 1359, 400);
        }
        return;
    default:
        return;
    }
}

// The fire breath of 731/2008 and 5004: the source breathes toward the
// quarter it faces (as the camera shows it) once, the target burns.
struct BreathIds {
    std::array<int32_t, 4> byQuarter;  // 0 < a < 90, 90 <= a < 180, 180 <= a < 270, otherwise
    // Added to the quarter's id when the alternate effects are on. The alternate ids must
    // therefore stand in the same order as byQuarter: 1381, 1380, 1383, 1382 plus 141 give 1522,
    // 1521, 1524, 1523.
    int32_t altRaise;
    // The alternate set burns the target with this one effect, where the standard set uses the
    // pair in targetIds.
    int32_t altTarget;
    std::array<int32_t, 2> targetIds;
};
constexpr BreathIds kFireBreath = {{1381, 1380, 1383, 1382}, 141, 1520, {1378, 1379}};
constexpr BreathIds kFireBreath5004 = {{1389, 1388, 1391, 1390}, 139, 1526, {1386, 1387}};

// The result indexes BreathIds::byQuarter, so it must stay within 0 to 3. Exactly 0 degrees
// belongs to the last quarter together with 270 and above, because the first test excludes it; 90
// gives 1 and 180 gives 2.
int32_t QuarterOf(float angle) {
    if (angle > 0.0f && angle < 90.0f) return 0;
    if (angle >= 90.0f && angle < 180.0f) return 1;
    if (angle >= 180.0f && angle < 270.0f) return 2;
    return 3;
}

void PlayBreath(CGameMode& mode, const BreathIds& ids, CGameActor* source, CGameActor& target) {
    // The breath needs a source to face from. Without one the whole row is left out, including the
    // target's burn and the sound.
    if (!source) return;
    const bool alt = HitAlt();
    // A facing of 135 degrees gives quarter 1, which is effect 1380 for kFireBreath, or 1521 once
    // the alternate raise is added.
    int32_t breath = ids.byQuarter[static_cast<size_t>(QuarterOf(combat::FacingWithCamera(mode, *source)))];
    if (alt) breath += ids.altRaise;
    const CEffectMgr* manager = InstanceCEffectMgr();
    // A hit on several targets calls this once per target. The lookup by source and id keeps a
    // breath that is still running from being started again, and it must use the raised id, since
    // that is the one created. The target's effects below are made on every call.
    if (manager && !manager->FindEffect(source->GetAID(), breath)) CreateDelayed(source, breath, 200);
    if (alt) {
        CreateDelayed(&target, ids.altTarget, 350);
    } else {
        CreateDelayed(&target, ids.targetIds[0], 350);
        CreateDelayed(&target, ids.targetIds[1], 350);
    }
    combat::PlayWave(kHitDragonFireWave);
}

// Three sparks around the target, turned by a random step each.
void PlaySparks(const CGameActor& target) {
    const bool alt = HitAlt();
    // One step is drawn for all three sparks, from 80 to 120 degrees in tens. A step of 100 puts
    // them at 0, 100 and 200 degrees, so they spread around the target without overlapping.
    const int32_t step = (ClientRand() % 5 + 8) * 10;
    for (int32_t i = 0; i < 3; ++i) {
        // Each spark draws its own distance, 5 to 14 units from the target.
        const float reach = static_cast<float>(ClientRand() % 10) + 5.0f;
        C3dMatrix turn;
        turn.MakeYRotation(DegreesToRadians(static_cast<float>(i * step)));
        const C3dVector at = target.m_pos + turn.TransformDirection({reach, 0.0f, 0.0f});
        // One of three consecutive ids, 1443 to 1445, or 1540 to 1542 in the alternate set.
        const int32_t pick = ClientRand() % 3;
        combat::CreateMapEffect((alt ? 1540 : 1443) + pick, at);
    }
}

// Four bursts around the target, each a little later and in a random
// quarter, then the target's own two effects.
void PlayBursts(CGameActor& target) {
    const bool alt = HitAlt();
    // Each burst uses this id and the next one, so the two must stay neighbours in both sets: 1355
    // and 1356, or 1490 and 1491.
    const int32_t first = alt ? 1490 : 1355;
    // Runs four times, at 90, 180, 270 and 360 ms.
    for (int32_t delay = 90; delay <= 360; delay += 90) {
        int32_t dx = (ClientRand() % 3) * 5;
        int32_t dz = (ClientRand() % 3) * 5;
        // Offsets are 0, 5 or 10 on each axis. When both are 10, one of them drops to 5, which
        // keeps bursts out of the far corners.
        if (dx == 10 && dz == 10) {
            if (ClientRand() % 2 != 0)
                dz = 5;
            else
                dx = 5;
        }
        // The quarter only sets signs: 0 flips x, 1 flips z, 2 flips both and 3 neither. Offsets
        // 10 and 5 in quarter 2 become -10 and -5.
        const int32_t quarter = ClientRand() % 4;
        if (quarter == 0 || quarter == 2) dx = -dx;
        if (quarter == 1 || quarter == 2) dz = -dz;
        const C3dVector at = target.m_pos + C3dVector{static_cast<float>(dx), 0.0f, static_cast<float>(dz)};
        CreateMapDelayed(first, at, delay);
        CreateMapDelayed(first + 1, at, delay);
    }
    combat::Create(&target, first);
    combat::Create(&target, first + 1);
    combat::PlayWave(kHitDragonFireWave);
}

// The target present (the source may be absent).
void PlayTargetRow(CGameMode& mode, int32_t skillId, int32_t level, CGameActor* source, CGameActor& target) {
    const bool alt = HitAlt();
    switch (skillId) {
    case 141:
        // Only a hit reported with level -1 shows the effect; other levels show nothing.
        if (level == -1) combat::Launch(&target, 129);
        return;
    case 731:
    case 2008:
        PlayBreath(mode, kFireBreath, source, target);
        return;
    case 5004:
        PlayBreath(mode, kFireBreath5004, source, target);
        return;
    case 2204:
        PlaySparks(target);
        return;
    case 2238:
        combat::PlayWave("effect\\hunter_shockwavetrap.wav");
        combat::Launch(&target, 146);
        return;
    case 2239:
        combat::Launch(&target, 585);
        combat::PlayWave("effect\\hunter_landmine.wav");
        return;
    case 2253:
        combat::Launch(&target, 583);
        combat::PlayWave(kHitDragonFireWave);
        return;
    case 2254:
        combat::Launch(&target, 135);
        combat::PlayWave("effect\\ef_frostdiver.wav");
        return;
    case 2259:
        combat::Launch(&target, 583);
        combat::Launch(&target, 49);
        combat::PlayWave(kHitDragonFireWave);
        return;
    case 2261:
        PlayBursts(target);
        return;
    case 2304:
        combat::Create(&target, alt ? 1463 : 1312);
        combat::Create(&target, alt ? 1464 : 1313);
        return;
    case 2481:
        combat::PlayWave(kHitDragonFireWave);
        combat::Launch(&target, 901);
        return;
    case 2490:
        combat::Create(&target, 1361);
        combat::PlayWave("spore_attack.wav");
        return;
    default:
        return;
    }
}

}  // namespace

void PlaySkillHitEffects(CGameMode& mode, int32_t skillId, int32_t level, CGameActor* source, CGameActor* target) {
    // The rows are independent of each other. A skill listed in the first switch needs both
    // actors, while those in the target's switch also play when the source is out of view or is
    // not an actor.
    if (source && target)
        PlaySourceAndTargetRow(skillId, *source, *target, combat::IsLocalPlayer(mode, source),
                               combat::IsLocalPlayer(mode, target));
    if (source && skillId == 2203) source->SetState(kHitStateCast, 1);
    if (target) PlayTargetRow(mode, skillId, level, source, *target);
}
