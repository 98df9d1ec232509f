// The effects of a skill cast on a cell (0x0117): arrows, waves, sounds and
// invisible launchers at the cell, and effects on the caster.
#include <algorithm>

#include "actor/gameactor.h"
#include "actor/skillrecords.h"
#include "effect/effect.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/skilleffectrows.h"

namespace {

// "effect\S사이킥웨이브.wav", "effect\S클라우드킬.wav", "effect\바실리카.wav",
// "effect\가스펠.wav", "effect\안식의자장가.wav", "effect\G가시나무덫.wav".
constexpr const char kGroundPsychicWave[] = "effect\\S\xbb\xe7\xc0\xcc\xc5\xb1\xbf\xfe\xc0\xcc\xba\xea.wav";
constexpr const char kGroundCloudKillWave[] = "effect\\S\xc5\xac\xb6\xf3\xbf\xec\xb5\xe5\xc5\xb3.wav";
constexpr const char kGroundBasilicaWave[] = "effect\\\xb9\xd9\xbd\xc7\xb8\xae\xc4\xab.wav";
constexpr const char kGroundGospelWave[] = "effect\\\xb0\xa1\xbd\xba\xc6\xe7.wav";
constexpr const char kGroundLullabyWave[] = "effect\\\xbe\xc8\xbd\xc4\xc0\xc7\xc0\xda\xc0\xe5\xb0\xa1.wav";
constexpr const char kGroundThornWave[] = "effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav";

// A wave of the psychic skill every half second. The level field comes from
// the server: left unbounded, a level near 32767 would hold some sixty-five
// thousand waiting effects for hours, so no more waves than this are laid.
constexpr int32_t kGroundWaveSpacingMs = 500;
constexpr int32_t kGroundMaxWaves = 32;
// The arrows of skill 47 and the cells around its centre, in order.
constexpr float kGroundArrowDelay = 18.0f;
constexpr int32_t kGroundArrowCells[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

struct GroundCast {
    CGameMode& mode;
    const GROUNDSKILLSTRUCT& record;
    CGameActor* source;
    C3dVector cell;
};

void Dummy(const GroundCast& cast, int32_t effectId, int32_t time) {
    cast.mode.MakeDummyEffectLauncher(cast.cell, effectId, time, 0);
}

// Level + 2 waves of two map effects at the cell, half a second apart.
void PsychicWaves(const GroundCast& cast) {
    combat::PlayWave(kGroundPsychicWave);
    combat::Launch(cast.source, 886);
    const bool alt = combat::AlternateEffects();
    const int32_t waves = std::min(cast.record.level + 2, kGroundMaxWaves);
    for (int32_t k = 0; k < waves; ++k) {
        for (int32_t effectId : {alt ? 1454 : 1288, alt ? 1455 : 1289})
            if (CEffect* effect = combat::CreateMapEffect(effectId, cast.cell)) effect->SetStartDelay(k * kGroundWaveSpacingMs);
    }
}

// One arrow from the caster to itself, then one to each cell around.
void GroundArrowShower(const GroundCast& cast) {
    if (!cast.source) return;
    const C3dVector from = cast.source->m_pos;
    cast.mode.LaunchArrowEffect(from, from, kGroundArrowDelay);
    for (const auto& offset : kGroundArrowCells) {
        const C3dVector to =
            combat::CellPoint(cast.mode, cast.record.cellX + offset[0], cast.record.cellY + offset[1]);
        cast.mode.LaunchArrowEffect(from, to, kGroundArrowDelay);
    }
}

void PlayPlayerRow(const GroundCast& cast) {
    CGameActor* s = cast.source;
    switch (cast.record.skillId) {
    case 47: GroundArrowShower(cast); return;
    case 362: combat::PlayWave(kGroundBasilicaWave); return;
    case 369: combat::PlayWave(kGroundGospelWave); return;
    case 541: Dummy(cast, 622, 200); return;
    case 736:
    case 2449: PsychicWaves(cast); return;
    case 739:
    case 2450:
        combat::Launch(s, 886);
        combat::PlayWave(kGroundCloudKillWave);
        return;
    case 2203: Dummy(cast, 726, 310); return;
    case 2301: combat::PlayWave("effect\\chaospanic.wav"); return;
    case 2302: combat::PlayWave("effect\\maelstrom.wav"); return;
    case 2303: combat::PlayWave("effect\\bloodylust.wav"); return;
    case 2317:
        combat::Launch(s, 886);
        for (int i = 0; i < 3; ++i) Dummy(cast, 366, 210);
        combat::PlayWave("effect\\LG_OVERBRAND.wav");
        return;
    case 2417:
        combat::Aim(combat::Launch(s, 863), cast.cell);
        combat::Shake(cast.mode);
        combat::PlayWave("effect\\invisibility.wav");
        return;
    case 2422:
        combat::PlayWave(kGroundLullabyWave);
        combat::Aim(combat::Launch(s, 858), cast.cell);
        return;
    case 2446:
        combat::PlayWave(kGroundThornWave);
        combat::Launch(s, 886);
        Dummy(cast, 927, 150);
        return;
    case 2483:
        combat::PlayWave(kGroundThornWave);
        Dummy(cast, 915, 150);
        return;
    case 2518:
        combat::Launch(s, 886);
        Dummy(cast, 886, 300);
        Dummy(cast, 885, 200);
        Dummy(cast, 899, 999);
        combat::PlayWave("effect\\SR_RIDEINLIGHTNING.wav");
        return;
    case 2587:
        if (s) combat::Create(s, 1232, s->m_pos);
        return;
    default:
        return;
    }
}

}  // namespace

void PlayGroundSkillEffects(CGameMode& mode, const GROUNDSKILLSTRUCT& record, CGameActor* source, bool monster) {
    const GroundCast cast{mode, record, source, combat::CellPoint(mode, record.cellX, record.cellY)};
    if (!monster) {
        PlayPlayerRow(cast);
        return;
    }
    if (record.skillId == 712) combat::Launch(source, 409);
    if (record.skillId == 736) PsychicWaves(cast);
}
