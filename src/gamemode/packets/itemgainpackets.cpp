// Single items in and out of the inventory: an item obtained, taken away or
// used, changes to one item, a party member's pick-up, a damaged worn piece,
// a refused move and an item attached to the mail being written. The player
// is told in the chat window. And the mail packets, which fill the mail store
// and the client data's mail item slots and tell the mail windows.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemlistops.h"
#include "clientdata/itemrecord.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uivumalwnds.h"

namespace {

using itempackets::ChatLine;
using itempackets::ChatLineMsg;
using itempackets::FullName;

// Ids under which the window manager finds or makes the windows that these item handlers talk to.
constexpr int32_t kGainObtainedWnd = 58, kGainMenuIconWnd = 307, kGainItemInfoWnd = 12, kGainMailComposeWnd = 264;
constexpr int32_t kGainKind = 5;
constexpr uint32_t kGainMailColour = 0x64FFFF;
constexpr uint32_t kGainValueColour = 0x00FFFF;
// Item id with two marks of its own in m_item607Marks: gaining the item clears the first, using it
// clears the second.
constexpr int32_t kGainQuiverMark = 607;
constexpr uint32_t kGainAmmunitionLocation = 0x8000;
constexpr int32_t kGainItemIdMessage = 3278;
constexpr size_t kGainValueTextLimit = 499;
// Used twice in RecvItemNameList: to stop collecting names and to cut the finished chat line.
constexpr size_t kGainNameListLimit = 511;
// Sixteen bytes are four 32-bit card ids. The option block is 25 bytes, so an update that carries
// both needs at least 41.
constexpr size_t kGainCardBytes = 16, kGainOptionBytes = 25;

// One form of the item-gain packet: where its result sits, its highest
// result, when it marks the item new and whether the menu icon hears.
enum class GainNewRule : uint8_t { kNever, kResultZero, kAlways };
// resultAt is a byte offset from the start of the packet, id included. A result above
// highestResult is ignored for that form, so a new result code needs both this limit and a text in
// GainRefusalText.
struct GainForm {
    uint16_t id;
    uint16_t resultAt;
    uint8_t highestResult;
    GainNewRule newRule;
    bool menuIcon;
};


// The result follows the type byte directly. That puts it at 32 in the first three forms and at 34
// in the later ones, whose location is two bytes wider. Keep these offsets in step with
// GainLayout.
constexpr GainForm kGainForms[] = {
    {0x00A0, 32, 6, GainNewRule::kNever, false},     {0x029A, 32, 6, GainNewRule::kNever, false},
    {0x02D4, 32, 7, GainNewRule::kResultZero, true}, {0x0990, 34, 8, GainNewRule::kAlways, true},
    {0x0A0C, 34, 7, GainNewRule::kAlways, true},     {0x0A37, 34, 8, GainNewRule::kAlways, true},
};

// Where the item of a gain form sits: the later forms (from 0x0990) widen the
// location to 32 bits and move the type behind it; each form adds fields.
ItemRecordLayout GainLayout(uint16_t id) {
    // The comparison relies on the ids growing with the form. The table's 0x0990, 0x0A0C and
    // 0x0A37 are wide, the three lower ids are not.
    const bool wide = id >= 0x0990;
    ItemRecordLayout l;
    l.index = itemfield::U16(2);
    l.count = itemfield::U16(4);
    l.itemId = itemfield::U32(6);
    l.identified = itemfield::U8(10);
    l.damaged = itemfield::U8(11);
    l.refine = itemfield::U8(12);
    l.cards = itemfield::Block(13);
    // Offsets up to the location are common to all forms. A wide location fills 29 to 32 and
    // pushes the type from 31 to 33, with the result at 34 and the expiry time at 35.
    l.wearLocation = wide ? itemfield::U32(29) : itemfield::U16(29);
    l.type = itemfield::U8(wide ? 33 : 31);
    if (id != 0x00A0) l.expireTime = itemfield::U32(wide ? 35 : 33);
    if (id == 0x02D4 || wide) l.bindType = itemfield::U16(wide ? 39 : 37);
    // The options fill 41 to 65, which is why the two fields that only 0x0A37 adds begin at 66.
    if (id == 0x0A0C || id == 0x0A37) l.options = itemfield::Block(41);
    if (id == 0x0A37) l.favorite = itemfield::U8(66), l.look = itemfield::U16(67);
    return l;
}

// Returns null for an id that is not in the table, and RecvItemGained then drops the packet
// without touching any state.
const GainForm* GainFormOf(uint16_t id) {
    for (const GainForm& form : kGainForms)
        if (form.id == id) return &form;
    return nullptr;
}

// The refusal texts by result; 0 and 3 are gains.
int32_t GainRefusalText(int32_t result) {
    // Results 1 and 6 share one text. 0 means there is nothing to say, and the caller then prints
    // no line.
    switch (result) {
        case 1:
        case 6: return 53;
        case 2: return 52;
        case 4: return 220;
        case 5: return 279;
        case 7: return 1418;
        case 8: return 3022;
        default: return 0;
    }
}

// These types get the ammunition location forced on them when gained, whatever the packet says
// about it.
bool GainIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }
// Works out to 4, 5, 8, 9 and 11 to 15. Type 10 lies inside the range but counts as ammunition, so
// no type belongs to both groups.
bool GainIsEquipmentType(int32_t type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

// Can be null, so each caller tests the result before using it.
UIWindowMgr* GainWindows() { return InstanceUIWindowMgr(); }

// The item-obtained window shows the item and the amount.
void GainShowObtained(const ITEM_RECORD& item, int32_t amount) {
    // The chat line comes first and does not depend on the window: if the window can't be made,
    // the player still reads what was obtained.
    ChatLine(FormatMsg(MsgStr(153), FullName(item), amount), itempackets::kCyan, kGainKind);
    UIWindowMgr* windows = GainWindows();
    UIWindow* obtained = windows ? windows->MakeWindow(kGainObtainedWnd) : nullptr;
    if (!obtained) return;
    obtained->SendMsg(nullptr, 76, item.isIdentified);
    // This message and the next carry raw addresses into the caller's record. RecvItemGained keeps
    // that record on its stack, so the addresses hold only until that handler returns.
    obtained->SendMsg(nullptr, 36, amount, reinterpret_cast<intptr_t>(item.itemIdText.c_str()));
    obtained->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&item));
}

