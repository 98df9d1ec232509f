// Reads fuzzed bytes as an embedded font file: the header and the obscured
// font behind it, then the font itself through FreeType as the client adds
// and draws it.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "fontsystem.h"
#include "platform/eotfont.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "scratchdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFontSystem();
    const std::span<const uint8_t> eot(data, size);
    std::vector<uint8_t> font;
    platform::ReadEmbeddedFont(eot, font);
    uint32_t count = 0;
    void* handle = platform::AddEmbeddedFontResource(eot, &count);
    if (!handle) return 0;
    // The family the font names, drawn from the added font.
    ScratchDir();
    {
        std::ofstream out("fuzzed.ttf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    }
    const std::string family = platform::GetFontFileFamilyName("fuzzed.ttf");
    if (!family.empty()) {
        platform::LOGFONTA desc;
        desc.lfHeight = 14;
        std::copy_n(family.data(), std::min(family.size(), sizeof desc.lfFaceName - 1), desc.lfFaceName);
        if (platform::HFONT made = platform::CreateFontIndirectA(&desc)) {
            for (char32_t c : {U'A', U'g', U'\uAC00'}) made->GetGlyph(c);
            platform::DeleteObject(made);
        }
    }
    platform::RemoveFontMemResourceEx(handle);
    return 0;
}
