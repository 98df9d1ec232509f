/*
 * Lays out actor packets byte by byte, low byte first, for use against code that reads them. One
 * writer serves every appearance version, because the layout gives each field's offset and a
 * negative offset leaves that field out. The overload taking an id finds the layout and passes it
 * on, and the player helper fills a field set for either. Ground items and skills are appended in
 * packet order instead, and cells and moves are packed by shifting bits.
 */
#include "support/appearpacket.h"

#include "base/bytewriter.h"
#include "gamemode/actorappearlayouts.h"

namespace testsupport {

Bytes BuildAppearPacket(const ActorAppearLayout& l, const ActorAppearFields& f) {
    // Fixed versions are as long as their layout; the others carry a name.
    Bytes packet(static_cast<size_t>(l.nameFrom >= 0 ? l.nameFrom : l.minimumSize), 0);
    // The buffer does not grow here, so offset plus width must lie inside it. A speed of 150 in
    // two bytes is written as 0x96, 0x00.
    const auto put = [&packet](int16_t at, uint32_t value, int width) {
        if (at < 0) return;
        for (int i = 0; i < width; ++i) packet[static_cast<size_t>(at + i)] = static_cast<uint8_t>(value >> (8 * i));
    };
    // Negative values keep their two's complement bits, so -1 in a two-byte field becomes 0xFF,
    // 0xFF.
    const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    put(0, l.id, 2);
    put(l.objectType, f.objectType, 1);
    put(l.actorId, f.actorId, 4);
    put(l.charId, f.charId, 4);
    put(l.speed, u(f.speed), 2);
    put(l.bodyState, u(f.bodyState), 2);
    put(l.healthState, u(f.healthState), 2);
    put(l.option, f.option, l.wordBytes);
    put(l.job, u(f.job), 2);
    put(l.head, u(f.head), 2);
    put(l.weapon, f.weapon, l.weaponBytes);
    put(l.shield, f.shield, 4);
    put(l.accessoryBottom, u(f.accessoryBottom), 2);
    put(l.oldShield, u(f.oldShield), 2);
    put(l.moveStartTime, f.moveStartTime, 4);
    put(l.accessoryTop, u(f.accessoryTop), 2);
    put(l.accessoryMid, u(f.accessoryMid), 2);
    put(l.headPalette, u(f.headPalette), 2);
    put(l.bodyPalette, u(f.bodyPalette), 2);
    put(l.headDirection, u(f.headDirection), 2);
    put(l.robe, u(f.robe), 2);
    put(l.guildId, f.guildId, 4);
    put(l.emblemVersion, u(f.emblemVersion), 2);
    put(l.emotionMark, u(f.emotionMark), 2);
    put(l.effectState, f.effectState, l.wordBytes);
    put(l.modeFlag, u(f.modeFlag), 1);
    put(l.sexByte, u(f.sexByte), 1);
    // The position is already packed by PackCell or PackMove and is copied as it is.
    if (l.position >= 0) {
        const int n = l.kind == ActorAppearKind::Move ? 6 : 3;
        for (int i = 0; i < n; ++i) packet[static_cast<size_t>(l.position + i)] = f.position[i];
    }
    put(l.xSize, u(f.xSize), 1);
    put(l.ySize, u(f.ySize), 1);
    put(l.state, u(f.state), 1);
    put(l.jobState, u(f.jobState), 2);
    put(l.balloonStyle, u(f.balloonStyle), 2);
    put(l.maxHp, u(f.maxHp), 4);
    put(l.hp, u(f.hp), 4);
    put(l.gaugeMark, u(f.gaugeMark), 1);
    put(l.bodyStyle, u(f.bodyStyle), 2);
    if (l.nameFrom < 0) return packet;
    packet.insert(packet.end(), f.name.begin(), f.name.end());
    // The length can be written only now, since it counts the name, which runs to the packet's end
    // without a terminator. A name starting at 83 and three letters long gives 86.
    put(2, static_cast<uint32_t>(packet.size()), 2);
    return packet;
}

ActorAppearFields PlayerAppearFields(uint32_t aid, uint32_t gid, int x, int y, const std::string& name) {
    ActorAppearFields f;
    f.objectType = 0;
    f.actorId = aid;
    f.charId = gid;
    f.speed = 150;
    f.job = 4;
    f.sexByte = 1;
    f.name = name;
    f.maxHp = 500;
    f.hp = 400;
    PackCell(f.position, x, y, 2);
    return f;
}

Bytes BuildAppearPacket(uint16_t id, const ActorAppearFields& fields) {
    const ActorAppearLayout* layout = FindActorAppearLayout(id);
    return layout ? BuildAppearPacket(*layout, fields) : Bytes{};
}

Bytes GroundItemPacket(uint16_t id, uint32_t objectId, uint32_t itemId, int16_t x, int16_t y, int16_t count) {
    ByteWriter w;
    w.U16(id).U32(objectId).U32(itemId);
    // The first two differ in where the count stands: before the sub-cell in 0x009D, after it in
    // 0x009E. Other ids take the default shape, with two more bytes after the item id.
    switch (id) {
    case 0x009D: w.U8(1).I16(x).I16(y).I16(count).U8(3).U8(4); break;
    case 0x009E: w.U8(1).I16(x).I16(y).U8(3).U8(4).I16(count); break;
    default:
        w.U16(7).U8(1).I16(x).I16(y).U8(3).U8(4).I16(count);
        if (id == 0x0ADD) w.U8(1).U16(2);
        break;
    }
    return w.Take();
}

Bytes GroundSkillOldPacket(uint32_t objectId, uint32_t owner, int16_t x, int16_t y, uint8_t unit) {
    ByteWriter w;
    w.U16(0x011F).U32(objectId).U32(owner).I16(x).I16(y).U8(unit).U8(1);
    return w.Take();
}

// Coordinates run from 0 to 1023; higher bits are lost. Cell (150, 200) facing 2 becomes 0x25,
// 0x8C, 0x82.
void PackCell(uint8_t out[3], int x, int y, int direction) {
    out[0] = static_cast<uint8_t>(x >> 2);
    out[1] = static_cast<uint8_t>(((x & 3) << 6) | ((y >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>(((y & 0xF) << 4) | (direction & 0xF));
}

// Four coordinates of 10 bits and two sub-cells of 4 fill the 48 bits exactly, so the destination
// x is split 4 and 6 and its y 2 and 8.
void PackMove(uint8_t out[6], int sourceX, int sourceY, int destX, int destY, int subX, int subY) {
    out[0] = static_cast<uint8_t>(sourceX >> 2);
    out[1] = static_cast<uint8_t>(((sourceX & 3) << 6) | ((sourceY >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>(((sourceY & 0xF) << 4) | ((destX >> 6) & 0xF));
    out[3] = static_cast<uint8_t>(((destX & 0x3F) << 2) | ((destY >> 8) & 3));
    out[4] = static_cast<uint8_t>(destY & 0xFF);
    out[5] = static_cast<uint8_t>(((subX & 0xF) << 4) | (subY & 0xF));
}

// The inverse of PackCell without the direction, which is the low half of the third byte: 0x25,
// 0x8C, 0x82 gives (150, 200) again.
void UnpackCell(const uint8_t in[3], int& x, int& y) {
    x = in[0] << 2 | in[1] >> 6;
    y = (in[1] & 0x3F) << 4 | in[2] >> 4;
}

}  // namespace testsupport
