/*
 * Encodes pixels or palette indices held in memory, top row first, as whole picture files in BMP,
 * packed BMP, TGA, PNG, JPEG and GIF form. Colours are 32-bit values laid out as 0xAARRGGBB. The
 * PNG functions only prepare rows and share one libpng routine; JPEG goes through libjpeg; the
 * other formats are put together field by field in a ByteWriter, with GIF data compressed by the
 * LZW encoder here and then cut into sub-blocks. No state is kept between calls. The pixel writers
 * read width * height entries, so callers must supply at least that many.
 */
#include "support/image_writer.h"

#include <png.h>
// jpeglib.h needs size_t and FILE first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "base/bytewriter.h"
#include "resource/packedbmp.h"

namespace {
// The casts keep the low eight bits, so after the shift no mask is needed: for 0xFF3C5A82, R gives
// 0x3C and B gives 0x82.
uint8_t R(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
uint8_t G(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
uint8_t B(uint32_t p) { return static_cast<uint8_t>(p); }
uint8_t A(uint32_t p) { return static_cast<uint8_t>(p >> 24); }

// Writes the 14-byte file header and the 40-byte info header, 54 bytes in all. The file size and
// image size fields stay 0. A positive height means the rows that follow must run from the bottom
// up, which the callers see to.
void BmpHeader(ByteWriter& w, int width, int height, int bits, uint32_t offset, uint32_t colorsUsed) {
    w.U16(0x4D42).U32(0).U32(0).U32(offset);
    w.U32(40).I32(width).I32(height).U16(1).U16(static_cast<uint16_t>(bits)).U32(0).U32(0);
    w.U32(2835).U32(2835).U32(colorsUsed).U32(0);
}

// libpng calls this with successive chunks of the file; the io pointer set by png_set_write_fn
// leads back to the vector in WritePng, which must outlive the writing.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing is buffered on this side, so there is nothing to flush.
void PngFlush(png_structp) {}

std::vector<uint8_t> WritePng(int width, int height, int colourType, int bitDepth,
                              const std::vector<std::vector<uint8_t>>& rows, const std::vector<uint32_t>& rgb,
                              const std::vector<uint8_t>& alpha) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero;
    // the structures are freed before the failure goes on as an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png write failed");
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        for (uint32_t c : rgb) palette.push_back({R(c), G(c), B(c)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // The alpha list may be shorter than the palette: PNG treats entries beyond it as opaque.
        // An empty list writes no tRNS chunk.
        if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    png_write_info(png, info);
    for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
}  // namespace

std::vector<uint8_t> WriteBmp24(int width, int height, const std::vector<uint32_t>& pixels) {
    ByteWriter w;
    // BMP rows end on a multiple of four bytes. A width of 5 takes 15 bytes, so pad is 1 and the
    // stride 16; the outer % 4 turns a pad of 4 into 0.
    const int pad = (4 - (width * 3) % 4) % 4;
    const size_t stride = static_cast<size_t>(width) * 3 + static_cast<size_t>(pad);
    w.Reserve(54 + stride * static_cast<size_t>(height));
    BmpHeader(w, width, height, 24, 54, 0);
    // Whole rows at a time: the sample world writes hundreds of pictures.
    std::vector<uint8_t> line(stride, 0);
    // Only the colour bytes of the shared line are overwritten, so its padding stays zero from row
    // to row.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(row) * width + x];
            line[static_cast<size_t>(x) * 3] = B(p);
            line[static_cast<size_t>(x) * 3 + 1] = G(p);
            line[static_cast<size_t>(x) * 3 + 2] = R(p);
        }
        w.Bytes(line.data(), line.size());
    }
    return w.Take();
}

std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, uint32_t colorsUsed) {
    ByteWriter w;
    // The pixel offset follows the palette's real size (256 entries give 54 + 1024 = 1078), while
    // colorsUsed goes into the header as given, so a caller can state a count of its own or 0.
    BmpHeader(w, width, height, 8, static_cast<uint32_t>(54 + 4 * palette.size()), colorsUsed);
    for (uint32_t c : palette) w.U8(B(c)).U8(G(c)).U8(R(c)).U8(0);
    const int pad = (4 - width % 4) % 4;
    for (int row = height - 1; row >= 0; --row) {
        w.Bytes(indices.data() + static_cast<size_t>(row) * width, static_cast<size_t>(width));
        w.Zeros(static_cast<size_t>(pad));
    }
    return w.Take();
}

std::vector<uint8_t> WritePackedBmp24(int width, int height, const std::vector<uint32_t>& pixels) {
    ByteWriter w;
    w.Bytes(kPackedBmpSignature, 12).U32(EncodePackedBmpSize(width, height)).U8(0);
    // The colours are split into two planes: first the blue and green bytes of every pixel, then
    // every red byte. Rows keep their top-down order and get no padding, unlike the 8-bit form.
    for (uint32_t p : pixels) w.U8(B(p)).U8(G(p));
    for (uint32_t p : pixels) w.U8(R(p));
    return w.Take();
}

std::vector<uint8_t> WritePackedBmp8(int width, int height, const std::vector<uint8_t>& indices,
                                     const std::vector<uint32_t>& palette) {
    ByteWriter w;
    w.Bytes(kPackedBmpSignature, 12).U32(EncodePackedBmpSize(width, height)).U8(1);
    w.U32(static_cast<uint32_t>(palette.size()));
    // The palette is split the same way, blue and green first, then red with a zero byte. The
    // indices after it are stored as in a BMP: bottom row first, padded to four bytes.
    for (uint32_t c : palette) w.U8(B(c)).U8(G(c));
    for (uint32_t c : palette) w.U8(R(c)).U8(0);
    const int pad = (4 - width % 4) % 4;
    for (int row = height - 1; row >= 0; --row) {
        w.Bytes(indices.data() + static_cast<size_t>(row) * width, static_cast<size_t>(width));
        w.Zeros(static_cast<size_t>(pad));
    }
    return w.Take();
}

std::vector<uint8_t> WriteTga(int width, int height, const std::vector<uint32_t>& pixels, int depth, bool rle,
                              uint8_t descriptor) {
    // The colour map and origin fields, all zero (written from a table: g++ 12
    // at -O3 misjudges a fill of a freshly grown vector).
    static constexpr uint8_t kZeroFields[9] = {};
    ByteWriter w;
    // Image type 2 is plain true colour and 10 its run-length form. With the nine zero bytes, the
    // sizes, the depth and the descriptor the header comes to 18 bytes.
    w.U8(0).U8(0).U8(rle ? 10 : 2).Bytes(kZeroFields, sizeof kZeroFields);
    w.U16(static_cast<uint16_t>(width)).U16(static_cast<uint16_t>(height));
    w.U8(static_cast<uint8_t>(depth)).U8(descriptor);
    auto put = [&](uint32_t p) {
        w.U8(B(p)).U8(G(p)).U8(R(p));
        if (depth == 32) w.U8(A(p));
    };
    // Rows go out bottom first whatever the descriptor says; it is only copied into the header.
    for (int row = height - 1; row >= 0; --row) {
        const uint32_t* line = pixels.data() + static_cast<size_t>(row) * width;
        if (!rle) {
            for (int x = 0; x < width; ++x) put(line[x]);
            continue;
        }
        int x = 0;
        // Packets are made within one row and never cross into the next. Runs compare whole 32-bit
        // values, so pixels differing only in alpha break a run even at a depth of 24.
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 128 && line[x + run] == line[x]) ++run;
            if (run > 1) {
                // The high bit marks a run and the low seven bits hold its length less one, hence
                // the limit of 128: five equal pixels give 0x84 and one pixel.
                w.U8(static_cast<uint8_t>(0x80 | (run - 1)));
                put(line[x]);
                x += run;
                continue;
            }
            // The literal stops at the first pixel equal to the one before it, so it takes in the
            // first pixel of a coming run: A B B B becomes a literal of A B, then a run of two B.
            int literal = 1;
            while (x + literal < width && literal < 128 && line[x + literal] != line[x + literal - 1]) ++literal;
            w.U8(static_cast<uint8_t>(literal - 1));
            for (int i = 0; i < literal; ++i) put(line[x + i]);
            x += literal;
        }
    }
    return w.Take();
}

