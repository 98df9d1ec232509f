#pragma once
// The quest display (window 204): a frameless list over the game view of up
// to five ongoing quests that run and that the player keeps in view, each
// with its title, a one-line summary and its hunt targets with their
// progress. A right click on a title opens a menu: the quest's details, or
// switching the quest on or off at the server.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

struct COngoingQuestInfo;
class LayoutRecord;

class UIQuestDisplay : public UIWindow {
public:
    static constexpr int32_t kWindowId = 204;
    static constexpr int32_t kMostQuests = 5;
    static constexpr int32_t kWidth = 250, kHeight = 400;
    static constexpr size_t kSummaryBytes = 30;

    // The display sizes itself (250 by 400); the window manager places it.
    UIQuestDisplay() { Create(kWidth, kHeight); }
    // The mouse passes on to the game, but a right click on a title is heard.
    bool IsPassThrough() override { return true; }
    void OnRBtnUp(int32_t x, int32_t y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void OnDraw() override;

    int32_t GetSelectedRow() const { return m_selectedRow; }
    void SetHighlightedQuest(int32_t questId) { m_highlightedQuest = questId; }

    // One drawn quest: its id, row top, title, summary and hunt lines.
    struct Row {
        uint32_t questId;
        int32_t top;
        std::string title, summary;
        std::vector<std::string> hunts;
    };
    std::vector<Row> Rows() const;
    // A hunt line: the target's name with its level range (or the words of
    // its condition) and its progress.
    // The target text with its count; with dropColours its colour escapes
    // go (the font escapes stay either way).
    static std::string HuntText(const COngoingQuestInfo& quest, int32_t index, bool dropColours = true);
    // The subtitle without its tags, cut to 30 bytes of whole characters.
    static std::string SummaryText(const COngoingQuestInfo& quest);

    // The menu's answer, and the message that opens it.
    static constexpr int32_t kMenuChosenMsg = 48, kOpenMenuMsg = 49;
    // The commands of the menu's two entries.
    static constexpr int32_t kDetailCommand = 49, kSwitchCommand = 48;

private:
    struct MenuEntry {
        std::string text;
        int32_t command;
    };
    void OpenMenu();
    void RunMenuEntry(int32_t index);

    int32_t m_highlightedQuest = -1;
    int32_t m_selectedRow = -1;
    std::vector<MenuEntry> m_menuEntries;
    int32_t* m_shownRecord = nullptr;
};

void RegisterQuestDisplay();
