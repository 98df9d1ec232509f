// The game mode's part of a replay's start state as a recording begins: the
// actors in view, the ground items and ground skill objects as the packets
// that make them appear, the player's timed statuses, the name cards with
// the guild emblems, and the interaction block; the reading back of the
// statuses and of the name cards with their emblems; and the window actions
// the game mode records itself (chat room settings, a capture, a whisper).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/skill.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/file.h"
#include "clientdata/replaychunk.h"
#include "contents/guild/guildmgr.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "platform/plainfile.h"
#include "resource/attr.h"
#include "ui/controls/uititleboards.h"
#include "ui/uiactionrecord.h"

namespace {

// Turns the live game state into tagged replay chunks when a recording starts, reads two of those
// chunks back, and records three window actions. RecordStartState calls the six builders in turn;
// each fills a ReplayChunkWriter opened with its own begin number and returns the finished bytes.
// The two restore methods walk a chunk with the same begin number and pick blocks by tag, so
// writer and reader must keep the same field order. The builders that list world objects return a
// chunk without blocks when there is no world. The action methods write fixed-offset records and
// do nothing unless a recording runs.
enum : uint16_t {
    kBuildActorsBegin = 10000,
    kBuildItemsBegin = 15000,
    kBuildSkillsBegin = 17000,
    kBuildStatusBegin = 19000,
    kBuildNamesBegin = 13000,
    kBuildModeFlagBegin = 14000,
};
// Each block in a chunk carries one of these tags, and the restore methods match blocks by the
// same constants. Changing a value here leaves the blocks of replays recorded earlier unmatched.
enum : uint16_t {
    kBuildChatRoomTag = 201,
    kBuildShopTitleTag = 202,
    kBuildProgressTag = 203,
    kBuildBuyingTitleTag = 204,
    kBuildSkillUnitTag = 205,
    kBuildItemTag = 207,
    kBuildMoveTag = 214,
    kBuildStandTag = 217,
    kBuildFigureTag = 218,
    kBuildMountTag = 401,
    kBuildEmblemTag = 13002,
    kBuildNameCardsTag = 13003,
    kBuildGuildIdTag = 13004,
    kBuildEmblemVersionTag = 13005,
    kBuildInteractionTag = 14011,
    kBuildStatusTag = 19011,
};
// Five fields of four bytes: id, end time, value, total time and remaining time, in the order
// BuildStatusChunk writes them.
constexpr size_t kBuildStatusRecord = 20;
constexpr size_t kBuildTitleBytes = 80;
constexpr int32_t kBuildMountStatus = 1149;
constexpr int32_t kBuildMovingState = 1;
constexpr size_t kBuildFigureNameBytes = 24;
// Emblem files are kept here, one file per guild emblem; a restored file is
// never written over one that exists.
constexpr const char* kBuildEmblemFolder = "_tmpEmblem";
// The limit for one emblem file, 1,048,576 bytes. RestoreNameAndEmblemChunk also limits the number
// of emblems and their summed size.
constexpr size_t kBuildMaxEmblemBytes = 1 << 20;
// Ties the number of emblems one chunk may restore to the guild manager's own bound; changing one
// without the other stops the build.
static_assert(CGameMode::kMaxRestoredEmblems == CGuildMgr::kMaxGuilds);
// The chat room settings record: the body buffer the two texts share.
constexpr size_t kBuildChatRoomBody = 370;
// Both widths include a closing zero byte, so RecordAction906 keeps at most 24 bytes of the name
// and 222 of the text.
constexpr size_t kBuildWhisperNameBytes = 25, kBuildWhisperTextBytes = 223;

// The span does not own the bytes. A temporary vector passed in lives until the end of the full
// expression, which covers the Payload call it is used in.
std::span<const uint8_t> BuildBytes(const std::vector<uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

// The count a ground item's text shows: the characters before its last
// three, back to the nearest space, read as a number (at most five of them).
int32_t BuildGroundItemAmount(const std::string& text) {
    // Keeps the subtraction below from wrapping: size() is unsigned, and at least four characters
    // are needed for one to be left before the last three.
    if (text.size() < 4) return 0;
    const size_t last = text.size() - 4;
    size_t first = last;
    while (first > 0 && text[first - 1] != ' ') --first;
    // For "Apple 12 EA" last is 7 and first stops at 6, so the digits are "12" and the amount is
    // 12. The cut to five characters also keeps the sum far inside int32_t.
    const std::string digits = text.substr(first, std::min<size_t>(last - first + 1, 5));
    int32_t amount = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        amount = amount * 10 + (c - '0');
    }
    return amount;
}

// A name an emblem file may be written under: one plain file name.
bool BuildIsEmblemFileName(const std::string& name) {
    // The name is later joined to the emblem folder's path, so a separator or a ".." would let the
    // file land outside that folder.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    return CFile::IsSafeDataName(name);
}

std::string BuildTitleOf(const UITitleBoard* board) { return board ? board->GetFullTitle() : std::string(); }

}  // namespace

