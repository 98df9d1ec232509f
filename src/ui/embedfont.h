#pragma once
// Makes the client's embedded font files usable by this process only, without
// installing them: the nine faces of the home service, loaded once at
// start-up from "System\Font" under the working folder.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CEmbedFont;
extern CEmbedFont* g_embedFont;

class CEmbedFont {
public:
    static constexpr size_t kReferenceSize = 256;  // 255 bytes and the terminator

    // Makes the one instance into g_embedFont (false when there is one).
    static bool CreateInstance();
    // Frees the loaded faces' handles and the instance.
    static void Release();

    // Copies the text (at most 255 bytes) as the reference handed with every load.
    static void SetReferenceString(const char* text);
    // A font file is missing: the box is shown and the run must end (exit
    // code 0). The start-up caller unwinds and ends it, so that everything
    // made so far is released in order.
    static constexpr int kMissingFileEndsRun = -100;
    // Loads "System\Font\<file>" under the working folder. A missing file shows
    // "<path> 파일 없음!" and answers kMissingFileEndsRun; otherwise LoadFont's
    // answer (0 without an instance).
    static int LoadFontFile(uintptr_t* fontRef, const char* fileName);

    // 1 loaded, 2 the face was loaded already, -2 without a font back end,
    // when the file cannot be opened or the back end cannot read it.
    int LoadFont(uintptr_t* fontRef, const char* fileName, const std::string& path);

    // The font back end: takes an embedded font file's bytes and makes its
    // font usable by this process (null when it cannot, with `faceLoaded` set
    // when its face was loaded already); the platform's reader unless
    // replaced. Without one every load answers -2.
    using FontLibrary = void* (*)(std::span<const uint8_t> file, uint32_t* faces, bool* faceLoaded);
    void SetLibrary(FontLibrary library) { m_library = library; }

    const char* GetReferenceString() const { return m_reference; }
    virtual ~CEmbedFont();

private:
    CEmbedFont();

    FontLibrary m_library = nullptr;
    char m_reference[kReferenceSize] = {};
    std::vector<std::string> m_loadedPaths;
    std::vector<void*> m_handles;
};
