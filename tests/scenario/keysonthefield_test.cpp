// Keys and clicks a player meets first on the sample world, through the real
// program on the display against the sample server: one Print Screen press
// is one picture; Escape closes the bag and opens the Esc menu while the open
// chat line keeps the focus; a right click on an item shows its description
// and a second one on it closes the window; the storage the NPC opens after
// its talk takes the count typed into its count box on Enter. No box of any
// title may show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "app/client.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/realdisplay.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace fs = std::filesystem;

namespace {

// Counts the regular files in the ScreenShot folder under the working directory. Pictures from
// earlier runs count too, so callers compare the number with one taken before the key press.
int FieldKeysPictures() {
    std::error_code ec;
    int count = 0;
    // Giving the error code to the iterator turns a folder that does not exist into an empty
    // range, so before a first picture the result is 0 and not an exception.
    for (const auto& file : fs::directory_iterator(fs::current_path(ec) / "ScreenShot", ec)) count += file.is_regular_file(ec);
    return count;
}

// The steps read null from here as the bag being closed.
UIItemWnd* FieldKeysBag() { return ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId); }

// Looks the cell up at the moment of the click, so it follows the bag if that has moved. A
// negative x means no cell shows the potions, and then no click is sent.
void FieldKeysRightClickPotion() {
    const auto [x, y] = ScenarioBagCell(sample::kPotionItem);
    if (x >= 0) ScenarioDriver::RightClick(x, y);
}

void FieldKeysEscape() { ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }

// A point of the storage's list that no other window covers, or (-1, -1).
std::pair<int, int> FieldKeysFreeStoragePoint() {
    // Tries points 8 pixels apart, row by row, inside the item grid, leaving out a strip of 40
    // pixels at the bottom and 24 at the right. With no storage window the test of store in the
    // outer loop ends it at once.
    UIWindow* store = ScenarioWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (int32_t y = UIItemBaseWnd::kGridY + 8; store && y < store->GetHeight() - 40; y += 8)
        for (int32_t x = UIItemBaseWnd::kGridX + 8; x < store->GetWidth() - 24; x += 8) {
            const auto [sx, sy] = ScenarioScreenPoint(store, x, y);
            // The point counts when the window manager finds the storage itself there, so a drop
            // released on it is not taken by a bag or another window lying above.
            if (windows->GetWindowAt(sx, sy) == store) return {sx, sy};
        }
    return {-1, -1};
}

// A step that is ready once the frames went by.
struct FieldKeysFrames {
    int left;
    // Counts calls, so it relies on being asked once a frame. With left at 10 the first ten calls
    // answer false and the eleventh true.
    bool operator()() { return left-- <= 0; }
};

UISayDialogWnd* FieldKeysTalk() { return ScenarioWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId); }

// Tells the talk's pages apart by their one button: its request must be the one asked for. A
// closed talk, or a page with no button or several, answers false.
bool FieldKeysTalkOffers(int32_t request) {
    const UISayDialogWnd* say = FieldKeysTalk();
    return say && say->GetButtons().size() == 1 && say->GetRequestMsg() == request;
}

}  // namespace

using KeysOnTheField = ScenarioLoggedInRoad;