// Writes several blocks for each actor, and those present depend on its state: a move or stand
// packet or a figure block, then whichever titles, cast gauge and mount it has. Each block that
// concerns a title, figure or mount repeats the actor's id, which ties it to the actor.
std::vector<uint8_t> CGameMode::BuildActorChunk() {
    ReplayChunkWriter chunk(kBuildActorsBegin);
    if (!m_world) return chunk.Finish();
    for (CGameActor* actor : m_world->m_actorList) {
        if (!actor) continue;
        const uint32_t id = static_cast<uint32_t>(actor->GetAID());
        if (!actor->m_isFigure) {
            // One test picks both the tag and the packet id, so a move tag goes with 0x09FD and a
            // stand tag with 0x09FF. Figures skip this and get their own block further down.
            const bool moving = actor->m_state == kBuildMovingState;
            chunk.Payload(moving ? kBuildMoveTag : kBuildStandTag,
                          BuildBytes(BuildActorPacket(*actor, moving ? 0x09FD : 0x09FF)));
        }
        if (const UIChatRoomTitle* room = actor->m_chatRoomTitle) {
            const std::string title = room->GetTitle();
            ByteWriter w;
            // The length field counts the 17 bytes of fixed fields (2+2+4+4+2+2+1) and the title,
            // which has no closing zero: a 10-byte title gives 27. A field added here must be
            // added to the 17 too.
            w.U16(0).U16(static_cast<uint16_t>(17 + title.size())).U32(id).U32(static_cast<uint32_t>(room->GetRoomId()));
            w.I16(static_cast<int16_t>(room->GetMemberLimit())).I16(static_cast<int16_t>(room->GetMemberCount()));
            w.U8(static_cast<uint8_t>(room->GetRoomType())).Bytes(title.data(), title.size());
            chunk.Payload(kBuildChatRoomTag, BuildBytes(w.Take()));
        }
        if (actor->m_isFigure) {
            // What the figure packet's reader takes: id, job, cell, sex, head,
            // the weapon pair, the looks, the name and the body style.
            const CPc* pc = dynamic_cast<const CPc*>(actor);
            int32_t cellX = 0, cellY = 0;
            WorldToCell(actor->m_pos.x, actor->m_pos.z, cellX, cellY);
            std::string name;
            GetActorName(static_cast<int32_t>(id), name);
            // Pads with zeros or cuts to exactly 24 bytes, since the fields after the name sit at
            // fixed offsets. A name that fills all 24 has no closing zero.
            name.resize(kBuildFigureNameBytes, '\0');
            const uint64_t weapon = static_cast<uint64_t>(actor->GetWeapon());
            ByteWriter w;
            w.U16(0).U32(id).U32(static_cast<uint32_t>(actor->GetDisplayJob()));
            w.U16(static_cast<uint16_t>(cellX)).U16(static_cast<uint16_t>(cellY)).U8(static_cast<uint8_t>(actor->m_sex));
            w.U16(static_cast<uint16_t>(actor->m_head));
            // The 64-bit weapon value goes out as its low half, then its high half:
            // 0x0000000200000001 is written as 1 and then 2.
            w.U32(static_cast<uint32_t>(weapon)).U32(static_cast<uint32_t>(weapon >> 32));
            w.U16(static_cast<uint16_t>(pc ? pc->m_accessoryBottom : 0));
            w.U16(static_cast<uint16_t>(pc ? pc->m_accessoryTop : 0));
            w.U16(static_cast<uint16_t>(pc ? pc->m_accessoryMid : 0));
            // The figure packet's reader takes this field as the body
            // palette, which no actor keeps: the figure's walking speed
            // written here would come back as a palette numbered by the speed.
            w.U16(static_cast<uint16_t>(pc ? pc->m_headPalette : 0)).U16(0);
            // A negative garment id becomes 0; cast straight to 16 bits, -1 would be written as
            // 65535. An actor that is no CPc gets 0 in this and the other look fields.
            w.U16(static_cast<uint16_t>(pc ? std::max(pc->m_garmentId, 0) : 0));
            w.Bytes(name.data(), kBuildFigureNameBytes).U16(static_cast<uint16_t>(pc ? pc->m_bodyStyle : 0));
            chunk.Payload(kBuildFigureTag, BuildBytes(w.Take()));
        }
        // Shared by the shop and buying titles, which differ only in packet id and board. The
        // result is always 86 bytes: 2 for the packet id, 4 for the actor id and 80 for the
        // zero-padded title.
        const auto titlePacket = [&](uint16_t packetId, const UITitleBoard* board) {
            std::string title = BuildTitleOf(board);
            title.resize(kBuildTitleBytes, '\0');
            ByteWriter w;
            w.U16(packetId).U32(id).Bytes(title.data(), kBuildTitleBytes);
            return w.Take();
        };
        if (actor->m_shopTitle) chunk.Payload(kBuildShopTitleTag, BuildBytes(titlePacket(0x0131, actor->m_shopTitle)));
        // A gauge whose begin and end times are equal has no length to show and writes no block.
        // The length is divided by 1000 as an integer, so a difference of 2500 is written as 2.
        if (actor->m_castGauge && actor->m_castEndTime != actor->m_castBeginTime) {
            ByteWriter w;
            w.U16(0x02F0).U32(0).U32((actor->m_castEndTime - actor->m_castBeginTime) / 1000);
            chunk.Payload(kBuildProgressTag, BuildBytes(w.Take()));
        }
        if (actor->m_shopTitle2)
            chunk.Payload(kBuildBuyingTitleTag, BuildBytes(titlePacket(0x0814, actor->m_shopTitle2)));
        const CPc* pc = dynamic_cast<const CPc*>(actor);
        if (pc && pc->GetMountVariant() > 0) {
            ByteWriter w;
            w.U16(0).U32(id).U16(kBuildMountStatus).I32(9999).I32(9999).I32(pc->GetMountVariant()).I32(0).I32(0);
            chunk.Payload(kBuildMountTag, BuildBytes(w.Take()));
        }
    }
    return chunk.Finish();
}

