/*
 * Keeps one edited line with its caret and selection, and feeds it from key presses, the clipboard
 * and the input method. Caret and anchor are byte offsets into m_text; equal offsets mean no
 * selection, and inserting or deleting leaves them equal. Unfinished composition text stays
 * outside m_text, and only a result string enters it, through InsertText. Candidate records are
 * stored raw when the input method announces them and decoded one entry at a time on request. The
 * rest maps language ids to character sets and code pages and picks localized files.
 */
#include "ui/language.h"

#include <algorithm>
#include <cstring>

#include "3dlib/textdc.h"
#include "app/mainwindow.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgformat.h"
#include "base/textutil.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/ime.h"
#include "platform/keystate.h"
#include "platform/userlanguage.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// The input method's strings are read into a buffer of this many bytes.
constexpr uint32_t kLanguageImeReadBytes = 512;
// A candidate-list record larger than this is no list of ours.
constexpr uint32_t kLanguageMaxCandidateRecord = 64 * 1024;
// The record's fixed fields: size, style, count, selection, page start, page size.
constexpr size_t kLanguageCandidateHeader = 24;
// Matches UICandidateWnd::kPageSize, the number of texts that window can hold.
constexpr int32_t kLanguageMaxCandidatePage = 9;
constexpr int32_t kLanguageVietnamCodePage = 1258;

// GetKeyState sets the top bit of its 16-bit answer while the key is down, which makes it
// negative.
bool LanguageShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool LanguageControlDown() { return GetKeyState(VK_CONTROL) < 0; }

// The start of the character before `position` (by whole characters from the start).
int32_t LanguageCharPrev(int codePage, const std::string& text, int32_t position) {
    // In a double-byte code page a trail byte can look like a character of its own, so stepping
    // back from the position is unreliable and the walk starts at the front. For a one-byte
    // character followed by a two-byte one, position 3 gives 1.
    const char* start = text.c_str();
    const char* p = start;
    const char* previous = start;
    while (p - start < position && *p) {
        previous = p;
        p = CharNextExA(codePage, p);
    }
    return static_cast<int32_t>(previous - start);
}

// The call counts in bytes and adds no terminator, so the length comes from its answer, halved to
// UTF-16 units. Zero (no text) and negative answers (errors) both become an empty string.
std::u16string LanguageReadImeString(HIMC context, uint32_t index) {
    char16_t buffer[kLanguageImeReadBytes / 2] = {};
    const int32_t bytes = ImmGetCompositionStringW(context, index, buffer, kLanguageImeReadBytes);
    if (bytes <= 0) return std::u16string();
    return std::u16string(buffer, std::min<size_t>(static_cast<size_t>(bytes) / 2, kLanguageImeReadBytes / 2));
}

}  // namespace

CLanguage::CLanguage() {
    m_keyboardLanguage = LOWORD(GetKeyboardLayout(0));
    m_inputCodePage = g_charsetTag ? CodePageOfLanguage(m_keyboardLanguage) : g_codePage;
    // The low ten bits are the primary language, so every regional variant shares a folder: 0x0407
    // and 0x0807 both give 7. m_userLanguage keeps just this primary id, and any language not
    // listed counts as English.
    switch (UserDefaultLangID() & 0x3FF) {
        case 7: m_languageFolder = "german\\", m_userLanguage = 7; break;
        case 16: m_languageFolder = "italian\\", m_userLanguage = 16; break;
        case 22: m_languageFolder = "portuguese\\", m_userLanguage = 22; break;
        case 31: m_languageFolder = "turkish\\", m_userLanguage = 31; break;
        default: m_languageFolder = "english\\", m_userLanguage = 9; break;
    }
    // Stands after the general choice above so that it overrides it.
    if (g_serviceType == kServiceVietnam) m_inputCodePage = kLanguageVietnamCodePage;
}

CLanguage::~CLanguage() = default;

const char* CLanguage::GetReadingString() { return m_readingText.c_str(); }

int32_t CLanguage::GetReadingLength() { return static_cast<int32_t>(m_readingText.size()); }

const char* CLanguage::CharNext(const char* text) const { return CharNextExA(g_codePage, text); }

int32_t CLanguage::TextCodePage() const {
    // Input code page 0 stands for the system's code page, which here is the
    // client's own CP949. A service that draws its text in another code page
    // (the Latin one of the English service) would then keep typed Korean as
    // CP949 bytes and draw them as other letters: the line is kept in the code
    // page the service draws with instead.
    return m_inputCodePage ? m_inputCodePage : ServiceTextCodePage();
}

