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
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiseekpartylistwnd.h"
#include "ui/windows/uiseekpartymbwnd.h"
#include "ui/windows/uiseekpartywnd.h"

namespace {

// Handles the server's answers for the party booking board, keeping the shared booking list in
// CClientData and the board's windows in step. A successful registration swaps the registration
// window for the recruiting one, and an accepted deletion closes the latter. Search pages and the
// entries others add, change or remove go into the booking list first; the list window is redrawn
// afterwards, if it is open. Packets are read at fixed offsets, and the table at the end ties each
// handler to its name.
constexpr size_t kBookingListHead = 5;
constexpr int32_t kBookingBoxWidth = 280, kBookingBoxHeight = 120;

void ShowBookingBox(UIWindowMgr& windows, int32_t message) {
    windows.ShowModalMessageBox(MsgStr(message), 0, 1, 1, 0, kGameBoxCaption, kBookingBoxWidth, kBookingBoxHeight, 0);
}

// Null when there is no window manager, when the list is closed, or when the window under that id
// is of another type.
UISeekPartyListWnd* OpenBookingList(UIWindowMgr* windows) {
    return windows ? dynamic_cast<UISeekPartyListWnd*>(windows->GetWindow(partybooking::kListWnd)) : nullptr;
}

void RedrawBookingList(UIWindowMgr* windows) {
    if (UIWindow* list = windows ? windows->GetWindow(partybooking::kListWnd) : nullptr) {
        // The scroll bar is brought up to date before the repaint, because the number of entries
        // may have changed.
        if (auto* booking = dynamic_cast<UISeekPartyListWnd*>(list)) booking->UpdateScrollBar();
        list->Invalidate();
    }
}

void RecvBookingRegisterResult(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    if (result == 0) {
        // The start time is stored before the recruiting window is made, so it is already there
        // when that window opens.
        data->m_partyBooking.registeredTick = platform::GetTickCount();
        windows->MakeWindow(partybooking::kRecruitingWnd);
        // The registration's wanted entries belong to the recruiting window from now on.
        if (windows->GetWindow(partybooking::kRecruitingWnd)) {
            // The wanted jobs are taken from the form before its window is deleted, as the form
            // goes with it. If the recruiting window could not be made, this is not reached and
            // the registration form stays open.
            if (auto* form = dynamic_cast<UISeekPartyMBWnd*>(windows->GetWindow(partybooking::kRegistrationWnd))) {
                UISeekPartyWnd::SetWantedJobs(form->GetWantedJobs());
                windows->DeleteWindow(partybooking::kRegistrationWnd);
            }
        }
        return;
    }
    ShowBookingBox(*windows, result == 2 ? 1941 : 1826);
}

void RecvBookingDeleteResult(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    // Results 0 and 1 close the recruiting window without a word, 3 shows a box first, and 2 keeps
    // it open. Values outside 0 to 3 are ignored.
    if (result < 0 || result > 3) return;
    if (result == 2) {
        ShowBookingBox(*windows, 1828);  // the booking stays
        return;
    }
    if (result == 3) ShowBookingBox(*windows, 1829);
    partybooking::CloseRecruitingWindow();
}

void RecvBookingList(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    CPartyBookingList& booking = data->m_partyBooking;
    // Set even when the list window is closed, while the records themselves are then dropped by
    // the return below.
    booking.searched = true;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(partybooking::kListWnd)) return;
    const std::span<const uint8_t> packet = args.packet;
    const size_t length = ChatPacketLength(packet);
    // Whole records only: a length between them leaves the rest unread.
    const size_t count =
        length > kBookingListHead ? (length - kBookingListHead) / PARTY_BOOKING_RECORD::kSize : 0;
    // A packet of just the head means nothing was found. One byte more already counts as a page:
    // with less than a whole record it adds none and shows no box.
    if (length <= kBookingListHead) {
        ShowBookingBox(*windows, 1827);
        booking.morePages = false;
    } else {
        std::vector<PARTY_BOOKING_RECORD> records;
        records.reserve(count);
        for (size_t i = 0; i < count; ++i)
            records.push_back(PARTY_BOOKING_RECORD::Read(
                packet.subspan(kBookingListHead + i * PARTY_BOOKING_RECORD::kSize, PARTY_BOOKING_RECORD::kSize)));
        // Byte 4, the last of the head, goes along as a yes or no.
        booking.AddEntries(records, ChatPacketU8(packet, 4) != 0);
    }
    RedrawBookingList(windows);
}

void RecvBookingEntryAdded(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Steps over the two id bytes. The min keeps the offset within a packet shorter than that,
    // where subspan would be undefined. The list window may be null here; the entry is passed on
    // all the same.
    data->m_partyBooking.OnEntryAdded(PARTY_BOOKING_RECORD::Read(args.packet.subspan(std::min<size_t>(2, args.packet.size()))),
                                      OpenBookingList(windows));
    RedrawBookingList(windows);
}

void RecvBookingEntryJobs(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    std::array<int16_t, 6> jobs{};
    // The entry's id fills bytes 2 to 5 and the six jobs follow, two bytes each, at 6, 8 and so on
    // up to 16.
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i] = static_cast<int16_t>(ChatPacketU16(args.packet, 6 + 2 * i));
    data->m_partyBooking.PartyBookingUpdateEntryJobs(static_cast<int32_t>(ChatPacketU32(args.packet, 2)), jobs);
    RedrawBookingList(InstanceUIWindowMgr());
}

void RecvBookingEntryDeleted(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->m_partyBooking.RemoveEntry(static_cast<int32_t>(ChatPacketU32(args.packet, 2)));
    RedrawBookingList(InstanceUIWindowMgr());
}

// These handlers already have the table's signature, so they need no adapting template.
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