std::vector<uint8_t> CGameMode::BuildGroundItemChunk() {
    ReplayChunkWriter chunk(kBuildItemsBegin);
    if (!m_world) return chunk.Finish();
    for (const CItem* item : m_world->m_itemList) {
        if (!item) continue;
        int32_t cellX = 0, cellY = 0, subX = 0, subY = 0;
        // Splits the world position into a cell and a place within it; both are written, so the
        // item can reappear at its spot and not just in its cell.
        WorldToCellSub(item->m_pos.x, item->m_pos.z, cellX, cellY, subX, subY);
        ByteWriter w;
        w.U16(0x009D).U32(static_cast<uint32_t>(item->m_serverId)).U32(static_cast<uint32_t>(item->m_itemId));
        w.U8(item->m_identified).U16(static_cast<uint16_t>(cellX)).U16(static_cast<uint16_t>(cellY));
        w.U16(static_cast<uint16_t>(BuildGroundItemAmount(item->m_text)));
        w.U8(static_cast<uint8_t>(subX)).U8(static_cast<uint8_t>(subY));
        chunk.Payload(kBuildItemTag, BuildBytes(w.Take()));
    }
    return chunk.Finish();
}

std::vector<uint8_t> CGameMode::BuildGroundSkillChunk() {
    ReplayChunkWriter chunk(kBuildSkillsBegin);
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!m_world) return chunk.Finish();
    for (CSkill* unit : m_world->m_skillList) {
        if (!unit) continue;
        int32_t cellX = 0, cellY = 0;
        // Without map attributes or with a cell size of 0 there is nothing to divide by, and the
        // cell stays 0, 0.
        if (attr && attr->cellSize > 0) {
            const float size = static_cast<float>(attr->cellSize);
            // World coordinates count from the map's centre, so half the width is added after
            // scaling to cells. With a width of 200, a cell size of 5 and x at -12.3 the sum is
            // 100 - 2.46 = 97.54, which gives cell 97.
            cellX = static_cast<int32_t>(std::floor(static_cast<float>(attr->width) / 2.0f + unit->m_pos.x / size));
            cellY = static_cast<int32_t>(std::floor(static_cast<float>(attr->height) / 2.0f + unit->m_pos.z / size));
        }
        ByteWriter w;
        w.U16(0x011F).U32(static_cast<uint32_t>(unit->m_serverId)).U32(unit->m_creatorId);
        w.U16(static_cast<uint16_t>(cellX)).U16(static_cast<uint16_t>(cellY));
        w.U8(static_cast<uint8_t>(unit->GetDisplayJob())).U8(1);
        chunk.Payload(kBuildSkillUnitTag, BuildBytes(w.Take()));
    }
    return chunk.Finish();
}

