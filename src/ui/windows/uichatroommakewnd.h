#pragma once
// The two chat room forms: window 27 asks for a new room's title, member
// limit, public or private and password and asks the game mode to make the
// room; window 30 shows the settings of the player's own room (the chat room
// window hands them over) and asks the game mode to change them. Both check
// the title and the password first and report a refusal in a message box.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamemode/chatroominfo.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;

class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 27;
    static constexpr int32_t kOkId = 168, kCancelId = 169, kRadioId = 199, kLimitListId = 212, kTypeListId = 213;
    // The chat room window hands over its room (change window only).
    static constexpr int32_t kMsgRoom = 34;
    // The drop-down's choice (wparam: the entry's index).
    static constexpr int32_t kMsgChoice = 39;
    // What the game mode is asked: make a room, change the own room.
    static constexpr int32_t kModeMsgMake = 43, kModeMsgChange = 44;
    // The client data's status under which no room may be made.
    static constexpr int32_t kNoRoomStatus = 29;
    static constexpr int32_t kTitleBytes = 36, kPasswordBytes = 8;
    // A private room's password must be longer than this.
    static constexpr size_t kShortPassword = 3;
    enum ListKind : int32_t { kLimitList = 0, kTypeList = 1 };
    enum RadioIndex : int32_t { kPublicRadio = 0, kPrivateRadio = 1 };
    struct Choice {
        std::string label;
        int32_t value;
    };

    UIChatRoomMakeWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetTitleEdit() const { return m_titleEdit; }
    UIEditCtrl* GetPasswordEdit() const { return m_passwordEdit; }
    UIRadioBtn* GetRadio(RadioIndex index) const { return m_radios[static_cast<size_t>(index)]; }
    UIStaticText* GetLimitLabel() const { return m_limitLabel; }
    UIBitmapButton* GetCloseButton() const { return m_closeButton; }
    int32_t GetLimit() const { return m_limit; }
    int32_t GetChosenRadio() const { return m_chosenRadio; }
    const std::vector<Choice>& GetLimits() const { return m_limits; }

protected:
    // The window's own id, its caption and the game-mode request of OK.
    virtual int32_t OwnId() const { return kWindowId; }
    virtual int32_t CaptionId() const { return 125; }
    virtual int32_t ModeRequest() const { return kModeMsgMake; }
    // The room's settings as the form shows them (change window).
    void ShowRoom(const ChatRoomInfo& room);

private:
    void OpenList(ListKind kind);
    void TakeChoice(int32_t index);
    void ChooseRadio(UIWindow* sender);
    void ShowRadios();
    // Checks the form; a refusal's message string, 0 when the room may go.
    int32_t Refusal();
    void Submit();
    void Close();

    std::vector<Choice> m_limits;
    std::vector<Choice> m_types;
    int32_t m_limit = 20;
    int32_t m_type = 0;
    ListKind m_openList = kLimitList;
    int32_t m_chosenRadio = kPublicRadio;
    std::array<UIRadioBtn*, 2> m_radios = {};
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIStaticText* m_limitLabel = nullptr;
    UIStaticText* m_typeLabel = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
};

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
public:
    static constexpr int32_t kWindowId = 30;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

protected:
    int32_t OwnId() const override { return kWindowId; }
    int32_t CaptionId() const override { return 126; }
    int32_t ModeRequest() const override { return kModeMsgChange; }
};

// The chat room window's registration makes these two known as well.
void RegisterChatRoomMakeWindows();
