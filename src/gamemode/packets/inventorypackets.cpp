// The inventory, cart and storage lists of the later generations: each
// record goes to the client data's lists, worn equipment into the worn or
// the second equipment table; the newest form sends a list in pieces between
// a start and an end packet.
#include <string>
#include <vector>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/petevolutionmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/itemrecordlayouts.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiitemstorewnd.h"

namespace {

// Decodes item lists from packets into CClientData and then tells the windows to redraw. The
// self-contained list packets do all of it in one call: pick a record layout by packet id, decode,
// store, refresh. The newest form spreads the same work over several calls: RecvItemListStart
// prepares the target, RecvItemListNormal and RecvItemListEquipment add records without
// refreshing, and RecvItemListEnd refreshes. Both forms share the equipment placement rule and the
// storage window helper. Nothing is kept here between calls, so the pieces depend on the state the
// start packet left in the client data and the storage window.
constexpr int32_t kInvListStorageWnd = 33;
// Named packets put a 24-byte name between the 4-byte head and the records, hence 4 + 24 = 28.
constexpr size_t kInvListRecordsAt = 4, kInvListNamedRecordsAt = 28;
constexpr size_t kInvListNameAt = 4, kInvListNameSize = 24;
// The newest form: the list kind, and where its records and name start.
constexpr size_t kInvListKindAt = 4, kInvListPieceAt = 5;
// The values must stay contiguous, because InvListKnownKind tests only the two ends. Both storage
// kinds take the same path everywhere below.
enum InvListKind : int32_t { kInvListInventory = 0, kInvListCart = 1, kInvListStorage = 2, kInvListStorage2 = 3 };
constexpr int32_t kInvListRefreshMsg = 23;

bool InvListKnownKind(int32_t kind) { return kind >= kInvListInventory && kind <= kInvListStorage2; }

void InvListRefreshItemWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

// The storage window, made when absent; its name label takes a name that is
// not empty.
UIWindow* InvListStorageWindow(const std::string& name) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->MakeWindow(kInvListStorageWnd) : nullptr;
    // An empty name leaves the label as it was. The cast also covers a window that could not be
    // made, since dynamic_cast of a null pointer gives null.
    if (!name.empty())
        if (auto* store = dynamic_cast<UIItemStoreWnd*>(window)) store->SetStoreName(name);
    return window;
}

std::string InvListStorageName(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Seek(kInvListNameAt);
    return reader.FixedString(kInvListNameSize);
}

// The inventory equipment rule: a pet egg whose pet is out becomes the
// active egg; worn pieces go to their table (the oldest form knows only the
// worn one), the rest to the inventory as received.
void InvListPlaceEquipment(CClientData& data, const ITEM_RECORD& item, bool secondTable, bool autoFeedCheck) {
    // For an egg, isDamaged is read as the mark that its pet is out, not as damage.
    const bool petEgg = CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId()));
    if (petEgg && item.isDamaged != 0) data.m_petEggIndex = item.index;
    if (item.wornLocation == 0) {
        data.AddInventoryItem(item, false);
        data.SetInventoryItem(item, false);
    } else if (secondTable && CClientData::IsEquip2Location(item.wornLocation)) {
        data.SetEquipItem2(item);
    } else {
        data.SetEquipItem(item);
    }
    // This runs after the item has been stored because the egg's id is looked up again through the
    // inventory by index.
    if (!autoFeedCheck || !petEgg || item.isDamaged == 0) return;
    // A pet that may not feed itself turns the feeding setting off.
    const int32_t egg = data.GetInventoryItemByIndex(data.m_petEggIndex).GetItemId();
    const CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance();
    const bool autoFeeding = evolution && evolution->IsAutoFeedingPet(egg);
    // Without an evolution manager the pet counts as unable to feed itself. The option is sent
    // only while the setting is 1, so a setting already off causes no traffic.
    if (!autoFeeding && data.m_petAutoFeed == 1) data.SendPetOption(0);
}

