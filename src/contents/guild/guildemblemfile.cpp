/*
 * Builds the name start shared by one guild's emblem files and replaces those files on disk.
 * ReplaceGuildEmblemFile uses the prefix from GuildEmblemPrefix to find and delete earlier
 * versions before it writes the new one. File names have to be built from that same prefix, or the
 * next replacement does not find them.
 */
#include "contents/guild/guildemblemfile.h"

#include <algorithm>
#include <list>
#include <string_view>

#include "base/folderutil.h"
#include "platform/folderops.h"
#include "platform/hostfile.h"

namespace {

constexpr size_t kGuildEmblemPathLimit = 255;

// "<prefix><digits>.ebm" exactly: the wildcard listing may also give names of
// other servers or guilds whose names run on with "_".
bool IsGuildEmblemVersionFile(const std::string& name, const std::string& prefix) {
    constexpr std::string_view kEnding = ".ebm";
    // Asks for at least one digit and keeps the size subtractions below from wrapping. With the
    // prefix S_12_ the name S_12_34.ebm passes, while S_12_3_4.ebm fails on its underscore.
    if (name.size() <= prefix.size() + kEnding.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string_view tail(name.data() + name.size() - kEnding.size(), kEnding.size());
    if (tail != kEnding) return false;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - kEnding.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string GuildEmblemPrefix(const std::string& serverName, const std::string& guildId) {
    std::string part = serverName;
    for (char& c : part)
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') c = '_';
    // Works on two dots at a time: a...b becomes a__.b. The search goes on from the same place,
    // where the replaced pair no longer matches.
    for (size_t dots = part.find(".."); dots != std::string::npos; dots = part.find("..", dots))
        part.replace(dots, 2, "__");
    return part + "_" + guildId + "_";
}

void ReplaceGuildEmblemFile(const std::string& prefix, const std::string& fileName, std::span<const uint8_t> bytes) {
    const std::string folder = kGuildEmblemFolder;
    if (!platform::PathExists(folder) && !platform::MakeFolder(folder)) return;

    std::list<std::string> found;
    // The names are gathered first, so the deletions do not disturb the listing.
    FindFilesToList(found, folder, prefix + "*.ebm");
    for (const std::string& name : found) {
        if (!IsGuildEmblemVersionFile(name, prefix)) continue;
        platform::MakeWritable(folder + name);
        platform::UnlinkFile(folder + name);
    }

    const std::string path = folder + fileName;
    if (path.size() > kGuildEmblemPathLimit) return;
    platform::HostFile file;
    if (!file.CreateAlways(path)) return;
    if (!bytes.empty()) file.Write(bytes.data(), bytes.size());
    file.CloseChecked();
}
