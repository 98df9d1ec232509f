#pragma once
// The quest display (window 204): a frameless list over the game view of up
// to five running quests, each with its title and its hunting objectives
// with their progress. For now the list and its drawing; the right-click
// menu on a title is not part of it yet.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

struct VessaQuestRecord;

class UIQuestDisplay : public UIWindow {
public:
    static constexpr int32_t kWindowId = 204;
    static constexpr int32_t kMostQuests = 5;

    bool IsHitTestable() override { return false; }
    // The display sizes and places itself: 250 by 400 at the right side.
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The texts the display shows, quest by quest: the title, then one line
    // per objective.
    std::vector<std::vector<std::string>> Rows() const;
    // An objective's line: its name with the level range (or the words of
    // its condition) and its progress.
    static std::string ObjectiveText(const VessaQuestRecord& quest, int32_t index);
};

void RegisterQuestDisplay();
