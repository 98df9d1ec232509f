/*
 * Builds the byte strings that the test servers answer a login with. Entries are made first and
 * passed as one block to a writer of an accepted login, which has VarPacket put the id and total
 * length in front; the map address has a fixed size and writes its own id. Fields are placed by
 * order and width alone, so changing one shifts all that follow.
 */
#include "support/loginservers.h"

#include "base/bytewriter.h"

namespace testsupport {

Bytes ServerEntry(uint16_t port, std::string_view name, uint16_t userCount, uint16_t type, uint16_t isNew) {
    ByteWriter w;
    w.U8(127).U8(0).U8(0).U8(1).U16(port).FixedString(name, 20).U16(userCount).U16(type).U16(isNew).Zeros(128);
    return w.Take();
}

Bytes AcceptLogin(uint32_t loginId1, uint32_t aid, uint32_t loginId2, uint8_t sex, const Bytes& entries) {
    ByteWriter w;
    // These fields take 43 bytes and VarPacket adds 4, so a login with one 160-byte entry is 207
    // bytes long.
    w.U32(loginId1).U32(aid).U32(loginId2).U32(0x0100007F).FixedString("2026-12-13 10:00:00", 26).U8(sex);
    w.Bytes(entries.data(), entries.size());
    return VarPacket(0x0AC9, w.Take());
}

Bytes AcceptLoginWithWebToken(uint32_t loginId1, uint32_t aid, uint32_t loginId2, uint8_t sex, std::string_view token,
                              uint8_t tokenFlag, const Bytes& entries) {
    ByteWriter w;
    w.U32(loginId1).U32(aid).U32(loginId2).U32(0x0100007F).FixedString("2026-12-13 10:00:00", 26).U8(sex);
    w.FixedString(token, 16).U8(tokenFlag);
    w.Bytes(entries.data(), entries.size());
    return VarPacket(0x0AC4, w.Take());
}

Bytes CharacterRecord(uint32_t charId, uint8_t slot, std::string_view name, std::string_view map, uint8_t sex,
                      uint32_t deleteIn) {
    return CharacterRecord(charId, slot, name, map, sex, deleteIn, CharacterLook{});
}

Bytes CharacterRecord(uint32_t charId, uint8_t slot, std::string_view name, std::string_view map, uint8_t sex,
                      uint32_t deleteIn, const CharacterLook& look) {
    ByteWriter w;
    // The zeros keep the place of fields that CharacterLook does not have. The widths must add up
    // to 155: 50 bytes in this line, 38 in the next four, 50 up to the map name and 17 after it.
    w.U32(charId).U64(look.exp).Zeros(12).U32(look.jobLevel).Zeros(20).U16(0);  // money, job experience; states, job points
    w.U32(look.hp).U32(look.maxHp).U16(look.sp).U16(look.maxSp).U16(look.speed).U16(look.job).U16(look.hairStyle);
    w.U16(0).U16(0).U16(look.baseLevel).U16(0);  // body, weapon; status points
    w.U16(look.headBottom).U16(0).U16(look.headTop).U16(look.headMid);  // and the shield
    w.U16(look.hairColor).U16(look.clothesColor);
    w.FixedString(name, 24).Bytes(look.stats.data(), look.stats.size()).U8(slot).U8(0).U16(0).FixedString(map, 16);
    w.U32(deleteIn).Zeros(12).U8(sex);
    return w.Take();
}

Bytes VarPacket(uint16_t id, const Bytes& body) {
    ByteWriter w;
    // The length counts the 4 bytes of id and length too; being 16 bits wide, it allows a body of
    // at most 65531 bytes.
    w.U16(id).U16(static_cast<uint16_t>(4 + body.size())).Bytes(body.data(), body.size());
    return w.Take();
}

Bytes MapAddress(uint32_t charId, std::string_view map, uint16_t port) {
    ByteWriter w;
    w.U16(0x0071).U32(charId).FixedString(map, 16).U8(127).U8(0).U8(0).U8(1).U16(port);
    return w.Take();
}

}  // namespace testsupport
