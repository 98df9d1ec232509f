#pragma once
// The menu icon bar (window 307) under the basic information window:
// collapsed, a single menu button; expanded, a grid of nineteen icons that
// open or close the main game windows or ask the server for the bank and
// the attendance window. Five icons can carry a "new" mark, drawn as an
// overlay in their place; while any is marked the collapsed bar shows the
// menu-new button. The expanded state is one program-wide flag that outlives
// the bar.
#include <cstdint>
#include <map>
#include <vector>

#include "ui/controls/uibutton.h"
#include "ui/windows/uiframewnd.h"

// An icon of the bar: its tool tip is its title and the key of its window.
class UIMenuIcon : public UIBitmapButton {
public:
    ~UIMenuIcon() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    // The tip of an icon id: the title, "%s (%s)" with the key when the key
    // script names one, "Esc" for the option icon; empty for no icon.
    static std::string ToolTipOf(int32_t iconId);
};

class UIMenuIconWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 307;
    static constexpr int32_t kWidth = 220, kHeight = 197;
    // Control ids of the header buttons and the marking command.
    static constexpr int32_t kMenuButton = 494, kCloseButton = 185, kMarkCommand = 270;
    static constexpr int32_t kToggleMsg = 60;

    // One entry of the icon table; cell -1 makes no icon.
    struct IconEntry {
        int32_t id;
        const char* name;
        int32_t cell;
        int32_t title;  // message number of the tool tip
        int32_t key;    // window id handed to the key script
        bool markable;
    };
    static const std::vector<IconEntry>& IconTable();
    static const IconEntry* FindIcon(int32_t id);

    UIMenuIconWnd() : UIFrameWnd(true) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Move(int32_t x, int32_t y) override;
    bool IsPassThrough() override { return true; }
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnMouseMove(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t, int32_t) override {}
    UIWindow* HitTest(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t a5 = 0,
                     intptr_t a6 = 0) override;

    // Deletes the window of the id or, when there was none, makes it; true
    // when it was made.
    static bool ToggleWindow(int32_t windowId);
    static bool IsExpanded() { return s_expanded; }
    static void SetExpanded(bool expanded) { s_expanded = expanded; }

    const std::vector<int32_t>& GetMarked() const { return m_marked; }
    UIBitmapButton* GetIcon(int32_t id) const;
    UIBitmapButton* GetOverlay(int32_t id) const;
    UIBitmapButton* GetMenuButton() const { return m_menuButton; }
    UIBitmapButton* GetMenuNewButton() const { return m_menuNewButton; }
    UIBitmapButton* GetCloseButton() const { return m_closeButton; }

private:
    void RunCommand(int32_t controlId, intptr_t lparam, intptr_t a5);
    void Mark(int32_t iconId, bool on);
    // Shows exactly the buttons of the current state.
    void ApplyState();

    static inline bool s_expanded = false;
    std::map<int32_t, UIMenuIcon*> m_icons;
    std::map<int32_t, UIMenuIcon*> m_overlays;
    std::vector<int32_t> m_marked;
    UIBitmapButton* m_menuButton = nullptr;
    UIBitmapButton* m_menuNewButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
};

void RegisterMenuIconWindow();
