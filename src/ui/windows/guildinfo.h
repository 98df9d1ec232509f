#pragma once
// The player's own guild as the client knows it. For now the part that name
// checks and the guild requests read: the guild's name, its master, the
// player's own rights in it, the pages asked for, and its members.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct GUILD_MEMBER_RECORD {
    int32_t accountId = 0;
    int32_t charId = 0;  // the key by which members are found and removed
    std::string name;
    int32_t positionId = 0;
    int32_t online = 0;
};

class CGuildInfo {
public:
    // Forgets the guild: id 0, no names, no members.
    void Clear();
    void AddMember(const GUILD_MEMBER_RECORD& member) { members.push_back(member); }
    void ClearMembers() { members.clear(); }
    // 1 when a member with the id was erased, else 0.
    int32_t RemoveMemberByCharId(int32_t charId);
    int32_t RemoveMemberByName(const std::string& name);
    // A character's name arrived: the master's name when the id is the
    // master's, and the name of every member of that id still showing the
    // placeholder (message string 581).
    void SetMemberName(int32_t charId, const std::string& name);
    // Every map entry forgets the agit numbers; the guild packets fill them again.
    void ClearIdList() { idList.clear(); }

    int32_t guildId = 0;
    std::string guildName;
    std::string masterName;
    int32_t masterCharId = 0;
    // Which guild tabs the server allows (-1: not told yet).
    int32_t menuBits = -1;
    // The player's own rights: inviting (right bit 0x01), expelling (0x10),
    // and being the master (the emblem, the position lists, breaking up).
    int32_t canInvite = 0;
    int32_t canExpel = 0;
    int32_t isMaster = 0;
    // Page k of the guild data has been asked for since the last Clear.
    std::array<int32_t, 5> pageRequested = {};
    std::list<GUILD_MEMBER_RECORD> members;  // in arrival order
    std::vector<int32_t> idList;             // the guild's agit numbers
};

// The one guild information object (static storage).
extern CGuildInfo g_guildInfo;