// An empty answer can mean refused, too long or really empty; callers cannot tell these apart.
std::string CLanguage::ConvertImeText(const std::u16string& text, size_t room) const {
    // A character the code page cannot hold is refused, not stored as a "?"
    // or as bytes that are drawn as other letters.
    std::string bytes;
    if (!Utf16ToMultiByteHeld(TextCodePage(), text, bytes)) return std::string();
    // The whole string is converted into the buffer: one that does not fit
    // comes out empty, whatever a NUL inside it would leave.
    if (bytes.size() > room) return std::string();
    bytes.resize(strnlen(bytes.c_str(), bytes.size()));  // the text ends at a NUL
    return bytes;
}

void CLanguage::UpdateComposition(HWND window) {
    HIMC context = ImmGetContext(window);
    if (!context) {
        m_compositionText.clear();
        return;
    }
    // The whole composition string is read anew each time, so m_compositionText is replaced and
    // never patched.
    m_compositionText = ConvertImeText(LanguageReadImeString(context, GCS_COMPSTR), kImeBufferBytes);
    ImmReleaseContext(window, context);
}

void CLanguage::ReadCandidates(HWND window) {
    HIMC context = ImmGetContext(window);
    if (!context) {
        m_candidateCount = 0;
        return;
    }
    // Called without a buffer, this answers the size the record needs; the second call below
    // fetches the record itself.
    const uint32_t size = ImmGetCandidateListW(context, 0, nullptr, 0);
    if (size < kLanguageCandidateHeader || size > kLanguageMaxCandidateRecord) {
        m_candidateCount = 0;
        ImmReleaseContext(window, context);
        return;
    }
    if (m_candidateBuffer.size() < size) m_candidateBuffer.resize(size);
    // The buffer only grows, and GetCandidate reads over its full size. Without the clearing, an
    // offset behind a short record could reach texts of an earlier, longer one.
    std::fill(m_candidateBuffer.begin(), m_candidateBuffer.end(), 0);
    ImmGetCandidateListW(context, 0, m_candidateBuffer.data(), size);
    ImmReleaseContext(window, context);
    ByteReader header(m_candidateBuffer.data(), size);
    header.Skip(8);  // size, style
    const uint32_t count = header.U32();
    const uint32_t selection = header.U32();
    header.Skip(4);  // page start
    const uint32_t pageSize = header.U32();
    // Only candidates whose offsets lie inside the record count.
    const uint32_t room = static_cast<uint32_t>((size - kLanguageCandidateHeader) / 4);
    // The offsets follow the fixed fields at four bytes each: a record of 64 bytes has room for
    // (64 - 24) / 4 = 10, so a stated count of 200 becomes 10.
    m_candidateCount = static_cast<int32_t>(std::min(count, room));
    // Capped so that the conversion to a signed number cannot turn negative.
    m_candidateSelection = static_cast<int32_t>(std::min<uint32_t>(selection, 0x7FFFFFFF));
    m_candidatePageSize = static_cast<int32_t>(std::min<uint32_t>(pageSize, kLanguageMaxCandidatePage));
}

// The answer points into m_candidateText and is overwritten by the next call, so a caller that
// collects a page must copy each text. A bad index, a bad offset or a failed conversion gives an
// empty text, not null.
const char* CLanguage::GetCandidate(int32_t index) {
    m_candidateText.clear();
    if (index < 0 || index >= m_candidateCount) return m_candidateText.c_str();
    ByteReader reader(m_candidateBuffer.data(), m_candidateBuffer.size());
    // Entry 2 has its offset at 24 + 8 = 32; that offset counts from the start of the record.
    reader.Seek(kLanguageCandidateHeader + 4 * static_cast<size_t>(index));
    const uint32_t offset = reader.U32();
    if (reader.Failed() || !reader.Seek(offset)) return m_candidateText.c_str();
    std::u16string candidate;
    // The end of the buffer also ends a text that has no terminator.
    while (reader.CanRead(2)) {
        const char16_t c = reader.U16();
        if (c == 0) break;
        candidate.push_back(c);
    }
    std::string bytes;
    // The answer buffer holds 256 bytes: a longer conversion fails, a full one loses its last byte.
    if (Utf16ToMultiByteHeld(TextCodePage(), candidate, bytes) && bytes.size() <= kImeBufferBytes)
        m_candidateText = bytes.substr(0, kImeTextLimit);
    m_candidateText.resize(strnlen(m_candidateText.c_str(), m_candidateText.size()));
    return m_candidateText.c_str();
}