// Looks the menu window up without making it, so nothing is marked while it is not there.
void GainMarkMenuIcon() {
    UIWindowMgr* windows = GainWindows();
    if (UIWindow* menu = windows ? windows->GetWindow(kGainMenuIconWnd) : nullptr)
        menu->SendMsg(nullptr, 6, 270, 178, 1);
}

// The cards and options of an update: 16 bytes of cards, then the options.
void GainCardsAndOptions(std::span<const uint8_t> block, ITEM_RECORD& item) {
    ByteReader reader(block);
    for (int32_t& card : item.slot) card = reader.I32();
    // A block of 16 to 40 bytes replaces the cards and leaves the options already in the record.
    // From 41 bytes on, the options at 16 to 40 are decoded too.
    if (block.size() >= kGainCardBytes + kGainOptionBytes)
        DecodeItemOptions(block.subspan(kGainCardBytes, kGainOptionBytes), item);
}

// The worn item at the lowest position of a location, and that position.
ITEM_RECORD GainWornAt(const CClientData& data, uint32_t location, int32_t& position) {
    // The position goes back to the caller because a changed copy of the item has to be stored at
    // that same place again, as RecvEquipCardSlot does.
    position = CClientData::GetEquipPositions(location)[2];
    return data.GetEquipItem(position);
}

}  // namespace

