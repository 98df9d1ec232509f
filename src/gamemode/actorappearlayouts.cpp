// The offset tables of the actor appearance packets and their reader.
#include "gamemode/actorappearlayouts.h"

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"

namespace {

constexpr ActorAppearKind kStand = ActorAppearKind::Stand;
constexpr ActorAppearKind kSpawn = ActorAppearKind::Spawn;
constexpr ActorAppearKind kMove = ActorAppearKind::Move;
constexpr ActorAppearKind kNpcStand = ActorAppearKind::NpcStand;
constexpr ActorAppearEra kOldest = ActorAppearEra::Oldest;
constexpr ActorAppearEra kOlder = ActorAppearEra::Older;
constexpr ActorAppearEra kCurrent = ActorAppearEra::Current;
// The longest name an actor keeps: the server's names are 24 bytes, and a
// packet that sends more would otherwise grow every name table it reaches.
constexpr size_t kActorNameBytes = 24;

// clang-format off
constexpr ActorAppearLayout kActorAppearLayouts[] = {
//   id      kind       era       newest hp     guild  wd wp typ aid chr spd bst hst opt job hd  wpn shd acb osh mst act acm hpl bpl hdr rob gld emb emo eff mod sex pos xs  ys  st  jst bal mhp hp  gm  bsy name min
    {0x0078, kStand,    kOldest,  false, false, false, 2, 2,   2,   3,  -1,   7,   9,  11,  13,  15,  17,  19,  -1,  21,  23,  -1,  25,  27,  29,  31,  33,  -1,  35,  39,  41,  43,  45,  46,  47,  50,  51,  52,  53,  -1,  -1,  -1,  -1,  -1,  -1,  55},
    {0x0079, kSpawn,    kOldest,  false, false, false, 2, 2,  -1,   2,  -1,   6,   8,  10,  12,  14,  16,  18,  -1,  20,  22,  -1,  24,  26,  28,  30,  32,  -1,  34,  38,  40,  42,  44,  45,  46,  49,  50,  -1,  51,  -1,  -1,  -1,  -1,  -1,  -1,  53},
    {0x007B, kMove,     kOldest,  false, false, false, 2, 2,  -1,   2,  -1,   6,   8,  10,  12,  14,  16,  18,  -1,  20,  26,  22,  28,  30,  32,  34,  36,  -1,  38,  42,  44,  46,  48,  49,  50,  56,  57,  -1,  58,  -1,  -1,  -1,  -1,  -1,  -1,  60},
    {0x007C, kNpcStand, kOldest,  false, false, false, 2, 2,   2,   3,  -1,   7,   9,  11,  13,  21,  15,  17,  -1,  19,  23,  -1,  25,  27,  29,  31,  33,  -1,  -1,  -1,  -1,  -1,  35,  36,  37,  40,  41,  -1,  42,  -1,  -1,  -1,  -1,  -1,  -1,  44},
    {0x01D8, kStand,    kOlder,   false, false, false, 2, 4,  -1,   2,  -1,   6,   8,  10,  12,  14,  16,  18,  22,  26,  -1,  -1,  28,  30,  32,  34,  36,  -1,  38,  42,  44,  46,  48,  49,  50,  53,  54,  55,  56,  -1,  -1,  -1,  -1,  -1,  -1,  58},
    {0x01D9, kSpawn,    kOlder,   false, false, false, 2, 4,  -1,   2,  -1,   6,   8,  10,  12,  14,  16,  18,  22,  26,  -1,  -1,  28,  30,  32,  34,  36,  -1,  38,  42,  44,  46,  48,  49,  50,  53,  54,  -1,  55,  -1,  -1,  -1,  -1,  -1,  -1,  57},
    {0x01DA, kMove,     kOlder,   false, false, false, 2, 4,  -1,   2,  -1,   6,   8,  10,  12,  14,  16,  18,  22,  26,  -1,  28,  32,  34,  36,  38,  40,  -1,  42,  46,  48,  50,  52,  53,  54,  60,  61,  -1,  62,  -1,  -1,  -1,  -1,  -1,  -1,  64},
    {0x022A, kStand,    kOlder,   false, false, false, 4, 4,  -1,   2,  -1,   6,   8,  10,  12,  16,  18,  20,  24,  28,  -1,  -1,  30,  32,  34,  36,  38,  -1,  40,  44,  46,  48,  52,  53,  54,  57,  58,  59,  60,  -1,  -1,  -1,  -1,  -1,  -1,  62},
    {0x022B, kSpawn,    kOlder,   false, false, false, 4, 4,  -1,   2,  -1,   6,   8,  10,  12,  16,  18,  20,  24,  28,  -1,  -1,  30,  32,  34,  36,  38,  -1,  40,  44,  46,  48,  52,  53,  54,  57,  58,  -1,  59,  -1,  -1,  -1,  -1,  -1,  -1,  61},
    {0x022C, kMove,     kOlder,   false, false, false, 4, 4,   2,   3,  -1,   7,   9,  11,  13,  17,  19,  21,  25,  29,  -1,  31,  35,  37,  39,  41,  43,  -1,  45,  49,  51,  53,  57,  58,  59,  65,  66,  -1,  67,  -1,  -1,  -1,  -1,  -1,  -1,  69},
    {0x02EC, kMove,     kOlder,   false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  33,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  69,  70,  -1,  71,  73,  -1,  -1,  -1,  -1,  75,  71},
    {0x02ED, kSpawn,    kOlder,   false, false, false, 4, 4,  -1,   2,  -1,   6,   8,  10,  12,  16,  18,  20,  24,  28,  -1,  -1,  30,  32,  34,  36,  38,  -1,  40,  44,  46,  48,  52,  53,  54,  57,  58,  -1,  59,  61,  -1,  -1,  -1,  -1,  -1,  63},
    {0x02EE, kStand,    kOlder,   false, false, false, 4, 4,  -1,   2,  -1,   6,   8,  10,  12,  16,  18,  20,  24,  28,  -1,  -1,  30,  32,  34,  36,  38,  -1,  40,  44,  46,  48,  52,  53,  54,  57,  58,  59,  60,  62,  -1,  -1,  -1,  -1,  -1,  64},
    {0x07F7, kMove,     kOlder,   false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  33,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  69,  70,  -1,  71,  73,  -1,  -1,  -1,  -1,  75,  73},
    {0x07F8, kSpawn,    kCurrent, false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  -1,  64,  66,  -1,  -1,  -1,  -1,  68,  66},
    {0x07F9, kStand,    kCurrent, false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  64,  65,  67,  -1,  -1,  -1,  -1,  69,  67},
    {0x0856, kMove,     kOlder,   false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  33,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  69,  70,  -1,  71,  73,  -1,  -1,  -1,  -1,  75,  75},
    {0x0857, kStand,    kCurrent, false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  64,  65,  67,  -1,  -1,  -1,  -1,  69,  69},
    {0x0858, kSpawn,    kCurrent, false, false, false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  -1,  64,  66,  -1,  -1,  -1,  -1,  68,  68},
    {0x090F, kSpawn,    kCurrent, false, true,  false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  -1,  64,  66,  68,  72,  76,  -1,  77,  77},
    {0x0914, kMove,     kCurrent, false, true,  false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  33,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  69,  70,  -1,  71,  73,  75,  79,  83,  -1,  84,  84},
    {0x0915, kStand,    kCurrent, false, true,  false, 4, 4,   4,   5,  -1,   9,  11,  13,  15,  19,  21,  23,  27,  31,  -1,  -1,  33,  35,  37,  39,  41,  43,  45,  49,  51,  53,  57,  58,  59,  62,  63,  64,  65,  67,  69,  73,  77,  -1,  78,  78},
    {0x09DB, kMove,     kCurrent, true,  true,  false, 4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  37,  41,  43,  45,  47,  49,  51,  53,  57,  59,  61,  65,  66,  67,  73,  74,  -1,  75,  77,  79,  83,  87,  -1,  88,  88},
    {0x09DC, kSpawn,    kCurrent, true,  true,  false, 4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  -1,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  66,  67,  -1,  68,  70,  72,  76,  80,  -1,  81,  81},
    {0x09DD, kStand,    kCurrent, true,  true,  true,  4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  -1,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  66,  67,  68,  69,  71,  73,  77,  81,  -1,  82,  82},
    {0x09FD, kMove,     kCurrent, true,  true,  false, 4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  37,  41,  43,  45,  47,  49,  51,  53,  57,  59,  61,  65,  66,  67,  73,  74,  -1,  75,  77,  79,  83,  87,  88,  90,  90},
    {0x09FE, kSpawn,    kCurrent, true,  true,  false, 4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  -1,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  66,  67,  -1,  68,  70,  72,  76,  80,  81,  83,  83},
    {0x09FF, kStand,    kCurrent, true,  true,  true,  4, 4,   4,   5,   9,  13,  15,  17,  19,  23,  25,  27,  31,  35,  -1,  -1,  37,  39,  41,  43,  45,  47,  49,  53,  55,  57,  61,  62,  63,  66,  67,  68,  69,  71,  73,  77,  81,  82,  84,  84},
};
// clang-format on

// A field at its offset; 0 where the version has none or the packet ends
// before it.
class AppearFieldReader {
public:
    // Keeps a view, not a copy: the packet's bytes must outlive the reader.
    explicit AppearFieldReader(std::span<const uint8_t> packet) : packet_(packet) {}
    uint32_t U32(int16_t at) const { return Read(at, 4); }
    // Goes through int16_t so that bit 15 becomes the sign: 0xFFFF gives -1, not 65535.
    int32_t I16(int16_t at) const { return static_cast<int16_t>(Read(at, 2)); }
    // A 2-byte field widened with its sign, or a 4-byte one as it is.
    uint32_t Word(int16_t at, uint8_t bytes) const {
        // The width comes from the layout row. A 2-byte 0x8000 becomes 0xFFFF8000, while the same
        // value sent in 4 bytes stays 0x00008000, so the high bits can differ between versions.
        return bytes == 2 ? static_cast<uint32_t>(I16(at)) : U32(at);
    }
    uint8_t U8(int16_t at) const { return static_cast<uint8_t>(Read(at, 1)); }
    void Bytes(int16_t at, uint8_t* out, size_t n) const {
        // Zeroed first, so an absent field, or one cut off by the packet's end, leaves zeros
        // rather than old bytes.
        std::memset(out, 0, n);
        if (at < 0) return;
        ByteReader reader(packet_);
        // The subtraction is reached only once Skip has succeeded, so it cannot wrap. With a
        // packet of 52 bytes, a 3-byte field at 50 gets 2 bytes and its third stays zero.
        if (reader.Skip(static_cast<size_t>(at))) reader.Bytes(out, std::min(n, packet_.size() - static_cast<size_t>(at)));
    }

private:
    // The one path for integer fields. Each call starts a fresh reader at the packet's front, so
    // the order of the calls need not follow the order on the wire, which varies: in 0x007B the
    // move start time at 22 lies before the old shield at 26.
    uint32_t Read(int16_t at, size_t width) const {
        // -1 marks a field the version lacks; it must be caught before the cast to size_t turns it
        // into a huge offset.
        if (at < 0) return 0;
        ByteReader reader(packet_);
        if (!reader.Skip(static_cast<size_t>(at))) return 0;
        // The value comes back unsigned, and callers that need a sign add it. Every width but 1
        // and 2 reads 4 bytes.
        switch (width) {
        case 1: return reader.U8();
        case 2: return reader.U16();
        default: return reader.U32();
        }
    }
    std::span<const uint8_t> packet_;
};

}  // namespace