// `handled` tells the caller whether the message was one of those treated here; it is cleared only
// in the default branch.
LRESULT CLanguage::OnImeMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (message) {
        case WM_INPUTLANGCHANGE:
            m_keyboardLanguage = LOWORD(static_cast<uintptr_t>(lParam));
            m_inputCodePage = g_charsetTag ? CodePageOfLanguage(m_keyboardLanguage) : g_codePage;
            break;
        case WM_IME_STARTCOMPOSITION:
            OnStartComposition();
            // The composition takes the place of the selection as soon as it starts, so cancelling
            // it later does not bring the selected text back.
            DeleteSelection();
            break;
        case WM_IME_ENDCOMPOSITION:
            OnEndComposition();
            m_compositionText.clear();
            break;
        case WM_IME_COMPOSITION: {
            const auto flags = static_cast<uint32_t>(lParam);
            // One message can carry several of these flags, so each is tested on its own. When a
            // result arrives together with a new composition, the result is inserted at the caret
            // and the composition then shows behind it, because GetTextWithComposition places it
            // at the moved caret.
            if (flags & GCS_COMPSTR) {
                UpdateComposition(window);
                OnCompositionChanged();
            }
            if (flags & GCS_CURSORPOS) {
                if (HIMC context = ImmGetContext(window)) {
                    // For the cursor position the call's return value is the answer itself, so no
                    // buffer is passed.
                    m_compositionCursor = ImmGetCompositionStringA(context, GCS_CURSORPOS, nullptr, 0);
                    ImmReleaseContext(window, context);
                } else {
                    m_compositionText.clear();
                }
            }
            if (flags & GCS_RESULTSTR) {
                if (HIMC context = ImmGetContext(window)) {
                    // The result is inserted with its terminator: a full buffer leaves it no room.
                    const std::string result =
                        ConvertImeText(LanguageReadImeString(context, GCS_RESULTSTR), kImeTextLimit);
                    ImmReleaseContext(window, context);
                    // A refused result arrives as an empty text: nothing is inserted, but a
                    // selection is still removed.
                    InsertText(result.c_str());
                } else {
                    m_compositionText.clear();
                }
            }
            break;
        }
        case WM_IME_NOTIFY:
            if (wParam == IMN_OPENCANDIDATE || wParam == IMN_CHANGECANDIDATE) {
                ReadCandidates(window);
            } else if (wParam == IMN_CLOSECANDIDATE) {
                // The count alone closes the list: GetCandidate refuses every index at 0, so the
                // old record may stay in the buffer.
                m_candidateCount = 0;
            }
            break;
        default: handled = false; break;
    }
    return 0;
}

// Replaces the selection and leaves the caret behind the new text: in "abcd" with anchor 1 and
// caret 3, inserting "XY" first leaves "ad" and then gives "aXYd" with caret and anchor at 3. Null
// still deletes the selection.
void CLanguage::InsertText(const char* text) {
    DeleteSelection();
    if (!text) return;
    const int32_t length = static_cast<int32_t>(m_text.size());
    // DeleteSelection returns early when caret and anchor are equal, so the caret may still lie
    // outside the line here.
    const int32_t at = std::clamp(m_caret, 0, length);
    const size_t count = std::strlen(text);
    m_text.insert(static_cast<size_t>(at), text, count);
    m_caret = m_anchor = at + static_cast<int32_t>(count);
}

// The selection may run in either direction and past the line: anchor 1 and caret 9 in "abcd"
// erase bytes 1 to 4 and leave "a".
void CLanguage::DeleteSelection() {
    if (m_caret == m_anchor) return;
    const int32_t length = static_cast<int32_t>(m_text.size());
    const int32_t low = std::clamp(std::min(m_caret, m_anchor), 0, length);
    const int32_t high = std::clamp(std::max(m_caret, m_anchor), 0, length);
    m_text.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
    m_caret = m_anchor = low;
}

void CLanguage::ClearInput() {
    if (HIMC context = ImmGetContext(g_hMainWnd)) {
        // Cancels the composition in the input method too; clearing only the members would let it
        // go on composing and deliver its text into the emptied line.
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(g_hMainWnd, context);
    }
    m_text.clear();
    m_readingText.clear();
    m_compositionText.clear();
    m_caret = m_anchor = 0;
    m_candidateCount = 0;
}

// Limits both ends to the line but does not move them to a character start, so callers must pass
// offsets that do not split a two-byte character.
void CLanguage::SetSelection(int32_t anchor, int32_t caret) {
    const int32_t length = static_cast<int32_t>(m_text.size());
    m_anchor = std::clamp(anchor, 0, length);
    m_caret = std::clamp(caret, 0, length);
}