// Handles all forms in kGainForms. Result 0 adds an amount to the inventory, result 3 sets a stack
// to a new total, and the other results within the form's limit only print a refusal.
void CGameMode::RecvItemGained(std::span<const uint8_t> packet) {
    ByteReader head(packet);
    const GainForm* form = GainFormOf(head.U16());
    CClientData* data = InstanceCClientData();
    if (!form || !data) return;
    // Cleared before the result is looked at, so a refused pick-up also ends the outstanding
    // requests.
    m_pickupRequests.clear();
    // Guards the direct index below. With the result at 32, for example, a packet needs at least
    // 33 bytes.
    if (packet.size() <= form->resultAt) return;
    const int32_t result = packet[form->resultAt];
    // The limit depends on the form: result 7 has a text, but in a 0x00A0 packet, whose highest
    // result is 6, it is dropped silently.
    if (result > form->highestResult) return;
    if (result != 0 && result != 3) {
        if (const int32_t text = GainRefusalText(result)) ChatLineMsg(text, itempackets::kRed, 0, true);
        return;
    }
    ITEM_RECORD item;
    if (!DecodeItemRecord(packet, GainLayout(form->id), item)) return;
    // Holds the count as the packet gave it: the amount gained for result 0, the whole stack for
    // result 3.
    const int32_t packetCount = item.count;
    // kResultZero marks only real additions, so a 0x02D4 packet that merely sets a new total
    // leaves the item unmarked.
    if (form->newRule == GainNewRule::kAlways || (form->newRule == GainNewRule::kResultZero && result == 0))
        item.isNew = 1;
    if (item.GetItemId() == kGainQuiverMark) m_item607Marks[0] = 0;
    if (GainIsAmmunitionType(item.type)) item.wornLocation = kGainAmmunitionLocation;
    if (result == 0) {
        data->AddInventoryItem(item, true);
        GainShowObtained(item, packetCount);
    } else {
        // The count is the new total: the line shows what was added.
        if (!GainIsEquipmentType(item.type)) item.wearLocation = 0;
        // The old count has to be read before SetInventoryItem below replaces it. A stack of 10
        // with a packet total of 15 is shown as 5 obtained. An index not yet held shows the full
        // count.
        const int32_t shown = data->HasInventoryIndex(item.index)
                                  ? ItemCountDifference(packetCount, data->GetInventoryItemByIndex(item.index).count)
                                  : packetCount;
        GainShowObtained(item, shown);
        // An open exchange is ended and its items handed back before the new total is stored, so
        // the total from the packet is written last.
        if (m_exchangeOpen != 0) {
            m_exchangeOpen = 0;
            data->ReturnExchangeItems();
        }
        data->SetInventoryItem(item, true);
    }
    if (form->menuIcon) GainMarkMenuIcon();
}

// Tells of pick-ups by other party members only. The player's own account is skipped here, as is
// an account that is not found in the party.
void CGameMode::RecvPartyItemPickup(std::span<const uint8_t> packet) {
    // The item as the oldest gain form has it, without index and count.
    ItemRecordLayout pickup = GainLayout(0x00A0);
    // Bytes 2 to 5 hold the account id in this packet, exactly where the gain form has index and
    // count. Without clearing both fields, halves of the account id would be read as an index and
    // an amount.
    pickup.index = ItemFieldAt{};
    pickup.count = ItemFieldAt{};
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t accountId = reader.U32();
    const CClientData* data = InstanceCClientData();
    ITEM_RECORD item;
    if (!reader.Ok() || !data || accountId == data->m_accountId || !DecodeItemRecord(packet, pickup, item)) return;
    const CPartyMemberInfo member = data->GetPartyMemberByAid(static_cast<int32_t>(accountId));
    // An account id of 0 in the returned member means that the party has no such account.
    if (member.accountId == 0) return;
    ChatLine(FormatMsg(MsgStr(1276), member.charName, FullName(item)), itempackets::kCyan, 8);
}

// Before taking the item away, this ends a mail being written and an open exchange, both of which
// may hold items of the inventory.
void CGameMode::RecvItemRemoved(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const int32_t index = reader.U16();
    const int32_t count = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    UIWindowMgr* windows = GainWindows();
    // The cancel goes to the game mode before the window is deleted, and the player reads why the
    // mail was dropped.
    if (windows && windows->GetWindow(kGainMailComposeWnd)) {
        ChatLineMsg(2734, kGainMailColour, 0);
        SendMsg(293);
        windows->DeleteWindow(kGainMailComposeWnd);
    }
    if (m_exchangeOpen != 0) {
        m_exchangeOpen = 0;
        data->ReturnExchangeItems();
    }
    // The mark goes first so that the item windows' refresh of the removal
    // shows the rest of the stack free to move again.
    data->UnmarkInventoryItemPending(index);
    data->RemoveInventoryItem(index, count);
    // With the removal done, both flags are set back so that item actions and moves can go on.
    m_itemGuard = 0;
    m_itemMoveReady = 1;
    // Losing the egg of the active pet ends the pet as well. An actor id of -1 means that there is
    // no active pet, and the egg index is then not compared.
    if (data->m_petActorId != -1 && index == data->m_petEggIndex) data->ClearActivePet();
}

