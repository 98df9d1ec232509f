// Show state of window kinds and the per-character values kept in the
// registry: the shortcut bar's items and levels and the chosen skill levels.
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "contents/replay/replaymgr.h"
#include "platform/registry.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// Ids the switch in SetWindowShow tells apart. The quick slot window has no case of its own: it is
// made and shown along with the shortcut bar.
constexpr int32_t kShowChatWindow = 1;
constexpr int32_t kShowItemDropCountWindow = 15;
constexpr int32_t kShowShortcutBar = 36;
constexpr int32_t kShowSkillDescription = 46;
constexpr int32_t kShowQuickSlotWindow = 159;
constexpr int32_t kShowMinimapWindow = 273;
constexpr int32_t kShowRoundTooltip = 276;
// The replay's display options of the chat and of the shortcut bar.
constexpr size_t kShowReplayChatOption = 6;
constexpr size_t kShowReplayShortcutOption = 7;
constexpr int32_t kShowShortcutSlots = 36;
// Splits the 36 slots into pages 0 to 3: slot 8 is the last of page 0, slot 9 the first of page 1.
constexpr int32_t kShowSlotsPerPage = 9;
// Size of a stored slot text, terminator included, so a name keeps at most 31 bytes.
constexpr uint32_t kShowSlotTextBytes = 32;
// A stored text longer than this is no slot text.
constexpr uint32_t kShowLongestStoredText = 1024;
constexpr const char* kShowShortcutSubKey = "\\ShortcutItem";
constexpr const char* kShowSkillLevelSubKey = "\\SkillUseLevelInfo";
// Every test server shares the values of this name.
constexpr const char* kShowTestServerName = "\xc6\xe7\xb8\xf0\xb8\xa3";  // 펠모르
// Marks an empty slot. Saving writes it for a slot without a name, and loading gives it to a slot
// whose value is missing.
constexpr const char* kShowNothing = "nothing";
// The skill id ranges whose levels are kept: player, homunculus, mercenary.
constexpr int32_t kShowSkillRanges[3][2] = {{1, 5389}, {8000, 8044}, {8200, 8457}};

// True only while a replay plays back and its option is 0. Without playback or without a replay
// manager it is false, so callers carry on as usual.
bool ShowReplayOptionOff(size_t option) {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[option] == 0;
}

// A null g_registryKey becomes an empty string, because std::string must not be built from a null
// pointer.
std::string ShowBaseKey() { return g_registryKey ? g_registryKey : ""; }

// Any server name that contains the test name is replaced by the bare test name, so such servers
// end up under one key. Saving and loading both build the key here and must go on doing so to find
// each other's values.
std::string ShowShortcutKey(const CClientData& data) {
    const std::string& server = data.m_serverName;
    const std::string part = server.find(kShowTestServerName) != std::string::npos ? kShowTestServerName : server;
    return ShowBaseKey() + kShowShortcutSubKey + "\\" + part;
}

std::string ShowShortcutValueName(const char* stem, int32_t slot, int32_t service, int32_t character) {
    // A character index of two digits follows a "_": "SITEM1110" would name
    // slot 1 of service 11 as well as slot 11 of service 1.
    char name[64];
    // Slot 3, service 2 and character 4 give "SITEM324"; character 12 gives "SITEM32_12". The
    // longer stem, 17 characters, with three numbers of up to 11 characters and the "_" comes to
    // 51, which fits the buffer.
    if (character >= 10)
        std::snprintf(name, sizeof name, "%s%d%d_%d", stem, slot, service, character);
    else
        std::snprintf(name, sizeof name, "%s%d%d%d", stem, slot, service, character);
    return name;
}

}  // namespace

