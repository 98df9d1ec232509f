#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "platform/webview_gtk.h"

namespace platform {
namespace {

// A glyph's box is never larger than this (a corrupt font cannot make the
// cache allocate without bound).
constexpr int kMaxGlyphSide = 2048;
// Heights beyond this are clamped: no text of the client comes near it.
constexpr int kMaxFontHeight = 1024;

// Families of the system the client was made for, and the installed families
// that stand in for them (first installed one wins), with the language that
// picks a fitting font when none of them is installed.
struct FamilyAlias {
    const char* names[8];  // UTF-8; null-terminated list
    const char* substitutes[6];
    const char* lang;
};

const FamilyAlias kAliases[] = {
    {{"Gulim", "GulimChe", "Dotum", "DotumChe", "Batang", "Malgun Gothic", "\xea\xb5\xb4\xeb\xa6\xbc" /*굴림*/,
      "\xeb\x8f\x8b\xec\x9b\x80" /*돋움*/},
     {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "Noto Sans KR", "UnDotum", nullptr},
     "ko"},
    {{"MS Gothic", "MS PGothic", "MS UI Gothic", "\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7"
                                                 "\xe3\x83\x83\xe3\x82\xaf" /*ＭＳ Ｐゴシック*/,
      nullptr},
     {"Noto Sans CJK JP", "IPAGothic", "VL Gothic", nullptr},
     "ja"},
    {{"SimSun", "NSimSun", "\xe5\xae\x8b\xe4\xbd\x93" /*宋体*/, nullptr},
     {"Noto Sans CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei", nullptr},
     "zh-cn"},
    {{"MingLiU", "PMingLiU", "\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94" /*細明體*/, nullptr},
     {"Noto Sans CJK TC", "AR PL UMing TW", nullptr},
     "zh-tw"},
    {{"Arial", "Tahoma", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI", nullptr},
     {"Liberation Sans", "DejaVu Sans", nullptr},
     nullptr},
};

const char* LangOfCharset(int charset) {
    switch (charset) {
        case HANGUL_CHARSET: return "ko";
        case SHIFTJIS_CHARSET: return "ja";
        case GB2312_CHARSET: return "zh-cn";
        case CHINESEBIG5_CHARSET: return "zh-tw";
        case THAI_CHARSET: return "th";
        case ARABIC_CHARSET: return "ar";
        case HEBREW_CHARSET: return "he";
        case GREEK_CHARSET: return "el";
        case TURKISH_CHARSET: return "tr";
        case VIETNAMESE_CHARSET: return "vi";
        case RUSSIAN_CHARSET: return "ru";
        case BALTIC_CHARSET: return "lt";
        case EASTEUROPE_CHARSET: return "cs";
        case ANSI_CHARSET: return "en";
        default: return nullptr;
    }
}

// The alias group that serves a charset when no family was named.
const FamilyAlias* AliasOfCharset(int charset) {
    switch (charset) {
        case HANGUL_CHARSET: return &kAliases[0];
        case SHIFTJIS_CHARSET: return &kAliases[1];
        case GB2312_CHARSET: return &kAliases[2];
        case CHINESEBIG5_CHARSET: return &kAliases[3];
        default: return &kAliases[4];
    }
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

const FamilyAlias* FindAlias(std::string_view name) {
    for (const FamilyAlias& alias : kAliases)
        for (const char* const* n = alias.names; n < alias.names + 8 && *n; ++n)
            if (SameName(name, *n)) return &alias;
    return nullptr;
}

std::string Utf16BeToUtf8(const uint8_t* bytes, size_t size) {
    std::string out;
    for (size_t i = 0; i + 1 < size; i += 2) {
        uint32_t c = static_cast<uint32_t>(bytes[i]) << 8 | bytes[i + 1];
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < size) {
            const uint32_t lo = static_cast<uint32_t>(bytes[i + 2]) << 8 | bytes[i + 3];
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Every family name a face carries (its own and the localised ones of its
// name table), UTF-8.
std::vector<std::string> FamilyNamesOf(FT_Face face) {
    std::vector<std::string> names;
    if (face->family_name) names.emplace_back(face->family_name);
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
        if (name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
        if (name.platform_id != TT_PLATFORM_MICROSOFT || name.encoding_id != TT_MS_ID_UNICODE_CS) continue;
        std::string utf8 = Utf16BeToUtf8(name.string, name.string_len);
        if (!utf8.empty() && std::find(names.begin(), names.end(), utf8) == names.end()) names.push_back(utf8);
    }
    return names;
}

// Where a face comes from: a file on disk or bytes the process added.
struct FaceSource {
    std::string file;
    std::shared_ptr<const std::vector<uint8_t>> memory;
    int index = 0;
};

struct PrivateFace {
    std::vector<std::string> families;
    std::string style;  // the face's style name ("Regular", "Bold Italic")
    bool bold = false;
    bool italic = false;
    FaceSource source;
};

struct PrivateFont {
    std::string path;      // as the caller named it (files)
    uintptr_t handle = 0;  // memory fonts
    std::vector<PrivateFace> faces;
};

class FontSystem {
public:
    static FontSystem& Get() {
        static FontSystem system;
        return system;
    }
    FT_Library Library() const { return library_; }

    // Opens a face; null on failure. The caller frees it with FT_Done_Face.
    FT_Face Open(const FaceSource& source) {
        FT_Face face = nullptr;
        FT_Error error;
        if (source.memory)
            error = FT_New_Memory_Face(library_, source.memory->data(), static_cast<FT_Long>(source.memory->size()),
                                       source.index, &face);
        else
            error = FT_New_Face(library_, source.file.c_str(), source.index, &face);
        return error ? nullptr : face;
    }

    // The faces of a font source (index 0 tells how many there are).
    std::vector<PrivateFace> ReadFaces(FaceSource source) {
        std::vector<PrivateFace> faces;
        source.index = 0;
        FT_Face first = Open(source);
        if (!first) return faces;
        const long count = std::clamp<long>(first->num_faces, 1, 64);
        FT_Done_Face(first);
        for (long i = 0; i < count; ++i) {
            source.index = static_cast<int>(i);
            FT_Face face = Open(source);
            if (!face) continue;
            PrivateFace pf;
            pf.families = FamilyNamesOf(face);
            if (face->style_name) pf.style = face->style_name;
            pf.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            pf.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            pf.source = source;
            FT_Done_Face(face);
            faces.push_back(std::move(pf));
        }
        return faces;
    }

    std::vector<PrivateFont> privateFonts;
    uintptr_t nextHandle = 1;
    // fontconfig's sorted faces of each pattern a font fell back on, shared by
    // the fonts of that pattern (their character sets are large) and kept
    // until the system ends, before fontconfig's caches are let go.
    std::map<std::string, FcFontSet*> sortedSets;

private:
    FontSystem() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        FcInit();
    }
    // fontconfig's configuration is freed with the system, so that nothing
    // of it is left behind when the program ends.
    ~FontSystem() {
        for (auto& [key, set] : sortedSets)
            if (set) FcFontSetDestroy(set);
        sortedSets.clear();
        if (library_) FT_Done_FreeType(library_);
        // With GTK in the process (the web view), its text layout holds
        // fontconfig's caches to the end: letting them go under it fails
        // fontconfig's own check and aborts the program as it ends.
        if (!WebViewStarted()) FcFini();
    }
    FT_Library library_ = nullptr;
};

struct Resolved {
    FaceSource source;
    std::string family;
    bool bold = false;
    bool italic = false;
    bool found = false;
};

Resolved FromPrivate(std::string_view name, bool bold, bool italic) {
    Resolved best;
    int bestScore = -1;
    for (const PrivateFont& font : FontSystem::Get().privateFonts) {
        for (const PrivateFace& face : font.faces) {
            const bool named = std::any_of(face.families.begin(), face.families.end(),
                                           [&](const std::string& f) { return SameName(f, name); });
            if (!named) continue;
            const int score = (face.bold == bold) + (face.italic == italic);
            if (score <= bestScore) continue;
            bestScore = score;
            best.source = face.source;
            best.family = face.families.empty() ? std::string() : face.families.front();
            best.bold = face.bold;
            best.italic = face.italic;
            best.found = true;
        }
    }
    return best;
}

// The fontconfig pattern of a family asked for (with the installed families
// that stand in for it), substituted and ready to match or sort; null when
// none can be made. The caller destroys it.
FcPattern* PatternOf(const std::string& name, int charset, bool bold, bool italic) {
    const FamilyAlias* alias = name.empty() ? AliasOfCharset(charset) : FindAlias(name);
    if (!alias) alias = AliasOfCharset(charset);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    for (const char* const* s = alias->substitutes; s < alias->substitutes + 6 && *s; ++s)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(*s));
    const char* lang = alias->lang ? alias->lang : LangOfCharset(charset);
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The file, face index and style of a font the font system found; false
// when it names no file.
bool ReadFaceOf(FcPattern* font, FaceSource& source, bool& bold, bool& italic) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    source.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) source.index = index & 0xFFFF;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    bold = weight >= FC_WEIGHT_DEMIBOLD;
    italic = slant != FC_SLANT_ROMAN;
    return true;
}

Resolved FromFontconfig(const std::string& name, int charset, bool bold, bool italic) {
    Resolved r;
    FcPattern* pattern = PatternOf(name, charset, bold, italic);
    if (!pattern) return r;
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return r;
    if (ReadFaceOf(match, r.source, r.bold, r.italic)) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            r.family = reinterpret_cast<const char*>(family);
        r.found = true;
    }
    FcPatternDestroy(match);
    return r;
}

std::string FaceNameOf(const LOGFONTA& desc) {
    const size_t length = strnlen(desc.lfFaceName, sizeof(desc.lfFaceName));
    return Cp949ToUtf8(std::string_view(desc.lfFaceName, length));
}

Resolved Resolve(const LOGFONTA& desc) {
    const std::string name = FaceNameOf(desc);
    const bool bold = desc.lfWeight >= 600;
    const bool italic = desc.lfItalic != 0;
    if (!name.empty()) {
        Resolved r = FromPrivate(name, bold, italic);
        if (r.found) return r;
    }
    return FromFontconfig(name, desc.lfCharSet, bold, italic);
}

// Sets a face to the font's character (em) height in pixels.
void SizeFace(FT_Face face, double em) {
    if (FT_IS_SCALABLE(face)) {
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
        request.height = static_cast<FT_Long>(std::lround(em * 64.0));
        request.width = request.height;
        FT_Request_Size(face, &request);
    } else if (face->num_fixed_sizes > 0) {
        FT_Select_Size(face, 0);
    }
}

// A face of fontconfig's sorted list that stands in for characters the
// font's own face lacks, opened the first time one of them is asked for.
struct FallbackFace {
    FaceSource source;
    FcCharSet* charset = nullptr;  // owned by the font system's sorted set
    bool bold = false;
    bool italic = false;
    bool tried = false;
    FT_Face face = nullptr;
};

// At most this many faces of the sorted list are looked at: the list of a
// system with every font installed runs into the thousands, and the faces
// that cover a script come early in it.
constexpr size_t kMaxFallbackFaces = 256;

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> memory;  // keeps a memory face's bytes alive
    bool emboldenSynth = false;
    bool obliqueSynth = false;
    double em = 12.0;  // character height in pixels, for the stand-in faces
    std::unordered_map<char32_t, Glyph> glyphs;
    // fontconfig's faces for the font's pattern, best first; sorted the first
    // time the own face lacks a character.
    bool sorted = false;
    std::vector<FallbackFace> fallbacks;
    ~Impl() {
        for (FallbackFace& f : fallbacks)
            if (f.face) FT_Done_Face(f.face);
        if (face) FT_Done_Face(face);
    }
};

namespace {

// The sorted faces of a font's pattern, sorted once per pattern; null when
// fontconfig gives none.
FcFontSet* SortedSetOf(const LOGFONTA& desc) {
    const std::string name = FaceNameOf(desc);
    const bool bold = desc.lfWeight >= 600, italic = desc.lfItalic != 0;
    std::string key = name;
    key += '\0';
    key += std::to_string(desc.lfCharSet) + (bold ? "b" : "") + (italic ? "i" : "");
    auto& sets = FontSystem::Get().sortedSets;
    if (auto it = sets.find(key); it != sets.end()) return it->second;
    FcFontSet* set = nullptr;
    if (FcPattern* pattern = PatternOf(name, desc.lfCharSet, bold, italic)) {
        FcResult result = FcResultNoMatch;
        set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    sets.emplace(std::move(key), set);
    return set;
}

void SortFallbacks(Font::Impl& impl, const LOGFONTA& desc) {
    impl.sorted = true;
    FcFontSet* set = SortedSetOf(desc);
    if (!set) return;
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(set->nfont, 0)), kMaxFallbackFaces);
    for (size_t i = 0; i < count; ++i) {
        FcPattern* font = set->fonts[i];
        FallbackFace f;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &f.charset) != FcResultMatch) continue;
        if (!ReadFaceOf(font, f.source, f.bold, f.italic)) continue;
        impl.fallbacks.push_back(f);
    }
}

