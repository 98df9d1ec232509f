#pragma once
// The player's own guild as the client knows it: its name, master, counts
// and numbers, notice, members, positions and their rights, allied and
// hostile guilds, expelled members, the agits it holds, and the player's
// own rights in it. The guild packets write it; the guild windows read it
// on every draw and queue the member and position edits that the game mode
// sends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct GUILD_MEMBER_RECORD {
    int32_t accountId = 0;
    int32_t charId = 0;  // the key by which members are found and removed
    std::string name;    // may hold the no-name placeholder
    int32_t hairStyle = 0;
    int32_t hairColor = 0;  // 0: the default palette
    int32_t job = 0;
    int32_t sex = 0;
    int32_t positionId = 0;  // 0 is the master's position
    std::string positionName = {};  // copied from the position names
    int32_t value408 = 0;           // shown in the members tab's fourth column
    std::string memo = {};
    float share = 0.0f;  // percent of all members' contributions, worked out here
    int32_t contribution = 0;
    int32_t online = 0;
    int32_t lastLogin = 0;  // seconds since 1970 UTC; only the newest lists carry it
};

// A position (rank) of the guild with its three rights.
struct GUILD_POSITION_RECORD {
    int32_t rank = 0;
    int32_t positionId = 0;
    std::string name;
    int32_t canInvite = 0, canExpel = 0;  // right bits 0x01, 0x10
    int32_t rate = 0;                     // percent, 0 to 50 as the positions tab keeps it
    int32_t extraRight = 0;               // right bit 0x100

    // The three rights as the server's rights word carries them.
    int32_t RightsWord() const { return (canInvite ? 0x01 : 0) | (canExpel ? 0x10 : 0) | (extraRight ? 0x100 : 0); }
    void SetRights(uint32_t word) {
        canInvite = word & 0x01 ? 1 : 0;
        canExpel = word & 0x10 ? 1 : 0;
        extraRight = word & 0x100 ? 1 : 0;
    }
};

// A guild the player's guild is allied with (relation 0) or fights (1).
struct GUILD_RELATION_RECORD {
    int32_t guildId = 0;
    int32_t relation = 0;
    std::string name;
};

// A member sent out of the guild, and why.
struct GUILD_EXPELLED_RECORD {
    int32_t charId = 0;  // 0 when only the name was given
    std::string name;
    std::string reason;
};

// A row of the total-information tab (no server message fills them yet).
struct GUILD_TOTAL_INFO_RECORD {
    int32_t id = 0;
    std::string name;
    int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

// A member's position change waiting for the members tab's OK.
struct GUILD_MEMBER_POSITION {
    int32_t accountId = 0;
    int32_t charId = 0;
    int32_t positionId = 0;
};

class CGuildInfo {
public:
    // The guild pages a tab asks for (game-mode message 107).
    static constexpr size_t kInfoPage = 0, kMemberPage = 1, kPositionPage = 2, kSkillPage = 3, kExpelledPage = 4;
    // The tabs the server allows.
    static constexpr int32_t kMenuMembers = 0x01, kMenuPositions = 0x02, kMenuExpelled = 0x10, kMenuNotice = 0x80;

    CGuildInfo() { Clear(); }

    // Forgets the guild (the player's actor leaves it too); the online count
    // and the master's character id stay.
    void Clear();
    // Appends the member; its actor in view takes the guild's id.
    // The most members and relations the model keeps: more than any one list
    // packet carries, so a whole list always fits, while packets that each
    // add one more cannot grow them without end (further ones are not added).
    static constexpr size_t kMaxListEntries = 4096;
    void AddMember(const GUILD_MEMBER_RECORD& member);
    void AddRelation(const GUILD_RELATION_RECORD& relation);
    void ClearMembers() { members.clear(); }
    // 1 when a member of the id was erased (its actor in view leaves the guild), else 0.
    int32_t RemoveMemberByCharId(int32_t charId);
    int32_t RemoveMemberByName(const std::string& name);
    // The member of both ids takes the position and its name; no refresh.
    void SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId);
    // The member of the account comes or goes; the online count is counted again.
    void SetMemberOnline(int32_t accountId, int32_t online);
    // The member of the character comes or goes with its looks (each cut to 16 bits).
    void SetMemberStatus(int32_t accountId, int32_t online, int32_t charId, int32_t sex, int32_t hairStyle,
                         int32_t hairColor);
    void SetMaster(int32_t charId);
    // A character's name arrived: the master's name when the id is the
    // master's, and the name of the first member and expelled entry of the id
    // while theirs is empty or message string 581 alone.
    void SetCharName(int32_t charId, const std::string& name);
    // Each member's share of the summed contribution (0 when the sum is 0)
    // and its position's name.
    void UpdateMemberShares();
    void AddExpelled(const GUILD_EXPELLED_RECORD& expelledMember);
    // Overwrites the position of the record's id; nothing when there is none.
    void UpdatePosition(const GUILD_POSITION_RECORD& position);
    // The first relation of both values ends.
    void RemoveRelation(int32_t guildId, int32_t relation);
    int32_t CountRelations(int32_t relation) const;
    bool IsAllyGuild(int32_t guildId) const;
    // The name of a position (an empty one made for an unknown id).
    const std::string& PositionName(int32_t positionId) { return positionNames[positionId]; }
    // Agit ids, each once, in insertion order.
    void AddId(int32_t id);
    void RemoveId(int32_t id);
    void ClearIdList() { idList.clear(); }
    int32_t GetIdCount() const { return static_cast<int32_t>(idList.size()); }
    // 0 for an index outside the list.
    int32_t GetId(int32_t index) const;
    // The page has been asked for since the last Clear.
    bool PageRequested(size_t page) const { return page < pageRequested.size() && pageRequested[page] != 0; }
    // Whether the server allows the tab of the bit (all while not told).
    bool AllowsMenu(int32_t bit) const { return (menuBits & bit) != 0; }

    std::string guildName;
    std::string masterName;
    std::string noticeSubject, noticeText;
    int32_t value329 = 0;
    int32_t memberCount = 0;
    int32_t onlineCount = 0;
    int32_t maxMembers = 0;
    int32_t value332 = 0;
    std::string agitText;
    int32_t value335 = 0;
    std::array<int32_t, 4> furtherValues = {};  // kept as sent
    int32_t menuBits = -1;  // -1: not told yet
    int32_t guildId = 0;    // 0: no guild
    // The player's own rights: inviting (right bit 0x01), expelling (0x10),
    // and being the master.
    int32_t canInvite = 0;
    int32_t canExpel = 0;
    int32_t isMaster = 0;
    // Page k of the guild data has been asked for since the last Clear.
    std::array<int32_t, 5> pageRequested = {};
    int32_t masterCharId = 0;
    std::vector<GUILD_POSITION_RECORD> positions;  // by ascending id after a whole list
    std::list<GUILD_MEMBER_RECORD> members;        // in arrival order
    std::vector<GUILD_RELATION_RECORD> relations;
    std::vector<GUILD_EXPELLED_RECORD> expelled;
    std::vector<GUILD_TOTAL_INFO_RECORD> totalInfoRows;
    std::map<int32_t, std::string> positionNames;
    // Sent and emptied by the game mode's messages 103 and 104.
    std::map<int32_t, GUILD_MEMBER_POSITION> pendingMemberPositions;
    std::map<int32_t, GUILD_POSITION_RECORD> pendingPositions;
    std::vector<int32_t> idList;  // the guild's agit ids

private:
    void RecountOnline();
};

// The one guild information object (static storage).
extern CGuildInfo g_guildInfo;
