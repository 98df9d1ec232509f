#pragma once
// Drop-down lists: list boxes that select the row under the moving mouse and
// pick the row on which the left button is released, reporting the choice
// with message 39 to their target window (or their parent). A choice closes
// the drop-down frame window 26.
#include <cstdint>
#include <map>

#include "ui/controls/uilistbox.h"
#include "ui/controls/uilistboxkeyed.h"

namespace dropdown {
// Messages a drop-down list understands besides the list boxes' own.
enum : int32_t { MSG_CONFIRM = 0, MSG_ADD_ITEM = 31, MSG_SET_TARGET = 83, MSG_CHOSEN = 39 };
// One above the highest window id: no window is found and the parent hears the choice.
inline constexpr int32_t kNoTarget = 346;
inline constexpr int32_t kDropDownFrameId = 26;
inline constexpr int32_t kBarWidth = 13;

// Closes the drop-down frame window 26 when it is open.
void CloseDropDownFrame();
// The receiver of a choice: the target window when the manager finds it, else fallback.
UIWindow* ChoiceReceiver(int32_t targetId, UIWindow* fallback);
// Clears to the chip colour (6, 6), boxes in (2, 2), corners from the system box bitmaps.
void DrawFrame(UIWindow& list);
uint32_t ChipColour(int32_t column, int32_t row);
}  // namespace dropdown

// The behaviour the drop-down lists share over their list-box base.
template <typename Base>
class UIDropDownList : public Base {
public:
    void Resize(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnLBtnDblClk(int32_t, int32_t) override {}
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) override {
        UIListBoxCore::CreateAt(x, y, w, h, style);
    }
    void UpdateScrollBar() override;

    int32_t GetTargetId() const { return m_targetId; }

protected:
    // The row under a point of the list, or -1.
    int32_t RowAt(int32_t x, int32_t y) const;
    // Message 39 to the receiver of the choice.
    virtual void ReportChoice(UIWindow* receiver);
    // Message 31: one item from its text, value and extra data.
    virtual void AddFromMessage(const char* text, intptr_t value, intptr_t data) = 0;

    int32_t m_targetId = dropdown::kNoTarget;
};

class UIComboBox : public UIDropDownList<UIListBox> {
public:
    void Resize(int32_t w, int32_t h) override;
    void OnDraw() override;

protected:
    void AddFromMessage(const char* text, intptr_t value, intptr_t data) override;
};

class UIComboBoxEx : public UIDropDownList<UIListBoxEx> {
public:
    void OnDraw() override;
    void UpdateScrollBar() override;

protected:
    void AddFromMessage(const char* text, intptr_t value, intptr_t data) override;
};

class UIComboBoxEx2 : public UIComboBoxEx {
public:
    static constexpr int32_t kRowHeight = 18;
    static constexpr int32_t kNaviBarSize = 7;

    void OnCreate(int32_t w, int32_t h) override;
    void Resize(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SetAlignment(int32_t alignment) { m_alignment = alignment; }

private:
    int32_t m_alignment = 0;
};

// The item store's list: a picture per selected row under the texts; its
// choice goes to its parent only and closes no frame window.
class UIItemStoreComboBox : public UIComboBoxEx {
public:
    static constexpr int32_t kRowHeight = 15;
    enum : int32_t { STYLE_BLUE = 0, STYLE_PINK = 1 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void SetColorStyle(int32_t style) { m_colorStyle = style; }
    int32_t GetColorStyle() const { return m_colorStyle; }

private:
    int32_t m_colorStyle = STYLE_BLUE;
};

class UIComboBoxID : public UIDropDownList<UIListBoxID> {
public:
    void OnDraw() override;
    void UpdateScrollBar() override;
    // The data number of an item (0 when it has none).
    int32_t GetItemData(int32_t index) const;

protected:
    void ReportChoice(UIWindow* receiver) override;
    void AddFromMessage(const char* text, intptr_t value, intptr_t data) override;

private:
    std::map<int32_t, int32_t> m_data;
};
