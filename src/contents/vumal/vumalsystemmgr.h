#pragma once
// The player's mail as the client knows it: three mail boxes, each a map from
// mail id to its record, and the little state the mail windows share (the
// current box, the mail read last, whether the first list has arrived and the
// number the server reports for the list's header). The packet handlers fill
// it from the list pages and the read reply; the mail windows read it and
// mark records. Every list entry and reply is read bounds-checked: an entry
// that runs past its packet ends the walk at the last whole entry.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "base/singleton.h"

// One attached item exactly as the read reply carried it (packed, LE).
struct MAIL_ITEM_ENTRY {
    static constexpr size_t kSize = 59;
    std::array<uint8_t, kSize> bytes{};
};

struct MAIL_RECORD {
    static constexpr int32_t kMaxItems = 5;
    uint8_t isRead = 0;
    uint8_t flags = 0;
    std::string senderName;
    // No packet fills it; search results keep the box order instead.
    int32_t orderKey = 0;
    int32_t expireTime = 0;  // 32-bit seconds since 1970 UTC
    std::string title;
    std::string text;
    uint8_t itemCount = 0;
    std::array<MAIL_ITEM_ENTRY, kMaxItems> items{};
    int64_t dude = 0;
    uint8_t isDeleted = 0;
};

class CVumalSystemMgr : public CSingleton<CVumalSystemMgr> {
public:
    static constexpr uint8_t MAIL_FLAG_DUDE = 2;
    static constexpr uint8_t MAIL_FLAG_ITEMS = 4;
    static constexpr uint8_t MAIL_FLAG_NOREPLY = 8;
    static constexpr int32_t kBoxCount = 3;
    // The sizes of a list entry without its title: the form with the box
    // named once per page, and the form that names its box in every entry.
    static constexpr size_t kPageEntrySize = 44;
    static constexpr size_t kAllBoxesEntrySize = 41;
    // The read reply's head before its text.
    static constexpr size_t kReadReplyHead = 24;

    using MailBox = std::map<int64_t, MAIL_RECORD>;

    // Empties the three boxes, forgets the mail read and the current box;
    // the header count and the list-ready flag stay.
    void Clear();
    // Erases every record the server confirmed as deleted, box by box.
    void RemoveFlaggedMails();

    // The box of a type 0-2; null for any other.
    MailBox* GetBox(int32_t boxType);
    const MailBox* GetBox(int32_t boxType) const;
    // A mail by box and id; null when the box or the mail is not there.
    MAIL_RECORD* FindMail(int32_t boxType, int64_t id);
    // The largest id held in a box (0 for an empty or unknown box).
    int64_t NewestMailId(int32_t boxType) const;

    // A list page (ids 0x09F0 and 0x0A7D): the box and the list-ready byte
    // are stored, the entries added (a page that replaces its box empties
    // it first). Entries stop at the count or at the last whole entry.
    void ReadListPage(std::span<const uint8_t> packet, bool replacesBox, int64_t now);
    // The list of every box (0x0AC2); true when it was the last page.
    bool ReadAllBoxesList(std::span<const uint8_t> packet, int64_t now);
    // The read reply (0x09EB): the mail's text, items and Dude; the mail
    // read and the current box are stored first. The mail when it is
    // stored and the reply is whole, else null.
    MAIL_RECORD* ReadContents(std::span<const uint8_t> packet);

    int64_t m_readMailId = 0;
    uint8_t m_currentBox = 0;
    // The number the server reports for the player's mail box header (kept
    // across Clear).
    int32_t m_headerCount = 0;
    uint8_t m_isListReady = 0;
    std::array<MailBox, kBoxCount> m_boxes;

private:
    friend class CSingleton<CVumalSystemMgr>;
    CVumalSystemMgr() = default;
    // Adds a record unless its box already holds the id.
    void AddListed(int32_t boxType, int64_t id, MAIL_RECORD record);
};

inline CVumalSystemMgr* InstanceCVumalSystemMgr() { return CVumalSystemMgr::Instance(); }