// The packet can name any account. The inventory changes only for the player's own, while the use
// effect plays for others too.
void CGameMode::RecvItemUsed(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const int32_t itemId = static_cast<int32_t>(reader.U32());
    const uint32_t accountId = reader.U32();
    const int32_t left = reader.I16();
    const uint8_t result = reader.U8();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    if (accountId == data->m_accountId) {
        // Released before the result is tested, since a failed use (result 0) must also let the
        // player act again.
        m_inventoryGuard = 0;
        if (result == 0) return;
        if (data->HasInventoryIndex(index)) {
            // A copy taken before the removal, so its count and id can still be read when the last
            // piece is gone.
            const ITEM_RECORD entry = data->GetInventoryItemByIndex(index);
            // The packet gives what is left, while the removal wants what went: a stack of 10 with
            // 9 left removes 1.
            data->RemoveInventoryItem(index, ItemCountDifference(entry.count, left));
            if (entry.GetItemId() == kGainQuiverMark) m_item607Marks[1] = 0;
        }
    }
    // Reached for the player's own successful uses even when the index is not in the inventory. A
    // failed use by another account plays nothing.
    if (result != 0) PlayItemUseEffect(itemId, static_cast<int32_t>(accountId));
}

// Prints a numbered message with one value filled in. For one message the value is an item id and
// is replaced by the item's name, for the others it is printed as a signed number.
void CGameMode::RecvMsgValue(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t message = reader.U16();
    const uint32_t value = reader.U32();
    if (!reader.Ok()) return;
    std::string text;
    if (message == kGainItemIdMessage) {
        ITEM_RECORD item;
        item.SetItemId(static_cast<int32_t>(value));
        text = FormatMsgCut(kGainValueTextLimit, MsgStr(message), item.GetItemName());
    } else {
        text = FormatMsg(MsgStr(message), static_cast<int32_t>(value));
    }
    // A message that comes out empty prints no blank line.
    if (!text.empty()) ChatLine(text, kGainValueColour, 0);
}

void CGameMode::RecvItemNameList(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    std::string names;
    // Ends on fewer than four bytes, so a partial id at the end is ignored, or once the list has
    // reached the limit. The last name may carry the list past it, which the cut below allows for.
    while (reader.Remaining() >= sizeof(uint32_t) && names.size() < kGainNameListLimit) {
        ITEM_RECORD item;
        item.SetItemId(static_cast<int32_t>(reader.U32()));
        item.isIdentified = 1;
        names = names.empty() ? item.GetItemName() : FormatMsg("%s, %s", names, item.GetItemName());
    }
    std::string text = FormatMsg(MsgStr(2087), names);
    // The message text around the names counts towards the limit too, so the cut is made on the
    // finished line.
    if (text.size() > kGainNameListLimit) text.resize(kGainNameListLimit);
    ChatLine(text, itempackets::kRed, 0, true);
}

// Only tells the player and changes no item. For the player's own account the line names the worn
// item, for a party member it names the kind of piece by its location.
void CGameMode::RecvEquipDamaged(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t location = reader.U16();
    const uint32_t accountId = reader.U32();
    const CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data || location == 0) return;
    std::string text;
    if (accountId == data->m_accountId) {
        int32_t position = 0;
        const ITEM_RECORD worn = GainWornAt(*data, location, position);
        // An index of 0 or less means that nothing is worn at that position, and then no line is
        // printed.
        if (worn.index > 0) text = FormatMsg(MsgStr(1300), FullName(worn));
    } else {
        const CPartyMemberInfo member = data->GetPartyMemberByAid(static_cast<int32_t>(accountId));
        if (member.accountId != 0) {
            // A member's damage is announced for locations 2, 32 and 16 only. With another value
            // the text stays empty and nothing is printed.
            if (location == 2 || location == 32) text = FormatMsg(MsgStr(1301), member.charName, MsgStr(1302));
            if (location == 16) text = FormatMsg(MsgStr(1301), member.charName, MsgStr(1303));
        }
    }
    if (!text.empty()) ChatLine(text, itempackets::kRed, 12, true);
}