// The first face of the sorted list that has the character, sized as the
// font; null when none has it.
FallbackFace* FallbackFor(Font::Impl& impl, const LOGFONTA& desc, char32_t codePoint) {
    if (!impl.sorted) SortFallbacks(impl, desc);
    for (FallbackFace& f : impl.fallbacks) {
        if (!FcCharSetHasChar(f.charset, static_cast<FcChar32>(codePoint))) continue;
        if (!f.tried) {
            f.tried = true;
            f.face = FontSystem::Get().Open(f.source);
            if (f.face) {
                FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);
                SizeFace(f.face, impl.em);
            }
        }
        if (f.face && FT_Get_Char_Index(f.face, codePoint) != 0) return &f;
    }
    return nullptr;
}

}  // namespace

Font::Font() : GdiObject(OBJ_FONT), impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

const Glyph& Font::GetGlyph(char32_t codePoint) {
    auto it = impl_->glyphs.find(codePoint);
    if (it != impl_->glyphs.end()) return it->second;
    Glyph& glyph = impl_->glyphs[codePoint];
    FT_Face face = impl_->face;
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    bool embolden = impl_->emboldenSynth, oblique = impl_->obliqueSynth;
    // A character the face lacks is drawn by the next face of the sorted
    // list that has it (Thai or Japanese in a Latin or Korean face), in the
    // font's size; only when none has it does the face's box stand.
    if (index == 0 && codePoint >= 0x20) {
        if (FallbackFace* stand = FallbackFor(*impl_, desc_, codePoint)) {
            face = stand->face;
            index = FT_Get_Char_Index(face, codePoint);
            embolden = desc_.lfWeight >= 600 && !stand->bold;
            oblique = desc_.lfItalic && !stand->italic;
        }
    }
    const FT_Int32 loadFlags = FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, loadFlags) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (oblique) FT_GlyphSlot_Oblique(slot);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0 || w > kMaxGlyphSide || h > kMaxGlyphSide || !bitmap.buffer) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = w;
    glyph.rows = h;
    glyph.coverage.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * w;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < w; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
            for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(row[x] * 255 / levels);
        }
    }
    return glyph;
}

