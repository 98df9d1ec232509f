#pragma once
// The projectile sprites of ranged attacks: an arrow or bullet flying from a
// point to an actor or a point, and the one-shot attack sprite some plant
// monsters play at their target. The game mode makes them and the world
// owns them until their per-frame operation answers false.
#include <cstdint>

#include "actor/renderobject.h"

class CArrowEffect : public CRenderObject {
public:
    // 14: pointer to the start position, target id, pointer to the delay
    // (may be null), source job. 64: pointer to the start, pointer to the
    // end position, pointer to the delay.
    enum : int64_t { MSG_SHOOT_AT_ACTOR = 14, MSG_SHOOT_AT_POINT = 64 };
    // Frames a whole shot takes; shorter shots take fewer.
    static constexpr float kFlightFrames = 8.0f;
    // Below this distance the shot speeds up so that it still moves 5 units
    // a frame.
    static constexpr float kShortShot = 40.0f;
    // Projectiles fly this far above the points they are given.
    static constexpr float kHeightRaise = 10.0f;

    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The sprite stem (folder and name, without ".spr"/".act") of a job.
    static const char* ProjectileName(int32_t job);

    C3dVector m_start;
    C3dVector m_velocity;
    float m_speedFactor = 0.0f;
    float m_delay = 0.0f;
    C3dVector m_destination;
    int32_t m_targetId = 0;
    int32_t m_frameCount = 0;
    uint32_t m_startTime = 0;
    uint8_t m_started = 0;

private:
    void LoadSprite(const char* stem);
    void Start();
};

class CMandraAttackEffect : public CRenderObject {
public:
    // 14: target id, pointer to the delay (may be null), source job.
    enum : int64_t { MSG_PLAY_AT_TARGET = 14 };
    // The one job that plays its attack at a fixed motion speed.
    static constexpr int32_t kFixedSpeedJob = 1068;
    static constexpr float kFixedSpeed = 2.0f;

    CMandraAttackEffect();
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    static const char* AttackName(int32_t job);

    float m_delay = 0.0f;
    uint32_t m_startTime = 0;
};
