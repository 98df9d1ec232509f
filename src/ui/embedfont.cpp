#include "ui/embedfont.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <iterator>

#include "base/msgformat.h"
#include "platform/eotfont.h"
#include "platform/font.h"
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
// The platform's reader of embedded font files, as the font back end.
void* LoadEmbeddedFontFile(std::span<const uint8_t> file, uint32_t* faces, bool* faceLoaded) {
    platform::EotResult why = platform::EotResult::Ok;
    void* handle = platform::AddEmbeddedFontResource(file, faces, &why);
    if (faceLoaded) *faceLoaded = why == platform::EotResult::FaceLoaded;
    return handle;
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

CEmbedFont::~CEmbedFont() {
    for (void* handle : m_handles) platform::RemoveFontMemResourceEx(handle);
}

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

int CEmbedFont::LoadFont(uintptr_t* fontRef, const char* fileName, const std::string& path) {
    if (fontRef) *fontRef = 0;
    if (!m_library) return -2;
    if (std::find(m_loadedPaths.begin(), m_loadedPaths.end(), path) != m_loadedPaths.end()) return 2;
    const std::optional<std::string> read =
        platform::ReadPlainFile(path, kMaxFontFileSize + 1);
    if (!read || read->empty() || read->size() > kMaxFontFileSize) return -2;
    std::vector<uint8_t> bytes(read->begin(), read->end());
    uint32_t faces = 0;
    bool faceLoaded = false;
    void* handle = m_library(bytes, &faces, &faceLoaded);
    if (!handle) return faceLoaded ? 2 : -2;
    m_handles.push_back(handle);
    m_loadedPaths.push_back(path);
    if (fontRef) *fontRef = reinterpret_cast<uintptr_t>(handle);
    return 1;
}