// The view covers static storage, so it and pointers into it stay valid for the whole run.
std::span<const ActorAppearLayout> ActorAppearLayouts() { return kActorAppearLayouts; }

// A linear scan in table order; the first row with the id wins, so ids must stay unique. The
// pointer leads into the table and must not be freed.
const ActorAppearLayout* FindActorAppearLayout(uint16_t id) {
    for (const ActorAppearLayout& layout : kActorAppearLayouts)
        if (layout.id == id) return &layout;
    return nullptr;
}

// Fills f by the row's offsets. On false f is untouched. On true, fields the version lacks are 0,
// which looks the same as a 0 that was sent, so a caller that must tell them apart has to consult
// the layout.
bool ReadActorAppearFields(const ActorAppearLayout& layout, std::span<const uint8_t> packet, ActorAppearFields& f) {
    // The minimum may lie before the last fields: 0x02EC accepts 71 bytes although its job state
    // starts at 71 and its balloon style at 73, and both then read as 0.
    if (packet.size() < static_cast<size_t>(layout.minimumSize)) return false;
    const AppearFieldReader r(packet);
    f.objectType = r.U8(layout.objectType);
    f.actorId = r.U32(layout.actorId);
    // Only the rows marked newest have an offset here; the others give 0.
    f.charId = r.U32(layout.charId);
    f.speed = r.I16(layout.speed);
    f.bodyState = r.I16(layout.bodyState);
    f.healthState = r.I16(layout.healthState);
    // The option and the effect state share one width: 2 bytes in the rows up to 0x01DA, 4 from
    // 0x022A on.
    f.option = r.Word(layout.option, layout.wordBytes);
    f.job = r.I16(layout.job);
    f.head = r.I16(layout.head);
    // Must be set before the shield, which takes its sign from here in the 2-byte rows. There
    // 0xFFF0 becomes 0xFFFFFFF0 with a shield of 0xFFFFFFFF, and 0x0010 gives a shield of 0.
    f.weapon = r.Word(layout.weapon, layout.weaponBytes);
    // A 16-bit weapon fills the shield half with its sign.
    f.shield = layout.weaponBytes == 2 ? (static_cast<int32_t>(f.weapon) < 0 ? 0xFFFFFFFFu : 0u) : r.U32(layout.shield);
    f.accessoryBottom = r.I16(layout.accessoryBottom);
    f.oldShield = r.I16(layout.oldShield);
    // Only the move rows have an offset here; the other kinds get 0.
    f.moveStartTime = r.U32(layout.moveStartTime);
    f.accessoryTop = r.I16(layout.accessoryTop);
    f.accessoryMid = r.I16(layout.accessoryMid);
    f.headPalette = r.I16(layout.headPalette);
    f.bodyPalette = r.I16(layout.bodyPalette);
    f.headDirection = r.I16(layout.headDirection);
    // The NPC stand row 0x007C has no offsets from the robe to the effect state, so these five
    // fields become 0 for it.
    f.robe = r.I16(layout.robe);
    f.guildId = r.U32(layout.guildId);
    f.emblemVersion = r.I16(layout.emblemVersion);
    f.emotionMark = r.I16(layout.emotionMark);
    f.effectState = r.Word(layout.effectState, layout.wordBytes);
    f.modeFlag = r.U8(layout.modeFlag);
    f.sexByte = r.U8(layout.sexByte);
    // The length matches the gap in the table: 50 to 56 in 0x007B, 47 to 50 in 0x0078. Only that
    // many bytes are written, so for kinds other than Move position[3] to position[5] keep what f
    // held before the call.
    r.Bytes(layout.position, f.position, layout.kind == ActorAppearKind::Move ? 6 : 3);
    f.xSize = r.U8(layout.xSize);
    f.ySize = r.U8(layout.ySize);
    // Only the Stand rows carry this byte; spawn, move and NPC stand packets give 0.
    f.state = r.U8(layout.state);
    f.jobState = r.I16(layout.jobState);
    f.balloonStyle = r.I16(layout.balloonStyle);
    // Read unsigned, then made signed: 0xFFFFFFFF becomes -1. In rows without HP fields both
    // values are 0, and layout.hasHp tells that from an actor whose HP was sent as 0.
    f.maxHp = static_cast<int32_t>(r.U32(layout.maxHp));
    f.hp = static_cast<int32_t>(r.U32(layout.hp));
    f.gaugeMark = r.U8(layout.gaugeMark);
    f.bodyStyle = r.I16(layout.bodyStyle);
    // Cleared first, so that a reused f does not keep the name of an earlier packet when none is
    // sent.
    f.name.clear();
    // Strictly greater: a 0x09FF packet of 84 bytes has no name, one of 85 has. A single zero byte
    // there still sets nameSent, with an empty name.
    f.nameSent = layout.nameFrom >= 0 && packet.size() > static_cast<size_t>(layout.nameFrom);
    if (f.nameSent) {
        // Never empty, since nameSent demands at least one byte past the offset.
        const auto rest = packet.subspan(static_cast<size_t>(layout.nameFrom));
        const size_t n = std::min(rest.size(), kActorNameBytes);
        // The search stops at n, so no terminator is needed: 30 bytes without a zero give a
        // 24-byte name, while a first zero at index 6 gives 6 bytes.
        const auto* zero = static_cast<const uint8_t*>(std::memchr(rest.data(), 0, n));
        f.name.assign(reinterpret_cast<const char*>(rest.data()), zero ? static_cast<size_t>(zero - rest.data()) : n);
    }
    return true;
}
