#pragma once
// The three servers of a login on 127.0.0.1 (account, character and map),
// and writers for the answers the tests script them with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/loopbackserver.h"

namespace testsupport {

struct LoginServers {
    LoopbackServer account;
    LoopbackServer character;
    LoopbackServer map;
};

// One 160-byte server entry of the account server's list.
Bytes ServerEntry(uint16_t port, std::string_view name, uint16_t userCount, uint16_t type, uint16_t isNew);
// The accepted login 0x0AC9 with these entries.
Bytes AcceptLogin(uint32_t loginId1, uint32_t aid, uint32_t loginId2, uint8_t sex, const Bytes& entries);
// The accepted login 0x0AC4: as 0x0AC9, with the web services' token (16
// bytes, zero-padded) and its flag before the entries.
Bytes AcceptLoginWithWebToken(uint32_t loginId1, uint32_t aid, uint32_t loginId2, uint8_t sex, std::string_view token,
                              uint8_t tokenFlag, const Bytes& entries);
// One 155-byte character record.
Bytes CharacterRecord(uint32_t charId, uint8_t slot, std::string_view name, std::string_view map, uint8_t sex = 0,
                      uint32_t deleteIn = 0);
// What a record says of how a character looks and stands (zero: none).
struct CharacterLook {
    uint16_t job = 0;
    uint16_t hairStyle = 0;
    uint16_t hairColor = 0;
    uint16_t baseLevel = 0;
    uint32_t jobLevel = 0;
    uint32_t hp = 0, maxHp = 0;
    uint16_t sp = 0, maxSp = 0;
    uint16_t speed = 0;
    uint16_t headBottom = 0, headTop = 0, headMid = 0;  // headgear view ids
    uint64_t exp = 0;
    std::array<uint8_t, 6> stats{};  // the six status values, in the record's order
    uint16_t clothesColor = 0;  // the body palette: a dyed garment worn
};
Bytes CharacterRecord(uint32_t charId, uint8_t slot, std::string_view name, std::string_view map, uint8_t sex,
                      uint32_t deleteIn, const CharacterLook& look);
// A variable-length packet: id, total length, body.
Bytes VarPacket(uint16_t id, const Bytes& body);
// The map server address 0x0071.
Bytes MapAddress(uint32_t charId, std::string_view map, uint16_t port);

}  // namespace testsupport
