#pragma once
// The e-mail address asked, as a modal window, before a character is deleted:
// the typed address is the key of the deletion request. OK (or Enter) ends
// the modal loop with its id and hands the address to the login mode.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;

class UIEmailAddressWnd : public UIFrameWnd {
public:
    enum : int32_t { ID_OK = 168 };
    static constexpr int32_t kWidth = 280, kHeight = 48;
    static constexpr int32_t kMaxAddressBytes = 49;
    // The login mode's message that keeps the address.
    static constexpr int32_t kModeMsgDeleteCode = 10012;

    UIEmailAddressWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetAddressField() const { return m_address; }

private:
    UIEditCtrl* m_address = nullptr;
};
