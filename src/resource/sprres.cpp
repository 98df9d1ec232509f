/*
 * Loads sprites and palettes from whole files in memory. For a sprite, LoadFromMemory checks the
 * header, takes the palette from the end of the file, then reads the palette pictures followed by
 * the 32-bit ones; the version decides which of these parts exist and how they are stored. Palette
 * pictures end up run-length encoded whatever the file held, while 32-bit pictures become
 * textures. The two halving flags are read once per load, and each picture records whether it was
 * halved.
 */
#include "resource/sprres.h"

#include <cstring>
#include <string>

#include "3dlib/palette.h"
#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "base/errormsg.h"
#include "resource/resfile.h"
#include "resource/spritequality.h"

namespace {
// Picture sides are kept in 16-bit signed fields.
constexpr int kMaxSide = 32767;
// One encoded byte pair stands for at most 255 pixels; a picture larger than
// this bound cannot come from its data and is refused before allocating.
bool Coverable(uint64_t pixels, size_t encodedLength) { return pixels <= (encodedLength + 1) * 255; }
}  // namespace

// Defined here because the header only declares CTexture, and destroying the unique_ptr needs the
// complete type.
CSprImage::CSprImage() = default;
CSprImage::~CSprImage() = default;

CSprRes::CSprRes() = default;
CSprRes::~CSprRes() = default;

// The new object is empty; neither pictures nor palette are copied.
std::unique_ptr<CRes> CSprRes::Clone() { return std::make_unique<CSprRes>(); }

void CSprRes::Reset() {
    m_images[0].clear();
    m_images[1].clear();
}

const CSprImage* CSprRes::GetImage(int type, int index) const {
    if (type < 0 || type > 1 || index < 0 || static_cast<size_t>(index) >= m_images[type].size())
        return nullptr;
    // The sprite keeps ownership, so the pointer is dead after Reset.
    return m_images[type][static_cast<size_t>(index)].get();
}

bool CSprRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) {
        LoadErrorMsg(std::string("Spr :: Cannot find File : ") + path);
        return false;
    }
    return LoadFromMemory(path, bytes);
}

bool CSprRes::LoadFromMemory(const char* path, std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    char magic[2];
    in.Bytes(magic, 2);
    const uint16_t version = in.U16();
    const uint16_t paletteCount = in.U16();
    if (in.Failed() || magic[0] != 'S' || magic[1] != 'P') {
        LoadErrorMsg("Illegal File Format");
        LoadErrorMsg(path);
        return false;
    }
    if (version > kMaxVersion) {
        LoadErrorMsg("Unsupported Version. Content may be corrupted");
        return false;
    }
    m_paletteImageCount = paletteCount;
    if (version >= 0x101) {
        // The palette is the last 1024 bytes of the file, wherever the pictures end; 6 is the
        // header read so far, making 1030 bytes the least a file with a palette can have.
        if (bytes.size() < 6 + sizeof(m_palette)) return false;
        ConvertPaletteTo16Bit(m_palette, bytes.data() + bytes.size() - 1024, 256);
    }
    // Before 0x200 the pictures start right here, so reading a count would shift everything after
    // it.
    const uint16_t argbCount = version >= 0x200 ? in.U16() : 0;
    const bool halveW = g_sprHalveWidth != 0, halveH = g_sprHalveHeight != 0;

    for (int i = 0; i < paletteCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        const int w = in.U16(), h = in.U16();
        // Larger sides would not survive the casts to int16_t below.
        if (in.Failed() || w > kMaxSide || h > kMaxSide) return false;
        const uint64_t area = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
        std::span<const uint8_t> raw;
        std::span<const uint8_t> encoded;
        if (version >= 0x201) {
            const uint16_t n = in.U16();
            encoded = in.Span(n);
        } else {
            if (!in.HasRoomFor(area, 1)) return false;
            raw = in.Span(static_cast<size_t>(area));
        }
        if (in.Failed()) return false;
        if (!halveW && !halveH) {
            if (version >= 0x201)
                image->m_encoded.assign(encoded.begin(), encoded.end());
            else
                image->m_encoded = EncodeImage(raw.data(), w, h);
        } else {
            std::vector<uint8_t> decoded;
            if (version >= 0x201) {
                // Ten encoded bytes allow at most 11 * 255 = 2805 pixels, so a 100 x 100 picture
                // is refused before 10000 bytes are allocated for it.
                if (!Coverable(area, encoded.size())) return false;
                DecodeImage(encoded, w, h, decoded);
                // raw now points into decoded, which must therefore live until HalveImage returns.
                raw = decoded;
            }
            const std::vector<uint8_t> half = HalveImage(raw.data(), w, h, halveW, halveH);
            // These sizes must round down just as HalveImage does, or rows would be misread.
            image->m_encoded = EncodeImage(half.data(), halveW ? w / 2 : w, halveH ? h / 2 : h);
        }
        image->m_width = static_cast<int16_t>(halveW ? w / 2 : w);
        image->m_height = static_cast<int16_t>(halveH ? h / 2 : h);
        image->m_halvedWidth = halveW ? 1 : 0;
        image->m_halvedHeight = halveH ? 1 : 0;
        // Pictures added so far stay in the list when a later one makes the load fail.
        m_images[PALETTE_IMAGE].push_back(std::move(image));
    }

    for (int i = 0; i < argbCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        const int w = in.U16(), h = in.U16();
        if (in.Failed() || w > kMaxSide || h > kMaxSide) return false;
        const size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
        // Checked for the whole picture at once, which is what lets the row loop use each span
        // untested.
        if (!in.HasRoomFor(area, 4)) return false;
        std::vector<uint32_t> pixels(area);
        // Rows are stored from the bottom up; each pixel is alpha, blue, green, red.
        for (int row = h - 1; row >= 0; --row) {
            // Bytes 80 10 20 30 (hex) become 0x80302010: alpha stays on top, and blue and red
            // change places.
            uint32_t* dst = pixels.data() + static_cast<size_t>(row) * w;
            const uint8_t* src = in.Span(static_cast<size_t>(w) * 4).data();
            for (int x = 0; x < w; ++x, src += 4)
                dst[x] = static_cast<uint32_t>(src[0]) << 24 | static_cast<uint32_t>(src[3]) << 16 |
                         static_cast<uint32_t>(src[2]) << 8 | src[1];
        }
        image->m_texture.reset(
            new CTexture(halveW ? w / 2 : w, halveH ? h / 2 : h, TEXFMT_A4R4G4B4));
        // Update receives the full w x h pixels even when the texture was created at half size.
        image->m_texture->Update(0, 0, w, h, pixels.data(), false, 0);
        image->m_width = static_cast<int16_t>(halveW ? w / 2 : w);
        image->m_height = static_cast<int16_t>(halveH ? h / 2 : h);
        image->m_halvedWidth = halveW ? 1 : 0;
        image->m_halvedHeight = halveH ? 1 : 0;
        m_images[ARGB_IMAGE].push_back(std::move(image));
    }
    return true;
}

