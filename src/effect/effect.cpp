/*
 * Carries the part of an effect's life that the effect classes share. Step moves the effect to its
 * owner, measures the distance to the player, plays the sounds due on this frame and only then
 * runs the class's Update; Draw later relies on the far flag that Step left. Owners are kept as
 * ids and looked up in the current world on use, so an owner that has gone shows as a failed
 * lookup, which is also what ends a base effect.
 */
#include "effect/effect.h"

#include <bit>
#include <cmath>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "clientdata/optionbits.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

// Effect sounds: heard up to 250 units away, at full volume within 40.
constexpr int kSoundRange = 250;
constexpr int kSoundFullVolumeDistance = 40;

}  // namespace

CGameMode* GetEffectGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The player's own account id answers with m_player even when that is null, without trying the
// other lookups. For other ids an actor is tried before a skill, so the actor wins if both carry
// the number.
CGameActor* GetEffectOwnerActor(int32_t id) {
    CWorld* world = CurrentWorld();
    if (!world || id == 0) return nullptr;
    const CClientData* data = InstanceCClientData();
    if (data && static_cast<uint32_t>(id) == data->m_accountId) return world->m_player;
    const auto key = static_cast<uint32_t>(id);
    if (CGameActor* actor = world->GetGameActorByAID(key)) return actor;
    return world->GetSkill(key);
}

C3dVector& GetPlayerWorldPos(C3dVector& out) {
    out = {};
    CWorld* world = CurrentWorld();
    if (world && world->m_player) {
        out = world->m_player->m_pos;
        return out;
    }
    CGameMode* mode = GetEffectGameMode();
    const CClientData* data = InstanceCClientData();
    if (!mode || !data) return out;
    mode->CellToWorld(data->m_playerX, data->m_playerY, out.x, out.z);
    if (world && world->m_attr) out.y = world->m_attr->GetHeight(out.x, out.z);
    return out;
}

float RandomTenths(float a, float b) {
    if (a == b) return a;
    // Tenths beyond the int range (or NaN) cannot be drawn from: the lower
    // bound stands for the draw.
    const double lo = std::trunc(static_cast<double>(a) * 10.0);
    const double hi = std::trunc(static_cast<double>(b) * 10.0);
    constexpr double kLimit = 2147483647.0;
    // The comparisons are negated so that NaN, which fails every ordering, takes this exit too.
    // The limit on the difference keeps the spread within the int range.
    if (!(std::fabs(lo) <= kLimit) || !(std::fabs(hi) <= kLimit) || !(std::fabs(hi - lo) < kLimit)) return a;
    // Both ends can be drawn: 1.0 and 1.5 become 10 and 15, the spread is 6, and a draw of 8 gives
    // step 10 + 2, so 1.2.
    const auto spread = static_cast<int64_t>(std::fabs(hi - lo)) + 1;
    const int64_t step = static_cast<int64_t>(lo) + ClientRand() % spread;
    return static_cast<float>(step) * 0.1f;
}

float AngleDegrees2D(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (!(length > 0.0f)) return 0.0f;
    // Rounding can carry the cosine a hair past 1: acos would give NaN.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, x * (1.0f / length)));
    const float degrees = std::acos(cosine) / 3.141592f * 180.0f;
    // acos covers only 0 to 180, so the sign of y picks the half: (0, -1) has cosine 0, about 90
    // degrees, and comes out as about 270.
    return y < 0.0f ? 360.0f - degrees : degrees;
}

CEffect::CEffect(int32_t effectId) : m_effectId(effectId) {}

CEffect::~CEffect() = default;

void CEffect::QueueSound(int32_t kind, const char* wavName, int32_t frame, float height) {
    m_sounds.push_back({kind, frame, height, wavName ? wavName : ""});
}

void CEffect::SetTarget(int32_t targetId) {
    const CGameActor* target = GetEffectOwnerActor(targetId);
    // An id that names nothing leaves the earlier target and its position in place.
    if (!target) return;
    m_targetId = targetId;
    m_targetPos = target->m_pos;
}

void CEffect::SetParam(int32_t value) {
    // Repeating the current value must not run Init again. The field starts at -1, so passing -1
    // to a fresh effect does nothing.
    if (value == m_param) return;
    m_param = value;
    Init();
}

bool CEffect::IsOwnerPresent() const { return m_ownerId == 0 || GetEffectOwnerActor(m_ownerId) != nullptr; }

