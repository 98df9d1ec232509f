// The offset tables of the actor appearance packets and their reader.
#include "gamemode/actorappearlayouts.h"

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"

namespace {

constexpr ActorAppearKind kStand = ActorAppearKind::Stand;
constexpr ActorAppearKind kSpawn = ActorAppearKind::Spawn;
constexpr ActorAppearKind kMove = ActorAppearKind::Move;
// The longest name an actor keeps.
constexpr size_t kActorNameBytes = 24;

// clang-format off
constexpr ActorAppearLayout kActorAppearLayouts[] = {
//   id      kind    newest hp     guild  char spd bst hst opt job hd  wpn shd acb mst act acm hpl bpl hdr rob gld emb emo eff mod sex pos xs  ys  st  jst bal mhp hp  gm  bsy name min
    {0x07F8, kSpawn, false, false, false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, -1, 64, 66, -1, -1, -1, -1, 68, 66},
    {0x07F9, kStand, false, false, false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, 64, 65, 67, -1, -1, -1, -1, 69, 67},
    {0x0857, kStand, false, false, false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, 64, 65, 67, -1, -1, -1, -1, 69, 69},
    {0x0858, kSpawn, false, false, false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, -1, 64, 66, -1, -1, -1, -1, 68, 68},
    {0x090F, kSpawn, false, true,  false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, -1, 64, 66, 68, 72, 76, -1, 77, 77},
    {0x0914, kMove,  false, true,  false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, 33, 37, 39, 41, 43, 45, 47, 49, 53, 55, 57, 61, 62, 63, 69, 70, -1, 71, 73, 75, 79, 83, -1, 84, 84},
    {0x0915, kStand, false, true,  false, -1,  9, 11, 13, 15, 19, 21, 23, 27, 31, -1, 33, 35, 37, 39, 41, 43, 45, 49, 51, 53, 57, 58, 59, 62, 63, 64, 65, 67, 69, 73, 77, -1, 78, 78},
    {0x09DB, kMove,  true,  true,  false,  9, 13, 15, 17, 19, 23, 25, 27, 31, 35, 37, 41, 43, 45, 47, 49, 51, 53, 57, 59, 61, 65, 66, 67, 73, 74, -1, 75, 77, 79, 83, 87, -1, 88, 88},
    {0x09DC, kSpawn, true,  true,  false,  9, 13, 15, 17, 19, 23, 25, 27, 31, 35, -1, 37, 39, 41, 43, 45, 47, 49, 53, 55, 57, 61, 62, 63, 66, 67, -1, 68, 70, 72, 76, 80, -1, 81, 81},
    {0x09DD, kStand, true,  true,  true,   9, 13, 15, 17, 19, 23, 25, 27, 31, 35, -1, 37, 39, 41, 43, 45, 47, 49, 53, 55, 57, 61, 62, 63, 66, 67, 68, 69, 71, 73, 77, 81, -1, 82, 82},
    {0x09FD, kMove,  true,  true,  false,  9, 13, 15, 17, 19, 23, 25, 27, 31, 35, 37, 41, 43, 45, 47, 49, 51, 53, 57, 59, 61, 65, 66, 67, 73, 74, -1, 75, 77, 79, 83, 87, 88, 90, 90},
    {0x09FE, kSpawn, true,  true,  false,  9, 13, 15, 17, 19, 23, 25, 27, 31, 35, -1, 37, 39, 41, 43, 45, 47, 49, 53, 55, 57, 61, 62, 63, 66, 67, -1, 68, 70, 72, 76, 80, 81, 83, 83},
    {0x09FF, kStand, true,  true,  true,   9, 13, 15, 17, 19, 23, 25, 27, 31, 35, -1, 37, 39, 41, 43, 45, 47, 49, 53, 55, 57, 61, 62, 63, 66, 67, 68, 69, 71, 73, 77, 81, 82, 84, 84},
};
// clang-format on

// A field at its offset; 0 where the version has none or the packet ends
// before it.
class AppearFieldReader {
public:
    explicit AppearFieldReader(std::span<const uint8_t> packet) : packet_(packet) {}
    uint32_t U32(int16_t at) const { return Read(at, 4); }
    int32_t I16(int16_t at) const { return static_cast<int16_t>(Read(at, 2)); }
    uint8_t U8(int16_t at) const { return static_cast<uint8_t>(Read(at, 1)); }
    void Bytes(int16_t at, uint8_t* out, size_t n) const {
        std::memset(out, 0, n);
        if (at < 0) return;
        ByteReader reader(packet_);
        if (reader.Skip(static_cast<size_t>(at))) reader.Bytes(out, std::min(n, packet_.size() - static_cast<size_t>(at)));
    }

private:
    uint32_t Read(int16_t at, size_t width) const {
        if (at < 0) return 0;
        ByteReader reader(packet_);
        if (!reader.Skip(static_cast<size_t>(at))) return 0;
        switch (width) {
        case 1: return reader.U8();
        case 2: return reader.U16();
        default: return reader.U32();
        }
    }
    std::span<const uint8_t> packet_;
};

}  // namespace

