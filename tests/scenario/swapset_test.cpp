// The equipment window's swap set as a new player finds it: the character
// comes into the game with the tunic kept in its swap set, the swap panel
// shows it, and Swap puts it on: the equipment window's figure is drawn in
// the dyed tunic, and the panel's set is empty after. The real program on the
// display against the sample server, by synthetic keys and clicks; the
// colours are read off the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/client.h"
#include "clientdata/clientdata.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realglscene.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiswapequipmentwnd.h"

namespace {

// A figure drawn in a colour: a dozen of its pixels at the least.
constexpr size_t kSwapDrawn = 12;

UIEquipWnd* SwapEquipment() { return ScenarioWindow<UIEquipWnd>(UIEquipWnd::kOwnWindowId); }

const UIWindow* SwapSetButton() {
    const UIEquipWnd* equipment = SwapEquipment();
    for (const auto& child : equipment ? equipment->Children() : decltype(equipment->Children()){})
        if (child->GetId() == static_cast<uint32_t>(UIEquipWnd::kSwapId)) return child.get();
    return nullptr;
}

// The swap panel's positions that show the tunic in colour (taken from the
// set, not the worn piece drawn grey in an empty position).
int SwapPanelTunics() {
    const UIEquipWnd* equipment = SwapEquipment();
    const UISwapEquipmentWnd* panel = equipment ? equipment->GetSwapPanel() : nullptr;
    int tunics = 0;
    for (int32_t slot = 0; panel && slot < CClientData::kEquipTableSize; ++slot)
        tunics += panel->GetSlotItem(slot).GetItemId() == static_cast<int32_t>(sample::kTunicItem);
    return tunics;
}

bool SwapWearsTunic() {
    const CClientData* data = InstanceCClientData();
    for (int32_t position = 0; data && position < CClientData::kEquipTableSize; ++position)
        if (data->GetEquipItem(position).GetItemId() == static_cast<int32_t>(sample::kTunicItem)) return true;
    return false;
}

// The equipment window's pixels of the dyed tunic and of the character's own
// clothes.
std::vector<size_t> SwapFigureColours() {
    const UIWindow* window = SwapEquipment();
    if (!window) return {0, 0};
    const auto [left, top] = ScenarioScreenPoint(window, 0, 0);
    return RealGlScene::CountNear(left, top, left + window->GetWidth(), top + window->GetHeight(),
                                  {sample::kWornTunic, sample::kFirstCharacterTunic});
}

std::string SwapSeen(const std::vector<size_t>& colours) {
    return std::to_string(colours[0]) + " dyed px, " + std::to_string(colours[1]) + " undyed px";
}

}  // namespace

using SwapSet = ScenarioLoggedInRoad;

TEST_F(SwapSet, SwapPutsTheKeptSetOnTheFigure) {
    std::string before = "not seen", after = "not seen";
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Alt+Q opens the equipment window",
               ScenarioUntil{[] { return SwapSetButton() != nullptr; },
                             [] {
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q);
                             }},
               [] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioClickMiddle(SwapSetButton());
               });
    road->Then("\"Swap set\" opens the swap panel with the kept tunic in it",
               [] { return SwapEquipment()->IsSwapPanelShown() && SwapPanelTunics() == 1; }, [] {});
    road->Then("the figure wears its own clothes",
               [&before] {
                   const std::vector<size_t> colours = SwapFigureColours();
                   before = SwapSeen(colours);
                   return !SwapWearsTunic() && colours[1] > kSwapDrawn && colours[0] < kSwapDrawn;
               },
               [] { ScenarioClickMiddle(SwapEquipment()->GetSwapPanel()->GetSwapButton()); });
    road->Then("Swap puts the tunic on: the figure is drawn in it and the set is empty",
               [this, &after] {
                   const std::vector<size_t> colours = SwapFigureColours();
                   after = SwapSeen(colours);
                   return world->Logged("the swap set is put on: 1 pieces") && SwapWearsTunic() &&
                          SwapPanelTunics() == 0 && colours[0] > kSwapDrawn && colours[1] < kSwapDrawn;
               },
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nbefore the swap: " << before
                                  << "\nafter it: " << after << "\nsteps:\n" << road->Account()
                                  << "\nserver:\n" << world->Log();
    EXPECT_FALSE(road->TimedOut());
}
