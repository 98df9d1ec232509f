// The inventory, cart and storage packets the dispatcher decodes in place:
// the lists of the oldest record layouts and the single changes (an item
// used, equipped, taken off, removed, added to or taken from the cart or the
// storage).
#include <array>
#include <iterator>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemlistops.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiitemstorewnd.h"

namespace {

using itempackets::ChatLine;
using itempackets::ChatLineMsg;
using itempackets::FullName;

constexpr int32_t kItemListStorageWnd = 33, kItemListCartWnd = 40;
// The cart and the storage window take the same message number, but only the storage's message
// carries the counts; the cart's numbers are left in the client data.
constexpr int32_t kItemListCountsMsg = 55;
// Items above this id make the player play the use effect.
constexpr int32_t kItemListPlainUseLimit = 600;
// How far back an answer sets the request time, so that a wait of up to two seconds counts as
// already over.
constexpr uint32_t kItemListGapMs = 2000;
// Red is the lowest byte, as in itempackets::kRed, so this is full red and green with some blue: a
// light yellow.
constexpr uint32_t kItemListSetupColour = 0x6EFFFF;
// The kind handed on with a chat line: 6 for equip failures, 5 for the removal line, 0 for the
// other lines here.
constexpr int32_t kItemListEquipKind = 6;
constexpr int32_t kItemListGainKind = 5;
// The named storage list: its name field, and where its records start.
constexpr size_t kItemListNameAt = 4, kItemListNameSize = 24, kItemListNamedRecordsAt = 28;
// Offsets count from the start of the packet, so the lists without a name have a four-byte head
// before the first record.
constexpr size_t kItemListRecordsAt = 4;

CClientData* ItemListData() { return InstanceCClientData(); }
UIWindowMgr* ItemListWindows() { return InstanceUIWindowMgr(); }

// At clock 50000 this gives 48000. Shortly after the clock's zero it wraps: 500 gives 4294965796,
// and the unsigned difference to 500 is still 2000.
uint32_t ItemListAnswerTime() { return platform::timeGetTime() - kItemListGapMs; }

// Inventory, stackable part: what was there goes, the list takes its place.
template <const ItemRecordLayout& Layout>
void ItemListInventoryStackable(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = ItemListData();
    if (!data) return;
    // Only the stackable part is emptied, so this list and the equipment list can come in either
    // order without wiping each other. A list with no records leaves no stackable items.
    data->RemoveNonEquipmentItems();
    for (const ITEM_RECORD& item : DecodeItemRecords(args.packet, kItemListRecordsAt, Layout))
        data->SetInventoryItem(item, false);
    if (UIWindowMgr* windows = ItemListWindows()) windows->RefreshItemWindows();
}

// Inventory, equipment part (layout E): worn pieces go to the worn table.
void ItemListInventoryEquipment(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = ItemListData();
    if (!data) return;
    // A piece may have moved between bag and body since the last list, so both places are emptied
    // before the records are shared out again.
    data->RemoveEquipmentItems();
    data->ClearEquipItems();
    for (const ITEM_RECORD& item : DecodeItemRecords(args.packet, kItemListRecordsAt, itemlayout::kE)) {
        // For a pet egg the damaged flag marks the egg whose index is remembered; if several carry
        // it, the last one in the list stays.
        if (CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId())) && item.isDamaged != 0)
            data->m_petEggIndex = item.index;
        // A worn piece is put in the worn table alone and does not also appear among the inventory
        // items.
        if (item.wornLocation != 0) {
            data->SetEquipItem(item);
        } else {
            data->AddInventoryItem(item, false);
            data->SetInventoryItem(item, false);
        }
    }
    // The windows are refreshed once, after the last record, and not for each item.
    if (UIWindowMgr* windows = ItemListWindows()) windows->RefreshItemWindows();
}

// Adds to the cart without emptying it first: stackable items and equipment come in separate
// packets, and clearing here would lose whichever part came before. The layout is a template
// argument so that each record format gets a function of its own that fits a table row.
template <const ItemRecordLayout& Layout>
void ItemListCart(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = ItemListData();
    if (!data) return;
    for (const ITEM_RECORD& item : DecodeItemRecords(args.packet, kItemListRecordsAt, Layout)) data->AddCartItem(item);
    data->RefreshMerchantItemWnd();
}

// Shared by the plain and the named storage lists, which differ in where the records start (4 or
// 28). Like the cart it only adds; the storage is emptied when it closes.
void ItemListStore(std::span<const uint8_t> packet, size_t start, const ItemRecordLayout& layout) {
    CClientData* data = ItemListData();
    if (!data) return;
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, start, layout)) data->AddStorageItem(item, false);
    data->RefreshItemStoreWnd();
}

