// Reading a handler's arguments from a packet as its row names them. Every
// read is bounds-checked: a packet too short for one of its fields is
// dropped whole, so a handler never sees a field the server did not send.
#include "base/bytereader.h"
#include "gamemode/gamepackets.h"

bool ReadGamePacketArgs(std::span<const GameArgField> fields, std::span<const uint8_t> packet,
                        GamePacketArgs& args) {
    args.packet = packet;
    args.count = 0;
    if (fields.size() > static_cast<size_t>(kMaxGamePacketArgs)) return false;
    const size_t length = packet.size();
    for (const GameArgField& field : fields) {
        GamePacketArg& arg = args.items[args.count++];
        arg = {};
        ByteReader reader(packet);
        switch (field.kind) {
            case GameArgKind::WholePacket:
                arg.bytes = packet;
                continue;
            case GameArgKind::Constant:
                arg.value = field.size;
                continue;
            case GameArgKind::Count:
                // A packet shorter than the list's start has no elements.
                arg.value = length > field.offset && field.size ? (length - field.offset) / field.size : 0;
                continue;
            case GameArgKind::Rest:
                arg.value = length > field.offset ? static_cast<int64_t>(length - field.offset) : 0;
                continue;
            case GameArgKind::Pointer:
            case GameArgKind::Text:
                if (field.offset > length) return false;
                arg.bytes = packet.subspan(field.offset);
                continue;
            default:
                break;
        }
        if (!reader.Seek(field.offset)) return false;
        switch (field.kind) {
            case GameArgKind::U8: arg.value = reader.U8(); break;
            case GameArgKind::U16: arg.value = reader.U16(); break;
            case GameArgKind::I16: arg.value = reader.I16(); break;
            case GameArgKind::U32: arg.value = reader.U32(); break;
            case GameArgKind::Record: arg.bytes = reader.Span(field.size); break;
            default: break;
        }
        if (reader.Failed()) return false;
    }
    return true;
}
