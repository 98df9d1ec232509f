#pragma once
// What the small 280 x 120 boxes of the session's edges share (the quit and
// restart menus, the notice, the wait box, the disconnection notice and the
// rebirth menu): picture buttons of three named bitmaps, the wrapped text on
// the skin's body colour and the box picture behind everything.
#include <cstdint>
#include <memory>
#include <string>

class UIBitmapButton;
class UIFrameWnd;
class UITextViewer;

namespace msgboxwindows {

// The interface folder's "win_msgbox.bmp".
inline constexpr const char* kBoxPicture = "win_msgbox.bmp";
// Texts wrap at this many bytes.
inline constexpr int32_t kWrapBytes = 38;

// The three looks of a button (normal, hover, pressed) as interface-folder
// stems without ".bmp".
struct ButtonLooks {
    const char* normal;
    const char* over;
    const char* pressed;
};
// "btn_ok" / "btn_cancel" and their "_a" and "_b" looks.
inline constexpr ButtonLooks kOkLooks{"btn_ok", "btn_ok_a", "btn_ok_b"};
inline constexpr ButtonLooks kCancelLooks{"btn_cancel", "btn_cancel_a", "btn_cancel_b"};

// A button sized to its largest bitmap, carrying the control id, at (x, y);
// a missing bitmap leaves that look blank.
std::unique_ptr<UIBitmapButton> MakeButton(const ButtonLooks& looks, int32_t controlId, int32_t x, int32_t y);
// Makes the button and adds it to the window; the added button.
UIBitmapButton* AddButton(UIFrameWnd& window, const ButtonLooks& looks, int32_t controlId, int32_t x, int32_t y);
// The text view of a box of w x h: at (10, 22), (w - 20) x (h - 55), on the
// skin's body colour; added to the window.
UITextViewer* AddTextView(UIFrameWnd& window, int32_t w, int32_t h);
// Replaces the view's text, wrapped at kWrapBytes.
void SetText(UITextViewer& view, const std::string& text);
// The picture at (0, 0) of the window (nothing when it cannot be found).
void DrawPicture(UIFrameWnd& window, const char* picture);

}  // namespace msgboxwindows