void CLanguage::GetSelection(int32_t& anchor, int32_t& caret) const {
    anchor = m_anchor;
    caret = m_caret;
}

// Moves only the caret. Leaving the anchor lets OnKeyDown extend a selection with Shift and lets
// OnChar select the character that Backspace erases; a caller that wants a plain move sets the
// anchor itself.
void CLanguage::MoveCaretLeft() {
    if (m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
        return;
    }
    m_caret = LanguageCharPrev(TextCodePage(), m_text, std::min(m_caret, static_cast<int32_t>(m_text.size())));
}

void CLanguage::MoveCaretRight() {
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (m_caret == length) return;
    // A caret before the line would read the character before it.
    if (m_caret > length || m_caret < 0) {
        m_caret = m_caret < 0 ? 0 : length;
        return;
    }
    const char* at = m_text.c_str() + m_caret;
    // Steps over a whole character, two bytes for a double-byte one, in the code page that m_text
    // is kept in.
    m_caret = static_cast<int32_t>(CharNextExA(TextCodePage(), at) - m_text.c_str());
}

// The count is in bytes and is not fitted to character starts. A step that would leave the line is
// dropped whole, not shortened: caret 3 in a line of 5 stays at 3 for a count of 4. The 64-bit
// sums keep large counts from overflowing.
void CLanguage::MoveCaretRightBy(int32_t count) {
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (m_caret == length) return;
    if (m_caret > length) {
        m_caret = length;
    } else if (static_cast<int64_t>(m_caret) + count <= length && static_cast<int64_t>(m_caret) + count >= 0) {
        m_caret += count;
    }
    if (!LanguageShiftDown()) m_anchor = m_caret;
}

// Mirrors MoveCaretRightBy. A negative count moves right, which is why the end of the line is
// tested as well: caret 3, count -4 and length 5 would give 7, so the caret stays.
void CLanguage::MoveCaretLeftBy(int32_t count) {
    if (m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
    } else if (static_cast<int64_t>(m_caret) - count >= 0 &&
               static_cast<int64_t>(m_caret) - count <= static_cast<int64_t>(m_text.size())) {
        m_caret -= count;
    }
    if (!LanguageShiftDown()) m_anchor = m_caret;
}

// Builds the line as it is to be shown, without changing m_text: "abcd" with caret 2 and
// composition "X" gives "abXcd".
void CLanguage::GetTextWithComposition(std::string& out) const {
    if (&out != &m_text) out = m_text;
    if (m_compositionText.empty()) return;
    const size_t at = static_cast<size_t>(std::clamp(m_caret, 0, static_cast<int32_t>(out.size())));
    out.insert(at, m_compositionText);
}

void CLanguage::Copy() {
    if (m_caret == m_anchor) return;
    if (!OpenClipboard(g_hMainWnd)) return;
    const int32_t length = static_cast<int32_t>(m_text.size());
    const int32_t low = std::clamp(std::min(m_caret, m_anchor), 0, length);
    const int32_t high = std::clamp(std::max(m_caret, m_anchor), 0, length);
    std::string selected = m_text.substr(static_cast<size_t>(low), static_cast<size_t>(high - low));
    // A masked line gives its length away but not its text: one asterisk goes out per byte, so a
    // two-byte character gives two.
    if (m_masked) selected.assign(selected.size(), '*');
    // The clipboard has to be open and emptied before new text is set, which also drops what other
    // formats it held.
    EmptyClipboard();
    SetClipboardText(TextCodePage(), selected);
    CloseClipboard();
}

void CLanguage::Paste() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        UIWindow* focus = windows->GetFocus();
        // Nothing can be pasted into this answer window, while typing through OnChar still works.
        // The null test matters: with no focus and no such window the two pointers would be equal
        // and every paste would be refused.
        if (focus && focus == windows->m_macroDetectorAnswer) return;
    }
    if (!OpenClipboard(g_hMainWnd)) return;
    std::string text;
    // The text is fetched in the line's own code page, so its bytes can join m_text directly.
    if (GetClipboardText(TextCodePage(), text)) InsertText(text.c_str());
    CloseClipboard();
}

void CLanguage::OnChar(uint32_t code) {
    if (code < 32 && code != VK_BACK) return;
    if (code == VK_BACK) {
        // Without a selection, moving the caret off the anchor selects the character before it,
        // and DeleteSelection erases it. At the start of the line the caret stays, so nothing is
        // erased.
        if (m_caret == m_anchor) MoveCaretLeft();
        DeleteSelection();
        return;
    }
    char bytes[5] = {};
    // The code may carry up to four bytes, the lowest first: 0xA1B0 inserts B0 and then A1. The
    // first zero byte ends the text, and the fifth array element guarantees a terminator.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    InsertText(bytes);
}

