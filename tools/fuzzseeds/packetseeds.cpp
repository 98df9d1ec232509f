/*
 * Makes packets that get past framing and field reading, so that mutation starts inside the
 * handlers. For game-mode ids the packet length table gives the size and the handler row gives the
 * fields: RowLength finds the room they need, FramedPacket adds the header and FillRowFields sets
 * values. Login ids have no such rows here, so LoginBody builds their lists by id.
 * CountReachedGamePacketIds goes the other way, cutting stored inputs into packets and noting
 * which ids would reach a routine.
 */
#include "fuzzseeds/packetseeds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "app/loginrecords.h"
#include "base/bytewriter.h"
#include "fuzzseeds/seedfiles.h"
#include "gamemode/gamepackets.h"
#include "network/packetlengthtable.h"

namespace {

// Its size counts the closing zero, so a text field needs 7 bytes, not 6.
constexpr char kSeedText[] = "Yrelle";

bool IsVariable(uint16_t id) {
    // Any kind other than kFixed counts as variable and therefore gets the four-byte header.
    return PacketLengthTable().GetLength(id).first != CPacketLengthTable::kFixed;
}

// The id, the length when the packet carries one, and the body.
std::string FramedPacket(uint16_t id, std::string body) {
    ByteWriter w;
    w.U16(id);
    // The length covers the whole packet, id and length field included: a body of 10 bytes is
    // announced as 14. It has 16 bits, so a body must stay under 65532.
    if (IsVariable(id)) w.U16(static_cast<uint16_t>(4 + body.size()));
    w.Bytes(body);
    return w.Str();
}

// The length a handler row's fields ask for: two elements of a list, a short
// text, every number and record whole.
size_t RowLength(std::span<const GameArgField> fields, size_t length) {
    // Offsets count from the start of the packet, and the passed length is the lower bound. From
    // 4, a U32 at offset 4 raises it to 8 and a text at offset 8 to 8 + 7 = 15. The order of the
    // fields does not matter, since only the maximum is kept.
    for (const GameArgField& field : fields) {
        switch (field.kind) {
            case GameArgKind::Count: length = std::max<size_t>(length, field.offset + 2u * field.size); break;
            case GameArgKind::Text:
            case GameArgKind::Pointer: length = std::max<size_t>(length, field.offset + sizeof kSeedText); break;
            case GameArgKind::Record: length = std::max<size_t>(length, field.offset + field.size); break;
            case GameArgKind::U8: length = std::max<size_t>(length, field.offset + 1u); break;
            case GameArgKind::U16:
            case GameArgKind::I16: length = std::max<size_t>(length, field.offset + 2u); break;
            case GameArgKind::U32: length = std::max<size_t>(length, field.offset + 4u); break;
            default: break;
        }
    }
    return length;
}

// Numbers of 1 (a first entry, a count of one, a flag that is on) and texts
// where the row names them; zeros elsewhere.
void FillRowFields(std::span<const GameArgField> fields, std::string& packet) {
    for (const GameArgField& field : fields) {
        const size_t at = field.offset;
        switch (field.kind) {
            case GameArgKind::U8:
            case GameArgKind::U16:
            case GameArgKind::I16:
            case GameArgKind::U32:
                // Offsets below 4 are left alone so that the id and length survive. Only the
                // field's first byte is set, which is its low byte in little-endian order, so
                // wider numbers also read as 1.
                if (at >= 4 && at < packet.size()) packet[at] = 1;
                break;
            case GameArgKind::Text:
                // Written only when the text fits with its closing zero; in a shorter fixed packet
                // the field stays zero.
                if (at >= 4 && at + sizeof kSeedText <= packet.size())
                    std::copy(std::begin(kSeedText), std::end(kSeedText), packet.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default: break;
        }
    }
}

}  // namespace

std::vector<std::string> TypicalGamePackets(uint16_t id) {
    const auto [kind, length] = PacketLengthTable().GetLength(id);
    const GamePacketEntry& entry = GetGamePacketEntry(id);
    const std::span<const GameArgField> fields =
        entry.row ? entry.row->args : std::span<const GameArgField>();
    std::vector<size_t> lengths;
    if (kind == CPacketLengthTable::kFixed) {
        lengths.push_back(static_cast<size_t>(length));
    } else {
        // A variable packet cannot be shorter than its own header, so a smaller table value is
        // raised to 4.
        const size_t least = std::max<size_t>(4, static_cast<size_t>(length));
        lengths.push_back(RowLength(fields, least));
        // Without a row nothing tells which fields the routine reads, so a second packet offers 64
        // more bytes of zeros: a least length of 4 gives packets of 4 and 68.
        if (!entry.row) lengths.push_back(least + 64);
    }
    std::vector<std::string> packets;
    for (size_t total : lengths) {
        // Takes the header off the total, because FramedPacket adds it again: a variable total of
        // 15 needs a body of 11. The min keeps the unsigned subtraction from wrapping when the
        // total is below the header size.
        std::string packet = FramedPacket(id, std::string(total - std::min<size_t>(total, IsVariable(id) ? 4 : 2), '\0'));
        // Has to come after framing, as field offsets include the header.
        FillRowFields(fields, packet);
        packets.push_back(packet);
    }
    return packets;
}

namespace {

bool HasRoutine(uint16_t id) { return GetGamePacketEntry(id).routine != nullptr; }

// The mask drops higher digits, so IdName can pass plain shifts: 0x09FF gives 0, 9, F, F.
char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string IdName(uint16_t id) {
    return std::string{HexDigit(id >> 12), HexDigit(id >> 8), HexDigit(id >> 4), HexDigit(id)};
}

// Whether the dispatcher hands the packet to the id's routine: the row's
// fields read, or an id done in place.
bool ReachesRoutine(uint16_t id, std::span<const uint8_t> packet) {
    const GamePacketEntry& entry = GetGamePacketEntry(id);
    if (!entry.routine) return false;
    // Other kinds need no field check. Past this line entry.row is dereferenced, so an entry of
    // kind Handler must have a row.
    if (entry.kind != GamePacketKind::Handler) return true;
    GamePacketArgs args;
    // Only success counts here; the values read into args are dropped.
    return ReadGamePacketArgs(entry.row->args, packet, args);
}

// The ids a stream reaches, cut into packets as the connection cuts them.
void CollectReachedIds(std::span<const uint8_t> stream, std::set<uint16_t>& reached) {
    size_t at = 0;
    // The subtraction cannot wrap, since at grows only by a size already checked against what is
    // left.
    while (stream.size() - at >= 2) {
        const uint16_t id = static_cast<uint16_t>(stream[at] | stream[at + 1] << 8);
        size_t size = 0;
        if (!IsVariable(id)) {
            size = static_cast<size_t>(PacketLengthTable().GetLength(id).second);
        } else {
            if (stream.size() - at < 4) return;
            size = static_cast<size_t>(stream[at + 2] | stream[at + 3] << 8);
            // The announced size includes the four header bytes. A smaller one is malformed, and 0
            // would keep the loop on the same spot.
            if (size < 4) return;
        }
        // A packet cut short ends the walk, and the ids found before it stay in the set.
        if (stream.size() - at < size) return;
        if (ReachesRoutine(id, stream.subspan(at, size))) reached.insert(id);
        at += size;
    }
}

// Every id the login mode reads, the account server's and the character
// server's.
constexpr uint16_t kLoginIds[] = {
    0x0069, 0x0283, 0x0187, 0x0A73, 0x0A79, 0x0A7B, 0x0AE0, 0x006A, 0x083E, 0x0B02, 0x09A5, 0x0081, 0x01B5,
    0x01BE, 0x01C7, 0x01DC, 0x01F1, 0x023D, 0x0AC9, 0x0AC4, 0x0B07, 0x0ACA, 0x0AD1, 0x0AE3, 0x0071, 0x0AC5,
    0x0073, 0x02EB, 0x0074, 0x006B, 0x028B, 0x0448, 0x082D, 0x09A0, 0x099D, 0x08E3, 0x006C, 0x006D, 0x006E,
    0x006F, 0x0070, 0x0828, 0x082A, 0x082C, 0x02CA, 0x08D5, 0x028E, 0x0290, 0x08FD, 0x0AE9, 0x08B9, 0x08BB,
    0x08BD, 0x08BF, 0x08C4, 0x08C6, 0x020D, 0x0840, 0x0851, 0x08E4, 0x09C2, 0x0A4D, 0x09A2, 0x0986,
};

std::string CharacterRecord() {
    // Empty braces zero all other fields, so the record does not vary between runs. The copy
    // counts 7 and 10 below include each text's closing zero.
    CHARACTER_INFO info{};
    info.charId = 150003;
    info.job = 1;
    info.baseLevel = 10;
    info.hp = info.maxHp = 100;
    info.sp = info.maxSp = 20;
    std::copy_n("Yrelle", 7, info.name);
    std::copy_n("field.gat", 10, info.mapName);
    info.sex = 1;
    // The record is the struct's memory as it stands, so a change to its layout changes the seed's
    // bytes.
    return std::string(reinterpret_cast<const char*>(&info), sizeof info);
}

std::string ServerRecord() {
    ServerListEntry server{};
    server.ip[0] = 127;
    server.ip[3] = 1;
    server.port = 6900;
    std::copy_n("Alpha", 6, server.name);
    server.userCount = 1;
    return std::string(reinterpret_cast<const char*>(&server), sizeof server);
}

// A login packet's body (after the id and the length): the fixed length in
// zeros, a variable one at its least length with one record of its list.
std::string LoginBody(uint16_t id) {
    const auto [kind, length] = PacketLengthTable().GetLength(id);
    const size_t header = kind == CPacketLengthTable::kFixed ? 2 : 4;
    // The max keeps the subtraction from wrapping if the table's length is below the header. A
    // fixed length of 6 leaves 4 zero bytes; a variable length of 4 leaves none.
    std::string body(std::max<size_t>(static_cast<size_t>(length), header) - header, '\0');
    if (kind == CPacketLengthTable::kFixed) return body;
    switch (id) {
        case 0x0AC4: case 0x0AC9: case 0x0B07:
            // The account's ids, then the servers.
            body[4] = 1;
            return body + ServerRecord();
        // The resize sets the start of the record whatever the least length is: 23 bytes plus the
        // header put it at packet offset 27, and in the case below 20 put it at 24.
        case 0x006B: body.resize(23, '\0'); return body + CharacterRecord();
        case 0x028B: body.resize(20, '\0'); return body + CharacterRecord();
        case 0x0448: case 0x099D: case 0x082D: return body + CharacterRecord();
        case 0x020D: return body + std::string(24, '\0');
        // Four zero bytes, then the map name filled up to 16 bytes (9 + 7), make one entry of 20.
        case 0x0840: return body + std::string(4, '\0') + std::string("field.gat") + std::string(7, '\0');
        case 0x01DC: return body + "salt0123";
        default: return body + std::string(16, '\0');
    }
}

}  // namespace

void WriteGamePacketSeeds() {
    std::vector<std::string> dictionary;
    // The counter is wider than an id so that it can pass the last one even if that were 0xFFFF,
    // where a uint16_t would wrap to 0.
    for (uint32_t id = kFirstGamePacketId; id <= kLastGamePacketId; ++id) {
        if (!HasRoutine(static_cast<uint16_t>(id))) continue;
        const std::vector<std::string> packets = TypicalGamePackets(static_cast<uint16_t>(id));
        // The first packet is named by its id alone; the second, if there is one, gets "-long" so
        // that it does not overwrite the first.
        for (size_t i = 0; i < packets.size(); ++i)
            PutSeed("gamepackets", IdName(static_cast<uint16_t>(id)) + (i ? "-long" : ""), packets[i]);
        dictionary.push_back(LittleEndian16(static_cast<uint16_t>(id)));
    }
    PutDictionary("gamepackets", dictionary);
    // The replay target shares the entries because its records hold game packets as well.
    PutDictionary("replay", dictionary);
}

void WriteLoginPacketSeeds() {
    std::vector<std::string> dictionary;
    for (uint16_t id : kLoginIds) {
        PutSeed("loginpackets", IdName(id), FramedPacket(id, LoginBody(id)));
        dictionary.push_back(LittleEndian16(id));
    }
    PutDictionary("loginpackets", dictionary);
    PutDictionary("packetframing", dictionary);
}

int CountReachedGamePacketIds(const std::vector<std::filesystem::path>& folders) {
    // One set for all folders, so an id reached by many inputs counts once.
    std::set<uint16_t> reached;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // With the error code passed in, a folder that cannot be opened gives an empty range
        // instead of an exception and adds nothing.
        for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Each file is walked as a stream of its own, so a cut packet at its end does not
            // affect the next file.
            CollectReachedIds(bytes, reached);
        }
    }
    int total = 0;
    for (uint32_t id = kFirstGamePacketId; id <= kLastGamePacketId; ++id) total += HasRoutine(static_cast<uint16_t>(id));
    std::printf("game packet ids with a routine reached: %zu of %d\n", reached.size(), total);
    if (reached.size() < static_cast<size_t>(total)) {
        std::printf("not reached:");
        for (uint32_t id = kFirstGamePacketId; id <= kLastGamePacketId; ++id)
            if (HasRoutine(static_cast<uint16_t>(id)) && !reached.count(static_cast<uint16_t>(id)))
                std::printf(" %s", IdName(static_cast<uint16_t>(id)).c_str());
        std::printf("\n");
    }
    // The result is in the printed text; the return value is 0 even when some ids were not
    // reached.
    return 0;
}
