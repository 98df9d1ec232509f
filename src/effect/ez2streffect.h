#pragma once
// The effect that shows one effect animation file (.str): potions, fruits,
// states worn on the head, hats and the skill effects whose whole look lives
// in a .str file. It plays one effect-file particle, picks its file by effect
// id (the name table), keeps it at the effect position or on the owner's
// head, queues the id's sounds and decides when it ends.
#include <cstdint>
#include <string>

#include "effect/effect.h"

class CEZ2STRParticle;
class CGameActor;

// The map-placed effect-file effect: the map's effect data names its file.
inline constexpr int32_t kMapStrEffectId = 1412;
// Hats of the scripts' table: the hat index handed to the scripts is the
// effect id less this.
inline constexpr int32_t kHatScriptIndexBase = 1861;
// A fresh map effect plays this file until the map's data names another:
// "빨간포션.str" (the red potion).
inline constexpr const char* kDefaultMapStrFile = "\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str";

class CEZ2STREffect : public CEffect {
public:
    // The screen darkening of the enchanting intro rises to this alpha.
    static constexpr uint32_t kScreenTintLimit = 170;
    static constexpr uint32_t kScreenTintStep = 2;

    CEZ2STREffect();
    ~CEZ2STREffect() override;

    void SetDrawCallback(ParticleDrawCallback callback) override;
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override;
    void PlaySound() override;
    void AdvanceFraction(float fraction) override;
    void SetEndFrame(float frames) override;
    void SetRepeatCount(int32_t count) override;
    void SetStartDelay(int32_t milliseconds) override;
    void SetRotation(float degrees) override;
    // Plays the named file from now on (a new particle).
    void SetStrFileName(const std::string& name) override;
    void SetIntParam(int32_t flags) override;
    void SetScale(float scale) override;
    void SetAlpha(float alpha) override;

    // Picks the file of the effect id and loads it into the particle;
    // an id without a file leaves it unloaded.
    virtual void GetStrFileName(CEZ2STRParticle* particle, int32_t effectId);

    bool IsHatEffect() const;
    // Moves the particle onto the owner's head (in camera space); false when
    // the id is not worn on the head, the owner is gone or both offsets are
    // below 0.
    bool PlaceOnHead(CEZ2STRParticle* particle);
    float GetHatOffsetX(int32_t effectId, const std::string& fileName) const;
    int32_t GetHatOffsetY(int32_t effectId, CGameActor* actor) const;

    CEZ2STRParticle* m_strParticle = nullptr;
    std::string m_strFileName = kDefaultMapStrFile;
    bool m_adjustPositionWhenShrink = false;
    uint32_t m_screenTint = 0;  // ARGB

private:
    // The hat index of the scripts for the effect id.
    int32_t HatIndex() const { return m_effectId - kHatScriptIndexBase; }
    // Whether the life follows the owner instead of the particle's play.
    bool IsOwnerBound() const;
    bool IsHeadPlaced() const;
};

// The .str file the effect id plays (the map effect plays `mapFileName`);
// empty for an id without a file.
std::string EffectStrFileName(int32_t effectId, const std::string& mapFileName);

// The hat scripts' answers for a hat index; the defaults (false, 0, none)
// when the scripts or the function are missing or the call fails. A missing
// or failing function is reported once and then left alone (the effect
// manager keeps the list).
bool HatScriptFlag(const char* function, int32_t hatIndex);
int32_t HatScriptInt(const char* function, int32_t hatIndex);
double HatScriptNumber(const char* function, int32_t hatIndex);
// The hat's .str name; empty when the scripts give none.
std::string HatScriptName(int32_t hatIndex);
