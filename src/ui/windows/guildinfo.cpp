#include "ui/windows/guildinfo.h"

#include <algorithm>

#include "base/msgstringtable.h"
#include "ui/uiwindowmgr.h"

CGuildInfo g_guildInfo;

void CGuildInfo::Clear() {
    guildId = 0;
    guildName.clear();
    masterName.clear();
    masterCharId = 0;
    menuBits = -1;
    canInvite = canExpel = isMaster = 0;
    pageRequested = {};
    members.clear();
    thirdText.clear();
    g1 = memberCount = totalCount = 0;
    g2To8 = {};
    hasGuildData = 0;
    memberPositions.clear();
    relations.clear();
    noticeSubject.clear();
    noticeText.clear();
    positions.clear();
    positionNames.clear();
    expelled.clear();
    idList.clear();
}

void CGuildInfo::UpdateMemberShares() {
    double sum = 0;
    for (const GUILD_MEMBER_RECORD& member : members) sum += member.contribution;
    for (GUILD_MEMBER_RECORD& member : members) {
        member.share = sum != 0 ? static_cast<float>(member.contribution * 100.0 / sum) : 0.0f;
        member.positionName = PositionName(member.positionId);
    }
}

void CGuildInfo::AddExpelled(const GUILD_EXPELLED_RECORD& expelledMember) {
    expelled.push_back(expelledMember);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshGuildWindows();
}

void CGuildInfo::UpdatePosition(const GUILD_POSITION_RECORD& position) {
    auto it = std::find_if(positions.begin(), positions.end(),
                           [&](const GUILD_POSITION_RECORD& p) { return p.positionId == position.positionId; });
    if (it != positions.end()) *it = position;
}

void CGuildInfo::AddId(int32_t id) {
    if (std::find(idList.begin(), idList.end(), id) == idList.end()) idList.push_back(id);
}

void CGuildInfo::RemoveId(int32_t id) { std::erase(idList, id); }

GUILD_MEMBER_RECORD* CGuildInfo::SetMemberOnline(int32_t accountId, int32_t charId, int32_t online) {
    for (GUILD_MEMBER_RECORD& member : members) {
        if (member.accountId != accountId || member.charId != charId) continue;
        member.online = online;
        return &member;
    }
    return nullptr;
}

void CGuildInfo::SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId) {
    memberPositions[charId] = positionId;
    if (positionId != 0) return;
    for (GUILD_MEMBER_RECORD& member : members)
        if (member.accountId == accountId && member.charId == charId) member.positionId = positionId;
}

void CGuildInfo::RemoveRelation(int32_t guildId, int32_t relation) {
    std::erase_if(relations, [&](const GUILD_RELATION& r) { return r.guildId == guildId && r.relation == relation; });
}

void CGuildInfo::SetMemberName(int32_t charId, const std::string& name) {
    if (masterCharId != 0 && charId == masterCharId) masterName = name;
    // Members still showing the placeholder wait for their name.
    const std::string placeholder = MsgStr(581);
    for (GUILD_MEMBER_RECORD& member : members)
        if (member.charId == charId && member.name == placeholder) member.name = name;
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