// Each step waits for its condition and then runs its action, which brings about what the next
// step waits for. The steps fill the locals while the program runs, and the expectations read them
// after it has ended.
TEST_F(KeysOnTheField, PrintScreenEscapeAndTheItemInformationWindow) {
    auto picturesBefore = std::make_shared<int>(0);
    // Stays -1 if the road stops before the count is taken, so the expectation of exactly 1 fails
    // then too.
    int picturesAfter = -1;
    std::vector<std::string> description;
    auto firstClick = std::make_shared<std::chrono::steady_clock::time_point>();
    // A key's press and release come frames apart, as a player's fingers
    // give them.
    road->Then("the chat line is open and has the focus", ScenarioChatLineFocused, [picturesBefore] {
        *picturesBefore = FieldKeysPictures();
        // Sends the press alone. The release follows in the next step, after its frames have gone
        // by.
        ScenarioDriver::PushKey(SDL_KEYDOWN, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN);
    });
    // The key stays down over several frames, so a program that took a picture on each frame of a
    // held key would leave more than one file.
    road->Then("Print Screen is held for a few frames", FieldKeysFrames{10},
               [] { ScenarioDriver::PushKey(SDL_KEYUP, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN); });
    road->Then("Print Screen writes a picture", [picturesBefore] { return FieldKeysPictures() > *picturesBefore; },
               [] {});
    // The green line names the file as the system writes paths, one kind of
    // separator throughout.
    std::string savedLine;
    road->Then("the chat says where the picture went",
               [&savedLine] {
                   // Asked again until a line matches. If several do, the last one in the chat
                   // window is kept.
                   for (const std::string& line : testsupport::ChatWindowLines())
                       if (line.find(" is Saved.") != std::string::npos) savedLine = line;
                   return !savedLine.empty();
               },
               [] {});
    // Meanwhile the frames are paced: never more than sixty are drawn in a
    // second, however little each one costs.
    auto paceStart = std::make_shared<std::pair<std::chrono::steady_clock::time_point, uint32_t>>();
    double framesPerSecond = 0;
    // Ready at once: the step is there for its action, which notes the start time and the draw
    // count together.
    road->Then("the frames are counted from here", [] { return true; }, [paceStart] {
        *paceStart = {std::chrono::steady_clock::now(), ScenarioGame()->GetDrawCount()};
    });
    road->Then("two seconds later",
               [paceStart] { return std::chrono::steady_clock::now() - paceStart->first > std::chrono::seconds(2); },
               [picturesBefore, &picturesAfter, paceStart, &framesPerSecond] {
                   // Divides by the time really passed, as the step is noticed a little after the
                   // two seconds: 121 frames in 2.02 seconds are 59.9 a second, where dividing by
                   // 2 would give 60.5.
                   const std::chrono::duration<double> took = std::chrono::steady_clock::now() - paceStart->first;
                   framesPerSecond = (ScenarioGame()->GetDrawCount() - paceStart->second) / took.count();
                   // Counted here and not when the first picture appeared, so a second one written
                   // late is still seen.
                   picturesAfter = FieldKeysPictures() - *picturesBefore;
                   ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E);
               });
    // The focus is part of the condition because the Escape that follows must reach the bag
    // although the chat line has the keyboard.
    road->Then("Alt+E opens the bag, the chat line keeping the focus",
               [] { return FieldKeysBag() && ScenarioChatLineFocused(); },
               [] {
                   // Alt goes up before Escape is pressed, otherwise the program would get the two
                   // together.
                   ScenarioDriver::ReleaseModifiers();
                   FieldKeysEscape();
               });
    // The action is already the second Escape. Waiting for the bag to be gone first keeps the two
    // presses from running into one another.
    road->Then("Escape closes the bag", [] { return !FieldKeysBag(); }, FieldKeysEscape);
    road->Then("the next Escape opens the Esc menu",
               [] { return ScenarioWindow<UIEscOptionWnd>(UIEscOptionWnd::kWindowId) != nullptr; }, FieldKeysEscape);
    road->Then("and the next closes it",
               [] { return !ScenarioWindow<UIEscOptionWnd>(UIEscOptionWnd::kWindowId) && ScenarioChatLineFocused(); },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E); });
    // The bag was closed by the first Escape and has been opened again by the step before. The
    // time of the click is kept for the pause before the second one.
    road->Then("the bag shows the potions", [] { return ScenarioBagCell(sample::kPotionItem).first >= 0; },
               [firstClick] {
                   ScenarioDriver::ReleaseModifiers();
                   FieldKeysRightClickPotion();
                   *firstClick = std::chrono::steady_clock::now();
               });
    road->Then("a right click on them shows their information",
               [&description] {
                   // The window being open is not enough: it must show the potion's own id. The
                   // description is copied now because the window is closed again before the
                   // expectations run.
                   const auto* info = ScenarioWindow<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId);
                   if (!info || info->GetShownItem().GetItemId() != static_cast<int32_t>(sample::kPotionItem))
                       return false;
                   description = info->GetDescriptionLines();
                   return true;
               },
               [] {
                   // The player drags the window aside where it lies over the potions.
                   auto* info = ScenarioWindow<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId);
                   // Puts the window 4 pixels to the right of the bag if it fits on the screen
                   // there, else 4 pixels to its left, but not beyond the left edge. On a screen
                   // 800 wide, a bag at 400 that is 280 wide gives 684; a window 300 wide would
                   // end at 984, so it goes to 400 - 300 - 4 = 96.
                   const UIWindow* bag = FieldKeysBag();
                   const int right = bag->GetX() + bag->GetWidth() + 4;
                   if (right + info->GetWidth() <= g_renderer->m_width)
                       info->Move(right, bag->GetY());
                   else
                       info->Move(std::max(0, bag->GetX() - info->GetWidth() - 4), bag->GetY());
               });
    // The second click comes well after the first, as a player's does: two
    // right clicks in quick succession are a double click.
    road->Then("the potions show beside it, a second after the first click",
               [firstClick] {
                   return ScenarioBagCell(sample::kPotionItem).first >= 0 &&
                          std::chrono::steady_clock::now() - *firstClick > std::chrono::seconds(1);
               },
               FieldKeysRightClickPotion);
    // Closing the program's window in the last action is what lets RunClient return.
    road->Then("a second right click on them closes it",
               [] { return !ScenarioWindow<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId); },
               [] { ScenarioDriver::CloseWindow(); });
    // The steps must be in place before RunClient starts, since it does not come back until the
    // program ends. The locals they hold by reference live on past that call.
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_NE(savedLine.find("/ScreenShot/screen"), std::string::npos) << savedLine;
    EXPECT_EQ(savedLine.find('\\'), std::string::npos) << savedLine;
    EXPECT_EQ(picturesAfter, 1) << "one Print Screen press, one picture";
    EXPECT_GT(framesPerSecond, 0);
    // The margin of two covers frames at the edges of the measured span: one extra frame in two
    // seconds already adds half a frame a second.
    EXPECT_LE(framesPerSecond, 62.0) << "the frames are paced at sixty a second";
    EXPECT_FALSE(description.empty()) << "the potion's description is empty";
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}