void CLanguage::OnKeyDown(uint32_t virtualKey, platform::LPARAM /*keyData*/) {
    const int32_t length = static_cast<int32_t>(m_text.size());
    // Shift is tested before Control, so with both held the Shift keys apply. The moves here leave
    // the anchor alone, which extends the selection.
    if (LanguageShiftDown()) {
        switch (virtualKey) {
            case VK_HOME: m_caret = 0; break;
            case VK_END: m_caret = length; break;
            case VK_LEFT: MoveCaretLeft(); break;
            case VK_RIGHT: MoveCaretRight(); break;
            case VK_DELETE:
                // Copy must come first, since it reads the selection that the next call erases.
                // Without a selection both do nothing.
                Copy();
                DeleteSelection();
                break;
            case VK_INSERT: Paste(); break;
            default: break;
        }
        return;
    }
    if (LanguageControlDown()) {
        switch (virtualKey) {
            case 'C': Copy(); break;
            case 'V': Paste(); break;
            case 'X':
                Copy();
                DeleteSelection();
                break;
            default: break;
        }
        return;
    }
    switch (virtualKey) {
        case VK_HOME: m_caret = m_anchor = 0; break;
        case VK_END: m_caret = m_anchor = length; break;
        case VK_LEFT:
            MoveCaretLeft();
            m_anchor = m_caret;
            break;
        case VK_RIGHT:
            MoveCaretRight();
            m_anchor = m_caret;
            break;
        case VK_DELETE:
            // The forward twin of Backspace: the caret moves right to select one character, and at
            // the end of the line nothing is selected.
            if (m_caret == m_anchor) MoveCaretRight();
            DeleteSelection();
            break;
        default: break;
    }
}

// The tag is a bar and the character set in two hex digits: keyboard language 0x0412 has primary
// language 18, character set 129, and gives "|81". It is empty when the client uses no tags.
std::string CLanguage::GetCharsetTag(int useUserLanguage) const {
    if (!g_charsetTag) return std::string();
    const uint16_t language = useUserLanguage ? m_userLanguage : m_keyboardLanguage;
    return FormatMsgCut(19, "|%02x", CharsetOfLanguage(language));
}

std::string CLanguage::GetLocalizedPath(const std::string& name) const {
    // These services use the plain names and skip the lookup.
    if (g_serviceType == kServiceKorea || g_serviceType == kServiceJapan || g_serviceType == kServiceEu) return name;
    std::string localized = m_languageFolder + name;
    // The path is built in a buffer of 260 bytes; a longer one would overrun it.
    if (localized.size() >= 260) return name;
    bool exists = false;
    // Names containing ".txt" or ".xml" are looked up through CFile, all others through the
    // resource manager. If the localized file is not found, or there is no resource manager, the
    // plain name is the answer.
    if (name.find(".txt") != std::string::npos || name.find(".xml") != std::string::npos) {
        exists = CFile::IsExist(localized, false);
    } else if (CResMgr* resMgr = InstanceCResMgr()) {
        exists = resMgr->IsExistString(localized);
    }
    return exists ? localized : name;
}

const char* LanguageCharNext(const char* text) {
    return g_language ? g_language->CharNext(text) : CharNextExA(g_codePage, text);
}

// Splits the id into its low ten bits, the primary language, and the sublanguage above them. Only
// primary language 4 needs the second part: 0x0404 has sub 1 and gives 136, 0x0804 has sub 2 and
// gives 134. A language not listed gives 0.
int CharsetOfLanguage(uint16_t language) {
    const int primary = language & 0x3FF;
    const int sub = language >> 10;
    switch (primary) {
        case 1: return 178;
        case 2: case 25: case 34: case 35: return 204;
        case 4: return sub == 1 ? 136 : sub == 2 ? 134 : 161;
        case 5: case 14: case 21: case 24: case 26: case 27: case 36: case 47: return 238;
        case 8: return 161;
        case 13: return 177;
        case 17: return 128;
        case 18: return 129;
        case 30: return 222;
        case 31: return 162;
        case 37: case 38: case 39: return 186;
        case 42: return 163;
        default: return 0;
    }
}

int CodePageOfLanguage(uint16_t language) { return CodePageOfCharset(CharsetOfLanguage(language)); }
