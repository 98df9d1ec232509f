// The storage's search as a new player uses it, through the real program on
// the display against the sample server: the NPC opens the storage, a click
// into its search field and a word typed and searched with Enter, the storage
// closed and opened again, and all of it once more after a restart that reads
// the settings the first run saved, with the cash kind's box ticked and
// unticked on the way. No kind window of the storage opens but by its box, or
// with the storage's next visit when its box was left ticked.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "3dlib/actorpicktree.h"
#include "app/client.h"
#include "app/shellglobals.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiitemstorefindwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace {

UIItemStoreWnd* SearchStorage() { return ScenarioWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId); }

UISayDialogWnd* SearchTalk() { return ScenarioWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId); }

bool SearchTalkOffers(int32_t request) {
    const UISayDialogWnd* say = SearchTalk();
    return say && say->GetButtons().size() == 1 && say->GetRequestMsg() == request;
}

// The kind windows open now, as their titles' ids.
std::string SearchKindWindowsOpen() {
    std::string open;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (const int32_t id : UIItemStoreSubWnd::kWindowIds)
        if (windows && windows->GetWindow(id)) open += " " + std::to_string(id);
    return open;
}

// Every kind window seen open on the road, with the step it was seen in.
struct SearchWatch {
    std::string seen;
    std::function<bool()> Watching(std::string step, std::function<bool()> ready) {
        return [this, step = std::move(step), ready = std::move(ready)] {
            const std::string open = SearchKindWindowsOpen();
            if (!open.empty() && seen.find(step) == std::string::npos) seen += step + ":" + open + "\n";
            return ready();
        };
    }
};

