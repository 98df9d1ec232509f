#pragma once
// The captcha registration window (284), as far as the upload needs it: the
// zlib-compressed bytes of the picture the player last accepted, which the
// upload sends once the server took the registration. Choosing the picture
// and the answer comes with the window itself.
#include <cstdint>
#include <span>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UICaptchaRegisterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 284;

    std::span<const uint8_t> GetCompressedPicture() const { return m_compressedPicture; }

    std::vector<uint8_t> m_compressedPicture;
};
