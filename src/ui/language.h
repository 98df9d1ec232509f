#pragma once
// The text-input object: every character typed into any edit control is
// edited here while that control has the focus. It holds the edit line (in
// the input code page), the caret and the selection, the input method's
// composition, reading string and candidate list, turns the character, key
// and input-method messages into edits, does the clipboard work, and offers
// the language services the rest of the client uses (stepping over
// double-byte characters, the charset tag of chat texts, the language
// folder's copy of data files). One static instance per class, chosen by
// SetLanguageByServiceType through g_language.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/winmsg.h"

class CLanguage {
public:
    CLanguage();
    virtual ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // --- The input method side (overridden by the language variants). ---
    virtual const char* GetReadingString();
    virtual int32_t GetReadingLength();
    // A key the input method ate.
    virtual void OnReadingKey(uint32_t key) {}
    // The input-method messages; `handled` tells whether the message was one
    // of them. Always answers 0.
    virtual platform::LRESULT OnImeMessage(platform::HWND window, uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam, bool& handled);
    // The next character of a zero-terminated text in the service's code page
    // (a double-byte character is one step; the end stays the end).
    virtual const char* CharNext(const char* text) const;
    // Reads the composition string into the composition text.
    virtual void UpdateComposition(platform::HWND window);
    virtual void OnStartComposition() {}
    virtual void OnEndComposition() {}
    virtual void OnCompositionChanged() {}

    // --- The edit line (positions are byte offsets). ---
    void InsertText(const char* text);
    void DeleteSelection();
    void ClearInput();
    void SetSelection(int32_t anchor, int32_t caret);
    void GetSelection(int32_t& anchor, int32_t& caret) const;
    void SetMasked(bool masked) { m_masked = masked; }
    void MoveCaretLeft();
    void MoveCaretRight();
    void MoveCaretRightBy(int32_t count);
    void MoveCaretLeftBy(int32_t count);
    // The line with a pending composition put in at the caret: what edit
    // controls draw.
    void GetTextWithComposition(std::string& out) const;
    void Copy();
    void Paste();
    void OnChar(uint32_t code);
    // The key's message data comes along from the window procedure; the
    // key table reads only the key and the Shift and Ctrl states.
    void OnKeyDown(uint32_t virtualKey, platform::LPARAM keyData = 0);
    // Candidate i in the input code page; "" past the count. The text lives
    // until the next call.
    const char* GetCandidate(int32_t index);

    // "|%02x" with the charset of the user's language (flag set) or of the
    // keyboard layout's language when charset tagging is on; else "".
    std::string GetCharsetTag(int useUserLanguage) const;
    // For services other than 0, 2 and 20: the language folder's copy of the
    // file when it exists; otherwise the name itself.
    std::string GetLocalizedPath(const std::string& name) const;

    const std::string& GetText() const { return m_text; }
    int32_t GetCaret() const { return m_caret; }
    const std::string& GetCompositionText() const { return m_compositionText; }
    int32_t GetCompositionCursor() const { return m_compositionCursor; }
    bool IsMasked() const { return m_masked; }
    int32_t GetCandidateCount() const { return m_candidateCount; }
    int32_t GetCandidatePageSize() const { return m_candidatePageSize; }
    int32_t GetCandidateSelection() const { return m_candidateSelection; }
    int32_t GetInputCodePage() const { return m_inputCodePage; }
    uint16_t GetKeyboardLanguage() const { return m_keyboardLanguage; }
    uint16_t GetUserLanguage() const { return m_userLanguage; }
    const std::string& GetLanguageFolder() const { return m_languageFolder; }
    // A region chosen at login overrides the user's language: its primary
    // language id and its folder of localised files.
    void SetUserLanguage(uint16_t language, std::string folder) {
        m_userLanguage = language;
        m_languageFolder = std::move(folder);
    }

    // The input method's strings are converted into a buffer of this many
    // bytes; a result inserted from it keeps a byte for its terminator.
    static constexpr size_t kImeBufferBytes = 256;
    static constexpr size_t kImeTextLimit = kImeBufferBytes - 1;

protected:
    // An input-method string (UTF-16) in the input code page, cut at a NUL;
    // "" when its whole conversion is longer than `room` bytes.
    std::string ConvertImeText(const std::u16string& text, size_t room) const;
    // The code page the edit line is kept in: the input code page, or for 0
    // (the system's) the one the service draws its text with.
    int32_t TextCodePage() const;
    void ReadCandidates(platform::HWND window);

    std::vector<uint8_t> m_candidateBuffer;  // the input method's candidate-list record
    int32_t m_candidateCount = 0;
    int32_t m_candidatePageSize = 0;
    int32_t m_candidateSelection = 0;
    std::string m_text;
    int32_t m_caret = 0;
    int32_t m_anchor = 0;
    std::string m_readingText;
    std::string m_compositionText;
    int32_t m_compositionCursor = 0;
    bool m_masked = false;
    uint16_t m_keyboardLanguage = 0;
    int32_t m_inputCodePage = 0;
    std::string m_languageFolder;
    uint16_t m_userLanguage = 9;
    std::string m_candidateText;  // GetCandidate's answer
};

// The GDI charset of a language id's primary language.
int CharsetOfLanguage(uint16_t language);
int CodePageOfLanguage(uint16_t language);
// The next character of a text by the current language's rule (the service's
// code page when no language object exists yet).
const char* LanguageCharNext(const char* text);