// Applies a show state by window kind, together with the flag or layout record that remembers it.
// False comes back for an id without a case, for a chat or shortcut bar that the replay's options
// turn off, and for the item drop count window even when it was changed.
bool UIWindowMgr::SetWindowShow(int32_t id, int32_t show) {
    // Accepts null, so the result of MakeWindow can be passed straight in.
    auto showAndRaise = [this, show](UIWindow* window) {
        if (!window) return;
        window->SetShow(show);
        if (show) BringToTop(window);
    };
    switch (id) {
        case kShowChatWindow: {
            if (ShowReplayOptionOff(kShowReplayChatOption)) return false;
            // Stored before the window is made, so the choice is kept even when MakeWindow returns
            // null.
            m_layouts->options.chatShow = show;
            UIWindow* chat = MakeWindow(kShowChatWindow);
            if (!chat) return true;
            chat->SetShow(show);
            if (show)
                BringToTop(chat);
            else
                chat->StoreInfo();
            return true;
        }
        case kShowItemDropCountWindow:
            if (UIWindow* window = MakeWindow(kShowItemDropCountWindow)) {
                // The state is set only when it differs, but a window asked to show is raised even
                // if it was already shown.
                if (window->GetShow() != show) window->SetShow(show);
                if (show) BringToTop(window);
            }
            return false;
        case kShowShortcutBar: {
            if (ShowReplayOptionOff(kShowReplayShortcutOption)) return false;
            // The layout record takes the new state whether or not the two windows below can be
            // made.
            if (LayoutRecord* record = m_layouts->ForWindow(kShowShortcutBar))
                if (int32_t* shown = record->Field("SHOW")) *shown = show;
            showAndRaise(MakeWindow(kShowShortcutBar));
            showAndRaise(MakeWindow(kShowQuickSlotWindow));
            return true;
        }
        case kShowSkillDescription: {
            m_skillDescribeShown = show;
            // Hiding a window that does not exist ends here. Going on would make the window just
            // to hide it.
            if (!GetWindow(kShowSkillDescription) && show == 0) return true;
            UIWindow* window = MakeWindow(kShowSkillDescription);
            if (!window) return true;
            window->SetShow(show);
            if (show)
                BringToTop(window);
            else
                window->StoreInfo();
            return true;
        }
        case kShowMinimapWindow:
            // Looks the window up without making it: with no minimap open nothing changes, and the
            // answer is still true.
            if (UIWindow* minimap = GetWindow(kShowMinimapWindow)) minimap->SetShow(show);
            return true;
        case kShowRoundTooltip: {
            m_roundTooltipShown = show;
            if (!GetWindow(kShowRoundTooltip) && show == 0) return true;
            if (UIWindow* window = MakeWindow(kShowRoundTooltip)) window->SetShow(show);
            return true;
        }
        default: return false;
    }
}

// Clears the SHOW field of eight layout records, then takes the states of the shortcut bar and the
// chat from bytes 7 and 6 of the character record. The record must hold at least 8 bytes; when it
// is null, those two states stay as they are.
void UIWindowMgr::ResetOpenFlags(const uint8_t* characterRecord) {
    for (const char* stem : {"ITEMWNDINFO", "STATUSWNDINFO", "QUESTWNDINFO", "EQUIPWNDINFO", "MESSENGERGROUPWNDINFO",
                             "SKILLLISTWNDINFO", "OPTIONWNDINFO", "SHORTENITEMWNDINFO"})
        if (LayoutRecord* record = m_layouts->ByStem(stem))
            if (int32_t* shown = record->Field("SHOW")) *shown = 0;
    if (!characterRecord) return;
    if (LayoutRecord* record = m_layouts->ByStem("SHORTCUTWNDINFO"))
        if (int32_t* shown = record->Field("SHOW")) *shown = characterRecord[7];
    m_layouts->options.chatShow = characterRecord[6];
}

void UIWindowMgr::SetScreenSize(int32_t width, int32_t height) {
    m_screenWidth = width;
    m_screenHeight = height;
    // The chat starts at the bottom left, as high as it was.
    m_layouts->options.chatX = 0;
    // A screen 768 high and a chat 120 high give y = 648. The height must be up to date before
    // this runs.
    m_layouts->options.chatY = height - m_layouts->options.chatHeight;
}

// The slot is set before loading because it is part of each value name. SaveShortcutItems uses the
// same member, so items of the previous character have to be saved before this call.
void UIWindowMgr::SetCharacterSlot(int32_t slot) {
    m_characterSlot = slot;
    LoadShortcutItems();
}

// Writes two values per slot, a text and a level, for the current server, service and character.
// It needs the client data for the server name and does nothing without it.
void UIWindowMgr::SaveShortcutItems() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, ShowShortcutKey(*data), &key) != platform::ERROR_SUCCESS)
        return;
    const int32_t service = g_serviceType, character = m_characterSlot;
    for (int32_t i = 0; i < kShowShortcutSlots; ++i) {
        // The buffer starts zeroed and at most 31 bytes are copied, so the text always ends in a
        // zero. All 32 bytes are written, however short the name is.
        char text[kShowSlotTextBytes] = {};
        const char* name = data->GetNamedSlotText(i);
        std::strncpy(text, name ? name : kShowNothing, kShowSlotTextBytes - 1);
        platform::RegSetValueExA(key, ShowShortcutValueName("SITEM", i, service, character), platform::REG_SZ, text,
                                 kShowSlotTextBytes);
        // Stored bit for bit; loading casts back to int32_t, so a negative key would survive the
        // round trip.
        const auto level = static_cast<uint32_t>(data->GetNamedSlotKey(i));
        platform::RegSetValueExA(key, ShowShortcutValueName("S_SKILL_USE_LEVEL", i, service, character),
                                 platform::REG_DWORD, &level, sizeof level);
    }
    platform::RegCloseKey(key);
}

