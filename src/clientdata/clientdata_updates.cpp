// Small changes that packet handlers and windows make to the client data
// object, and the window refreshes that follow them.
#include <algorithm>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/mode.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/scriptlinks.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/itemlistops.h"
#include "contents/playername/playernamedictionary.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uiminipartywnd.h"

namespace {
// Stores changes to the client data object and then tells the windows that show it. Most setters
// follow one pattern: write the member first, then ask for a refresh, so that a window reading
// back during the refresh sees the new value. Ammunition changes also update the status icon list
// of the game mode, and friend changes can reach the current mode or the chat. The window manager,
// game mode, world and player may each be absent; the data is still changed then and the display
// step is skipped.
constexpr int32_t kAmmoStatusIcon = 695;
// The player's status-icon effect and the message that makes it read the
// icon list again.
constexpr int32_t kPlayerStatusIconEffect = 164;
constexpr int64_t kStatusIconRefreshMsg = 44;
// Sent to the current mode with the account id and character id of a friend whose record is about
// to be erased.
constexpr int32_t kFriendRemovedModeMsg = 176;
// The notices of a friend coming into the game and leaving it. The state
// handed in is the friend record's offline flag as the server's friend-state
// packet carries it (0 online), so 0 has the coming notice.
constexpr int32_t kFriendOnlineMsg = 1041;
constexpr int32_t kFriendOfflineMsg = 1042;
constexpr int32_t kChatLinkWindowId = 1;  // the main chat window

// Gives null both when there is no mode manager and when the manager has no game mode, so callers
// test one pointer for either case.
CGameMode* UpdatesGameMode() {
    CModeMgr* modes = CModeMgr::Instance();
    return modes != nullptr ? modes->GetGameMode() : nullptr;
}

// Keeps the ammunition icon of the game mode's status icons in step with
// an ammunition index.
void SyncAmmoIcon(int32_t ammoIndex) {
    CGameMode* game = UpdatesGameMode();
    if (game == nullptr) return;
    auto& icons = game->m_statusIcons;
    auto it = std::find_if(icons.begin(), icons.end(), [](const GameStatusIcon& i) { return i.id == kAmmoStatusIcon; });
    // Index 0 stands for no ammunition and takes the icon away. Another index adds the icon just
    // when it is missing, so going from index 5 to index 9 leaves the list as it is and cannot add
    // a second entry.
    if (ammoIndex == 0) {
        if (it != icons.end()) icons.erase(it);
    } else if (it == icons.end()) {
        icons.push_back(GameStatusIcon{kAmmoStatusIcon, {}});
    }
    // The effect is told even when the list did not change. Without a world, a player or that
    // effect, the list keeps its new content and no message is sent.
    CPlayer* player = game->m_world ? game->m_world->m_player : nullptr;
    if (CTevEffect* effect = player ? player->FindEffect(kPlayerStatusIconEffect) : nullptr)
        effect->SendMsg(player, kStatusIconRefreshMsg, 1);
}

// Shared by the inventory, cart and storage methods below: 1 marks the item as pending, 0 clears
// the mark. An index that is not in the list is ignored.
void SetItemPendingMark(ItemList& list, int32_t index, uint8_t value) {
    auto it = FindItemByIndex(list, index);
    if (it != list.end()) it->flag2 = value;
}
}  // namespace

// ---- Equipment values ----

void CClientData::SetAmmoItemIndex(int32_t index) {
    // Stored before the refresh, because the windows are refreshed within the next call.
    m_ammoIndex = index;
    UpdateAllWindows();
    SyncAmmoIcon(index);
}

void CClientData::SetSwapAmmoItemIndex(int32_t index) {
    m_swapAmmoIndex = index;
    UpdateAllWindows();
    SyncAmmoIcon(index);
}

void CClientData::UpdateAllWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshMarkedWindows();
}

// The caller passes the member itself by reference. Such a reference binds only to its exact type,
// hence one overload for each field type. The refresh happens even if the value is the same as
// before.
void CClientData::SetPlayerValue(int32_t& field, int32_t value) {
    field = value;
    UpdateAllWindows();
}

void CClientData::SetPlayerValue(uint32_t& field, uint32_t value) {
    field = value;
    UpdateAllWindows();
}

void CClientData::SetPlayerValue(int64_t& field, int64_t value) {
    field = value;
    UpdateAllWindows();
}

// ---- Pending marks ----

