// The field's own windows on the sample world as a player reads them: the
// skill tree's icons keep the look their state asks for (blue while a point
// can raise them, red while a hovered skill needs them) however often the
// pointer passes over them and after the window opened again. The real
// program on the display against the sample server.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "app/client.h"
#include "clientdata/skillinfo.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewskilllistwnd.h"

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
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_EQ(faults, std::vector<std::string>{});
}
