#pragma once
// Patterns on or just above the ground around an effect's position: a magic
// circle with turning ribbon rings above it (1025), a pair of spinning floor
// discs (1056), a floating animated paw (1039) and a patch of demon ground
// laid on the map's own ground cells (1555). The magic floor and the paw can
// be map effects that the map's effect script tunes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/ribboneffects.h"

class CParticle;
class CMultiTexParticle;

class CMagicFloorEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1025;
    static constexpr int32_t kRingSegments = 21;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // The circle takes size (42), angle (17) and alpha (19) of the info block.
    void OnInfoChanged() override;

    const std::vector<CParticle*>& GetCircle() const { return m_circleParticles; }
    const std::vector<CParticle*>& GetRibbons() const { return m_ribbonParticles; }

private:
    void BuildCircle();
    void BuildRibbons(int32_t layout);
    void MoveRibbonSegment(CParticle& particle);

    RibbonSegment m_lastEdge;
    std::vector<CParticle*> m_circleParticles;
    std::vector<CParticle*> m_ribbonParticles;
};

class CCommonFloorEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1056;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    void OnInfoChanged() override;
    void SetColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(std::string name) override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }

private:
    std::vector<CParticle*> m_particles;
};

class CEvilsPawEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1039;
    static constexpr size_t kTextureCount = 20;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // Lasts as long as its map.
    bool IsAlive() override { return true; }
    // Restarts the animation and applies size and offset again.
    void OnInfoChanged() override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }
    const std::vector<std::string>& GetTextureNames() const { return m_textureNames; }
    int32_t GetTextureIndex() const { return m_textureIndex; }

    int32_t m_frameDelay = 5;  // each picture shows m_frameDelay + 1 updates
    int32_t m_pawSize = 50;
    C3dVector m_pawOffset{0.0f, -40.0f, 0.0f};  // the paw floats above the position

private:
    void SetupParticle(CParticle& particle) const;

    std::vector<CParticle*> m_particles;
    int32_t m_frameCountdown = 5;
    std::vector<std::string> m_textureNames;
    int32_t m_textureIndex = 0;
};

class CEvilLandEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1555;
    // The side is the skill unit's range doubled, and the server sends the
    // range as a signed byte: no unit asks for more than 2 x 127 cells. A
    // larger parameter would allocate its square in particles at once.
    static constexpr int32_t kMaxSide = 2 * 127;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    const std::vector<CMultiTexParticle*>& GetCells() const { return m_particles; }
    // The cells' side: the creation parameter within 0 and kMaxSide.
    int32_t Side() const;

private:
    std::vector<CMultiTexParticle*> m_particles;
};
