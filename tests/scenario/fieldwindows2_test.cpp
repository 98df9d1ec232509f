// The field's own windows on the sample world as a player reads them: the
// status window's values stand clear of the labels its picture holds and
// its attack follows a raised strength; the equipment window shows the
// headgear the character wears, on its figure too, and opens its swap panel
// at its place with the panel's buttons whole; the skill tree's icons keep the look their state asks for (blue while a point
// can raise them, red while a hovered skill needs them) however often the
// pointer passes over them and after the window opened again; the NPC's
// talk names its speaker on each page, answers the menu's choice in words
// before it offers Close, and its portrait goes when the talk ends. The real
// program on the display against the sample server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/dc.h"
#include "app/client.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "platform/messagebox.h"
#include "support/realdisplay.h"
#include "support/sampleworld_parts.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiillustwnd.h"
#include "ui/windows/uinewskilllistwnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uistatuswnd.h"
#include "ui/windows/uiswapequipmentwnd.h"

namespace {

struct FieldFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

UINewSkillListWnd* FieldSkills() { return ScenarioWindow<UINewSkillListWnd>(UINewSkillListWnd::kWindowId); }

// The tints a skill's icon shows in: the grey of a skill not learnt, the red
// of one a hovered skill needs, the blue of one a point can raise.
enum class FieldTint { kGrey, kRed, kBlue };

// How many pixels of the icon the tree draws for the skill show the tint:
// the tinted channel at 200 and the two others alike (grey: all three alike
// and not the cell's white).
int FieldTintedPixels(const UINewSkillListWnd& skills, const CSkillInfo& skill, FieldTint tint) {
    const CDCBitmap* dc = skills.GetDC();
    const int32_t rel = skill.treeCell - skills.GetScrollRow() * UINewSkillListWnd::kTreeColumns;
    if (!dc || rel < 0 || rel >= UINewSkillListWnd::kTreeCells) return 0;
    const int32_t left = 76 + 68 * (rel % UINewSkillListWnd::kTreeColumns);
    const int32_t top = 44 + 56 * (rel / UINewSkillListWnd::kTreeColumns);
    int count = 0;
    for (int32_t y = top; y < top + 24 && y < static_cast<int32_t>(dc->m_height); ++y)
        for (int32_t x = left; x < left + 24 && x < static_cast<int32_t>(dc->m_width); ++x) {
            const uint32_t p = dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x];
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const bool match = tint == FieldTint::kRed    ? r == 200 && g == b
                               : tint == FieldTint::kBlue ? b == 200 && r == g
                                                          : r == g && g == b && r != 0xFF;
            count += match ? 1 : 0;
        }
    return count;
}

// What is wrong with the icons' tints now, or "": each skill of the tab is
// tinted as its state asks (most of its 24 x 24 pixels).
std::string FieldIconTintFault() {
    const UINewSkillListWnd* skills = FieldSkills();
    if (!skills) return "no skill tree";
    std::string fault;
    for (const CSkillInfo& skill : skills->GetTabList(skills->GetCurrentTab(), false)) {
        if (skill.treeCell < 0) continue;
        const bool highlighted = skills->IsHighlighted(skill.id);
        const bool raisable = !highlighted && skills->GetPointsLeft() != 0 && skill.kind != 0 && skill.upgradable != 0;
        if (!highlighted && !raisable && skill.level != 0) continue;  // drawn as it is
        const FieldTint tint = highlighted ? FieldTint::kRed : raisable ? FieldTint::kBlue : FieldTint::kGrey;
        const int shown = FieldTintedPixels(*skills, skill, tint);
        if (shown < 24 * 24 / 2)
            fault += " skill " + std::to_string(skill.id) + " shows " + std::to_string(shown) + " pixels of its " +
                     (tint == FieldTint::kRed ? "red" : tint == FieldTint::kBlue ? "blue" : "grey") + " tint;";
    }
    return fault;
}

// The pointer over the top of a tree cell's icon, where the cell takes it.
void FieldHoverCell(int32_t cell) {
    const UINewSkillListWnd* skills = FieldSkills();
    if (!skills) return;
    const auto [x, y] = ScenarioScreenPoint(skills, 76 + 68 * (cell % UINewSkillListWnd::kTreeColumns) + 10,
                                            44 + 56 * (cell / UINewSkillListWnd::kTreeColumns) + 6);
    ScenarioDriver::MoveMouse(x, y);
}

