#pragma once
// The map's own emitters made from the world file: effect launchers and
// ambient sound sources. Message MSG_SOURCE_RECORD with the file's record in
// argument 1 sets each up.
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

class CEffectMaker : public CAbleToMakeEffect {
public:
    // Launches its effect every period while the player is near; the counter
    // runs on while he is away. Always stays in the world.
    bool OnProcess() override;
    // An emitter shows nothing itself.
    void Render(const C3dMatrix&) override {}
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    int32_t m_counter = 360;
    int32_t m_period = 360;
    int32_t m_effectId = -1;
    int32_t m_param[4] = {0, 0, 0, 0};
};

class CSoundMaker : public CRenderObject {
public:
    CSoundMaker();
    // Plays its wave at the edge of its area nearest the player, once per
    // period, while the player is close. Always stays in the world.
    bool OnProcess() override;
    void Render(const C3dMatrix&) override {}
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    std::string m_waveName;
    float m_volume = 100.0f;
    int32_t m_width = 3;  // extent along x; 0 disables the source
    int32_t m_height = 3;  // extent along z
    float m_range = 1.0f;
    float m_cycle = 0;     // seconds
    float m_diagonal = 0;  // of width and height
    uint32_t m_lastPlay = 0;
    uint32_t m_period = 0;  // ms between two plays
};