// Changes one card slot of a worn item: action 1 puts the card in, 2 and 3 empty the slot, and
// another action stores the item back unchanged.
void CGameMode::RecvEquipCardSlot(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const auto location = static_cast<uint32_t>(reader.I16());
    const int32_t slot = reader.I16();
    const int32_t cardId = static_cast<int32_t>(reader.U32());
    const uint8_t action = reader.U8();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    int32_t position = 0;
    ITEM_RECORD worn = GainWornAt(*data, location, position);
    // A slot outside the four card slots changes nothing.
    if (worn.index <= 0 || slot < 0 || slot >= ITEM_RECORD::kCardSlots) return;
    if (action == 1)
        worn.slot[slot] = cardId;
    else if (action == 2 || action == 3)
        worn.slot[slot] = 0;
    // worn is a copy, so the change takes hold only when it is stored back at the position that
    // GainWornAt reported.
    data->SetEquipItemAt(position, worn);
}

// The packet gives an index but not where the item lies, so the pending mark is lifted in
// inventory, cart and storage alike. Each unmarking comes before the refresh of its windows, so
// that they draw the item as free.
void CGameMode::RecvItemMoveRefused(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    data->UnmarkInventoryItemPending(index);
    m_itemMoveReady = 1;
    if (UIWindowMgr* windows = GainWindows()) windows->RefreshItemWindows();
    data->UnmarkCartItemPending(index);
    data->RefreshMerchantItemWnd();
    data->UnmarkStorageItemPending(index);
    data->RefreshItemStoreWnd();
}

// Replaces damage, refining, cards and options of one item, wherever the player keeps it. The
// other fields stay as they were because the stored record is copied, changed and written back to
// the same place.
void CGameMode::RecvItemUpdate(int32_t index, int32_t damaged, int32_t refine, std::span<const uint8_t> block) {
    CClientData* data = InstanceCClientData();
    // An update is meant for an item the player has; index 0 names none.
    if (!data || index == 0) return;
    enum class Where { kNone, kInventory, kWorn, kSecond } where = Where::kNone;
    int32_t position = -1;
    ITEM_RECORD item;
    // The inventory is searched first, then worn items, then the costume set. The two finds return
    // a record in any case, so its index is compared with the one wanted to tell a hit from a
    // miss. A hit also leaves the position needed for storing the item back.
    if (data->HasInventoryIndex(index)) {
        item = data->GetInventoryItemByIndex(index);
        where = Where::kInventory;
    } else if ((item = data->FindEquipItemByIndex(index, position)).index == index) {
        where = Where::kWorn;
    } else if ((item = data->FindCostumeItemByIndex(index, position)).index == index) {
        where = Where::kSecond;
    }
    if (where == Where::kNone) return;
    item.isDamaged = static_cast<uint8_t>(damaged);
    item.refiningLevel = refine;
    GainCardsAndOptions(block, item);
    switch (where) {
        case Where::kInventory: data->SetInventoryItem(item, true); break;
        case Where::kWorn: data->SetEquipItemAt(position, item); break;
        case Where::kSecond: data->SetCostumeEquipItemAt(position, item); break;
        case Where::kNone: break;
    }
    UIWindowMgr* windows = GainWindows();
    // Only an info window that is already open is updated. RecvItemCardsOptions, by contrast,
    // opens one.
    if (UIWindow* info = windows ? windows->GetWindow(kGainItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, 24, reinterpret_cast<intptr_t>(&item), 1);
}

// A narrower update than RecvItemUpdate: it covers inventory items only and leaves the damaged
// flag alone. An index that is not held is ignored.
void CGameMode::RecvItemCardsOptions(int32_t index, int32_t refine, std::span<const uint8_t> block) {
    CClientData* data = InstanceCClientData();
    if (!data || !data->HasInventoryIndex(index)) return;
    ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    item.refiningLevel = refine;
    GainCardsAndOptions(block, item);
    data->SetInventoryItem(item, true);
    UIWindowMgr* windows = GainWindows();
    // Makes the info window if needed, so the player sees the changed item at once.
    if (UIWindow* info = windows ? windows->MakeWindow(kGainItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, 24, reinterpret_cast<intptr_t>(&item), 1);
}

// The answer to attaching an item to a mail. Only result 0 moves the item from the inventory into
// the mail slots, and 1 to 4 print a reason and change nothing.
void CGameMode::RecvMailAttachmentAdded(std::span<const uint8_t> packet) {
    // The attached item: its index and count are signed here.
    ItemRecordLayout attachment;
    attachment.index = itemfield::I16(3);
    attachment.count = itemfield::I16(5);
    attachment.itemId = itemfield::U32(7);
    attachment.type = itemfield::U8(11);
    attachment.identified = itemfield::U8(12);
    attachment.damaged = itemfield::U8(13);
    attachment.refine = itemfield::U8(14);
    attachment.cards = itemfield::Block(15);
    attachment.options = itemfield::Block(31);
    attachment.favorite = itemfield::U8(58);
    attachment.wearLocation = itemfield::U32(59);
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    // The weight sits between the options, which end at 55, and the favorite byte at 58. It is no
    // part of the item layout and is read separately.
    reader.Seek(56);
    const int16_t weight = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    switch (result) {
        case 0: {
            ITEM_RECORD item;
            // A record that can't be decoded stops here, before slots, inventory or weight have
            // changed.
            if (!DecodeItemRecord(packet, attachment, item)) return;
            data->AddMailAttachment(item);
            data->RemoveInventoryItem(item.index, item.count);
            // The packet's weight replaces the stored one and is not added to it.
            // RecvMailAttachmentRemoved treats it the same way.
            data->m_mailAttachWeight = weight;
            ChatLineMsg(2594, kGainMailColour, 0);
            return;
        }
        case 1: ChatLineMsg(2630, kGainMailColour, 0); return;
        case 2: ChatLineMsg(2629, kGainMailColour, 0); return;
        case 3: ChatLineMsg(2697, kGainMailColour, 0); return;
        case 4: ChatLineMsg(2699, kGainMailColour, 0); return;
        default: return;
    }
}

// ---- The mail: list pages, a mail's contents, the results of taking and
// deleting, the compose window's answers and the new-mail notice. ----

namespace {

constexpr uint32_t kMailChatColour = 0x64FFFF;
constexpr int32_t kMailRefreshMsg = 23, kMailRedrawMsg = 60;
constexpr int32_t kNewMailNoticeWnd = 262;
constexpr int32_t kMenuIconWnd = 307, kMenuMarkCommand = 270, kMenuMailIcon = 460;
// The game mode's cancel of a mail being written (request 0x0A03).
constexpr int32_t kCancelWritingMsg = 293;

void MailChatLine(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), kMailChatColour, 0);
}

// Finds an open mail window by the id its class carries and checks its type. It gives null when
// there is no manager, the window is not open or it is of another class, and it never makes a
// window.
template <typename Window>
Window* MailWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<Window*>(windows->GetWindow(Window::kWindowId)) : nullptr;
}

