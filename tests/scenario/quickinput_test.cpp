// Input that arrives all within one frame, as a touch pad's tap, a fast
// clicker, a remote desktop or an input tool gives it, on the road from the
// login window onto the field: every click is a press and a release pushed
// together, and keys typed fast into the id field all reach it. On the way
// the login window's X asks whether to quit, and only the player's answer
// decides; a Return on the chosen server goes on to the characters and
// never ends the program. The real program on the display against the
// sample server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "app/client.h"
#include "app/shellglobals.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uimessagebox.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace {

UILoginWnd* QuickLogin() { return ScenarioWindow<UILoginWnd>(UILoginWnd::kWindowId); }

UIServerListBox* QuickServers() {
    auto* window = ScenarioWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
    return window ? window->GetList() : nullptr;
}

const UIWindow* QuickChild(const UIWindow* window, auto&& is) {
    if (!window) return nullptr;
    for (const auto& child : window->Children())
        if (is(*child)) return child.get();
    return nullptr;
}

void QuickClickAt(const UIWindow* window, int x, int y) {
    if (!window) return;
    const auto [sx, sy] = ScenarioScreenPoint(window, x, y);
    ScenarioDriver::QuickClick(sx, sy);
}

void QuickClickMiddle(const UIWindow* window) {
    if (window) QuickClickAt(window, window->GetWidth() / 2, window->GetHeight() / 2);
}

const UIWindow* QuickButton(const UIWindow* window, int32_t id) {
    return QuickChild(window, [id](const UIWindow& w) {
        return w.GetId() == static_cast<uint32_t>(id) && dynamic_cast<const UIButton*>(&w);
    });
}

const UIWindow* QuickRememberBox() {
    return QuickChild(QuickLogin(), [](const UIWindow& w) { return dynamic_cast<const UICheckBox*>(&w) != nullptr; });
}

// The modal box that asks whether to quit, while it shows.
const UIMessageBox* QuickQuitQuestion() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const auto* box = windows ? dynamic_cast<const UIMessageBox*>(windows->m_modalWindow) : nullptr;
    return box && box->GetShownText().find("quit") != std::string::npos ? box : nullptr;
}

}  // namespace

TEST(QuickInput, ClicksAndKeysWithinOneFrameReachTheWindows) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    ScenarioSampleWorld world;
    ASSERT_TRUE(world.ready) << world.error;
    ScenarioDriver road(std::chrono::seconds(180));
    auto shown = std::make_shared<std::chrono::steady_clock::time_point>();
    auto remembered = std::make_shared<int32_t>(0);

    road.Then("the login window shows with the id field focused",
              [] { return QuickLogin() && ScenarioFocus() == QuickLogin()->GetIdField(); },
              [shown] {
                  *shown = std::chrono::steady_clock::now();
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
              });
    // Twenty letters, as many BackSpaces and the id, all before one frame:
    // a key lost on the way leaves a letter or takes one of the id.
    road.Then("the login screen has faded in",
              [shown] { return std::chrono::steady_clock::now() - *shown > std::chrono::milliseconds(500); },
              [] {
                  ScenarioDriver::TypeKeys("abcdefghijklmnopqrst");
                  ScenarioDriver::PressKeyTimes(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 20);
                  ScenarioDriver::TypeKeys(sample::kAccount);
              });
    road.Then("every key reached the id field in order",
              [] { return QuickLogin()->GetIdField()->GetText() == sample::kAccount; },
              [] { QuickClickMiddle(QuickLogin()->GetClassCombo()->GetDropButton()); });
    road.Then("a quick click on the drop-down's button opens its list",
              [] { return QuickLogin()->GetClassCombo()->IsOpen(); },
              [] { QuickClickMiddle(QuickLogin()->GetClassCombo()->GetDropButton()); });
    road.Then("a second quick click closes it", [] { return !QuickLogin()->GetClassCombo()->IsOpen(); },
              [remembered] {
                  *remembered = QuickLogin()->GetSaveIdFlag();
                  QuickClickMiddle(QuickRememberBox());
              });
    road.Then("a quick click on Remember turns it over",
              [remembered] { return QuickLogin()->GetSaveIdFlag() != *remembered; },
              [] { QuickClickMiddle(QuickButton(QuickLogin(), UILoginWnd::ID_CLOSE)); });
    road.Then("a quick click on the X asks whether to quit", [] { return QuickQuitQuestion() != nullptr; },
              [] { QuickClickMiddle(QuickButton(QuickQuitQuestion(), UIMessageBox::ID_NO)); });
    road.Then("a quick click on NO keeps the program and its login window",
              [] { return !InstanceUIWindowMgr()->m_modalWindow && QuickLogin() && !QuitRequested; },
              [] {
                  const UIWindow* field = QuickLogin()->GetPasswordField();
                  QuickClickAt(field, 4, field->GetHeight() / 2);
              });
    road.Then("a quick click moves the focus to the password field",
              [] { return ScenarioFocus() == QuickLogin()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed",
              [] { return QuickLogin()->GetPasswordField()->GetText() == sample::kPassword; },
              [] { QuickClickMiddle(QuickButton(QuickLogin(), UILoginWnd::ID_CONNECT)); });
    road.Then("a quick click on LOGIN shows the server list",
              [] { return QuickServers() && QuickServers()->GetItemCount() == 1; },
              [] { QuickClickAt(QuickServers(), 20, QuickServers()->GetRowHeight() / 2); });
    road.Then("a quick click selects the server", [] { return QuickServers()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("Return on the server goes on to the characters and asks nothing",
              [] {
                  const UINewSelectCharWnd* select = ScenarioCharacters();
                  return select && select->GetNameLabel(0) &&
                         select->GetNameLabel(0)->GetText() == sample::kFirstCharacter;
              },
              [] {
                  EXPECT_EQ(InstanceUIWindowMgr()->m_modalWindow, nullptr);
                  EXPECT_FALSE(QuitRequested);
                  QuickClickMiddle(ScenarioCharacters()->GetSlotButton(0));
              });
    road.Then("a quick click selects the first slot", [] { return ScenarioCharacters()->GetSelected() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the player stands on the field", ScenarioOnField, [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting() << "\nsteps:\n" << road.Account();
    EXPECT_FALSE(road.TimedOut());
    for (const platform::MessageBoxRecord& box : world.run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
