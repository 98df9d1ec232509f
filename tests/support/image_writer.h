#pragma once
// Writers for the image formats the client reads: BMP (8 and 24 bits and the
// packed layout), TGA (raw and run-length), PNG and JPEG (through the
// libraries), GIF (with an LZW encoder of its own).
#include <cstdint>
#include <vector>

// Pixels are 0xAARRGGBB, row 0 at the top.
std::vector<uint8_t> WriteBmp24(int width, int height, const std::vector<uint32_t>& pixels);
// palette: entries of 0x00RRGGBB; colorsUsed as written in the header.
std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, uint32_t colorsUsed);
std::vector<uint8_t> WritePackedBmp24(int width, int height, const std::vector<uint32_t>& pixels);
std::vector<uint8_t> WritePackedBmp8(int width, int height, const std::vector<uint8_t>& indices,
                                     const std::vector<uint32_t>& palette);
// Rows are written bottom row first; rle packs runs per row.
std::vector<uint8_t> WriteTga(int width, int height, const std::vector<uint32_t>& pixels, int depth, bool rle,
                              uint8_t descriptor = 0);

// PNG of colour type: 0 grey (bitDepth 1..16), 3 palette (with optional alpha
// per entry as a transparency chunk), 6 RGBA. `samples` holds one value per
// pixel (grey level or palette index); rgba the pixels for type 6.
std::vector<uint8_t> WritePngGrey(int width, int height, int bitDepth, const std::vector<uint16_t>& samples);
std::vector<uint8_t> WritePngPalette(int width, int height, const std::vector<uint8_t>& indices,
                                     const std::vector<uint32_t>& rgb, const std::vector<uint8_t>& alpha);
std::vector<uint8_t> WritePngRgba(int width, int height, const std::vector<uint32_t>& pixels);
// Baseline JPEG at the given quality (4:4:4 sampling).
std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& pixels, int quality);

// GIF LZW stream of `indices` with minimum code size m.
std::vector<uint8_t> GifLzwEncode(int m, const std::vector<uint8_t>& indices);

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;        // width x height, rows in display order
    std::vector<uint32_t> localTable;    // 0x00RRGGBB; empty: none
    bool control = false;                // write a graphic control extension
    uint16_t delay = 0;
    bool transparent = false;
    uint8_t transparentIndex = 0;
    bool interlaced = false;             // store the rows in interlaced order
    std::vector<uint8_t> rawData;        // when not empty: the LZW bytes as given
    int minCodeSize = 0;                 // 0: from the table size
};

struct GifFile {
    int width = 0, height = 0;
    std::vector<uint32_t> globalTable;  // 0x00RRGGBB, a power of two (2..256) or empty
    uint8_t background = 0;
    std::vector<GifFrame> frames;
    bool netscapeLoop = false;
    bool trailer = true;
};

std::vector<uint8_t> WriteGif(const GifFile& file);
