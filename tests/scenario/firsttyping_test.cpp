// The sample world's first minutes as a newcomer meets them, driven through
// the real program against the sample server: Korean typed into the English
// service's login id and chat line, and the character list's information
// panel for each of the two characters.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace {

using sample::SampleServer;

// Gives null while the window manager does not exist, while no window has this id, or when the
// window found is not a W. Conditions can therefore ask for a window before the client has opened
// it and simply stay false.
template <typename W>
W* TypingWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

// Turns a point inside the window into a screen point by adding the offset of the window and of
// each parent above it. Point (10, 5) in a control at (20, 30) whose parent sits at (100, 200)
// becomes (130, 235). A null window gives the point back unchanged.
std::pair<int, int> TypingScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

// Does nothing for a null window or one without width, so a missing target shows up as the next
// step never being reached.
void TypingClickMiddle(const UIWindow* window) {
    if (!window || window->GetWidth() <= 0) return;
    const auto [x, y] = TypingScreenPoint(window, window->GetWidth() / 2, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

// Both lookups are made anew on each call, so no step holds a window pointer that the client may
// have destroyed since.
UILoginWnd* TypingLogin() { return TypingWindow<UILoginWnd>(UILoginWnd::kWindowId); }
UINewSelectCharWnd* TypingCharacters() { return TypingWindow<UINewSelectCharWnd>(UINewSelectCharWnd::kWindowId); }

// The experience and the six status values the information panel shows
// (info texts 2 and 5 to 10).
std::vector<std::string> PanelValues(const UINewSelectCharWnd& select) {
    std::vector<std::string> values;
    // The order matters: RecordValues builds its list the same way, experience first and then the
    // six status values, and the two vectors are compared element by element. The info texts are
    // used unchecked, so the character window must be up.
    for (int32_t k : {2, 5, 6, 7, 8, 9, 10}) values.push_back(select.GetInfoText(k)->GetText());
    return values;
}

// The expected counterpart of PanelValues. to_string promotes each uint8_t to int, so a status
// value of 9 becomes the text "9" and not the character with code 9.
std::vector<std::string> RecordValues(uint64_t exp, const std::array<uint8_t, 6>& stats) {
    std::vector<std::string> values{std::to_string(exp)};
    for (uint8_t stat : stats) values.push_back(std::to_string(stat));
    return values;
}

}  // namespace

// The steps are queued first and play out while RunClient runs. Their lambdas write to locals of
// this test by reference, and the checks after the run read those locals.
TEST(FirstTyping, KoreanIsRefusedAtTheEnglishLoginAndEachSlotShowsItsOwnCharacter) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    ClientRun run;
    SampleServer server(SampleServer::Options{});
    // The ports must be known before the next lines: the token port is built on one of them and
    // the world files are written with another.
    const SampleServer::Ports ports = server.Listening();
    ScenarioTokenPort tokenPort(ports.altLogin);
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), ports.account, &error)) << error;

    ScenarioDriver driver(std::chrono::seconds(240));
    auto idField = [] { return TypingLogin() ? TypingLogin()->GetIdField() : nullptr; };
    // The null check on the field comes first because a missing field would otherwise equal a null
    // focus and let the step pass too early.
    driver.Then("the login window shows with the id field focused",
                [idField] { return idField() && InstanceUIWindowMgr()->GetFocus() == idField(); },
                [] {
                    // An input method's Korean word, a Latin letter the service's
                    // code page holds, and a plain key that shows the input was read.
                    ScenarioDriver::TypeText("\xED\x95\x9C\xEA\xB8\x80");  // 한글
                    ScenarioDriver::TypeText("\xC3\xA9");                  // é
                    // The x goes last: once it shows at the end of the field, the input typed
                    // before it has been handled too.
                    ScenarioDriver::TypeKeys("x");
                });
    std::string typedId = "nothing read";
    driver.Then("the typed letters reached the id field",
                [idField, &typedId] {
                    // Stored on each poll, so after a failure typedId holds the last text seen.
                    // The empty test must precede back(), which is undefined on an empty string.
                    typedId = idField()->GetText();
                    return !typedId.empty() && typedId.back() == 'x';
                },
                [] {
                    // Two presses clear the expected two characters; the others leave room for any
                    // further bytes that got in.
                    for (int i = 0; i < 8; ++i) ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                });
    // Typing the account waits for an empty field, since leftover letters would join the id and
    // the equality in the next step would never hold.
    driver.Then("BackSpace empties the id field", [idField] { return idField()->GetText().empty(); },
                [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    driver.Then("the id is typed", [idField] { return idField()->GetText() == sample::kAccount; }, [] {
        const UIWindow* field = TypingLogin()->GetPasswordField();
        const auto [x, y] = TypingScreenPoint(field, 4, field->GetHeight() / 2);
        ScenarioDriver::Click(x, y);
    });
    driver.Then("a click moves the focus to the password field",
                [] { return InstanceUIWindowMgr()->GetFocus() == TypingLogin()->GetPasswordField(); },
                [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    driver.Then("the password is typed",
                [] { return TypingLogin()->GetPasswordField()->GetText() == sample::kPassword; },
                [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    auto servers = [] {
        auto* window = TypingWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
        return window ? window->GetList() : nullptr;
    };
    driver.Then("the server list shows the sample server",
                [servers] { return servers() && servers()->GetItemCount() == 1; },
                [servers] {
                    // Half a row height down from the top of the list lands in its first row,
                    // which the next step confirms as selection 0.
                    const auto [x, y] = TypingScreenPoint(servers(), 20, servers()->GetRowHeight() / 2);
                    ScenarioDriver::Click(x, y);
                });
    driver.Then("a click selects the server", [servers] { return servers()->GetCurSel() == 0; },
                [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    std::vector<std::string> firstPanel, secondPanel;
    std::string firstMap;
    driver.Then("the character list shows the first character selected",
                [] {
                    // The second slot's name shows that the list is filled, and a non-empty
                    // experience text that the panel is too. Whose values they are is checked
                    // after the run, against the first character's record.
                    const UINewSelectCharWnd* select = TypingCharacters();
                    return select && select->GetNameLabel(1) &&
                           select->GetNameLabel(1)->GetText() == sample::kSecondCharacter &&
                           !select->GetInfoText(2)->GetText().empty();
                },
                [&firstPanel, &firstMap] {
                    // Both values are copied before the click, because selecting the other slot
                    // changes what the panel shows.
                    firstPanel = PanelValues(*TypingCharacters());
                    firstMap = TypingCharacters()->GetInfoText(11)->GetText();
                    TypingClickMiddle(TypingCharacters()->GetSlotButton(1));
                });
    driver.Then("a click on the second slot shows the second character",
                [] { return TypingCharacters()->GetSlotButton(1)->IsSelected(); },
                [&secondPanel] {
                    // Read before the window is closed, as the controls cannot be relied on once
                    // the client shuts down.
                    secondPanel = PanelValues(*TypingCharacters());
                    ScenarioDriver::CloseWindow();
                });
    driver.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(driver.Finished()) << "waited for: " << driver.Waiting() << "\nsteps:\n" << driver.Account();
    EXPECT_FALSE(driver.TimedOut());
    // The English service draws its text in the Latin code page: the Korean
    // word is refused, the accented letter is kept as that code page's byte.
    EXPECT_EQ(typedId, "\xE9x");
    EXPECT_EQ(firstPanel, RecordValues(SampleServer::kFirstCharacterExp, SampleServer::kFirstCharacterStats));
    EXPECT_EQ(secondPanel, RecordValues(SampleServer::kSecondCharacterExp, SampleServer::kSecondCharacterStats));
    EXPECT_EQ(firstMap, sample::kSampleMapDisplayName);
}

using FirstTypingOnTheField = ScenarioLoggedInRoad;

// The chat line takes the same way in: the Korean word is refused, the
// accented letter is kept in the service's code page, and the line goes out
// as the player sees it.
TEST_F(FirstTypingOnTheField, KoreanIsRefusedAtTheChatLine) {
    // Null until the chat window exists, so the first step below can poll it from the start.
    auto chatLine = []() -> UIEditCtrl* {
        const UINewChatWnd* chat = testsupport::ChatWindow();
        return chat ? chat->GetChatLine() : nullptr;
    };
    // Focus alone is not enough here: a chat line placed at x -100 does not count as open.
    road->Then("the chat line is open and has the focus",
               [chatLine] { return chatLine() && ScenarioFocus() == chatLine() && chatLine()->GetX() != -100; },
               [] {
                   ScenarioDriver::TypeText("\xED\x95\x9C\xEA\xB8\x80");  // 한글
                   ScenarioDriver::TypeText("\xC3\xA9");                  // é
                   ScenarioDriver::TypeKeys("x");
               });
    std::string typed = "nothing read";
    road->Then("the typed letters reached the chat line",
               [chatLine, &typed] {
                   // The same poll as at the login: the text is kept each time, and the closing x
                   // marks the input as handled.
                   typed = chatLine()->GetText();
                   return !typed.empty() && typed.back() == 'x';
               },
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    // Exactly two bytes: é is typed as the UTF-8 pair C3 A9 and arrives as the single byte E9,
    // followed by x. Any byte left by the Korean word would make the comparison fail.
    EXPECT_EQ(typed, "\xE9x");
}
