// The input method's windows fed by a real IBus engine: keys pushed at the
// main window go through the engine before the program sees them, and the
// candidate list (window 51), the composition and the reading (window 85)
// follow what the engine says, through the real window procedure, pump,
// text-input object, window manager and edit control.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/mainwindow.h"
#include "base/clientinfo.h"
#include "platform/codepage.h"
#include "platform/ime.h"
#include "platform/ibus_context.h"
#include "platform/window.h"
#include "private_ibus.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uieditctrl.h"
#include "ui/imewindows.h"
#include "ui/language.h"
#include "ui/languagemakers.h"
#include "ui/languagetc.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// One daemon for the program, started before the window layer first asks
// for the desktop's input method.
class IBusDaemonEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        daemon_ = std::make_unique<PrivateIBusDaemon>();
        if (!daemon_->Start(why_)) {
            daemon_.reset();
            return;
        }
        setenv("IBUS_ADDRESS", daemon_->Address().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("IBUS_ADDRESS");
        daemon_.reset();
    }
    static PrivateIBusDaemon* Daemon() { return daemon_.get(); }
    static const std::string& Why() { return why_; }

private:
    static inline std::unique_ptr<PrivateIBusDaemon> daemon_;
    static inline std::string why_;
};

const auto* const kDaemonEnvironment = ::testing::AddGlobalTestEnvironment(new IBusDaemonEnvironment);

// A candidate as the text-input object hands it on: "" when the code page
// does not hold it.
std::string InCodePage(int codePage, const std::u16string& text) {
    std::string bytes;
    return Utf16ToMultiByteHeld(codePage, text, bytes) ? bytes : std::string();
}

class EngineWindowsTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        if (!IBusDaemonEnvironment::Daemon()) GTEST_SKIP() << IBusDaemonEnvironment::Why();
        savedLanguage = g_language;
        windows.SetScreenSize(1024, 768);
        RegisterImeWindows();
        InstallLanguageMakers();
        WindowDesc desc;
        desc.visible = false;
        desc.proc = WndProc;
        g_hMainWnd = CreateAppWindow(desc);
        ASSERT_NE(g_hMainWnd, nullptr);
        ASSERT_NE(InputEngine(), nullptr) << "the window layer did not take the daemon:\n"
                                          << IBusDaemonEnvironment::Daemon()->Log();
        edit = Adopt(MakeEditLine());
        edit->Move(20, 200);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            windows.SetFocus(nullptr);
            DestroyWindow(g_hMainWnd);
            g_hMainWnd = nullptr;
            if (g_language) g_language->ClearInput();
            g_language = savedLanguage;
            ImeKeepReadingApart(false);
        }
        ControlTest::TearDown();
    }
    static std::unique_ptr<UIEditCtrl> MakeEditLine() {
        auto line = std::make_unique<UIEditCtrl>();
        line->Create(300, 18);
        line->m_maxLength = 200;
        return line;
    }
    // Puts the engine on and waits until the daemon has started it.
    void UseEngine(const std::string& name) {
        InputEngine()->SetEngine(name);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (InputEngine()->EngineName() != name && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(InputEngine()->EngineName(), name) << IBusDaemonEnvironment::Daemon()->Log();
    }
    // A key as a keyboard gives it: down, the text it types (if any), up.
    void Press(SDL_Keycode key, SDL_Scancode scan, const char* text = nullptr) {
        const uint32_t id = SDL_GetWindowID(GetSdlWindow(g_hMainWnd));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scan;
        SDL_PushEvent(&e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            t.text.windowID = id;
            std::strncpy(t.text.text, text, sizeof t.text.text - 1);
            SDL_PushEvent(&t);
        }
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        // The engine answers each key before the pump goes on.
        PumpMessages();
        edit->OnDraw();
    }
    void Letter(char c) {
        const char text[2] = {c, 0};
        Press(c, static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), text);
    }
    std::string Shown() const {
        std::string shown;
        g_language->GetTextWithComposition(shown);
        return shown;
    }
    UICandidateWnd* Candidates() {
        return dynamic_cast<UICandidateWnd*>(windows.GetWindow(UIWindowMgr::WID_CANDIDATE));
    }
    // The engine's candidates of one page of nine as the program's code page has them.
    std::vector<std::string> EnginePage(int page, int codePage) const {
        const std::vector<std::u16string>& all = InputEngine()->View().candidates;
        std::vector<std::string> out;
        for (size_t i = static_cast<size_t>(page) * 9; i < all.size() && out.size() < 9; ++i)
            out.push_back(InCodePage(codePage, all[i]));
        return out;
    }
    static std::vector<std::string> WindowPage(const UICandidateWnd& window) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < window.GetPage().count; ++i)
            out.push_back(window.GetCandidates()[static_cast<size_t>(i)]);
        return out;
    }

    UIEditCtrl* edit = nullptr;
    CLanguage* savedLanguage = nullptr;
};

}  // namespace