// The tree cell of a skill a point can raise that another skill of the tab
// needs, and that other skill's cell, or (-1, -1).
std::pair<int32_t, int32_t> FieldNeededAndNeeding() {
    UINewSkillListWnd* skills = FieldSkills();
    if (!skills) return {-1, -1};
    const std::vector<CSkillInfo>& list = skills->GetTabList(skills->GetCurrentTab(), false);
    for (const CSkillInfo& needing : list)
        for (const auto& [id, level] : needing.needSkills)
            for (const CSkillInfo& needed : list)
                if (needed.id == id && needing.treeCell >= 0 && needed.treeCell >= 0 && needed.upgradable != 0)
                    return {needed.treeCell, needing.treeCell};
    return {-1, -1};
}

UIStatusWnd* FieldStatus() { return ScenarioWindow<UIStatusWnd>(UIStatusWnd::kWindowId); }

// Where the status window's values touch its labels, or "": on each pixel
// row of its body, no dark pixel of a value the window wrote lies within 4
// pixels of a pixel of a label of its picture.
std::string FieldStatusTouching() {
    const UIStatusWnd* status = FieldStatus();
    const CDCBitmap* dc = status ? status->GetDC() : nullptr;
    if (!dc) return "no status window";
    constexpr int kGap = 4;
    constexpr int kLabelR = (sample::kSampleStatusLabel >> 16) & 0xFF, kLabelG = (sample::kSampleStatusLabel >> 8) & 0xFF,
                  kLabelB = sample::kSampleStatusLabel & 0xFF;
    std::string fault;
    for (uint32_t y = UIStatusWnd::kBodyTop; y < dc->m_height; ++y) {
        std::vector<int> labels, dark;
        for (uint32_t x = 0; x < dc->m_width; ++x) {
            const uint32_t p = dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x];
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (std::abs(r - kLabelR) <= 8 && std::abs(g - kLabelG) <= 8 && std::abs(b - kLabelB) <= 8)
                labels.push_back(static_cast<int>(x));
            else if (r < 0x50 && g < 0x50 && b < 0x50)
                dark.push_back(static_cast<int>(x));
        }
        const auto near = [&](int l) {
            return std::any_of(dark.begin(), dark.end(), [l](int d) { return std::abs(l - d) < kGap; });
        };
        const auto touching = std::find_if(labels.begin(), labels.end(), near);
        if (touching != labels.end()) fault += " (" + std::to_string(*touching) + ", " + std::to_string(y) + ")";
    }
    return fault;
}

UIEquipWnd* FieldEquipment() { return ScenarioWindow<UIEquipWnd>(UIEquipWnd::kOwnWindowId); }

// What of the swap panel does not stand where it should, or "": the panel
// at its place under the equipment page, each of its buttons wholly inside
// the equipment window.
std::string FieldSwapPanelFault() {
    const UIEquipWnd* equipment = FieldEquipment();
    const UISwapEquipmentWnd* panel = equipment ? equipment->GetSwapPanel() : nullptr;
    if (!panel) return "no swap panel";
    std::string fault;
    if (panel->GetX() != 0 || panel->GetY() != UIEquipWnd::kBaseHeight)
        fault += " the panel stands at (" + std::to_string(panel->GetX()) + ", " + std::to_string(panel->GetY()) + ");";
    for (const auto& child : panel->Children()) {
        const int32_t bottom = panel->GetY() + child->GetY() + child->GetHeight();
        const int32_t right = panel->GetX() + child->GetX() + child->GetWidth();
        if (child->GetX() < 0 || bottom > equipment->GetHeight() || right > equipment->GetWidth())
            fault += " the button " + std::to_string(child->GetId()) + " ends at (" + std::to_string(right) + ", " +
                     std::to_string(bottom) + ") of a window of " + std::to_string(equipment->GetWidth()) + " x " +
                     std::to_string(equipment->GetHeight()) + ";";
    }
    return fault;
}

UISayDialogWnd* FieldTalk() { return ScenarioWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId); }
UIWindow* FieldPortrait() { return ScenarioWindow<UIWindow>(UIIllustWnd::kWindowId); }

// The talk offers its one button with this request (Next or Close).
bool FieldTalkOffers(int32_t request) {
    const UISayDialogWnd* say = FieldTalk();
    return say && say->GetButtons().size() == 1 && say->GetRequestMsg() == request;
}

// The lines the talk shows now.
std::vector<std::string> FieldTalkLines() {
    const UISayDialogWnd* say = FieldTalk();
    if (!say || !say->GetViewer()) return {};
    const std::list<std::string>& texts = say->GetViewer()->GetTexts();
    return {texts.begin(), texts.end()};
}

// A press a moment after the one before: the talk and its menu take one
// press in 300 ms, and a player is no quicker.
struct FieldPace {
    std::chrono::steady_clock::time_point last{};
    bool Over() const { return std::chrono::steady_clock::now() - last > std::chrono::milliseconds(400); }
    void Press(const UIWindow* window, int32_t control) {
        last = std::chrono::steady_clock::now();
        ScenarioClickButton(window, control);
    }
};

}  // namespace

