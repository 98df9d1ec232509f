/*
 * Builds and runs the client's message boxes. Setup does the whole construction in one call: text,
 * place, icon, text view and the buttons of the kind. OnProcess then counts an auto-close box
 * down, rewriting the text as the whole second changes and giving ID_YES as the modal result once
 * the time is up. Button presses arrive in SendMsg, where a modal box reports the control id as
 * its result and a plain box asks the window manager to delete it. Text reaches the screen through
 * SetViewText, which does nothing until Setup has made the text view.
 */
#include "ui/windows/uimessagebox.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/textdc.h"
#include "resource/bitmapres.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "resource/resmgr.h"
#include "app/mainwindow.h"
#include "platform/browser.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {
// Lines the countdown and appended texts wrap at.
constexpr int32_t kUpdateLineChars = 38;
constexpr int32_t kTextTop = 22;
constexpr int32_t kFontHeight = 12;
// In a box 280 wide and 120 high without an icon, the text view is 280 - 20 = 260 wide and 120 -
// 55 = 65 high. It ends at 22 + 65 = 87, clear of the buttons at 120 - 24 = 96.
constexpr int32_t kTextViewMargin = 10, kTextViewBottom = 55;
constexpr int32_t kBoxTitleBarHeight = 17;
// The title as the frame's title bar places it: white, then black one pixel
// up and to the left.
constexpr int32_t kBoxTitleX = 18, kBoxTitleRise = 14, kBoxTitleFontHeight = 12;
constexpr uint32_t kBoxTitleShadow = 0xFFFFFFu, kBoxTitleInk = 0x000000u;
constexpr int32_t kBoxIconX = 10;
// The link of kind 5: message 3445 is both its caption and the address it opens.
constexpr int32_t kBoxMsgLinkText = 3445;
constexpr uint32_t kBoxLinkColour = 0xF4934A, kBoxLinkHoverColour = 0xFF7864;
constexpr int32_t kBoxLinkX = 14, kBoxLinkY = 70;
// A button whose bitmaps cannot be loaded keeps this size: at the size of
// no bitmap (0 x 0) a box with a missing picture could never be answered by
// the mouse.
constexpr int32_t kFallbackButtonWidth = 42, kFallbackButtonHeight = 20;
// "유저인터페이스\" – the user-interface folder.
constexpr const char* kUiFolder = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

// Box titles are the program's own texts (Korean ones among them), written in
// its Korean code page whatever the service's language: they are converted as
// Korean, where the body, a message text, is converted as the service's.
void DrawBoxTitle(CDCBitmap* dc, const std::string& title, int32_t barHeight) {
    if (!dc || title.empty()) return;
    CTextDC text(dc);
    text.SetFont(0, kBoxTitleFontHeight, false, false);
    text.SetBkMode(platform::TRANSPARENT);
    const int length = static_cast<int>(title.size());
    // The white copy must go first: with a bar 17 high it stands at (19, 4), and the black one at
    // (18, 3) then covers it where they overlap.
    text.SetTextColor(kBoxTitleShadow);
    text.DrawRun(kBoxTitleX + 1, barHeight - kBoxTitleRise + 1, title.c_str(), length, platform::HANGUL_CHARSET);
    text.SetTextColor(kBoxTitleInk);
    text.DrawRun(kBoxTitleX, barHeight - kBoxTitleRise, title.c_str(), length, platform::HANGUL_CHARSET);
}

// Gives null when there is no resource manager or the resource is not a bitmap, so callers have to
// check. They keep a plain pointer and do not release it.
CBitmapRes* LoadUiBitmap(const std::string& stem) {
    CResMgr* resources = InstanceCResMgr();
    if (!resources) return nullptr;
    const std::string path = std::string(kUiFolder) + stem + ".bmp";
    return dynamic_cast<CBitmapRes*>(resources->Get(ResolveUIPath(path.c_str())));
}

// Rounds up, so the countdown shows 1 until the last second is used up: 1 ms and 1000 ms give 1,
// 1001 ms gives 2, and 0 gives 0.
int32_t CeilSeconds(uint32_t milliseconds) { return static_cast<int32_t>((milliseconds + 999) / 1000); }

