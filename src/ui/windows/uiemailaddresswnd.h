#pragma once
// The e-mail address entry, asked as a modal window: its OK and Cancel
// controls end the modal loop with their ids.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIEmailAddressWnd : public UIFrameWnd {
public:
    enum : int32_t { ID_OK = 171, ID_CANCEL = 172 };
    static constexpr int32_t kWidth = 280, kHeight = 48;

    UIEmailAddressWnd();
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};
