// The dyed clothes stay on through the character selection: the tunic put on
// dyes the character's clothes; after the Esc menu's CHARACTER SELECT the
// character list draws the character in the dyed colour, and back on the
// field so do the field and the equipment window, while the tunic is still
// worn. The real program on the display, driven only by synthetic keys and
// clicks against the sample server; the colours are read off the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "app/client.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realglscene.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// A figure drawn in a colour: a few dozen of its pixels at the least.
constexpr size_t kDyeDrawn = 12;

// The pixels of the dyed tunic and of the first character's own tunic in a
// rectangle of the screen.
struct DyeCount {
    size_t dyed = 0, own = 0;
    bool Dyed() const { return dyed > kDyeDrawn && own < kDyeDrawn; }
    std::string Seen() const { return std::to_string(dyed) + " dyed px, " + std::to_string(own) + " undyed px"; }
};
DyeCount DyeIn(int left, int top, int right, int bottom) {
    const std::vector<size_t> counts =
        RealGlScene::CountNear(left, top, right, bottom, {sample::kWornTunic, sample::kFirstCharacterTunic});
    return {counts[0], counts[1]};
}
DyeCount DyeInWindow(const UIWindow* window) {
    if (!window) return {};
    const auto [left, top] = ScenarioScreenPoint(window, 0, 0);
    return DyeIn(left, top, left + window->GetWidth(), top + window->GetHeight());
}

bool DyeWearsTunic() {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    for (int32_t position = 0; position < CClientData::kEquipTableSize; ++position)
        if (data->GetEquipItem(position).GetItemId() == static_cast<int32_t>(sample::kTunicItem)) return true;
    return false;
}

// Where the bag shows the tunic, on the screen.
std::optional<std::pair<int, int>> DyeTunicInBag() {
    const auto* bag = ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId);
    if (!bag) return std::nullopt;
    for (int32_t y = 0; y < bag->GetHeight(); y += 4)
        for (int32_t x = 0; x < bag->GetWidth(); x += 4)
            if (bag->GetItemAt(x, y).GetItemId() == static_cast<int32_t>(sample::kTunicItem))
                return ScenarioScreenPoint(bag, x + 8, y + 8);
    return std::nullopt;
}

// A double-click on the tunic: the second click once the program has seen
// the first, well within the double-click time; again a while later should
// the tunic not be put on.
struct DyeDoubleClick {
    using Clock = std::chrono::steady_clock;
    int clicks = 0;
    Clock::time_point last{};
    void operator()() {
        const auto since = Clock::now() - last;
        if (clicks == 1 && since < std::chrono::milliseconds(150)) return;
        if (clicks == 2 && since < std::chrono::milliseconds(2500)) return;
        const std::optional<std::pair<int, int>> at = DyeTunicInBag();
        if (!at) return;
        ScenarioDriver::Click(at->first, at->second);
        clicks = clicks == 1 ? 2 : 1;
        last = Clock::now();
    }
};

bool DyeBagShown() { return ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId) != nullptr; }
void DyeBagKey() {
    ScenarioDriver::ReleaseModifiers();
    ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E);
}

}  // namespace

using DyeKept = ScenarioLoggedInRoad;

TEST_F(DyeKept, TheDyedTunicShowsInTheListTheFieldAndTheEquipmentWindowAfterCharacterSelect) {
    std::string listSeen, fieldSeen, equipmentSeen;
    road->Then("Alt+E opens the inventory", ScenarioUntil{DyeBagShown, DyeBagKey},
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("a click on the second tab shows the tunic",
               ScenarioUntil{[] {
                                 const auto* bag = ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId);
                                 return bag && bag->GetTab() == 1 && DyeTunicInBag();
                             },
                             [] {
                                 const auto* bag = ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId);
                                 const UITabControl* tabs = bag ? bag->GetTabControl() : nullptr;
                                 if (!tabs) return;
                                 const auto [x, y] = ScenarioScreenPoint(tabs, tabs->GetWidth() / 2, tabs->TabOffset(1) + 6);
                                 ScenarioDriver::Click(x, y);
                             }},
               [] {});
    DyeDoubleClick onTunic;
    road->Then("a double-click on the tunic puts it on and dyes the clothes",
               [&onTunic] {
                   const CClientData* data = InstanceCClientData();
                   if (DyeWearsTunic() && data->m_bodyPalette == sample::kWornTunicPalette) return true;
                   onTunic();
                   return false;
               },
               [] {});
    road->Then("Alt+E puts the inventory away", ScenarioUntil{[] { return !DyeBagShown(); }, DyeBagKey},
               [] { ScenarioDriver::ReleaseModifiers(); });
    // A focused chat line takes Esc for itself: a click on the ground below
    // the player takes the focus away first.
    road->Then("Esc opens the Esc menu",
               ScenarioUntil{[] { return ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId) != nullptr; },
                             ScenarioEscapeToTheMenu},
               [] {
                   ScenarioClickButton(ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId),
                                       UIEscOptionWnd::ID_CHAR_SELECT);
               });
    road->Then("the game mode has ended", [] { return InstanceCModeMgr()->GetGameMode() == nullptr; }, [] {});
    // The first slot's column of the character window.
    road->Then("the character list draws the first character in the dyed tunic",
               [&listSeen] {
                   const UINewSelectCharWnd* select = ScenarioCharacters();
                   if (!select || !select->GetNameLabel(0) || select->GetNameLabel(0)->GetText() != sample::kFirstCharacter)
                       return false;
                   const UIWindow* slot = select->GetSlotButton(0);
                   const int left = ScenarioScreenPoint(slot, 0, 0).first;
                   const int top = ScenarioScreenPoint(select, 0, 0).second;
                   const DyeCount count = DyeIn(left, top, left + slot->GetWidth(), top + select->GetHeight());
                   listSeen = count.Seen();
                   return count.Dyed();
               },
               [] {});
    ScenarioPickCharacter(*road, " again");
    road->Then("the field draws the character in the dyed tunic",
               [&fieldSeen] {
                   const int cx = g_renderer->m_width / 2, cy = g_renderer->m_height / 2;
                   const DyeCount count = DyeIn(cx - 80, cy - 160, cx + 80, cy + 40);
                   fieldSeen = count.Seen() + (DyeWearsTunic() ? ", the tunic worn" : ", the tunic not worn");
                   return count.Dyed() && DyeWearsTunic();
               },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q); });
    road->Then("the equipment window draws the character in the dyed tunic",
               [&equipmentSeen] {
                   const DyeCount count = DyeInWindow(InstanceUIWindowMgr()->GetWindow(UIEquipWnd::kOwnWindowId));
                   equipmentSeen = count.Seen();
                   return count.Dyed();
               },
               [] {
                   ScenarioDriver::ReleaseModifiers();
                   ScenarioDriver::CloseWindow();
               });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account()
                                  << "\nlist: " << listSeen << "\nfield: " << fieldSeen
                                  << "\nequipment: " << equipmentSeen;
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
