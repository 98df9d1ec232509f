// User state the client data writes to disk itself: the guild emblem cache
// and the places of the mini party windows.
#include <algorithm>
#include <list>

#include "base/folderutil.h"
#include "clientdata/clientdata.h"
#include "clientdata/minipartyfile.h"
#include "clientdata/savefile.h"
#include "contents/guild/guildmgr.h"
#include "platform/folderops.h"
#include "platform/hostfile.h"
#include "ui/windows/guildinfo.h"

namespace {

constexpr const char* kEmblemFolder = "_tmpEmblem\\";
constexpr size_t kEmblemPathLimit = 255;

// The server name as one literal part of a file name: separators, drive
// colons, wildcards and ".." cannot reach another folder or other files.
std::string EmblemServerPart(const std::string& serverName) {
    std::string part = serverName;
    for (char& c : part)
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') c = '_';
    for (size_t dots = part.find(".."); dots != std::string::npos; dots = part.find("..", dots))
        part.replace(dots, 2, "__");
    return part;
}

// "<server>_<guild>_<digits>.ebm" exactly: the wildcard listing may also
// give names of other servers or guilds whose names run on with "_".
bool IsEmblemVersionFile(const std::string& name, const std::string& prefix) {
    constexpr std::string_view kEnding = ".ebm";
    if (name.size() <= prefix.size() + kEnding.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string_view tail(name.data() + name.size() - kEnding.size(), kEnding.size());
    if (tail != kEnding) return false;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - kEnding.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void CClientData::SaveGuildEmblem(const uint8_t* bytes, size_t length, int32_t guildId, int32_t version) {
    if (guildId == g_guildInfo.guildId && g_guildMgr != nullptr) g_guildMgr->SetEmblemVersion(guildId, version);

    const std::string folder = kEmblemFolder;
    if (!platform::PathExists(folder) && !platform::MakeFolder(folder)) return;

    const std::string server = EmblemServerPart(m_serverName);
    const std::string prefix = server + "_" + std::to_string(guildId) + "_";
    std::list<std::string> found;
    FindFilesToList(found, folder, prefix + "*.ebm");
    for (const std::string& name : found) {
        if (!IsEmblemVersionFile(name, prefix)) continue;
        platform::MakeWritable(folder + name);
        platform::UnlinkFile(folder + name);
    }

    const std::string path = folder + prefix + std::to_string(version) + ".ebm";
    if (path.size() > kEmblemPathLimit) return;
    platform::HostFile file;
    if (!file.CreateAlways(path)) return;
    if (length > 0 && bytes != nullptr) file.Write(bytes, length);
    file.CloseChecked();
}

void CClientData::SaveMiniPartyInfo() {
    const std::string text = FormatMiniPartyFile(GetCharName(), m_miniPartySlots);
    ReplaceFileContents(kMiniPartyFile, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, false);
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