// Walks the NPC's talk with Enter alone up to the storage, then drags potions from the bag into
// it. The counts are followed in the client's data as well as in the windows.
TEST_F(KeysOnTheField, EnterConfirmsTheStoragesCountBox) {
    auto pace = std::make_shared<ScenarioTalkPace>();
    road->Then("a click on the NPC brings its greeting and its Next button",
               ScenarioUntil{[] { return FieldKeysTalkOffers(UISayDialogWnd::kNextRequest); },
                             [] {
                                 // An open talk gets no further click while its page is still
                                 // coming.
                                 if (FieldKeysTalk()) return;
                                 // The NPC can be clicked once it has an entry in the pick tree;
                                 // until then nothing is sent. The click goes to the middle of its
                                 // rectangle.
                                 if (const ActorPickEntry* pick =
                                         ScenarioPickOf(g_actorPickTree, sample::SampleServer::kNpcId))
                                     ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                                                           static_cast<int>((pick->top + pick->bottom) / 2));
                             }},
               [pace] { pace->last = std::chrono::steady_clock::now(); });
    road->Then("the talk's page is read", [pace] { return pace->Over(); }, [pace] { pace->Enter(); });
    road->Then("Enter brings the menu",
               [] {
                   const auto* menu = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                   return menu && menu->GetList()->GetItemCount() == 4;
               },
               [] {
                   const UIListBox* list = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                   // Aims 8 pixels into the second row: with rows 16 high, y is 24, inside 16 to
                   // 31. That is index 1, which the next step expects as the selection.
                   const auto [x, y] = ScenarioScreenPoint(list, 20, list->GetRowHeight() + 8);
                   ScenarioDriver::Click(x, y);
               });
    road->Then("the storage's row is chosen",
               [pace] {
                   // The click selects the row, and Enter confirms it once the pace allows. The
                   // menu can be used without a null test because the step before found it open.
                   return ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 1 &&
                          pace->Over();
               },
               [pace] { pace->Enter(); });
    bool storageBesideTalk = false;
    road->Then("the talk offers Close",
               [pace, &storageBesideTalk] {
                   // Once true it stays true, so a single moment with both windows open is
                   // remembered until the expectation at the end. It is worked out before the
                   // return, whatever the other conditions say.
                   storageBesideTalk = storageBesideTalk || (FieldKeysTalk() && ScenarioWindow<UIItemStoreWnd>(
                                                                                    UIItemStoreWnd::kWindowId));
                   return FieldKeysTalkOffers(UISayDialogWnd::kCloseRequest) && pace->Over();
               },
               [pace] { pace->Enter(); });
    road->Then("Enter ends the talk and the storage opens with its three potions",
               [] {
                   const CClientData* data = InstanceCClientData();
                   // The three potions are the starting count that the last step's sum builds on.
                   return !FieldKeysTalk() && ScenarioWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId) &&
                          data->GetStoreItemByIndex(2).count == 3;
               },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E); });
    std::string dropSeen = "no drop";
    road->Then("Alt+E opens the bag beside it", [] { return ScenarioBagCell(sample::kPotionItem).first >= 0; },
               [] {
                   // Alt goes up before the mouse button goes down, so the press is a plain one.
                   // The button stays down, and that starts the drag.
                   ScenarioDriver::ReleaseModifiers();
                   const auto [x, y] = ScenarioBagCell(sample::kPotionItem);
                   ScenarioDriver::Press(x, y);
               });
    road->Then("the potions are picked up",
               [] { return ScenarioGame() && ScenarioGame()->m_drag->kind == DragState::KIND_INVENTORY; },
               [&dropSeen] {
                   // Looked up at the moment of release, when the bag may cover part of the
                   // storage. With no free point this is (-1, -1), which the failure message then
                   // shows.
                   const auto [x, y] = FieldKeysFreeStoragePoint();
                   dropSeen = "released at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                   ScenarioDriver::Release(x, y);
               });
    road->Then("the count box asks how many, its field taking the keys",
               [&dropSeen] {
                   auto* box = ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
                   // Notes the box's first state once for the failure message: after that the text
                   // contains "box" and is not added to again.
                   if (box && dropSeen.find("box") == std::string::npos)
                       dropSeen += ", box shown " + std::to_string(box->GetShow()) + " with \"" +
                                   box->GetNumberText() + "\"";
                   // The box starts with 5, the whole pile in the bag. The focus must be on a
                   // child of the box, or the keys typed next would go elsewhere.
                   return box && box->GetShow() && box->GetNumberText() == "5" && ScenarioFocus() &&
                          ScenarioFocus()->GetParent() == box;
               },
               [] {
                   // One Backspace is enough because the proposed count has a single digit.
                   ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                   ScenarioDriver::TypeKeys("2");
               });
    // Enter waits until the field reads 2, so the count confirmed is the typed one and not the
    // proposed 5.
    road->Then("two are typed",
               [] { return ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId)->GetNumberText() == "2"; },
               [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    std::string seen = "nothing";
    road->Then("Enter confirms the count: two potions go into the storage, which stays open",
               [&seen] {
                   const CClientData* data = InstanceCClientData();
                   const auto* box = ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
                   // Written anew each time the condition is asked, so a road that stops here
                   // reports the last counts it saw.
                   seen = "stored " + std::to_string(data->GetStoreItemByIndex(2).count) + ", in the bag " +
                          std::to_string(data->GetInventoryItemByIndex(2).count);
                   // Two potions move: the storage goes from 3 to 5 and the bag from 5 to 3. The
                   // count box may be gone or just hidden, either will do.
                   return data->GetStoreItemByIndex(2).count == 5 && data->GetInventoryItemByIndex(2).count == 3 &&
                          (!box || !box->GetShow()) && ScenarioWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId);
               },
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    // A road that stopped halfway tells here which step it waited for, what the counts were and
    // where the drop was released.
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nseen: " << seen << "\ndrop: " << dropSeen << "\nsteps:\n"
                                  << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_FALSE(storageBesideTalk) << "the storage opened while the talk, which takes Enter, was still open";
    // Each box the program put up becomes its own failure with its title and text, even if the
    // road was walked to its end.
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
