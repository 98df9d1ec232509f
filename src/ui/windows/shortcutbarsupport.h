#pragma once
// What the shortcut bar and the quick slot bar share: whether a skill slot can
// be used, which items a bar takes, using an item by its type, the clocks of
// the running skill delays over the icons, and the skill and item
// information windows a right click opens.
#include <cstdint>
#include <vector>

#include "clientdata/skillinfo.h"

struct ITEM_RECORD;
struct SHORTCUT_SLOT;
struct SkillDelayEntry;
struct SkillIconPlace;
class CCooltimer;
class UIWindow;

namespace shortcutbars {

// Skill delays that stand for groups of skills.
inline constexpr int32_t kAllPlayerSkillsDelay = 577;
inline constexpr int32_t kCompanionSkillsDelay = 9999;
// The skill whose use counts the player's own double clicks.
inline constexpr int32_t kCountedSkill = 2036;
inline constexpr int32_t kShownTableValue = 10;  // user value: the table the shortcut bar shows
inline constexpr int32_t kMapWaitValue = 5;      // user value: waiting for the map's acknowledgement
inline constexpr int32_t kDoubleClickValue = 4;  // user value: counted uses of the counted skill
inline constexpr uint32_t kHoverColour = 0xB4FFB4;
// Current-mode messages: use a skill, end of a drag.
inline constexpr int32_t kModeUseSkill = 113, kModeEndDrag = 18;

// The skill of a slot when the character can use it at the slot's level
// (`atLeastCount`: the level must also reach the slot's count).
bool UsableSkill(const SHORTCUT_SLOT& slot, CSkillInfo& skill, bool atLeastCount = true);
bool IsCompanionSkill(int32_t id);
// The skill in any of the player's lists, searched in order: own, companion,
// mercenary, guild (kind 0 when none holds it); `own` tells whether the
// player's own list held it.
CSkillInfo FindOwnedSkill(int32_t id, bool& own);
// An item a bar takes: identified and of a usable or wearable type.
bool AcceptsItem(const ITEM_RECORD& item);
// Uses a skill at a level: current-mode message 113 with the skill record the
// game mode reads (id, target type, level, SP cost, raise flag and range from
// the third value on).
void UseSkill(const CSkillInfo& skill, int32_t level);
// Uses an inventory item by its type. The quick slot bar takes worn
// ammunition off first and never asks before the asked-about item.
void UseItem(const ITEM_RECORD& item, bool quickSlot);
// The first delay entry of the skill (its group entry for companion skills).
SkillDelayEntry* DelayEntryOf(int32_t skillId);
// Removes the clock keyed `key` from the first entry that has one.
void ForgetClockKey(std::vector<CCooltimer> SkillDelayEntry::*clocks, int32_t key);
// Removes the clock keyed `key` from the skill's own entry.
void ForgetSkillClockKey(std::vector<CCooltimer> SkillDelayEntry::*clocks, int32_t skillId, int32_t key);
// Drops the entries whose period is over, adds the clocks the icons lack and
// draws every clock over the window with the clip value.
void DrawDelayClocks(UIWindow& window, std::vector<CCooltimer> SkillDelayEntry::*clocks,
                     const std::vector<SkillIconPlace>& icons, int32_t clip);
// Opens the skill's description under or over the bar's row at the mouse,
// or closes it when it shows the skill already: `described` is the skill the
// bar last had described. The item's information.
void ShowSkillDescription(UIWindow& bar, int32_t skillId, int32_t mouseX, int32_t mouseY, int32_t& described);
void ShowItemInformation(const ITEM_RECORD& item);
// The player's double click on a slot holding `id`: counted, or the shortcut
// notice answered.
void NoteDoubleClick(uint32_t type, uint32_t id);

}  // namespace shortcutbars

