#pragma once
// The dress room (window 259): the player's character tried on with another
// hair colour, hair style, clothes colour or costume from the lists of the
// dress-room script. A pure preview: nothing is stored or sent.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIComboBoxDefWnd;
class UIListBoxNavi;

class UISecondCostumeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 259;
    static constexpr int32_t kCategories = 4;
    // A script that never answers nil would hang the client while the
    // window is made: a list stops at this many entries.
    static constexpr int32_t kMaxEntries = 1000;
    enum : int32_t { ID_LIST = 320, ID_ROTATE_RIGHT = 210, ID_ROTATE_LEFT = 211 };
    enum : int32_t { CATEGORY_HAIR_COLOUR = 0, CATEGORY_HAIR_STYLE = 1, CATEGORY_CLOTHES_COLOUR = 2, CATEGORY_COSTUME = 3 };
    static constexpr int32_t kComboChosenMsg = 39;

    struct Entry {
        std::string name;
        int32_t value = 0;
    };

    UISecondCostumeWnd();
    bool NeedsRefresh() override { return true; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void FillList(int32_t category);
    // The value of a category's chosen entry (0 when it has none).
    int32_t ChosenValue(int32_t category) const;

    int32_t GetCategory() const { return m_category; }
    int32_t GetSelected(int32_t category) const { return m_selected[static_cast<size_t>(category)]; }
    int32_t GetDirection() const { return m_direction; }
    const std::vector<Entry>& GetList(int32_t category) const { return m_lists[static_cast<size_t>(category)]; }
    UIListBoxNavi* GetEntryList() const { return m_list; }
    UIComboBoxDefWnd* GetCombo() const { return m_combo; }

private:
    void LoadLists();

    UIComboBoxDefWnd* m_combo = nullptr;
    UIListBoxNavi* m_list = nullptr;
    int32_t m_category = 0;
    std::array<int32_t, kCategories> m_selected = {};
    std::array<std::vector<Entry>, kCategories> m_lists;
    uint32_t m_startTime = 0;
    int32_t m_direction = 0;
};

void RegisterSecondCostumeWindow();
