// Yes-or-no questions of the client data object about names, lists, jobs,
// maps and privileges. None of them changes anything.
#include <algorithm>

#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemlistops.h"
#include "gamemode/mapentrytables.h"
#include "ui/windows/guildinfo.h"

// ---- Names ----

bool CClientData::IsBlankEdgedName(const std::string& text) {
    // The empty test must come first, because front and back may not be called on an empty string.
    // An empty name counts as blank-edged.
    return text.empty() || text.front() == ' ' || text.back() == ' ';
}

bool CClientData::IsAsciiOnly(const std::string& text) {
    // The cast matters where char is signed: the byte 0xB0 would be -80 there and would pass as
    // ASCII. An empty text answers true.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

bool CClientData::IsFriendName(const std::string& name) const {
    return std::any_of(m_friends.begin(), m_friends.end(), [&](const CPartyMemberInfo& f) { return f.charName == name; });
}

bool CClientData::IsLikeFriendName(const std::string& name) const {
    // CompareNamesLoosely answers 0 for a match, like strcmp; IsFriendName above wants the names
    // equal byte for byte.
    return std::any_of(m_friends.begin(), m_friends.end(),
                       [&](const CPartyMemberInfo& f) { return CompareNamesLoosely(name, f.charName) == 0; });
}

// Looks at the member list only; unlike IsGuildMemberName it does not try the master's name.
bool CClientData::IsLikeGuildMemberName(const std::string& name) const {
    const auto& members = g_guildInfo.members;
    return std::any_of(members.begin(), members.end(),
                       [&](const GUILD_MEMBER_RECORD& m) { return CompareNamesLoosely(name, m.name) == 0; });
}

bool CClientData::IsGuildMemberName(const std::string& name) const {
    const auto& members = g_guildInfo.members;
    if (std::any_of(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.name == name; }))
        return true;
    // The master's name is kept apart from the list, so the master is recognised even when no
    // member record carries that name.
    return name == g_guildInfo.masterName;
}

bool CClientData::IsGuildMemberAid(int32_t accountId) const {
    const auto& members = g_guildInfo.members;
    return std::any_of(members.begin(), members.end(),
                       [&](const GUILD_MEMBER_RECORD& m) { return m.accountId == accountId; });
}

bool CClientData::IsGuildMemberGid(int32_t charId) const {
    const auto& members = g_guildInfo.members;
    return std::any_of(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.charId == charId; });
}

bool CClientData::IsIgnoredAid(int32_t accountId) const {
    return std::find(m_blockedActors.begin(), m_blockedActors.end(), accountId) != m_blockedActors.end();
}

// ---- Item lists ----

bool CClientData::HasInventoryIndex(int32_t index) const {
    return FindItemByIndex(m_inventory, index) != m_inventory.end();
}

bool CClientData::IsInShopList(int32_t index) const {
    return FindItemByIndex(m_npcShopOffer, index) != m_npcShopOffer.end();
}

bool CClientData::HasCartItemId(int32_t itemId) const { return FindItemByItemId(m_cart, itemId) != m_cart.end(); }

bool CClientData::HasCashListItem(int32_t itemId) const {
    // Only the last tab is searched; an item that stands in another tab alone is not found.
    const ItemList& tab = m_cashShopTabs[kCashShopTabs - 1];
    return !tab.empty() && FindItemByItemId(tab, itemId) != tab.end();
}

bool CClientData::HasNoCashShopItems() const {
    return std::all_of(m_cashShopTabs.begin(), m_cashShopTabs.end(), [](const ItemList& tab) { return tab.empty(); });
}

// Each entry must still be in the inventory under its index with at least the count to be sold: 5
// pieces against a stack of 3 fail. An empty sell list answers true.
bool CClientData::IsSellListAvailable() const {
    return std::all_of(m_sellList.begin(), m_sellList.end(), [&](const ITEM_RECORD& sold) {
        auto owned = FindItemByIndex(m_inventory, sold.index);
        return owned != m_inventory.end() && owned->count >= sold.count;
    });
}