// Gives null for an id it does not know, which makes the caller leave the packet alone.
const ItemRecordLayout* InvListEquipmentLayout(uint16_t id) {
    switch (id) {
        case 0x0295: return &itemlayout::kEquip34;
        case 0x02D0: return &itemlayout::kEquip38;
        case 0x0901: return &itemlayout::kEquip37;
        case 0x0992: return &itemlayout::kEquip41;
        case 0x0A0D: return &itemlayout::kEquip67;
        default: return nullptr;
    }
}

// How one storage packet id is laid out; a null layout marks an unknown id.
struct InvListStorageForm {
    const ItemRecordLayout* layout;
    size_t recordsAt;
    bool named;
};

InvListStorageForm InvListStorageFormOf(uint16_t id) {
    switch (id) {
        case 0x0995: case 0x09D2: return {&itemlayout::kNormal34, kInvListNamedRecordsAt, true};
        case 0x0296: return {&itemlayout::kEquip34, kInvListRecordsAt, false};
        case 0x02D1: return {&itemlayout::kEquip38, kInvListRecordsAt, false};
        case 0x0976: return {&itemlayout::kEquip37, kInvListNamedRecordsAt, true};
        case 0x0996: case 0x09D3: return {&itemlayout::kEquip41, kInvListNamedRecordsAt, true};
        case 0x0A10: case 0x0A11: return {&itemlayout::kEquip67, kInvListNamedRecordsAt, true};
        default: return {nullptr, 0, false};
    }
}

uint16_t InvListPacketId(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    return reader.U16();
}

// Serves both normal items and equipment, as the packet id alone decides the layout. The window is
// made before the records are added, so an empty list still opens it. A form without a name passes
// an empty string and keeps the present label.
void InvListStore(std::span<const uint8_t> packet) {
    const InvListStorageForm form = InvListStorageFormOf(InvListPacketId(packet));
    CClientData* data = InstanceCClientData();
    if (!form.layout || !data) return;
    InvListStorageWindow(form.named ? InvListStorageName(packet) : std::string());
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, form.recordsAt, *form.layout))
        data->AddStorageItem(item, false);
    data->RefreshItemStoreWnd();
}

// The records of one piece of the newest form: whole records only, and no
// more than the piece holds whatever count the dispatcher worked out.
std::vector<ITEM_RECORD> InvListPiece(int32_t count, std::span<const uint8_t> records, const ItemRecordLayout& layout) {
    std::vector<ITEM_RECORD> items = DecodeItemRecords(records, 0, layout);
    // With three whole records decoded, a count of 2 keeps two, a count of 5 keeps three, and a
    // negative count sets no limit.
    if (count >= 0 && static_cast<size_t>(count) < items.size()) items.resize(static_cast<size_t>(count));
    return items;
}

}  // namespace

void CGameMode::RecvInventoryNormalItems(std::span<const uint8_t> packet) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // Only the non-equipment half is replaced; RecvInventoryEquipment replaces the other half, so
    // neither packet wipes what the other delivered.
    data->RemoveNonEquipmentItems();
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, kInvListRecordsAt, itemlayout::kNormal34))
        data->SetInventoryItem(item, false);
    InvListRefreshItemWindows();
}

void CGameMode::RecvInventoryEquipment(std::span<const uint8_t> packet) {
    const uint16_t id = InvListPacketId(packet);
    const ItemRecordLayout* layout = InvListEquipmentLayout(id);
    CClientData* data = InstanceCClientData();
    // Checked before anything is cleared, so an unknown id leaves the current equipment untouched.
    if (!layout || !data) return;
    const bool oldest = id == 0x0295;
    const bool autoFeedCheck = id == 0x0992 || id == 0x0A0D;
    data->RemoveEquipmentItems();
    data->ClearEquipItems();
    // The oldest form never fills the second table, so it must not empty it either.
    if (!oldest) data->ClearEquipItems2();
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, kInvListRecordsAt, *layout))
        InvListPlaceEquipment(*data, item, !oldest, autoFeedCheck);
    InvListRefreshItemWindows();
}

void CGameMode::RecvCartNormalItems(std::span<const uint8_t> packet) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, kInvListRecordsAt, itemlayout::kNormal34))
        data->AddCartItem(item);
    data->RefreshMerchantItemWnd();
}

void CGameMode::RecvStorageNormalItems(std::span<const uint8_t> packet) { InvListStore(packet); }

