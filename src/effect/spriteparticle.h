#pragma once
// A particle whose picture is a frame of an action file: one quad per layer
// of the current motion, borrowed from the renderer each draw. It holds one
// reference to its sprite and action files.
#include "effect/particle.h"

class CSprRes;
class CActRes;


class CSpriteParticle : public CParticle {
public:
    enum : int32_t { PLAY_LOOP = 0, PLAY_ONCE = 1, PLAY_HOLD = 2, PLAY_STILL = 3 };

    using CParticle::CParticle;
    ~CSpriteParticle() override;

    void Reset();
    void ReleaseResources() override;
    // Holds the named sprite (or action) file instead of the current one.
    void SetSprite(const char* fileName);
    void SetAct(const char* fileName);
    // Advances the animation and queues the current motion's layers.
    void Render();

    C3dVector m_spriteOffset;
    float m_spinStep = 0.0f;    // degrees added to m_angle per update
    float m_frameDelay = 0.0f;  // updates per motion (truncated)
    float m_speedStep = 0.0f;   // what some effects add to m_frameDelay per update
    CSprRes* m_sprite = nullptr;
    CActRes* m_act = nullptr;
    int32_t m_action = 0;
    int32_t m_frame = 0;  // current motion
    int32_t m_playMode = PLAY_LOOP;
};
