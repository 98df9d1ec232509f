// The sample server's mail box: two received mails, the second with a stack
// of potions and some Dude. It lists them, shows a mail, hands over what a
// mail holds, deletes, and takes a written mail from a checked recipient.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sample_setup.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// Serves a mail box from a constant table of mails and one small map, shared by the handlers, of
// what each mail still holds. ScriptMail fills that map and registers the handlers; listing and
// reading consult it, taking clears a bit in it and deleting removes the entry. A mail with no
// bits left is still listed, while one without an entry is gone. Written mails are answered but
// not stored.
struct SampleMail {
    int64_t id;
    const char* sender;
    const char* title;
    const char* text;
    int64_t dude;
    uint16_t potions;
};

// Ids must be unique, as they key both the lookup and the map of what is held. The list shows
// mails in this order.
constexpr SampleMail kSampleMails[] = {
    {7001, "Oswin", "Welcome to Halvern", "The harbour market opens at dawn. See you there!", 0, 0},
    {7002, "Mirelle", "Something for the road", "A few potions and coins from the guild. Travel well.", 250, 3},
};
constexpr int32_t kMailDaysLeft = 30;
// These are separate bits, and the list sends them to the client as they are, so their values are
// part of the packet.
constexpr uint8_t kDudeFlag = 2, kItemsFlag = 4;

// Finds deleted mails too, since the table never changes; callers must also check the held map. An
// unknown id gives null.
const SampleMail* FindSampleMail(int64_t id) {
    for (const SampleMail& mail : kSampleMails)
        if (mail.id == id) return &mail;
    return nullptr;
}

// Reads the id low byte first: 0x59 0x1B and six zero bytes give 7001. Bytes past the packet's end
// count as zero.
int64_t MailIdAt(const Bytes& packet, size_t at) {
    int64_t id = 0;
    for (size_t i = 0; i < 8 && at + i < packet.size(); ++i) id |= static_cast<int64_t>(packet[at + i]) << (8 * i);
    return id;
}

// A 24-byte name field: up to its first zero byte.
std::string MailNameAt(const Bytes& packet, size_t at) {
    std::string name;
    // Both bounds are tested before the byte is read, so a short packet just ends the name early
    // and a full field needs no zero byte.
    for (size_t i = at; i < packet.size() && i < at + 24 && packet[i] != 0; ++i) name += static_cast<char>(packet[i]);
    return name;
}

// One potion stack as the mail's item block.
Bytes PotionBlock(uint16_t count) {
    ByteWriter block;
    // The block is 59 bytes long whatever the count.
    block.U16(count).U32(kPotionItem).U8(1).U8(0).U8(0).Zeros(16).U32(0).U8(0).U16(0).U16(0).Zeros(25);
    return block.Take();
}

}  // namespace

