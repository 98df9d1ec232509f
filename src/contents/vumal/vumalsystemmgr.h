#pragma once
// The player's mail as the client knows it: three mail boxes, each a map from
// mail id to its record, and the little state the mail windows share (the
// current box, the mail read last, whether the first list has arrived and the
// number the server reports for the list's header). The packet handlers fill
// it from the list pages and the read reply; the mail windows read it and
// mark records. Every list entry and reply is read bounds-checked: an entry
// that runs past its packet ends the walk at the last whole entry.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "base/bytereader.h"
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

    // Makes the store; false when it exists already or its constructor did
    // not finish.
    static bool CreateInstance() {
        if (!CSingleton<CVumalSystemMgr>::CreateInstance()) return false;
        if (Instance()->m_isCreated == 1) return true;
        DestroyInstance();
        return false;
    }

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

    // 1 once the constructor has finished.
    uint8_t m_isCreated = 0;
    int64_t m_readMailId = 0;
    uint8_t m_currentBox = 0;
    // The number the server reports for the player's mail box header (kept
    // across Clear).
    int32_t m_headerCount = 0;
    uint8_t m_isListReady = 0;
    std::array<MailBox, kBoxCount> m_boxes;

private:
    friend class CSingleton<CVumalSystemMgr>;
    CVumalSystemMgr() { m_isCreated = 1; }
    // Adds a record unless its box already holds the id.
    void AddListed(int32_t boxType, int64_t id, MAIL_RECORD record);
};

// ---- The readers of the list pages and the read reply. ----

namespace vumalstore {

inline constexpr size_t kSenderField = 24;

// Now plus the seconds left, kept in the record's 32-bit field (the sum is
// worked out in 64 bits and held inside the 32-bit range).
inline int32_t ExpiryFrom(int64_t now, int32_t secondsLeft) {
    const int64_t at = now + secondsLeft;
    return static_cast<int32_t>(std::clamp<int64_t>(at, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The title of an entry: a signed 16-bit length and its bytes. False when
// the length is negative or runs past the packet.
inline bool ReadTitle(ByteReader& reader, std::string& title) {
    const int16_t length = reader.I16();
    if (!reader.Ok() || length < 0 || !reader.CanRead(static_cast<size_t>(length))) return false;
    const std::span<const uint8_t> bytes = reader.Span(static_cast<size_t>(length));
    title.assign(bytes.begin(), bytes.end());
    return true;
}

// The fields both entry forms share after the id: read flag, flags, sender.
inline void ReadHead(ByteReader& reader, MAIL_RECORD& record) {
    record.isRead = reader.U8();
    record.flags = reader.U8();
    record.senderName = reader.FixedString(kSenderField);
}

}  // namespace vumalstore

inline void CVumalSystemMgr::Clear() {
    for (MailBox& box : m_boxes) box.clear();
    m_readMailId = 0;
    m_currentBox = 0;
}

inline void CVumalSystemMgr::RemoveFlaggedMails() {
    for (MailBox& box : m_boxes) std::erase_if(box, [](const auto& mail) { return mail.second.isDeleted == 1; });
}

inline CVumalSystemMgr::MailBox* CVumalSystemMgr::GetBox(int32_t boxType) {
    return boxType >= 0 && boxType < kBoxCount ? &m_boxes[static_cast<size_t>(boxType)] : nullptr;
}

inline const CVumalSystemMgr::MailBox* CVumalSystemMgr::GetBox(int32_t boxType) const {
    return boxType >= 0 && boxType < kBoxCount ? &m_boxes[static_cast<size_t>(boxType)] : nullptr;
}

inline MAIL_RECORD* CVumalSystemMgr::FindMail(int32_t boxType, int64_t id) {
    MailBox* box = GetBox(boxType);
    if (!box) return nullptr;
    auto found = box->find(id);
    return found == box->end() ? nullptr : &found->second;
}

inline int64_t CVumalSystemMgr::NewestMailId(int32_t boxType) const {
    const MailBox* box = GetBox(boxType);
    return box && !box->empty() ? box->rbegin()->first : 0;
}

inline void CVumalSystemMgr::AddListed(int32_t boxType, int64_t id, MAIL_RECORD record) {
    if (MailBox* box = GetBox(boxType)) box->try_emplace(id, std::move(record));
}

inline void CVumalSystemMgr::ReadListPage(std::span<const uint8_t> packet, bool replacesBox, int64_t now) {
    ByteReader reader(packet);
    reader.Seek(4);
    const uint8_t boxType = reader.U8();
    const uint8_t count = reader.U8();
    const uint8_t ready = reader.U8();
    if (!reader.Ok()) return;
    m_currentBox = boxType;
    m_isListReady = ready;
    if (replacesBox)
        if (MailBox* box = GetBox(boxType)) box->clear();
    for (int32_t i = 0; i < count && reader.CanRead(kPageEntrySize); ++i) {
        MAIL_RECORD record;
        const int64_t id = reader.I64();
        vumalstore::ReadHead(reader, record);
        reader.Skip(4);
        record.expireTime = vumalstore::ExpiryFrom(now, reader.I32());
        if (!vumalstore::ReadTitle(reader, record.title)) return;
        AddListed(boxType, id, std::move(record));
    }
}

inline bool CVumalSystemMgr::ReadAllBoxesList(std::span<const uint8_t> packet, int64_t now) {
    ByteReader reader(packet);
    reader.Seek(4);
    const uint8_t lastPage = reader.U8();
    if (!reader.Ok()) return false;
    while (reader.CanRead(kAllBoxesEntrySize)) {
        MAIL_RECORD record;
        const uint8_t boxType = reader.U8();
        const int64_t id = reader.I64();
        vumalstore::ReadHead(reader, record);
        record.expireTime = vumalstore::ExpiryFrom(now, reader.I32());
        if (!vumalstore::ReadTitle(reader, record.title)) break;
        AddListed(boxType, id, std::move(record));
    }
    if (lastPage != 1) return false;
    m_isListReady = 1;
    return true;
}

inline MAIL_RECORD* CVumalSystemMgr::ReadContents(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Seek(4);
    const uint8_t boxType = reader.U8();
    const int64_t id = reader.I64();
    const uint16_t textLength = reader.U16();
    const int64_t dude = reader.I64();
    const uint8_t itemCount = reader.U8();
    if (!reader.Ok()) return nullptr;
    m_readMailId = id;
    m_currentBox = boxType;
    MAIL_RECORD* mail = FindMail(boxType, id);
    // A text past the packet refuses the reply.
    if (!mail || !reader.CanRead(textLength)) return nullptr;
    const std::span<const uint8_t> text = reader.Span(static_cast<size_t>(textLength));
    mail->text.assign(text.begin(), text.end());
    mail->dude = dude;
    mail->isRead = 1;
    // At most five items, and only the whole items the packet holds.
    uint8_t kept = 0;
    while (kept < itemCount && kept < MAIL_RECORD::kMaxItems && reader.CanRead(MAIL_ITEM_ENTRY::kSize)) {
        reader.Bytes(mail->items[kept].bytes.data(), MAIL_ITEM_ENTRY::kSize);
        ++kept;
    }
    mail->itemCount = kept;
    return mail;
}

inline CVumalSystemMgr* InstanceCVumalSystemMgr() { return CVumalSystemMgr::Instance(); }