// Lists and counts both get the window here, so whichever packet comes first brings it up. Null
// without a window manager.
UIWindow* ItemListStorageWindow() {
    UIWindowMgr* windows = ItemListWindows();
    return windows ? windows->MakeWindow(kItemListStorageWnd) : nullptr;
}

template <const ItemRecordLayout& Layout>
void ItemListStorage(CGameMode&, const GamePacketArgs& args) {
    // The window is made first so that the refresh at the end of ItemListStore has one to fill.
    ItemListStorageWindow();
    ItemListStore(args.packet, kItemListRecordsAt, Layout);
}

// 0x0975: the storage with its name (kept as the window's title when given).
void ItemListNamedStorage(CGameMode&, const GamePacketArgs& args) {
    UIWindow* window = ItemListStorageWindow();
    ByteReader reader(args.packet);
    reader.Seek(kItemListNameAt);
    const std::string name = reader.FixedString(kItemListNameSize);
    // An empty name leaves the title alone, and the cast gives null for a missing window or one of
    // another class.
    if (!name.empty())
        if (auto* store = dynamic_cast<UIItemStoreWnd*>(window)) store->SetStoreName(name);
    ItemListStore(args.packet, kItemListNamedRecordsAt, itemlayout::kD);
}

// 0x00A8: an item used (index, amount left, ok).
void ItemListUsed(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    // Steps over the two-byte packet id, as the other readers here do.
    reader.Skip(2);
    const int32_t index = reader.U16();
    const int32_t left = reader.I16();
    const uint8_t ok = reader.U8();
    // Released before the checks, so a refusal or a short packet does not leave the guard set.
    mode.m_inventoryGuard = 0;
    CClientData* data = ItemListData();
    if (!reader.Ok() || ok == 0 || !data || !data->HasInventoryIndex(index)) return;
    // A copy, because the item id is still needed after the removal below may have taken the
    // record out of the inventory.
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    // The packet tells how many are left while the removal wants how many go, hence the
    // difference.
    data->RemoveInventoryItem(index, ItemCountDifference(item.count, left));
    // The limit itself is still plain: id 600 plays nothing, 601 plays the effect. The world and
    // the player may both be absent.
    if (item.GetItemId() > kItemListPlainUseLimit && mode.m_world && mode.m_world->m_player)
        mode.m_world->m_player->SendMsg(nullptr, ACTOR_MSG_LAUNCH_EFFECT_7);
}

// The equip answers: the older one succeeds with 1, the newer with 0; both
// make the next request free at once.
void ItemListEquipAnswer(CGameMode& mode, const GamePacketArgs& args, bool newer) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const uint32_t locations = reader.U16();
    const int32_t look = reader.U16();
    const uint8_t result = reader.U8();
    // Set before the length check, so even a short answer frees the next request.
    mode.m_equipRequestTime = ItemListAnswerTime();
    if (!reader.Ok()) return;
    CClientData* data = ItemListData();
    if (result == (newer ? 0 : 1)) {
        if (!data || !data->HasInventoryIndex(index)) return;
        // The stored record does not know the new place yet: locations and look come from the
        // packet and are written into a copy, which OnItemEquipped then receives.
        ITEM_RECORD item = data->GetInventoryItemByIndex(index);
        item.wornLocation = locations;
        item.listValue = look;
        // Result 2 shows how the two forms part: the older answer prints message 372, the newer
        // one stays silent, since there only 1 is a failure with a line.
        data->OnItemEquipped(item);
    } else if (newer ? result == 1 : (result == 0 || result == 2)) {
        ChatLineMsg(newer ? 1953 : 372, itempackets::kRed, kItemListEquipKind);
    }
}

void ItemListUnequipAnswer(CGameMode& mode, const GamePacketArgs& args, bool newer) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const uint32_t locations = reader.U16();
    const uint8_t result = reader.U8();
    mode.m_unequipRequestTime = ItemListAnswerTime();
    if (!reader.Ok()) return;
    // Only the newer form has a failure line. The older form's failure, result 0, ends silently at
    // the check on `taken`.
    if (newer && result == 1) {
        ChatLineMsg(1953, itempackets::kRed, kItemListEquipKind);
        return;
    }
    // The older form takes any nonzero result as success, the newer only 0. Result 2 therefore
    // takes the piece off in the older form and does nothing in the newer.
    const bool taken = newer ? result == 0 : result != 0;
    CClientData* data = ItemListData();
    if (!taken || locations == 0 || !data) return;
    // Places of this group are emptied by location alone; the others need the inventory index too.
    if (CClientData::IsEquip2Location(locations))
        data->TakeOffEquipItem2(locations);
    else
        data->OnItemUnequipped(locations, index);
}

