/*
 * Builds fonts on request and keeps each one in a list searched by face, height, charset, bold and
 * italic. A request that misses the list goes to one of three makers according to its face number:
 * embedded, private file or system family. The private maker falls back to the system one when it
 * yields no font. The cache owns the fonts, so pointers handed out by GetFont last only until
 * DestroyInstance, whose destructor run also takes back the private font resources.
 */
#include "3dlib/fontmgr.h"

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/path.h"

CFontMgr* g_fontMgr = nullptr;

namespace {

// Indexed by face number, so the order of the rows must not change. MakeSystemFont reads just the
// two names and takes the charset from its caller.
const FontFace kFaces[12] = {
    {"\xB1\xBC\xB8\xB2" /* 굴림 */, "Gulim", platform::HANGUL_CHARSET},
    {"Arial", "Arial", platform::ANSI_CHARSET},
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E" /* ＭＳ Ｐゴシック, code page 932 */, "MS Gothic",
     platform::SHIFTJIS_CHARSET},
    {"\xCB\xCE\xCC\xE5" /* 宋体, code page 936 */, "SimSun", platform::GB2312_CHARSET},
    {"\xB2\xD3\xA9\xFA\xC5\xE9" /* 細明體, code page 950 */, "MingLiU", platform::CHINESEBIG5_CHARSET},
    {"Tahoma", "Tahoma", platform::THAI_CHARSET},
    {"Arial", "Arial", platform::TURKISH_CHARSET},
    {"Verdana", "Verdana", platform::ANSI_CHARSET},
    {"Verdana", "Verdana", platform::ANSI_CHARSET},
    {"Arial", "Arial", platform::RUSSIAN_CHARSET},
    {"Arial", "Arial", platform::VIETNAMESE_CHARSET},
    {"Tahoma", "Tahoma", platform::ARABIC_CHARSET},
};

// Entry i belongs to face 20 + i, so face 22 is "RixNHCgogo_10.eot".
const char* const kEmbeddedFaces[9] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot", "RixMiniHeart_10.eot",
    "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot",
};

constexpr int kPrivateFace = 29;

struct FamilySearch {
    const char* wanted;
    bool found;
};

// Enumeration callback: returning 0 stops the walk at the first match, 1 asks for the next family.
// The result travels back through the FamilySearch that param points at.
int MatchFamily(const platform::LOGFONTA* font, intptr_t param) {
    auto* search = reinterpret_cast<FamilySearch*>(param);
    if (platform::FoldCp949Case(font->lfFaceName) == platform::FoldCp949Case(search->wanted)) {
        search->found = true;
        return 0;
    }
    return 1;
}

// Whether the system has a family of that name for the charset.
bool HasFamily(const char* name, int charset) {
    platform::LOGFONTA filter;
    filter.lfCharSet = static_cast<uint8_t>(charset);
    FamilySearch search{name, false};
    platform::EnumFontFamiliesExA(nullptr, &filter, MatchFamily, reinterpret_cast<intptr_t>(&search), 0);
    return search.found;
}

// Tries the native name first, then the English one, since a system may list the family under
// either. With neither installed, or a face outside the table, the name stays empty and the system
// picks a family from the other attributes.
platform::Font* MakeSystemFont(int face, int height, int charset, bool bold, bool italic) {
    const char* name = "";
    if (const FontFace* entry = GetFontFace(face)) {
        if (HasFamily(entry->nativeName, charset))
            name = entry->nativeName;
        else if (HasFamily(entry->englishName, charset))
            name = entry->englishName;
    }
    return platform::CreateFontA(height, 0, 0, 0, bold ? platform::FW_BOLD : platform::FW_NORMAL, italic, 0, 0,
                                 static_cast<uint32_t>(charset), platform::OUT_DEFAULT_PRECIS,
                                 platform::CLIP_DEFAULT_PRECIS, platform::NONANTIALIASED_QUALITY, 0, name);
}

