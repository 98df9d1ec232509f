// The identify and card-insertion lists filled again from a kept list
// packet: the two windows hand their snapshot's packet back here when a
// replay restores them, so that they come back as the server's list made them.
#include <algorithm>
#include <string>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kIdentifyListWnd = 73, kCardListWnd = 74;
enum : int32_t { kListAddMsg = 31, kListDoneMsg = 60, kListClearMsg = 75, kListCardMsg = 77 };

// The list packet: its length at 2, then int16 inventory indexes from 4.
void FillItemCandidates(int32_t windowId, const int32_t* cardItem, std::span<const uint8_t> buffer) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* list = windows ? windows->MakeWindow(windowId) : nullptr;
    if (!list) return;
    list->SendMsg(nullptr, kListClearMsg);
    if (cardItem) list->SendMsg(nullptr, kListCardMsg, *cardItem);
    ByteReader header(buffer);
    header.Skip(2);
    const uint16_t length = header.U16();
    const CClientData* data = InstanceCClientData();
    // A stated length past the buffer is read only as far as the buffer goes.
    const size_t end = header.Failed() ? 0 : std::min<size_t>(length, buffer.size());
    for (size_t at = 4; data && at + 2 <= end; at += 2) {
        ByteReader record(buffer.subspan(at, 2));
        const int16_t index = record.I16();
        if (!data->HasInventoryIndex(index)) continue;
        const std::string idText = std::to_string(data->GetInventoryItemByIndex(index).GetItemId());
        list->SendMsg(nullptr, kListAddMsg, reinterpret_cast<intptr_t>(idText.c_str()), index);
    }
    list->SendMsg(nullptr, kListDoneMsg);
}

}  // namespace

void CGameMode::FillCardCandidates(std::span<const uint8_t> buffer) {
    FillItemCandidates(kCardListWnd, &m_lastRequestValue, buffer);
}

void CGameMode::FillIdentifyCandidates(std::span<const uint8_t> buffer) {
    FillItemCandidates(kIdentifyListWnd, nullptr, buffer);
}