// Korean: a syllable composed in the line, the hanja key opens the game's
// candidate list beside the line with the engine's candidates nine to a page,
// the page key turns the page, a number picks the candidate of that page and
// it lands in the line.
TEST_F(EngineWindowsTest, HanjaCandidatesOpenPageAndAPickLandsInTheLine) {
    g_serviceType = kServiceKorea;
    SetLanguageByServiceType();
    windows.SetFocus(edit);
    UseEngine("hangul");
    Press(SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), SDL_SCANCODE_LANG1);  // the Korean/English key: Korean input
    Letter('g');
    Letter('k');
    Letter('s');
    EXPECT_EQ(Shown(), "\xC7\xD1") << "the syllable is composed in the line";  // 한
    EXPECT_EQ(g_language->GetText(), "");
    EXPECT_EQ(Candidates(), nullptr);

    Press(SDLK_F9, SDL_SCANCODE_F9);  // the hanja key
    UICandidateWnd* list = Candidates();
    ASSERT_NE(list, nullptr) << "the engine's candidates open the game's list";
    ASSERT_GT(InputEngine()->View().candidates.size(), 9u) << "a list of more than one page";
    EXPECT_EQ(WindowPage(*list), EnginePage(0, 949));
    EXPECT_EQ(list->GetPage().count, 9);
    EXPECT_EQ(list->GetPage().page, 0);
    EXPECT_GT(list->GetPage().pageLimit, 0);
    // Beside the line: below it, at the composition's start.
    int32_t x = 0, y = edit->GetHeight() + 6;
    edit->GetScreenPos(x, y);
    EXPECT_EQ(list->GetY(), y);
    EXPECT_GE(list->GetX(), x);
    EXPECT_LT(list->GetX(), x + edit->GetWidth());

    Press(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
    list = Candidates();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPage().page, 1) << "the page key turns the page";
    EXPECT_EQ(WindowPage(*list), EnginePage(1, 949));
    const std::string third = EnginePage(1, 949).at(2);
    ASSERT_FALSE(third.empty()) << "the engine's third candidate of the page is held by the code page";

    Press(SDLK_3, SDL_SCANCODE_3, "3");
    EXPECT_EQ(Candidates(), nullptr) << "a pick closes the list";
    EXPECT_EQ(g_language->GetText(), third) << "the third candidate of the page, and not the digit";
    EXPECT_EQ(Shown(), third);

    // A space ends the next syllable: the engine commits it and hands the
    // space back, which then types as the program's own character.
    windows.m_textInput = true;
    Letter('g');
    Letter('k');
    Press(SDLK_SPACE, SDL_SCANCODE_SPACE, " ");
    EXPECT_EQ(g_language->GetText(), third + "\xC7\xCF ");  // 하 and the space
    EXPECT_EQ(Shown(), g_language->GetText());

    // Back to Latin letters: they type as characters again.
    Press(SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), SDL_SCANCODE_LANG1);
    Letter('x');
    EXPECT_EQ(g_language->GetText(), third + "\xC7\xCF x");
}

