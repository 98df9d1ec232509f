// The NPC's shop on the sample world by the keyboard, as a player who keeps
// the hands on the keys takes it: Enter turns the talk's pages, takes the
// menu's choice and ends the talk; in the shop, the count box that a ware
// dragged into the cart asks takes the typed count on Enter, and the shop
// stays open. The real program on the display, driven only by synthetic
// keys and clicks against the sample server; no box of any title may show.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "app/client.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace {

UISayDialogWnd* ShopByKeysTalk() { return ScenarioWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId); }

// The talk offers its one button with this request (Next or Close).
bool ShopByKeysTalkOffers(int32_t request) {
    // The count of buttons is checked as well as the request, so a talk whose button has not come
    // yet, or is gone again, does not pass.
    const UISayDialogWnd* say = ShopByKeysTalk();
    return say && say->GetButtons().size() == 1 && say->GetRequestMsg() == request;
}

// A click on the NPC where it is drawn; it stands a few steps from the start.
void ShopByKeysClickNpc() {
    // The place comes from the pick tree, so the click follows the NPC wherever the view puts it.
    // While it is not drawn nothing is clicked, and the waiting step tries again.
    if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, sample::SampleServer::kNpcId))
        ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                              static_cast<int>((pick->top + pick->bottom) / 2));
}

}  // namespace

using ShopByKeys = ScenarioLoggedInRoad;

