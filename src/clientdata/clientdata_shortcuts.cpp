// Hot keys (a thin layer over the data scripts) and the shortcut slots of the
// shortcut bar and the quick-slot window, which the game mode is told about.
#include <algorithm>
#include <array>

#include "app/modemgr.h"
#include "app/mode.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"

namespace {
constexpr int32_t kShortcutChangedMsg = 313;
// Turns page numbers into slot numbers: page 2 starts at slot 18.
constexpr int32_t kShortcutSlotsPerPage = 9;
// Marks a named slot as empty. The setters store this word in place of an empty text, so a reader
// must compare with it and not test for an empty string.
constexpr const char* kNamedSlotNothing = "nothing";
// Entries of hot-key page 2 that are not shown.
constexpr std::array<int32_t, 8> kHiddenHotKeys = {30, 33, 34, 36, 43, 45, 53, 58};

bool IsHiddenHotKey(int32_t index) {
    return std::find(kHiddenHotKeys.begin(), kHiddenHotKeys.end(), index) != kHiddenHotKeys.end();
}

// Callers change the table first and then send this, so the mode can read the new content. Without
// a current mode the message is dropped, but the table change stands.
void TellShortcutChanged(int32_t slot, int32_t table) {
    CModeMgr* modes = CModeMgr::Instance();
    CMode* mode = modes != nullptr ? modes->GetCurrentMode() : nullptr;
    if (mode != nullptr) mode->SendMsg(kShortcutChangedMsg, slot, table);
}

// Subtracts the slot count at most once, so the input must be below twice that count. Two past the
// end becomes slot 2, and a negative slot passes through unchanged.
int32_t WrapShortcutSlot(int32_t slot) { return slot >= CClientData::kShortcutSlotCount ? slot - CClientData::kShortcutSlotCount : slot; }

bool IsLevelUsedSkill(CLuaBridge* lua, int32_t id) { return lua != nullptr && IsLevelUseSkill(*lua, id); }

// A slot that is emptied loses the reuse-delay clock the shortcut bar shows
// over it: the first clock keyed by that position, whichever delay holds it.
void ForgetFirstShortcutClock(int32_t key) {
    for (SkillDelayEntry& entry : g_skillDelayList) {
        auto clock = std::find_if(entry.shortcutClocks.begin(), entry.shortcutClocks.end(),
                                  [key](const CCooltimer& c) { return c.key == key; });
        if (clock == entry.shortcutClocks.end()) continue;
        entry.shortcutClocks.erase(clock);
        // Stops after one removal; a clock with the same key under a later delay entry stays.
        return;
    }
}

// A duplicate cleared while its skill's delay still runs loses that delay's
// clock over its position.
void ForgetRunningDelayClock(uint32_t skillId, int32_t key) {
    const uint32_t now = platform::timeGetTime();
    for (SkillDelayEntry& entry : g_skillDelayList) {
        if (static_cast<uint32_t>(entry.id) != skillId) continue;
        // The signed difference stays right when the tick counter wraps: with now at 0xFFFFFFF0
        // and endTime at 0x10 it is 32, so the delay is still running. Zero or less means it has
        // ended, and its clock is left alone.
        if (static_cast<int32_t>(entry.endTime - now) <= 0) return;
        auto clock = std::find_if(entry.shortcutClocks.begin(), entry.shortcutClocks.end(),
                                  [key](const CCooltimer& c) { return c.key == key; });
        if (clock != entry.shortcutClocks.end()) entry.shortcutClocks.erase(clock);
        return;
    }
}
}  // namespace

// Counts the hidden entries to skip for n shown ones. Only page 2 has any, and none lies below 30,
// so smaller values of n give 0.
int32_t HiddenBefore(int32_t page, int32_t n) {
    if (page != 2) return 0;
    int32_t hidden = 0;
    // Each hidden entry found moves the limit one further. With n = 32, entry 30 raises the limit
    // to 33, entries 31 and 32 are shown, and the loop ends with 1.
    for (int32_t i = 30; i < n + hidden; ++i) {
        if (IsHiddenHotKey(i)) ++hidden;
        if (hidden == static_cast<int32_t>(kHiddenHotKeys.size())) break;
    }
    return hidden;
}