// A button drawn with three bitmaps: normal, under the pointer, pressed.
class MessageBoxButton : public UIButton {
public:
    explicit MessageBoxButton(const char* stem) {
        const std::string base = stem;
        m_bitmaps[0] = LoadUiBitmap(base);
        m_bitmaps[1] = LoadUiBitmap(base + "_a");
        m_bitmaps[2] = LoadUiBitmap(base + "_b");
    }
    // The size of the largest bitmap.
    void TakeBitmapSize(int32_t& w, int32_t& h) const {
        w = h = 0;
        for (CBitmapRes* bitmap : m_bitmaps) {
            if (!bitmap) continue;
            w = std::max(w, bitmap->m_width);
            h = std::max(h, bitmap->m_height);
        }
        if (w <= 0 || h <= 0) w = kFallbackButtonWidth, h = kFallbackButtonHeight;
    }
    void OnDraw() override {
        // The clamp keeps the index inside the three bitmaps: a state above 2 takes the pressed
        // picture and a negative one the normal picture.
        CBitmapRes* bitmap = m_bitmaps[std::clamp(m_state, 0, 2)];
        if (bitmap) {
            DrawBitmap(0, 0, bitmap, false);
            return;
        }
        // Without a picture for the state, a flat grey face with a border is drawn, darker in any
        // state but the normal one, so the button can still be seen.
        FillBox(0, 0, m_w, m_h, m_state == STATE_NORMAL ? 0xFFD0D0D0u : 0xFFB0B0B0u);
        DrawRect(0, 0, m_w, m_h, 0xFF404040u);
    }

private:
    CBitmapRes* m_bitmaps[3] = {};
};
}  // namespace

UIMessageBox::UIMessageBox() = default;

// Setup adds children and removes none, so it is for one call on a fresh box; a second call would
// put a second set of controls over the first.
void UIMessageBox::Setup(const std::string& text, int32_t kind, int32_t defaultFlag, uint32_t autoCloseMs,
                         const std::string& title, int32_t width, int32_t height, int32_t modal,
                         const char* iconName) {
    m_title = title;
    m_template = text;
    m_shownText = text;
    m_startTime = platform::timeGetTime();
    // The clock is a 32-bit millisecond count that wraps around, so the end may be a smaller
    // number than the start. OnProcess compares the two by their difference for that reason.
    m_endTime = m_startTime + autoCloseMs;
    m_remainingSeconds = CeilSeconds(m_endTime - m_startTime);
    m_autoClose = autoCloseMs != 0 ? 1 : 0;
    // Only an auto-close text is treated as a format: with 5000 ms the number put in is 5. A text
    // without a countdown is shown as it came, percent signs included.
    if (m_autoClose) m_shownText = FormatMsg(m_template.c_str(), m_remainingSeconds);
    m_modal = modal;
    Create(width, height);
    int32_t screenW = 1024, screenH = 768;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        screenW = windows->GetScreenWidth();
        screenH = windows->GetScreenHeight();
    }
    // The place is an offset inside a 640 x 480 area centred on the screen; the size of the box
    // plays no part. At 1024 x 768 it is 192 + 185 = 377 across and 144 + 180 = 324 down.
    Move((screenW - 640) / 2 + 185, (screenH - 480) / 2 + 180);
    m_textLeft = 0;
    if (iconName && *iconName) {
        const std::string path = ResolveUIPath((std::string(kUiFolder) + iconName + ".bmp").c_str());
        auto icon = std::make_unique<UIStaticBitmap>();
        icon->SetBitmap(path.c_str());
        CBitmapRes* bitmap = LoadUiBitmap(iconName);
        icon->Create(bitmap ? bitmap->m_width : 0, bitmap ? bitmap->m_height : 0);
        icon->Move(kBoxIconX, kTextTop);
        // The text starts right of the icon: an icon 40 wide in a box 280 wide puts the view at x
        // 50 with 220 left for it. If the icon's bitmap cannot be loaded, the text takes the full
        // width.
        m_textLeft = bitmap ? bitmap->m_width : 0;
        AddChild(std::move(icon));
    }
    // The text view right of the icon, on the body's colour, above the buttons.
    auto view = std::make_unique<UITextViewer>();
    view->CreateAt(m_textLeft + kTextViewMargin, kTextTop, std::max(width - m_textLeft - 2 * kTextViewMargin, 1),
                   std::max(height - kTextViewBottom, 1), 0);
    view->SetBackgroundColour(SkinChipFill(2, 2));
    m_textView = view.get();
    AddChild(std::move(view));
    // The first wrap depends on the box width, at 7.5 pixels a character: 280 gives 37. Later
    // texts wrap at the fixed kUpdateLineChars instead. The call must come after m_textView is
    // set.
    SetViewText(m_shownText, static_cast<int32_t>(width / 7.5));
    // This value lasts only for a kind without a case below, which also gets no buttons; each case
    // sets its own default.
    m_defaultControlId = kind == 2 ? ID_NO : ID_CANCEL;
    const int32_t y = height - 24;
    switch (kind) {
        case 0:
            AddButton(ID_OK, "btn_ok", width - 46, y);
            m_defaultControlId = ID_OK;
            break;
        case 2:
            AddButton(ID_YES, "btn_ok", width - 91, y);
            AddButton(ID_NO, "btn_cancel", width - 46, y);
            // A nonzero defaultFlag makes Yes the default button, zero makes it No. The cancel
            // control is No either way.
            m_defaultControlId = defaultFlag != 0 ? ID_YES : ID_NO;
            m_cancelControlId = ID_NO;
            break;
        case 4:
            AddButton(ID_CANCEL, "btn_cancel", width - 46, y);
            m_defaultControlId = ID_CANCEL;
            break;
        case 5: {
            AddButton(ID_OK, "btn_ok", width - 46, y);
            m_defaultControlId = ID_OK;
            auto link = std::make_unique<UITextButton>();
            link->SetText(MsgStr(kBoxMsgLinkText), kBoxLinkColour, 0, kFontHeight, false, false);
            link->SetColors(kBoxLinkColour, kBoxLinkHoverColour);
            // SendMsg compares the id of a clicked link with ID_LINK before it opens anything, so
            // the id set here and the check there belong together.
            link->SetId(static_cast<uint32_t>(ID_LINK));
            link->Move(kBoxLinkX, kBoxLinkY);
            AddChild(std::move(link));
            break;
        }
        default: break;
    }
}