void SampleServer::ScriptMail() {
    // The mails still holding Dude and items, by bit; deleted ones are gone.
    auto held = std::make_shared<std::map<int64_t, uint8_t>>();
    // Mail 7001 starts at 0, and 7002, with 250 Dude and 3 potions, at 2 | 4 = 6.
    for (const SampleMail& mail : kSampleMails)
        (*held)[mail.id] = static_cast<uint8_t>((mail.dude > 0 ? kDudeFlag : 0) | (mail.potions > 0 ? kItemsFlag : 0));
    // The number of mails the box header shows comes as a status of the
    // player (value 2 of status 824), told with each list and deletion.
    auto tellCount = [this, held](LoopbackServer& server) {
        // Without a session for the sender, the status is addressed to the sample account.
        uint32_t reader = kAccountId;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) reader = session->accountId;
        }
        constexpr int16_t kMailCountStatus = 824;
        constexpr int32_t kNoEnd = 9999;
        std::lock_guard send(mapSend_);
        // The map's size is the count: 2 at first, 1 after one deletion. Taking a mail's contents
        // leaves it unchanged.
        server.Send(ByteWriter()
                        .U16(0x043F)
                        .I16(kMailCountStatus)
                        .U32(reader)
                        .U8(1)
                        .I32(kNoEnd)
                        .I32(0)
                        .I32(static_cast<int32_t>(held->size()))
                        .I32(0)
                        .Take());
    };
    auto list = [this, held, tellCount](LoopbackServer& server, const Bytes&) {
        // tellCount locks mapSend_ itself, so it runs before this handler takes that lock.
        tellCount(server);
        ByteWriter body;
        body.U8(1);  // the last page
        for (const SampleMail& mail : kSampleMails) {
            // This test must come before the [] below, which would otherwise insert a deleted mail
            // again with no bits.
            if (!held->contains(mail.id)) continue;
            const std::string title = mail.title;
            body.U8(0).I64(mail.id).U8(0).U8((*held)[mail.id]).FixedString(mail.sender, 24);
            // The time left goes out in seconds: 30 * 86400 = 2592000.
            body.I32(kMailDaysLeft * 86400).U16(static_cast<uint16_t>(title.size())).Bytes(title);
        }
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(0x0AC2, body.Take()));
    };
    map_->OnPacket(0x0AC0, list);
    map_->OnPacket(0x0AC1, list);
    map_->OnPacket(0x09EA, [this, held](LoopbackServer& server, const Bytes& packet) {
        // The id starts at byte 3 here and in the deletion, but at byte 2 in the taking requests.
        const SampleMail* mail = FindSampleMail(MailIdAt(packet, 3));
        // An unknown or deleted mail gets no answer.
        if (!mail || !held->contains(mail->id)) return;
        const uint8_t left = (*held)[mail->id];
        const std::string text = mail->text;
        const bool items = (left & kItemsFlag) != 0;
        ByteWriter body;
        body.U8(0).I64(mail->id).U16(static_cast<uint16_t>(text.size()));
        // Dude already taken reads as 0. The byte after it tells whether an item block follows the
        // text, so it and the block depend on the same flag.
        body.I64((left & kDudeFlag) ? mail->dude : 0).U8(items ? 1 : 0).Bytes(text);
        if (items) {
            const Bytes block = PotionBlock(mail->potions);
            body.Bytes(block.data(), block.size());
        }
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(0x09EB, body.Take()));
    });
    // Taking the items (0x09F3) or the Dude (0x09F1): the bit goes.
    for (const auto& [request, answer, bit] : {std::tuple{0x09F3, 0x09F4, kItemsFlag}, std::tuple{0x09F1, 0x09F2, kDudeFlag}}) {
        // The answer id and the bit are copied into each handler, which is called after the loop
        // has ended.
        map_->OnPacket(static_cast<uint16_t>(request), [this, held, answer = answer, bit = bit](LoopbackServer& server, const Bytes& packet) {
            const int64_t id = MailIdAt(packet, 2);
            // Clearing one bit keeps the other: for 7002, 6 & ~4 leaves 2, the Dude. Repeating a
            // request changes nothing and gets the same answer, as does an id that is not held.
            if (held->contains(id)) (*held)[id] = static_cast<uint8_t>((*held)[id] & ~bit);
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(static_cast<uint16_t>(answer)).I64(id).U8(0).U8(0).Take());
        });
    }
    map_->OnPacket(0x09F5, [this, held, tellCount](LoopbackServer& server, const Bytes& packet) {
        const int64_t id = MailIdAt(packet, 3);
        held->erase(id);
        {
            // The inner scope releases mapSend_ before tellCount locks it again; the count is told
            // after the erase and so leaves the deleted mail out.
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(0x09F6).U8(0).I64(id).Take());
        }
        tellCount(server);
    });
    map_->OnPacket(0x0A08, [this](LoopbackServer& server, const Bytes& packet) {
        ByteWriter answer;
        answer.U16(0x0A12);
        // The name is echoed unchecked; the recipient is looked up by the 0x0A13 request.
        answer.FixedString(MailNameAt(packet, 2), 24).U8(1);
        std::lock_guard send(mapSend_);
        server.Send(answer.Take());
    });
    // Only the friend receives mail here.
    map_->OnPacket(0x0A13, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string name = MailNameAt(packet, 2);
        const bool known = name == kFriendName;
        std::lock_guard send(mapSend_);
        // An unknown name gets the same 34-byte layout with zeros and an empty name.
        server.Send(ByteWriter()
                        .U16(0x0A51)
                        .U32(known ? kFriendCharId : 0)
                        .U16(known ? kCharacterJob : 0)
                        .U16(known ? 12 : 0)
                        .FixedString(known ? kFriendName : "", 24)
                        .Take());
    });
    map_->OnPacket(0x0A6E, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x09ED).U8(0).Take());
    });
}

}  // namespace sample
