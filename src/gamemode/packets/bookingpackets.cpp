// The party booking board's answers: the player's own recruitment taken or
// ended, a page of search results, and the recruitments other players start,
// change and end while the board is in use.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/partybooking.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// The booking windows: recruiting (search), recruitment form, result list.
constexpr int32_t kSeekPartyWnd = 164, kSeekPartyFormWnd = 168, kSeekPartyListWnd = 169;
constexpr size_t kBookingEntrySize = 48, kBookingListHead = 5, kBookingNameField = 24;
constexpr int32_t kBookingBoxWidth = 280, kBookingBoxHeight = 120;

void ShowBookingBox(UIWindowMgr& windows, int32_t message) {
    windows.ShowModalMessageBox(MsgStr(message), 0, 1, 1, 0, kGameBoxCaption, kBookingBoxWidth, kBookingBoxHeight, 0);
}

// One 48-byte booking entry; fields the bytes do not hold read as 0.
PartyBookingPacketEntry ReadBookingEntry(std::span<const uint8_t> bytes) {
    PartyBookingPacketEntry entry;
    entry.id = static_cast<int32_t>(ChatPacketU32(bytes, 0));
    entry.leader = ChatPacketField(bytes, 4, kBookingNameField);
    entry.registered = ChatPacketU32(bytes, 28);
    entry.level = ChatPacketU16(bytes, 32);
    entry.subIndex = ChatPacketU8(bytes, 34);
    entry.mainIndex = ChatPacketU8(bytes, 35);
    for (size_t i = 0; i < entry.jobs.size(); ++i)
        entry.jobs[i] = static_cast<int16_t>(ChatPacketU16(bytes, 36 + 2 * i));
    return entry;
}

int32_t HighestLevel(const CClientData& data) { return data.Tables().levelCaps.baseLevel3rd; }

void InvalidateBookingList(UIWindowMgr* windows) {
    if (UIWindow* list = windows ? windows->GetWindow(kSeekPartyListWnd) : nullptr) list->Invalidate();
}

void RecvBookingRegisterResult(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    const uint16_t result = ChatPacketU16(args.packet, 2);
    if (result == 0) {
        data->m_partyBooking.m_registrationTick = platform::timeGetTime();
        windows->MakeWindow(kSeekPartyWnd);
        // The form's settings belong to the recruiting window from now on.
        if (windows->GetWindow(kSeekPartyWnd) && windows->GetWindow(kSeekPartyFormWnd))
            windows->DeleteWindow(kSeekPartyFormWnd);
        return;
    }
    ShowBookingBox(*windows, result == 2 ? 1941 : 1826);
}

void RecvBookingDeleteResult(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    if (result < 0 || result > 3) return;
    if (result == 2) {
        ShowBookingBox(*windows, 1828);  // the recruitment stays
        return;
    }
    if (result == 3) ShowBookingBox(*windows, 1829);
    windows->DeleteWindow(kSeekPartyWnd);
}

void RecvBookingList(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    CPartyBookingModel& booking = data->m_partyBooking;
    booking.m_listReceived = 1;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(kSeekPartyListWnd)) return;
    const std::span<const uint8_t> packet = args.packet;
    const size_t length = ChatPacketLength(packet);
    const size_t count = length > kBookingListHead ? (length - kBookingListHead) / kBookingEntrySize : 0;
    if (count == 0) {
        ShowBookingBox(*windows, 1827);
        booking.m_moreResults = 0;
    } else {
        std::vector<PartyBookingPacketEntry> entries;
        entries.reserve(count);
        for (size_t i = 0; i < count; ++i)
            entries.push_back(ReadBookingEntry(packet.subspan(kBookingListHead + i * kBookingEntrySize, kBookingEntrySize)));
        booking.PartyBookingReplaceEntries(entries, ChatPacketU8(packet, 4), HighestLevel(*data));
    }
    InvalidateBookingList(windows);
}

void RecvBookingEntryAdded(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->m_partyBooking.PartyBookingAddEntry(ReadBookingEntry(args.packet.subspan(std::min<size_t>(2, args.packet.size()))), HighestLevel(*data));
    InvalidateBookingList(InstanceUIWindowMgr());
}

void RecvBookingEntryJobs(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    std::array<int16_t, 6> jobs{};
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i] = static_cast<int16_t>(ChatPacketU16(args.packet, 6 + 2 * i));
    data->m_partyBooking.PartyBookingUpdateEntryJobs(static_cast<int32_t>(ChatPacketU32(args.packet, 2)), jobs);
    InvalidateBookingList(InstanceUIWindowMgr());
}

void RecvBookingEntryDeleted(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->m_partyBooking.PartyBookingRemoveEntry(static_cast<int32_t>(ChatPacketU32(args.packet, 2)));
    InvalidateBookingList(InstanceUIWindowMgr());
}

constexpr GameHandlerRoutine kBookingHandlers[] = {
    {"RecvBookingRegisterResult", RecvBookingRegisterResult},
    {"RecvBookingDeleteResult", RecvBookingDeleteResult},
    {"RecvBookingList", RecvBookingList},
    {"RecvBookingEntryAdded", RecvBookingEntryAdded},
    {"RecvBookingEntryJobs", RecvBookingEntryJobs},
    {"RecvBookingEntryDeleted", RecvBookingEntryDeleted},
};

}  // namespace

std::span<const GameHandlerRoutine> BookingHandlerRoutines() { return kBookingHandlers; }