HFONT CreateFontIndirectA(const LOGFONTA* desc) {
    if (!desc) return nullptr;
    FontSystem& system = FontSystem::Get();
    if (!system.Library()) return nullptr;
    const Resolved resolved = Resolve(*desc);
    if (!resolved.found) return nullptr;
    FT_Face face = system.Open(resolved.source);
    if (!face) return nullptr;
    std::unique_ptr<Font> font(new Font());
    font->desc_ = *desc;
    font->family_ = resolved.family;
    font->mono_ = desc->lfQuality == NONANTIALIASED_QUALITY;
    font->impl_->face = face;
    font->impl_->memory = resolved.source.memory;
    font->impl_->emboldenSynth = desc->lfWeight >= 600 && !resolved.bold;
    font->impl_->obliqueSynth = desc->lfItalic && !resolved.italic;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    int height = desc->lfHeight == 0 ? -12 : std::clamp(desc->lfHeight, -kMaxFontHeight, kMaxFontHeight);
    // The cell is the face's Windows ascent plus descent when it has them
    // (what the system the client was made for measures), else its own.
    double ascentUnits = face->ascender, descentUnits = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    if (ascentUnits + descentUnits <= 0) {
        ascentUnits = units * 0.8;
        descentUnits = units * 0.2;
    }
    double em;
    if (height > 0)
        em = height * units / (ascentUnits + descentUnits);
    else
        em = -height;
    SizeFace(face, em);
    font->impl_->em = em;
    const double scale = em / units;
    const int cell = height > 0 ? height : static_cast<int>(std::lround((ascentUnits + descentUnits) * scale));
    font->ascent_ = static_cast<int>(std::lround(ascentUnits * scale));
    font->descent_ = std::max(0, cell - font->ascent_);
    font->internalLeading_ = std::max(0, cell - static_cast<int>(std::lround(em)));
    return font.release();
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, uint32_t italic,
                  uint32_t underline, uint32_t strikeOut, uint32_t charset, uint32_t outPrecision,
                  uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const char* faceName) {
    LOGFONTA desc;
    desc.lfHeight = height;
    desc.lfWidth = width;
    desc.lfEscapement = escapement;
    desc.lfOrientation = orientation;
    desc.lfWeight = weight;
    desc.lfItalic = static_cast<uint8_t>(italic != 0);
    desc.lfUnderline = static_cast<uint8_t>(underline != 0);
    desc.lfStrikeOut = static_cast<uint8_t>(strikeOut != 0);
    desc.lfCharSet = static_cast<uint8_t>(charset);
    desc.lfOutPrecision = static_cast<uint8_t>(outPrecision);
    desc.lfClipPrecision = static_cast<uint8_t>(clipPrecision);
    desc.lfQuality = static_cast<uint8_t>(quality);
    desc.lfPitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    if (faceName) {
        const size_t n = strnlen(faceName, sizeof(desc.lfFaceName) - 1);
        std::memcpy(desc.lfFaceName, faceName, n);
    }
    return CreateFontIndirectA(&desc);
}