// The item block of a mail as an item record.
const ItemRecordLayout& MailItemLayout() {
    // Built once, on first use. Offsets count from the start of one item block, not of the packet.
    // There is no index field, and the options at 34 to 58 come last.
    static const ItemRecordLayout layout = [] {
        ItemRecordLayout mail;
        mail.size = MAIL_ITEM_ENTRY::kSize;
        mail.count = itemfield::U16(0);
        mail.itemId = itemfield::U32(2);
        mail.identified = itemfield::U8(6);
        mail.damaged = itemfield::U8(7);
        mail.refine = itemfield::U8(8);
        mail.cards = itemfield::Block(9);
        mail.wearLocation = itemfield::U32(25);
        mail.type = itemfield::U8(29);
        mail.look = itemfield::U16(30);
        mail.bindType = itemfield::U16(32);
        mail.options = itemfield::Block(34);
        return mail;
    }();
    return layout;
}

// 0x09F0 and 0x0A7D: a page of one box, added to it or replacing it.
void ReadMailPage(std::span<const uint8_t> packet, bool replacesBox) {
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (!store) return;
    // The store is filled whether or not the inbox is open, so a closed inbox loses no mail.
    store->ReadListPage(packet, replacesBox, platform::CalendarTimeNow());
    UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>();
    if (!inbox) return;
    // A replaced box starts the list over, while an added page moves the inbox on to it. Either
    // way the waiting state ends, so that the next page can be asked for.
    if (replacesBox) {
        inbox->ResetList();
        inbox->SetWaiting(0);
    } else {
        inbox->SetWaiting(0);
        inbox->NextPage();
    }
}

void RecvMailList(CGameMode&, const GamePacketArgs& args) { ReadMailPage(args.packet, false); }

void RecvMailListRefresh(CGameMode&, const GamePacketArgs& args) { ReadMailPage(args.packet, true); }

void RecvMailListAllBoxes(CGameMode&, const GamePacketArgs& args) {
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // A list that the store does not accept leaves the inbox as it is.
    if (!store || !store->ReadAllBoxesList(args.packet, platform::CalendarTimeNow())) return;
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRefreshMsg);
}

