/*
 * Rewrites a compiled chunk in one pass from front to back, reading from a ByteReader and
 * appending to a ByteWriter as it goes. PrepareLuaChunk decides from the signature and header
 * whether a buffer needs work, and ConvertLuaChunk writes the new header and starts ChunkConverter
 * on the main function. Nothing can be skipped or revisited, so fields must be handled in exactly
 * the order the format stores them. The first failure is kept as text and travels back through the
 * false returns.
 */
#include "base/luachunk.h"

#include <cstdint>
#include <cstring>

#include "base/bytereader.h"
#include "base/bytewriter.h"

namespace {

// Four signature bytes, then one byte each for version, format, byte order, the widths of int,
// size_t, instruction and number, and the integral flag: 4 + 8 = 12.
constexpr size_t kChunkHeaderSize = 12;
constexpr uint8_t kVersion = 0x51;
// Nested functions deeper than the Lua compiler itself allows cannot come
// from it; refusing them bounds the walk.
constexpr int kMaxNesting = 250;

// These are Lua's own type numbers, so 2 (light userdata) is absent: a constant cannot have that
// type, and the walk refuses it.
enum ConstantType : uint8_t { kNil = 0, kBoolean = 1, kNumber = 3, kString = 4 };

class ChunkConverter {
public:
    ChunkConverter(ByteReader& in, size_t fromSizeT, size_t toSizeT)
        : in_(in), from_(fromSizeT), to_(toSizeT) {}

    // Copies one function and, by recursion, those nested in it. The main function has depth 0, so
    // depth 250 still passes and 251 is refused.
    bool Function(int depth) {
        if (depth > kMaxNesting) return Fail("functions nested too deeply");
        if (!String()) return false;  // source
        // Copy reports nothing itself; the walk relies on a short read leaving the reader failed,
        // which the Count inside Vector then turns into an error.
        Copy(4 + 4 + 4);              // line defined, last line, nups/params/vararg/stack
        if (!Vector(4)) return false;  // code
        int32_t constants = Count();
        if (constants < 0) return false;
        for (int32_t i = 0; i < constants; ++i) {
            uint8_t type = in_.U8();
            out_.U8(type);
            switch (type) {
                case kNil: break;
                case kBoolean: Copy(1); break;
                case kNumber: Copy(8); break;
                case kString:
                    if (!String()) return false;
                    break;
                default: return Fail("unknown constant type");
            }
            // Constants vary in size, so their count is not measured against the remaining bytes
            // beforehand. This check ends the loop at the first read past the end, however large
            // the count claims to be.
            if (in_.Failed()) return Fail("truncated");
        }
        int32_t functions = Count();
        if (functions < 0) return false;
        for (int32_t i = 0; i < functions; ++i) {
            if (!Function(depth + 1)) return false;
        }
        if (!Vector(4)) return false;  // line info
        int32_t locals = Count();
        if (locals < 0) return false;
        for (int32_t i = 0; i < locals; ++i) {
            if (!String()) return false;
            Copy(8);  // start and end pc
        }
        int32_t upvalues = Count();
        if (upvalues < 0) return false;
        for (int32_t i = 0; i < upvalues; ++i) {
            if (!String()) return false;
        }
        return in_.Ok() || Fail("truncated");
    }

