#pragma once
// The hot-key settings window (window 156): the hot keys of the four pages
// of the hot-key scripts, one tab each, in two columns of 18 rows. The player
// selects an entry and presses the new combination; refused presses and
// taken combinations are caught, and the changes wait until OK hands them to
// the scripts, which save them. While the window is open the window manager
// hands it every key press instead of running the hot keys.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "ui/keycapture.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

struct HOTKEY_INFO {
    int32_t key = 0;       // a virtual-key code; 0: no key
    int32_t modifier = 0;  // the key held with it (Alt, Shift, Ctrl, Tab); 0: none
    std::string keyText;
    std::string description;  // empty: not shown, not kept
};

class UIHotKeyWnd : public UIFrameWnd, public UIKeyCapture {
public:
    static constexpr int32_t kWindowId = 156;
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kRowsPerColumn = 18;
    static constexpr int32_t kRowsPerPage = 36;
    enum : int32_t {
        ID_OK = 168,
        ID_CANCEL = 169,
        ID_RESET = 347,
        ID_CLOSE = 185,
        ID_LEFT = 300,
        ID_RIGHT = 301,
        ID_CHAT_MODE = 197,
    };
    static constexpr int32_t kMsgTab = 22;
    // The hot-key guide window, which may choose the tab.
    static constexpr uint32_t kGuideWindowId = 303;

    UIHotKeyWnd();
    ~UIHotKeyWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    bool OnKeyCapture(int32_t kind) override;

    // The row of the shown page at a point; -1 for none.
    int32_t HitTestEntry(int32_t x, int32_t y) const;
    // The entry at position p of tab t, with its pending change: the list
    // index and the binding (index -1 and an empty binding past the list).
    std::pair<int32_t, HOTKEY_INFO> GetEntry(int32_t tab, int32_t position) const;
    int32_t GetSelectedRow() const { return m_selected; }
    int32_t GetCurrentTab() const { return m_tab; }
    int32_t GetPage() const { return m_page; }
    int32_t GetPageCount() const { return m_pageCount; }
    const std::map<int32_t, HOTKEY_INFO>& GetPending(int32_t tab) const { return m_pending[static_cast<size_t>(tab)]; }
    const UITransBalloonText* GetHint() const { return m_hint; }
    // The key cell's text of an entry as the list shows it.
    static std::string KeyCellText(const HOTKEY_INFO& info);

private:
    // 1: the press changes nothing (the same entry, or the player said No); 0: go on.
    int32_t CheckKeyConflict(int32_t key, int32_t modifier);
    void SetPendingEntry(int32_t tab, int32_t index, const HOTKEY_INFO& info);
    void ResetToDefaults();
    // False when the scripts refused a change or the save.
    bool ApplyChanges();
    void UpdatePageArrows();
    void ChangeTab(int32_t tab);
    void SetChatMode(intptr_t value);
    void ShowHint(int32_t message, uint32_t colour, bool show = true);
    int32_t EntryCount(int32_t tab) const;
    int32_t RowTop(int32_t row) const;

    int32_t m_selected = -1;
    int32_t m_titleHeight = 17;
    int32_t m_bottomHeight = 0;
    std::array<std::map<int32_t, HOTKEY_INFO>, kTabCount> m_pending;
    UITransBalloonText* m_hint = nullptr;  // a top-level window of its own
    UITabControl* m_tabs = nullptr;
    int32_t m_tab = 0;
    UICheckBox* m_chatModeBox = nullptr;
    int32_t m_page = 1;
    int32_t m_pageCount = 0;
    bool m_paged = false;
    UIBitmapButton* m_left = nullptr;
    UIBitmapButton* m_right = nullptr;
};

void RegisterHotKeyWindow();