std::vector<uint8_t> CGameMode::BuildStatusChunk() const {
    ReplayChunkWriter chunk(kBuildStatusBegin);
    // Read once before the loop, so all entries are measured from the same moment.
    const uint32_t now = platform::timeGetTime();
    for (const StatusIconEntry& entry : g_statusIconList) {
        // The end time on the replay clock, which starts at 0: the time left.
        const bool noEnd = entry.endTime == StatusIconEntry::kNoEnd || entry.endTime == 0;
        ByteWriter w;
        // An entry ending at 70000 with the clock at 50000 is written as 20000. The two no-end
        // values, kNoEnd and 0, are written unchanged, because subtracting the clock would turn
        // them into an ordinary end time.
        w.I32(entry.id).U32(noEnd ? entry.endTime : entry.endTime - now).I32(entry.value);
        w.I32(entry.totalTime).I32(entry.remainingTime);
        chunk.Payload(kBuildStatusTag, BuildBytes(w.Take()));
    }
    return chunk.Finish();
}

std::vector<uint8_t> CGameMode::BuildNameAndEmblemChunk() {
    ReplayChunkWriter chunk(kBuildNamesBegin);
    std::vector<uint8_t> cards;
    if (m_nameCards && m_nameCards->SaveToBuffer(cards) > 0) chunk.Payload(kBuildNameCardsTag, BuildBytes(cards));
    // One list passed to every PackEmblemFile call of this chunk, first for the player's guild and
    // then for the guilds of the actors in view. Clearing it between calls would lose what the
    // earlier calls noted.
    std::vector<std::string> packed;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    const int32_t guild = player ? player->GetGuildId() : 0;
    std::vector<uint8_t> emblem;
    if (PackEmblemFile(emblem, packed, guild)) chunk.Payload(kBuildEmblemTag, BuildBytes(emblem));
    if (m_world) {
        for (const CGameActor* actor : m_world->m_actorList) {
            if (actor && PackEmblemFile(emblem, packed, actor->GetGuildId()))
                chunk.Payload(kBuildEmblemTag, BuildBytes(emblem));
        }
    }
    // The guild id has to come before the emblem version: on reading back, the version block is
    // what calls SetGuildInfo, with the guild id remembered up to then. In the other order the
    // player would be given guild 0.
    chunk.Int(kBuildGuildIdTag, guild);
    chunk.Int(kBuildEmblemVersionTag, g_guildMgr ? g_guildMgr->GetEmblemVersion(guild) : 0);
    return chunk.Finish();
}

