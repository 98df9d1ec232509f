/*
 * Serves the two shortcut bars: it looks skills and items up in the client data, turns a use into
 * messages to the current game mode, and keeps the delay clocks over the icons. The clocks live
 * inside the entries of the shared g_skillDelayList, in whichever clock list the caller names by
 * member pointer, so callers can keep separate clocks for the same delay. DrawDelayClocks adds a
 * missing clock under its icon's key, and the two Forget functions remove one by that key so that
 * the next draw builds it again.
 */
#include "ui/windows/shortcutbarsupport.h"

#include <algorithm>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/itemrecord.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiskilldescribewnd.h"

namespace {

// Items used straight away, and the one asked about first.
constexpr int32_t kSbAskFirstItemId = 12802;
constexpr int32_t kSbMsgAskFirst = 2373;
constexpr int32_t kSbMsgUseTicket = 1226;
// The mask and the position name one place in two forms: 0x8000 is 1 << 15. The mask is compared
// with wornLocation, while the bit number goes out with the take-off message.
constexpr uint32_t kSbAmmunitionMask = 0x8000;
constexpr int32_t kSbAmmunitionPosition = 15;
// Game-mode messages: use an item, equip, equip ammunition, take off.
constexpr int32_t kSbModeUseItem = 27, kSbModeEquip = 19, kSbModeEquipAmmo = 87, kSbModeTakeOff = 20;
constexpr int32_t kSbBoxYes = 171, kSbBoxNo = 172;
// "메시지"
constexpr const char* kSbBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kSbSkillDescribeWnd = 46, kSbItemInfoWnd = 12;
constexpr int32_t kSbMsgDescribeSkill = 61, kSbMsgShowItem = 24;
constexpr int32_t kSbBarRowHeight = 33;
constexpr int32_t kSbClockHalfSize = 12;

bool SbIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// Without a window manager the answer is No, so an item that needs the question is not used
// unasked.
int32_t SbAskYesNo(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, 1, 1, 1, 0, kSbBoxTitle, 280, 120, 0) : kSbBoxNo;
}

void SbDropEndedEntries() {
    const uint32_t now = GameClockNow();
    // The difference is read as signed so that a wrap of the 32-bit clock does no harm: with
    // endTime 0x10 and now 0xFFFFFFF0 it is 32, still running, though endTime is the smaller
    // number.
    std::erase_if(g_skillDelayList, [now](const SkillDelayEntry& e) { return static_cast<int32_t>(e.endTime - now) <= 0; });
}

bool SbHasClockKeyed(const std::vector<CCooltimer>& clocks, int32_t key) {
    return std::any_of(clocks.begin(), clocks.end(), [key](const CCooltimer& c) { return c.key == key; });
}

}  // namespace

