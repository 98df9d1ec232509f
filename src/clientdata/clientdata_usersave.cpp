// User state the client data writes to disk itself: the guild emblem cache
// and the places of the mini party windows.
#include <string>

#include "clientdata/clientdata.h"
#include "clientdata/minipartyfile.h"
#include "contents/guild/guildemblemfile.h"
#include "contents/guild/guildmgr.h"
#include "platform/hostfile.h"
#include "ui/windows/guildinfo.h"

void CClientData::SaveGuildEmblem(const uint8_t* bytes, size_t length, int32_t guildId, int32_t version) {
    if (guildId == g_guildInfo.guildId && g_guildMgr != nullptr) g_guildMgr->SetEmblemVersion(guildId, version);

    const std::string prefix = GuildEmblemPrefix(m_serverName, std::to_string(guildId));
    ReplaceGuildEmblemFile(prefix, prefix + std::to_string(version) + ".ebm",
                           {bytes, bytes != nullptr ? length : 0});
}

void CClientData::SaveMiniPartyInfo() {
    const std::string text = FormatMiniPartyFile(GetCharName(), m_miniPartySlots);
    // The file is made anew; one that cannot be made saves nothing, silently.
    platform::HostFile file;
    if (!file.CreateAlways(kMiniPartyFile)) return;
    if (!text.empty()) file.Write(text.data(), text.size());
    file.CloseChecked();
}

void CClientData::AddMiniPartySlot(int32_t key, int32_t slot) { m_miniPartySlots.push_back({1, key, slot}); }

void CClientData::SetMiniPartySlot(int32_t key, int32_t slot) {
    for (MINI_PARTY_SLOT& entry : m_miniPartySlots) {
        if (entry.key == key) {
            entry.slot = slot;
            return;
        }
    }
}

void CClientData::RemoveMiniPartySlot(int32_t key) {
    m_miniPartySlots.remove_if([key](const MINI_PARTY_SLOT& entry) { return entry.key == key; });
}
