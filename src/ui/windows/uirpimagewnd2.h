#pragma once
// One texture picture drawn as stacked textured quads (the login screen's
// background): each copy on top of the last makes partly transparent
// pixels more opaque.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIRPImageWnd2 : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 325;

    UIRPImageWnd2();
    void SetImage(const std::string& pictureName, int32_t repeatCount);
    void OnDraw() override;

    const std::string& GetPictureName() const { return m_pictureName; }
    int32_t GetRepeatCount() const { return m_repeatCount; }

private:
    std::string m_pictureName;
    int32_t m_repeatCount = 0;
    uint8_t m_pictureSet = 0;
};

void RegisterRPImageWindow();
