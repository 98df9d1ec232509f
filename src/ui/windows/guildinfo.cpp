/*
 * Keeps the guild model in one global object and carries its changes outward: guild ids to actors
 * in the world, redraws to the guild windows. Records are found by linear search, and the first
 * match is the one changed. Members hold copies of their position's name, so positionNames should
 * be filled before SetMemberPosition or UpdateMemberShares runs, and guildId before AddMember,
 * which hands it to the actor. Adding members or relations and editing positions do not refresh
 * the windows; removing a member or relation does.
 */
#include "ui/windows/guildinfo.h"

#include <algorithm>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

CGuildInfo g_guildInfo;

namespace {

// The world of the running game mode; none before the game starts (and at
// static initialisation, where the mode manager does not exist yet).
CWorld* ModelGuildWorld() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game ? game->m_world : nullptr;
}

// A character out of view has no actor in the world and is skipped. Guild id 0 takes the actor out
// of its guild.
void ModelSetActorGuild(int32_t charId, int32_t guildId) {
    CWorld* world = ModelGuildWorld();
    if (CGameActor* actor = world ? world->GetPcByGID(static_cast<uint32_t>(charId)) : nullptr)
        actor->SetGuildId(guildId);
}

void ModelRefreshGuildWindowsOfModel() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshGuildWindows();
}

// Keeps the low 16 bits and reads them as signed: 0x10005 becomes 5, and 0xFFFF becomes -1.
int32_t ModelSignExtended16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

// A name still waiting for the server's: empty, or message string 581 alone.
bool ModelAwaitsName(const std::string& name) { return name.empty() || name == MsgStr(581); }

}  // namespace

void CGuildInfo::Clear() {
    guildId = 0;
    if (CWorld* world = ModelGuildWorld(); world && world->m_player) world->m_player->SetGuildId(0);
    canInvite = canExpel = isMaster = 0;
    pageRequested = {};
    // All bits set, so AllowsMenu says yes to each tab until the server's own bits arrive.
    menuBits = -1;
    guildName.clear();
    masterName.clear();
    noticeSubject.clear();
    noticeText.clear();
    agitText.clear();
    value329 = memberCount = maxMembers = value332 = value335 = 0;
    furtherValues = {};
    positions.clear();
    members.clear();
    relations.clear();
    expelled.clear();
    totalInfoRows.clear();
    positionNames.clear();
    // Edits still queued belong to the guild being forgotten and must not be sent for the next
    // one.
    pendingMemberPositions.clear();
    pendingPositions.clear();
    idList.clear();
}

void CGuildInfo::AddMember(const GUILD_MEMBER_RECORD& member) {
    if (members.size() >= kMaxListEntries) return;
    members.push_back(member);
    // Runs after the size check, so a member turned away at 4096 entries leaves its actor
    // unchanged.
    ModelSetActorGuild(member.charId, guildId);
}

int32_t CGuildInfo::RemoveMemberByCharId(int32_t charId) {
    auto it = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.charId == charId; });
    if (it == members.end()) return 0;
    ModelSetActorGuild(charId, 0);
    members.erase(it);
    ModelRefreshGuildWindowsOfModel();
    return 1;
}

int32_t CGuildInfo::RemoveMemberByName(const std::string& name) {
    auto it = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.name == name; });
    if (it == members.end()) return 0;
    members.erase(it);
    ModelRefreshGuildWindowsOfModel();
    return 1;
}

void CGuildInfo::SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId) {
    for (GUILD_MEMBER_RECORD& member : members) {
        if (member.accountId != accountId || member.charId != charId) continue;
        member.positionId = positionId;
        // An id without a name yields an empty string here; UpdateMemberShares copies the name
        // again once it is known.
        member.positionName = PositionName(positionId);
        return;
    }
}

void CGuildInfo::RecountOnline() {
    onlineCount = static_cast<int32_t>(
        std::count_if(members.begin(), members.end(), [](const GUILD_MEMBER_RECORD& m) { return m.online != 0; }));
}

void CGuildInfo::SetMemberOnline(int32_t accountId, int32_t online) {
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const GUILD_MEMBER_RECORD& m) { return m.accountId == accountId; });
    if (it != members.end()) it->online = online;
    // Counts the whole list again instead of adding or subtracting one, so a repeated message for
    // the same member does not count twice.
    RecountOnline();
    ModelRefreshGuildWindowsOfModel();
}

