#pragma once
// The store search window (window 181), as far as the shop boards over actors
// need it: the owner of the shop it last pointed out, whose board is filled
// in its own colour. The search itself comes with the store search window.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 181;
    // The actor id of the shop last pointed out; -1 for none.
    int32_t m_pointedShopOwner = -1;
};