// 0x00AF: an item removed (dropped, given away).
void ItemListRemoved(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const int32_t amount = reader.I16();
    CClientData* data = ItemListData();
    // Ends an open exchange even if the packet proves too short. It comes before the
    // HasInventoryIndex lookup, which then sees the inventory as ReturnExchangeItems left it.
    if (mode.m_exchangeOpen != 0) {
        mode.m_exchangeOpen = 0;
        if (data) data->ReturnExchangeItems();
    }
    // Both are set before the checks, so an unknown index or an amount of zero still lets the next
    // item move go.
    mode.m_itemGuard = 0;
    mode.m_itemMoveReady = 1;
    if (!reader.Ok() || !data || amount <= 0 || !data->HasInventoryIndex(index)) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    ChatLine(FormatMsg(MsgStr(1609), FullName(item), amount), itempackets::kCyan, kItemListGainKind);
    // This removal is also the server's answer to a move into the storage or
    // the cart: without it the rest of a moved stack would stay marked as on
    // its way (it could never be dragged again) and no quick move could follow.
    // The mark goes first so that the refresh of the removal shows it gone.
    data->UnmarkInventoryItemPending(index);
    data->RemoveInventoryItem(index, amount);
}

void ItemListAmmunition(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t index = reader.I16();
    if (!reader.Ok()) return;
    if (CClientData* data = ItemListData()) data->SetAmmoItemIndex(index);
    // Ammunition shares the equip request's timer, so this answer frees the next equip request as
    // well.
    mode.m_equipRequestTime = ItemListAnswerTime();
}

// 0x02D3: an item that must be set up before use.
void ItemListSetupNotice(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const CClientData* data = ItemListData();
    if (!reader.Ok() || !data || !data->HasInventoryIndex(index)) return;
    // The packet carries only an index, so the name comes from the inventory; an index not held
    // there prints nothing.
    ChatLine(FormatMsg(MsgStr(1328), FullName(data->GetInventoryItemByIndex(index))), kItemListSetupColour, 0);
}

// 0x0124: one item into the cart.
constexpr ItemRecordLayout kItemListCartItem = [] {
    ItemRecordLayout l;
    // The whole packet is read as one record, so the size and the offsets include the two-byte
    // packet id. The count stands before the item id here, and the cards have the last 16 bytes,
    // 15 to 30.
    l.size = 31;
    l.index = itemfield::I16(2);
    l.itemId = itemfield::U32(8);
    l.identified = itemfield::U8(12);
    l.count = itemfield::I32(4);
    l.damaged = itemfield::U8(13);
    l.refine = itemfield::U8(14);
    l.cards = itemfield::Block(15);
    return l;
}();

void ItemListCartAdd(CGameMode&, const GamePacketArgs& args) {
    ITEM_RECORD item;
    // A packet that does not decode leaves the cart as it was.
    if (!DecodeItemRecord(args.packet, kItemListCartItem, item)) return;
    if (CClientData* data = ItemListData()) data->AddCartItem(item);
}

// The index and amount of a cart or storage removal.
ITEM_RECORD ItemListRemoval(const GamePacketArgs& args, bool& ok) {
    // Only index and count are filled in, enough to name what goes and how many. The record may be
    // used only when `ok` comes back true.
    ByteReader reader(args.packet);
    reader.Skip(2);
    ITEM_RECORD item;
    item.index = reader.I16();
    item.count = reader.I32();
    ok = reader.Ok();
    return item;
}

void ItemListCartRemove(CGameMode& mode, const GamePacketArgs& args) {
    bool ok = false;
    const ITEM_RECORD item = ItemListRemoval(args, ok);
    if (!ok) return;
    if (CClientData* data = ItemListData()) data->RemoveCartItem(item);
    // The cart sets the same change flag as the storage. A short packet returns earlier and leaves
    // both flags as they were.
    mode.m_storageChanged = 1;
    // The move is answered: the next quick move may go.
    mode.m_itemMoveReady = 1;
}

void ItemListStorageRemove(CGameMode& mode, const GamePacketArgs& args) {
    bool ok = false;
    const ITEM_RECORD item = ItemListRemoval(args, ok);
    if (!ok) return;
    // Same steps as the cart removal, on the storage's items.
    if (CClientData* data = ItemListData()) data->RemoveStorageItem(item);
    mode.m_storageChanged = 1;
    // The move is answered: the next quick move may go.
    mode.m_itemMoveReady = 1;
}

void ItemListCartGone(CGameMode&, const GamePacketArgs&) {
    // The items go even when no cart window is open.
    if (CClientData* data = ItemListData()) data->ClearCartItems();
    if (UIWindowMgr* windows = ItemListWindows()) windows->DeleteWindow(kItemListCartWnd);
}

void ItemListCartRefused(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (!reader.Ok()) return;
    // The chat window comes up for any result, but only 0 and 1 print a line.
    if (UIWindowMgr* windows = ItemListWindows()) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT, 0, 0, 0);
    if (result == 0) ChatLineMsg(56, itempackets::kRed, 0);
    if (result == 1) ChatLineMsg(221, itempackets::kRed, 0);
}