void UIMessageBox::AddButton(int32_t id, const char* bitmapStem, int32_t x, int32_t y) {
    auto button = std::make_unique<MessageBoxButton>(bitmapStem);
    int32_t w = 0, h = 0;
    button->TakeBitmapSize(w, h);
    button->Create(w, h);
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    AddChild(std::move(button));
}

void UIMessageBox::SetViewText(const std::string& text, int32_t lineChars) {
    if (!m_textView) return;
    // The old lines must go first, because the message below adds text to what the viewer holds.
    m_textView->ClearItems();
    // The viewer may rewrite the text it is given (link mark-up): hand it a copy.
    std::vector<char> buffer(text.begin(), text.end());
    // The viewer gets a bare pointer with no length, so the text needs its closing zero. The
    // buffer is gone once this method returns.
    buffer.push_back('\0');
    m_textView->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(buffer.data()),
                        std::max(lineChars, 1));
    Invalidate();
}

std::vector<std::string> UIMessageBox::GetLines() const {
    std::vector<std::string> lines;
    if (!m_textView) return lines;
    for (int32_t i = 0; i < m_textView->GetItemCount(); ++i) lines.push_back(m_textView->GetItem(i));
    return lines;
}

void UIMessageBox::OnProcess() {
    if (!m_autoClose) return;
    const uint32_t now = platform::timeGetTime();
    // The signed difference stays right when the clock wraps: with the end at 0x10 and the time at
    // 0xFFFFFFF0 it is -32, so the time is not up yet.
    if (static_cast<int32_t>(now - m_endTime) > 0) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetModalResult(ID_YES);
        // The countdown is switched off so that the result is given once and not again at the next
        // call.
        m_autoClose = 0;
        return;
    }
    const int32_t remaining = CeilSeconds(m_endTime - now);
    // The text is rebuilt only when the rounded second changes: 4001 ms left still counts as 5,
    // and 4000 ms as 4. This spares the viewer a new text at each call.
    if (remaining == m_remainingSeconds) return;
    m_remainingSeconds = remaining;
    // The number goes into the template and not into the shown text, which already has the
    // previous number in place of its format mark.
    m_shownText = FormatMsg(m_template.c_str(), remaining);
    SetViewText(m_shownText, kUpdateLineChars);
}

void UIMessageBox::OnDraw() {
    ClearDC(SkinChipFill(2, 2));
    const int32_t barHeight = DrawTitleBar(true, nullptr, m_w);
    DrawBoxTitle(GetDC(), m_title, barHeight);
    DrawBody(kBoxTitleBarHeight, 0, nullptr);
}

intptr_t UIMessageBox::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    switch (message) {
        case kCommandMsg: {
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (!windows) return 0;
            // A modal box hands over whatever control id came in as its result. A plain box is
            // closed by OK, Yes or No, and through PostDelete, since its own code is still running
            // here.
            if (m_modal) {
                windows->SetModalResult(static_cast<int32_t>(wparam));
            } else if (wparam == ID_OK || wparam == ID_YES || wparam == ID_NO) {
                windows->PostDelete(this);
            }
            return 0;
        }
        // A null pointer shows an empty text. In a box that counts down, the next change of second
        // writes the template's text over the one set here.
        case MSG_SET_TEXT:
            SetViewText(wparam ? reinterpret_cast<const char*>(wparam) : "", kUpdateLineChars);
            return 0;
        // The new template is only stored here; it shows at the next change of second in a box
        // that counts down.
        case MSG_SET_TEMPLATE:
            m_template = wparam ? reinterpret_cast<const char*>(wparam) : "";
            return 0;
        case MSG_LINK_CLICK:
            // The link shows the address it opens.
            if (wparam == ID_LINK) platform::ShellExecuteA(g_hMainWnd, "open", MsgStr(kBoxMsgLinkText));
            return 0;
        case MSG_SET_MODAL: m_modal = static_cast<int32_t>(wparam); return 0;
        case MSG_SET_KEEP_TEXT: m_keepText = wparam > 0 ? 1 : 0; return 0;
        case MSG_IS_KEEP_TEXT: return m_keepText ? 1 : 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}
