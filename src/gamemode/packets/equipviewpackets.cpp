// Equipment outside the player's own worn tables: another character's
// equipment and looks for the second equipment window, and the equipment
// swap set that the server confirms item by item.
#include <string>

#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindowmgr.h"

namespace {

// Turns equipment packets into entries of CClientData's tables, and shows the result in a window
// or as chat lines. RecvOtherEquipment picks a record layout by packet id, refills the two tables
// for the viewed character, then fills the window's texts and numbers before making it. The swap
// handlers look the item up among the player's own, overwrite its worn location with the one from
// the packet, and let that location choose between two swap tables. The location must therefore be
// set before an item is stored or removed.
constexpr int32_t kEquipViewWnd = 139;
constexpr uint32_t kEquipViewSwapColour = 0xC8FF00;
constexpr int32_t kEquipViewSwapKind = 6;
constexpr size_t kEquipViewNameAt = 4, kEquipViewNameSize = 24;
// A 16-bit index and a 32-bit location, as read in RecvSwapEquipList.
constexpr size_t kEquipViewSwapRecordBytes = 6;

// What differs between the packet ids that carry another character's equipment; the handler itself
// is the same for all of them.
struct EquipViewForm {
    uint16_t id;
    const ItemRecordLayout* layout;
    // Also the header's length: the name ends at 28, eight 16-bit values end at 44 and one byte
    // makes 45. The body style adds two bytes, giving 47, so this must agree with hasBodyStyle.
    size_t recordsAt;
    bool hasBodyStyle;
    bool refreshes;
};

// Returns null for an id that is not in the table, and the caller then drops the packet. The
// pointer stays valid because the table is static.
const EquipViewForm* EquipViewFormOf(uint16_t id) {
    static const EquipViewForm kForms[] = {
        {0x02D7, &itemlayout::kEquip38, 45, false, false},
        {0x0859, &itemlayout::kEquip38, 45, false, false},
        {0x0906, &itemlayout::kEquip37, 45, false, false},
        {0x0997, &itemlayout::kEquip41NoFavorite, 45, false, false},
        {0x0A2D, &itemlayout::kEquip67, 45, false, true},
        {0x0B03, &itemlayout::kEquip67, 47, true, true},
    };
    for (const EquipViewForm& form : kForms)
        if (form.id == id) return &form;
    return nullptr;
}

// Puts an item into the swap set's table of its location.
void EquipViewStoreSwap(CClientData& data, const ITEM_RECORD& item) {
    // The table is chosen by item.wornLocation, not by where the item came from, so callers write
    // the packet's location into it first.
    if (CClientData::IsEquip2Location(item.wornLocation))
        data.SetSwapEquipItem2(item);
    else
        data.SetSwapEquipItem(item);
}

void EquipViewRemoveSwap(CClientData& data, const ITEM_RECORD& item) {
    // Must make the same choice as EquipViewStoreSwap, or an item would be looked for in the table
    // it was not put in.
    if (CClientData::IsEquip2Location(item.wornLocation))
        data.UnequipSwapItem2(item);
    else
        data.UnequipSwapItem(item);
}

void EquipViewSwapLine(const ITEM_RECORD& item, int32_t message) {
    itempackets::ChatLine(FormatMsg("%s%s", itempackets::FullName(item), MsgStr(message)), kEquipViewSwapColour,
                          kEquipViewSwapKind);
}

struct EquipViewSwapFields {
    int32_t index = 0;
    uint32_t location = 0;
    int32_t result = 0;
    bool ok = false;
};

// Reads 10 bytes: index at 2, location at 4, result at 8. The ok flag is taken after the last read
// and covers all three, so callers test it before using any field.
EquipViewSwapFields EquipViewReadSwap(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    EquipViewSwapFields fields;
    fields.index = reader.U16();
    fields.location = reader.U32();
    fields.result = reader.U16();
    fields.ok = reader.Ok();
    return fields;
}

}  // namespace

