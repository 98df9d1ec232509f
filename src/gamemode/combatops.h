#pragma once
// Steps the fight handlers share: finding the actors a report names, the
// world point of a cell, launching, aiming, creating and removing effects,
// and the sounds of skills. Every step does nothing for an absent actor.
#include <cstdint>

#include "3dlib/matrix.h"

class CEffect;
class CGameActor;
class CGameMode;
class CTevEffect;

namespace combat {

// The player's own object for the player's account id, else the listed
// actor of the id; null without a world or an actor.
CGameActor* FindActor(const CGameMode& mode, uint32_t id);
bool IsOwnId(uint32_t id);
bool IsLocalPlayer(const CGameMode& mode, const CGameActor* actor);

// The centre of a cell in world x and z with the ground height there.
C3dVector CellPoint(const CGameMode& mode, int32_t cellX, int32_t cellY);

// The effects of the current map are kept small: skills choose their
// alternate effect ids (the client data's minimised-effects flag).
bool AlternateEffects();

// A classic effect on the actor (no offset, angle 0); null when none.
CTevEffect* Launch(CGameActor* actor, int32_t effectId);
// Effect message 14: the effect turns toward (or is given) the point.
void Aim(CTevEffect* effect, const C3dVector& point);
// Message 14 with (firstId, secondId, 0), the second id also kept exact.
void AimAtActors(CTevEffect* effect, uint32_t firstId, uint32_t secondId);
// Effect message 44 with the value.
void SetEffectLevel(CTevEffect* effect, int32_t value);
// An effect of the effect manager owned by the actor (at the point given,
// else a zero vector); null without the actor or when the manager has no
// class for the id.
CEffect* Create(CGameActor* owner, int32_t effectId, const C3dVector& at = {}, int32_t secondId = 0,
                int32_t param = -1);
// A map effect (no owner) of the effect manager at the point.
CEffect* CreateMapEffect(int32_t effectId, const C3dVector& at, int32_t param = -1);
// Removes one attached effect of the id (actor message 109).
void RemoveOne(CGameActor* actor, int32_t effectId);
// Removes the effect while the actor reports it; a pass that removes
// nothing ends the loop, so a removal that is put off cannot hang the frame.
void RemoveAll(CGameActor* actor, int32_t effectId);
// A floating number over the actor (actor message 88, kind 114).
void ShowNumber(CGameActor* actor, int64_t value, uint32_t colour);

// A wave at the listener, or relative to it.
void PlayWave(const char* name, const C3dVector& at = {});
// A wave at `where` seen from `from` (x and z differences, height 0).
void PlayWaveFrom(const char* name, const CGameActor& where, const CGameActor& from);

// The game mode's 650 ms view shake.
void Shake(CGameMode& mode);

// The skill call-out over its user (game mode message 86 with the skill,
// the user or none, and the value shown: mostly the level).
void SkillCallOut(CGameMode& mode, int32_t skillId, CGameActor* user, int32_t value);
// A monster's own motion for the skill from the monster skill-motion table;
// false (the motion unchanged) when the table has none.
bool PlayMonsterSkillMotion(CGameActor& monster, int32_t skillId);

// The facing of the actor plus the camera's turn, in [0, 360) when the
// facing is.
float FacingWithCamera(const CGameMode& mode, const CGameActor& actor);

}  // namespace combat
