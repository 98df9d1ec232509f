/*
 * Runs the map's effect launchers and ambient sounds. A source record sent as a message fills in
 * an emitter's position, timing and parameters; after that each OnProcess call measures the
 * distance to the current player and fires once the emitter's own timer has run out. Effect
 * launchers count calls, while sound sources compare clock milliseconds. Without a player neither
 * fires, though the effect counter still advances.
 */
#include "actor/mapemitters.h"

#include <cmath>
#include <cstring>

#include "3dlib/floatconv.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/random.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/worldres.h"

namespace {

// Emitters work only while the player is this close (ground distance).
constexpr float kNearDistance = 130.0f;
// A sound is heard only while its area's edge is this close.
constexpr float kHearingDistance = 75.0f;
// The message a launched map effect gets with the emitter's four parameters.
constexpr int64_t kMsgEffectParams = 46;

// Null when any link from the mode manager to the player is absent, so callers must test it.
const CRenderObject* WorldPlayer() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

}  // namespace

bool CEffectMaker::OnProcess() {
    const CRenderObject* player = WorldPlayer();
    // The counter is not capped while the player is away, so an overdue launcher fires on the
    // first call after he comes near.
    if (player && GetDistance(player->m_pos.x, player->m_pos.z) < kNearDistance && m_counter >= m_period) {
        m_counter = 0;
        if (CTevEffect* effect = LaunchEffect(m_effectId, C3dVector{}, 0.0f))
            effect->SendMsg(this, kMsgEffectParams, reinterpret_cast<intptr_t>(m_param));
    }
    // Also runs after a reset: with a period of 3 the next tests see 1, 2 and 3, so launches are 3
    // calls apart.
    ++m_counter;
    return true;
}

// Backdated by 4 s, so a source with a shorter period can sound on its first frame in earshot.
CSoundMaker::CSoundMaker() { m_lastPlay = platform::timeGetTime() - 4000; }

bool CSoundMaker::OnProcess() {
    const CRenderObject* player = WorldPlayer();
    if (m_width == 0 || !player) return true;
    const float px = player->m_pos.x;
    const float pz = player->m_pos.z;
    if (GetDistance(px, pz) - (m_diagonal + m_range) > kNearDistance) return true;
    // The point where the line toward the player leaves the source's area.
    float dx = px - m_pos.x;
    const float dz = pz - m_pos.z;
    // Keeps the slope finite when the player is straight along z from the centre; the sign is kept
    // because signX is taken from it.
    if (std::fabs(dx) < 0.001f) dx = std::signbit(dx) ? -0.001f : 0.001f;
    const float slope = dz / dx;
    const float signX = dx > 0.0f ? 1.0f : -1.0f;
    const float signZ = dz > 0.0f ? 1.0f : -1.0f;
    const float halfW = static_cast<float>(m_width) / 2.0f;
    const float halfH = static_cast<float>(m_height) / 2.0f;
    float x, z;
    // A flat line leaves through a side across x, a steep one through a side across z. For a 10 by
    // 10 area and a player at offset (20, 10) the slope is 0.5 and the exit point is (5, 2.5) from
    // the centre.
    if (static_cast<float>(static_cast<int64_t>(m_height) / m_width) >= std::fabs(slope)) {
        x = m_pos.x + halfW * signX;
        z = m_pos.z + halfW * signX * slope;
    } else {
        x = m_pos.x + halfH * signZ / slope;
        z = m_pos.z + halfH * signZ;
    }
    const float edgeDistance = std::sqrt((px - x) * (px - x) + (pz - z) * (pz - z));
    if (edgeDistance - m_range > kHearingDistance || m_waveName.empty()) return true;
    const uint32_t now = platform::timeGetTime();
    // Tested after the distance, so a source out of earshot does not restart its period.
    if (now - m_lastPlay <= m_period) return true;
    m_lastPlay = now;
    if (CSoundMgr* sound = InstanceCSoundMgr())
        sound->PlayWave(m_waveName, x - px, 0.0f, z - pz, TruncToInt32(m_range), TruncToInt32(m_range / 6.0f),
                        m_volume);
    return true;
}

void CEffectMaker::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t, int64_t, int64_t) {
    if (message != MSG_SOURCE_RECORD || arg1 == 0) return;
    const auto* source = reinterpret_cast<const CRswEffect*>(static_cast<intptr_t>(arg1));
    m_effectId = source->effectId;
    // Copies the four bytes of each parameter as they are, with no numeric conversion.
    for (int i = 0; i < 4; ++i) std::memcpy(&m_param[i], &source->param[i], sizeof(int32_t));
    m_pos = source->position;
    const float p = source->emitSpeed;
    if (m_effectId == 45) {
        // This emitter keeps its launches apart by a random share of a tenth.
        const int32_t k = static_cast<int32_t>(p / 10);
        // For p = 100, k is 10 and the period falls between 95 and 104. Below 10, k is 0 and the
        // guard avoids a modulo by zero.
        m_period = static_cast<int32_t>(p - p / 20 + (k > 0 ? ClientRand() % k : 0));
        const int32_t span = static_cast<int32_t>(p) + 1;
        m_counter = span > 0 ? ClientRand() % span : 0;
    } else {
        // The first emission comes within 24 frames.
        m_period = static_cast<int32_t>(p);
        m_counter = static_cast<int32_t>(p - static_cast<float>(ClientRand() % 24));
    }
}

void CSoundMaker::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t, int64_t, int64_t) {
    if (message != MSG_SOURCE_RECORD || arg1 == 0) return;
    const auto* source = reinterpret_cast<const CRswSound*>(static_cast<intptr_t>(arg1));
    m_waveName = source->waveName;
    m_pos = source->position;
    m_volume = source->volume;
    m_width = source->width;
    m_height = source->height;
    m_range = source->range;
    m_cycle = source->cycle;
    m_diagonal = std::sqrt(static_cast<float>(m_width) * static_cast<float>(m_width) +
                           static_cast<float>(m_height) * static_cast<float>(m_height));
    m_period = TruncToUint32(static_cast<double>(m_cycle) * 1000.0);
}