// The face must be 20 to 28, because it indexes kEmbeddedFaces without a check; GetFont tests the
// range. Size, weight and charset are fixed here, so requests that differ in those still get equal
// fonts, each under its own cache entry.
platform::Font* MakeEmbeddedFont(int face) {
    platform::LOGFONTA desc;
    desc.lfHeight = -13;
    desc.lfWeight = platform::FW_NORMAL;
    desc.lfCharSet = platform::DEFAULT_CHARSET;
    desc.lfOutPrecision = platform::OUT_RASTER_PRECIS;
    desc.lfClipPrecision = platform::CLIP_DEFAULT_PRECIS;
    desc.lfQuality = platform::PROOF_QUALITY;
    std::strncpy(desc.lfFaceName, kEmbeddedFaces[face - 20], sizeof(desc.lfFaceName) - 1);
    return platform::CreateFontIndirectA(&desc);
}

// Face 29: the private file's own family when the file can be added; the
// count of added faces goes to *added.
platform::Font* MakePrivateFont(int height, int charset, bool bold, bool italic, int32_t* added) {
    // The count is stored before any early return, so a file that was added but whose family name
    // could not be read is still removed by the destructor.
    const char* file = GetPrivateFontFile(bold);
    *added = platform::AddFontResourceExA(file, platform::FR_PRIVATE, nullptr);
    if (*added <= 0) return nullptr;
    // A family name that cannot be read or converted leaves the system fonts
    // to stand in, as for a file that cannot be added.
    std::string family = platform::Utf8ToCp949(platform::GetFontFileFamilyName(file));
    if (family.empty()) return nullptr;
    // Leaves room for the terminator in a 32-byte face name.
    if (family.size() > 31) family.resize(31);
    platform::LOGFONTA desc;
    // A negative height asks for the character height, while the positive one MakeSystemFont
    // passes on means the cell height, which includes internal leading.
    desc.lfHeight = -height;
    desc.lfWeight = bold ? platform::FW_BOLD : platform::FW_NORMAL;
    desc.lfItalic = italic ? 1 : 0;
    desc.lfCharSet = static_cast<uint8_t>(charset);
    std::memcpy(desc.lfFaceName, family.data(), family.size());
    return platform::CreateFontIndirectA(&desc);
}

}  // namespace

const FontFace* GetFontFace(int face) { return face >= 0 && face < 12 ? &kFaces[face] : nullptr; }

const char* GetPrivateFontFile(bool bold) {
    return bold ? "system\\font\\SCDream6.otf" : "system\\font\\SCDream4.otf";
}

// Returns false and keeps the existing cache when there already is one.
bool CFontMgr::CreateInstance() {
    if (g_fontMgr) return false;
    g_fontMgr = new CFontMgr();
    return true;
}

void CFontMgr::DestroyInstance() {
    delete g_fontMgr;
    g_fontMgr = nullptr;
}

// Fonts go before the file they came from. Every entry that added the private file removes it
// once, as the system counts the additions; entry.bold selects the same file that was added.
CFontMgr::~CFontMgr() {
    for (FontCacheEntry& entry : m_entries) {
        platform::DeleteObject(entry.font);
        if (entry.face == kPrivateFace && entry.resourceResult > 0)
            platform::RemoveFontResourceExA(GetPrivateFontFile(entry.bold != 0), platform::FR_PRIVATE, nullptr);
    }
    m_entries.clear();
}

platform::Font* CFontMgr::GetFont(int face, int height, int charset, bool bold, bool italic) {
    for (const FontCacheEntry& entry : m_entries) {
        if (entry.face == face && entry.height == height && entry.charset == charset && (entry.bold != 0) == bold &&
            (entry.italic != 0) == italic)
            return entry.font;
    }
    FontCacheEntry entry;
    entry.face = face;
    entry.height = height;
    entry.charset = charset;
    entry.bold = bold ? 1 : 0;
    entry.italic = italic ? 1 : 0;
    if (face >= 20 && face <= 28) {
        entry.font = MakeEmbeddedFont(face);
    } else {
        // Face 29 is not in the face table, so its fallback reaches MakeSystemFont with no family
        // name.
        if (face == kPrivateFace) entry.font = MakePrivateFont(height, charset, bold, italic, &entry.resourceResult);
        if (!entry.font) entry.font = MakeSystemFont(face, height, charset, bold, italic);
    }
    // Stored even when no font could be made, so the same request is not tried again.
    m_entries.push_back(entry);
    return entry.font;
}
