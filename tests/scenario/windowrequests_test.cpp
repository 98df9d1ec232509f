// The small requests of the game's windows and keys on the sample world,
// each as a player gives it: the equipment window's "show to others" and its
// swap set, a quest rested from the quest window, the emotion keys and the
// emotion windows' keys, and the shop's count box taking a click into its
// number field. The real program on the display against the sample server,
// which must answer every request on the way (the road's end checks it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "app/client.h"
#include "base/msgstringtable.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/realdisplay.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiemotionwnd.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uiswapequipmentwnd.h"
#include "ui/windows/uivessaquestwnd.h"

namespace {

using sample::SampleServer;

// The control of the id anywhere in the window, or null.
const UIWindow* RequestsControl(const UIWindow* window, int32_t id) {
    if (!window) return nullptr;
    for (const auto& child : window->Children()) {
        if (child->GetId() == static_cast<uint32_t>(id)) return child.get();
        if (const UIWindow* found = RequestsControl(child.get(), id)) return found;
    }
    return nullptr;
}

UIEquipWnd* RequestsEquipment() { return ScenarioWindow<UIEquipWnd>(UIEquipWnd::kOwnWindowId); }

UIItemWnd* RequestsBag() { return ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId); }

// The screen point of the swap panel's position that holds the tunic, or
// (-1, -1).
std::pair<int, int> RequestsPanelTunic() {
    const UIEquipWnd* equipment = RequestsEquipment();
    const UISwapEquipmentWnd* panel = equipment ? equipment->GetSwapPanel() : nullptr;
    for (int32_t y = 0; panel && y < panel->GetHeight(); y += 4)
        for (int32_t x = 0; x < panel->GetWidth(); x += 4)
            if (panel->GetSlotItem(panel->GetSlotAt(x, y)).GetItemId() == static_cast<int32_t>(sample::kTunicItem))
                return ScenarioScreenPoint(panel, x + 2, y + 2);
    return {-1, -1};
}

// A click on the tab of the index in the window's tab strip.
void RequestsClickTab(const UIWindow* window, int32_t index) {
    const UITabControl* tabs = nullptr;
    for (const auto& child : window ? window->Children() : decltype(window->Children()){})
        if (!tabs) tabs = dynamic_cast<const UITabControl*>(child.get());
    for (int32_t x = 0; tabs && x < tabs->GetWidth(); x += 2)
        for (int32_t y = 2; y < tabs->GetHeight(); y += 4)
            if (tabs->HitTestTab(x, y) == index) {
                const auto [sx, sy] = ScenarioScreenPoint(tabs, x + 4, y);
                ScenarioDriver::Click(sx, sy);
                return;
            }
}

// A step that is ready once the frames went by.
struct RequestsFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

}  // namespace

using WindowRequests = ScenarioLoggedInRoad;

