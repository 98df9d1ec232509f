#pragma once
// Makes the client's embedded font files usable by this process only, without
// installing them: the nine faces of the home service, loaded once at
// start-up from "System\Font" under the working folder.
#include <cstdint>
#include <span>
#include <string>

class CEmbedFont;
extern CEmbedFont* g_embedFont;

class CEmbedFont {
public:
    static constexpr size_t kReferenceSize = 256;  // 255 bytes and the terminator

    // Makes the one instance into g_embedFont (false when there is one).
    static bool CreateInstance();
    // Frees the instance; the fonts it loaded stay usable until the process ends.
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

    // 1 loaded, 2 the font or its name exists already, -2 without a font
    // back end, when the file cannot be opened or the back end answers a
    // negative status; -3, -4, -5 or -1 for the back end's other failures
    // (MapLibraryStatus).
    int LoadFont(uintptr_t* fontRef, const char* fileName, const std::string& path);

    // The font back end, as the font embedding call: takes an embedded font
    // file's bytes and the reference string the fonts are bound to, makes the
    // font usable by this process, puts its handle into `font` and answers the
    // call's status: 0 loaded, else the reason it was not. The platform's
    // reader unless replaced; without one every load answers -2.
    using FontLibrary = int32_t (*)(std::span<const uint8_t> file, const char* reference, void** font);
    void SetLibrary(FontLibrary library) { m_library = library; }

    // The back end's statuses that this client tells apart.
    static constexpr int32_t kLibraryLoaded = 0;
    static constexpr int32_t kLibraryFontExists = 270;
    static constexpr int32_t kLibraryFontNameExists = 271;
    static constexpr int32_t kLibraryFontDataInvalid = 258;
    // LoadFont's answer for a back end status.
    static int MapLibraryStatus(int32_t status);

    const char* GetReferenceString() const { return m_reference; }
    virtual ~CEmbedFont();

private:
    CEmbedFont();

    FontLibrary m_library = nullptr;
    char m_reference[kReferenceSize] = {};
};
