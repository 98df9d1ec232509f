#pragma once
// The map's own emitters made from the world file: effect launchers and
// ambient sound sources. Message MSG_SOURCE_RECORD with the file's record in
// argument 1 sets each up.
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

class CEffectMaker : public CAbleToMakeEffect {
public:
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                 int64_t arg4) override;

    int32_t m_counter = 360;
    int32_t m_period = 360;
    int32_t m_effectId = -1;
    int32_t m_param[4] = {0, 0, 0, 0};
};

class CSoundMaker : public CRenderObject {
public:
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                 int64_t arg4) override;

    std::string m_waveName;
    float m_volume = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_range = 0;
    float m_cycle = 0;  // seconds
};