// ---- Hot keys ----

CClientData::HotKeyRecord CClientData::GetHotKey(int32_t page, int32_t index) {
    // This untouched record is also what the caller gets when there is no script bridge or the
    // script call fails.
    HotKeyRecord record;
    CLuaBridge* lua = GetLuaBridge();
    if (lua == nullptr) return record;
    int32_t first = 0, second = 0;
    const char* text1 = nullptr;
    const char* text2 = nullptr;
    // The script numbers its pages from 1 and the callers here from 0, hence page + 1; the index
    // is passed unchanged.
    if (!lua->Call("GetHotKey", "dd>ddss", page + 1, index, &first, &second, &text1, &text2)) return record;
    record.value1 = first;
    record.value2 = second;
    record.text1 = text1 != nullptr ? text1 : "";
    record.text2 = text2 != nullptr ? text2 : "";
    return record;
}

namespace {
// The ok flag lets a caller tell a failed script call from a list that is really empty, since both
// return 0.
int32_t OriginalHotKeyListSize(CLuaBridge* lua, int32_t page, bool& ok) {
    int32_t size = 0;
    ok = lua != nullptr && lua->Call("GetOriginalHotKeyListSize", "d>d", page + 1, &size);
    return ok ? size : 0;
}
}  // namespace

int32_t CClientData::GetHotKeyListSize(int32_t page) {
    bool ok = false;
    const int32_t n = OriginalHotKeyListSize(GetLuaBridge(), page, ok);
    if (!ok) return 0;
    // A page 2 list of 60 entries contains all eight hidden ones, so 52 are reported.
    return n - HiddenBefore(page, n);
}

// Turns a position among the shown entries into the script's own index. On page 2, position 32
// first becomes 33; 33 and 34 are hidden, so the result is 35.
int32_t CClientData::GetHotKeyListIndex(int32_t page, int32_t position) {
    int32_t index = position + HiddenBefore(page, position);
    if (page == 2) {
        while (IsHiddenHotKey(index)) ++index;
    }
    bool ok = false;
    const int32_t size = OriginalHotKeyListSize(GetLuaBridge(), page, ok);
    // The index counts hidden entries too, so it is compared with the full list size and not with
    // GetHotKeyListSize. Past the end, or when the script call fails, the answer is -1.
    return index < size ? index : -1;
}

void CClientData::ResetTheHotKey() {
    CLuaBridge* lua = GetLuaBridge();
    if (lua == nullptr) return;
    lua->Call("ResetTheHotKey", "dddd", 2, 132, 192, 18);
    lua->Call("ResetTheHotKey", "dddd", 2, 135, 36, 18);
}

// ---- Shortcut slots ----

int32_t CClientData::GetShortcutSlotIndex(int32_t position, int32_t table) const {
    if ((table == 0 || table == 1) && m_shortcutPageShift[static_cast<size_t>(table)] != 0)
        return WrapShortcutSlot(position + m_shortcutPageShift[static_cast<size_t>(table)] * kShortcutSlotsPerPage);
    return position;
}

