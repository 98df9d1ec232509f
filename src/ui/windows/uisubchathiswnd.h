#pragma once
// A chat tab torn off the chat window: a free-floating window with the tab's
// name on a title tab, its own history, a resize grip on a grid, and title
// buttons that put it back, close it (the tab is gone) or open its options.
// Its record stays in the torn-off list under its index, which follows the
// window's place and size so the layout file keeps them.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class LayoutRecord;
class UIResizer;
struct ChatSubWndInfo;

class UISubChatHisWnd : public UIFrameWnd {
public:
    // The id the window manager makes tab windows by.
    static constexpr int32_t kWindowId = 130;
    // The second id a tab window is made by on request; both keep their
    // place in a saved layout record.
    static constexpr int32_t kSecondWindowId = 131;
    static constexpr int32_t kPutBackId = 341;
    static constexpr int32_t kOptionsId = 177;
    static constexpr int32_t kWhisperNameId = 331;
    // To the chat window: take this tab back.
    static constexpr int32_t kMsgPutBack = 118;
    static constexpr int32_t kTitleHeight = 16;
    static constexpr int32_t kBottomMargin = 15;
    // The grid the grip sizes the window on.
    static constexpr int32_t kMinW = 280, kMaxW = 512, kMinH = 74, kMaxH = 384, kGridStep = 32;
    // Shown when a new name would not leave the title buttons their room.
    static constexpr int32_t kMsgNameTooWide = 1577;
    // From the history box: its area is to be cleared.
    static constexpr int32_t kMsgClearBox = 116;

    UISubChatHisWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // On the title tab, with the drag lock open: the rename line opens there.
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    bool HasCustomBox(BOXINFO* box) override;
    void DrawCustomBox() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void StoreInfo() override;

    void PlaceTitleButtons();
    int32_t GetIndex() const { return m_index; }
    const std::string& GetName() const { return m_name; }
    UIChatHisBox* GetBox() const { return m_box; }
    int32_t GetTitleWidth() const { return m_titleWidth; }
    UIEditCtrl2* GetRenameEdit() const { return m_renameEdit; }

private:
    ChatSubWndInfo* Record() const;
    void TakeName(const std::string& name);
    void AddChatLine(const char* text, uint32_t colour, const char* speaker);
    void CloseTab();
    void GripResize(int32_t w, int32_t h);
    void TakeLayout(LayoutRecord* record);
    // Enter in the rename line: the name taken when it fits, the line parked.
    void Rename();

    int32_t m_index = -1;
    std::string m_name;
    int32_t m_titleWidth = 71;
    UIChatHisBox* m_box = nullptr;
    UIResizer* m_grip = nullptr;
    UIBitmapButton* m_putBack = nullptr;
    UIBitmapButton* m_options = nullptr;
    UIBitmapButton* m_close = nullptr;
    LayoutRecord* m_layout = nullptr;
    UIEditCtrl2* m_renameEdit = nullptr;
};

void RegisterSubChatWindow();