int EnumFontFamiliesExA(HDC, const LOGFONTA* filter, FONTENUMPROCA proc, intptr_t param, uint32_t) {
    if (!proc) return 0;
    const int charset = filter ? static_cast<int>(filter->lfCharSet) : static_cast<int>(DEFAULT_CHARSET);
    std::vector<std::string> names;  // UTF-8
    // A family is listed for the charsets it draws: the Latin families for
    // the Latin and other one-byte charsets, never for a Korean, Japanese or
    // Chinese one, so that a text of those asked in a Latin face is drawn by
    // a family that has its characters (as the system's font mapper does)
    // rather than as a row of missing-glyph boxes.
    const FamilyAlias* own = charset == DEFAULT_CHARSET ? nullptr : AliasOfCharset(charset);
    for (const FamilyAlias& alias : kAliases) {
        if (own && own != &alias && (alias.lang || own->lang)) continue;
        for (const char* const* n = alias.names; n < alias.names + 8 && *n; ++n) names.emplace_back(*n);
    }
    for (const PrivateFont& font : FontSystem::Get().privateFonts)
        for (const PrivateFace& face : font.faces)
            for (const std::string& f : face.families) names.push_back(f);
    if (FcPattern* pattern = FcPatternCreate()) {
        const char* lang = charset == DEFAULT_CHARSET ? nullptr : LangOfCharset(charset);
        if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        if (FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr)) {
            if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
                for (int i = 0; i < set->nfont; ++i) {
                    FcChar8* family = nullptr;
                    for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
                        names.emplace_back(reinterpret_cast<const char*>(family));
                }
                FcFontSetDestroy(set);
            }
            FcObjectSetDestroy(objects);
        }
        FcPatternDestroy(pattern);
    }
    std::set<std::string> seen;
    int last = 1;
    for (const std::string& utf8 : names) {
        const std::string cp949 = Utf8ToCp949(utf8);
        if (cp949.empty() || cp949.size() >= sizeof(LOGFONTA::lfFaceName) || !seen.insert(cp949).second) continue;
        LOGFONTA font;
        std::memcpy(font.lfFaceName, cp949.data(), cp949.size());
        font.lfCharSet = static_cast<uint8_t>(charset);
        last = proc(&font, param);
        if (last == 0) break;
    }
    return last;
}

