// The sample server's guild: the sample character leads a small guild with
// Oswin in it. Map entry tells the client its guild; the guild window's
// pages are answered as the window asks for them.
#include <mutex>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// Answers the client's guild packets from fixed sample data and the asking session's character.
// ShowGuild sends the guild id and rights unasked, while ScriptGuild registers handlers on map_
// for later requests. A page request copies the session under mutex_, builds its packets with no
// lock held and sends them under mapSend_. The handlers keep nothing between requests, so pages
// may be asked for in any order and repeatedly.
constexpr uint32_t kGuildId = SampleServer::kGuildId;
// Every tab of the guild window.
constexpr uint32_t kGuildMenuBits = 0xFF;
constexpr uint32_t kMasterRights = 0x11;
constexpr int kPositionCount = 3;
// The index is the position id that a member record refers to. The two members sent below hold 0
// and 1, so "Novice" is listed with nobody in it.
constexpr const char* kPositionNames[kPositionCount] = {SampleServer::kLeaderPosition, SampleServer::kMemberPosition,
                                                       "Novice"};

// Appends one member record of 104 bytes: 18 for the first line, 12 for the three 32-bit values,
// then 50 and 24 for the texts. Records follow each other without a separator, so the size must
// stay fixed.
void GuildMember(ByteWriter& w, uint32_t accountId, uint32_t charId, const std::string& name, uint16_t job,
                 uint32_t position, uint32_t contribution) {
    w.U32(accountId).U32(charId).I16(1).I16(0).I16(0).I16(static_cast<int16_t>(job)).I16(12);
    w.U32(contribution).U32(1).U32(position).FixedString("", 50).FixedString(name, 24);
}

}  // namespace

void SampleServer::ShowGuild(LoopbackServer& server) {
    std::lock_guard send(mapSend_);
    server.Send(ByteWriter().U16(0x016C).U32(kGuildId).U32(0).U32(kMasterRights).U8(1).Zeros(28).Take());
}

void SampleServer::ScriptGuild() {
    map_->OnPacket(0x014D, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x014E).U32(kGuildMenuBits).Take());
    });
    map_->OnPacket(0x014F, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 6) return;
        // Low byte first. The last byte is made unsigned before its shift, since 24 places could
        // push it into an int's sign bit.
        const uint32_t page = packet[2] | packet[3] << 8 | packet[4] << 16 | static_cast<uint32_t>(packet[5]) << 24;
        MapSession session;
        {
            std::lock_guard lock(mutex_);
            // The session is copied because the pointer is used only while mutex_ is held.
            if (const MapSession* asking = SenderSession()) session = *asking;
        }
        if (session.accountId != kAccountId) return;
        std::vector<Bytes> answer;
        ByteWriter names;
        for (int id = 0; id < kPositionCount; ++id) names.U32(static_cast<uint32_t>(id)).FixedString(kPositionNames[id], 24);
        switch (page) {
            case 0: {
                ByteWriter info;
                info.U16(0x01B6).U32(kGuildId).U32(3).U32(2).U32(16).U32(12).U32(0).Zeros(16).U32(0);
                info.FixedString(SampleServer::kGuildName, 24).FixedString(session.character.name, 24).FixedString("Harbour Keep", 20);
                answer.push_back(info.Take());
                ByteWriter relations;
                relations.U32(0).U32(4402).FixedString("Tidewatch", 24);
                answer.push_back(testsupport::VarPacket(0x014C, relations.Take()));
                // The 5 equals the packet's whole size: two bytes of id, two for this number and
                // one value.
                answer.push_back(ByteWriter().U16(0x0B27).U16(5).U8(kSampleGuildAgit).Take());
                break;
            }
            case 1: {
                answer.push_back(testsupport::VarPacket(0x0166, names.Take()));
                ByteWriter members;
                GuildMember(members, kAccountId, session.character.id, session.character.name, session.character.job, 0, 40);
                GuildMember(members, kFriendAccountId, kFriendCharId, kFriendName, kCharacterJob, 1, 20);
                answer.push_back(testsupport::VarPacket(0x0154, members.Take()));
                break;
            }
            case 2: {
                answer.push_back(testsupport::VarPacket(0x0166, names.Take()));
                ByteWriter positions;
                // Position 0 gets its own bits, the others share 0x01; id 2 goes out as 2, 0x01,
                // 3, 10.
                for (uint32_t id = 0; id < kPositionCount; ++id)
                    positions.U32(id).U32(id == 0 ? 0x111 : 0x01).U32(id + 1).U32(id * 5);
                answer.push_back(testsupport::VarPacket(0x0160, positions.Take()));
                break;
            }
            case 3: {
                // One point to spend: the banner is learned, the hall may be.
                ByteWriter skills;
                skills.I16(1);
                skills.U16(kSampleGuildBannerSkill).I32(0).I16(1).I16(0).I16(0).FixedString(kSampleGuildBannerSkillIdName, 24).U8(0);
                skills.U16(kSampleGuildHallSkill).I32(4).I16(0).I16(10).I16(1).FixedString(kSampleGuildHallSkillIdName, 24).U8(1);
                answer.push_back(testsupport::VarPacket(0x0162, skills.Take()));
                break;
            }
            case 4: {
                ByteWriter expelled;
                expelled.FixedString("Drifter", 24).FixedString("Left the watch unkept", 40);
                answer.push_back(testsupport::VarPacket(0x0163, expelled.Take()));
                break;
            }
            default: return;  // no further pages
        }
        // One lock spans the whole answer, so other senders that take mapSend_ cannot put a packet
        // between its parts.
        std::lock_guard send(mapSend_);
        for (const Bytes& p : answer) server.Send(p);
    });
}

}  // namespace sample
