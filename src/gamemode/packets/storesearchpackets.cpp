// The results of a search over the players' shops of the map (page by
// page) and its failure, and the 64-bit values of experience and money.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/itemrecordlayouts.h"
#include "ui/controls/uibargraph.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uiserachstoreinfownd.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvStoreSearchResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvStoreSearchFailed(CGameMode& mode, std::span<const uint8_t> packet);
void RecvValue64(CGameMode& mode, std::span<const uint8_t> packet);
void RecvOpenStoreSearch(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

constexpr int32_t kSearchWnd = 181, kSearchMsg = 60;
constexpr intptr_t kSearchNewPage = 371, kSearchShown = 168;
constexpr size_t kSearchRecordSize = 141, kSearchRecordsAt = 7;
// The account privilege that sees its experience gains.
constexpr int32_t kValueExpPrivilege = 2;
constexpr uint32_t kValueExpLineColour = 0xF51EF5;

// The item part of a search result record.
constexpr ItemRecordLayout SearchItem() {
    ItemRecordLayout l;
    l.size = kSearchRecordSize;
    l.itemId = itemfield::U32(88);
    l.type = itemfield::U8(92);
    l.refine = itemfield::U8(99);
    l.cards = itemfield::Block(100);
    l.options = itemfield::Block(116);
    return l;
}
constexpr ItemRecordLayout kSearchItem = SearchItem();

void TellSearchWindow(intptr_t value) {
    if (UIWindow* search = InstanceUIWindowMgr() ? InstanceUIWindowMgr()->GetWindow(kSearchWnd) : nullptr)
        search->SendMsg(nullptr, kSearchMsg, 1, value);
}

void SetGauge(UIINT64BarGraph* gauge, int64_t value, int64_t most) {
    if (!gauge) return;
    gauge->SetValues(static_cast<uint32_t>(value), static_cast<int32_t>(value >> 32), static_cast<uint32_t>(most),
                     static_cast<int32_t>(most >> 32));
}

template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void SearchPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

constexpr GameHandlerRoutine kSearchHandlers[] = {
    {"RecvStoreSearchResult", SearchPacketRoutine<&RecvStoreSearchResult>},
    {"RecvStoreSearchFailed", SearchPacketRoutine<&RecvStoreSearchFailed>},
    {"RecvValue64", SearchPacketRoutine<&RecvValue64>},
    {"RecvOpenStoreSearch", SearchPacketRoutine<&RecvOpenStoreSearch>},
};

}  // namespace

// 0x0836: a page of results; the first page starts the list anew.
void RecvStoreSearchResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const uint8_t firstPage = reader.U8();
    const uint8_t nextPage = reader.U8();
    const uint8_t searchesLeft = reader.U8();
    if (reader.Failed()) return;
    if (firstPage != 0) {
        TellSearchWindow(kSearchNewPage);
        mode.m_storeSearchResults.rows.clear();
    }
    mode.m_storeSearchResults.nextPage = nextPage;
    mode.m_storeSearchResults.searchesLeft = searchesLeft;
    for (size_t at = kSearchRecordsAt; at + kSearchRecordSize <= packet.size() &&
                                       mode.m_storeSearchResults.rows.size() < StoreSearchResults::kMaxRows;
         at += kSearchRecordSize) {
        const std::span<const uint8_t> bytes = packet.subspan(at, kSearchRecordSize);
        ByteReader record(bytes);
        StoreSearchResult row;
        row.storeId = record.U32();
        row.accountId = record.U32();
        row.shopName = record.FixedString(80);
        record.Skip(5);
        row.price = record.U32();
        row.amount = record.U16();
        DecodeItemRecord(bytes, kSearchItem, row.item);
        row.item.isIdentified = 1;
        mode.m_storeSearchResults.rows.push_back(std::move(row));
    }
    TellSearchWindow(kSearchShown);
}

// 0x083A: the server opens the search: whether a chosen shop asks first,
// and the searches it still allows. The window comes back after each map
// change until it is closed.
void RecvOpenStoreSearch(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t confirm = reader.I16();
    const uint8_t searchesLeft = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows) return;
    mode.m_storeSearchResults.searchesLeft = searchesLeft;
    auto* search = dynamic_cast<UISerachStoreInfoWnd*>(windows->MakeWindow(kSearchWnd));
    if (!search) return;
    if (CClientData* data = InstanceCClientData()) {
        data->m_storeSearchConfirmFlag = confirm;
        data->m_storeSearchFlag = 1;
    }
    search->Invalidate();
}

void RecvStoreSearchFailed(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t failure = reader.U8();
    if (!reader.Failed()) TellSearchWindow(failure);
}

// 0x0ACB: one value of 64 bits by its type. The money keeps its whole
// value beside the 32-bit money, which takes it clamped rather than cut:
// cut to its low 32 bits a balance past the int32 range would show as a
// negative or tiny amount.
void RecvValue64(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t type = reader.U16();
    const int64_t value = reader.I64();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    bool stored = true;
    switch (type) {
        case 1: {
            const int64_t gain = value - data->m_baseExp;
            if (data->HasAccountPrivilege(kValueExpPrivilege) && value != 0 &&
                static_cast<uint32_t>(value) != static_cast<uint32_t>(data->m_baseExp) && gain != 0) {
                char line[256];
                const int64_t still = (data->m_nextBaseExp - data->m_baseExp) / gain;
                std::snprintf(line, sizeof line, "%" PRId64 " : %" PRId64 "/%" PRId64 " More : %d", gain, value,
                              data->m_nextBaseExp, static_cast<int32_t>(static_cast<uint32_t>(still)));
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line), kValueExpLineColour,
                                     0);
            }
            data->m_baseExp = value;
            break;
        }
        case 2: data->m_jobExp = value; break;
        case 22: data->m_nextBaseExp = value; break;
        case 23: data->m_nextJobExp = value; break;
        case 20:
            if (mode.m_exchangeOpen != 0) {
                mode.m_exchangeOpen = 0;
                data->ReturnExchangeItems();
            }
            data->m_dude64 = value;
            data->m_dude = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
            break;
        default: stored = false; break;
    }
    if (stored) data->UpdateAllWindows();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows ? windows->GetWindow(UIBasicInfoWnd::kWindowId) : nullptr)) {
        SetGauge(basic->m_baseExpGauge, data->m_baseExp, data->m_nextBaseExp);
        SetGauge(basic->m_jobExpGauge, data->m_jobExp, data->m_nextJobExp);
    }
}

std::span<const GameHandlerRoutine> StoreSearchHandlerRoutines() { return kSearchHandlers; }
