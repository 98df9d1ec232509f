#pragma once
// One animated sprite chosen by effect id: the element-immunity marks, auras,
// books and soul effects, the popcorn, the ground item's glow and the bubbles.
// The ids, their files and settings are one table; a few rules place the
// sprite and decide when the effect ends.
#include <cstdint>
#include <span>
#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

class CSpriteEffect : public CEffect {
public:
    // Where the sprite sits: the effect position raised by a height.
    enum class Height : uint8_t {
        None,            // at the effect position
        Ten,             // 10 up
        EightMounted,    // 8 plus the owner's mount offset up (8 without owner)
        TwentyFiveMounted,  // 25 plus the owner's mount offset up (25 without owner)
        EightOnOwner,    // 8 plus the mount offset up; stays put without owner
    };
    // What ends the effect.
    enum class End : uint8_t { Owner, Life, GroundItem, PlayedOnce };

    struct Row {
        int32_t id;
        const char* stem;     // the sprite and action files' name without ".spr" / ".act"
        float frameDelay;     // 0: the common 2.0
        int8_t playMode;      // -1: loops
        float depthBias;      // -1: none
        int32_t renderFlags;  // -1: the common 512
        float size;           // 0: the particle's own
        int32_t action;       // -1: the first
        Height height;
        End end;
    };

    static constexpr int32_t kRenderFlags = 512;
    static constexpr int32_t kLife = 100;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override;

    // The table of the class's ids; the row of an id, or null outside it.
    static std::span<const Row> Table();
    static const Row* FindRow(int32_t id);

    std::vector<CSpriteParticle*> m_particles;

private:
    void SetupSprite(CSpriteParticle& p);
};