namespace shortcutbars {

// `skill` is overwritten as soon as client data exists, even when the answer is false. With
// `atLeastCount` a slot count of 0 is refused, and a count of 5 needs a skill level of 5 or more.
bool UsableSkill(const SHORTCUT_SLOT& slot, CSkillInfo& skill, bool atLeastCount) {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    skill = data->GetSkillInfo(static_cast<int32_t>(slot.id));
    if (skill.kind == 0 || skill.level == 0) return false;
    return !atLeastCount || (slot.count != 0 && skill.level >= static_cast<int32_t>(slot.count));
}

bool IsCompanionSkill(int32_t id) { return CClientData::IsHomunSkill(id) || CClientData::IsMercSkill(id); }

// A record of kind 0 means "not in this list", so each further list is asked only after the one
// before gave kind 0. `own` is settled before the other lists are tried.
CSkillInfo FindOwnedSkill(int32_t id, bool& own) {
    own = false;
    const CClientData* data = InstanceCClientData();
    if (!data) return CSkillInfo(-1);
    CSkillInfo skill = data->m_skillBundle.GetSkillInfo(id);
    own = skill.kind != 0;
    if (own) return skill;
    skill = data->FindHomunSkillInfo(id);
    if (skill.kind == 0) skill = data->FindMercSkillInfo(id);
    if (skill.kind == 0) skill = data->FindGuildSkillInfo(id);
    return skill;
}

// The second group of types also needs a place to be worn; the first group is taken without one.
bool AcceptsItem(const ITEM_RECORD& item) {
    if (item.itemIdText.empty() || item.isIdentified == 0) return false;
    switch (item.type) {
        case 0: case 1: case 2: case 10: case 16: case 17: case 19: return true;
        case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return item.wearLocation != 0;
        default: return false;
    }
}

// The message carries the address of the caller's record, so the record must stay alive until the
// call returns.
void UseSkill(const CSkillInfo& skill, int32_t level) {
    controls::SendModeMsg(kModeUseSkill, reinterpret_cast<intptr_t>(&skill), level);
}

// The type decides the path: types 0 to 2 and 18 are used, ammunition has its own equip message,
// and what remains is treated as gear. Each path sends the inventory index, not the item id.
void UseItem(const ITEM_RECORD& item, bool quickSlot) {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    switch (item.type) {
        case 0: case 1: case 2:
            // The quick slot test comes first, so that bar never opens the box. Here just a No
            // stops the use, while the ticket below needs a Yes.
            if (!quickSlot && item.GetItemId() == kSbAskFirstItemId && SbAskYesNo(MsgStr(kSbMsgAskFirst)) == kSbBoxNo) return;
            controls::SendModeMsg(kSbModeUseItem, item.index, 0);
            return;
        case 18: {
            // A negative value ends the use before the question is asked.
            if (data->m_statusValue4 < 0) return;
            std::string fullName;
            item.MakeFullName(fullName);
            if (SbAskYesNo(FormatMsg(MsgStr(kSbMsgUseTicket), fullName.c_str())) == kSbBoxYes)
                controls::SendModeMsg(kSbModeUseItem, item.index, 0);
            return;
        }
        default: break;
    }
    if (SbIsAmmunitionType(item.type)) {
        if (item.wornLocation != kSbAmmunitionMask) return;
        // The quick slot bar takes the worn ammunition off before it is put on again.
        if (quickSlot) controls::SendModeMsg(kSbModeTakeOff, kSbAmmunitionPosition, 0);
        controls::SendModeMsg(kSbModeEquipAmmo, item.index, static_cast<intptr_t>(item.wearLocation));
        return;
    }
    // Gear already worn, unidentified or without a place to wear it is left alone without a
    // message.
    if (item.wearLocation != 0 && item.wornLocation == 0 && item.isIdentified != 0)
        controls::SendModeMsg(kSbModeEquip, item.index, static_cast<intptr_t>(item.wearLocation));
}

// The result points into g_skillDelayList, so it must not be kept once the entry may be dropped.
// Null means that no delay is listed for the skill.
SkillDelayEntry* DelayEntryOf(int32_t skillId) {
    const int32_t id = IsCompanionSkill(skillId) ? kCompanionSkillsDelay : skillId;
    for (SkillDelayEntry& entry : g_skillDelayList)
        if (entry.id == id) return &entry;
    return nullptr;
}

// The search runs over the entries of all skills and passes those without the key. Copies of the
// key in later entries stay.
void ForgetClockKey(std::vector<CCooltimer> SkillDelayEntry::*clocks, int32_t key) {
    for (SkillDelayEntry& entry : g_skillDelayList) {
        std::vector<CCooltimer>& list = entry.*clocks;
        if (!SbHasClockKeyed(list, key)) continue;
        std::erase_if(list, [key](const CCooltimer& c) { return c.key == key; });
        return;
    }
}

// The id is compared as it is, without the step from a companion skill to its group entry that
// DelayEntryOf takes. The search ends at the first entry of the skill, whether or not it held the
// key.
void ForgetSkillClockKey(std::vector<CCooltimer> SkillDelayEntry::*clocks, int32_t skillId, int32_t key) {
    for (SkillDelayEntry& entry : g_skillDelayList) {
        if (entry.id != skillId) continue;
        std::erase_if(entry.*clocks, [key](const CCooltimer& c) { return c.key == key; });
        return;
    }
}

void DrawDelayClocks(UIWindow& window, std::vector<CCooltimer> SkillDelayEntry::*clocks,
                     const std::vector<SkillIconPlace>& icons, int32_t clip) {
    // Ended entries go first, so that no clock is added or drawn for a delay that is over.
    SbDropEndedEntries();
    CCooltimerMgr* manager = InstanceCCooltimerMgr();
    int32_t screenX = 0, screenY = 0;
    window.GetScreenPos(screenX, screenY);
    for (SkillDelayEntry& entry : g_skillDelayList) {
        std::vector<CCooltimer>& list = entry.*clocks;
        for (const SkillIconPlace& icon : icons) {
            // An icon can match several entries at once, its own and a group's, and then has a
            // clock in each. The 577 group leaves out homunculus skills but still covers mercenary
            // skills.
            const bool matches = entry.id == icon.skillId ||
                                 (entry.id == kAllPlayerSkillsDelay && !CClientData::IsHomunSkill(icon.skillId)) ||
                                 (entry.id == kCompanionSkillsDelay && IsCompanionSkill(icon.skillId));
            if (!matches || SbHasClockKeyed(list, icon.key)) continue;
            // The start is worked back from the end: endTime 50000 and totalTime 3000 give 47000.
            // The icon's place is handed over only when the clock is added, so a moved icon needs
            // its clock forgotten first.
            list.emplace_back(icon.key, icon.x, icon.y, static_cast<uint32_t>(entry.totalTime),
                              entry.endTime - static_cast<uint32_t>(entry.totalTime), 0u, 0);
        }
        if (!manager) continue;
        for (CCooltimer& clock : list)
            manager->DrawCooltimer(0, 0, kSbClockHalfSize, kSbClockHalfSize, clock, clip, screenX, screenY);
    }
}

void ShowSkillDescription(UIWindow& bar, int32_t skillId, int32_t mouseX, int32_t mouseY, int32_t& described) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // A description that shows the same skill already is closed instead,
    // whoever opened it.
    UIWindow* open = windows->GetWindow(kSbSkillDescribeWnd);
    if (!open) described = 0;
    const auto* shown = dynamic_cast<const UISkillDescribeWnd*>(open);
    // The cast gives null for a missing window too, so this one test covers both cases.
    if (shown && shown->GetSkillId() == skillId) {
        windows->DeleteWindow(kSbSkillDescribeWnd);
        described = 0;
        return;
    }
    UIWindow* describe = open ? open : windows->MakeWindow(kSbSkillDescribeWnd);
    if (!describe) return;
    described = skillId;
    describe->SendMsg(nullptr, kSbMsgDescribeSkill, skillId, 0);
    int32_t barX = 0, barY = 0;
    bar.GetScreenPos(barX, barY);
    int32_t x = barX + mouseX;
    // Moves the window left by as much as it would overhang: x 700, width 200 and screen width 800
    // give 100 too much, so x becomes 600.
    x -= std::max(0, x + describe->GetWidth() - windows->GetScreenWidth());
    // The integer division finds the row under the mouse: mouseY 50 is in row 1, whose top is barY
    // + 33.
    const int32_t rowTop = barY + kSbBarRowHeight * (mouseY / kSbBarRowHeight);
    // A bar in the lower half of the screen gets the description above the row, so that it does
    // not run off the bottom. With barY 500, screen height 600, rowTop 533 and a description 120
    // high, y is 413.
    const int32_t y = barY > windows->GetScreenHeight() / 2 ? rowTop - describe->GetHeight() : rowTop + kSbBarRowHeight;
    describe->Move(x, y);
}

void ShowItemInformation(const ITEM_RECORD& item) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* info = windows->MakeWindow(kSbItemInfoWnd))
        info->SendMsg(nullptr, kSbMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

void NoteDoubleClick(uint32_t type, uint32_t id) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The type is tested along with the id, so that a type 0 slot that happens to hold the number
    // 2036 is not counted.
    if (type != 0 && id == static_cast<uint32_t>(kCountedSkill))
        data->SetUserValue(kDoubleClickValue, data->GetUserValue(kDoubleClickValue) + 1);
    else
        data->AckShortcutNotice();
}

}  // namespace shortcutbars
