/*
 * Assembles a minimal TrueType font table by table and wraps it twice with MakeEot for the
 * embedded font target. Each table function returns its raw bytes, and TinyTrueTypeFont puts a
 * directory in front of them. The tables depend on one another through numbers worked out by hand:
 * the glyph count, the size of the glyph data and the offset format must agree across them, so a
 * changed outline means changes in several functions.
 */
#include "fuzzseeds/fontseeds.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzzseeds/seedfiles.h"
#include "support/eot_writer.h"

namespace {

constexpr char kFamily[] = "Tervalon Seed";

// Big-endian writing, as the font's tables are laid out.
class BigEndian {
public:
    // Keeps the low 16 bits only, which lets callers write a negative number as 0x10000 minus its
    // size: 0x10000 - 200 is stored as FF 38, or -200 when read as signed.
    BigEndian& U16(uint32_t v) {
        bytes_.push_back(static_cast<char>(v >> 8));
        bytes_.push_back(static_cast<char>(v));
        return *this;
    }
    BigEndian& U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
    BigEndian& Zeros(size_t n) {
        bytes_.append(n, '\0');
        return *this;
    }
    BigEndian& Text(const std::string& s) {
        bytes_ += s;
        return *this;
    }
    const std::string& Str() const { return bytes_; }

private:
    std::string bytes_;
};

std::string Head() {
    BigEndian t;
    t.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0x000B).U16(1000).Zeros(16);
    // The last zero but one selects the short loca format, in which offsets are stored halved;
    // Loca relies on it.
    t.U16(0).U16(0).U16(500).U16(700).U16(0).U16(8).U16(2).U16(0).U16(0);
    return t.Str();
}

std::string Hhea() {
    BigEndian t;
    t.U32(0x00010000).U16(800).U16(0x10000 - 200).U16(0).U16(600).U16(0).U16(0).U16(500);
    // The closing 2 is the number of advance and bearing pairs, which must match what Hmtx writes.
    t.U16(1).U16(0).U16(0).Zeros(8).U16(0).U16(2);
    return t.Str();
}

std::string Maxp() {
    BigEndian t;
    // Two glyphs, with at most four points and one contour, as Glyf draws them.
    t.U32(0x00010000).U16(2).U16(4).U16(1).U16(0).U16(0).U16(2).Zeros(18);
    return t.Str();
}

std::string Hmtx() {
    BigEndian t;
    t.U16(600).U16(0).U16(600).U16(100);
    return t.Str();
}

// The empty glyph 0 and a square as glyph 1.
std::string Glyf() {
    BigEndian t;
    t.U16(1).U16(100).U16(0).U16(500).U16(700).U16(3).U16(0);
    // Flag 1 marks a point on the curve and sets no short or repeat bit, so each coordinate below
    // takes a full 16 bits.
    t.Text(std::string(4, '\x01'));
    // Coordinates are steps from the previous point: with the y values below they give (100,0),
    // (100,700), (500,700) and (500,0).
    t.U16(100).U16(0).U16(400).U16(0);
    t.U16(0).U16(700).U16(0).U16(0x10000 - 700);
    t.Zeros(2);
    return t.Str();
}

std::string Loca() {
    BigEndian t;
    // Glyph 0 runs from 0 to 0 and so is empty; glyph 1 runs from 0 to 18 * 2 = 36, the size of
    // Glyf with its two padding bytes.
    t.U16(0).U16(0).U16(18);
    return t.Str();
}

// 'A' to glyph 1.
std::string Cmap() {
    BigEndian t;
    t.U16(0).U16(1).U16(3).U16(1).U32(12);
    t.U16(4).U16(32).U16(0).U16(4).U16(4).U16(1).U16(0);
    // Two segments, 'A' alone and the closing 0xFFFF. The delta is added modulo 65536: 0x41 - 0x40
    // gives glyph 1, and 0xFFFF + 1 gives glyph 0.
    t.U16(0x41).U16(0xFFFF).U16(0).U16(0x41).U16(0xFFFF).U16(0x10000 - 0x40).U16(1).U16(0).U16(0);
    return t.Str();
}

std::string Utf16(const std::string& ascii) {
    std::string out;
    // A zero high byte before each character makes big-endian UTF-16, which holds for ASCII input
    // only.
    for (char c : ascii) out += std::string{'\0', c};
    return out;
}

std::string Name() {
    const std::string family = Utf16(kFamily), style = Utf16("Regular");
    BigEndian t;
    // The texts start at 30, after a header of 6 bytes and two records of 12. The style follows
    // the family, so its offset is the family's size, 26.
    t.U16(0).U16(2).U16(30);
    t.U16(3).U16(1).U16(0x409).U16(1).U16(static_cast<uint32_t>(family.size())).U16(0);
    t.U16(3).U16(1).U16(0x409).U16(2).U16(static_cast<uint32_t>(style.size())).U16(static_cast<uint32_t>(family.size()));
    t.Text(family).Text(style);
    return t.Str();
}

std::string Post() {
    BigEndian t;
    t.U32(0x00030000).U32(0).U16(0x10000 - 100).U16(50).Zeros(20);
    return t.Str();
}

std::string TinyTrueTypeFont() {
    // Sorted by tag, as readers that search the directory by halves expect.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"cmap", Cmap()}, {"glyf", Glyf()}, {"head", Head()}, {"hhea", Hhea()}, {"hmtx", Hmtx()},
        {"loca", Loca()}, {"maxp", Maxp()}, {"name", Name()}, {"post", Post()}};
    BigEndian font;
    // Search values for nine tables: the largest power of two is 8, so 8 * 16 = 128, its logarithm
    // 3, and 144 - 128 = 16. They are fixed numbers and need changing with the table count.
    font.U32(0x00010000).U16(static_cast<uint32_t>(tables.size())).U16(128).U16(3).U16(16 * 9 - 128);
    uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
    std::string data;
    for (const auto& [tag, table] : tables) {
        font.Text(tag).U32(0).U32(offset + static_cast<uint32_t>(data.size())).U32(static_cast<uint32_t>(table.size()));
        data += table;
        // Pads to a multiple of four so the next table starts aligned, while the directory keeps
        // the unpadded size. Head's 54 bytes, for example, take up 56.
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    return font.Str() + data;
}

}  // namespace

void WriteFontSeeds() {
    const std::string font = TinyTrueTypeFont();
    PutSeed("eotfont", "plain.eot", MakeEot(font, 0, kFamily));
    PutSeed("eotfont", "obscured.eot", MakeEot(font, 0x10000000, kFamily));
}