// "Show to others" switches the option on the server, which tells it back;
// a piece double-clicked in the swap panel leaves the swap set, the panel's
// swap is answered with the swap set; a quest's lock in the
// quest window rests it.
TEST_F(WindowRequests, ShowToOthersTheSwapAndAQuestsLockAreAnswered) {
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Alt+Q opens the equipment window",
               ScenarioUntil{[] { return RequestsEquipment() && RequestsControl(RequestsEquipment(), UIEquipWnd::kOpenEquipBoxId); },
                             [] {
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q);
                             }},
               [] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioClickMiddle(RequestsControl(RequestsEquipment(), UIEquipWnd::kOpenEquipBoxId));
               });
    road->Then("a click on \"show to others\" switches it on with the server",
               [this] { return world->server.OptionsTold() == std::vector<uint32_t>{1}; },
               [] { ScenarioClickMiddle(RequestsControl(RequestsEquipment(), UIEquipWnd::kSwapId)); });
    // The character comes with the tunic kept in its swap set: a double-click
    // on it takes it out.
    road->Then("the swap button opens the swap panel with the kept tunic",
               [] { return RequestsEquipment()->IsSwapPanelShown() && RequestsPanelTunic().first >= 0; }, [] {});
    road->Then("a double-click on the tunic takes it out of the swap set",
               ScenarioUntil{[this] { return world->server.SwapSet().empty() && RequestsPanelTunic().first < 0; },
                             [] {
                                 const auto [x, y] = RequestsPanelTunic();
                                 if (x < 0) return;
                                 ScenarioDriver::Click(x, y);
                                 ScenarioDriver::Click(x, y);
                             }},
               [] { ScenarioClickMiddle(RequestsEquipment()->GetSwapPanel()->GetSwapButton()); });
    road->Then("the swap of the empty set is sent and answered",
               [this] { return world->Logged("the swap set is put on: 0 pieces"); },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E); });
    // The tunic from the bag's equipment tab into the swap set, then on.
    road->Then("Alt+E opens the bag", [] { return RequestsBag() != nullptr; }, [] {
        ScenarioDriver::ReleaseModifiers();
        RequestsClickTab(RequestsBag(), 1);
    });
    road->Then("the bag's equipment tab shows the tunic",
               [] { return ScenarioBagCell(sample::kTunicItem).first >= 0; }, [] {});
    // The tab's click is over before the press on the tunic begins.
    road->Then("the tab's click is taken", RequestsFrames{30},
               [] {
                   const auto [x, y] = ScenarioBagCell(sample::kTunicItem);
                   ScenarioDriver::Press(x, y);
               });
    auto tunic = std::make_shared<int32_t>(-1);
    road->Then("the tunic is picked up",
               [] { return ScenarioGame() && ScenarioGame()->m_drag->kind == DragState::KIND_INVENTORY; },
               [tunic] {
                   *tunic = ScenarioGame()->m_drag->index;
                   const UIWindow* panel = RequestsEquipment()->GetSwapPanel();
                   const auto [x, y] = ScenarioScreenPoint(panel, panel->GetWidth() / 2, panel->GetHeight() / 3);
                   ScenarioDriver::Release(x, y);
               });
    road->Then("dropped on the swap panel it goes into the swap set",
               [this, tunic] {
                   return world->server.SwapSet() == std::vector<uint16_t>{static_cast<uint16_t>(*tunic)};
               },
               [] {});
    // The swap waits ten seconds after the one before.
    road->Then("ten seconds after the first swap",
               ScenarioUntil{[this] { return world->Logged("the swap set is put on: 1 pieces"); },
                             [] { ScenarioClickMiddle(RequestsEquipment()->GetSwapPanel()->GetSwapButton()); }},
               [] {});
    auto quests = [] { return ScenarioWindow<UIVessaQuestWnd>(UIVessaQuestWnd::kWindowId); };
    road->Then("Alt+U opens the quest window with the running quest",
               ScenarioUntil{[quests] { return quests() && quests()->GetLockBox(0) && quests()->GetLockBox(0)->GetShow(); },
                             [] {
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_u, SDL_SCANCODE_U);
                             }},
               [quests] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioClickMiddle(quests()->GetLockBox(0));
               });
    road->Then("its lock rests the quest", [this] { return !world->server.QuestActive(); },
               [] { ScenarioDriver::CloseWindow(); });
    road->Observe([] {
        std::string open;
        UIWindowMgr* windows = InstanceUIWindowMgr();
        std::vector<int32_t> ids(windows ? static_cast<size_t>(windows->GetWindowIds(nullptr)) : 0);
        if (windows) windows->GetWindowIds(ids.data());
        for (const int32_t id : ids) open += " " + std::to_string(id);
        return "open:" + open;
    });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account()
                                  << "\nserver:\n" << world->Log();
    EXPECT_FALSE(road->TimedOut());
}

// Ctrl+1, listed as "Emotion 1" in the key window, shows the first emotion
// shortcut's emotion and types nothing into the chat line; the emotion list
// and the emotion shortcuts open by their keys.
TEST_F(WindowRequests, TheEmotionKeysShowEmotionsAndOpenTheEmotionWindows) {
    // A key press the game takes before the map is ready is lost: Ctrl+1 is
    // given again until an emotion shows.
    std::string typed;
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Ctrl+1 shows the first emotion",
               ScenarioUntil{[this, &typed] {
                                 const UINewChatWnd* chat = testsupport::ChatWindow();
                                 if (chat && typed.empty()) typed = chat->GetChatLine()->GetText();
                                 return !world->server.Emotions().empty();
                             },
                             [] {
                                 SDL_SetModState(KMOD_LCTRL);
                                 ScenarioDriver::PushKey(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
                                 ScenarioDriver::PushKey(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
                                 // A keyboard may give the digit as text with Ctrl held.
                                 ScenarioDriver::TypeText("1");
                                 ScenarioDriver::PushKey(SDL_KEYUP, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
                                 ScenarioDriver::PushKey(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
                             }},
               [&typed] {
                   ScenarioDriver::ReleaseModifiers();
                   if (typed.empty()) typed = testsupport::ChatWindow()->GetChatLine()->GetText();
               });
    road->Then("the emotion has been answered", RequestsFrames{20},
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_l, SDL_SCANCODE_L); });
    road->Then("Alt+L opens the emotion list",
               [] { return ScenarioWindow<UIEmotionListWnd>(UIEmotionListWnd::kWindowId) != nullptr; },
               [] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioDriver::PressKeyWithAlt(SDLK_j, SDL_SCANCODE_J);
               });
    road->Then("Alt+J opens the emotion shortcuts",
               [] { return ScenarioWindow<UIEmotionWnd>(UIEmotionWnd::kWindowId) != nullptr; },
               [] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioDriver::CloseWindow();
               });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    // The first shortcut is the first emotion's word.
    const std::vector<uint8_t> emotions = world->server.Emotions();
    EXPECT_FALSE(emotions.empty());
    EXPECT_TRUE(std::all_of(emotions.begin(), emotions.end(), [](uint8_t e) { return e == 0; }))
        << "an emotion other than the first";
    EXPECT_EQ(typed, "") << "Ctrl+1 typed into the chat line";
}

