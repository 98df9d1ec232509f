/*
 * Builds the parts a small message box is put together from and hands them to the box's window.
 * Buttons and text views are created, sized and placed first and then moved into the window, which
 * owns them from then on, while the caller keeps a plain pointer. The text is filled in separately
 * through SetText, which may be called again to replace it.
 */
#include "ui/windows/msgboxwindowsupport.h"

#include <algorithm>
#include <vector>

#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/windows/uiframewnd.h"

namespace msgboxwindows {
namespace {
constexpr int32_t kTextX = 10, kTextY = 22, kTextMarginW = 20, kTextMarginH = 55;
// The body colour's cell of the skin's colour chip.
constexpr int32_t kBodyChipX = 2, kBodyChipY = 2;

std::string LookPath(const char* stem) { return controls::UIPath((std::string(stem) + ".bmp").c_str()); }
}  // namespace

std::unique_ptr<UIBitmapButton> MakeButton(const ButtonLooks& looks, int32_t controlId, int32_t x, int32_t y) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(LookPath(looks.normal).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(LookPath(looks.over).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(LookPath(looks.pressed).c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size comes from the largest of the bitmaps, so all three names must be set before this.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(controlId));
    return button;
}

UIBitmapButton* AddButton(UIFrameWnd& window, const ButtonLooks& looks, int32_t controlId, int32_t x, int32_t y) {
    std::unique_ptr<UIBitmapButton> button = MakeButton(looks, controlId, x, y);
    // Taken before the move, which leaves the unique_ptr empty; it is good only while the window
    // keeps the child.
    UIBitmapButton* raw = button.get();
    window.AddChild(std::move(button));
    return raw;
}

UITextViewer* AddTextView(UIFrameWnd& window, int32_t w, int32_t h) {
    auto view = std::make_unique<UITextViewer>();
    // A 280 x 120 box gives a view of 260 x 65; the lower limit of 1 keeps the size positive in a
    // box smaller than the margins.
    view->CreateAt(kTextX, kTextY, std::max(w - kTextMarginW, 1), std::max(h - kTextMarginH, 1), 0);
    view->SetBackgroundColour(SkinChipFill(kBodyChipX, kBodyChipY));
    UITextViewer* raw = view.get();
    window.AddChild(std::move(view));
    return raw;
}

void SetText(UITextViewer& view, const std::string& text) {
    // Without this the new text would be added after the old.
    view.ClearItems();
    // The message carries the text as a writable, zero-ended pointer. The copy dies with this
    // function, so the pointer is good only during the SendMsg call.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    view.SendMsg(nullptr, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(copy.data()), kWrapBytes);
}

void DrawPicture(UIFrameWnd& window, const char* picture) {
    window.DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(picture)), false);
}

}  // namespace msgboxwindows
