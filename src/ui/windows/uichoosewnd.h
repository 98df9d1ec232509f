#pragma once
// The NPC's menu (window 17): the items of a menu the server sent, one list
// row each; OK (or a double-click, or Enter) answers the chosen item's place
// among all the menu's items, Cancel answers -1 and ends the talk.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIListBox;
class LayoutRecord;

class UIChooseWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 17;
    static constexpr int32_t kWidth = 280, kHeight = 120;
    // OK is also the list's own id, so a double-click on a row acts as OK.
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    // The game-mode messages of the answer and of ending the talk.
    static constexpr int32_t kAnswerRequest = 23, kEndTalkRequest = 40;
    enum : int32_t { MSG_ADD_ITEM = 27, MSG_NPC_ID = 28 };
    enum : uint16_t { kStateBegin = 21900, kStateEnd = 21901, kStateRow = 21903 };

    UIChooseWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    // The rows as shown, for a replay's start.
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIListBox* GetList() const { return m_list; }
    uint32_t GetNpcId() const { return m_npcId; }

    // What a menu item shows: the text, or for an item tag the item's name
    // (empty for id 0); false when the item is not shown at all.
    static bool RowText(const std::string& item, std::string& row);

private:
    void AddItem(const char* text);
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void BindLayout(intptr_t record);
    void RestoreState(intptr_t address, intptr_t count);

    int32_t m_lastItem = -1;
    std::vector<int32_t> m_rowItems;  // the item index shown in each row
    UIListBox* m_list = nullptr;
    uint32_t m_npcId = 0;
    LayoutRecord* m_layout = nullptr;
};

void RegisterChooseWindow();
