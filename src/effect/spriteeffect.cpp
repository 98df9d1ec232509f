/*
 * Shows one animated sprite whose files, timing, depth, height and end are read from a table by
 * effect id. Init takes the sprite from the pool and SetupSprite lays the row's settings over
 * common ones; Update then keeps it at its height above the effect's position, and IsAlive applies
 * the row's rule for the end. The row is looked up again by m_effectId at each of these steps.
 */
#include "effect/spriteeffect.h"

#include <algorithm>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/spritefx.h"
#include "gamemode/gamemode.h"

namespace {

using SH = CSpriteEffect::Height;
using SE = CSpriteEffect::End;
// A macro, since only string literals can be joined with the name that follows in each row.
#define IMMUNE_STEM SPRITEFX_FOLDER "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_"

// A negative play mode, depth bias, render flags or action, and a frame delay or size of 0, leave
// the particle's setting as it is: row 990 sets only the delay 4 and the size 1.5. An action of 0
// is a real choice, as in 1212. A row ending by PlayedOnce needs the play-once mode, because a
// looping sprite is not given the life that ends it.
constexpr CSpriteEffect::Row kSpriteRows[] = {
    {990, SPRITEFX_FOLDER "m_ef03", 4.0f, -1, -1.0f, -1, 1.5f, -1, SH::None, SE::Life},
    {1130, SPRITEFX_FOLDER "bakuretsu_hadou\\bakuretsu_hadou", 8.0f, 0, 0.0003f, 257, 0.0f, -1, SH::EightMounted, SE::Owner},
    {1147, SPRITEFX_FOLDER "EF_POPCORN\\EF_POPCORN", 8.0f, 1, 0.0003f, -1, 0.0f, -1, SH::Ten, SE::PlayedOnce},
    {1151, IMMUNE_STEM "NOTHING", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1152, IMMUNE_STEM "WATER", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1153, IMMUNE_STEM "GROUND", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1154, IMMUNE_STEM "FIRE", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1155, IMMUNE_STEM "WIND", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1156, IMMUNE_STEM "POISON", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1157, IMMUNE_STEM "SAINT", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1158, IMMUNE_STEM "DARKNESS", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1159, IMMUNE_STEM "TELEKINESIS", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1160, IMMUNE_STEM "UNDEAD", 0.0f, 0, 0.0003f, -1, 0.0f, -1, SH::TwentyFiveMounted, SE::Owner},
    {1184, SPRITEFX_FOLDER "crow_aura\\crow_aura", 8.0f, 0, 0.0003f, -1, 0.0f, -1, SH::None, SE::Owner},
    {1192, SPRITEFX_FOLDER "random_opt_spr\\yellow", 4.0f, 0, -1.0f, -1, 0.0f, -1, SH::Ten, SE::GroundItem},
    {1211, SPRITEFX_FOLDER "subject_aura\\subject_aura", 8.0f, 0, 0.0003f, 257, 0.0f, 2, SH::EightOnOwner, SE::Owner},
    {1212, SPRITEFX_FOLDER "subject_aura\\subject_aura", 8.0f, 0, 0.0003f, 257, 0.0f, 0, SH::EightOnOwner, SE::Owner},
    {1213, SPRITEFX_FOLDER "subject_aura\\subject_aura", 8.0f, 0, 0.0003f, 257, 0.0f, 1, SH::EightOnOwner, SE::Owner},
    {1231, SPRITEFX_FOLDER "book_of_dimension\\book_of_dimension", 4.0f, 1, -1.0f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1232, SPRITEFX_FOLDER "book_of_creatingstar\\book_of_creatingstar", 4.0f, 1, -1.0f, 257, 0.0f, -1, SH::None,
     SE::PlayedOnce},
    {1233, SPRITEFX_FOLDER "curse_explosion\\curse_explosion", 4.0f, 1, -1.0f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1234, SPRITEFX_FOLDER "soul_reaper\\soul_reaper", 4.0f, 1, -1.0f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1235, SPRITEFX_FOLDER "soul_shadow\\soul_shadow", 4.0f, 1, 0.0003f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1236, SPRITEFX_FOLDER "soul_fairy\\soul_fairy", 4.0f, 1, 0.0003f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1237, SPRITEFX_FOLDER "soul_falcon\\soul_falcon", 4.0f, 1, 0.0003f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1242, SPRITEFX_FOLDER "soul_explosion\\soul_explosion", 4.0f, 1, 0.0003f, 257, 0.0f, -1, SH::None, SE::PlayedOnce},
    {1419, SPRITEFX_FOLDER "c_amdarais_effect", 6.0f, 0, 0.0001f, 1, 0.0f, -1, SH::None, SE::Owner},
    {1617, SPRITEFX_FOLDER "black_bubble\\small\\blackbubble_small", 6.0f, 0, 0.0001f, 1, 0.0f, -1, SH::None, SE::Owner},
    {1618, SPRITEFX_FOLDER "black_bubble\\midium\\blackbubble_midium", 6.0f, 0, 0.0001f, 1, 0.0f, -1, SH::None,
     SE::Owner},
    {1619, SPRITEFX_FOLDER "black_bubble\\large\\blackbubble_large", 6.0f, 0, 0.0001f, 1, 0.0f, -1, SH::None, SE::Owner},
};
#undef IMMUNE_STEM

constexpr float kCommonFrameDelay = 2.0f;

// The owner's mount offset, truncated as the heights take it.
int32_t MountOffset(CGameActor& owner) { return static_cast<int32_t>(owner.GetMountHeightOffset()); }

}  // namespace