void CClientData::MarkInventoryItemPending(int32_t index) {
    // The item windows are refreshed even if no item has this index.
    SetItemPendingMark(m_inventory, index, 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

void CClientData::MarkCartItemPending(int32_t index) {
    SetItemPendingMark(m_cart, index, 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

void CClientData::MarkStorageItemPending(int32_t index) {
    SetItemPendingMark(m_storage, index, 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

// Puts the item service values back to their starting state. The inventory, cart and storage lists
// are not touched, and no window is refreshed.
void CClientData::ResetItemServiceState() {
    m_guildStorageLog.Clear();
    m_positionMarkers.clear();
    m_bankBalance = 0;
    m_storageAccess = {};
    m_storageCounter = 0;
    m_secondStorage = 0;
    m_storageMoveIndex = m_cartMoveIndex = 0;
    // The two row counts start at 3 and 2, not at zero like the values around them.
    m_vendingRowCount = 3;
    m_buyingRowCount = 2;
    m_dude64 = 0;
    m_extraInventorySlots = 0;
    m_cashPoints = m_freePoints = 0;
}

// Unlike the Mark methods, these three change just the flag. A caller that needs the change shown
// at once has to ask for the refresh itself.
void CClientData::UnmarkInventoryItemPending(int32_t index) { SetItemPendingMark(m_inventory, index, 0); }
void CClientData::UnmarkCartItemPending(int32_t index) { SetItemPendingMark(m_cart, index, 0); }
void CClientData::UnmarkStorageItemPending(int32_t index) { SetItemPendingMark(m_storage, index, 0); }

void CClientData::ClearNewItemMarks() {
    for (ITEM_RECORD& item : m_inventory) {
        // Only the value 1 is turned into 0; an item with another isNew value keeps it.
        if (item.isNew == 1) item.isNew = 0;
    }
}

void CClientData::SetInventoryItem(const ITEM_RECORD& item, bool refresh) {
    auto it = FindItemByIndex(m_inventory, item.index);
    // An unknown index is appended. For a known one the count is the new total, not a difference:
    // with 10 pieces stored, a record with count 4 leaves 4, and one with count 0 removes the
    // item. Replacing overwrites the whole record, including its marks.
    if (it == m_inventory.end())
        m_inventory.push_back(item);
    else if (item.count != 0)
        *it = item;
    else
        m_inventory.erase(it);
    // With refresh false the windows stay as they are, so a caller that sets many items can
    // refresh once at the end.
    if (refresh) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
    }
}

// ---- Vending set-up and buying store ----

void CClientData::SetShopMakeItemCount(int32_t position, int32_t count) {
    // The position counts entries from the start of the list and is not an item index; with 3
    // entries, 0 to 2 are accepted and other values are ignored.
    if (position < 0 || static_cast<size_t>(position) >= m_shopMakeList.size()) return;
    std::next(m_shopMakeList.begin(), position)->count = count;
}

void CClientData::SetShopMakeItemPrice(int32_t position, int32_t price) {
    if (position < 0 || static_cast<size_t>(position) >= m_shopMakeList.size()) return;
    ITEM_RECORD& entry = *std::next(m_shopMakeList.begin(), position);
    entry.price = price;
    // Both price fields are kept equal, as BuildBuyingStoreSaleList also does.
    entry.secondAmount = price;
}

void CClientData::BuildBuyingStoreItemList() {
    // m_cartMirror is rebuilt from nothing on each call, so whatever it held before is lost. It
    // receives copies, which lets the sale list set prices without changing the inventory.
    m_cartMirror.clear();
    const std::vector<int32_t>& ids = Tables().buyingStoreItems;
    for (const ITEM_RECORD& item : m_inventory) {
        if (std::find(ids.begin(), ids.end(), item.GetItemId()) != ids.end()) m_cartMirror.push_back(item);
    }
}

void CClientData::BuildBuyingStoreSaleList() {
    BuildBuyingStoreItemList();
    for (auto it = m_cartMirror.begin(); it != m_cartMirror.end();) {
        auto offer = FindItemByItemId(m_browsedShop, it->GetItemId());
        // An item stays just when the browsed shop has an offer for its item id, the offer's price
        // is not -1, and the item is not in the swap equipment. m_browsedShop must therefore be
        // filled before this runs. An offer at 1200 sets both price fields of the copy to 1200.
        if (offer != m_browsedShop.end() && offer->price != -1 && !IsSwapEquipItem(it->index)) {
            it->price = offer->price;
            it->secondAmount = offer->price;
            ++it;
        } else {
            // Erasing returns the following element, so the loop steps forward itself only in the
            // branch that keeps the item.
            it = m_cartMirror.erase(it);
        }
    }
}

// ---- Exchange ----

bool CClientData::AddMyExchangeItem(const ITEM_RECORD& item) {
    // Tested before the inventory is touched, so a refused item stays where it was.
    if (IsMyExchangeFull()) return false;
    RemoveInventoryItem(item.index, item.count);
    // A slot with count 0 is free and may still hold an old index, so the count has to be tested
    // along with the index. A further amount of the same inventory item joins its slot through
    // ItemCountSum.
    auto same = std::find_if(m_myExchangeItems.begin(), m_myExchangeItems.end(),
                             [&](const ITEM_RECORD& r) { return r.count != 0 && r.index == item.index; });
    if (same != m_myExchangeItems.end()) {
        same->count = ItemCountSum(same->count, item.count);
    } else {
        auto free = std::find_if(m_myExchangeItems.begin(), m_myExchangeItems.end(),
                                 [](const ITEM_RECORD& r) { return r.count == 0; });
        if (free != m_myExchangeItems.end()) *free = item;
    }
    RefreshClientWindow(CDWND_EXCHANGE);
    return true;
}

void CClientData::AddTheirExchangeItem(const ITEM_RECORD& item) {
    // No merging on this side: each record takes the first free slot, even if an earlier one has
    // the same index.
    auto free = std::find_if(m_otherExchangeItems.begin(), m_otherExchangeItems.end(),
                             [](const ITEM_RECORD& r) { return r.count == 0; });
    if (free != m_otherExchangeItems.end()) *free = item;
    RefreshClientWindow(CDWND_EXCHANGE);
}

void CClientData::SetMyExchangeMoney(int32_t amount) {
    m_myExchangeDude = amount;
    RefreshClientWindow(CDWND_EXCHANGE);
}

void CClientData::SetExchangeState(int32_t amount) {
    m_otherExchangeDude = amount;
    RefreshClientWindow(CDWND_EXCHANGE);
}

// ---- Friends ----

void CClientData::ResolveChatLinkName(int32_t charId, const std::string& name) {
    // Just ids waiting in m_pendingLinkNames are handled. If the chat window is missing, the
    // method returns before the erase, so the id keeps waiting for a later call.
    if (name.empty() || !m_pendingLinkNames.contains(charId)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* chat = windows ? windows->GetWindow(kChatLinkWindowId) : nullptr;
    if (!chat) return;
    // The message carries a bare pointer into the caller's string, so a receiver that keeps the
    // name beyond the call has to copy it.
    const auto text = reinterpret_cast<intptr_t>(name.c_str());
    chat->SendMsg(nullptr, UIWindowMgr::MSG_TO_WHISPERS, text);
    windows->SendMsg(UIWindowMgr::MSG_TO_WHISPERS, text);
    m_pendingLinkNames.erase(charId);
}

void CClientData::SetFriendName(int32_t charId, const std::string& name) {
    auto it = std::find_if(m_friends.begin(), m_friends.end(),
                           [&](const CPartyMemberInfo& f) { return f.charId == charId; });
    if (it != m_friends.end()) {
        // An empty name means that the friend is removed; another name replaces the stored one.
        if (!name.empty()) {
            it->charName = name;
        } else {
            // The mode is told before the erase, because the message takes its ids from the record
            // that the erase destroys.
            if (CModeMgr* modes = CModeMgr::Instance(); modes != nullptr && modes->GetCurrentMode() != nullptr)
                modes->GetCurrentMode()->SendMsg(kFriendRemovedModeMsg, it->accountId, it->charId);
            m_friends.erase(it);
        }
    }
    InvalidateClientWindow(CDWND_MESSENGER_GROUP);
}

bool CClientData::SetFriendOnline(int32_t accountId, int32_t charId, int32_t state) {
    // Account and character must both match, so another character of the same account is not taken
    // for the friend. False tells the caller that no record was found and nothing changed.
    auto it = std::find_if(m_friends.begin(), m_friends.end(),
                           [&](const CPartyMemberInfo& f) { return f.accountId == accountId && f.charId == charId; });
    if (it == m_friends.end()) return false;
    it->offline = state;
    if (ScriptLinks().FindCmdOptionValue("/loginout") == 1) {
        // A missing name is looked up just when a notice will be shown, and the result stays in
        // the friend record.
        if (it->charName.empty() && UpdatesGameMode() != nullptr)
            it->charName = GetPlayerName(static_cast<uint32_t>(charId));
        const int32_t message = state == 0 ? kFriendOnlineMsg : kFriendOfflineMsg;
        ShowClientChatLine(FormatMsg(MsgStr(message), it->charName.c_str()), 0xffff00, 0);
    }
    return true;
}

// ---- Skill use levels, position, snapping ----

void CClientData::SetHomunSkillUseLevel(int32_t skillId, int32_t level) {
    std::vector<int32_t>& table = Tables().homunSkillUseLevels;
    // The table starts at skill 8000, so skill 8003 uses entry 3. Ids below 8000 or past the
    // table's end are ignored.
    const int32_t at = skillId - 8000;
    if (at >= 0 && at < static_cast<int32_t>(table.size())) table[static_cast<size_t>(at)] = level;
}

void CClientData::SetMercSkillUseLevel(int32_t skillId, int32_t level) {
    std::vector<int32_t>& table = Tables().mercSkillUseLevels;
    // Same scheme with base 8200: skill 8205 uses entry 5, and 8199 gives -1 and is ignored.
    const int32_t at = skillId - 8200;
    if (at >= 0 && at < static_cast<int32_t>(table.size())) table[static_cast<size_t>(at)] = level;
}

void CClientData::SetPlayerPos(int32_t x, int32_t y, int32_t dir) {
    m_playerX = x;
    m_playerY = y;
    m_playerDir = dir;
}

void CClientData::UpdateSnapFlag(bool skill) {
    // m_monsterSnap is a copy of one of the two options, reduced to 0 or 1. A later change of an
    // option does not show in it until this runs again.
    const int32_t selected = skill ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill;
    m_monsterSnap = selected != 0 ? 1 : 0;
}

// ---- Window refreshes ----

void CClientData::RefreshHpSpDisplay() {
    CGameMode* game = UpdatesGameMode();
    if (game == nullptr) return;
    // Nothing is redrawn while either value exceeds its maximum: 500 HP with a maximum of 450 also
    // holds back the SP display. A value equal to its maximum passes.
    if (m_hp > m_maxHp || m_sp > m_maxSp) return;
    InvalidateClientWindow(CDWND_BASIC_INFO);
    // The gauge over the player, the party window and the mini party windows
    // show the same values.
    game->RefreshHpDisplays();
}

void CClientData::RedrawHomunInfoWnd() {
    if (UpdatesGameMode() != nullptr) InvalidateClientWindow(CDWND_HOMUN_INFO);
}

void CClientData::RedrawMerInfoWnd() {
    if (UpdatesGameMode() != nullptr) InvalidateClientWindow(CDWND_MERC_INFO);
}

void CClientData::RefreshJobDisplays() {
    // The skill tree follows the new job's inheritance chain.
    InitInheritedSkillTree();
    RedrawClientWindow(CDWND_SKILL_LIST);
    // The experience gauges stand by the new job's level caps.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The cast gives null for a missing manager, a missing window or a window of another type, and
    // the resize is then skipped.
    if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows ? windows->GetWindow(CDWND_BASIC_INFO) : nullptr))
        basic->ChangeSize(basic->GetHeight());
}

void CClientData::RefreshMessengerGroupWnd() { RefreshClientWindow(CDWND_MESSENGER_GROUP); }
void CClientData::RefreshMerchantItemWnd() { RefreshClientWindow(CDWND_CART); }
void CClientData::RefreshMirrorWnd(int32_t selector) { RefreshClientWindow(MirrorWindowFor(selector)); }
void CClientData::RefreshShopMakeWnd(bool second, int32_t value) {
    RefreshClientWindow(second ? CDWND_SHOP_MAKE_2 : CDWND_SHOP_MAKE, value);
}
void CClientData::RefreshPartyDisplays() {
    RefreshMessengerGroupWnd();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // Each mini window takes its member's fresh record; one whose member
    // left the party goes (its slot is forgotten first, so the refresh the
    // removal asks for passes it by).
    const std::vector<UIMiniPartyWnd*> placed = windows->GetMiniPartyWnds();
    // The loop runs over its own copy of the list, so removing a window does not disturb the
    // iteration.
    for (UIMiniPartyWnd* window : placed) {
        const int32_t accountId = window->Member().accountId;
        // A local copy whose address goes out with the message, so it is valid just while SendMsg
        // runs.
        const CPartyMemberInfo member = GetPartyMemberByAid(accountId);
        if (member.state != 0)
            window->SendMsg(nullptr, UIMiniPartyWnd::MSG_MEMBER_RECORD, reinterpret_cast<intptr_t>(&member));
        else if (GetMiniPartySlot(accountId).flag != 0)
            windows->RemoveMiniPartyWnd(accountId);
    }
}
void CClientData::RefreshItemStoreWnd() { RefreshClientWindow(CDWND_STORAGE); }