// Refills the slots from what SaveShortcutItems wrote. The present slots are cleared only after
// the key has opened, so a failed open leaves them untouched.
void UIWindowMgr::LoadShortcutItems() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, ShowShortcutKey(*data), 0, platform::KEY_QUERY_VALUE, &key) !=
        platform::ERROR_SUCCESS)
        return;
    data->ResetNamedSlots();
    data->ClearNamedSlotKeys();
    const int32_t service = g_serviceType, character = m_characterSlot;
    for (int32_t i = 0; i < kShowShortcutSlots; ++i) {
        // Holds the page of the slot being filled, 2 for slot 20, and goes back to 0 after the
        // loop.
        data->m_namedSlotPage = static_cast<uint8_t>(i / kShowSlotsPerPage);
        // The first 32 bytes of the stored text, up to its first zero.
        std::string text;
        bool present = false;
        const std::string textName = ShowShortcutValueName("SITEM", i, service, character);
        uint32_t type = 0, size = 0;
        // The first query passes no buffer and only asks for the size. A text over 1024 bytes
        // counts as missing.
        if (platform::RegQueryValueExA(key, textName, &type, nullptr, &size) == platform::ERROR_SUCCESS &&
            size <= kShowLongestStoredText) {
            // The extra byte keeps the buffer non-empty even for a stored size of 0.
            std::vector<char> bytes(size + 1, '\0');
            if (platform::RegQueryValueExA(key, textName, &type, bytes.data(), &size) == platform::ERROR_SUCCESS) {
                present = true;
                text.assign(bytes.data(), strnlen(bytes.data(), std::min(size, kShowSlotTextBytes)));
            }
        }
        // A text starting with '#' is held back here, since its slot is set together with the
        // level, which is read further down.
        if (!present)
            data->SetNamedSlot(kShowNothing, i);
        else if (text.empty() || text[0] != '#')
            data->SetNamedSlot(text, i);
        uint32_t level = 0, levelSize = sizeof level;
        const std::string levelName = ShowShortcutValueName("S_SKILL_USE_LEVEL", i, service, character);
        // A missing value or one of another type or size gives level 0, whatever the query left in
        // the variable.
        if (platform::RegQueryValueExA(key, levelName, &type, &level, &levelSize) != platform::ERROR_SUCCESS ||
            type != platform::REG_DWORD || levelSize != sizeof level)
            level = 0;
        data->SetNamedSlotKey(static_cast<int32_t>(level), i);
        if (present && !text.empty() && text[0] == '#') data->SetNamedSlot(text, static_cast<int32_t>(level), i);
    }
    data->m_namedSlotPage = 0;
    platform::RegCloseKey(key);
}

// Needs the Lua bridge, because value names are built from the skill's id name and the character
// slot. Without the bridge or the key, the levels in memory stay as they were.
void UIWindowMgr::LoadSkillUseLevels() {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    if (!lua) return;
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, ShowBaseKey() + kShowSkillLevelSubKey, 0,
                                platform::KEY_QUERY_VALUE, &key) != platform::ERROR_SUCCESS)
        return;
    // Both ends of a range are included, so 5389 + 45 + 258 = 5692 ids are asked for.
    for (int32_t range = 0; range < 3; ++range) {
        for (int32_t id = kShowSkillRanges[range][0]; id <= kShowSkillRanges[range][1]; ++id) {
            const std::string name = GetSkillIdName(*lua, id) + std::to_string(m_characterSlot);
            // Set anew for each id: the query writes the size back, and a changed size would spoil
            // the next read.
            uint32_t type = 0, value = 0, size = sizeof value;
            const bool read = platform::RegQueryValueExA(key, name, &type, &value, &size) == platform::ERROR_SUCCESS &&
                              type == platform::REG_DWORD && size == sizeof value;
            // Ids without a usable value, or whose skill does not use levels, are set to 0 too, so
            // no level of another character stays behind.
            const int32_t level = read && IsLevelUseSkill(*lua, id) ? static_cast<int32_t>(value) : 0;
            if (range == 0)
                data->m_skillBundle.SetSkillUseLevel(id, level);
            else if (range == 1)
                data->SetHomunSkillUseLevel(id, level);
            else
                data->SetMercSkillUseLevel(id, level);
        }
    }
    platform::RegCloseKey(key);
}