int AddFontResourceExA(const char* path, uint32_t, void*) {
    if (!path || !*path) return 0;
    FontSystem& system = FontSystem::Get();
    if (!system.Library()) return 0;
    FaceSource source;
    source.file = ResolveDataPath(path);
    // The font library opens the path itself: a pipe there would hold it.
    if (!IsPlainFile(source.file)) return 0;
    std::vector<PrivateFace> faces = system.ReadFaces(source);
    if (faces.empty()) return 0;
    const int count = static_cast<int>(faces.size());
    system.privateFonts.push_back(PrivateFont{path, 0, std::move(faces)});
    return count;
}

bool RemoveFontResourceExA(const char* path, uint32_t, void*) {
    if (!path) return false;
    auto& fonts = FontSystem::Get().privateFonts;
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        if (it->handle == 0 && it->path == path) {
            fonts.erase(it);
            return true;
        }
    }
    return false;
}

HANDLE AddFontMemResourceEx(const void* data, uint32_t size, void*, uint32_t* count) {
    if (count) *count = 0;
    FontSystem& system = FontSystem::Get();
    if (!data || size == 0 || !system.Library()) return nullptr;
    FaceSource source;
    const auto* bytes = static_cast<const uint8_t*>(data);
    source.memory = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
    std::vector<PrivateFace> faces = system.ReadFaces(source);
    if (faces.empty()) return nullptr;
    if (count) *count = static_cast<uint32_t>(faces.size());
    const uintptr_t handle = system.nextHandle++;
    system.privateFonts.push_back(PrivateFont{std::string(), handle, std::move(faces)});
    return reinterpret_cast<HANDLE>(handle);
}