std::vector<uint8_t> CGameMode::BuildModeFlagChunk() const {
    ReplayChunkWriter chunk(kBuildModeFlagBegin);
    chunk.Int(kBuildInteractionTag, m_interactionBlock);
    return chunk.Finish();
}

// The builders run one after another within this call, so the chunks describe the state at the
// start of the recording. The number passed first is the chunk's type in the replay and differs
// from the begin number inside it: the statuses are type 17 and begin with 19000.
void CGameMode::RecordStartState(CReplayMgr& replay) {
    constexpr int32_t kAppend = CReplayMgr::CHUNK_APPEND;
    replay.WriteChunkData(21, BuildNameAndEmblemChunk(), kAppend);
    replay.WriteChunkData(17, BuildStatusChunk(), kAppend);
    replay.WriteChunkData(14, BuildActorChunk(), kAppend);
    replay.WriteChunkData(15, BuildGroundItemChunk(), kAppend);
    replay.WriteChunkData(16, BuildGroundSkillChunk(), kAppend);
    replay.WriteChunkData(22, BuildModeFlagChunk(), kAppend);
}

int32_t CGameMode::RestoreStatusChunk(std::span<const uint8_t> body) {
    if (body.empty()) return -1;
    // Emptied before the walk, so the restored statuses replace the current ones. An empty body
    // returns -1 before this and leaves the list alone, but a walk that fails later does not bring
    // the old entries back.
    g_statusIconList.clear();
    CCooltimerMgr* clocks = InstanceCCooltimerMgr();
    const int32_t stopped = WalkReplayChunk(body, kBuildStatusBegin, [clocks](const ReplayBlock& block) {
        // A replay keeps no more status icons than the server may give; past
        // the bound neither an icon nor its clock is made.
        if (block.tag != kBuildStatusTag || g_statusIconList.size() >= kMaxStatusIcons) return;
        // The zeroed record absorbs payloads of other sizes: fields missing from a short one read
        // as 0, and bytes past the twentieth are ignored.
        uint8_t record[kBuildStatusRecord] = {};
        std::memcpy(record, block.payload.data(), std::min(block.payload.size(), sizeof record));
        ByteReader r(record, sizeof record);
        StatusIconEntry entry;
        entry.id = r.I32();
        entry.endTime = r.U32();
        entry.value = r.I32();
        entry.totalTime = r.I32();
        entry.remainingTime = r.I32();
        // The clock gets its start as end minus remaining and its elapsed part as total minus
        // remaining. With an end of 20000, a total of 60000 and 15000 remaining, these are 5000
        // and 45000. An entry marked kNoEnd gets an icon but no clock.
        if (entry.endTime != StatusIconEntry::kNoEnd && clocks)
            clocks->AddCooltimer(entry.id, static_cast<uint32_t>(entry.totalTime),
                                 entry.endTime - static_cast<uint32_t>(entry.remainingTime),
                                 static_cast<uint32_t>(entry.totalTime - entry.remainingTime));
        AddStatusIcon(entry);
    });
    // Set only when the walk's result is not negative, although icons added before a failure stay
    // in the list.
    if (stopped >= 0) m_cooldownsRestored = 1;
    return stopped;
}

