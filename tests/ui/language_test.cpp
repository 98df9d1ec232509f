/*
 * Exercises the single-line text input object: its editing keys, clipboard, input-method messages,
 * code-page handling and the choice of language class per service type. The fixture replaces the
 * clipboard, window manager and key-state source with controllable ones, then drives a CLanguage
 * through key, character and input-method calls and reads back its text and selection. Text is
 * held as code-page bytes, so the expected strings, offsets and lengths count bytes: one Hangul
 * character in CP949 counts as two. The service settings are process-wide globals, so they must be
 * reset around each test and set before the language object that a test examines is built. The
 * last tests work without the fixture, on the Zhuyin reading keys and the Thai lexicon loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/clientinfo.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/ime.h"
#include "platform/path.h"
#include "platform/unicodetext.h"
#include "platform/keystate.h"
#include "platform/messagebox.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"
#include "ui/language.h"
#include "ui/languagearb.h"
#include "ui/languagetc.h"
#include "ui/languageth.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// "한글" (Hangul) in CP949: two double-byte characters.
constexpr const char* kHangul2 = "\xC7\xD1\xB1\xDB";

// Holds UTF-8, while the input line holds code-page bytes, so comparing utf8 with a literal also
// checks the conversion made on copy. GetText fails until something has been stored. SetText and
// GetText do not look at available themselves; a caller has to ask Available first.
struct FakeClipboard : ClipboardStore {
    bool available = true;
    bool hasText = false;
    std::string utf8;
    bool Available() override { return available; }
    bool SetText(const std::string& text) override {
        utf8 = text;
        hasText = true;
        return true;
    }
    bool GetText(std::string& text) override {
        if (!hasText) return false;
        text = utf8;
        return true;
    }
};

// Lets a test choose the focused window by setting a pointer; null means that nothing has the
// focus.
struct FocusWindows : UIWindowMgr {
    UIWindow* focus = nullptr;
    UIWindow* GetFocus() override { return focus; }
};

class LanguageTest : public ::testing::Test {
protected:
    // The globals are reset first because code page 949 would otherwise be overwritten, and the
    // language object is built last, when the code page, clipboard, window manager and key source
    // are all in place. The two previous instances are kept for TearDown to put back.
    void SetUp() override {
        ResetClientInfoSettings();
        g_codePage = 949;
        previousClipboard = SetClipboardStore(&clipboard);
        previousWindows = UIWindowMgr::ReplaceInstance(&windows);
        // The source reads the shift and control fields at the moment it is asked, so a test can
        // change them between calls. It captures the fixture, which is why TearDown has to remove
        // it before the fixture dies.
        SetKeyStateSource([this](int32_t vk) {
            return (vk == VK_SHIFT && shift) || (vk == VK_CONTROL && control);
        });
        language = std::make_unique<CLanguage>();
    }
    void TearDown() override {
        language.reset();
        SetKeyStateSource(nullptr);
        UIWindowMgr::ReplaceInstance(previousWindows);
        SetClipboardStore(previousClipboard);
        ImeDestroyContext(kWindow);
        ResetClientInfoSettings();
    }
    void Type(const std::string& text) { language->InsertText(text.c_str()); }
    // The modifiers are held for this one key and both are released afterwards, so a shift set by
    // hand before the call does not survive it.
    void Key(uint32_t vk, bool withShift = false, bool withControl = false) {
        shift = withShift;
        control = withControl;
        language->OnKeyDown(vk);
        shift = control = false;
    }
    // Expects the message to be taken. Messages that may be passed over, or that need another
    // window, go to OnImeMessage directly instead.
    void Ime(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        bool handled = false;
        language->OnImeMessage(kWindow, message, wParam, lParam, handled);
        EXPECT_TRUE(handled) << message;
    }
    std::pair<int32_t, int32_t> Selection() const {
        int32_t anchor = 0, caret = 0;
        language->GetSelection(anchor, caret);
        return {anchor, caret};
    }

    // Serves just as an identity: ImeSetState stores the input method's state under this handle
    // and OnImeMessage is given the same one, so the two must match.
    HWND const kWindow = reinterpret_cast<HWND>(0x5151);
    FakeClipboard clipboard;
    ClipboardStore* previousClipboard = nullptr;
    FocusWindows windows;
    UIWindowMgr* previousWindows = nullptr;
    bool shift = false, control = false;
    std::unique_ptr<CLanguage> language;
};

}  // namespace

// Offsets are in bytes. With the two-character Hangul text and the caret at 4, backspace removes
// bytes 2 and 3 and leaves the caret at 2, never between the halves of a character.
TEST_F(LanguageTest, EditingKeysAndBackspaceStepByWholeCharacters) {
    struct Case {
        const char* name;
        const char* text;
        int32_t anchor, caret;
        uint32_t vk;  // 0: backspace through OnChar
        bool shift, control;
        const char* after;
        int32_t afterAnchor, afterCaret;
    };
    const Case cases[] = {
        {"backspace deletes only the selection", "abcd", 1, 3, 0, false, false, "ad", 1, 1},
        {"backspace deletes a whole double-byte character", kHangul2, 4, 4, 0, false, false, "\xC7\xD1", 2, 2},
        {"backspace at 0 does nothing", "ab", 0, 0, 0, false, false, "ab", 0, 0},
        {"delete at the end does nothing", "ab", 2, 2, VK_DELETE, false, false, "ab", 2, 2},
        {"delete removes the character after the caret", kHangul2, 0, 0, VK_DELETE, false, false, "\xB1\xDB", 0, 0},
        {"shift+home extends the selection", "abcdef", 5, 5, VK_HOME, true, false, "abcdef", 5, 0},
        {"home collapses", "abcdef", 5, 5, VK_HOME, false, false, "abcdef", 0, 0},
        {"shift+end extends", "abcdef", 1, 1, VK_END, true, false, "abcdef", 1, 6},
        {"ctrl+left does nothing", "abcdef", 3, 3, VK_LEFT, false, true, "abcdef", 3, 3},
        {"left steps over a double-byte character", kHangul2, 4, 4, VK_LEFT, false, false, kHangul2, 2, 2},
        {"shift+right extends by one character", kHangul2, 0, 0, VK_RIGHT, true, false, kHangul2, 0, 2},
        {"up is not handled", "ab", 1, 1, VK_UP, false, false, "ab", 1, 1},
    };
    for (const Case& c : cases) {
        // One language object serves all rows, so the text of the row before has to go first. The
        // selection is set after typing because inserting text moves the caret.
        language->ClearInput();
        Type(c.text);
        language->SetSelection(c.anchor, c.caret);
        // Rows with key 0 send the backspace as a character, and their shift and control columns
        // are not used.
        if (c.vk == 0) {
            language->OnChar(VK_BACK);
        } else {
            Key(c.vk, c.shift, c.control);
        }
        EXPECT_EQ(language->GetText(), c.after) << c.name;
        EXPECT_EQ(Selection(), std::make_pair(c.afterAnchor, c.afterCaret)) << c.name;
    }
}

TEST_F(LanguageTest, CharactersReplaceTheSelectionAndControlCodesAreIgnored) {
    Type("abc");
    language->SetSelection(0, 2);
    language->OnChar('x');
    EXPECT_EQ(language->GetText(), "xc");
    language->OnChar(9);   // tab
    language->OnChar(13);  // enter
    EXPECT_EQ(language->GetText(), "xc");
    // Code 127 is not among the ignored control codes: it is inserted at the caret, which stands
    // at 1 after the x.
    language->OnChar(127);
    // The literal is split because a hex escape takes in every hex digit that follows, so an
    // unsplit c would become part of the escape.
    EXPECT_EQ(language->GetText(), "x\x7F" "c");
    // A double-byte character typed as its lead byte and then its trail byte.
    language->OnChar(0xC7);
    language->OnChar(0xD1);
    EXPECT_EQ(language->GetText(), "x\x7F\xC7\xD1" "c");
    // One byte for x, one for code 127 and two for the double-byte character put the caret at 4,
    // before the c.
    EXPECT_EQ(language->GetCaret(), 4);
}

TEST_F(LanguageTest, SelectionAndCaretMovesStayInsideTheLine) {
    Type("abcd");
    // Both ends are clamped separately to the line: -3 becomes 0 and 999 becomes 4, the length of
    // the text.
    language->SetSelection(-3, 999);
    EXPECT_EQ(Selection(), std::make_pair(0, 4));

    language->SetSelection(0, 2);
    language->MoveCaretRightBy(3);  // past the end: stays, the selection collapses
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    language->SetSelection(0, 2);
    // Set by hand because MoveCaretRightBy is called directly, not through Key. With shift held, a
    // move that would overrun leaves the anchor as well as the caret, so the selection 0 to 2
    // survives.
    shift = true;
    language->MoveCaretRightBy(3);
    shift = false;
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    // From caret 2, a step of 2 lands exactly on the end at 4, which is allowed; the step of 3
    // above would have reached 5.
    language->MoveCaretRightBy(2);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    // A move that is too long is refused whole and not shortened: 4 - 5 is below 0, so the caret
    // stays at 4, while the next move of 4 reaches 0.
    language->MoveCaretLeftBy(5);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    language->MoveCaretLeftBy(4);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(LanguageTest, ClipboardCopyCutPasteAndMasking) {
    Type(std::string("ab") + kHangul2);
    // Bytes 1 to 4 cover b and the first Hangul character, three bytes in all, hence three stars
    // when masked and a four-byte UTF-8 string when not.
    language->SetSelection(1, 4);
    Key('C', false, true);
    EXPECT_EQ(clipboard.utf8, "b\xED\x95\x9C");  // b한
    language->SetMasked(true);
    Key('C', false, true);
    EXPECT_EQ(clipboard.utf8, "***");  // one star per selected byte, never the text
    language->SetMasked(false);

    Key('X', false, true);
    EXPECT_EQ(language->GetText(), "a\xB1\xDB");
    EXPECT_EQ(clipboard.utf8, "b\xED\x95\x9C");
    // The cut leaves the caret at 1, where the selection began, so End is needed for the paste to
    // land after the remaining character. The caret then follows the pasted text, and the next
    // paste goes behind it.
    Key(VK_END);
    Key('V', false, true);
    EXPECT_EQ(language->GetText(), "a\xB1\xDB" "b\xC7\xD1");
    Key(VK_INSERT, true);
    EXPECT_EQ(language->GetText(), "a\xB1\xDB" "b\xC7\xD1" "b\xC7\xD1");

    // Cut deletes the selection even when the clipboard cannot be had.
    clipboard.available = false;
    language->SetSelection(0, 1);
    Key(VK_DELETE, true);
    EXPECT_EQ(language->GetText(), "\xB1\xDB" "b\xC7\xD1" "b\xC7\xD1");
    // The fake still holds the earlier text, so an unchanged line shows that availability is asked
    // before pasting.
    Key('V', false, true);
    EXPECT_EQ(language->GetText(), "\xB1\xDB" "b\xC7\xD1" "b\xC7\xD1");
}

TEST_F(LanguageTest, NothingIsPastedIntoTheMacroDetectorsAnswer) {
    UIWindow answer;
    windows.m_macroDetectorAnswer = &answer;
    windows.focus = &answer;
    clipboard.SetText("123");
    Key('V', false, true);
    Key(VK_INSERT, true);
    EXPECT_EQ(language->GetText(), "");
    // The answer window stays registered and just the focus moves away, which shows that the block
    // depends on that window having the focus, not on its existence.
    windows.focus = nullptr;
    Key('V', false, true);
    EXPECT_EQ(language->GetText(), "123");
}

TEST_F(LanguageTest, CompositionResultAndCandidatesFromTheInputMethod) {
    Type("abcd");
    language->SetSelection(1, 3);
    Ime(WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(language->GetText(), "ad");  // the composition replaces the selection
    // The state holds the composition, its cursor, the result string, the candidate list, the
    // selected candidate and the page size, in that order. The flags in the message's lParam then
    // say which of the strings are to be read.
    ImeSetState(kWindow, ImeState{u"\uD55C", 1, u"", {}, 0, 9});
    Ime(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
    std::string shown;
    // The composition is shown at the caret, between a and d, without being part of the text yet.
    // Its cursor is reported as 1 although the character takes two bytes, so it is not a byte
    // offset.
    language->GetTextWithComposition(shown);
    EXPECT_EQ(shown, "a\xC7\xD1" "d");
    EXPECT_EQ(language->GetCompositionCursor(), 1);
    ImeSetState(kWindow, ImeState{u"", 0, u"\uD55C\uAE00", {}, 0, 9});
    Ime(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(language->GetText(), std::string("a") + kHangul2 + "d");
    Ime(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(language->GetCompositionText(), "");

    // A result while text is selected replaces the selection.
    language->SetSelection(0, 1);
    ImeSetState(kWindow, ImeState{u"", 0, u"z", {}, 0, 9});
    Ime(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(language->GetText(), std::string("z") + kHangul2 + "d");

    // A NUL ends a composition; a result of 256 bytes or more is dropped.
    ImeSetState(kWindow, ImeState{std::u16string(u"x\0y", 3), 0, std::u16string(128, u'\uD55C'), {}, 0, 9});
    // Both strings are read from one message. The result is 128 characters of two bytes, 256 in
    // all, and is refused whole, whereas the 255 bytes sent next are accepted and join the 6
    // already there.
    Ime(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_RESULTSTR);
    EXPECT_EQ(language->GetCompositionText(), "x");
    EXPECT_EQ(language->GetText(), std::string("z") + kHangul2 + "d");
    ImeSetState(kWindow, ImeState{u"", 0, std::u16string(255, u'a'), {}, 0, 9});
    Ime(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(language->GetText().size(), 6u + 255u);

    // Candidates: count, selection, the page size cut to 9; past the count "".
    ImeSetState(kWindow, ImeState{u"", 0, u"", {u"\uD55C", u"a", u"b"}, 2, 12});
    Ime(WM_IME_NOTIFY, IMN_OPENCANDIDATE);
    EXPECT_EQ(language->GetCandidateCount(), 3);
    EXPECT_EQ(language->GetCandidateSelection(), 2);
    EXPECT_EQ(language->GetCandidatePageSize(), 9);
    EXPECT_STREQ(language->GetCandidate(0), "\xC7\xD1");
    EXPECT_STREQ(language->GetCandidate(2), "b");
    EXPECT_STREQ(language->GetCandidate(3), "");
    EXPECT_STREQ(language->GetCandidate(-1), "");
    Ime(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    EXPECT_EQ(language->GetCandidateCount(), 0);

    // Without a context the composition empties and no list is read.
    bool handled = false;
    language->OnImeMessage(nullptr, WM_IME_COMPOSITION, 0, GCS_RESULTSTR, handled);
    language->OnImeMessage(nullptr, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0, handled);
    EXPECT_EQ(language->GetCandidateCount(), 0);
    language->OnImeMessage(kWindow, WM_KEYDOWN, 'A', 0, handled);
    EXPECT_FALSE(handled);
}

// A composition is converted whole into 256 bytes: one that fills them is
// shown, one that does not fit is empty even when a NUL comes early in it.
TEST_F(LanguageTest, CompositionsUpToTheirBufferAreShown) {
    // The limit differs by one from that of a result: a composition of exactly 256 bytes is kept,
    // while a result must stay below 256. The third row converts to 1 + 1 + 400 bytes and so fails
    // before its NUL can cut it, while the last converts to 3 bytes and is then cut to 1.
    const struct {
        const char* name;
        std::u16string composition;
        size_t shownBytes;
    } cases[] = {
        {"256 bytes fill the buffer", std::u16string(128, u'\uD55C'), 256},
        {"257 bytes do not fit", std::u16string(128, u'\uD55C') + u"a", 0},
        {"a NUL early in a string too long", u"x" + std::u16string(1, u'\0') + std::u16string(200, u'\uD55C'), 0},
        {"a NUL in a string that fits", std::u16string(u"x\0y", 3), 1},
    };
    for (const auto& c : cases) {
        ImeSetState(kWindow, ImeState{c.composition, 0, u"", {}, 0, 9});
        Ime(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
        EXPECT_EQ(language->GetCompositionText().size(), c.shownBytes) << c.name;
    }
}

// Typed text is kept in the code page the service draws its text with; a
// character that code page cannot hold is refused, not kept as "?" or as
// bytes of another code page.
TEST_F(LanguageTest, InputIsKeptInTheCodePageTheServiceDrawsWith) {
    struct Case {
        const char* what;
        int32_t service, languageType, codePage;
        std::u16string result;
        std::string kept;
    };
    // One character that does not fit refuses the whole string: a and b are lost along with the
    // Hangul between them. Every row starts from x, so a refused string must leave exactly x.
    const Case cases[] = {
        {"Korean on the English service", 1, 1, 0, u"\uD55C\uAE00", ""},
        {"Latin letters on the English service", 1, 1, 0, u"caf\u00E9", "caf\xE9"},
        {"Korean among Latin letters on the English service", 1, 1, 0, u"a\uD55Cb", ""},
        {"Korean on the Korean service", 0, 0, 949, u"\uD55C\uAE00", kHangul2},
        {"Cyrillic on the Russian service", 14, 1, 1251, u"\u0414\u0430", "\xC4\xE0"},
        {"Korean on the Russian service", 14, 1, 1251, u"\uD55C", ""},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        g_languageType = c.languageType;
        g_codePage = c.codePage;
        // Built anew after the three globals are set, so that each row starts with a language
        // object made under its own service.
        language = std::make_unique<CLanguage>();
        Type("x");
        Ime(WM_IME_STARTCOMPOSITION);
        ImeSetState(kWindow, ImeState{c.result, 0, u"", {}, 0, 9});
        Ime(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
        std::string shown;
        language->GetTextWithComposition(shown);
        EXPECT_EQ(shown, "x" + c.kept) << c.what;
        // The same string is placed as result and as sole candidate, so the candidate message
        // further down reads it from this state without another ImeSetState.
        ImeSetState(kWindow, ImeState{u"", 0, c.result, {c.result}, 0, 9});
        Ime(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        Ime(WM_IME_ENDCOMPOSITION);
        EXPECT_EQ(language->GetText(), "x" + c.kept) << c.what;
        Ime(WM_IME_NOTIFY, IMN_OPENCANDIDATE);
        EXPECT_EQ(std::string(language->GetCandidate(0)), c.kept) << c.what;
        // The clipboard's text takes the same way in.
        clipboard.utf8 = platform::Utf16ToUtf8(c.result);
        // The text is written straight into the fake, so the flag that SetText would raise has to
        // be raised here, or GetText would report an empty clipboard.
        clipboard.hasText = true;
        language->ClearInput();
        Key('V', false, true);
        EXPECT_EQ(language->GetText(), c.kept) << c.what;
    }
}

// The keyboard's language arrives in lParam. It changes the input code page only while tagging is
// on: the second change, to 0x0419, gives 949, the fixture's own code page, and not one belonging
// to that keyboard.
TEST_F(LanguageTest, KeyboardLanguageChangeSetsTheInputCodePageWhenTagging) {
    g_charsetTag = true;
    Ime(WM_INPUTLANGCHANGE, 0, 0x0411);  // Japanese
    EXPECT_EQ(language->GetInputCodePage(), 932);
    EXPECT_EQ(language->GetKeyboardLanguage(), 0x0411);
    EXPECT_EQ(language->GetCharsetTag(0), "|80");
    g_charsetTag = false;
    Ime(WM_INPUTLANGCHANGE, 0, 0x0419);
    EXPECT_EQ(language->GetInputCodePage(), 949);
    EXPECT_EQ(language->GetCharsetTag(0), "");
    EXPECT_EQ(CharsetOfLanguage(0x0C04), 161);  // Chinese (Hong Kong)
    EXPECT_EQ(CharsetOfLanguage(0x0404), 136);
    EXPECT_EQ(CodePageOfLanguage(0x0804), 936);
}

TEST(LanguageServiceTypes, EveryServiceTypeChoosesItsInstanceAndCodePage) {
    RecordingMessageBoxes boxes;
    ResetClientInfoSettings();
    enum Kind { Base, TC, TH, ARB };
    struct Case {
        int32_t service;
        Kind kind;
        int32_t codePage, languageKind;
        int tagging;  // -1 unchanged
    };
    const Case cases[] = {
        {0, Base, 949, 0, -1}, {1, Base, 0, 1, -1},    {2, Base, 932, 2, -1},  {3, TC, 936, 3, -1},
        {4, TC, 950, 4, -1},   {5, TH, 874, 5, -1},    {6, Base, 0, 1, -1},    {7, Base, 0, 1, -1},
        {8, Base, 0, 1, -1},   {9, Base, 0, 1, -1},    {10, Base, 0, 1, 1},    {11, Base, 0, 1, 0},
        {12, Base, 1252, 6, 0}, {13, Base, 0, 1, -1},  {14, Base, 1251, 1, 0}, {15, Base, 1258, 7, 0},
        {16, Base, 0, 1, -1},  {17, Base, 1145, 1, 0}, {18, Base, 1252, 6, 0}, {19, ARB, 1256, 11, -1},
        {20, Base, 0, 1, -1},  {21, Base, 0, 1, -1},
    };
    for (const Case& c : cases) {
        // Running each row with tagging first off and then on separates rows that leave the flag
        // alone (-1) from rows that force it to 0 or 1; a single starting value could not tell
        // these apart.
        for (bool before : {false, true}) {
            boxes.Clear();
            g_serviceType = c.service;
            g_serverType = 0;
            g_charsetTag = before;
            SetLanguageByServiceType();
            // Service 16 and numbers above 20 have no settings row: they raise one message box and
            // end up with code page 0, language type 1 and the base class.
            const bool noRow = c.service == 16 || c.service > 20;
            EXPECT_EQ(boxes.Count(), noRow ? 1u : 0u) << c.service;
            EXPECT_EQ(g_codePage, c.codePage) << c.service;
            EXPECT_EQ(g_languageType, c.languageKind) << c.service;
            EXPECT_EQ(g_charsetTag, c.tagging < 0 ? before : c.tagging == 1) << c.service;
            // The base class is compared by exact type because a dynamic_cast to CLanguage would
            // also succeed for the derived classes.
            const bool kindMatches = c.kind == TC   ? dynamic_cast<CLanguageTC*>(g_language) != nullptr
                                     : c.kind == TH  ? dynamic_cast<CLanguageTH*>(g_language) != nullptr
                                     : c.kind == ARB ? dynamic_cast<CLanguageARB*>(g_language) != nullptr
                                                     : typeid(*g_language) == typeid(CLanguage);
            EXPECT_TRUE(kindMatches) << c.service;
            // This server type turns tagging on whatever the row says, even for rows that switch
            // it off. The loop sets the type back to 0 before the next pass.
            g_serverType = kServerType3;
            SetLanguageByServiceType();
            EXPECT_TRUE(g_charsetTag) << c.service;
        }
    }
    // Relies on the last row, 21, being one without settings. The boxes are cleared on each pass,
    // so ending the table with a known service would leave no box to look at.
    EXPECT_EQ(boxes.Boxes().back().text, "no language setting !!!");
    ResetClientInfoSettings();
}

// Each key belongs to a class with one slot, and the reading lists the slots in class order, not
// typing order. A second key of the same class replaces the first, so typing C after 5 keeps the
// length at 3.
TEST(LanguageVariants, ZhuyinReadingKeysOnePerClass) {
    CLanguageTC tc;
    tc.OnReadingKey('5');
    tc.OnReadingKey('J');
    tc.OnReadingKey(VK_OEM_2);
    EXPECT_EQ(std::string(tc.GetReadingString()), "\xA3\xA4\xA3\xB9\xA3\xB6");  // ㄓㄨㄥ
    EXPECT_EQ(tc.GetReadingLength(), 3);
    tc.OnReadingKey('C');  // same class as 5: ㄏ replaces ㄓ
    EXPECT_EQ(std::string(tc.GetReadingString()), "\xA3\x7E\xA3\xB9\xA3\xB6");
    EXPECT_EQ(tc.GetReadingLength(), 3);
    tc.OnReadingKey(VK_BACK);
    EXPECT_EQ(tc.GetReadingLength(), 2);
    tc.OnEndComposition();
    EXPECT_EQ(tc.GetReadingLength(), 0);

    // The tone key first, then A: ㄇ, an empty medial slot, so the text shows only ㄇ.
    tc.OnReadingKey('3');
    // The length of 2 counts the tone key too, though the text shows one symbol, so length and
    // visible symbols can differ.
    tc.OnReadingKey('A');
    EXPECT_EQ(std::string(tc.GetReadingString()), "\xA3\x76");
    EXPECT_EQ(tc.GetReadingLength(), 2);
    tc.OnCompositionChanged();  // keeps the last key only
    EXPECT_EQ(tc.GetReadingLength(), 1);

    // A key without a symbol alone reads as nothing and is dropped at the next change.
    tc.OnEndComposition();
    tc.OnReadingKey(VK_SPACE);
    EXPECT_EQ(tc.GetReadingLength(), 0);
    tc.OnCompositionChanged();
    EXPECT_TRUE(tc.GetKeys().empty());
}

namespace {
std::string LexiconHeader(uint32_t a, uint32_t b, uint32_t check, uint32_t length) {
    std::string header(CThaiLexicon::kHeaderSize, '\0');
    const uint32_t fields[] = {a, b, check, length};
    // Writes the four values as little-endian 32-bit numbers at offsets 260, 264, 268 and 272,
    // independent of the host's byte order. A check of 10, for example, becomes 0A 00 00 00 at
    // 268. The rest of the header stays zero.
    for (size_t i = 0; i < 4; ++i)
        for (size_t k = 0; k < 4; ++k) header[260 + 4 * i + k] = static_cast<char>((fields[i] >> (8 * k)) & 0xFF);
    return header;
}
}  // namespace

TEST(LanguageVariants, ThaiLexiconHeaderAndBlockAreChecked) {
    TempDir dir;
    // The lexicon is opened by a bare file name, so the working directory must be the temporary
    // one. Being declared after the directory, this object is destroyed before it, and the old
    // working directory is back when the folder goes.
    ScopedWorkingDir work(dir.Path());
    CThaiLexicon lexicon;
    EXPECT_FALSE(lexicon.Load());  // missing
    struct Case {
        std::string bytes;
        bool loads;
    };
    // A length of 6 fails against the 5 bytes present. The length 0xFFFFFFFF covers overflow:
    // added to the block's offset in 32 bits it would wrap to one less than that offset and seem
    // to fit.
    const Case cases[] = {
        {LexiconHeader(3, 4, 4 + 2 * 3, 5) + "abcde", true},
        {LexiconHeader(3, 4, 4 + 3, 5) + "abcde", false},     // the check is B + 2A
        {LexiconHeader(3, 4, 10, 6) + "abcde", false},        // the block runs past the file
        {LexiconHeader(3, 4, 10, 0xFFFFFFFF) + "abcde", false},
        {LexiconHeader(3, 4, 10, 5).substr(0, 279), false},   // short header
        {LexiconHeader(0x80000001u, 4, 6, 5) + "abcde", true},  // B + 2A in 32 bits: 4 + 2 wraps to 6
    };
    for (const Case& c : cases) {
        dir.Write("ftwrk.lex", c.bytes);
        // The load above ran while the file was missing, so remembered path lookups are dropped
        // before the new file is tried.
        platform::ClearPathCache();
        EXPECT_EQ(lexicon.Load(), c.loads);
        // The same lexicon object is used throughout, so a failed load must also empty what an
        // earlier one left: the second row follows a successful load of 5 bytes and expects 0.
        EXPECT_EQ(lexicon.GetData().size(), c.loads ? 5u : 0u);
        EXPECT_EQ(lexicon.GetCountB(), c.loads ? 4u : 0u);
    }
}