bool CEffect::CheckDistance() {
    C3dVector p;
    GetPlayerWorldPos(p);
    const float dx = p.x - m_pos.x, dy = p.y - m_pos.y, dz = p.z - m_pos.z;
    // Height counts in this distance, and exactly 130 is already far. Step reads m_isFar and not
    // the return value, so an override has to set the field.
    m_isFar = std::sqrt(dx * dx + dy * dy + dz * dz) >= kEffectFarDistance;
    return m_isFar;
}

void CEffect::Step(int32_t ownerId) {
    if (const CGameActor* owner = GetEffectOwnerActor(ownerId)) m_pos = owner->m_pos;
    CheckDistance();
    // Leaving before the counter moves freezes the effect: a sound due on this frame still plays
    // once the player is near again.
    if (m_isFar) return;
    if (!m_sounds.empty()) {
        // The listener is the player; without a player actor, the player's cell.
        C3dVector listener;
        GetPlayerWorldPos(listener);
        for (const EffectSoundEntry& sound : m_sounds) {
            if (sound.frame != m_frameCount) continue;
            if (sound.kind == EffectSoundEntry::KIND_WAVE) {
                CSoundMgr* sounds = InstanceCSoundMgr();
                if (sounds && !sound.wavName.empty())
                    sounds->PlayWave(sound.wavName, m_pos.x - listener.x, sound.height, m_pos.z - listener.z,
                                     kSoundRange, kSoundFullVolumeDistance, 1.0f);
            } else if (sound.kind == EffectSoundEntry::KIND_SHAKE) {
                if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0, 0, 0, 0);
            }
        }
    }
    Update();
    // Counted last, so the first near tick runs its sounds and Update as frame 0.
    ++m_frameCount;
}

void CEffect::Draw() {
    // Forcing lifts only the effects switch; the hidden-character and distance tests below still
    // apply.
    if (!m_forceRender) {
        const CGameMode* mode = GetEffectGameMode();
        if (mode && mode->m_effectsOn == 0) return;
    }
    const CClientData* data = InstanceCClientData();
    const bool ownedByPlayer = data && static_cast<uint32_t>(m_ownerId) == data->m_accountId;
    if (!ownedByPlayer) {
        // Another player character's effects hide with the character.
        if (const auto* pc = dynamic_cast<const CPc*>(GetEffectOwnerActor(m_ownerId))) {
            if (!pc->m_isVisible || !pc->m_notHidden) return;
            if (IsOptionBit2(static_cast<uint32_t>(pc->m_optionWord))) return;
        }
    }
    if (m_isFar) return;
    Render();
}

bool CEffect::RemoveIfDead() {
    if (IsAlive()) return false;
    if (CEffectMgr* manager = m_manager ? m_manager : InstanceCEffectMgr()) manager->DeleteEffect(this, true);
    return true;
}

// The two end numbers take slots 0 and 1 and the rest follow in order: 17 gives 17 - 16 + 1 = 2,
// and 41 gives 26, the last of the 27 slots.
int CEffect::InfoIndex(int32_t param) {
    if (param == kFirstInfoParam) return 0;
    if (param == kLastInfoParam) return 1;
    if (param > kFirstInfoParam && param < kLastInfoParam) return param - kFirstInfoParam + 1;
    return -1;
}

// The slots hold raw 32-bit patterns, so nothing is converted: a value written with SetInfoInt has
// to be read with GetInfoInt, since an integer 1 read here would be a tiny fraction.
float CEffect::GetInfoFloat(int32_t param) const {
    const int index = InfoIndex(param);
    return index < 0 ? 0.0f : std::bit_cast<float>(m_info[static_cast<size_t>(index)]);
}

int32_t CEffect::GetInfoInt(int32_t param) const {
    const int index = InfoIndex(param);
    return index < 0 ? 0 : std::bit_cast<int32_t>(m_info[static_cast<size_t>(index)]);
}

void CEffect::SetInfoFloat(int32_t param, float value) {
    const int index = InfoIndex(param);
    if (index >= 0) m_info[static_cast<size_t>(index)] = std::bit_cast<uint32_t>(value);
}

void CEffect::SetInfoInt(int32_t param, int32_t value) {
    const int index = InfoIndex(param);
    if (index >= 0) m_info[static_cast<size_t>(index)] = std::bit_cast<uint32_t>(value);
}
