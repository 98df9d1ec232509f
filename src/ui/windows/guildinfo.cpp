#include "ui/windows/guildinfo.h"

#include <algorithm>

CGuildInfo g_guildInfo;

void CGuildInfo::Clear() {
    guildId = 0;
    guildName.clear();
    masterName.clear();
    members.clear();
}

int32_t CGuildInfo::RemoveMemberByCharId(int32_t charId) {
    auto it = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.charId == charId; });
    if (it == members.end()) return 0;
    members.erase(it);
    return 1;
}

int32_t CGuildInfo::RemoveMemberByName(const std::string& name) {
    auto it = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.name == name; });
    if (it == members.end()) return 0;
    members.erase(it);
    return 1;
}
