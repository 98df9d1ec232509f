// Check boxes that any window makes as its own child in one call.
#include <memory>
#include <string>

#include "ui/controls/controlservices.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindow.h"

namespace {

// Both makers run these steps in this order: the box is ticked before it has a
// parent, so its owner hears of no tick at creation.
UICheckBox* AdoptCheckBox(UIWindow& owner, std::unique_ptr<UICheckBox> box, int32_t controlId, int32_t x, int32_t y,
                          int32_t ticked, const char* toolTip) {
    box->Move(x, y);
    box->SetId(static_cast<uint32_t>(controlId));
    box->SetCheckNoNotify(ticked);
    box->SetToolTip(toolTip);
    UICheckBox* raw = box.get();
    owner.AddChild(std::move(box));
    return raw;
}

std::string StandardTickPicture(bool ticked) {
    return controls::UIPath(ticked ? "checkbox_1.bmp" : "checkbox_0.bmp");
}

}  // namespace

UICheckBox* UIWindow::MakeCheckBox(int32_t controlId, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                                   int32_t ticked, const char* toolTip) {
    auto box = std::make_unique<UICheckBox>();
    box->Create(w, h);
    box->SetBitmapAndText(StandardTickPicture(true).c_str(), StandardTickPicture(false).c_str(), label);
    return AdoptCheckBox(*this, std::move(box), controlId, x, y, ticked, toolTip);
}

UICheckBox* UIWindow::MakeCheckBoxEx(int32_t controlId, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                                     int32_t ticked, const char* toolTip, int32_t labelFontHeight,
                                     uint32_t labelColour, const char* tickedBitmap, const char* untickedBitmap) {
    const std::string on = tickedBitmap ? std::string(tickedBitmap) : StandardTickPicture(true);
    const std::string off = untickedBitmap ? std::string(untickedBitmap) : StandardTickPicture(false);
    auto box = std::make_unique<UICheckBox>();
    box->Create(w, h);
    box->SetBitmapAndText(on.c_str(), off.c_str(), label);
    // Stored before the box joins its owner, as its label is painted with them.
    box->SetLabelStyle(labelColour, labelFontHeight);
    return AdoptCheckBox(*this, std::move(box), controlId, x, y, static_cast<uint8_t>(ticked), toolTip);
}
