// A replay's start state of the game mode: the actors, ground items, ground
// skill objects and the interaction block as they were when the recording
// started. Each chunk is a run of tagged records; a record is the image of
// the packet that made its object appear, handed to that packet's handler
// from a copy of its own, so that no handler reads past its record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "clientdata/replaychunk.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"

namespace {

// Where a record goes: the packet whose image it is. A fixed size other
// than 0 makes the copy exactly that long (cut, or filled with zeros);
// otherwise the copy is the record as it stands and its handler drops it
// when it is shorter than its layout.
struct ReplayChunkRoute {
    uint16_t tag;
    uint16_t packetId;
    uint16_t fixedSize;
};

constexpr uint16_t kReplayChunkActors = 14, kReplayChunkItems = 15, kReplayChunkSkills = 16;
constexpr uint16_t kReplayChunkModeFlag = 22, kReplayChunkNames = 21;
constexpr uint16_t kReplayActorsBegin = 10000, kReplayItemsBegin = 15000, kReplaySkillsBegin = 17000;
constexpr uint16_t kReplayModeFlagBegin = 14000;
// The recorded boards and the player's progress bar.
constexpr uint16_t kReplayChatRoomTag = 201, kReplayShopSignTag = 202, kReplayProgressBarTag = 203;
constexpr uint16_t kReplayInteractionBlockTag = 14011;

// The stand, move and figure packets of the actors, the buying-store title
// and the mount status.
constexpr ReplayChunkRoute kReplayActorRoutes[] = {
    {204, 0x0814, 0}, {208, 0x0856, 0}, {210, 0x0857, 0}, {212, 0x0914, 0}, {213, 0x09DB, 0},
    {214, 0x09FD, 0}, {215, 0x0915, 0}, {216, 0x09DD, 0}, {217, 0x09FF, 0}, {218, 0x0B05, 0},
    {401, 0x0984, 0},
};
constexpr ReplayChunkRoute kReplayItemRoutes[] = {{207, 0x009D, 19}};
constexpr ReplayChunkRoute kReplaySkillRoutes[] = {{205, 0x011F, 16}, {206, 0x01C9, 97}};

// The record's own copy, carrying the route's packet id: the tag names the
// packet, whatever the record's first two bytes say.
std::vector<uint8_t> ReplayChunkRecordCopy(std::span<const uint8_t> payload, const ReplayChunkRoute& route) {
    std::vector<uint8_t> copy(payload.begin(), payload.end());
    if (route.fixedSize != 0) copy.resize(route.fixedSize, 0);
    if (copy.size() >= 2) {
        copy[0] = static_cast<uint8_t>(route.packetId);
        copy[1] = static_cast<uint8_t>(route.packetId >> 8);
    }
    return copy;
}

// Hands a record to the handler of its route's packet; a tag without a
// route is passed over.
void ReplayChunkDispatch(CGameMode& mode, std::span<const ReplayChunkRoute> routes, const ReplayBlock& block) {
    const auto route = std::find_if(routes.begin(), routes.end(),
                                    [&](const ReplayChunkRoute& r) { return r.tag == block.tag; });
    if (route == routes.end()) return;
    const std::vector<uint8_t> copy = ReplayChunkRecordCopy(block.payload, *route);
    mode.DispatchPacket(route->packetId, copy);
}

}  // namespace

int32_t CGameMode::RestoreActorChunk(std::span<const uint8_t> body) {
    return WalkReplayChunk(body, kReplayActorsBegin, [this](const ReplayBlock& block) {
        const auto copy = [&block] { return std::vector<uint8_t>(block.payload.begin(), block.payload.end()); };
        switch (block.tag) {
            case kReplayChatRoomTag: ApplyRecordedChatRoom(copy()); return;
            case kReplayShopSignTag: ApplyRecordedShopSign(copy()); return;
            case kReplayProgressBarTag: ApplyRecordedProgressBar(copy()); return;
            // The routed records make their own copy.
            default: ReplayChunkDispatch(*this, kReplayActorRoutes, block); return;
        }
    });
}

void CGameMode::RestoreReplayChunks(const CReplayMgr& replay) {
    RestoreNameAndEmblemChunk(replay.ReadChunk(kReplayChunkNames));
    RestoreActorChunk(replay.ReadChunk(kReplayChunkActors));
    WalkReplayChunk(replay.ReadChunk(kReplayChunkItems), kReplayItemsBegin,
                    [this](const ReplayBlock& block) { ReplayChunkDispatch(*this, kReplayItemRoutes, block); });
    WalkReplayChunk(replay.ReadChunk(kReplayChunkSkills), kReplaySkillsBegin,
                    [this](const ReplayBlock& block) { ReplayChunkDispatch(*this, kReplaySkillRoutes, block); });
    WalkReplayChunk(replay.ReadChunk(kReplayChunkModeFlag), kReplayModeFlagBegin, [this](const ReplayBlock& block) {
        if (block.tag != kReplayInteractionBlockTag) return;
        // Four bytes at most; a shorter record fills the value's low bytes.
        int32_t value = 0;
        if (!block.payload.empty())
            std::memcpy(&value, block.payload.data(), std::min(block.payload.size(), sizeof value));
        m_interactionBlock = value;
    });
}
