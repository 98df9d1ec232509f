#pragma once
// What the game mode's input pass shares between its parts: the modifier
// keys, the friend-or-foe rules, the companion commands and the window ids
// it looks at.
#include <cstdint>

class CGameActor;
class CGameMode;
struct ActorPickEntry;
class UIMacroReporterWnd;

namespace playerinput {

// Windows the input pass looks at.
inline constexpr int32_t kMenuWnd = 18;
inline constexpr int32_t kChatRoomWnd = 28;
inline constexpr int32_t kExchangeWnd = 31;
inline constexpr int32_t kItemStoreWnd = 33;
inline constexpr int32_t kCollectionWnd = 196;
// Pick kinds.
inline constexpr int32_t kPickActor = 0;
inline constexpr int32_t kPickItem = 1;
inline constexpr int32_t kPickGroundSkill = 2;
inline constexpr int32_t kPickPet = 3;
inline constexpr int32_t kPickCompanion = 4;
inline constexpr int32_t kWarpPortalClass = 45;
inline constexpr int32_t kStateDead = 3;
// Repeated move requests while the left button is held.
inline constexpr uint32_t kMoveRepeatInterval = 600;

// A press of this frame (a double-click is a press too).
bool ButtonPressed(int32_t state);
bool ShiftHeld();
bool CtrlHeld();
bool AltHeld();

// The pending skill is aimed at an actor (use kinds 2 and 4).
bool SkillAim(const CGameMode& mode);
// The rules of a monster and of another player (the pick may be null).
bool MonsterHostile(const CGameMode& mode, CGameActor* actor);
bool PlayerHostile(const CGameMode& mode, const ActorPickEntry* pick, CGameActor* actor);
// The rule of a press on another player that the pick step handles itself.
bool DirectClickHostile(const CGameMode& mode, const ActorPickEntry& pick);
bool IsGuildWarMap(const CGameMode& mode);
// A rule property of the current map (7 party battle, 8 guild battle).
bool MapHasProperty(int32_t property);

// Whether the homunculus (side 0) or the mercenary (side 1) is out.
bool CompanionPresent(int32_t side);
// One companion's selection and attack command on an actor (the press of
// its button with ALT); true when the press was used.
bool CompanionActorSelect(CGameMode& mode, int32_t side, uint32_t targetId);
// The homunculus and mercenary commands on an actor (the press of the
// companion's button with ALT, then a companion skill aimed at it); true
// when a press was used.
bool CompanionActorCommand(CGameMode& mode, uint32_t targetId, bool hostile);
// On a guild-war map, whether the owner of a companion spares it: an owner
// of the player's or an allied guild, or the player himself, unless an
// ally-target skill is aimed with the no-shift switch or SHIFT.
bool GuildWarOwnerSpares(const CGameMode& mode, const CGameActor* companion);
// The same on the ground cell; true when the ground step ends.
bool CompanionGroundCommand(CGameMode& mode, int32_t x, int32_t y);
// The companion's actor with its loaded script (side 0 the homunculus,
// 1 the mercenary), or null.
CGameActor* CompanionWithAi(const CGameMode& mode, int32_t side);
// The bot report window while it picks in the kind given (0 characters,
// 1 an area), or null.
UIMacroReporterWnd* PickingReporter(int32_t kind);

}  // namespace playerinput