// Places an entry and removes its duplicates from the current page, or empties the slot when id is
// 0. A table other than 0 or 1 has no storage here: nothing is written, but the change message is
// still sent.
void CClientData::SetShortcutSlot(int32_t type, uint32_t id, int32_t count, int32_t position, int32_t table) {
    std::array<SHORTCUT_SLOT, kShortcutSlotCount>* slots =
        table == 0 ? &m_shortcutSlots : table == 1 ? &m_shortcutSlots2 : nullptr;
    int32_t first = m_shortcutPage * kShortcutSlotsPerPage;
    // The page start moves by the same shift as the target, so the duplicate search covers the
    // slots that the bar is showing.
    if ((table == 0 || table == 1) && m_shortcutPageShift[static_cast<size_t>(table)] != 0)
        first = WrapShortcutSlot(first + m_shortcutPageShift[static_cast<size_t>(table)] * kShortcutSlotsPerPage);
    const int32_t target = GetShortcutSlotIndex(position, table);
    const bool targetInTable = target >= 0 && target < kShortcutSlotCount;

    // Handled before the duplicate search, because an id of 0 would match empty slots there. The
    // clock is keyed by the bar position, so the unshifted position is used, while the table needs
    // the shifted target.
    if (id == 0) {
        if (type != 0) ForgetFirstShortcutClock(position);
        if (slots != nullptr && targetInTable) (*slots)[static_cast<size_t>(target)] = SHORTCUT_SLOT{};
        TellShortcutChanged(target, table);
        return;
    }

    // A skill whose use level can be chosen may stand on the page several times with different
    // levels, so only an equal count makes it a duplicate. For anything else, type and id decide.
    const bool levelUsed = IsLevelUsedSkill(GetLuaBridge(), static_cast<int32_t>(id));
    for (int32_t i = first; i < first + kShortcutSlotsPerPage; ++i) {
        // The last page may be shorter than nine slots, so the scan stops at the end of the table.
        if (slots == nullptr || i >= kShortcutSlotCount) break;
        SHORTCUT_SLOT& slot = (*slots)[static_cast<size_t>(i)];
        const bool duplicate = slot.type == type && slot.id == id && (slot.count == count || !levelUsed);
        if (!duplicate) continue;
        // Turns the slot back into its unshifted bar position, which is the clock's key. With page
        // 1 and shift 1, slot 20 lies two past the start at 18, so the key is 9 + 2 = 11.
        ForgetRunningDelayClock(id, m_shortcutPage * kShortcutSlotsPerPage + (i - first));
        slot = SHORTCUT_SLOT{};
        TellShortcutChanged(i, table);
    }
    // Written after the duplicates are gone. In the other order, an entry put on the page would be
    // found as its own duplicate and erased.
    if (slots != nullptr && targetInTable) {
        SHORTCUT_SLOT& slot = (*slots)[static_cast<size_t>(target)];
        slot.type = static_cast<uint8_t>(type);
        slot.id = id;
        slot.count = static_cast<uint16_t>(count);
    }
    TellShortcutChanged(target, table);
}

// First empties any quick slot that already holds the id, then fills the requested one. An index
// other than 0 or 1 does the first part only.
void CClientData::SetQuickSlot(int32_t type, uint32_t id, int32_t count, int32_t index) {
    const bool levelUsed = IsLevelUsedSkill(GetLuaBridge(), static_cast<int32_t>(id));
    for (int32_t j = 0; j < 2; ++j) {
        SHORTCUT_SLOT& slot = m_quickSlots[static_cast<size_t>(j)];
        const bool same = slot.id == id && slot.count == count && slot.type == type;
        // Without a selectable level the id alone decides, whatever the type, which is looser than
        // the test in SetShortcutSlot.
        if (same || (!levelUsed && slot.id == id)) {
            slot = SHORTCUT_SLOT{};
            // Quick slots are announced as table 0 with numbers just past the bar's own slots, so
            // the receiver can tell them apart by the slot number.
            TellShortcutChanged(kShortcutSlotCount + j, 0);
        }
    }
    if (index < 0 || index > 1) return;
    SHORTCUT_SLOT& slot = m_quickSlots[static_cast<size_t>(index)];
    slot = id == 0 ? SHORTCUT_SLOT{} : SHORTCUT_SLOT{static_cast<uint8_t>(type), id, static_cast<uint16_t>(count)};
    TellShortcutChanged(kShortcutSlotCount + index, 0);
}

