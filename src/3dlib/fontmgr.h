#pragma once
// The one font cache: fonts made on demand by face index, height, character
// set, bold and italic, and kept until the program ends. Faces 0 to 11 are the
// system families of the face table, 20 to 28 the embedded fonts, 29 a
// private font file.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class Font;
}

struct FontCacheEntry {
    int32_t face = 0;
    int32_t height = 0;
    int32_t charset = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    platform::Font* font = nullptr;  // owned
    int32_t resourceResult = 0;      // faces added from the private file (face 29)
};

// The face table (faces 0 to 11).
struct FontFace {
    const char* nativeName;  // bytes as the system stores them
    const char* englishName;
    int32_t charset;
};
// Null for a face outside 0..11.
const FontFace* GetFontFace(int face);
// The private font file of face 29.
const char* GetPrivateFontFile(bool bold);

class CFontMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    ~CFontMgr();

    // The cached font with all five keys equal, else a new one appended to the
    // cache. Null only when no font can be made at all.
    platform::Font* GetFont(int face, int height, int charset, bool bold, bool italic);
    size_t Count() const { return m_entries.size(); }
    const std::vector<FontCacheEntry>& Entries() const { return m_entries; }

private:
    CFontMgr() = default;
    std::vector<FontCacheEntry> m_entries;
};

extern CFontMgr* g_fontMgr;
