// The sounds and render flags of the effect-file effects, queued once when
// the effect starts.
#include <span>

#include "base/random.h"
#include "effect/effectregistry.h"
#include "effect/ez2streffect.h"
#include "effect/ez2strparticle.h"

namespace {

// PlaySound queues one entry for each of these. The wave name is handed on as written, so the
// table must hold the folder where one is wanted: most names start with "effect\\", the heal and
// axe tornado names do not.
struct StrSound {
    const char* wave;  // null: a shake of the view
    int32_t frame;
};

// The spans own nothing; they point at the constexpr arrays below, which live as long as the
// program. A row may have no sounds and then only sets the flags.
struct StrSoundRow {
    std::span<const EffectIdRange> ids;
    std::span<const StrSound> sounds;
    int32_t renderFlags;  // 0 keeps the flags
};

// All three flag values share the bits of kStartFlags: 13 is 5 + 8 and 517 is 5 + 512.
constexpr int32_t kBeforeCharacterFlags = 13;  // drawn before the characters
constexpr int32_t kScreenOverlayFlags = 517;
// Differs from a 0 in the row: 5 is written over whatever the particle had, while 0 leaves its
// flags alone.
constexpr int32_t kStartFlags = 5;

// Both ends of a range count, so a single id is written twice. The heal ids 204 to 207 and 210
// interleave with the inhale ids 208, 209 and 211, which is why each list needs two ranges.
constexpr EffectIdRange kHealIds[] = {{204, 207}, {210, 210}};
constexpr StrSound kHealSounds[] = {{"_heal_effect.wav", 0}};
constexpr EffectIdRange kInhaleIds[] = {{208, 209}, {211, 211}};
// "effect\흡기.wav"
constexpr StrSound kInhaleSounds[] = {{"effect\\\xc8\xed\xb1\xe2.wav", 0}};
constexpr EffectIdRange kHammerIds[] = {{1062, 1062}};
constexpr StrSound kHammerSounds[] = {{"effect\\RL_HAMMER_OF_GOD.wav", 0}};
constexpr EffectIdRange kStemSpearIds[] = {{1101, 1101}};
constexpr StrSound kStemSpearSounds[] = {{"effect\\su_stemspear.wav", 0}};
constexpr EffectIdRange kTunaBellyIds[] = {{1102, 1102}};
constexpr StrSound kTunaBellySounds[] = {{"effect\\su_tunabelly.wav", 0}};
constexpr EffectIdRange kScratchIds[] = {{1103, 1103}};
constexpr StrSound kScratchSounds[] = {{"effect\\su_scratch.wav", 0}};
constexpr EffectIdRange kScarOfTarouIds[] = {{1107, 1107}};
constexpr StrSound kScarOfTarouSounds[] = {{"effect\\su_scaroftarou.wav", 0}};
constexpr EffectIdRange kPickyPeckIds[] = {{1109, 1109}};
constexpr StrSound kPickyPeckSounds[] = {{"effect\\su_pickypeck.wav", 0}};
constexpr EffectIdRange kBunchOfShrimpIds[] = {{1116, 1116}};
constexpr StrSound kBunchOfShrimpSounds[] = {{"effect\\su_brunchofshrimp.wav", 0}};
constexpr EffectIdRange kGroomingIds[] = {{1123, 1123}};
constexpr StrSound kGroomingSounds[] = {{"effect\\su_grooming.wav", 0}};
constexpr EffectIdRange kChatteringIds[] = {{1124, 1124}};
constexpr StrSound kChatteringSounds[] = {{"effect\\su_chattering.wav", 0}};
constexpr EffectIdRange kHissIds[] = {{1126, 1126}};
constexpr StrSound kHissSounds[] = {{"effect\\su_hiss.wav", 0}};
constexpr EffectIdRange kPowerOfFlockIds[] = {{1127, 1127}};
constexpr StrSound kPowerOfFlockSounds[] = {{"effect\\su_powerofflock.wav", 0}};
constexpr EffectIdRange kSpiritIds[] = {{1129, 1129}};
constexpr StrSound kSpiritSounds[] = {{"effect\\su_svg_spirit.wav", 0}};
constexpr EffectIdRange kVermillionIds[] = {{1162, 1162}};
// The entries need not be sorted, since each carries its own frame: the five shakes stand after
// the waves though the first is due at frame 50. Several entries may share a frame, as the two
// waves at 0 or the wave and the shake at 200.
constexpr StrSound kVermillionSounds[] = {
    {"effect\\wizard_meteo.wav", 0},       {"effect\\hunter_blastmine.wav", 0}, {"effect\\hunter_blastmine.wav", 10},
    {"effect\\wizard_meteo.wav", 20},      {"effect\\wizard_meteo.wav", 50},    {"effect\\wizard_meteo.wav", 80},
    {"effect\\wizard_meteo.wav", 100},     {"effect\\wizard_meteo.wav", 130},   {"effect\\wizard_meteo.wav", 140},
    {"effect\\wizard_meteo.wav", 180},     {"effect\\wizard_meteo.wav", 200},   {nullptr, 50},
    {nullptr, 100},                        {nullptr, 150},                      {nullptr, 200},
    {nullptr, 250}};
constexpr EffectIdRange kMeteorStormIds[] = {{1163, 1163}};
constexpr StrSound kMeteorStormSounds[] = {{"effect\\wizard_meteor.wav", 0}, {nullptr, 40}};
constexpr EffectIdRange kAxeTornadoIds[] = {{1364, 1364}, {1495, 1495}};
constexpr StrSound kAxeTornadoSounds[] = {{"ice_titan_attack.wav", 5}};
constexpr EffectIdRange kCannonSpearIds[] = {{1408, 1408}, {1519, 1519}};
constexpr StrSound kCannonSpearSounds[] = {{"effect\\EF_hit2.wav", 10}, {"effect\\EF_hit4.wav", 20}};
constexpr EffectIdRange kCriticalIds[] = {{1411, 1411}};
constexpr StrSound kCriticalSounds[] = {{"effect\\EF_hit2.wav", 0}};
constexpr EffectIdRange kCometIds[] = {{1413, 1413}, {1534, 1534}};
// "effect\g크레이지위드.wav"
constexpr StrSound kCometSounds[] = {{"effect\\g\xc5\xa9\xb7\xb9\xc0\xcc\xc1\xf6\xc0\xa7\xb5\xe5.wav", 0}};
constexpr EffectIdRange kCartCastIds[] = {{1423, 1423}, {1500, 1500}};
constexpr StrSound kCartCastSounds[] = {{"effect\\EF_BeginSpell.wav", 0}};
// Ids that only need the flags. An id with sounds of its own must stay out of this list and carry
// the flags in its own row: 1364, 1408 and 1423 are missing here for that reason.
constexpr EffectIdRange kBeforeCharacterIds[] = {
    {1255, 1255}, {1259, 1259}, {1270, 1273}, {1275, 1275}, {1277, 1277}, {1283, 1284}, {1287, 1287},
    {1289, 1290}, {1297, 1297}, {1311, 1311}, {1313, 1313}, {1348, 1348}, {1354, 1354}, {1356, 1356},
    {1359, 1359}, {1361, 1361}, {1366, 1366}, {1368, 1368}, {1370, 1370}, {1372, 1372}, {1379, 1379},
    {1385, 1385}, {1387, 1387}, {1414, 1415}, {1417, 1417}, {1429, 1429}, {1436, 1440}, {1442, 1442},
    {1451, 1453}, {1455, 1456}, {1460, 1460}, {1462, 1462}, {1464, 1464}, {1486, 1486}, {1489, 1489},
    {1491, 1491}, {1493, 1493}, {1497, 1498}, {1502, 1502}, {1504, 1504}, {1506, 1506}, {1535, 1536},
    {1538, 1538}, {1596, 1596}, {1598, 1598}};
constexpr EffectIdRange kEnchantIds[] = {{1607, 1608}};
constexpr EffectIdRange kEnchantFailIds[] = {{1609, 1609}};
constexpr StrSound kEnchantFailSounds[] = {{nullptr, 180}};
constexpr EffectIdRange kWaveIds[] = {{1611, 1616}};

// Searched from the top, and the first row that holds the id ends the search. An id placed in two
// rows would get the sounds and flags of the upper one only.
constexpr StrSoundRow kStrSoundRows[] = {
    {kHealIds, kHealSounds, 0},
    {kInhaleIds, kInhaleSounds, 0},
    {kHammerIds, kHammerSounds, 0},
    {kStemSpearIds, kStemSpearSounds, 0},
    {kTunaBellyIds, kTunaBellySounds, 0},
    {kScratchIds, kScratchSounds, 0},
    {kScarOfTarouIds, kScarOfTarouSounds, 0},
    {kPickyPeckIds, kPickyPeckSounds, 0},
    {kBunchOfShrimpIds, kBunchOfShrimpSounds, 0},
    {kGroomingIds, kGroomingSounds, 0},
    {kChatteringIds, kChatteringSounds, 0},
    {kHissIds, kHissSounds, 0},
    {kPowerOfFlockIds, kPowerOfFlockSounds, 0},
    {kSpiritIds, kSpiritSounds, 0},
    {kVermillionIds, kVermillionSounds, 0},
    {kMeteorStormIds, kMeteorStormSounds, 0},
    {kAxeTornadoIds, kAxeTornadoSounds, kBeforeCharacterFlags},
    {kCannonSpearIds, kCannonSpearSounds, kBeforeCharacterFlags},
    {kCriticalIds, kCriticalSounds, 0},
    {kCometIds, kCometSounds, 0},
    {kCartCastIds, kCartCastSounds, kBeforeCharacterFlags},
    {kBeforeCharacterIds, {}, kBeforeCharacterFlags},
    {kEnchantIds, {}, kScreenOverlayFlags},
    {kEnchantFailIds, kEnchantFailSounds, kScreenOverlayFlags},
    {kWaveIds, {}, kStartFlags},
};

// Handled apart from the table, whose rows can express neither a chance nor a height.
constexpr int32_t kQuagmireEffectId = 1161;
constexpr int32_t kQuagmireSoundChance = 12;  // heard once in this many
constexpr float kQuagmireSoundHeight = -100.0f;

}  // namespace