void CClientData::RemoveGuildSkillShortcuts() {
    for (int32_t table = 0; table < 2; ++table) {
        const auto& slots = table == 0 ? m_shortcutSlots : m_shortcutSlots2;
        // SetShortcutSlot takes the bar's position, which the page shift
        // moves: slot i is the position that many pages before it.
        const int32_t shift = m_shortcutPageShift[static_cast<size_t>(table)] * kShortcutSlotsPerPage;
        for (int32_t i = 0; i < kShortcutSlotCount; ++i) {
            const SHORTCUT_SLOT& slot = slots[static_cast<size_t>(i)];
            // Goes by the id range in IsGuildSkill, after skipping slots with type 0, which are
            // empty.
            if (slot.type == 0 || !IsGuildSkill(static_cast<int32_t>(slot.id))) continue;
            // The second modulo keeps the position non-negative. With shift 9, slot 3 gives the
            // slot count minus 6; SetShortcutSlot adds 9 again and wraps back to slot 3.
            const int32_t position = ((i - shift) % kShortcutSlotCount + kShortcutSlotCount) % kShortcutSlotCount;
            // An id of 0 asks for the slot to be emptied, and the nonzero type makes
            // SetShortcutSlot drop the clock over it as well.
            SetShortcutSlot(slot.type, 0, 0, position, table);
        }
    }
}

// This and the two clears below write the tables directly: no change message is sent and the delay
// clocks stay as they are.
void CClientData::ClearShortcutSlots() { m_shortcutSlots.fill(SHORTCUT_SLOT{}); }
void CClientData::ClearShortcutSlots2() { m_shortcutSlots2.fill(SHORTCUT_SLOT{}); }
void CClientData::ClearQuickSlots() { m_quickSlots.fill(SHORTCUT_SLOT{}); }

// ---- Named slots ----

void CClientData::SetNamedSlot(const std::string& text, int32_t index) {
    const int32_t first = m_namedSlotPage * kShortcutSlotsPerPage;
    for (int32_t i = first; i < first + kShortcutSlotsPerPage && i < kNamedSlotCount; ++i) {
        if (m_namedSlotTexts[static_cast<size_t>(i)] == text) m_namedSlotTexts[static_cast<size_t>(i)] = kNamedSlotNothing;
    }
    if (index < 0 || index >= kNamedSlotCount) return;
    m_namedSlotTexts[static_cast<size_t>(index)] = text.empty() ? kNamedSlotNothing : text;
}

void CClientData::SetNamedSlot(const std::string& text, int32_t key, int32_t position) {
    const int32_t first = m_namedSlotPage * kShortcutSlotsPerPage;
    for (int32_t i = first; i < first + kShortcutSlotsPerPage && i < kNamedSlotCount; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Text and key must both match, so the same text may stay on the page under another key.
        if (m_namedSlotTexts[at] == text && m_namedSlotKeys[at] == key) {
            m_namedSlotTexts[at] = kNamedSlotNothing;
            m_namedSlotKeys[at] = 0;
        }
    }
    if (position < 0 || position >= kNamedSlotCount) return;
    const size_t at = static_cast<size_t>(position);
    m_namedSlotTexts[at] = text.empty() ? kNamedSlotNothing : text;
    // An emptied slot always gets key 0, so no old key remains beside the empty marker.
    m_namedSlotKeys[at] = text.empty() ? 0 : key;
}

void CClientData::SetNamedSlotKey(int32_t value, int32_t position) {
    if (position >= 0 && position < kNamedSlotCount) m_namedSlotKeys[static_cast<size_t>(position)] = value;
}

int32_t CClientData::GetNamedSlotKey(int32_t position) const {
    // Outside the range the answer is 0, the same as for a cleared key, so callers can't tell the
    // two apart.
    if (position < 0 || position >= kNamedSlotCount) return 0;
    return m_namedSlotKeys[static_cast<size_t>(position)];
}

void CClientData::ClearNamedSlotKeys() { m_namedSlotKeys.fill(0); }