// A slot with count 0 is free, so a single such slot makes the answer false.
bool CClientData::IsMyExchangeFull() const {
    return std::all_of(m_myExchangeItems.begin(), m_myExchangeItems.end(),
                       [](const ITEM_RECORD& r) { return r.count != 0; });
}

bool CClientData::IsInMyExchange(int32_t index) const {
    // The count is tested as well, so that a free slot does not match through whatever index its
    // record holds.
    return std::any_of(m_myExchangeItems.begin(), m_myExchangeItems.end(),
                       [index](const ITEM_RECORD& r) { return r.count != 0 && r.index == index; });
}

bool CClientData::IsInventoryIndexEquipped(int32_t index) const {
    // Index 0 stands for no ammunition. Without the first test, asking for 0 would answer true
    // whenever none is equipped.
    if (index != 0 && index == m_ammoIndex) return true;
    return std::any_of(m_equipment.begin(), m_equipment.end(),
                       [index](const ITEM_RECORD& r) { return r.count == 1 && r.index == index; });
}

namespace {
// Turns the ammunition's inventory index into an item id. A record with index 0 means there is
// none, and -1 is answered in its place.
int32_t EquippedAmmoItemId(const CClientData& data) {
    const ITEM_RECORD ammo = data.GetInventoryItemByIndex(data.m_ammoIndex);
    return ammo.index != 0 ? ammo.GetItemId() : -1;
}
}  // namespace

// No refine level lies below INT32_MIN, so the shared check passes every level and only the item
// id decides.
bool CClientData::IsItemIdEquipped(int32_t itemId) const { return IsItemIdEquippedAtRefine(itemId, INT32_MIN); }

bool CClientData::IsItemIdEquippedAtRefine(int32_t itemId, int32_t refine) const {
    // The ammunition's refine level is not compared.
    if (m_ammoIndex != 0 && EquippedAmmoItemId(*this) == itemId) return true;
    auto worn = [&](const ITEM_RECORD& r) {
        // An empty id text marks an unused slot; it is ruled out before GetItemId reads the
        // record. The refine level is a minimum: asking for 7 accepts 7 and 9 but not 6.
        return !r.itemIdText.empty() && r.GetItemId() == itemId && r.refiningLevel >= refine;
    };
    return std::any_of(m_equipment.begin(), m_equipment.end(), worn) ||
           std::any_of(m_costumeEquipment.begin(), m_costumeEquipment.end(), worn);
}

// ---- Jobs ----

bool CClientData::IsOrdinaryNpcJob(int32_t job) { return job != 45 && job != 104 && job != 111; }

// Answers false for every job and leaves the caller's buffer untouched, so the buffer must not be
// read afterwards.
bool CClientData::GetJobAltName(int32_t, char*) { return false; }

// ---- Map and state ----

// An instance copy of a map is listed under the map's own name: the name is
// cut to the game mode's form of it first.
bool CClientData::CanShowMinimap() const { return !IsMinimapException(NormalizeInstanceMapName(m_mapName)); }

// The order of the tests matters: kind 7 for an admin account is settled before the service type
// is looked at, and so holds on every service. An admin asking for another kind goes on through
// the tests below.
bool CClientData::HasAccountPrivilege(int32_t kind) const {
    const int32_t aid = static_cast<int32_t>(m_accountId);
    if (kind == 7 && IsAdminAid(aid)) return true;
    if (g_serviceType != kServiceKorea) return false;
    // From here on the account decides which kinds it has. A listed account asking for a kind
    // outside its own gets false at once and is not compared with the later entries.
    if (aid == g_privilegeAids[0]) return kind == 5;
    if (aid == g_privilegeAids[1] || aid == g_privilegeAids[2]) return kind == 1 || kind == 2;
    if (aid == g_privilegeAids[3]) return kind == 1;
    return false;
}