// The account's settings come from the sample server's web service while
// the player picks a character: entering the field says nothing of them.
TEST_F(WindowRequests, TheAccountsSettingsComeSoTheFieldSaysNothingOfThem) {
    bool loaded = false;
    std::vector<std::string> lines;
    road->Then("the field has been shown a while", RequestsFrames{30}, [&loaded, &lines] {
        const CAccountLinkedUserDataMgr* settings = InstanceCAccountLinkedUserDataMgr();
        loaded = settings && settings->IsLoaded();
        lines = testsupport::ChatWindowLines();
        ScenarioDriver::CloseWindow();
    });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_TRUE(loaded) << "the account's settings did not come";
    const std::string pending = MsgStr(3457);
    for (const std::string& line : lines) EXPECT_EQ(line.find(pending), std::string::npos) << line;
    EXPECT_FALSE(lines.empty()) << "the chat lines of the map entry are read";
}

namespace {

UISayDialogWnd* RequestsTalk() { return ScenarioWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId); }

bool RequestsTalkOffers(int32_t request) {
    const UISayDialogWnd* say = RequestsTalk();
    return say && say->GetButtons().size() == 1 && say->GetRequestMsg() == request;
}

UIItemDropCntWnd* RequestsCountBox() { return ScenarioWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId); }

}  // namespace

// The shop's count box stays open when the player clicks into its number
// field, and the keys go to the field.
TEST_F(WindowRequests, AClickIntoTheCountBoxsFieldKeepsItForTheKeys) {
    auto pace = std::make_shared<ScenarioTalkPace>();
    road->Then("a click on the NPC brings its greeting",
               ScenarioUntil{[] { return RequestsTalkOffers(UISayDialogWnd::kNextRequest); },
                             [] {
                                 if (RequestsTalk()) return;
                                 if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kNpcId))
                                     ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                                                           static_cast<int>((pick->top + pick->bottom) / 2));
                             }},
               [pace] { pace->last = std::chrono::steady_clock::now(); });
    road->Then("the greeting is read", [pace] { return pace->Over(); }, [pace] { pace->Enter(); });
    road->Then("Enter brings the menu",
               [] {
                   const auto* menu = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                   return menu && menu->GetList()->GetItemCount() == 4;
               },
               [] {
                   const UIListBox* list = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                   const auto [x, y] = ScenarioScreenPoint(list, 20, 8);
                   ScenarioDriver::Click(x, y);
               });
    road->Then("\"Shop\" is chosen",
               [pace] {
                   return ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 0 &&
                          pace->Over();
               },
               [pace] { pace->Enter(); });
    road->Then("the talk offers Close",
               [pace] { return RequestsTalkOffers(UISayDialogWnd::kCloseRequest) && pace->Over(); },
               [pace] { pace->Enter(); });
    road->Then("the NPC asks whether the player buys or sells",
               [] {
                   const auto* box = ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
                   return !RequestsTalk() && box && box->GetShow();
               },
               [] {
                   ScenarioClickButton(ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId),
                                       UIChooseSellBuyWnd::kBuyId);
               });
    road->Then("the shop lists its wares",
               [] {
                   const auto* shop = ScenarioWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                   return shop && !shop->GetItems().empty() &&
                          ScenarioWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
               },
               [] {
                   const UIWindow* shop = ScenarioWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                   const auto [x, y] =
                       ScenarioScreenPoint(shop, UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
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
    road->Then("the count box asks how many",
               [] { return RequestsCountBox() && RequestsCountBox()->GetShow() && RequestsCountBox()->GetNumberText() == "1"; },
               [] {
                   // Into the number field, right of its text.
                   const auto [x, y] = ScenarioScreenPoint(RequestsCountBox(), 15 + 60, 22 + 8);
                   ScenarioDriver::Click(x, y);
               });
    bool stayed = true;
    road->Then("the click has been taken", RequestsFrames{30}, [&stayed] {
        const UIItemDropCntWnd* box = RequestsCountBox();
        stayed = box && box->GetShow() && ScenarioFocus() && ScenarioFocus()->GetParent() == box;
        // The one goes, a four comes.
        ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        ScenarioDriver::TypeKeys("4");
    });
    std::string field;
    road->Then("a four is typed into the field",
               [&field] {
                   field = RequestsCountBox() ? RequestsCountBox()->GetNumberText() : "no box";
                   return field == "4";
               },
               [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road->Then("Enter puts four potions into the cart",
               [] {
                   const auto* cart = ScenarioWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                   return cart && cart->GetItems().size() == 1 && cart->GetItems()[0].count == 4;
               },
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(stayed) << "the click into the number field closed the count box or took its focus";
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nthe field: " << field
                                  << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
}
