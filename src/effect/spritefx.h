#pragma once
// What the sprite and quad effects about an actor share: taking a tagged
// sprite from the pool, giving a list of particles back, the sound every one
// of them starts with, and the folder their pictures lie in.
#include <cstdint>
#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/effectmemorymgr.h"
#include "effect/spriteparticle.h"

namespace spritefx {

// "이팩트\" (the effects folder of the sprites).
#define SPRITEFX_FOLDER "\xC0\xCC\xC6\xD1\xC6\xAE\\"

// A sprite at the effect's position with its tags written (kind 1); null
// when the pool has none.
inline CSpriteParticle* TakeSprite(const CEffect& effect, int32_t renderFlags, int32_t index, int32_t group = 0) {
    CSpriteParticle* p = AllocSpriteParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, renderFlags);
    if (!p) return nullptr;
    p->m_effectId = effect.m_effectId;
    p->m_kind = 1;
    p->m_index = index;
    p->m_group = group;
    return p;
}

// A sprite with its picture and its action file ("<stem>.spr", "<stem>.act").
inline void LoadSprite(CSpriteParticle& p, const std::string& stem) {
    p.SetSprite((stem + ".spr").c_str());
    p.SetAct((stem + ".act").c_str());
}

// Every particle of the list back to its pool; the list is left empty.
template <class T>
void FreeAll(std::vector<T*>& particles) {
    for (T* p : particles) FreeParticle(p);
    particles.clear();
}

// The wave an effect starts with, on its first step.
inline void QueueStartWave(CEffect& effect, const char* wavName) {
    effect.QueueSound(EffectSoundEntry::KIND_WAVE, wavName, 0, 0.0f);
}

// Whether a sprite of a play-once or looping action is still to be shown:
// an endless one (life 0), or one whose life in seconds has not run out. A
// play-once sprite without its files counts as done: it never reaches a last
// frame, so its life would stay 0 and the effect it belongs to would never
// end, one more left behind with every cast.
inline bool SpriteLives(const CSpriteParticle& p) {
    if (p.m_playMode == CSpriteParticle::PLAY_ONCE && (!p.m_sprite || !p.m_act)) return false;
    return p.m_life == 0.0f || p.m_life * 60.0f > static_cast<float>(p.m_age);
}

// A quad corner at a point (its other fields stay).
inline void SetCorner(TLVertex& v, const C3dVector& at) {
    v.x = at.x;
    v.y = at.y;
    v.z = at.z;
}

// The cells a side of a field that grows with the skill level: 3 for levels 1
// and 2, 5 for 3 and 4, 7 for 5; `otherwise` for any other level.
constexpr int32_t LevelSquareSide(int32_t level, int32_t otherwise) {
    switch (level) {
    case 1:
    case 2: return 3;
    case 3:
    case 4: return 5;
    case 5: return 7;
    default: return otherwise;
    }
}

}  // namespace spritefx
