#pragma once
// The NPC's talk (window 16): the lines the server sends, in a scrolling
// tagged-text viewer, and one button at the bottom edge, Next or Close, whose
// press the game mode turns into the matching request. The choice menu
// (window 17) shares the time of the last accepted press with it.
//
// Beside it the NPC's questions typed in: a number (window 56) or a line of
// text that may carry item links (window 100). One field, OK and no Cancel;
// an accepted answer goes to the game mode with the NPC's id and closes the
// dialog.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UITagTextViewer;
class LayoutRecord;
class UIEditCtrl;
class UIItemTagOnMegaPhone;
struct ITEM_RECORD;

class UISayDialogWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 16;
    static constexpr int32_t kWidth = 280, kHeight = 180;
    // Next and Close both carry this control id.
    static constexpr int32_t kButtonId = 202;
    // Presses of the button closer together than this are one press.
    static constexpr uint32_t kPressGapMs = 300;
    // The game-mode requests a press sends: go on, end the talk.
    static constexpr int32_t kNextRequest = 22, kCloseRequest = 89;
    // While the mail compose window is open the talk takes no message.
    static constexpr int32_t kMailComposeWnd = 264;
    enum : int32_t {
        MSG_OFFER_NEXT = 25,
        MSG_ADD_TEXT = 26,
        MSG_WITHDRAW = 32,
        MSG_OFFER_CLOSE = 63,
        MSG_CLEAR = 75,
        MSG_SET_REQUEST = 80,
        MSG_ADD_BUTTON = 85,
        MSG_REMOVE_BUTTON = 86,
    };
    enum : uint16_t { kStateBegin = 22500, kStateEnd = 22501, kStateLine = 22503, kStateClearFlag = 22504 };

    UISayDialogWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Resize(int32_t w, int32_t h) override;
    void StoreInfo() override;
    // The lines shown and the clear-on-next-text flag, for a replay's start.
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    uint32_t GetNpcId() const { return m_npcId; }
    int32_t GetRequestMsg() const { return m_requestMsg; }
    const std::vector<UIBitmapButton*>& GetButtons() const { return m_buttons; }
    UITagTextViewer* GetViewer() const { return m_viewer; }

    // The talk and the choice menu: true (and the press taken) when the last
    // accepted press lies kPressGapMs or more behind.
    static bool TakePress();
    // The next press is taken whatever the time (a fresh client).
    static void ForgetLastPress();

    // The refusal both NPC windows give while a mail is being written: a chat
    // line, and true.
    static bool RefusedForMail();

private:
    void AddButton(int32_t controlId, const char* baseName);
    void RemoveButton(int32_t controlId);
    void OnButton(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void BindLayout(intptr_t record);
    void RestoreState(intptr_t address, intptr_t count);

    UITagTextViewer* m_viewer = nullptr;
    std::vector<UIBitmapButton*> m_buttons;
    int32_t m_requestMsg = kNextRequest;
    uint32_t m_npcId = 0;
    LayoutRecord* m_layout = nullptr;
    int32_t m_clearOnNextText = 0;
};

void RegisterSayDialogWindow();

class UINpcEditDialogWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 56;
    static constexpr int32_t kWidth = 176, kHeight = 46;
    static constexpr int32_t kOkId = 168;
    static constexpr int32_t kMaxDigits = 12;
    // The game-mode message of the answer: (NPC id, number).
    static constexpr int32_t kAnswerRequest = 99;
    enum : int32_t { MSG_NPC_ID = 28 };

    UINpcEditDialogWnd();
    ~UINpcEditDialogWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetField() const { return m_field; }
    uint32_t GetNpcId() const { return m_npcId; }

protected:
    // The field of the given limit and first text, focused and selected, and OK.
    void MakeControls(int32_t w, int32_t h, int32_t maxLength, const char* text);
    virtual void OnOk();

    UIEditCtrl* m_field = nullptr;
    uint32_t m_npcId = UINT32_MAX;
};

class UINpcTextEditDialogWnd : public UINpcEditDialogWnd {
public:
    static constexpr int32_t kWindowId = 100;
    static constexpr int32_t kWidth = 346, kHeight = 46;
    static constexpr int32_t kMaxLength = 70;
    // The field's id, by which the item windows know it for a link.
    static constexpr uint32_t kFieldId = 476;
    // The game-mode message of the answer: (NPC id, text, linked text or null).
    static constexpr int32_t kAnswerRequest = 164;
    static constexpr int32_t kForbiddenText = 14, kMixedLinksText = 3042;
    // The text a replay's playback answers with.
    static constexpr const char* kPlaybackText = "\xC0\xD3\xBD\xC3";  // "임시" (temporary), CP949

    UINpcTextEditDialogWnd();
    ~UINpcTextEditDialogWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // A shift-clicked item: its name as a marker at the field's end and its
    // link kept, when it still fits the field.
    void InsertItemLink(const ITEM_RECORD& item);
    UIItemTagOnMegaPhone* GetItemTag() const { return m_itemTag.get(); }

private:
    void OnOk() override;
    void Refuse(int32_t text);
    void Answer(const char* linked);

    std::unique_ptr<UIItemTagOnMegaPhone> m_itemTag;
};

void RegisterNpcEditDialogWindows();
