/*
 * Keeps mail records in three maps ordered by mail id and fills them from server packets. List
 * pages add entries with sender, title and expiry; the read reply then adds text and items to a
 * record already listed, so the list has to come first. Deletion takes two steps: a record is
 * marked, and RemoveFlaggedMails erases it later.
 */
#include "contents/vumal/vumalsystemmgr.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/bytereader.h"

namespace {

constexpr size_t kSenderField = 24;

// Now plus the seconds left, kept in the record's 32-bit field (the sum is
// worked out in 64 bits and held inside the 32-bit range).
int32_t ExpiryFrom(int64_t now, int32_t secondsLeft) {
    // With now at 2147483000 and 1000 seconds left the sum is 2147484000, which is held at
    // 2147483647 instead of wrapping to a negative time.
    const int64_t at = now + secondsLeft;
    return static_cast<int32_t>(std::clamp<int64_t>(at, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The title of an entry: a signed 16-bit length and its bytes. False when
// the length is negative or runs past the packet.
bool ReadTitle(ByteReader& reader, std::string& title) {
    const int16_t length = reader.I16();
    // The sign is tested before the cast, which would turn -1 into a huge size. Length 0 passes
    // and gives an empty title.
    if (!reader.Ok() || length < 0 || !reader.CanRead(static_cast<size_t>(length))) return false;
    const std::span<const uint8_t> bytes = reader.Span(static_cast<size_t>(length));
    title.assign(bytes.begin(), bytes.end());
    return true;
}

// The fields both entry forms share after the id: read flag, flags, sender.
void ReadHead(ByteReader& reader, MAIL_RECORD& record) {
    // These reads follow the packet's byte order, so they cannot be rearranged.
    record.isRead = reader.U8();
    record.flags = reader.U8();
    record.senderName = reader.FixedString(kSenderField);
}

}  // namespace

void CVumalSystemMgr::Clear() {
    for (MailBox& box : m_boxes) box.clear();
    m_readMailId = 0;
    m_currentBox = 0;
}

void CVumalSystemMgr::RemoveFlaggedMails() {
    // Erasing a record ends any pointer FindMail gave for it; pointers to the other records stay
    // valid, as the map does not move them.
    for (MailBox& box : m_boxes) std::erase_if(box, [](const auto& mail) { return mail.second.isDeleted == 1; });
}

CVumalSystemMgr::MailBox* CVumalSystemMgr::GetBox(int32_t boxType) {
    return boxType >= 0 && boxType < kBoxCount ? &m_boxes[static_cast<size_t>(boxType)] : nullptr;
}

const CVumalSystemMgr::MailBox* CVumalSystemMgr::GetBox(int32_t boxType) const {
    return boxType >= 0 && boxType < kBoxCount ? &m_boxes[static_cast<size_t>(boxType)] : nullptr;
}

MAIL_RECORD* CVumalSystemMgr::FindMail(int32_t boxType, int64_t id) {
    MailBox* box = GetBox(boxType);
    if (!box) return nullptr;
    auto found = box->find(id);
    return found == box->end() ? nullptr : &found->second;
}

int64_t CVumalSystemMgr::NewestMailId(int32_t boxType) const {
    const MailBox* box = GetBox(boxType);
    // The map is sorted by id, so its last key is the largest.
    return box && !box->empty() ? box->rbegin()->first : 0;
}

void CVumalSystemMgr::AddListed(int32_t boxType, int64_t id, MAIL_RECORD record) {
    // An id already held keeps its old record, so text and items read earlier survive a repeated
    // page. A record for an unknown box is dropped.
    if (MailBox* box = GetBox(boxType)) box->try_emplace(id, std::move(record));
}

void CVumalSystemMgr::ReadListPage(std::span<const uint8_t> packet, bool replacesBox, int64_t now) {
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
    // The 44 bytes are id 8, flags 2, sender 24, skipped 4, time 4 and title length 2. The title's
    // own bytes are checked in ReadTitle.
    for (int32_t i = 0; i < count && reader.CanRead(kPageEntrySize); ++i) {
        MAIL_RECORD record;
        const int64_t id = reader.I64();
        ReadHead(reader, record);
        reader.Skip(4);
        record.expireTime = ExpiryFrom(now, reader.I32());
        if (!ReadTitle(reader, record.title)) return;
        AddListed(boxType, id, std::move(record));
    }
}

bool CVumalSystemMgr::ReadAllBoxesList(std::span<const uint8_t> packet, int64_t now) {
    ByteReader reader(packet);
    reader.Seek(4);
    const uint8_t lastPage = reader.U8();
    if (!reader.Ok()) return false;
    // This form has no count, so the walk goes on while 41 bytes remain: box 1, id 8, flags 2,
    // sender 24, time 4 and title length 2.
    while (reader.CanRead(kAllBoxesEntrySize)) {
        MAIL_RECORD record;
        const uint8_t boxType = reader.U8();
        const int64_t id = reader.I64();
        ReadHead(reader, record);
        record.expireTime = ExpiryFrom(now, reader.I32());
        // Leaving the loop, not the method, lets a last page with a cut entry still set the ready
        // flag.
        if (!ReadTitle(reader, record.title)) break;
        AddListed(boxType, id, std::move(record));
    }
    if (lastPage != 1) return false;
    m_isListReady = 1;
    return true;
}

MAIL_RECORD* CVumalSystemMgr::ReadContents(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Seek(4);
    const uint8_t boxType = reader.U8();
    const int64_t id = reader.I64();
    const int16_t textLength = reader.I16();
    const int64_t dude = reader.I64();
    const uint8_t itemCount = reader.U8();
    if (!reader.Ok()) return nullptr;
    // Both are stored before the lookup, so they change even when the reply is then refused; the
    // record itself is not touched until the checks below pass.
    m_readMailId = id;
    m_currentBox = boxType;
    MAIL_RECORD* mail = FindMail(boxType, id);
    // A negative text length or a text past the packet refuses the reply.
    if (!mail || textLength < 0 || !reader.CanRead(static_cast<size_t>(textLength))) return nullptr;
    const std::span<const uint8_t> text = reader.Span(static_cast<size_t>(textLength));
    mail->text.assign(text.begin(), text.end());
    mail->dude = dude;
    mail->isRead = 1;
    // At most five items, and only the whole items the packet holds.
    uint8_t kept = 0;
    // With an item count of 7 and 130 bytes left, two items of 59 bytes are kept.
    while (kept < itemCount && kept < MAIL_RECORD::kMaxItems && reader.CanRead(MAIL_ITEM_ENTRY::kSize)) {
        reader.Bytes(mail->items[kept].bytes.data(), MAIL_ITEM_ENTRY::kSize);
        ++kept;
    }
    // Slots past this count may hold bytes from an earlier reply, so readers must stop at it.
    mail->itemCount = kept;
    return mail;
}