void CGuildInfo::SetMemberStatus(int32_t, int32_t online, int32_t charId, int32_t sex, int32_t hairStyle,
                                 int32_t hairColor) {
    // The account id is ignored; the character id alone picks the member.
    auto it = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.charId == charId; });
    if (it != members.end()) {
        it->sex = ModelSignExtended16(sex);
        it->hairStyle = ModelSignExtended16(hairStyle);
        it->hairColor = ModelSignExtended16(hairColor);
        it->online = online;
    }
    RecountOnline();
    ModelRefreshGuildWindowsOfModel();
}

void CGuildInfo::SetMaster(int32_t charId) {
    masterCharId = charId;
    const CClientData* data = InstanceCClientData();
    isMaster = data && static_cast<int32_t>(data->m_charId) == charId ? 1 : 0;
}

void CGuildInfo::SetCharName(int32_t charId, const std::string& name) {
    // Depends on SetMaster having stored the id first. This name is overwritten each time, whereas
    // the member and expelled names below change only while they wait for one.
    if (charId == masterCharId) masterName = name;
    auto member = std::find_if(members.begin(), members.end(), [&](const GUILD_MEMBER_RECORD& m) { return m.charId == charId; });
    if (member != members.end() && ModelAwaitsName(member->name)) member->name = name;
    auto gone = std::find_if(expelled.begin(), expelled.end(), [&](const GUILD_EXPELLED_RECORD& e) { return e.charId == charId; });
    if (gone != expelled.end() && ModelAwaitsName(gone->name)) gone->name = name;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* open = windows ? windows->GetOpenGuildWindow() : nullptr) open->Invalidate();
}

void CGuildInfo::UpdateMemberShares() {
    double sum = 0;
    // Summed as double, so many large contributions cannot overflow 32 bits.
    for (const GUILD_MEMBER_RECORD& member : members) sum += member.contribution;
    for (GUILD_MEMBER_RECORD& member : members) {
        // Contributions of 30 and 10 sum to 40 and give shares of 75 and 25. The test keeps a zero
        // sum from being divided by.
        member.share = sum != 0 ? static_cast<float>(member.contribution * 100.0 / sum) : 0.0f;
        member.positionName = PositionName(member.positionId);
    }
}

void CGuildInfo::AddExpelled(const GUILD_EXPELLED_RECORD& expelledMember) {
    expelled.push_back(expelledMember);
    ModelRefreshGuildWindowsOfModel();
}

void CGuildInfo::UpdatePosition(const GUILD_POSITION_RECORD& position) {
    auto it = std::find_if(positions.begin(), positions.end(),
                           [&](const GUILD_POSITION_RECORD& p) { return p.positionId == position.positionId; });
    // A record with an unknown id is dropped, not appended. positionNames is a separate map and
    // stays as it is.
    if (it != positions.end()) *it = position;
}

void CGuildInfo::AddRelation(const GUILD_RELATION_RECORD& relation) {
    if (relations.size() < kMaxListEntries) relations.push_back(relation);
}

void CGuildInfo::RemoveRelation(int32_t otherGuildId, int32_t relation) {
    // Both values must match, so an alliance and a hostility with the same guild are separate
    // entries and end separately.
    auto it = std::find_if(relations.begin(), relations.end(), [&](const GUILD_RELATION_RECORD& r) {
        return r.guildId == otherGuildId && r.relation == relation;
    });
    if (it == relations.end()) return;
    relations.erase(it);
    ModelRefreshGuildWindowsOfModel();
}

int32_t CGuildInfo::CountRelations(int32_t relation) const {
    return static_cast<int32_t>(std::count_if(relations.begin(), relations.end(),
                                              [&](const GUILD_RELATION_RECORD& r) { return r.relation == relation; }));
}

bool CGuildInfo::IsAllyGuild(int32_t otherGuildId) const {
    return std::any_of(relations.begin(), relations.end(),
                       [&](const GUILD_RELATION_RECORD& r) { return r.guildId == otherGuildId && r.relation == 0; });
}

void CGuildInfo::AddId(int32_t id) {
    // Keeping ids unique here is what lets RemoveId stop after erasing one.
    if (std::find(idList.begin(), idList.end(), id) == idList.end()) idList.push_back(id);
}

void CGuildInfo::RemoveId(int32_t id) {
    auto it = std::find(idList.begin(), idList.end(), id);
    if (it != idList.end()) idList.erase(it);
}

int32_t CGuildInfo::GetId(int32_t index) const {
    // With three ids, indexes 0 to 2 are valid; -1 and 3 give 0.
    return index >= 0 && index < GetIdCount() ? idList[static_cast<size_t>(index)] : 0;
}
