#pragma once
// A check box made in one call with its own label font height and colour and,
// where given, its own ticked and unticked pictures (null: the standard
// ones). Like the frame window's plain maker, the box is ticked before it has
// a parent, so its owner is not told of the initial state.
#include <cstdint>

class UICheckBox;
class UIWindow;

// Only the low 8 bits of ticked count. The label colour is 0x00BBGGRR.
UICheckBox* MakeCheckBoxEx(UIWindow& owner, int32_t controlId, int32_t w, int32_t h, const char* label, int32_t x,
                           int32_t y, int32_t ticked, const char* toolTip, int32_t labelFontHeight,
                           uint32_t labelColour, const char* tickedBitmap, const char* untickedBitmap);