std::span<const CSpriteEffect::Row> CSpriteEffect::Table() { return kSpriteRows; }

const CSpriteEffect::Row* CSpriteEffect::FindRow(int32_t id) {
    // The first match wins, so an id must stand in one row only.
    const auto* row = std::find_if(std::begin(kSpriteRows), std::end(kSpriteRows), [id](const Row& r) { return r.id == id; });
    return row == std::end(kSpriteRows) ? nullptr : row;
}

void CSpriteEffect::Init() {
    CSpriteParticle* p = spritefx::TakeSprite(*this, kRenderFlags, 1);
    // With no sprite the list stays empty and the life is not set here; a PlayedOnce effect then
    // counts as over at the first check.
    if (!p) return;
    SetupSprite(*p);
    m_particles.push_back(p);
}

void CSpriteEffect::SetupSprite(CSpriteParticle& p) {
    p.m_flags |= CParticle::kLayerColourFlag;
    // The common values come first, as the row may replace them below.
    p.m_frameDelay = kCommonFrameDelay;
    p.m_alpha = 255;
    m_life = kLife;
    // An id outside the table (not made through the registry) shows nothing.
    const Row* row = FindRow(m_effectId);
    if (!row) return;
    spritefx::LoadSprite(p, row->stem);
    if (row->frameDelay > 0.0f) p.m_frameDelay = row->frameDelay;
    if (row->playMode >= 0) p.m_playMode = row->playMode;
    if (row->depthBias >= 0.0f) p.m_depthBias = row->depthBias;
    // Replaces the flags Init took the sprite with.
    if (row->renderFlags >= 0) p.m_renderFlags = row->renderFlags;
    if (row->size > 0.0f) p.m_size = row->size;
    if (row->action >= 0) p.m_action = row->action;
}

void CSpriteEffect::Update() {
    const Row* row = FindRow(m_effectId);
    const Height height = row ? row->height : Height::None;
    CGameActor* owner = GetEffectOwnerActor(m_ownerId);
    for (CSpriteParticle* p : m_particles) {
        // Counted before the height is chosen, so a sprite left in place for want of an owner
        // still animates.
        ++p->m_age;
        int32_t h = 0;
        switch (height) {
        case Height::None: break;
        case Height::Ten: h = 10; break;
        // The mount offset is cut to whole units: 5.7 gives 8 + 5 = 13 up.
        case Height::EightMounted: h = 8 + (owner ? MountOffset(*owner) : 0); break;
        case Height::TwentyFiveMounted: h = 25 + (owner ? MountOffset(*owner) : 0); break;
        case Height::EightOnOwner:
            if (!owner) continue;
            h = 8 + MountOffset(*owner);
            break;
        }
        p->m_pos = {m_pos.x, m_pos.y - static_cast<float>(h), m_pos.z};
    }
}

void CSpriteEffect::Render() {
    // At age 0 Update has not yet put the sprite at its height, so it is not drawn.
    for (CSpriteParticle* p : m_particles)
        if (p->m_age > 0) p->Render();
}

void CSpriteEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

bool CSpriteEffect::IsAlive() {
    const Row* row = FindRow(m_effectId);
    // An id outside the table shows nothing: it ends with its life.
    if (!row) return !IsLifeOver();
    switch (row->end) {
    case End::Owner: return IsOwnerPresent();
    case End::Life: return !IsLifeOver();
    case End::GroundItem: {
        // Here the owner id names an item on the ground, not an actor, and 0 names none.
        if (m_ownerId == 0) return false;
        CGameMode* mode = GetEffectGameMode();
        return mode && mode->m_world && mode->m_world->GetItem(static_cast<uint32_t>(m_ownerId)) != nullptr;
    }
    case End::PlayedOnce:
        // The sprite's Render sets its life to -1 once the last motion has passed, which
        // SpriteLives takes as over. Frames move only in Render, so it is drawing that brings this
        // end.
        return std::any_of(m_particles.begin(), m_particles.end(),
                           [](const CSpriteParticle* p) { return spritefx::SpriteLives(*p); });
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return IsOwnerPresent();
}