// 0x0121: the cart's item count and weight against their limits (weights in
// tenths on the wire).
void ItemListCartCounts(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t count = reader.I16();
    const int32_t limit = reader.I16();
    const int32_t weight = reader.I32();
    const int32_t weightLimit = reader.I32();
    CClientData* data = ItemListData();
    if (!reader.Ok() || !data) return;
    // Whole division drops the last tenth: 12345 on the wire becomes 1234. The values are stored
    // before the window is told, and also when there is none, so a cart opened later can read
    // them.
    data->m_cartWindowValues = {count, limit, weight / 10, weightLimit / 10};
    UIWindowMgr* windows = ItemListWindows();
    // GetWindow, not MakeWindow: new counts do not open a closed cart.
    if (UIWindow* cart = windows ? windows->GetWindow(kItemListCartWnd) : nullptr)
        cart->SendMsg(nullptr, kItemListCountsMsg);
}

void ItemListStorageClosed(CGameMode&, const GamePacketArgs&) {
    if (UIWindowMgr* windows = ItemListWindows()) windows->DeleteWindow(kItemListStorageWnd);
    // The storage lists only add, so items left here would mix with those of the next opening.
    if (CClientData* data = ItemListData()) data->ClearStorageItems();
}

void ItemListStorageCounts(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int32_t count = reader.I16();
    const int32_t limit = reader.I16();
    if (!reader.Ok()) return;
    // Unlike the cart's, these counts are not kept in the client data: they travel in the message,
    // and the window is made if need be to receive them.
    if (UIWindow* window = ItemListStorageWindow()) window->SendMsg(nullptr, kItemListCountsMsg, count, limit);
}

// One operation appears under several ids, one for each record layout: the stackable inventory is
// 0x00A3 with kA, 0x01EE with kB, 0x02E8 with kC and 0x0900 with kD. A wrong pairing compiles but
// reads the fields at wrong offsets. The lambdas capture nothing, so they fit as plain functions,
// and they fix `newer` for the two forms of an answer.
constexpr GameInlineRow kItemInlineRows[] = {
    {0x00A3, ItemListInventoryStackable<itemlayout::kA>},
    {0x00A4, ItemListInventoryEquipment},
    {0x00A5, ItemListStorage<itemlayout::kA>},
    {0x00A6, ItemListStorage<itemlayout::kE>},
    {0x00A8, ItemListUsed},
    {0x00AA, [](CGameMode& mode, const GamePacketArgs& args) { ItemListEquipAnswer(mode, args, false); }},
    {0x00AC, [](CGameMode& mode, const GamePacketArgs& args) { ItemListUnequipAnswer(mode, args, false); }},
    {0x00AF, ItemListRemoved},
    {0x00F2, ItemListStorageCounts},
    {0x00F6, ItemListStorageRemove},
    {0x00F8, ItemListStorageClosed},
    {0x0121, ItemListCartCounts},
    {0x0122, ItemListCart<itemlayout::kE>},
    {0x0123, ItemListCart<itemlayout::kA>},
    {0x0124, ItemListCartAdd},
    {0x0125, ItemListCartRemove},
    {0x012B, ItemListCartGone},
    {0x012C, ItemListCartRefused},
    {0x013C, ItemListAmmunition},
    {0x01EE, ItemListInventoryStackable<itemlayout::kB>},
    {0x01EF, ItemListCart<itemlayout::kB>},
    {0x01F0, ItemListStorage<itemlayout::kB>},
    {0x02D3, ItemListSetupNotice},
    {0x02E8, ItemListInventoryStackable<itemlayout::kC>},
    {0x02E9, ItemListCart<itemlayout::kC>},
    {0x02EA, ItemListStorage<itemlayout::kC>},
    {0x08D0, [](CGameMode& mode, const GamePacketArgs& args) { ItemListEquipAnswer(mode, args, true); }},
    {0x08D1, [](CGameMode& mode, const GamePacketArgs& args) { ItemListUnequipAnswer(mode, args, true); }},
    {0x0900, ItemListInventoryStackable<itemlayout::kD>},
    {0x0902, ItemListCart<itemlayout::kD>},
    {0x0903, ItemListCart<itemlayout::kEquip37>},
    {0x0904, ItemListStorage<itemlayout::kD>},
    {0x0905, ItemListStorage<itemlayout::kEquip37>},
    {0x0975, ItemListNamedStorage},
};
// Adding or dropping a row must change this number too, so a row lost by accident stops the build.
// It does not notice a repeated id.
static_assert(std::size(kItemInlineRows) == 34);

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const GameInlineRow> ItemInlineRows() { return kItemInlineRows; }