// A 5 x 3 picture halved both ways becomes 2 x 1 and takes columns 0 and 2 of row 0; a halved side
// of 1 gives an empty picture.
std::vector<uint8_t> CSprRes::HalveImage(const uint8_t* pixels, int width, int height, bool halveWidth,
                                         bool halveHeight) {
    const int ow = halveWidth ? width / 2 : width;
    const int oh = halveHeight ? height / 2 : height;
    std::vector<uint8_t> out(static_cast<size_t>(ow > 0 ? ow : 0) * static_cast<size_t>(oh > 0 ? oh : 0));
    const size_t sy = halveHeight ? 2 : 1, sx = halveWidth ? 2 : 1;
    for (int i = 0; i < oh; ++i)
        for (int j = 0; j < ow; ++j)
            out[static_cast<size_t>(i) * ow + j] = pixels[i * sy * width + j * sx];
    return out;
}

// Pixels 7 0 0 0 9 become bytes 7 0 3 9.
std::vector<uint8_t> CSprRes::EncodeImage(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> out;
    const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    out.reserve(count / 4 + 4);
    uint8_t run = 0;
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i] != 0) {
            if (run) {
                out.push_back(run);
                run = 0;
            }
            out.push_back(pixels[i]);
            continue;
        }
        if (run == 0) out.push_back(0);
        // A count must fit one byte, so 300 zeros are written as 0 255 0 45.
        if (++run == 255) {
            out.push_back(run);
            run = 0;
        }
    }
    if (run) out.push_back(run);
    return out;
}

bool CSprRes::DecodeImage(std::span<const uint8_t> encoded, int width, int height, std::vector<uint8_t>& out) {
    const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    // Zeros are filled in first, so a run of index 0 only has to move pos forward.
    out.assign(count, 0);
    size_t pos = 0, in = 0;
    while (pos < count && in < encoded.size()) {
        const uint8_t b = encoded[in++];
        if (b != 0) {
            out[pos++] = b;
            continue;
        }
        if (in >= encoded.size()) {
            ++pos;  // a zero byte without its count: one pixel
            break;
        }
        size_t n = encoded[in++];
        if (n == 0) n = 1;
        // Cut to the space left: with 4 pixels to go, a count of 10 moves pos by 4.
        pos += n < count - pos ? n : count - pos;
    }
    return pos >= count;
}

std::unique_ptr<CRes> CPaletteRes::Clone() { return std::make_unique<CPaletteRes>(); }

bool CPaletteRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) {
        LoadErrorMsg(std::string("CPaletteRes :: Cannot find File : ") + path);
        return false;
    }
    LoadFromMemory(bytes);
    return true;
}

void CPaletteRes::LoadFromMemory(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    in.Bytes(m_rawPalette, sizeof(m_rawPalette));
    ConvertPaletteTo16Bit(m_palette, m_rawPalette, 256);
}
