#pragma once
// The battleground entry queue: the queue the player works with, whether the
// player waits in one, the names the server reported, and the handlers of
// the server's entry-queue packets, which open, fill and close the queue
// windows (157 the entry-queue window, 209 stand-by, 210 ready request),
// play the queue's sounds and print its chat lines and boxes.
#include <cstdint>
#include <span>
#include <string>

#include "base/singleton.h"

struct EntryQueueInfo;

class CEntryQueueMgr : public CSingleton<CEntryQueueMgr> {
public:
    // Names on the wire are 24-byte fields: at most 23 bytes of text.
    static constexpr size_t kNameLength = 23;
    static constexpr int32_t kQueueWindow = 157, kStandbyWindow = 209, kReadyWindow = 210;

    // The queue of the declared list with the id as the current queue; false
    // (unchanged) when the list has none.
    bool SelectQueue(int32_t id);
    // Asks the server for the current queue (0x090A with its name in 24
    // bytes); nothing without a current queue.
    void SendQueueRequest() const;
    void SetReportedName(const std::string& name) { ReportedName = name.substr(0, kNameLength); }
    void SetReadyName(const std::string& name) { ReadyName = name.substr(0, kNameLength); }

    // The server's packets, each given whole.
    void RecvApplyResult(std::span<const uint8_t> packet);
    void RecvStandbyInfo(std::span<const uint8_t> packet);
    void RecvCancelResult(std::span<const uint8_t> packet);
    void RecvQueueError(std::span<const uint8_t> packet);
    void RecvReadyNotice(std::span<const uint8_t> packet);
    void RecvReadyAnswerResult(std::span<const uint8_t> packet);
    void RecvQueueReset(std::span<const uint8_t> packet);

    const EntryQueueInfo* CurrentQueue = nullptr;  // not owned: an entry of EntryQueueMap
    uint8_t Waiting = 0;
    std::string ReportedName;
    std::string ReadyName;
    // What the entry-queue window (157) and the stand-by window (209) show:
    // the stand-by window's queue name, member count and stand-by number.
    int32_t m_queueWindowValue = 0;
    int32_t m_standbyValue1 = 0;
    int32_t m_standbyValue2 = 0;
    std::string m_standbyText;

private:
    friend class CSingleton<CEntryQueueMgr>;
    CEntryQueueMgr() = default;
    // "[" display name "]" and the message string.
    void ChatLine(int32_t message, uint32_t colour) const;
};

inline CEntryQueueMgr* InstanceCEntryQueueMgr() { return CEntryQueueMgr::Instance(); }