// Exactly one of three ways is taken: the quagmire's own sound, the hat script's flag, or the
// first matching table row. An id in none of them queues nothing and leaves the flags as they are.
void CEZ2STREffect::PlaySound() {
    if (m_effectId == kQuagmireEffectId) {
        // One remainder out of twelve passes, so about 11 of 12 quagmire effects stay silent.
        if (ClientRand() % kQuagmireSoundChance == 0)
            QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\wizard_quagmire.wav", 0, kQuagmireSoundHeight);
        return;
    }
    // Both conditions count: hat effects below the base still go through the table. Those at or
    // above it return even when the script sets no flag, so a table row for such an id would have
    // no effect.
    if (IsHatEffect() && m_effectId >= kHatScriptIndexBase) {
        // The particle is tested first, so the script is not asked when there is nothing to put
        // the flags on.
        if (m_strParticle && HatScriptFlag("IsRenderBeforeCharacter", HatIndex()))
            m_strParticle->m_renderFlags = kBeforeCharacterFlags;
        return;
    }
    for (const StrSoundRow& row : kStrSoundRows) {
        if (!IsIdInRanges(row.ids, m_effectId)) continue;
        for (const StrSound& sound : row.sounds) {
            // A null wave must be caught here, since it marks a shake and is no name to play.
            if (sound.wave)
                QueueSound(EffectSoundEntry::KIND_WAVE, sound.wave, sound.frame, 0.0f);
            else
                QueueSound(EffectSoundEntry::KIND_SHAKE, nullptr, sound.frame, 0.0f);
        }
        // The whole flag word is replaced, not merged, so bits set earlier, such as
        // kLayerDrawnFlag, are lost. The sounds above are queued even when there is no particle.
        if (row.renderFlags != 0 && m_strParticle) m_strParticle->m_renderFlags = row.renderFlags;
        return;
    }
}
