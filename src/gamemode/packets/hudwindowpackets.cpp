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

constexpr size_t kHudShortcutTablePacketSize = 271;
constexpr size_t kHudShortcutSlotsAt = 5;
constexpr int32_t kHudCollectionWnd = 196;
constexpr int32_t kHudCollectionSetMsg = 80;
constexpr int32_t kHudSuccessFrame = 7, kHudFailureFrame = 3;
// The collection's target choice: the pseudo skill, its level, the choosing
// state.
constexpr int32_t kHudCollectSkill = 40000, kHudCollectLevel = 1, kHudChooseActor = 2;

void RecvShortcutSet(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < kHudShortcutTablePacketSize) return;
    const auto rotation = static_cast<int8_t>(args.packet[2]);
    const int32_t table = args.packet[3] | args.packet[4] << 8;
    mode.StoreShortcutTab(static_cast<uint32_t>(static_cast<int32_t>(rotation)),
                          args.packet.subspan(kHudShortcutSlotsAt), table);
}

void RecvCollectionResult(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->GetWindow(kHudCollectionWnd) : nullptr;
    if (!window || args.packet.size() < 3) return;
    window->SendMsg(nullptr, kHudCollectionSetMsg, 1, args.packet[2] != 0 ? kHudSuccessFrame : kHudFailureFrame);
}

// 0x08B4: the player chooses the monster; a choice in progress gives way.
void RecvStartCollection(CGameMode& mode, const GamePacketArgs&) {
    mode.m_skillTarget.skillId = kHudCollectSkill;
    mode.m_skillTarget.level = kHudCollectLevel;
    mode.m_skillTarget.value = 0;
    mode.m_skillTarget.useKind = kHudChooseActor;
}

constexpr GameHandlerRoutine kHudWindowHandlers[] = {
    {"RecvStartCollection", RecvStartCollection},
    {"RecvShortcutSet", RecvShortcutSet},
    {"RecvCollectionResult", RecvCollectionResult},
};

}  // namespace

std::span<const GameHandlerRoutine> HudWindowHandlerRoutines() { return kHudWindowHandlers; }