// The NPC's talk up to the storage it opens: its greeting, the menu's
// storage row, and Close.
void SearchOpenStorage(ScenarioDriver& road, SearchWatch& watch, const std::string& when) {
    auto pace = std::make_shared<ScenarioTalkPace>();
    road.Then("a click on the NPC brings its greeting" + when,
              watch.Watching("greeting" + when,
                             ScenarioUntil{[] { return SearchTalkOffers(UISayDialogWnd::kNextRequest); },
                                           [] {
                                               if (SearchTalk()) return;
                                               if (const ActorPickEntry* pick = ScenarioPickOf(
                                                       g_actorPickTree, sample::SampleServer::kNpcId))
                                                   ScenarioDriver::Click(
                                                       static_cast<int>((pick->left + pick->right) / 2),
                                                       static_cast<int>((pick->top + pick->bottom) / 2));
                                           }}),
              [pace] { pace->last = std::chrono::steady_clock::now(); });
    road.Then("the talk's page is read" + when, [pace] { return pace->Over(); }, [pace] { pace->Enter(); });
    road.Then("Enter brings the menu" + when,
              [] {
                  const auto* menu = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                  return menu && menu->GetList()->GetItemCount() == 4;
              },
              [] {
                  const UIListBox* list = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                  const auto [x, y] = ScenarioScreenPoint(list, 20, list->GetRowHeight() + 8);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("the storage's row is chosen" + when,
              [pace] {
                  return ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 1 &&
                         pace->Over();
              },
              [pace] { pace->Enter(); });
    road.Then("the talk offers Close" + when,
              [pace] { return SearchTalkOffers(UISayDialogWnd::kCloseRequest) && pace->Over(); },
              [pace] { pace->Enter(); });
}

// In the open storage: a click into the search field, a word typed, Enter
// searches; then the storage's close button.
void SearchInStorage(ScenarioDriver& road, SearchWatch& watch, const std::string& when) {
    road.Then("the storage opens" + when,
              watch.Watching("opened" + when,
                             [] { return !SearchTalk() && SearchStorage() && SearchStorage()->GetSearchField(); }),
              [] { ScenarioClickMiddle(SearchStorage()->GetSearchField()); });
    road.Then("a click gives the search field the focus" + when,
              watch.Watching("field" + when, [] { return ScenarioFocus() == SearchStorage()->GetSearchField(); }),
              [] { ScenarioDriver::TypeKeys("Red"); });
    road.Then("the word is typed into it" + when,
              watch.Watching("typed" + when, [] { return SearchStorage()->GetSearchField()->GetText() == "Red"; }),
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("Enter searches: the search window lists the potions" + when,
              watch.Watching("searched" + when,
                             [] {
                                 return ScenarioWindow<UIWindow>(UIItemStoreFindWnd::kWindowId) &&
                                        SearchStorage()->GetSearchField()->GetText().empty();
                             }),
              [] { ScenarioClickButton(SearchStorage(), UIFrameWnd::kCloseButtonId); });
    road.Then("the close button closes the storage" + when,
              watch.Watching("closed" + when, [] { return !SearchStorage(); }), [] {});
}

// A click on the ticked cash box closes the cash window (made again until it
// is seen: a click too soon after the last is a double click); then the
// storage's close button closes the storage.
void SearchUntickCashAndClose(ScenarioDriver& road, const std::string& step, const std::string& when) {
    constexpr int32_t kCash = 1;
    const int32_t id = UIItemStoreSubWnd::kWindowIds[kCash];
    road.Then(step + when,
              ScenarioUntil{[id] {
                                return !ScenarioWindow<UIWindow>(id) &&
                                       SearchStorage()->GetKindBox(kCash)->GetCheck() == 0;
                            },
                            [] { ScenarioClickMiddle(SearchStorage()->GetKindBox(kCash)); }, 1},
              [] { ScenarioClickButton(SearchStorage(), UIFrameWnd::kCloseButtonId); });
    road.Then("the close button closes the storage" + when, [] { return !SearchStorage(); }, [] {});
}

// The storage opens and a click on its cash box opens the cash window, the
// box ticked; `then` is done once the window shows.
void SearchOpenCashWindow(ScenarioDriver& road, const std::string& when, std::function<void()> then) {
    constexpr int32_t kCash = 1;
    const int32_t id = UIItemStoreSubWnd::kWindowIds[kCash];
    road.Then("the storage opens" + when, [] { return !SearchTalk() && SearchStorage(); },
              [] { ScenarioClickMiddle(SearchStorage()->GetKindBox(kCash)); });
    road.Then("a click on the cash box opens the cash window" + when,
              [id] { return ScenarioWindow<UIWindow>(id) && SearchStorage()->GetKindBox(kCash)->GetCheck() == 1; },
              std::move(then));
}

// The cash kind's box ticked and unticked again: its window opens and closes
// with it.
void SearchTickCashBox(ScenarioDriver& road, const std::string& when) {
    SearchOpenCashWindow(road, when, [] {});
    // The second click comes a moment later: two quick ones are a double click.
    SearchUntickCashAndClose(road, "a second click closes it", when);
}

// The cash box left ticked as the storage closes: the cash window closes with
// it, and the next visit opens it again with the storage, the box still
// ticked; a click on the box closes it.
void SearchLeaveCashTicked(ScenarioDriver& road, const std::string& when) {
    const int32_t id = UIItemStoreSubWnd::kWindowIds[1];
    SearchOpenCashWindow(road, when, [] { ScenarioClickButton(SearchStorage(), UIFrameWnd::kCloseButtonId); });
    road.Then("the close button closes the storage and its cash window" + when,
              [id] { return !SearchStorage() && !ScenarioWindow<UIWindow>(id); }, [] {});
}

void SearchCashReopens(ScenarioDriver& road, const std::string& when) {
    constexpr int32_t kCash = 1;
    const int32_t id = UIItemStoreSubWnd::kWindowIds[kCash];
    road.Then("the storage opens with the cash window of its ticked box" + when,
              [id] {
                  return !SearchTalk() && SearchStorage() && ScenarioWindow<UIWindow>(id) &&
                         SearchStorage()->GetKindBox(kCash)->GetCheck() == 1;
              },
              [] {});
    SearchUntickCashAndClose(road, "a click on the box closes it", when);
}

}  // namespace

using StorageSearch = ScenarioLoggedInRoad;

TEST_F(StorageSearch, OnlyTheKindBoxesOpenTheKindWindows) {
    SearchWatch watch;
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    SearchOpenStorage(*road, watch, "");
    SearchInStorage(*road, watch, "");
    SearchOpenStorage(*road, watch, " again");
    SearchInStorage(*road, watch, " again");
    road->Then("the storage is closed", [] { return true; }, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();

    // The next start reads the settings this one saved; it begins as a new
    // process does, with no quit asked for.
    QuitRequested = 0;
    road.emplace(std::chrono::seconds(180));
    LogIn(*road);
    road->Then("the chat line is open after the restart", ScenarioChatLineFocused, [] {});
    // A box ticked and unticked leaves nothing to reopen.
    SearchOpenStorage(*road, watch, " after the restart");
    SearchTickCashBox(*road, " after the restart");
    SearchOpenStorage(*road, watch, " once more");
    SearchInStorage(*road, watch, " once more");
    // A box left ticked opens its window with the storage's next visit, and
    // only then.
    SearchOpenStorage(*road, watch, " to leave the box ticked");
    SearchLeaveCashTicked(*road, " to leave the box ticked");
    SearchOpenStorage(*road, watch, " with the box ticked");
    SearchCashReopens(*road, " with the box ticked");
    road->Then("the storage is closed after the restart", [] { return true; }, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();

    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
    EXPECT_EQ(watch.seen, "") << "kind windows the player did not open";
}
