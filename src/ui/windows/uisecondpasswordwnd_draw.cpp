// The PIN windows' painting: the frame, the three labelled fields (greyed
// where the current look does not use them) and one star per typed key.
#include <cstring>
#include <string>

#include "app/loginshared.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/uisecondpasswordwnd.h"

namespace {

constexpr int32_t kPinTitle = 1899;
constexpr int32_t kFieldLabels[3] = {1012, 1013, 1014};
constexpr int32_t kLabelY[3] = {76, 112, 152};
constexpr int32_t kBoxY[3] = {89, 127, 166};
constexpr int32_t kFieldX = 414, kBoxW = 100, kBoxH = 16;
constexpr int32_t kStarX = 416, kStarStep = 5, kStarHeight = 12;
constexpr const char* kPinBackground = "basic_interface\\2ndpassword_bg.bmp";

// Colours with red in the low byte; fills take full alpha.
constexpr uint32_t kActiveLabel = 0xE6E6E6, kInactiveLabel = 0xF0F0F0;
constexpr uint32_t kActiveFirstBox = 0xFAC8AA, kActiveOtherBox = 0xFAE6C8, kInactiveBox = 0xE6E6E6;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

void UISecondPasswordInputWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, MsgStr(kPinTitle), 0);
    DrawBody(top, 0, controls::UIPath(kPinBackground).c_str());
    DrawButtonBar(0, 0, 1);

    const bool registration = IsRegistrationLook();
    // The first field: inactive in the registration look.
    auto label = [this](int32_t index, bool active) {
        const char* text = MsgStr(kFieldLabels[index]);
        TextOutBold(kFieldX, kLabelY[index], text, active ? kActiveLabel : kInactiveLabel, active ? 0 : kActiveLabel,
                    -1, 0, 12);
    };
    auto box = [this](int32_t index, uint32_t colour) {
        FillBox(kFieldX, kBoxY[index], kBoxW, kBoxH, kOpaque | colour);
    };
    auto inside = [this](int32_t index) {
        FillBox(kFieldX + 1, kBoxY[index] + 1, kBoxW - 2, kBoxH - 2, kOpaque | kWhite);
    };
    label(0, !registration);
    box(0, registration ? kInactiveBox : kActiveFirstBox);
    inside(0);
    const bool others = registration || m_changeFlag;
    for (int32_t index : {1, 2}) {
        label(index, others);
        box(index, others ? kActiveOtherBox : kInactiveBox);
    }
    if (registration) inside(1);
    if (m_step == STEP_NEW) inside(1);
    if (m_step == STEP_CONFIRM) {
        inside(1);
        inside(2);
    }
    // The stars only: the field's characters are never drawn.
    for (int32_t index = 0; index < 3; ++index) {
        const size_t typed = strnlen(m_fields[index], kFieldSize);
        for (size_t k = 0; k < typed; ++k)
            TextOut(kStarX + kStarStep * static_cast<int32_t>(k), m_rowY[index], "*", 1, 0, kStarHeight, 0);
    }
}
