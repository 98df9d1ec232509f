#pragma once
// Fonts by family name. A family the client asks for is found among the
// private fonts it added (files or memory), then through fontconfig, where the
// families of the system the client was made for stand for installed ones:
// Korean families ("Gulim" and the like) for a Korean font (Nanum or Noto
// CJK), Latin ones ("Arial", "Tahoma", "Verdana") for Liberation or DejaVu.
// Glyphs are made by FreeType: monochrome for fonts asked without smoothing
// (NONANTIALIASED_QUALITY), smoothed otherwise; bold and slanted forms are
// made from the regular outlines when the family has none.
//
// Face names are the client's CP949 bytes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace platform {

enum : int32_t { FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SHIFTJIS_CHARSET = 128,
    HANGUL_CHARSET = 129,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
};
enum : uint8_t { OUT_DEFAULT_PRECIS = 0, OUT_RASTER_PRECIS = 6, CLIP_DEFAULT_PRECIS = 0 };
enum : uint8_t { DEFAULT_QUALITY = 0, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };
enum : uint32_t { FR_PRIVATE = 0x10 };

struct LOGFONTA {
    int32_t lfHeight = 0;  // > 0 cell height, < 0 character (em) height, 0 a default of 12
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// One rendered character of a font, kept in the font's glyph cache.
struct Glyph {
    int advance = 0;  // pixels
    int left = 0;     // black box left edge from the pen position
    int top = 0;      // black box top above the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // width x rows, 0..255 (0 or 255 when monochrome)
};

class Font : public GdiObject {
public:
    ~Font() override;
    const LOGFONTA& Desc() const { return desc_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }
    int InternalLeading() const { return internalLeading_; }
    bool Monochrome() const { return mono_; }
    // The family the font was made from (UTF-8), for tests and logs.
    const std::string& FamilyName() const { return family_; }
    // The glyph of a code point: the font's own, else that of the first
    // installed face (in fontconfig's order for the font) that has it, in
    // the same size; the missing-glyph box only when no face has it.
    const Glyph& GetGlyph(char32_t codePoint);
    // Whether the font's own face has the code point.
    bool HasGlyph(char32_t codePoint) const;

    struct Impl;  // the faces and the glyph cache, private to the font layer

private:
    friend HFONT CreateFontIndirectA(const LOGFONTA* desc);
    Font();
    LOGFONTA desc_;
    int ascent_ = 0, descent_ = 0, internalLeading_ = 0;
    bool mono_ = false;
    std::string family_;
    std::unique_ptr<Impl> impl_;
};

// Null only when no font at all can be opened.
HFONT CreateFontIndirectA(const LOGFONTA* desc);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, uint32_t italic,
                  uint32_t underline, uint32_t strikeOut, uint32_t charset, uint32_t outPrecision,
                  uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const char* faceName);

// Calls proc once per family that serves the charset in filter->lfCharSet
// (DEFAULT_CHARSET: every family), with lfFaceName set to the family name in
// CP949 and lfCharSet to the charset. Stops when proc returns 0; returns the
// last value proc returned (1 when it was never called).
using FONTENUMPROCA = int (*)(const LOGFONTA* font, intptr_t param);
int EnumFontFamiliesExA(HDC dc, const LOGFONTA* filter, FONTENUMPROCA proc, intptr_t param, uint32_t flags);

// Adds the fonts of a file (a data path, "\" allowed) for this process only;
// the number of faces added, 0 when the file is missing or not a font.
int AddFontResourceExA(const char* path, uint32_t flags, void* reserved);
bool RemoveFontResourceExA(const char* path, uint32_t flags, void* reserved);
// Adds the fonts of a font file held in memory (copied); *count gets the
// number of faces. Null when the bytes are not a font.
using HANDLE = void*;
HANDLE AddFontMemResourceEx(const void* data, uint32_t size, void* reserved, uint32_t* count);
bool RemoveFontMemResourceEx(HANDLE handle);
// Whether a face of the font file held in memory has the family and style
// of a face the process added already (from any file).
bool IsFontFaceAdded(const void* data, uint32_t size);
// The family name (UTF-8) of the first face of a font file; empty when the
// file cannot be read as a font.
std::string GetFontFileFamilyName(const char* path);

}  // namespace platform
