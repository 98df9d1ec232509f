#pragma once
// The count box: a caption, a number field and OK, which sends the current
// mode the message its caller chose with the number typed.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIStaticText;
class UIWindowMgr;

class UICntWnd : public UIFrameWnd {
public:
    enum : int32_t { ID_OK = 168 };
    enum : int32_t { MSG_SET_CAPTION = 29, MSG_SET_MODE_MESSAGE = 80, MSG_SET_NUMBER = 81 };
    static constexpr int32_t kFieldMaxLength = 6;

    UICntWnd();
    ~UICntWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetNumberField() const { return m_numberField; }
    UIStaticText* GetCaption() const { return m_caption; }

private:
    int32_t m_modeMessage = 0;
    UIEditCtrl* m_numberField = nullptr;
    UIStaticText* m_caption = nullptr;
};

// A count box of 182 x 46 on top, at the moderators' tools' place, that sends
// the current mode `modeMessage` with the number typed (1 at start), under
// the caption of a message string.
UICntWnd* OpenModeCountBox(UIWindowMgr& windows, int32_t modeMessage, int32_t caption);