// A composition left behind by a focus change stays in the line it was typed
// in (that line keeps what it showed) and goes nowhere else: the engine's
// answer to the cancel (committing what it held) is not typed into the next
// line, while what is typed there after it is.
TEST_F(EngineWindowsTest, ACompositionLeftByAFocusChangeIsNotTypedIntoTheNextLine) {
    g_serviceType = kServiceKorea;
    SetLanguageByServiceType();
    UIEditCtrl* other = Adopt(MakeEditLine());
    other->Move(20, 240);
    windows.SetFocus(edit);
    UseEngine("hangul");
    Press(SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), SDL_SCANCODE_LANG1);  // Korean input
    Letter('g');
    Letter('k');
    Letter('s');
    ASSERT_EQ(Shown(), "\xC7\xD1");  // 한 being composed
    windows.SetFocus(other);
    PumpMessages();
    Letter('k');  // ㅏ
    EXPECT_EQ(g_language->GetText(), "") << "the cancelled syllable is not committed into the other line";
    EXPECT_EQ(Shown(), "\xA4\xBF");
    Press(SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), SDL_SCANCODE_LANG1);  // back to Latin letters
    EXPECT_EQ(edit->GetText(), "\xC7\xD1");
}

// Traditional Chinese: the phonetic keys the engine eats show in the reading
// window while the syllable is typed, kept out of the line; the tone makes
// the character, which Enter puts in the line, and the window closes.
TEST_F(EngineWindowsTest, PhoneticReadingShowsInItsWindowWhileTyped) {
    if (!IBusEngineInstalled("chewing")) GTEST_SKIP() << "ibus-chewing is not installed (scripts/install-deps)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the phonetic engine needs a display (run under Xvfb)";
    g_serviceType = 4;  // the traditional Chinese service
    SetLanguageByServiceType();
    ASSERT_NE(dynamic_cast<CLanguageTC*>(g_language), nullptr);
    // The keyboard's language is Chinese (Taiwan): the line is kept in the service's code page.
    WndProc(g_hMainWnd, WM_INPUTLANGCHANGE, 0, 0x0404);
    ASSERT_EQ(g_language->GetInputCodePage(), 950);
    windows.SetFocus(edit);
    UseEngine("chewing");
    Press(SDLK_5, SDL_SCANCODE_5, "5");
    Press(SDLK_j, SDL_SCANCODE_J, "j");
    Press(SDLK_SLASH, SDL_SCANCODE_SLASH, "/");
    EXPECT_NE(windows.GetWindow(UIWindowMgr::WID_READING), nullptr) << "the reading window shows the keys";
    EXPECT_EQ(g_language->GetReadingLength(), 3);
    EXPECT_EQ(std::string(g_language->GetReadingString(), 6), "\xA3\xA4\xA3\xB9\xA3\xB6");  // ㄓㄨㄥ in Big5
    EXPECT_EQ(Shown(), "") << "the reading is not in the line";

    Press(SDLK_3, SDL_SCANCODE_3, "3");  // the tone: the syllable becomes a character (種)
    ASSERT_FALSE(InputEngine()->View().preedit.empty());
    const std::string character = InCodePage(950, InputEngine()->View().preedit);
    EXPECT_EQ(Shown(), character);
    EXPECT_EQ(g_language->GetText(), "");

    Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(g_language->GetText(), character) << "Enter puts the character in the line";
    EXPECT_EQ(g_language->GetReadingLength(), 0);
    EXPECT_EQ(windows.GetWindow(UIWindowMgr::WID_READING), nullptr) << "no reading, no window";
}

// A daemon that stops answering costs one key the bound's wait; that key and
// the ones after it reach the line as typed, without waiting again. (Last in
// the program: the daemon is given up for good.)
TEST_F(EngineWindowsTest, AHungDaemonIsGivenUpAfterOneKeyAndTheKeysGoOnAsTyped) {
    g_serviceType = kServiceKorea;
    SetLanguageByServiceType();
    windows.SetFocus(edit);
    UseEngine("hangul");
    Letter('x');
    ASSERT_EQ(g_language->GetText(), "x");
    ASSERT_TRUE(InputEngine()->Alive());
    IBusDaemonEnvironment::Daemon()->Freeze(true);
    Letter('a');
    const bool workingAfterTheStall = InputEngine()->Alive();
    Letter('b');
    IBusDaemonEnvironment::Daemon()->Freeze(false);
    EXPECT_FALSE(workingAfterTheStall);
    EXPECT_EQ(g_language->GetText(), "xab");
}
