#pragma once
// The player's own guild as the client knows it. For now the part that name
// checks and the guild requests read: the guild's name, its master, the
// player's own rights in it, the pages asked for, and its members.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct GUILD_MEMBER_RECORD {
    int32_t accountId = 0;
    int32_t charId = 0;  // the key by which members are found and removed
    std::string name;
    int32_t positionId = 0;
    int32_t online = 0;
    std::array<int16_t, 5> values = {};  // kept as the server sends them
    std::string positionName = {};  // the position's name, copied by UpdateMemberShares
    int32_t contribution = 0;
    float share = 0.0f;  // percent of all members' contributions
    int32_t w1 = 0, w2 = 0;  // further values of the member records, kept as sent
    std::string memo = {};
};

// A position (rank) of the guild with its three rights.
struct GUILD_POSITION_RECORD {
    int32_t positionId = 0;
    std::string name;
    int32_t canInvite = 0, canExpel = 0, extraRight = 0;  // right bits 0x01, 0x10, 0x100
    int32_t p1 = 0, p2 = 0;
};

// A member sent out of the guild, and why.
struct GUILD_EXPELLED_RECORD {
    int32_t charId = 0;  // 0 when only the name was given
    std::string name;
    std::string reason;
};

// A guild the player's guild is allied with (relation 0) or fights.
struct GUILD_RELATION {
    int32_t guildId = 0;
    int32_t relation = 0;
    std::string name;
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
    // The member of both ids comes or goes; null when there is none.
    GUILD_MEMBER_RECORD* SetMemberOnline(int32_t accountId, int32_t charId, int32_t online);
    // A member's position as the server gave it; position 0 also goes into
    // the member's own record.
    void SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId);
    // The relation of both values ends (every entry of them).
    void RemoveRelation(int32_t guildId, int32_t relation);
    // Each member's share of the summed contribution (0 when the sum is 0)
    // and its position's name.
    void UpdateMemberShares();
    void AddExpelled(const GUILD_EXPELLED_RECORD& expelledMember);
    // Overwrites the position of the record's id; nothing when there is none.
    void UpdatePosition(const GUILD_POSITION_RECORD& position);
    // The name of a position (an empty one made for an unknown id).
    const std::string& PositionName(int32_t positionId) { return positionNames[positionId]; }
    // Agit numbers, each once.
    void AddId(int32_t id);
    void RemoveId(int32_t id);

    int32_t guildId = 0;
    std::string guildName;
    std::string masterName;
    int32_t masterCharId = 0;
    std::string thirdText;
    // The guild's numbers as the guild information sends them.
    int32_t g1 = 0;
    int32_t memberCount = 0;
    int32_t totalCount = 0;
    std::array<int32_t, 7> g2To8 = {};
    // The player's guild data has arrived since the last Clear.
    int32_t hasGuildData = 0;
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
    std::map<int32_t, int32_t> memberPositions;  // character id to position id
    std::vector<GUILD_RELATION> relations;
    std::string noticeSubject, noticeText;
    std::vector<GUILD_POSITION_RECORD> positions;  // by ascending id after a whole list
    std::map<int32_t, std::string> positionNames;
    std::vector<GUILD_EXPELLED_RECORD> expelled;
};

// The one guild information object (static storage).
extern CGuildInfo g_guildInfo;
