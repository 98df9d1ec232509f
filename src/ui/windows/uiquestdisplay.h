#pragma once
// The quest display (window 204): a frameless list over the game view of up
// to five running quests, each with its title and its hunting objectives
// with their progress. A right click on a title opens a menu: the quest's
// details, or switching the quest on or off at the server.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

struct VessaQuestRecord;

class UIQuestDisplay : public UIWindow {
public:
    static constexpr int32_t kWindowId = 204;
    static constexpr int32_t kMostQuests = 5;
    static constexpr int32_t kWidth = 250, kHeight = 400;

    // The mouse passes on to the game, but a right click on a title is heard.
    bool IsPassThrough() override { return true; }
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetSelectedRow() const { return m_selectedRow; }
    // The display sizes itself (250 by 400); the window manager places it.
    UIQuestDisplay() { Create(kWidth, kHeight); }
    void OnDraw() override;
    // The texts the display shows, quest by quest: the title, then one line
    // per objective.
    std::vector<std::vector<std::string>> Rows() const;
    // An objective's line: its name with the level range (or the words of
    // its condition) and its progress.
    static std::string ObjectiveText(const VessaQuestRecord& quest, int32_t index);
    // The menu's answer, and the message that opens it.
    static constexpr int32_t kMenuChosenMsg = 48, kOpenMenuMsg = 49;
    // The commands of the menu's two entries.
    static constexpr int32_t kDetailCommand = 49, kSwitchCommand = 48;

private:
    void OpenMenu();
    void RunMenuEntry(int32_t index);

    int32_t m_selectedRow = -1;
    std::vector<int32_t> m_menuCommands;
};

void RegisterQuestDisplay();