void CGameMode::RecvOtherEquipment(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    const EquipViewForm* form = EquipViewFormOf(reader.U16());
    CClientData* data = InstanceCClientData();
    // The whole header is read; a packet shorter than it is dropped.
    if (!form || !data || packet.size() < form->recordsAt) return;
    // Both tables are emptied before the records are read, so nothing of a character viewed
    // earlier remains, even if this packet has no records.
    data->ClearSpecialEquipItems();
    data->ClearEquipItems4();
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, form->recordsAt, *form->layout)) {
        // A record with no worn location belongs to neither table.
        if (item.wornLocation == 0) continue;
        if (CClientData::IsEquip2Location(item.wornLocation))
            data->SetEquipItem4(item);
        else
            data->SetSpecialEquipItem(item);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (form->refreshes && windows) windows->RefreshItemWindows();
    // Just the id has been read so far; the seek passes over the two bytes between it and the
    // name.
    reader.Seek(kEquipViewNameAt);
    data->m_equipWindowText = reader.FixedString(kEquipViewNameSize);
    // Job, head, the four view numbers and the two palettes, then the sex.
    for (size_t i = 0; i < 8; ++i) data->m_equipWindowValues[i] = reader.I16();
    // The body style lies between the eight values and the last byte, so it must be read here for
    // that byte to come from the right offset.
    if (form->hasBodyStyle) data->m_viewedBodyStyle = reader.I16();
    data->m_equipWindowValues[8] = reader.U8();
    // Works as a toggle: when DeleteWindow reports true, no window is made. Making it comes last,
    // when the tables and values are already filled.
    if (windows && !windows->DeleteWindow(kEquipViewWnd)) windows->MakeWindow(kEquipViewWnd);
}

void CGameMode::RecvSwapEquipAdd(std::span<const uint8_t> packet) {
    const EquipViewSwapFields fields = EquipViewReadSwap(packet);
    CClientData* data = InstanceCClientData();
    if (!fields.ok || !data) return;
    // Any result but 0 is a refusal: a red line is printed and the set stays as it was.
    if (fields.result != 0) {
        itempackets::ChatLineMsg(fields.result == 3 ? 3009 : 3033, itempackets::kRed, 0);
        return;
    }
    ITEM_RECORD item = data->FindOwnedItem(fields.index, fields.location);
    // An item the player does not have would put an empty record into the
    // set and announce a nameless item as added: nothing is changed or said.
    if (item.index == 0) return;
    // The location confirmed by the server replaces the one in the copied record, and
    // EquipViewStoreSwap relies on it.
    item.wornLocation = fields.location;
    item.listValue = CClientData::GetItemViewNumber(item.GetItemId());
    EquipViewStoreSwap(*data, item);
    EquipViewSwapLine(item, 3143);
}

void CGameMode::RecvSwapEquipRemove(std::span<const uint8_t> packet) {
    const EquipViewSwapFields fields = EquipViewReadSwap(packet);
    CClientData* data = InstanceCClientData();
    if (!fields.ok || !data) return;
    // Looked up by index alone, unlike in RecvSwapEquipAdd, where the location takes part as well.
    ITEM_RECORD item = data->GetInventoryItemByIndex(fields.index);
    item.wornLocation = fields.location;
    if (fields.result == 0) {
        EquipViewRemoveSwap(*data, item);
        EquipViewSwapLine(item, 3144);
    } else if (fields.result == 1) {
        itempackets::ChatLineMsg(3009, itempackets::kRed, 0);
        EquipViewRemoveSwap(*data, item);
    }
}

void CGameMode::RecvSwapEquipList(std::span<const uint8_t> packet) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The packet replaces the whole set, so both tables are cleared first and a list without
    // records leaves them empty.
    data->ClearSwapEquipItems();
    data->ClearSwapEquipItems2();
    ByteReader reader(packet);
    reader.Skip(4);
    // Runs while a full record remains: a 16-byte packet has 12 bytes after the first four and
    // gives two records; a shorter rest is ignored.
    while (reader.Remaining() >= kEquipViewSwapRecordBytes) {
        const int32_t index = reader.U16();
        const uint32_t location = reader.U32();
        ITEM_RECORD item = data->FindOwnedItem(index, location);
        // The list ends at the first item the player does not have.
        if (item.index == 0) break;
        item.wornLocation = location;
        EquipViewStoreSwap(*data, item);
    }
}

// The packet's bytes are not used; its arrival alone empties both swap tables.
void CGameMode::RecvSwapEquipClear(std::span<const uint8_t>) {
    if (CClientData* data = InstanceCClientData()) {
        data->ClearSwapEquipItems();
        data->ClearSwapEquipItems2();
    }
}