using FieldWindows = ScenarioLoggedInRoad;

// A skill that can be raised shows blue; the pointer over a skill that needs
// it turns it red while it rests there; once the pointer is over an empty
// cell it is blue again, and so after the window was closed and opened.
TEST_F(FieldWindows, SkillIconsKeepTheTintTheirStateAsks) {
    std::vector<std::string> faults;
    auto check = [&faults](const std::string& when) {
        return [&faults, when] {
            const std::string fault = FieldIconTintFault();
            if (!fault.empty()) faults.push_back(when + ":" + fault);
        };
    };
    auto cells = std::make_shared<std::pair<int32_t, int32_t>>(-1, -1);
    auto open = [] {
        ScenarioDriver::ReleaseModifiers();
        ScenarioDriver::PressKeyWithAlt(SDLK_s, SDL_SCANCODE_S);
    };
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Alt+S opens the skill tree with a skill a point can raise and one that needs it",
               ScenarioUntil{[cells] {
                                 if (!FieldSkills() || FieldSkills()->GetPointsLeft() == 0) return false;
                                 *cells = FieldNeededAndNeeding();
                                 return cells->first >= 0;
                             },
                             open},
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("the tree is drawn", FieldFrames{20}, [cells, check] {
        check("opened")();
        FieldHoverCell(cells->second);
    });
    road->Then("the pointer over the skill that needs the other highlights both",
               [cells] {
                   const UINewSkillListWnd* skills = FieldSkills();
                   const CSkillInfo needed = skills->GetSkillAtCell(cells->first, false);
                   return skills->GetHoverCell() == cells->second && skills->IsHighlighted(needed.id);
               },
               [] {});
    road->Then("the highlight is drawn", FieldFrames{20}, [check] {
        check("hovered")();
        // An empty cell of the grid's last row.
        FieldHoverCell(UINewSkillListWnd::kTreeCells - 1);
    });
    road->Then("the pointer over an empty cell ends the highlight",
               [] { return FieldSkills()->GetHighlights().empty(); }, [] {});
    road->Then("the tree without the highlight is drawn", FieldFrames{20}, [check] {
        check("left")();
        InstanceUIWindowMgr()->DeleteWindow(UINewSkillListWnd::kWindowId);
    });
    road->Then("the tree is closed", [] { return FieldSkills() == nullptr; }, [] {});
    road->Then("Alt+S opens it again", ScenarioUntil{[] { return FieldSkills() != nullptr; }, open},
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("the tree is drawn again", FieldFrames{20}, [check] {
        check("opened again")();
        ScenarioDriver::CloseWindow();
    });
    RunRoad();
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The talk's pages start with the NPC's name; "Shop" brings the NPC's answer
// that its wares open once the talk is closed; Close ends the talk, the
// portrait goes with it and the NPC asks whether the player buys or sells.
TEST_F(FieldWindows, TheNpcsTalkNamesItsSpeakerAndItsPortraitGoesWithIt) {
    using sample::SampleServer;
    auto pace = std::make_shared<FieldPace>();
    std::vector<std::string> greeting, second, answer;
    bool portraitWithTalk = false;
    road->Then("a click on the NPC brings its greeting, its Next button and its portrait",
               ScenarioUntil{[] { return FieldTalkOffers(UISayDialogWnd::kNextRequest) && FieldPortrait(); },
                             [] {
                                 if (FieldTalk()) return;
                                 if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kNpcId))
                                     ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                                                           static_cast<int>((pick->top + pick->bottom) / 2));
                             }},
               [pace, &greeting] {
                   greeting = FieldTalkLines();
                   pace->last = std::chrono::steady_clock::now();
               });
    road->Then("the page is read", [pace] { return pace->Over(); },
               [pace] { pace->Press(FieldTalk(), UISayDialogWnd::kButtonId); });
    road->Then("Next brings the second page and the menu",
               [] {
                   const auto* menu = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                   return menu && menu->GetList()->GetItemCount() == 4 && FieldTalk() && FieldTalk()->GetButtons().empty();
               },
               [&second] {
                   second = FieldTalkLines();
                   const UIListBox* list = ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                   const auto [x, y] = ScenarioScreenPoint(list, 20, 8);
                   ScenarioDriver::Click(x, y);  // "Shop", the first row
               });
    road->Then("the first row is chosen",
               [pace] {
                   return ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 0 && pace->Over();
               },
               [pace] { pace->Press(ScenarioWindow<UIChooseWnd>(UIChooseWnd::kWindowId), UIChooseWnd::kOkId); });
    road->Then("the NPC answers the choice and the talk offers Close",
               [pace] { return FieldTalkOffers(UISayDialogWnd::kCloseRequest) && FieldTalkLines().size() >= 2 && pace->Over(); },
               [pace, &answer, &portraitWithTalk] {
                   answer = FieldTalkLines();
                   portraitWithTalk = FieldPortrait() != nullptr;
                   pace->Press(FieldTalk(), UISayDialogWnd::kButtonId);
               });
    road->Then("Close ends the talk, its portrait goes and the NPC asks whether the player buys or sells",
               [] {
                   const auto* box = ScenarioWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
                   return !FieldTalk() && !FieldPortrait() && box && box->GetShow();
               },
               [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    EXPECT_EQ(greeting, (std::vector<std::string>{SampleServer::kNpcSpeaker, SampleServer::kNpcGreeting}));
    EXPECT_EQ(second, (std::vector<std::string>{SampleServer::kNpcSpeaker, SampleServer::kNpcSecondLine}));
    EXPECT_EQ(answer, (std::vector<std::string>{SampleServer::kNpcSpeaker, SampleServer::kNpcMenuAnswers[0]}));
    EXPECT_TRUE(portraitWithTalk) << "the portrait went before the talk ended";
}

// The status window with the server's values, and again after a point
// raised the strength: each value stands clear of the label beside it (the
// guild's name too), and the attack is the server's new one.
TEST_F(FieldWindows, StatusValuesStandClearOfTheirLabelsAndTheAttackFollowsStrength) {
    std::vector<std::string> faults;
    auto strength = std::make_shared<int32_t>(0);
    auto attack = std::make_shared<int32_t>(0);
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Alt+A opens the status window with points to spend",
               ScenarioUntil{[] { return FieldStatus() && FieldStatus()->IsRaiseButtonShown(0); },
                             [] {
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_a, SDL_SCANCODE_A);
                             }},
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("the status window is drawn", FieldFrames{20}, [&faults, strength, attack] {
        const std::string touching = FieldStatusTouching();
        if (!touching.empty()) faults.push_back("opened: values touch labels at" + touching);
        *strength = InstanceCClientData()->m_baseStats[0];
        *attack = InstanceCClientData()->m_derivedValues[0];
        ScenarioClickButton(FieldStatus(), UIStatusWnd::kFirstRaiseControl);
    });
    road->Then("the raise arrow raises the strength by one",
               [strength] { return InstanceCClientData()->m_baseStats[0] == *strength + 1; }, [] {});
    road->Then("the raised status is drawn", FieldFrames{20}, [&faults, attack] {
        const std::string touching = FieldStatusTouching();
        if (!touching.empty()) faults.push_back("raised: values touch labels at" + touching);
        if (InstanceCClientData()->m_derivedValues[0] <= *attack)
            faults.push_back("the attack stayed " + std::to_string(InstanceCClientData()->m_derivedValues[0]));
        ScenarioDriver::CloseWindow();
    });
    RunRoad();
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The character wears its cap and glasses on the field: the equipment
// window shows them at the top and middle headgear and its figure wears
// them; its swap panel opens under the page with both its buttons whole.
TEST_F(FieldWindows, EquipmentShowsTheWornHeadgearAndItsSwapPanelWhole) {
    std::string look = "no equipment window", panelFault = "not opened";
    road->Then("the chat line is open", ScenarioChatLineFocused, [] {});
    road->Then("Alt+Q opens the equipment window",
               ScenarioUntil{[] { return FieldEquipment() != nullptr; },
                             [] {
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q);
                             }},
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("the window is drawn", FieldFrames{20}, [&look] {
        UIEquipWnd* equipment = FieldEquipment();
        equipment->UpdatePreviewLook();
        const UIEquipWnd::PreviewLook& preview = equipment->GetPreviewLook();
        look = "top " + std::to_string(equipment->GetItemAtPosition(8).GetItemId()) + " middle " +
               std::to_string(equipment->GetItemAtPosition(9).GetItemId()) + ", the figure's views " +
               std::to_string(preview.topView) + " and " + std::to_string(preview.middleView);
        for (const auto& child : equipment->Children())
            if (child->GetId() == static_cast<uint32_t>(UIEquipWnd::kSwapId)) ScenarioClickMiddle(child.get());
    });
    road->Then("the swap button opens the swap panel", [] { return FieldEquipment()->IsSwapPanelShown(); }, [] {});
    road->Then("the panel is drawn", FieldFrames{20}, [&panelFault] {
        panelFault = FieldSwapPanelFault();
        ScenarioDriver::CloseWindow();
    });
    RunRoad();
    EXPECT_EQ(look, "top " + std::to_string(sample::kCapItem) + " middle " + std::to_string(sample::kGlassesItem) +
                        ", the figure's views " + std::to_string(sample::kCapView) + " and " +
                        std::to_string(sample::kGlassesView));
    EXPECT_EQ(panelFault, "");
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
