// Answers the HUD windows take: the shortcut tables the server keeps for the
// character (the shortcut bar turns to the stored rotation), the start of a
// collection (the player chooses the monster; the slot machine opens on it)
// and the slot machine's result (the reels stop on 7 for a success, on 3
// otherwise).
#include <span>

#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kHudShortcutBarWnd = 36;
constexpr int32_t kHudShortcutRotateMsg = 143;
constexpr size_t kHudShortcutTablePacketSize = 271;
constexpr size_t kHudShortcutSlotsAt = 5, kHudShortcutSlotSize = 7;
constexpr int32_t kHudCollectionWnd = 196;
constexpr int32_t kHudCollectionSetMsg = 80;
constexpr int32_t kHudSuccessFrame = 7, kHudFailureFrame = 3;
// The collection's target choice: the pseudo skill, its level, the choosing
// state; the own shop (45) refuses a choice as the slot machine does.
constexpr int32_t kHudCollectSkill = 40000, kHudCollectLevel = 1, kHudChooseActor = 2;
constexpr int32_t kHudOwnShopWnd = 45;

static_assert(sizeof(SHORTCUT_SLOT) == kHudShortcutSlotSize);

// Copies `count` 7-byte slots from the packet; the bytes stand as the slots
// are kept (a byte, a uint32, a uint16, little-endian).
void HudCopyShortcutSlots(std::span<const uint8_t> bytes, SHORTCUT_SLOT* slots, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* at = bytes.data() + i * kHudShortcutSlotSize;
        SHORTCUT_SLOT slot;
        slot.type = at[0];
        slot.id = static_cast<uint32_t>(at[1]) | static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]) << 16 |
                  static_cast<uint32_t>(at[4]) << 24;
        slot.count = static_cast<uint16_t>(at[5] | at[6] << 8);
        slots[i] = slot;
    }
}

void RecvShortcutSet(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data || args.packet.size() < kHudShortcutTablePacketSize) return;
    const auto rotation = static_cast<int8_t>(args.packet[2]);
    const int32_t table = args.packet[3] | args.packet[4] << 8;
    const std::span<const uint8_t> slots = args.packet.subspan(kHudShortcutSlotsAt);
    if (table == 0) {
        data->ClearShortcutSlots();
        HudCopyShortcutSlots(slots, data->m_shortcutSlots.data(), CClientData::kShortcutSlotCount);
        HudCopyShortcutSlots(slots.subspan(CClientData::kShortcutSlotCount * kHudShortcutSlotSize), data->m_quickSlots.data(),
                          data->m_quickSlots.size());
    } else if (table == 1) {
        data->ClearShortcutSlots2();
        HudCopyShortcutSlots(slots, data->m_shortcutSlots2.data(), CClientData::kShortcutSlotCount);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* bar = windows ? windows->GetWindow(kHudShortcutBarWnd) : nullptr;
    if (!bar) return;
    const int32_t current = table == 0 || table == 1 ? data->m_shortcutPageShift[static_cast<size_t>(table)] : 0;
    bar->SendMsg(nullptr, kHudShortcutRotateMsg, rotation - current + 4, table);
}

void RecvCollectionResult(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->GetWindow(kHudCollectionWnd) : nullptr;
    if (!window || args.packet.size() < 3) return;
    window->SendMsg(nullptr, kHudCollectionSetMsg, 1, args.packet[2] != 0 ? kHudSuccessFrame : kHudFailureFrame);
}

void RecvStartCollection(CGameMode& mode, const GamePacketArgs&) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && (windows->GetWindow(kHudCollectionWnd) || windows->GetWindow(kHudOwnShopWnd))) return;
    mode.m_skillTarget.useKind = kHudChooseActor;
    mode.m_skillTarget.skillId = kHudCollectSkill;
    mode.m_skillTarget.level = kHudCollectLevel;
    mode.m_skillTarget.value = 0;
    mode.m_playerTargetSkill = 0;
}

constexpr GameHandlerRoutine kHudWindowHandlers[] = {
    {"RecvStartCollection", RecvStartCollection},
    {"RecvShortcutSet", RecvShortcutSet},
    {"RecvCollectionResult", RecvCollectionResult},
};

}  // namespace

std::span<const GameHandlerRoutine> HudWindowHandlerRoutines() { return kHudWindowHandlers; }
