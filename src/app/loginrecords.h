#pragma once
// The wire records of the login: one character as the character server sends
// it, one server of the account server's list. Both are kept exactly as
// received, so they are packed byte for byte.
#include <cstdint>

#pragma pack(push, 1)
struct CHARACTER_INFO {
    uint32_t charId;  // 0 marks an empty entry
    uint64_t exp;
    uint32_t money;
    uint64_t jobExp;
    uint32_t jobLevel;
    uint32_t bodyState;
    uint32_t healthState;
    uint32_t effectState;
    int32_t virtue;
    int32_t honor;
    uint16_t jobPoints;
    uint32_t hp;
    uint32_t maxHp;
    uint16_t sp;
    uint16_t maxSp;
    uint16_t speed;
    uint16_t job;
    uint16_t hairStyle;
    uint16_t body;
    uint16_t weapon;
    uint16_t baseLevel;
    uint16_t statusPoints;
    uint16_t accessory;
    uint16_t shield;
    uint16_t accessory2;
    uint16_t accessory3;
    uint16_t hairColor;
    uint16_t clothesColor;
    char name[24];
    uint8_t stats[6];
    uint8_t slot;
    uint8_t unused;
    uint16_t renameState;
    char mapName[16];
    uint32_t deleteDate;  // received as seconds from now, kept as seconds since 1970
    uint32_t robePalette;
    uint32_t slotChangeCount;
    uint32_t renameCount;
    uint8_t sex;  // 'c': the account's sex
};

struct ServerListEntry {
    uint8_t ip[4];  // first byte = first number of the dotted form
    int16_t port;
    char name[20];
    uint16_t userCount;
    uint16_t type;
    uint16_t isNew;
    char host[128];
};
#pragma pack(pop)

static_assert(sizeof(CHARACTER_INFO) == 155);
static_assert(sizeof(ServerListEntry) == 160);

// The sex byte that stands for the account's sex.
inline constexpr uint8_t kCharSexOfAccount = 'c';