void RecvMailContents(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // The attachment slots also serve the mail being written. They are emptied before the contents
    // are read, so even a reply that can't be read leaves them empty.
    if (data) data->ClearMailAttachItems();
    MAIL_RECORD* mail = store ? store->ReadContents(args.packet) : nullptr;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!mail || !windows) return;
    for (uint8_t i = 0; i < mail->itemCount && data; ++i) {
        ITEM_RECORD item;
        // An item that fails to decode is skipped, and the ones after it still get a slot.
        if (DecodeItemRecord(mail->items[i].bytes, MailItemLayout(), item)) data->AddMailAttachmentToFreeSlot(item);
    }
    // A reply that finds a mail shown closes it (and with it the attachment
    // slots just filled); only a reply with no mail shown opens the window.
    const bool wasShown = MailWindow<UIVumalContentsWnd>() != nullptr;
    windows->DeleteWindow(UIVumalContentsWnd::kWindowId);
    if (wasShown) return;
    if (UIWindow* contents = windows->MakeWindow(UIVumalContentsWnd::kWindowId))
        contents->SendMsg(nullptr, kMailRefreshMsg);
}

// Here the box comes before the mail id, the reverse of the order in ReadTakeResult.
void RecvMailDeleted(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t boxType = reader.U8();
    const int64_t id = reader.I64();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (!reader.Ok() || !store) return;
    // The record is only marked and stays in the store. The redraw below follows even if the mail
    // was not found.
    if (MAIL_RECORD* mail = store->FindMail(boxType, id)) mail->isDeleted = 1;
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

// 0x09F4 and 0x09F2: mail id, box, result.
struct TakeResult {
    int64_t id = 0;
    uint8_t boxType = 0;
    uint8_t result = 0;
};

// Returns false if the packet is shorter than 12 bytes: two for the packet id, eight for the mail
// id and one each for box and result. out may then be partly filled and must not be used.
bool ReadTakeResult(std::span<const uint8_t> packet, TakeResult& out) {
    ByteReader reader(packet);
    reader.Seek(2);
    out.id = reader.I64();
    out.boxType = reader.U8();
    out.result = reader.U8();
    return reader.Ok();
}

void RecvMailItemsTaken(CGameMode&, const GamePacketArgs& args) {
    TakeResult taken;
    if (!ReadTakeResult(args.packet, taken)) return;
    UIVumalContentsWnd* shown = MailWindow<UIVumalContentsWnd>();
    // Done for each result, so the button does not stay waiting after a refusal.
    if (shown) shown->SetItemButtonWaiting(0);
    if (taken.result == 1 || taken.result == 2) MailChatLine(taken.result == 1 ? 2589 : 2590);
    // Only 0 is a success. 1 and 2 have their texts above, and other values end here without a
    // word.
    if (taken.result != 0) return;
    MailChatLine(2588);
    if (CClientData* data = InstanceCClientData()) data->ClearMailAttachItems();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // Clears just the items flag and keeps the others. The cast is needed because ~ works on a
    // promoted int.
    if (MAIL_RECORD* mail = store ? store->FindMail(taken.boxType, taken.id) : nullptr)
        mail->flags &= static_cast<uint8_t>(~CVumalSystemMgr::MAIL_FLAG_ITEMS);
    if (shown) {
        shown->SendMsg(nullptr, kMailRefreshMsg);
        shown->DisableItemButton();
    }
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

// Takes the same steps as RecvMailItemsTaken but leaves the attachment slots alone and sends the
// inbox nothing.
void RecvMailDudeTaken(CGameMode&, const GamePacketArgs& args) {
    TakeResult taken;
    if (!ReadTakeResult(args.packet, taken)) return;
    UIVumalContentsWnd* shown = MailWindow<UIVumalContentsWnd>();
    if (shown) shown->SetDudeButtonWaiting(0);
    if (taken.result == 1 || taken.result == 2) MailChatLine(taken.result == 1 ? 2592 : 2593);
    if (taken.result != 0) return;
    MailChatLine(2591);
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (MAIL_RECORD* mail = store ? store->FindMail(taken.boxType, taken.id) : nullptr)
        mail->flags &= static_cast<uint8_t>(~CVumalSystemMgr::MAIL_FLAG_DUDE);
    if (shown) {
        shown->DisableDudeButton();
        shown->ClearDude();
    }
}

void RecvMailComposeOpen(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const std::string name = reader.FixedString(24);
    const uint8_t result = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!reader.Ok() || !windows) return;
    // Here 1 is the answer that opens the window, unlike the take results, where 0 is the good
    // one.
    if (result != 1) {
        MailChatLine(2604);
        return;
    }
    // A compose window that is already open is kept, with what has been written and attached.
    if (windows->GetWindow(UIVumalComposeWnd::kWindowId)) return;
    if (CClientData* data = InstanceCClientData()) {
        // Returned first, cleared second: the other way round there would be nothing left in the
        // slots to return.
        data->ReturnMailAttachItems();
        data->ClearMailAttachItems();
    }
    if (auto* compose = dynamic_cast<UIVumalComposeWnd*>(windows->MakeWindow(UIVumalComposeWnd::kWindowId)))
        compose->SetReceiverName(name);
}

// 0x0A51: character id, job, level, then the 24-byte name.
void RecvMailReceiverInfo(CGameMode&, const GamePacketArgs& args) {
    // A character id of 0 means that no receiver was found, and the player is told so instead of
    // the window being filled.
    const auto charId = static_cast<uint32_t>(args[0].value);
    if (charId == 0) {
        MailChatLine(2615);
        return;
    }
    ByteReader name(args[3].bytes);
    if (UIVumalComposeWnd* compose = MailWindow<UIVumalComposeWnd>())
        compose->SetReceiverInfo(charId, static_cast<int32_t>(args[1].value), static_cast<int32_t>(args[2].value),
                                 name.FixedString(std::min<size_t>(24, args[3].bytes.size())));
}

void RecvMailNotice(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t notice = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!reader.Ok() || !windows) return;
    // 1 announces new mail, and other values take the notice away.
    if (notice != 1) {
        windows->DeleteWindow(kNewMailNoticeWnd);
        return;
    }
    // Made only if missing, so a repeated notice does not ask for the window again.
    if (!windows->GetWindow(kNewMailNoticeWnd)) windows->MakeWindow(kNewMailNoticeWnd);
    if (UIWindow* menu = windows->GetWindow(kMenuIconWnd))
        menu->SendMsg(nullptr, UIFrameWnd::kCommandMsg, kMenuMarkCommand, kMenuMailIcon, 1);
}