int32_t CGameMode::RestoreNameAndEmblemChunk(std::span<const uint8_t> body) {
    // These live outside the callback because they carry over from block to block: the guild id
    // waits for the version block, and the two counters hold the limits over the whole chunk.
    int32_t guildId = 0;
    size_t emblems = 0, emblemBytes = 0;
    return WalkReplayChunk(body, kBuildNamesBegin, [this, &guildId, &emblems, &emblemBytes](const ReplayBlock& block) {
        switch (block.tag) {
            case kBuildEmblemTag: {
                ByteReader r(block.payload);
                const uint32_t length = r.U32();
                // The payload is a name length, the name, then the file's bytes. The length is
                // checked against what is left before the name is read; a bad one drops this block
                // only, and the walk goes on.
                if (r.Failed() || length > r.Remaining()) return;
                const std::string name = r.FixedString(length);
                if (!BuildIsEmblemFileName(name) || name.size() != length) return;
                const size_t size = r.Remaining();
                // emblemBytes is the sum of the emblems accepted so far, so this one is tested
                // together with them before anything is written.
                if (size > kBuildMaxEmblemBytes || emblems >= kMaxRestoredEmblems ||
                    emblemBytes + size > kMaxRestoredEmblemBytes)
                    return;
                // Counted before the write, so an emblem whose file already exists still uses up
                // part of the allowance.
                ++emblems;
                emblemBytes += size;
                std::error_code error;
                const std::filesystem::path folder(kBuildEmblemFolder);
                // The error_code overload reports a failure without throwing. The error is not
                // looked at: without the folder the write below simply makes no file.
                std::filesystem::create_directories(folder, error);
                const std::filesystem::path path = folder / name;
                // Made new only: an existing file stays.
                platform::WritePlainFile(path.string(), {reinterpret_cast<const char*>(r.Current()), size},
                                         platform::PlainWrite::kCreateNew);
                return;
            }
            case kBuildNameCardsTag:
                if (m_nameCards)
                    m_nameCards->LoadFromBuffer(std::vector<uint8_t>(block.payload.begin(), block.payload.end()));
                return;
            case kBuildGuildIdTag: block.Into(guildId); return;
            case kBuildEmblemVersionTag: {
                int32_t version = 0;
                block.Into(version);
                // Uses the guild id from the block read earlier, or 0 if there was none. Without a
                // world or a player the pair is dropped.
                if (CPlayer* player = m_world ? m_world->m_player : nullptr) player->SetGuildInfo(guildId, version);
                return;
            }
            default: return;
        }
    });
}

void CGameMode::RecordAction904() {
    if (!UiActionRecord::IsRecording()) return;
    std::string title = m_replayTexts[0], password = m_replayTexts[1];
    // The 24 bytes taken off are the two sizes and four values, six integers of four bytes, which
    // leaves 346 for both texts. The title is served first: a 300-byte title leaves 46 for the
    // password, and one of 346 or more leaves none.
    const size_t room = kBuildChatRoomBody - 24;
    if (title.size() > room) title.resize(room);
    if (password.size() > room - title.size()) password.resize(room - title.size());
    UiActionRecord record(904, 30 + title.size() + password.size());
    record.PutI32(6, static_cast<int32_t>(title.size()));
    record.PutI32(10, static_cast<int32_t>(password.size()));
    // The four values fill offsets 14, 18, 22 and 26, so the texts start at 30. The texts have no
    // closing zero; a reader parts them by the two sizes at 6 and 10.
    for (int32_t i = 0; i < 4; ++i) record.PutI32(14 + 4 * static_cast<size_t>(i), m_replayValues[i]);
    record.PutBytes(30, title.data(), title.size());
    record.PutBytes(30 + title.size(), password.data(), password.size());
    record.Write(UiActionRecord::kTimed);
}

void CGameMode::RecordAction905(int32_t value1, int32_t value2) {
    if (!UiActionRecord::IsRecording()) return;
    // Four integers from offset 6 on make 22 bytes; another field would need a larger size here.
    UiActionRecord record(905, 22);
    record.PutI32(6, 69);
    record.PutI32(10, 10000);
    record.PutI32(14, value1);
    record.PutI32(18, value2);
    record.Write(UiActionRecord::kTimed);
}

// Besides a running recording this needs the replay's window action options switched on, which the
// other two actions do not ask for.
void CGameMode::RecordAction906(const std::string& name, const std::string& text) {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!UiActionRecord::IsRecording() || !replay || !replay->AreWindowActionOptionsOn()) return;
    // 6 + 25 + 223 makes 254 bytes whatever the texts' lengths, with the name at 6 and the text at
    // 31.
    UiActionRecord record(906, 6 + kBuildWhisperNameBytes + kBuildWhisperTextBytes);
    record.PutText(6, name.substr(0, kBuildWhisperNameBytes - 1), kBuildWhisperNameBytes);
    record.PutText(6 + kBuildWhisperNameBytes, text.substr(0, kBuildWhisperTextBytes - 1), kBuildWhisperTextBytes);
    record.Write(UiActionRecord::kTimed);
}