void CGameMode::RecvStorageEquipment(std::span<const uint8_t> packet) { InvListStore(packet); }

void CGameMode::RecvItemListStart(std::span<const uint8_t> packet) {
    // Accepts 5 to 29 bytes: the head and kind, then a name of 0 to 24 bytes.
    if (packet.size() < kInvListPieceAt || packet.size() - kInvListPieceAt > kInvListNameSize) return;
    const int32_t kind = packet[kInvListKindAt];
    CClientData* data = InstanceCClientData();
    if (!InvListKnownKind(kind) || !data) return;
    switch (kind) {
        case kInvListInventory:
            // Both worn tables go too, because the equipment pieces that follow refill them along
            // with the inventory.
            data->ClearInventory();
            data->ClearEquipItems();
            data->ClearEquipItems2();
            return;
        case kInvListCart: data->ClearCartItems(); return;
        default: {
            const auto name = packet.subspan(kInvListPieceAt);
            std::string text(name.begin(), name.end());
            // The name ends at its first zero byte; one that fills all 24 bytes has no terminator
            // and is kept whole.
            text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
            // The list comes in pieces now: the window waits for its end.
            if (auto* store = dynamic_cast<UIItemStoreWnd*>(InvListStorageWindow(text))) store->SetListComplete(false);
            return;
        }
    }
}

// Can be called any number of times between start and end; each call adds its piece, and the
// redraw is left to RecvItemListEnd.
void CGameMode::RecvItemListNormal(int32_t kind, int32_t count, std::span<const uint8_t> records) {
    CClientData* data = InstanceCClientData();
    if (!InvListKnownKind(kind) || !data) return;
    for (const ITEM_RECORD& item : InvListPiece(count, records, itemlayout::kNormal34)) {
        if (kind == kInvListInventory)
            data->SetInventoryItem(item, false);
        else if (kind == kInvListCart)
            data->AddCartItem(item);
        else
            data->AddStorageItem(item, false);
    }
}

void CGameMode::RecvItemListEquipment(int32_t kind, int32_t count, std::span<const uint8_t> records) {
    CClientData* data = InstanceCClientData();
    if (!InvListKnownKind(kind) || !data) return;
    // Equipment pieces have a single layout whatever the kind, so no packet id is needed here.
    for (const ITEM_RECORD& item : InvListPiece(count, records, itemlayout::kEquip67)) {
        if (kind == kInvListInventory)
            InvListPlaceEquipment(*data, item, true, true);
        else if (kind == kInvListCart)
            data->AddCartItem(item);
        else
            data->AddStorageItem(item, false);
    }
}

void CGameMode::RecvItemListEnd(int32_t kind, int32_t flag) {
    // A non-zero flag is ignored, which leaves a storage window still marked as incomplete.
    if (flag != 0 || !InvListKnownKind(kind)) return;
    if (kind == kInvListInventory) {
        InvListRefreshItemWindows();
        return;
    }
    if (kind == kInvListCart) {
        if (CClientData* data = InstanceCClientData()) data->RefreshMerchantItemWnd();
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // GetWindow rather than MakeWindow: a storage window closed while the pieces arrived is not
    // opened again.
    UIWindow* window = windows ? windows->GetWindow(kInvListStorageWnd) : nullptr;
    if (!window) return;
    window->SendMsg(nullptr, kInvListRefreshMsg);
    if (auto* store = dynamic_cast<UIItemStoreWnd*>(window)) store->SetListComplete(true);
}

void CGameMode::RecvItemFavorite(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const uint8_t flag = reader.U8();
    CClientData* data = InstanceCClientData();
    // One test after all the reads covers a packet too short for any of the fields.
    if (!reader.Ok() || !data) return;
    ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    // An index of zero or below means no such inventory item, so nothing is stored.
    if (item.index <= 0) return;
    // The packet's flag is inverted: 0 marks the item as a favourite, any other value clears the
    // mark. The change is made on a local copy, so it takes effect only through the
    // SetInventoryItem call that follows.
    item.isFavorite = flag == 0 ? 1 : 0;
    data->SetInventoryItem(item, true);
}
