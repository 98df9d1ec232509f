// Steps several packet families share: the player's body- and health-state
// effects, a shortcut table from the server, the map marks handed to the
// mini-map and an actor's party flag.
#include <algorithm>
#include <cstring>
#include <map>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// The actor message that turns a status effect on or off.
constexpr int64_t kStatusEffectActorMsg = 110;
constexpr uint32_t kStateEffectTime = 9999;
constexpr int32_t kShortcutWnd = 36;
constexpr int32_t kShortcutWndTableMsg = 143;
constexpr int32_t kMiniMapWnd = 273;
constexpr int32_t kMiniMapMarkMsg = 469;
constexpr size_t kShortcutTableBytes = 252;
constexpr size_t kShortcutExtraBytes = 14;

const std::map<uint32_t, int32_t>& BodyStateEffects() {
    static const std::map<uint32_t, int32_t> table = {{0, 0},   {1, 875}, {2, 876}, {3, 877}, {4, 878},
                                                      {5, 0},   {6, 880}, {7, 881}, {8, 882}};
    return table;
}

const std::map<uint32_t, int32_t>& HealthStateEffects() {
    static const std::map<uint32_t, int32_t> table = {{0x001, 883}, {0x002, 884}, {0x004, 885},
                                                      {0x008, 886}, {0x010, 887}, {0x020, 888},
                                                      {0x040, 889}, {0x080, 890}, {0x100, 891}};
    return table;
}

}  // namespace

void CGameMode::SetActorStatus(uint32_t actorId, int32_t on, int32_t statusId, uint32_t time1, uint32_t time2,
                               int32_t value1, int32_t value2, int32_t value3) {
    // The same change the status packets make: the actor's effect, and for
    // the player the icon, its clock and the chat line.
    ApplyStatusChange(actorId, on != 0 ? 1 : 0, statusId, static_cast<int32_t>(time1), value1, value2, value3, 0,
                      static_cast<int32_t>(time2));
}

void CGameMode::ApplyStateBitEffects(int32_t bodyState, int32_t healthState) {
    CClientData* data = InstanceCClientData();
    const uint32_t player = data ? data->m_accountId : 0;
    for (const auto& [bit, effect] : HealthStateEffects()) {
        // These three are kept by the status packets themselves.
        if (effect == 887 || effect == 888 || effect == 889) continue;
        const int32_t on = (static_cast<uint32_t>(healthState) & bit) != 0 ? 1 : 0;
        SetActorStatus(player, on, effect, kStateEffectTime, kStateEffectTime, 0, 0, 0);
    }
    const std::map<uint32_t, int32_t>& body = BodyStateEffects();
    if (data) {
        const auto old = body.find(data->m_bodyState);
        if (old != body.end()) SetActorStatus(player, 0, old->second, kStateEffectTime, kStateEffectTime, 0, 0, 0);
    }
    if (bodyState != 0) {
        const auto now = body.find(static_cast<uint32_t>(bodyState));
        if (now != body.end()) SetActorStatus(player, 1, now->second, kStateEffectTime, kStateEffectTime, 0, 0, 0);
    }
}

void CGameMode::StoreShortcutTab(uint32_t value, std::span<const uint8_t> table, int32_t tab) {
    // Missing bytes count as zeros.
    uint8_t bytes[kShortcutTableBytes + kShortcutExtraBytes] = {};
    if (!table.empty()) std::memcpy(bytes, table.data(), std::min(table.size(), sizeof bytes));
    CClientData* data = InstanceCClientData();
    int32_t base = 0;
    if (data && (tab == 0 || tab == 1)) {
        auto& slots = tab == 0 ? data->m_shortcutSlots : data->m_shortcutSlots2;
        if (tab == 0)
            data->ClearShortcutSlots();
        else
            data->ClearShortcutSlots2();
        static_assert(sizeof(slots) == kShortcutTableBytes);
        std::memcpy(slots.data(), bytes, kShortcutTableBytes);
        if (tab == 0) {
            // The 14 bytes kept with the first table: the quick-slot window's two slots.
            static_assert(sizeof data->m_quickSlots == kShortcutExtraBytes);
            data->ClearQuickSlots();
            std::memcpy(data->m_quickSlots.data(), bytes + kShortcutTableBytes, kShortcutExtraBytes);
        }
        base = data->m_shortcutPageShift[static_cast<size_t>(tab)];
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(kShortcutWnd) : nullptr)
        window->SendMsg(nullptr, kShortcutWndTableMsg,
                        static_cast<int32_t>(value - static_cast<uint32_t>(base) + 4u), tab);
}

void CGameMode::SendQuestMarksToMiniMap(UIWindow* miniMap) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!miniMap) miniMap = windows ? windows->GetWindow(kMiniMapWnd) : nullptr;
    if (!miniMap) return;
    // A mark's four values: its cell (a, b), its kind (c) and its value (d,
    // passed whole); a mark of value 0 is not shown.
    for (const auto& [key, mark] : m_mapMarks) {
        if (mark.value == 0) continue;
        miniMap->SendMsg(nullptr, kMiniMapMarkMsg, static_cast<int16_t>(mark.kind), mark.value,
                         static_cast<int16_t>(mark.x), static_cast<int16_t>(mark.y));
    }
}

void CGameMode::SetActorPartyFlag(uint32_t actorId, int32_t value) {
    if (!m_world) return;
    if (CGameActor* actor = m_world->GetGameActorByAID(actorId)) actor->SetPartyMember(value);
}
