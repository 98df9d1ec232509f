// Received emblems: the parts of packet 0x0B36 collected into one emblem,
// stored compressed as the guild's emblem file, and the emblems on show told
// to redraw.
#include <zlib.h>

#include <vector>

#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildemblemfile.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// The guild information tab.
constexpr int32_t kGuildEmblemInfoWindow = 60;
}  // namespace

void CGuildMgr::SaveEmblem(const uint8_t* bytes, size_t length, int32_t guildId, int32_t version) {
    const std::string name = MakeEmblemFileName(static_cast<uint32_t>(guildId), version);
    std::vector<uint8_t> packed(CompressCapacity());
    uLongf packedLength = static_cast<uLongf>(packed.size());
    const Bytef* source = bytes != nullptr ? bytes : reinterpret_cast<const Bytef*>("");
    if (compress(packed.data(), &packedLength, source, static_cast<uLong>(bytes != nullptr ? length : 0)) != Z_OK) {
        AddFailedEmblem(name);
        return;
    }
    const CClientData* data = InstanceCClientData();
    const std::string prefix =
        GuildEmblemPrefix(data ? data->m_serverName : std::string(), std::to_string(static_cast<uint32_t>(guildId)));
    ReplaceGuildEmblemFile(prefix, name, {packed.data(), static_cast<size_t>(packedLength)});
}

void CGuildMgr::ReceiveEmblemPiece(uint16_t kind, uint32_t guildId, uint32_t version, std::span<const uint8_t> data) {
    const int32_t id = static_cast<int32_t>(guildId);
    const int32_t ver = static_cast<int32_t>(version);
    if (kind == kPieceStart) {
        incomingBegun = true;
        incomingGuildId = id;
        incomingVersion = ver;
        incomingData.clear();
        incomingTooLarge = false;
        return;
    }
    if (!incomingBegun || id != incomingGuildId || ver != incomingVersion) return;
    if (kind == kPieceData) {
        // Bytes past what the compress buffer holds could never be stored:
        // they are not kept, and the emblem counts as failed at its end.
        if (incomingTooLarge || incomingData.size() + data.size() > CompressCapacity()) {
            incomingTooLarge = true;
            incomingData.clear();
            return;
        }
        incomingData.insert(incomingData.end(), data.begin(), data.end());
    } else if (kind == kPieceEnd) {
        if (incomingTooLarge)
            AddFailedEmblem(MakeEmblemFileName(guildId, ver));
        else
            SaveEmblem(incomingData.data(), incomingData.size(), id, ver);
        RefreshGuildEmblem(id);
    }
}

void CGuildMgr::RefreshGuildEmblem(int32_t guildId) {
    if (CModeMgr* modes = InstanceCModeMgr())
        if (CGameMode* game = modes->GetGameMode()) game->NotifyActorWindows(guildId);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* tab = windows->GetWindow(kGuildEmblemInfoWindow)) tab->Invalidate();
}
