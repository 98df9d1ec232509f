#include "actor/mapemitters.h"

#include <cstring>

#include "base/random.h"
#include "resource/worldres.h"

void CEffectMaker::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t, int64_t, int64_t) {
    if (message != MSG_SOURCE_RECORD || arg1 == 0) return;
    const auto* source = reinterpret_cast<const CRswEffect*>(static_cast<intptr_t>(arg1));
    m_effectId = source->effectId;
    for (int i = 0; i < 4; ++i) std::memcpy(&m_param[i], &source->param[i], sizeof(int32_t));
    m_pos = source->position;
    const float p = source->emitSpeed;
    if (m_effectId == 45) {
        // This emitter keeps its launches apart by a random share of a tenth.
        const int32_t k = static_cast<int32_t>(p / 10);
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
}
