// Small operations of the client data object: the weapon view type of two
// hand items, the cart mirror list from indexes, auto-feeding, the job id,
// awaited character names, the emotion hot keys and the ranking display.
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/itemtables.h"
#include "contents/schedule/showrankingscheduler.h"
#include "network/connection.h"
#include "network/packetlengthtable.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// Gathers short operations on the client data: lookups by item id, setters that store a value and
// then update the display, and packet senders. The auto-feed setters change the flags and print a
// chat line, while the option senders build and send a packet without touching those flags. The
// ranking display runs as a schedule owned by the time scheduler; the client data keeps its id and
// uses it to find the schedule again on a later call.
constexpr uint16_t kFeedingSwitchPacket = 0x02D8;
constexpr int32_t kNameChatWindowId = 1;
constexpr int32_t kCharNameMsg = 154;

// The three item-id ranges of one-handed weapons: A (2), B (1), C (6); 0 other.
char OneHandWeaponRange(int32_t itemId) {
    auto in = [itemId](int32_t low, int32_t high) { return itemId >= low && itemId <= high; };
    if (in(1100, 1149) || in(13400, 13499) || in(500000, 509999)) return 'A';
    if (in(1200, 1249) || in(13000, 13099) || in(28700, 28899) || in(510000, 519999)) return 'B';
    if (in(1300, 1349) || in(520000, 529999)) return 'C';
    return 0;
}

// The packet is sent only if the length table lists its number with a fixed length equal to the
// built size; otherwise it is dropped without a message.
void SendFeedingSwitch(int32_t kind, uint8_t value) {
    std::vector<uint8_t> packet = CClientData::MakeFeedingSwitchPacket(kind, value);
    const auto [lengthKind, length] = PacketLengthTable().GetLength(kFeedingSwitchPacket);
    if (lengthKind != CPacketLengthTable::kFixed || static_cast<size_t>(length) != packet.size()) return;
    InstanceCTevConnection().SendPacket(length, packet.data());
}

void ShowFeedingLine(int32_t message) { ShowClientChatLine(MsgStr(message), 0x64FFFF, 0); }
}  // namespace

// The one-byte value is widened to 32 bits, so the packet holds 2 + 4 + 4 = 10 bytes. Changing a
// field here also changes the size that SendFeedingSwitch compares.
std::vector<uint8_t> CClientData::MakeFeedingSwitchPacket(int32_t kind, uint8_t value) {
    ByteWriter w;
    w.U16(kFeedingSwitchPacket).I32(kind).I32(value);
    return w.Take();
}

int32_t CClientData::GetItemViewNumber(int32_t itemId) { return GetItemDesc(itemId).viewNumber; }

// Ids in these ranges answer -1 instead of their view number. The ends belong to the range: 2101
// and 2199 give -1, 2100 and 2200 do not.
int32_t CClientData::GetItemViewId(int32_t itemId) {
    const auto within = [itemId](int32_t first, int32_t last) { return itemId >= first && itemId <= last; };
    if (within(2101, 2199) || within(28901, 28998) || within(460000, 469999)) return -1;
    return GetItemViewNumber(itemId);
}

int32_t CClientData::GetDualWeaponViewType(int32_t first, int32_t second) {
    // A weapon held only as the second item is treated as the first, so one weapon gives the same
    // type from either place. For 0 and 1201 the pair becomes 1201 and 0, which is range B alone
    // and gives 1; 1101 with 1201 is A with B and gives 28.
    if (first == 0) {
        first = second;
        second = 0;
    }
    if (first == 0) return 0;
    const char a = OneHandWeaponRange(first);
    const char b = OneHandWeaponRange(second);
    switch (a) {
        case 'A':
            return b == 'A' ? 26 : b == 'B' ? 28 : b == 'C' ? 30 : 2;
        case 'B':
            return b == 'A' ? 28 : b == 'B' ? 25 : b == 'C' ? 29 : 1;
        case 'C':
            return b == 'C' ? 27 : 6;
        default:
            return 0;
    }
}

