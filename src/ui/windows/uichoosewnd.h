#pragma once
// The lists that answer a server's question by one row. The NPC's menu
// (window 17): the items of a menu the server sent, one list row each; OK
// (or a double-click, or Enter) answers the chosen item's place among all the
// menu's items, Cancel answers -1 and ends the talk. The warp list (window
// 39): the up to four places a warp skill may open a gate to, and "cancel";
// OK answers the chosen place's name as the server sent it, Cancel answers
// "cancel"; either closes the list.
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

class UIChooseWarpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 39;
    static constexpr int32_t kWidth = 280, kHeight = 120;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    // The game-mode message of the answer: (name, warp request code).
    static constexpr int32_t kAnswerRequest = 74;
    enum : int32_t { MSG_ADD_PLACE = 27, MSG_REQUEST_CODE = 59 };
    enum : uint16_t { kStateBegin = 21950, kStateEnd = 21951, kStatePlace = 21953 };

    UIChooseWarpWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The places' names as the server sent them, for a replay's start.
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIListBox* GetList() const { return m_list; }
    const std::vector<std::string>& GetPlaces() const { return m_places; }
    int32_t GetRequestCode() const { return m_requestCode; }

    // What a row shows for a place's name: the random and cancel texts, else
    // the map's display name.
    static std::string RowText(const std::string& place);

private:
    void AddPlace(const char* place);
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void Answer(const std::string& place);

    UIListBox* m_list = nullptr;
    int32_t m_requestCode = 0;
    std::vector<std::string> m_places;
};

void RegisterChooseWarpWindow();