TEST_F(ShopByKeys, EnterTalksToTheNpcAndConfirmsTheShopsCountBox) {
    // One pace for all the presses of the talk: each Enter stamps the time, and the next one waits
    // until more than 400 ms have passed.
    auto pace = std::make_shared<ScenarioTalkPace>();
    road->Then("a click on the NPC brings its greeting and its Next button",
               ScenarioUntil{[] { return ShopByKeysTalkOffers(UISayDialogWnd::kNextRequest); },
                             [] {
                                 // Once a talk is open the NPC is not clicked again, even if the
                                 // Next button is still to come.
                                 if (!ShopByKeysTalk()) ShopByKeysClickNpc();
                             }},
               [pace] { pace->last = std::chrono::steady_clock::now(); });
    // The step before stamped the moment the greeting was seen, so the first Enter keeps its
    // distance from that too.
    road->Then("the talk's page is read", [pace] { return pace->Over(); }, [pace] { pace->Enter(); });
    road->Then("Enter brings the second line and the menu",
               [] {
                   // The talk must stay open but without a button: from here the Enter is meant
                   // for the menu, not for a page of the talk.
                   const auto* menu = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                   return menu && menu->GetList()->GetItemCount() == 4 && ShopByKeysTalk() &&
                          ShopByKeysTalk()->GetButtons().empty();
               },
               [] {
                   // A click on the first row, "Shop".
                   const UIListBox* list = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                   // A point in the list's own coordinates, 8 pixels below its top, which falls in
                   // the first row.
                   const auto [x, y] = ScenarioScreenPoint(list, 20, 8);
                   ScenarioDriver::Click(x, y);
               });
    road->Then("the first row is chosen",
               [pace] {
                   // The click only selects the row, index 0; the Enter after it makes the choice.
                   return ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 0 &&
                          pace->Over();
               },
               [pace] { pace->Enter(); });
    // The server counts rows from one, so row 0 arrives as 1. Comparing the whole list also shows
    // that the answer was sent once and not twice.
    road->Then("Enter answers the menu and the server hears the choice",
               [this] { return world->server.MenuAnswers() == std::vector<int>{1}; }, [] {});
    // The shop waits for the talk's end: while the talk is open it takes
    // every Enter, the count box's too.
    bool shopBesideTalk = false;
    road->Then("the talk offers Close, with no shop beside it",
               [pace, &shopBesideTalk] {
                   // Once true it stays true: the condition is asked many times while the step
                   // waits, and a shop window seen in just one of them must still count after the
                   // run.
                   shopBesideTalk = shopBesideTalk ||
                                    ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId) != nullptr;
                   return ShopByKeysTalkOffers(UISayDialogWnd::kCloseRequest) && pace->Over();
               },
               [pace] { pace->Enter(); });
    road->Then("Enter ends the talk and the NPC asks whether the player buys or sells",
               [] {
                   // The talk must be gone and the box visible; a box that exists but is hidden is
                   // not yet ready for a click.
                   const auto* box = ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
                   return !ShopByKeysTalk() && box && box->GetShow();
               },
               [] {
                   ScenarioClickButton(ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId),
                                       UIChooseSellBuyWnd::kBuyId);
               });
    road->Then("the shop lists the NPC's wares beside an empty cart",
               [] {
                   // The cart must start empty, so that the single entry checked at the end can
                   // only come from this drag.
                   const auto* shop = ScenarioWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                   const auto* cart = ScenarioWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                   return shop && cart && !shop->GetItems().empty() && cart->GetItems().empty();
               },
               [] {
                   const UIWindow* shop = ScenarioWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                   // Sixteen pixels into the grid both ways, which points at the first ware.
                   const auto [x, y] =
                       ScenarioScreenPoint(shop, UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
                   // Only pressed, not released: the button is held until the program reports a
                   // drag from the shop's list, and the release over the cart then drops the ware.
                   ScenarioDriver::Press(x, y);
               });
    road->Then("the potions are picked up",
               [] { return ScenarioGame() && ScenarioGame()->m_drag->kind == DragState::KIND_SHOP_LIST; },
               [] {
                   const UIWindow* cart = ScenarioWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                   const auto [x, y] =
                       ScenarioScreenPoint(cart, UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
                   ScenarioDriver::Release(x, y);
               });
    road->Then("the count box asks how many, its field taking the keys",
               [] {
                   // Waiting for the focus matters as much as waiting for the box: keys typed
                   // earlier would go to whatever held the focus before. The field is known by its
                   // parent, the box.
                   auto* box = ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
                   return box && box->GetShow() && box->GetNumberText() == "1" && ScenarioFocus() &&
                          ScenarioFocus()->GetParent() == box;
               },
               [] {
                   // The field starts with "1"; without the backspace the typed 3 would be added
                   // to it and the count would not be 3.
                   ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                   ScenarioDriver::TypeKeys("3");
               });
    road->Then("three are typed",
               [] { return ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId)->GetNumberText() == "3"; },
               [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    // What the cart last held, kept for the failure message. The step writes it through a
    // reference, so it has to live until after the run.
    std::string cartSeen = "no cart";
    road->Then("Enter confirms the count: the cart holds three potions and the shop stays open",
               [&cartSeen] {
                   const auto* cart = ScenarioWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                   const auto* box = ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
                   // Leaves the text as it was when no cart is open, so the message keeps the last
                   // cart seen, or "no cart" if there was none.
                   if (!cart) return false;
                   cartSeen = std::to_string(cart->GetItems().size()) + " entries";
                   if (!cart->GetItems().empty())
                       cartSeen += ", the first of " + std::to_string(cart->GetItems()[0].count);
                   // The count box may be either gone or merely hidden. The shop window is asked
                   // for in the same condition, so a confirm that also closed the shop would not
                   // pass.
                   return cart->GetItems().size() == 1 && cart->GetItems()[0].count == 3 && (!box || !box->GetShow()) &&
                          ScenarioWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
               },
               [] { ScenarioDriver::CloseWindow(); });
    // The steps must be installed before the client starts, since RunClient returns only when the
    // program has ended.
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    // A step whose state never came leaves the road unfinished; the message names that step, the
    // cart's last content and the steps' account.
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\ncart: " << cartSeen
                                  << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_FALSE(shopBesideTalk) << "the shop opened while the talk, which takes Enter, was still open";
    // Each message box the run recorded is a failure of its own, whatever its title, and its text
    // is shown.
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