    ByteWriter& Out() { return out_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(const char* why) {
        // Only the first reason is kept, since later failures merely follow from it.
        if (error_.empty()) error_ = why;
        in_.Fail();
        return false;
    }

    void Copy(size_t n) {
        auto bytes = in_.Span(n);
        if (bytes.size() == n) out_.Bytes(bytes.data(), n);
    }

    // A count; -1 (and the error) when it is negative or the data ends.
    int32_t Count() {
        int32_t n = in_.I32();
        // The comma runs Fail and then yields -1, because 0 is a valid count for an empty list.
        if (in_.Failed()) return Fail("truncated"), -1;
        if (n < 0) return Fail("negative count"), -1;
        out_.I32(n);
        return n;
    }

    bool Vector(size_t elementSize) {
        int32_t n = Count();
        if (n < 0) return false;
        // Tested before the multiplication, so the product is bounded by the bytes left: 1000
        // instructions need 4000 bytes.
        if (!in_.HasRoomFor(static_cast<uint64_t>(n), elementSize)) return Fail("truncated");
        Copy(static_cast<size_t>(n) * elementSize);
        return true;
    }

    // The one place where the two layouts differ. The stored length counts the closing zero, so
    // "abc" has length 4 and grows from 4 + 4 to 8 + 4 bytes when widened; length 0 means no
    // string and has no bytes after it.
    bool String() {
        uint64_t length = from_ == 4 ? in_.U32() : in_.U64();
        if (in_.Failed()) return Fail("truncated");
        if (!in_.HasRoomFor(length, 1)) return Fail("string longer than the chunk");
        if (to_ == 4) {
            out_.U32(static_cast<uint32_t>(length));
        } else {
            out_.U64(length);
        }
        Copy(static_cast<size_t>(length));
        return true;
    }

    ByteReader& in_;
    size_t from_;
    size_t to_;
    ByteWriter out_;
    std::string error_;
};

// Checks the header; on success `sizeT` is the chunk's size_t width.
bool ReadHeader(std::string_view chunk, size_t& sizeT, std::string& error) {
    if (chunk.size() < kChunkHeaderSize) {
        error = "compiled script header is truncated";
        return false;
    }
    const auto* h = reinterpret_cast<const uint8_t*>(chunk.data());
    if (h[4] != kVersion || h[5] != 0) {
        error = "compiled script is not of Lua 5.1";
        return false;
    }
    sizeT = h[8];
    // The walk depends on these values: counts are read as 4-byte ints, code is copied in 4-byte
    // units and number constants as 8 bytes.
    if (h[6] != 1 || h[7] != 4 || (sizeT != 4 && sizeT != 8) || h[9] != 4 || h[10] != 8 || h[11] != 0) {
        error = "compiled script made for an unsupported machine layout";
        return false;
    }
    return true;
}

}  // namespace

bool IsCompiledLuaChunk(std::string_view bytes) { return bytes.size() >= 4 && bytes.substr(0, 4) == "\x1bLua"; }

bool ConvertLuaChunk(std::string_view chunk, size_t toSizeT, std::string& out, std::string& error) {
    size_t fromSizeT = 0;
    if (!IsCompiledLuaChunk(chunk)) {
        error = "not a compiled script";
        return false;
    }
    if (!ReadHeader(chunk, fromSizeT, error)) return false;
    if (toSizeT != 4 && toSizeT != 8) {
        error = "unsupported size_t width";
        return false;
    }
    ByteReader in(chunk.data() + kChunkHeaderSize, chunk.size() - kChunkHeaderSize);
    ChunkConverter converter(in, fromSizeT, toSizeT);
    std::string header(chunk.substr(0, kChunkHeaderSize));
    // Lua's loader compares this byte with its own size_t width, so leaving the old value would
    // get the rewritten chunk refused.
    header[8] = static_cast<char>(toSizeT);
    converter.Out().Bytes(header);
    if (!converter.Function(0)) {
        error = "compiled script is damaged (" + converter.Error() + ")";
        return false;
    }
    // Assigned only after the whole walk succeeds, so a damaged chunk leaves the caller's `out` as
    // it was.
    out = converter.Out().Str();
    return true;
}

bool PrepareLuaChunk(std::string_view bytes, std::string& out, bool& converted, std::string& error) {
    converted = false;
    if (!IsCompiledLuaChunk(bytes)) return true;
    size_t sizeT = 0;
    if (!ReadHeader(bytes, sizeT, error)) return false;
    if (sizeT == sizeof(size_t)) {
        // Lua's own loader sizes its arrays from the counts before it reads
        // them: a native chunk is walked with the same checks first.
        std::string walked;
        // The copy is dropped; only the verdict matters, and the caller goes on with its own
        // bytes.
        return ConvertLuaChunk(bytes, sizeT, walked, error);
    }
    if (!ConvertLuaChunk(bytes, sizeof(size_t), out, error)) return false;
    converted = true;
    return true;
}
