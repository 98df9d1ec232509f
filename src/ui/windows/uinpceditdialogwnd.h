#pragma once
// The NPC's questions typed in: a number (window 56) or a line of text that
// may carry item links (window 100). One field, OK and no Cancel; an
// accepted answer goes to the game mode with the NPC's id and closes the
// dialog.
#include <cstdint>
#include <memory>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIItemTagOnMegaPhone;
struct ITEM_RECORD;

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
    static constexpr const char* kPlaybackText = "임시";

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
