#include "ui/embedfont.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <unistd.h>

#include "base/msgformat.h"
#include "platform/eotfont.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "platform/plainfile.h"

CEmbedFont* g_embedFont = nullptr;

namespace {
// "%s 파일 없음!" ("file missing") in CP949.
constexpr const char* kFontMissingFormat = "%s \xc6\xc4\xc0\xcf \xbe\xf8\xc0\xbd!";
constexpr const char* kFontFolder = "\\System\\Font\\";
// A font file larger than this is no font of ours.
constexpr size_t kMaxFontFileSize = 64u << 20;
}  // namespace

namespace {
// The platform's reader of embedded font files, as the font back end. The
// reference string binds fonts to the publisher's pages; this reader makes
// any font it can read usable.
int32_t LoadEmbeddedFontFile(std::span<const uint8_t> file, const char*, void** font) {
    platform::EotResult why = platform::EotResult::Ok;
    uint32_t faces = 0;
    *font = platform::AddEmbeddedFontResource(file, &faces, &why);
    if (*font) return CEmbedFont::kLibraryLoaded;
    return why == platform::EotResult::FaceLoaded ? CEmbedFont::kLibraryFontExists : CEmbedFont::kLibraryFontDataInvalid;
}
}  // namespace

CEmbedFont::CEmbedFont() : m_library(LoadEmbeddedFontFile) {}

bool CEmbedFont::CreateInstance() {
    if (g_embedFont) return false;
    g_embedFont = new CEmbedFont();
    return true;
}

void CEmbedFont::Release() {
    delete g_embedFont;
    g_embedFont = nullptr;
}

CEmbedFont::~CEmbedFont() = default;

void CEmbedFont::SetReferenceString(const char* text) {
    if (!g_embedFont || !text) return;
    const size_t length = strnlen(text, kReferenceSize - 1);
    std::memcpy(g_embedFont->m_reference, text, length);
    g_embedFont->m_reference[length] = '\0';
}

int CEmbedFont::LoadFontFile(uintptr_t* fontRef, const char* fileName) {
    const std::string relative = std::string(kFontFolder + 1) + (fileName ? fileName : "");
    const std::string path = platform::ResolveDataPath(relative);
    const int probe = platform::OpenPlainFileDescriptor(path);
    if (probe >= 0) ::close(probe);
    if (probe < 0) {
        const std::string shown = std::filesystem::current_path().string() + kFontFolder + (fileName ? fileName : "");
        platform::MessageBoxA(nullptr, FormatMsgCut(512, kFontMissingFormat, shown), "Error", platform::MB_OK);
        return kMissingFileEndsRun;
    }
    if (!g_embedFont) return 0;
    return g_embedFont->LoadFont(fontRef, fileName, path);
}

int CEmbedFont::MapLibraryStatus(int32_t status) {
    if (status < 0) return -2;
    switch (status) {
        case kLibraryLoaded: return 1;
        case kLibraryFontExists:
        case kLibraryFontNameExists: return 2;
        case 256: return -5;
        case kLibraryFontDataInvalid: return -4;
        case 282:
        case 284: return -3;
        default: return -1;
    }
}

// The file name named the font's family to the embedding call; the reader
// here takes the family from the file itself.
int CEmbedFont::LoadFont(uintptr_t* fontRef, const char*, const std::string& path) {
    if (fontRef) *fontRef = 0;
    if (!m_library) return -2;
    const std::optional<std::string> read = platform::ReadPlainFile(path, kMaxFontFileSize + 1);
    if (!read || read->size() > kMaxFontFileSize) return -2;
    const std::vector<uint8_t> bytes(read->begin(), read->end());
    void* font = nullptr;
    const int32_t status = m_library(bytes, m_reference, &font);
    if (fontRef) *fontRef = reinterpret_cast<uintptr_t>(font);
    return MapLibraryStatus(status);
}
