#pragma once
// The battleground entry queue: the queue the player works with, whether the
// player waits in one, the names the server reported, the four requests, and
// the handlers of the server's entry-queue packets, which open, fill and close
// the queue windows (157 the entry-queue window, 209 stand-by, 210 ready
// request), play the queue's sounds and print its chat lines and boxes.
#include <cstdint>
#include <span>
#include <string>

#include "base/singleton.h"

struct EntryQueueInfo;

class CEntryQueueMgr : public CSingleton<CEntryQueueMgr> {
public:
    // Names on the wire are 24-byte fields: at most 23 bytes of text.
    static constexpr size_t kNameField = 24;
    static constexpr size_t kNameLength = kNameField - 1;
    static constexpr int32_t kQueueWindow = 157, kStandbyWindow = 209, kReadyWindow = 210, kHelpWindow = 211;
    // How a player applies (the apply request's type).
    static constexpr uint16_t kApplyAlone = 1, kApplyParty = 2, kApplyGuild = 4;
    // The ready answer.
    static constexpr uint8_t kAnswerAccept = 1, kAnswerDecline = 2;

    // The queue of the declared list with the id as the current queue; false
    // (unchanged) when the list has none.
    bool SelectQueue(int32_t id);

    // The requests, each of its fixed length. The apply request names the
    // queue it is given; the other three name the current queue and send
    // nothing without one.
    void SendApply(uint16_t applyType, const char* queueName) const;
    void SendCancelWaiting() const;
    // A decline (2) ends the waiting first.
    void SendReadyAnswer(uint8_t answer);
    void SendQueueRequest() const;

    // Copies a name of a packet or a replay: up to its zero, at most 23 bytes.
    // A name field of 24 bytes without a zero is cut to 23 so that the field
    // stays terminated: the chat lines, the replay and the requests read it
    // as a text.
    void SetReportedName(std::string_view name);
    void SetReadyName(std::string_view name);

    // The server's packets, each given whole.
    void RecvApplyResult(std::span<const uint8_t> packet);
    void RecvStandbyInfo(std::span<const uint8_t> packet);
    void RecvCancelResult(std::span<const uint8_t> packet);
    void RecvQueueError(std::span<const uint8_t> packet);
    void RecvReadyNotice(std::span<const uint8_t> packet);
    void RecvReadyAnswerResult(std::span<const uint8_t> packet);
    void RecvQueueReset(std::span<const uint8_t> packet);

    // The server's reports, each NUL-terminated in its 24 bytes.
    char ReportedName[kNameField] = {};
    char ReadyName[kNameField] = {};
    const EntryQueueInfo* CurrentQueue = nullptr;  // not owned: an entry of EntryQueueMap
    uint8_t Waiting = 0;

    virtual ~CEntryQueueMgr();

private:
    friend class CSingleton<CEntryQueueMgr>;
    // Reads the queue list: the data script's "ReadEntryQueueList" adds each
    // queue through AddEntryQueue.
    CEntryQueueMgr();
    // "[" display name "]" and the message string, read before any box runs.
    std::string ChatText(int32_t message) const;
    // A fixed-length request of the id: the id, then the body, then zeros.
    void Send(uint16_t id, std::span<const uint8_t> body) const;
};

inline CEntryQueueMgr* InstanceCEntryQueueMgr() { return CEntryQueueMgr::Instance(); }