std::vector<uint8_t> WritePngGrey(int width, int height, int bitDepth, const std::vector<uint16_t>& samples) {
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto& row = rows[static_cast<size_t>(y)];
        // Rounds up to whole bytes: five samples of 2 bits are 10 bits, so (10 + 7) / 8 = 2 bytes.
        // The zero fill is needed because narrow samples are ORed in.
        row.assign(static_cast<size_t>((width * bitDepth + 7) / 8), 0);
        for (int x = 0; x < width; ++x) {
            const uint16_t v = samples[static_cast<size_t>(y) * width + x];
            if (bitDepth == 16) {
                row[2 * x] = static_cast<uint8_t>(v >> 8);
                row[2 * x + 1] = static_cast<uint8_t>(v);
            } else {
                const int bit = x * bitDepth;
                // The leftmost sample takes the highest bits. At 2 bits, x = 1 starts at bit 2 and
                // is shifted by 8 - 2 - 2 = 4. A sample must fit its depth, or it would spill into
                // its left neighbour.
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - bitDepth - bit % 8));
            }
        }
    }
    return WritePng(width, height, PNG_COLOR_TYPE_GRAY, bitDepth, rows, {}, {});
}

std::vector<uint8_t> WritePngPalette(int width, int height, const std::vector<uint8_t>& indices,
                                     const std::vector<uint32_t>& rgb, const std::vector<uint8_t>& alpha) {
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < height; ++y)
        rows.emplace_back(indices.begin() + static_cast<ptrdiff_t>(y) * width,
                          indices.begin() + static_cast<ptrdiff_t>(y + 1) * width);
    // Indices take a whole byte each, however small the palette is.
    return WritePng(width, height, PNG_COLOR_TYPE_PALETTE, 8, rows, rgb, alpha);
}

