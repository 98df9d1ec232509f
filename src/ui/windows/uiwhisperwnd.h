#pragma once
// A private chat with one partner (window id 67 for every one of them): the
// partner's name in the title, the conversation, and an input line whose
// lines go to the partner as whispers ('/' lines are chat commands). The
// window manager keeps one per partner name and makes them when a whisper
// arrives or a window asks to talk to a character.
// Its grip sizes it on a grid, a double click on the title puts the code
// text on the clipboard, and chat commands save the conversation as a log
// or as a report with its digest line.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;

class UIWhisperWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 67;
    static constexpr int32_t kWidth = 280, kHeight = 120;
    static constexpr int32_t kSendId = 168;
    static constexpr int32_t kInputId = 474;
    // Messages: page the history up and down, add a received line, a name
    // the history's links waited for.
    static constexpr int32_t kMsgPageUp = 3, kMsgPageDown = 4, kMsgAddLine = 37, kMsgLinkName = 154;
    // The pop-up menu: open it at the mouse, and the entry the game mode ran.
    static constexpr int32_t kMsgOpenMenu = 49, kMsgMenuChosen = 48;
    // The menu's commands: save the conversation, ask the partner for friendship.
    static constexpr int32_t kMenuSaveLog = 11, kMenuAddFriend = 21;
    // Lines the player sent come with this flag and show in their own colour.
    static constexpr uint32_t kOwnLineFlag = 0x7800;
    static constexpr uint32_t kOwnLineColour = 0x00FFFF, kPartnerLineColour = 0xE8DDB6;
    // The grid the grip sizes the window on.
    static constexpr int32_t kMinW = 280, kMaxW = 512, kMinH = 120, kMaxH = 384, kGridStep = 32;
    // Printed when the code text went to the clipboard.
    static constexpr const char* kCodeCopied = "C-Code copied to clipboard";

    UIWhisperWnd(std::string partner, std::string title, std::string code);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The shaded body and title band, drawn on the screen behind the window.
    bool HasCustomBox(BOXINFO* box) override;
    void DrawCustomBox() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetPartner() const { return m_partner; }
    // "With  title" and the code text in brackets when there is one.
    std::string GetCaption() const;
    UIChatHisBox2* GetHistory() const { return m_history; }
    UIChatEditCtrl* GetInputLine() const { return m_input; }
    // The conversation into "Whisper\<partner>.txt", or into
    // "Report\<own name>.txt" with its digest line (first free names).
    void SaveWhisperLog();
    void SaveWhisperReport();

    struct MenuItem {
        std::string label;
        int32_t command = 0;
    };
    const std::vector<MenuItem>& GetMenuItems() const { return m_menuItems; }

private:
    void AddReceivedLine(const char* text, uint32_t flag);
    void SendInputLine();
    void GripResize(int32_t w, int32_t h);
    void OpenPopupMenu();

    std::string m_partner;
    std::string m_title;
    std::string m_code;
    LayoutRecord* m_layout = nullptr;
    UIChatEditCtrl* m_input = nullptr;
    UIChatHisBox2* m_history = nullptr;
    UIResizer* m_grip = nullptr;
    UIBitmapButton* m_close = nullptr;
    std::vector<MenuItem> m_menuItems;
};

// Makes whisper windows for the window manager (once at start-up).
void RegisterWhisperWindow();
