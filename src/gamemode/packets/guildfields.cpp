// What the guild packets share.
#include "gamemode/packets/guildfields.h"

#include <algorithm>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

// Copies a guild data packet into the shared g_guildInfo model, then has the guild windows
// redrawn. The layouts agree up to offset 70; from there one holds the master's name and the other
// a text, with the master given by character id at 90. That id becomes a name through the player
// name dictionary, which is asked for names it lacks.
constexpr size_t kGuildFieldsNameField = 24, kThirdTextAt = 94, kThirdTextById = 70, kThirdTextField = 20;

// False without client data or an own name, so neither case can make the player master.
bool IsOwnGuildName(const std::string& name) {
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    return own && name == own;
}

}  // namespace

void RefreshGuildWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshGuildWindows();
}

// Not a pure lookup: a missing or empty name also sends a request to the dictionary, so a later
// call may return the real name.
std::string GuildCharName(uint32_t charId) {
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    if (names && names->HasName(charId)) {
        std::string name = names->GetName(charId);
        if (!name.empty()) return name;
    }
    if (names) names->RequestName(charId);
    return std::string(MsgStr(581)) + "<NAMELESS>";
}

void ApplyGuildInfo(std::span<const uint8_t> packet, GuildInfoLayout layout) {
    CGuildInfo& guild = g_guildInfo;
    const bool byId = layout == GuildInfoLayout::kById;
    guild.guildId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    guild.value329 = static_cast<int32_t>(ChatPacketU32(packet, 6));
    const auto count = static_cast<int32_t>(ChatPacketU32(packet, 10));
    if (!byId) guild.memberCount = count;
    if (layout != GuildInfoLayout::kData) guild.onlineCount = count;
    guild.maxMembers = static_cast<int32_t>(ChatPacketU32(packet, 14));
    guild.value332 = static_cast<int32_t>(ChatPacketU32(packet, 18));
    guild.value335 = static_cast<int32_t>(ChatPacketU32(packet, 22));
    // The values lie back to back from offset 26, so index 2 is read at 34.
    for (size_t i = 0; i < guild.furtherValues.size(); ++i)
        guild.furtherValues[i] = static_cast<int32_t>(ChatPacketU32(packet, 26 + 4 * i));
    guild.guildName = ChatPacketField(packet, 46, kGuildFieldsNameField);
    g_wordFilter.MaskText(guild.guildName);
    if (byId) {
        guild.agitText = ChatPacketField(packet, kThirdTextById, kThirdTextField);
        guild.masterCharId = static_cast<int32_t>(ChatPacketU32(packet, 90));
        guild.masterName = GuildCharName(static_cast<uint32_t>(guild.masterCharId));
        if (IsOwnGuildName(guild.masterName)) guild.isMaster = 1;  // never cleared here
    } else {
        guild.masterName = ChatPacketField(packet, 70, kGuildFieldsNameField);
        // The third text's field runs past the shorter packets: only the
        // bytes inside the packet count.
        const size_t room = packet.size() > kThirdTextAt ? packet.size() - kThirdTextAt : 0;
        // A 110-byte packet leaves 16 bytes of room, so 16 are read instead of 24; at 94 bytes or
        // fewer the size is 0.
        guild.agitText = ChatPacketField(packet, kThirdTextAt, std::min(kGuildFieldsNameField, room));
        guild.isMaster = IsOwnGuildName(guild.masterName) ? 1 : 0;
    }
    // Uses the guild id stored above, so it has to come after that assignment.
    if (g_guildMgr) g_guildMgr->SetEmblemVersion(guild.guildId, static_cast<int32_t>(ChatPacketU32(packet, 42)));
    // Comes last, once the model and the emblem version are both up to date.
    RefreshGuildWindows();
}