std::vector<uint8_t> WritePngRgba(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            row.insert(row.end(), {R(p), G(p), B(p), A(p)});
        }
        rows.push_back(std::move(row));
    }
    return WritePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows, {}, {});
}

std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& pixels, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself; it belongs to this
    // function afterwards and is released with free once copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Sampling factors of 1 keep the colour channels at full resolution. This must come after
    // jpeg_set_defaults, which sets factors of its own, and before compression starts.
    for (int i = 0; i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, so the library's own counter drives the loop.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(info.next_scanline) * width + x];
            row[3 * x] = R(p);
            row[3 * x + 1] = G(p);
            row[3 * x + 2] = B(p);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Compresses indices with codes that start at m + 1 bits; each index must be below 1 << m, where
// the control codes begin. With m = 2 the indices 1, 1, 1 give the codes 4 (clear), 1, 6 (the pair
// 1, 1) and 5 (end), packed into the bytes 0x8C 0x0B.
std::vector<uint8_t> GifLzwEncode(int m, const std::vector<uint8_t>& indices) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int bitCount = 0;
    int width = m + 1;
    // Codes are packed from the lowest bit up. At most 7 bits are left over between calls, so a
    // 12-bit code still fits the 32-bit store. The width is captured by reference, so a change
    // applies from the next code.
    auto emit = [&](int code) {
        bits |= static_cast<uint32_t>(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            out.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const int clear = 1 << m, end = clear + 1;
    std::map<std::pair<int, int>, int> table;
    int next = clear + 2;
    emit(clear);
    int prefix = -1;
    for (uint8_t c : indices) {
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        auto it = table.find({prefix, c});
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        emit(prefix);
        if (next < 4096) {
            table[{prefix, c}] = next++;
            // The width grows one entry after the codes reach a power of two, since a decoder adds
            // each entry one code later. With m = 2, assigning code 8 makes next 9, and codes then
            // take 4 bits.
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // Codes end at 4095, the largest of 12 bits. The clear code still goes out at the old
            // width; only then do table and width start again.
            emit(clear);
            table.clear();
            next = clear + 2;
            width = m + 1;
        }
        prefix = c;
    }
    if (prefix >= 0) emit(prefix);
    emit(end);
    if (bitCount > 0) out.push_back(static_cast<uint8_t>(bits));
    return out;
}

namespace {
void PutTable(ByteWriter& w, const std::vector<uint32_t>& table) {
    for (uint32_t c : table) w.U8(R(c)).U8(G(c)).U8(B(c));
}
// The smallest count of bits, at least 1, that can number the entries: 2 entries need 1 bit, 5
// need 3.
int TableBits(size_t entries) {
    int bits = 1;
    while ((size_t{1} << bits) < entries) ++bits;
    return bits;
}
// Each block has a length byte, so it holds at most 255 bytes, and a zero length ends the chain:
// 300 bytes become blocks of 255 and 45. Empty data gives the end mark alone.
void PutSubBlocks(ByteWriter& w, const std::vector<uint8_t>& data) {
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        w.U8(static_cast<uint8_t>(n)).Bytes(data.data() + i, n);
    }
    w.U8(0);
}
}  // namespace

std::vector<uint8_t> WriteGif(const GifFile& file) {
    ByteWriter w;
    w.Bytes("GIF89a").U16(static_cast<uint16_t>(file.width)).U16(static_cast<uint16_t>(file.height));
    const bool global = !file.globalTable.empty();
    // The high bit announces a table, and the low bits hold its bit count less one: four entries
    // give 0x81.
    w.U8(static_cast<uint8_t>(global ? 0x80 | (TableBits(file.globalTable.size()) - 1) : 0));
    w.U8(file.background).U8(0);
    if (global) PutTable(w, file.globalTable);
    // The loop count of 0 in this extension means that the animation repeats without end.
    if (file.netscapeLoop) w.U8(0x21).U8(0xFF).U8(11).Bytes("NETSCAPE2.0").U8(3).U8(1).U16(0).U8(0);
    for (const GifFrame& f : file.frames) {
        if (f.control)
            w.U8(0x21).U8(0xF9).U8(4).U8(f.transparent ? 1 : 0).U16(f.delay).U8(f.transparentIndex).U8(0);
        w.U8(0x2C).U16(static_cast<uint16_t>(f.left)).U16(static_cast<uint16_t>(f.top));
        w.U16(static_cast<uint16_t>(f.width)).U16(static_cast<uint16_t>(f.height));
        uint8_t packed = f.interlaced ? 0x40 : 0;
        if (!f.localTable.empty()) packed |= static_cast<uint8_t>(0x80 | (TableBits(f.localTable.size()) - 1));
        w.U8(packed);
        if (!f.localTable.empty()) PutTable(w, f.localTable);
        const size_t tableSize = !f.localTable.empty() ? f.localTable.size() : file.globalTable.size();
        // A frame's own size wins when it is not 0; otherwise it follows the table in use, with
        // the format's minimum of 2 even for two colours.
        const int m = f.minCodeSize ? f.minCodeSize : std::max(2, TableBits(tableSize));
        w.U8(static_cast<uint8_t>(m));
        std::vector<uint8_t> stored = f.indices;
        if (f.interlaced) {
            // Interlaced rows are stored in four passes: for a height of 8 the order is 0, 4, 2,
            // 6, 1, 3, 5, 7.
            stored.clear();
            static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < f.height; y += kStep[pass])
                    stored.insert(stored.end(), f.indices.begin() + static_cast<ptrdiff_t>(y) * f.width,
                                  f.indices.begin() + static_cast<ptrdiff_t>(y + 1) * f.width);
        }
        // Raw data, when given, goes out as it is in place of the encoded indices, so a test can
        // supply a code stream of its own.
        PutSubBlocks(w, f.rawData.empty() ? GifLzwEncode(m, stored) : f.rawData);
    }
    if (file.trailer) w.U8(0x3B);
    return w.Take();
}