// Rebuilds the mirror from nothing on each call, so a null index list leaves it empty. Indexes
// whose lookup returns a record with index 0 are skipped, and the mirror can end up shorter than
// count.
void CClientData::SetMirrorItems(int32_t count, const uint16_t* indexes) {
    ClearMirrorItems();
    if (indexes == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        const ITEM_RECORD item = GetInventoryItemByIndex(indexes[i]);
        if (item.index != 0) m_cartMirror.push_back(item);
    }
}

void CClientData::SetPetAutoFeed(uint8_t value) {
    m_petAutoFeed = value == 1 ? 1 : 0;
    // The on text, and the off text after it for 0.
    ShowFeedingLine(2579 + (value ^ 1));
}

void CClientData::SetHomunAutoFeed(uint8_t value) {
    // Only 1 switches feeding on; other values are stored as 0 and show the off text.
    m_homunAutoFeed = value == 1 ? 1 : 0;
    ShowFeedingLine(value == 1 ? 3282 : 3283);
}

// The first argument tells the server which switch is meant: 2 for the pet, 3 for the homun.
void CClientData::SendPetOption(uint8_t value) { SendFeedingSwitch(2, value); }
void CClientData::SendHomunOption(uint8_t value) { SendFeedingSwitch(3, value); }

void CClientData::SetPlayerJob(int32_t job) {
    // The job is stored before the refreshes, so that windows reading it back while they update
    // see the new one.
    m_playerJob = job;
    UpdateAllWindows();
    RefreshJobDisplays();
}

// A name is passed on once per awaited id. Without the chat window the id stays in the list, so a
// later reply can still be delivered. The messages carry a pointer into name, so a receiver that
// keeps the text has to copy it.
void CClientData::OnCharNameReceived(uint32_t charId, const std::string& name) {
    if (name.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* chat = windows != nullptr ? windows->GetWindow(kNameChatWindowId) : nullptr;
    if (chat == nullptr) return;
    auto it = m_awaitedCharNames.find(charId);
    if (it == m_awaitedCharNames.end()) return;
    chat->SendMsg(nullptr, kCharNameMsg, reinterpret_cast<intptr_t>(name.c_str()));
    windows->SendMsg(kCharNameMsg, reinterpret_cast<intptr_t>(name.c_str()));
    m_awaitedCharNames.erase(it);
}

bool CClientData::IsEmotionHotkeyChanged() const {
    // With nothing saved yet the hot keys count as changed. A saved list that is too short is
    // compared as if its missing entries were empty texts.
    if (m_savedEmotionShortcuts.empty()) return true;
    for (size_t i = 0; i < kEmotionShortcutCount; ++i) {
        const std::string& current = Tables().emotionShortcuts[i];
        const std::string saved = i < m_savedEmotionShortcuts.size() ? m_savedEmotionShortcuts[i] : std::string();
        if (current != saved) return true;
    }
    return false;
}

void CClientData::ShowRanking(bool show, std::span<const uint8_t> body) {
    CTimeScheduler* scheduler = InstanceCTimeScheduler();
    if (scheduler == nullptr) return;
    CSchedule* running = scheduler->FindSchedule(m_rankingScheduleId);
    if (show && running == nullptr) {
        const int32_t now = ScheduleTimeNow();
        auto ranking = std::make_unique<CShowRankingScheduler>(now, 1, CSchedule::KIND_FIXED);
        ranking->timeout = 3;
        ranking->SetRankingData(body);
        // Everything that needs the schedule, its id included, has to happen before the move
        // below, which leaves the pointer null.
        ranking->OnTime(now);
        m_rankingScheduleId = ranking->id;
        scheduler->AddSchedule(std::move(ranking));
    } else if (!show && running != nullptr) {
        // Hiding only clears the active flag; the schedule is not taken out of the scheduler here.
        running->active = false;
    }
}

void CClientData::OnOptionFilesLoaded() {}