void RecvMailSendResult(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t result = reader.U8();
    if (!reader.Ok()) return;
    // Texts for results 1 to 4, read at result - 1: result 2 gives 2603. The bound of 4 in the
    // test below has to grow with this list.
    constexpr int32_t kRefusals[] = {2597, 2603, 2598, 2599};
    if (result == 0) {
        MailChatLine(2587);
    } else if (result <= 4) {
        // A refused mail is cancelled in the game mode as well, which ends the writing on the
        // client's side.
        mode.SendMsg(kCancelWritingMsg);
        MailChatLine(kRefusals[result - 1]);
    }
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

void RecvMailAttachmentRemoved(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t result = reader.U8();
    const int16_t index = reader.I16();
    const uint16_t count = reader.U16();
    const int16_t weight = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    // As with opening the compose window, 1 is the success value. On others the item stays
    // attached and the weight is kept.
    if (result != 1) {
        MailChatLine(2602);
        return;
    }
    data->TakeBackMailAttachment(index, count);
    data->m_mailAttachWeight = weight;
}

// The handlers have internal linkage, so this table is their only way out of the file. A new one
// must be listed here to be reachable.
constexpr GameHandlerRoutine kMailHandlers[] = {
    {"RecvMailList", RecvMailList},
    {"RecvMailListRefresh", RecvMailListRefresh},
    {"RecvMailListAllBoxes", RecvMailListAllBoxes},
    {"RecvMailContents", RecvMailContents},
    {"RecvMailDeleted", RecvMailDeleted},
    {"RecvMailItemsTaken", RecvMailItemsTaken},
    {"RecvMailDudeTaken", RecvMailDudeTaken},
    {"RecvMailComposeOpen", RecvMailComposeOpen},
    {"RecvMailReceiverInfo", RecvMailReceiverInfo},
    {"RecvMailNotice", RecvMailNotice},
    {"RecvMailSendResult", RecvMailSendResult},
    {"RecvMailAttachmentRemoved", RecvMailAttachmentRemoved},
};

}  // namespace

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const GameHandlerRoutine> MailHandlerRoutines() { return kMailHandlers; }
