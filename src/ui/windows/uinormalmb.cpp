/*
 * Shows a titled message box with a text, an optional picture and one or two buttons, and passes
 * the pressed button on. Setup comes first: it creates the window, the text viewer and the
 * buttons, and stores the default and cancel ids. SendMsg then either replaces the text through
 * ShowText or takes a button command, which runs the handler registered for that button or else
 * notifies the owner. After such a command the box is handed to the window manager for deletion,
 * so nobody should keep using it.
 */
#include "ui/windows/uinormalmb.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/msgstringtable.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kNormalMbCommand = 6;
constexpr int32_t kNormalMbDefaultTitle = 3700;
constexpr int32_t kNormalMbTextTop = 22, kNormalMbPictureX = 10;
constexpr int32_t kNormalMbTextMargin = 10, kNormalMbTextBottom = 55;
// A text replaced later is wrapped at this many characters.
constexpr int32_t kNormalMbLaterLineChars = 38;
constexpr int32_t kNormalMbBodyTop = 17;
constexpr int32_t kNormalMbButtonBottom = 24, kNormalMbRightButton = 46, kNormalMbLeftButton = 91;

// One stem names three pictures: btn_ok gives btn_ok.bmp, btn_ok_a.bmp and btn_ok_b.bmp. All three
// must exist under the interface path for a new stem.
void AddBoxButton(UIWindow& box, int32_t id, const char* stem, int32_t x, int32_t y) {
    const std::string base = controls::UIPath(stem);
    AddBitmapButton(box, id, base + ".bmp", base + "_a.bmp", base + "_b.bmp", nullptr)->Move(x, y);
}

}  // namespace

UINormalMB::~UINormalMB() = default;

// A null title falls back to the default message, and a null picture leaves the full width to the
// text. The owner is kept as a plain pointer, so it must outlive the box or at least its last
// button press.
void UINormalMB::Setup(UIWindow* owner, const std::string& text, int32_t kind, uint8_t defaultFlag, const char* title,
                       int32_t width, int32_t height, const char* picture) {
    m_owner = owner;
    m_text = text;
    m_title = title ? title : MsgStr(kNormalMbDefaultTitle);
    // Create runs the window's OnCreate and OnCreated with the size.
    Create(width, height);
    // Used when there is no window manager. With these values a box of 280 by 120 is centred at
    // (372, 324).
    int32_t screenW = 1024, screenH = 768;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        screenW = windows->GetScreenWidth();
        screenH = windows->GetScreenHeight();
    }
    Move(static_cast<int32_t>((screenW - width) * 0.5), static_cast<int32_t>((screenH - height) * 0.5));
    int32_t textLeft = 0;
    if (picture) {
        auto shown = std::make_unique<UIStaticBitmap>();
        shown->SetBitmap(picture);
        // Loaded here to learn the size, since the control and the text margin depend on it. A
        // missing picture counts as 0 by 0.
        const CBitmapRes* bitmap = controls::LoadUIBitmap(picture);
        const int32_t w = bitmap ? bitmap->m_width : 0, h = bitmap ? bitmap->m_height : 0;
        shown->Create(w, h);
        shown->Move(kNormalMbPictureX, kNormalMbTextTop);
        textLeft = kNormalMbPictureX + w;
        AddChild(std::move(shown));
    }
    auto viewer = std::make_unique<UITextViewer>();
    // At a width of 280 the text starts at 10 and is 260 wide; beside a picture 40 wide it starts
    // at 60 and is 210 wide. The minimum of 1 keeps a small box from asking for a zero or negative
    // size.
    viewer->CreateAt(textLeft + kNormalMbTextMargin, kNormalMbTextTop,
                     std::max(width - textLeft - 2 * kNormalMbTextMargin, 1), std::max(height - kNormalMbTextBottom, 1),
                     0);
    // Chip (2, 2) is the skin's light body colour (every window fills its
    // body with it): it grounds the text here, as a text colour the words
    // would vanish into the viewer's white.
    viewer->SetBackgroundColour(SkinChipFill(2, 2) | 0xFF000000u);
    // The pointer is taken before the move, which leaves the unique_ptr empty. The box owns the
    // viewer as a child, and m_viewer only refers to it.
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    // Allows about 7.5 pixels per character: a width of 280 gives 37 characters per line.
    ShowText(m_text, static_cast<int32_t>(width / 7.5));
    const int32_t y = height - kNormalMbButtonBottom;
    // Another kind adds no button and sets no default control. Only kind 2 sets the cancel
    // control, and there a defaultFlag other than 1 makes ID_NO the default.
    switch (kind) {
        case 0:
            AddBoxButton(*this, ID_OK, "btn_ok", width - kNormalMbRightButton, y);
            m_defaultControlId = ID_OK;
            break;
        case 2:
            AddBoxButton(*this, ID_YES, "btn_ok", width - kNormalMbLeftButton, y);
            AddBoxButton(*this, ID_NO, "btn_cancel", width - kNormalMbRightButton, y);
            m_defaultControlId = defaultFlag == 1 ? ID_YES : ID_NO;
            m_cancelControlId = ID_NO;
            break;
        case 4:
            AddBoxButton(*this, ID_CANCEL, "btn_cancel", width - kNormalMbRightButton, y);
            m_defaultControlId = ID_CANCEL;
            break;
        default: break;
    }
}

// Clears the viewer first, because the message adds text instead of replacing it. Before Setup has
// made the viewer this does nothing.
void UINormalMB::ShowText(const std::string& text, int32_t lineChars) {
    if (!m_viewer) return;
    m_viewer->ClearItems();
    // The viewer may rewrite the text it is given (link mark-up): hand it a copy.
    std::vector<char> buffer(text.begin(), text.end());
    // The copied range has no terminator of its own. Adding it also means that an empty text still
    // yields a valid pointer.
    buffer.push_back('\0');
    m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(buffer.data()),
                      std::max(lineChars, 1));
    Invalidate();
}

void UINormalMB::OnDraw() {
    DrawTitleBar(false, m_title.c_str(), m_w);
    DrawBody(kNormalMbBodyTop, m_w, nullptr);
}

intptr_t UINormalMB::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    if (message == MSG_SET_TEXT) {
        m_text = wparam ? reinterpret_cast<const char*>(wparam) : "";
        ShowText(m_text, kNormalMbLaterLineChars);
        return 0;
    }
    if (message != kNormalMbCommand) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    const auto handler = m_handlers.find(static_cast<int32_t>(wparam));
    if (handler != m_handlers.end()) {
        // A registered entry with an empty function still counts as handled: nothing runs, and the
        // owner is not told.
        if (handler->second) handler->second();
    } else if (m_owner) {
        m_owner->SendMsg(this, kNormalMbCommand, kOwnerButtonNotice, wparam);
    }
    // Each button command ends here, whether or not someone handled it. The deletion is posted
    // because the box is still inside its own SendMsg.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
    return 0;
}