std::span<const ActorAppearLayout> ActorAppearLayouts() { return kActorAppearLayouts; }

const ActorAppearLayout* FindActorAppearLayout(uint16_t id) {
    for (const ActorAppearLayout& layout : kActorAppearLayouts)
        if (layout.id == id) return &layout;
    return nullptr;
}

bool ReadActorAppearFields(const ActorAppearLayout& layout, std::span<const uint8_t> packet, ActorAppearFields& f) {
    if (packet.size() < static_cast<size_t>(layout.minimumSize)) return false;
    const AppearFieldReader r(packet);
    f.objectType = r.U8(4);
    f.actorId = r.U32(5);
    f.charId = r.U32(layout.charId);
    f.speed = r.I16(layout.speed);
    f.bodyState = r.I16(layout.bodyState);
    f.healthState = r.I16(layout.healthState);
    f.option = r.U32(layout.option);
    f.job = r.I16(layout.job);
    f.head = r.I16(layout.head);
    f.weapon = r.U32(layout.weapon);
    f.shield = r.U32(layout.shield);
    f.accessoryBottom = r.I16(layout.accessoryBottom);
    f.moveStartTime = r.U32(layout.moveStartTime);
    f.accessoryTop = r.I16(layout.accessoryTop);
    f.accessoryMid = r.I16(layout.accessoryMid);
    f.headPalette = r.I16(layout.headPalette);
    f.bodyPalette = r.I16(layout.bodyPalette);
    f.headDirection = r.I16(layout.headDirection);
    f.robe = r.I16(layout.robe);
    f.guildId = r.U32(layout.guildId);
    f.emblemVersion = r.I16(layout.emblemVersion);
    f.emotionMark = r.I16(layout.emotionMark);
    f.effectState = r.U32(layout.effectState);
    f.modeFlag = r.U8(layout.modeFlag);
    f.sexByte = r.U8(layout.sexByte);
    r.Bytes(layout.position, f.position, layout.kind == ActorAppearKind::Move ? 6 : 3);
    f.xSize = r.U8(layout.xSize);
    f.ySize = r.U8(layout.ySize);
    f.state = r.U8(layout.state);
    f.jobState = r.I16(layout.jobState);
    f.balloonStyle = r.I16(layout.balloonStyle);
    f.maxHp = static_cast<int32_t>(r.U32(layout.maxHp));
    f.hp = static_cast<int32_t>(r.U32(layout.hp));
    f.gaugeMark = r.U8(layout.gaugeMark);
    f.bodyStyle = r.I16(layout.bodyStyle);
    f.name.clear();
    if (packet.size() > static_cast<size_t>(layout.nameFrom)) {
        const auto rest = packet.subspan(static_cast<size_t>(layout.nameFrom));
        const size_t n = std::min(rest.size(), kActorNameBytes);
        const auto* zero = static_cast<const uint8_t*>(std::memchr(rest.data(), 0, n));
        f.name.assign(reinterpret_cast<const char*>(rest.data()), zero ? static_cast<size_t>(zero - rest.data()) : n);
    }
    return true;
}