bool IsFontFaceAdded(const void* data, uint32_t size) {
    FontSystem& system = FontSystem::Get();
    if (!data || size == 0 || !system.Library()) return false;
    FaceSource source;
    const auto* bytes = static_cast<const uint8_t*>(data);
    source.memory = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
    const std::vector<PrivateFace> faces = system.ReadFaces(source);
    for (const PrivateFace& face : faces) {
        if (face.families.empty()) continue;
        for (const PrivateFont& font : system.privateFonts)
            for (const PrivateFace& added : font.faces)
                if (!added.families.empty() && SameName(added.families.front(), face.families.front()) &&
                    SameName(added.style, face.style))
                    return true;
    }
    return false;
}

bool RemoveFontMemResourceEx(HANDLE handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    auto& fonts = FontSystem::Get().privateFonts;
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        if (value != 0 && it->handle == value) {
            fonts.erase(it);
            return true;
        }
    }
    return false;
}

std::string GetFontFileFamilyName(const char* path) {
    if (!path) return std::string();
    FontSystem& system = FontSystem::Get();
    FaceSource source;
    source.file = ResolveDataPath(path);
    if (source.file.empty() || !system.Library()) return std::string();
    FT_Face face = system.Open(source);
    if (!face) return std::string();
    std::string family = face->family_name ? face->family_name : "";
    FT_Done_Face(face);
    return family;
}

}  // namespace platform
