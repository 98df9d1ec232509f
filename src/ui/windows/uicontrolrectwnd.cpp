// The screen rectangle picker (283) and the social posting window (282)
// it hands its rectangle to: layout around the picture, the capture, the
// account connection through the sign-in page and the post.
#include "ui/windows/uicontrolrectwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "app/mainwindow.h"
#include "app/mode.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/twitterdatamgr.h"
#include "contents/webservice/webserviceworks.h"
#include "platform/hostfile.h"
#include "platform/window.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiconnecttwitterwnd.h"

namespace {

constexpr uint32_t kPickerHalfAlpha = 128;

// The signed remainder of a drag's width by the width step.
int32_t PickerWidthRest(float from, float to) {
    // The remainder keeps the sign of the drag. From 100 to 130 it is 30 % 12 = 6, and from 130 to
    // 100 it is -30 % 12 = -6, so subtracting it from the moving end always pulls that end back
    // towards the start corner.
    return static_cast<int32_t>(to - from) % UIControlRectWnd::kWidthStep;
}

}  // namespace

// Paints at once only in drag mode. In the client area mode nothing happens here, and the first
// OnMouseMove runs the Refresh that hands the rectangle over. The mode must therefore be set
// before this call, since a new picker starts in drag mode.
void UIControlRectWnd::Start() {
    if (m_mode != MODE_DRAG) return;
    StartFade(kPickerHalfAlpha);
    Refresh();
}

// Repaints the whole layer each time, so the hole of the last mouse position is gone before the
// new one is filled in. Besides painting, this is also where the client area mode finishes the
// picker's work.
void UIControlRectWnd::Refresh() {
    ClearDC(kLayerColour);
    if (m_mode == MODE_CLIENT_AREA) {
        // The main window's client area as it stands now; without a main
        // window an empty one, on which the posting window only shows again.
        platform::RECT client;
        if (!g_hMainWnd || !platform::GetClientRect(g_hMainWnd, &client)) client = platform::RECT{};
        HandOver(client.left, client.top, client.right, client.bottom);
    }
    if (m_dragging) {
        const auto mx = static_cast<float>(m_mouseX), my = static_cast<float>(m_mouseY);
        const int32_t rest = PickerWidthRest(m_startX, mx);
        const auto left = static_cast<int32_t>(std::min(m_startX, mx));
        const auto right = static_cast<int32_t>(std::max(m_startX, mx) - static_cast<float>(rest));
        const auto top = static_cast<int32_t>(std::min(m_startY, my));
        const auto bottom = static_cast<int32_t>(std::max(m_startY, my));
        // The hole is filled with the colour key and is left out while the left or top edge is at
        // zero or beyond the screen. This test affects only the painting: OnLBtnUp hands its
        // rectangle over without it.
        if (left > 0 && right > 0 && top > 0 && bottom != 0)
            FillRectColor(controls::kColorKey, left, top, right, bottom);
    }
    Invalidate();
}

void UIControlRectWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the first press sets the start corner. Release does not clear the flag, so the corner
    // is fixed once for the life of a picker and later presses cannot move it.
    if (!m_dragging) {
        m_dragging = 1;
        m_startX = static_cast<float>(x);
        m_startY = static_cast<float>(y);
    }
    Invalidate();
}

void UIControlRectWnd::OnMouseMove(int32_t x, int32_t y) {
    // The position has to be stored before Refresh, which takes the moving corner from these two
    // fields and not from arguments.
    m_mouseX = x;
    m_mouseY = y;
    Refresh();
}

void UIControlRectWnd::OnSetCursor(int32_t, int32_t) { controls::SetCursor(kCursorPicker); }

void UIControlRectWnd::OnLBtnUp(int32_t x, int32_t y) {
    // A release without an earlier press in this window has no start corner to measure from, so it
    // is dropped.
    if (!m_dragging) return;
    const auto mx = static_cast<float>(x);
    // Moves the released end so that the width is a multiple of 12 while the start corner stays
    // put. Start 100 and release 130 give the end 124; start 130 and release 100 give 106. Both
    // are 24 wide. The height is taken as dragged.
    m_endX = mx - static_cast<float>(PickerWidthRest(m_startX, mx));
    m_endY = static_cast<float>(y);
    // Ordering the corners makes a drag in any direction come out with left <= right and top <=
    // bottom. A click without a drag gives an empty rectangle, which CapturePicture answers by
    // only showing its window again.
    HandOver(static_cast<int32_t>(std::min(m_startX, m_endX)), static_cast<int32_t>(std::min(m_startY, m_endY)),
             static_cast<int32_t>(std::max(m_startX, m_endX)), static_cast<int32_t>(std::max(m_startY, m_endY)));
}

// Passes the finished rectangle on. The posting window can still be looked up here because
// StartCapture hides it instead of deleting it.
void UIControlRectWnd::HandOver(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* posting =
        windows ? dynamic_cast<UIConnectTwitterWnd*>(windows->GetWindow(UIConnectTwitterWnd::kWindowId)) : nullptr;
    if (!posting) return;
    // Deleting only queues this window: it lives to the end of the frame.
    windows->DeleteWindow(kWindowId);
    // The rectangle must be in place before CapturePicture, which reads it to save the screen.
    // OnDraw later takes the size of the shown picture from it too.
    posting->m_captureRect = {left, top, right, bottom};
    posting->CapturePicture();
}

void RegisterControlRectWindow() {
    // The factory creates the window at the screen's size.
    UIWindowMgr::RegisterWindow(UIControlRectWnd::kWindowId, [] { return std::make_unique<UIControlRectWnd>(); });
}

// ---------------------------------------------------------------- social posting

namespace {

constexpr int32_t kTitleMsg = 2845;
constexpr int32_t kNoPictureMsg = 2844;
constexpr int32_t kStartTextMsg = 2901;
constexpr int32_t kCaptureTipMsg = 2954, kCapturePartTipMsg = 2955, kSendTipMsg = 2956;
constexpr int32_t kPlaceholderMsg = 2961;
constexpr int32_t kHashtagMsg = 3038;
constexpr int32_t kCautionMsg = 3039;
constexpr int32_t kNotConnectedMsg = 3234;
constexpr int32_t kNoAddressMsg = 3235;
constexpr int32_t kCautionLineHeight = 13;
constexpr int32_t kTextBoxHeight = 82;
// These colours carry red in the lowest byte. 255 is therefore pure red, and 0x64FFFF is red 255,
// green 255 and blue 100, a light yellow.
constexpr uint32_t kSnsRed = 255;
constexpr uint32_t kSavedGreen = 0x00FF00;
constexpr uint32_t kNoPictureYellow = 0x64FFFF;
// A captured screen larger than this is not shown.
constexpr uint64_t kMaxCaptureFileBytes = 32u * 1024 * 1024;

void SnsChatLine(const std::string& text, uint32_t colour) {
    // The message carries a bare pointer into the text, and several callers pass a temporary
    // string. The receiver has to take the words before SendMsg returns.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

// The counter of capture names, for the whole run.
int32_t g_snsCaptureCounter = 0;

}  // namespace

// Draws how many characters are still free in the lower right corner. It comes after the base
// class has drawn, so that the number lies on top of the text and its ground.
void UITwitterEditCtrl3::OnDraw() {
    UIEditCtrl3::OnDraw();
    const std::string left = std::to_string(kLengthLimit - GetTextLength());
    constexpr int32_t kCounterFont = 10;
    const int32_t width = GetTextWidth(left.c_str(), static_cast<int32_t>(left.size()), 0, kCounterFont, false);
    TextOutRightAligned(m_w - width - 3, m_h - kCounterFont, left.c_str(), static_cast<int32_t>(left.size()), 0,
                        kCounterFont, 0xD6673A);
}

void UITwitterEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto bar = std::make_unique<UITwitterScrollBar>();
    bar->CreateAtWithSize(w - UITwitterScrollBar::kThickness, 0, h, UIScrollBar::ORIENT_VERTICAL, 0,
                          UITwitterScrollBar::kThickness);
    // The bare pointer is taken before AddChild receives the ownership, because the unique_ptr is
    // empty after the move. The child list keeps the bar alive, and m_scrollBar only refers to it.
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
}

void UITwitterEditCtrl3::Resize(int32_t w, int32_t h) {
    // The base class goes first, because UpdateScrollBar works out the visible lines from m_h and
    // needs the new height. Before OnCreate has made the bar, only the size changes.
    UIWindow::Resize(w, h);
    if (!m_scrollBar) return;
    m_scrollBar->Move(w - UITwitterScrollBar::kThickness, 0);
    m_scrollBar->Resize(UITwitterScrollBar::kThickness, h);
    UpdateScrollBar();
}

void UITwitterEditCtrl3::UpdateScrollBar() {
    const int32_t visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    const int32_t range = m_firstLine != 0 ? std::max(m_lineCount - visible, 0) : 0;
    m_scrollActive = range != 0 ? 1 : 0;
    if (!m_scrollBar) return;
    if (range != 0) {
        m_scrollBar->SetRange(range, visible, m_lineCount);
        m_scrollBar->SetPos(m_firstLine);
    } else {
        m_scrollBar->SetRange(0, visible, m_lineCount);
        m_firstLine = 0;
    }
    m_scrollBar->Invalidate();
}

// Packs the three parts with the first in the lowest byte and full alpha above them: 255, 250, 240
// become 0xFFF0FAFF. UIConnectTwitterWnd::OnDraw fills the frame around the box with it, so that
// box and frame look like one piece.
uint32_t UITwitterEditCtrl3::GroundColour() const {
    return 0xFF000000u | static_cast<uint32_t>(m_backColor[0] & 255) |
           static_cast<uint32_t>(m_backColor[1] & 255) << 8 | static_cast<uint32_t>(m_backColor[2] & 255) << 16;
}

void UITwitterEditCtrl3::SetGroundColor(int32_t r, int32_t g, int32_t b) {
    SetBackColor(r, g, b);
    // The bar takes the same ground, as an opaque GDI colour.
    if (UITwitterScrollBar* bar = GetTwitterScrollBar())
        bar->SetBackColor(0xFF000000u | static_cast<uint32_t>(r & 255) | static_cast<uint32_t>(g & 255) << 8 |
                          static_cast<uint32_t>(b & 255) << 16);
}

// Null until OnCreate has made the bar. SetGroundColor called before that colours only the text
// ground, and the bar does not catch up later.
UITwitterScrollBar* UITwitterEditCtrl3::GetTwitterScrollBar() const {
    return dynamic_cast<UITwitterScrollBar*>(m_scrollBar);
}

void UITwitterScrollBar::OnDraw() {
    ClearDC(m_backColor);
    // A range of 0, as UpdateScrollBar sets it when there is nothing to scroll, leaves the bare
    // ground without a thumb.
    if (m_rangeMax == 0 || m_orientation != ORIENT_VERTICAL) return;
    if (CBitmapRes* thumb = controls::LoadUIBitmap(controls::UIPath(kThumbPicture)))
        DrawBitmap(1, std::max(5, GetThumbPos()), thumb, false);
}

UIConnectTwitterWnd::UIConnectTwitterWnd() = default;
UIConnectTwitterWnd::~UIConnectTwitterWnd() = default;

// Makes the child controls first and places them last: the closing Resize gives the text box, the
// buttons and the check box their positions. The members keep bare pointers, while the child list
// owns the controls.
void UIConnectTwitterWnd::OnCreate(int32_t w, int32_t h) {
    m_close = MakeCloseButton("", w);
    auto text = std::make_unique<UITwitterEditCtrl3>();
    text->Create(300 - 2 * kTextBoxBorder, 88 - 2 * kTextBoxBorder);
    text->m_maxLength = UITwitterEditCtrl3::kLengthLimit;
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(6, 1, red, green, blue);
    // Lightens the skin's colour by fixed steps: 150, 180, 220 become 227, 228, 230. The cap at
    // 255 matters because SetGroundColor keeps only the low 8 bits for the bar, where 277 would
    // turn into a dark 21.
    text->SetGroundColor(std::min(red + 77, 255), std::min(green + 48, 255), std::min(blue + 10, 255));
    text->SetTextColor(49, 49, 49, -1);
    m_textBox = text.get();
    AddChild(std::move(text));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_textBox);

    const std::string sns = controls::UIPath("sns\\");
    m_capture = AddBitmapButton(*this, kCaptureButton, sns + "btn_capture_normal.bmp", sns + "btn_capture_over.bmp",
                                sns + "btn_capture_press.bmp", MsgStr(kCaptureTipMsg));
    m_capturePart = AddBitmapButton(*this, kCapturePartButton, sns + "btn_capturePart_normal.bmp",
                                    sns + "btn_capturePart_over.bmp", sns + "btn_capturePart_press.bmp",
                                    MsgStr(kCapturePartTipMsg));
    m_send = AddBitmapButton(*this, kSendButton, sns + "btn_send_normal.bmp", sns + "btn_send_over.bmp",
                             sns + "btn_send_press.bmp", MsgStr(kSendTipMsg));

    auto box = std::make_unique<UICheckBox>();
    box->Create(90, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          " ConnectSns");
    // Set without a notification, so that opening the window on a linked account does not run
    // ToggleConnect, which would begin by clearing SnsLinked.
    box->SetCheckNoNotify(SnsLinked ? 1 : 0);
    m_connectBox = box.get();
    AddChild(std::move(box));
    // Laid out once with the smallest picture area until the first capture.
    Resize(kMinPictureW, kMinPictureH);
}

// Shrinks a size to the limits and keeps its proportions; it never enlarges. The height step works
// on the result of the width step. If the limits were 400 by 300, 800 by 900 would become 400 by
// 450 and then 266 by 300. Sizes of zero or less pass through unchanged.
void UIConnectTwitterWnd::FitPictureSize(int32_t& w, int32_t& h) {
    if (w > kMaxPictureW) {
        h = static_cast<int32_t>(static_cast<double>(h) * kMaxPictureW / w);
        w = kMaxPictureW;
    }
    if (h > kMaxPictureH) {
        w = static_cast<int32_t>(static_cast<double>(w) * kMaxPictureH / h);
        h = kMaxPictureH;
    }
}

// Raises each side on its own and so can change the proportions. It is therefore meant for the
// area around the picture: OnDraw sizes the picture itself with FitPictureSize alone.
void UIConnectTwitterWnd::ClampMinSize(int32_t& w, int32_t& h) {
    w = std::max(w, kMinPictureW);
    h = std::max(h, kMinPictureH);
}

namespace {
// Resize reserves the height of the caution text with this, and OnDraw draws the lines it returns.
// Both must wrap at the same width, or the text would not match the room kept for it. The lower
// bound of 1 keeps the wrapping width positive.
int32_t CautionLines(UIWindow& window, int32_t windowWidth, std::vector<std::string>* out = nullptr) {
    std::vector<std::string> lines;
    window.WrapColoredText(MsgStr(kCautionMsg), lines,
                           std::max(1, windowWidth - 2 * UIConnectTwitterWnd::kMargin - 10));
    const auto count = static_cast<int32_t>(lines.size());
    if (out) *out = std::move(lines);
    return count;
}
}  // namespace

// Takes the size of the picture, not of the window, and builds the window around it. The order is
// fixed: the text box gets its size first, the width decides how the caution wraps, and its line
// count goes into the height. Three caution lines add 39 pixels.
void UIConnectTwitterWnd::Resize(int32_t w, int32_t h) {
    FitPictureSize(w, h);
    ClampMinSize(w, h);
    if (m_textBox) m_textBox->Resize(w - 4, kTextBoxHeight);
    const int32_t textH = m_textBox ? m_textBox->GetHeight() : kTextBoxHeight;
    const int32_t width = w + 2 * kMargin;
    const int32_t caution = kCautionLineHeight * CautionLines(*this, width);
    const int32_t height = h + 3 * kMargin + textH + kButtonRowHeight + caution + 17;
    UIWindow::Resize(width, height);
    if (m_close) m_close->Move(width - 14, 3);
    if (m_textBox)
        m_textBox->Move(width / 2 - m_textBox->GetWidth() / 2,
                        height - textH - 2 - kButtonRowHeight - kMargin - caution - 1);
    if (m_capture) {
        const int32_t cw = m_capture->GetWidth();
        // Leaves room for three buttons of equal width, two gaps of 4 and 5 pixels at the right
        // edge. With a window 400 wide and buttons of 60, they start at 207, 271 and 335, and the
        // last ends at 395.
        const int32_t cx = width - 3 * cw - 13;
        m_capture->Move(cx, height - m_capture->GetHeight() - 4);
        if (m_capturePart) m_capturePart->Move(cx + cw + 4, height - m_capturePart->GetHeight() - 4);
        if (m_send) m_send->Move(cx + 2 * cw + 8, height - m_send->GetHeight() - 4);
    }
    if (m_connectBox) {
        const char* title = MsgStr(kTitleMsg);
        // OnDraw writes the same title at x 5 in the same font size, so the box starts 6 pixels
        // after its end. Changing the font or the start there means changing it here.
        m_connectBox->Move(GetTextWidth(title, static_cast<int32_t>(std::strlen(title)), 0, 12, false) + 11,
                           height - 20);
    }
    // The window is centred again on each Resize, so a new capture also undoes any place the user
    // has dragged it to.
    if (const UIWindowMgr* windows = InstanceUIWindowMgr())
        Move(windows->GetScreenWidth() / 2 - width / 2, windows->GetScreenHeight() / 2 - height / 2);
    Invalidate();
}

void UIConnectTwitterWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawTitleBar(false, MsgStr(kTitleMsg), 0);
    const int32_t bar = DrawButtonBar(0, 0, 2);
    int32_t fitW = m_captureRect.right - m_captureRect.left, fitH = m_captureRect.bottom - m_captureRect.top;
    FitPictureSize(fitW, fitH);
    // An empty rectangle, as left by a click without a drag, drops the path. The placeholder is
    // then drawn, and Send reports that there is no picture.
    if (fitW < 1 || fitH < 1) m_picturePath.clear();
    const int32_t textX = m_textBox ? m_textBox->GetX() : kMargin;
    const int32_t textY = m_textBox ? m_textBox->GetY() : m_h;
    const int32_t textH = m_textBox ? m_textBox->GetHeight() : kTextBoxHeight;
    // Both tests are needed. A capture that was saved but could not be loaded again has a path and
    // no bitmap: the placeholder is shown, yet Send can still post the file.
    if (!m_picturePath.empty() && m_picture) {
        // Centres the picture between the title bar, 17 pixels high, and the text box. With the
        // text box at 317 and a height of 200, the top is 167 - 100 - 1 = 66.
        DrawBitmapScaled(m_w / 2 - fitW / 2, (textY + 17) / 2 - fitH / 2 - 1, fitW, fitH, m_picture.get());
    } else {
        const int32_t areaH = textY - 2 * kMargin - 17;
        FillBox(kMargin, kMargin + 17, kMinPictureW, areaH, 0xFFE7E0DFu);
        const char* placeholder = MsgStr(kPlaceholderMsg);
        const int32_t len = static_cast<int32_t>(std::strlen(placeholder));
        const int32_t tw = GetTextWidth(placeholder, len, 0, 14, true);
        TextOut(kMargin + (kMinPictureW - tw) / 2, kMargin + 17 + areaH / 2 - 7, placeholder, len, 0, 14, 0xB3ADAC,
                true);
    }
    std::vector<std::string> caution;
    const int32_t lines = CautionLines(*this, m_w, &caution);
    const int32_t m = textH + 2 * kTextBoxBorder + textY + 2;
    const std::string sns = controls::UIPath("sns\\");
    if (CBitmapRes* left = controls::LoadUIBitmap(sns + "img_zadiro2.bmp"))
        DrawBitmap(textX, m - left->m_height + 16, left, false);
    if (CBitmapRes* right = controls::LoadUIBitmap(sns + "img_zadiro1.bmp"))
        DrawBitmap(m_w - right->m_width, m_h - right->m_height - bar, right, false);
    if (CBitmapRes* icon = controls::LoadUIBitmap(sns + "ico_caution.bmp")) DrawBitmap(textX, m + lines, icon, false);
    for (int32_t i = 0; i < lines; ++i) {
        const std::string& line = caution[static_cast<size_t>(i)];
        TextOut(textX + 10 + 13, m + lines + kCautionLineHeight * i, line.c_str(), static_cast<int32_t>(line.size()), 0,
                11, 0x713C28);
    }
    FillBox(kMargin, textY - 1, m_w - 2 * kMargin, 88, m_textBox ? m_textBox->GroundColour() : 0xFFFFFFFFu);
    if (m_textBox) {
        if (m_hashtagPending) {
            // The flag works once. Left set, it would put the hashtags back over the user's own
            // words at each repaint. The three spaces and the caret at 0 let the user type in
            // front of the tags.
            m_hashtagPending = 0;
            const std::string start = std::string("   #") + MsgStr(kHashtagMsg) + "#Tervalon";
            m_textBox->SetText(start.c_str());
            if (g_language && m_textBox->IsFocused()) g_language->SetSelection(0, 0);
        }
        // An empty box is filled again at each draw, so a user who deletes everything sees the
        // start text return with the next repaint.
        if (m_textBox->GetText().empty()) m_textBox->SetText(MsgStr(kStartTextMsg));
    }
    const char* title = MsgStr(kTitleMsg);
    TextOut(5, m_h - 20, title, static_cast<int32_t>(std::strlen(title)), 0, 12, 0x000000);
}

std::string UIConnectTwitterWnd::NextCaptureName(const std::string& folder) {
    return CMode::NextScreenShotName(folder, "ForSns", "", &g_snsCaptureCounter);
}

// Saves the rectangle as a file and loads that file back for the preview. StartCapture has hidden
// this window, so each way out of here has to show it again.
void UIConnectTwitterWnd::CapturePicture() {
    if (m_captureRect.right - m_captureRect.left < 1 || m_captureRect.bottom - m_captureRect.top < 1) {
        SetShow(1);
        Invalidate();
        return;
    }
    const std::string folder = std::string(CurrentDir[0] ? CurrentDir : ".") + "\\ScreenShot";
    // The folder has to exist before SaveScreenRect writes into it.
    MakeDirectories(folder);
    const std::string name = NextCaptureName(folder);
    const bool saved = g_renderer && g_renderer->SaveScreenRect(name.c_str(), m_captureRect.left, m_captureRect.top,
                                                                 m_captureRect.right, m_captureRect.bottom);
    // The old picture goes before the result is looked at, so a failed capture cannot leave the
    // earlier one on show.
    m_picture.reset();
    if (saved) {
        m_picturePath = name;
        SnsChatLine(ShownFilePath(name) + " is Saved.", kSavedGreen);
        platform::HostFile file;
        // The size is checked before the buffer is allocated, which bounds the memory and leaves
        // out empty files. A short read or a picture that does not load leaves m_picture null,
        // while the path set above stays valid for posting.
        if (file.OpenRead(name) && file.Size() > 0 && file.Size() <= kMaxCaptureFileBytes) {
            std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
            auto picture = std::make_unique<CBitmapRes>();
            if (file.Read(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size()) &&
                picture->LoadFromMemory(name.c_str(), bytes.data(), bytes.size(), false))
                m_picture = std::move(picture);
        }
        Resize(m_picture ? m_picture->m_width : m_captureRect.right - m_captureRect.left,
               m_picture ? m_picture->m_height : m_captureRect.bottom - m_captureRect.top);
    } else {
        SnsChatLine(name + " failed to save", kSavedGreen);
        m_picturePath.clear();
        Resize(kMinPictureW, kMinPictureH);
    }
    SetShow(1);
    Invalidate();
}

void UIConnectTwitterWnd::SetConnectCheck(uint8_t connected) {
    if (m_connectBox) m_connectBox->SetCheckNoNotify(connected ? 1 : 0);
}

// Looks for a browser in order: the shared main one if that is switched on, then one already open
// for the main window, then a new one. The window manager owns the result, so callers must not
// delete it. Null means that no browser could be had.
CWebBrowser* UIConnectTwitterWnd::GetBrowser() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return nullptr;
    // At most 620 by 850, and never larger than the screen: 1024 by 768 gives 620 by 768.
    const int32_t w = std::min(windows->GetScreenWidth(), 620), h = std::min(windows->GetScreenHeight(), 850);
    if (UseMainWebBrowser) return windows->GetMainWebBrowser(w, h);
    if (CWebBrowser* open = windows->FindWebBrowserByOwner(g_hMainWnd)) return open;
    auto browser = std::make_unique<CWebBrowser>();
    if (!browser->CreateChild(g_hMainWnd, w, h)) return nullptr;
    CWebBrowser* raw = browser.get();
    const platform::HWND host = raw->GetHostWindow();
    // If the manager refuses the browser, it is destroyed with its unique_ptr, and raw would point
    // at nothing. Null is returned in that case.
    return windows->AddWebBrowser(host, std::move(browser)) ? raw : nullptr;
}

namespace {

// "localhost", "[::1]" or a dotted address 127.a.b.c.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    int parts = 0;
    size_t at = 0;
    // The loop runs once more when at equals the size, so that a trailing dot yields an empty last
    // part and is refused. An empty host fails in the same way.
    while (at <= host.size()) {
        size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(at, end - at);
        // At most three digits and nothing else may reach std::stoi, which would otherwise throw
        // on letters or on a number that is too large.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        at = end + 1;
    }
    // Short forms such as 127.1 have fewer than four parts and are refused.
    return parts == 4;
}

}  // namespace

// ConnectAddress appends the account's token to this base. Encrypted addresses may name any host,
// but plain ones only this computer, as the token would otherwise cross the network readable. The
// prefixes are compared exactly, so capital letters in them are refused.
bool UIConnectTwitterWnd::IsSignInAddressAllowed(const std::string& base) {
    if (base.rfind("https://", 0) == 0) return base.size() > 8;
    if (base.rfind("http://", 0) != 0) return false;
    const size_t start = 7;
    const size_t end = base.find_first_of("/?#", start);
    const std::string authority = base.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A user part would put the real host after it.
    if (authority.find('@') != std::string::npos) return false;
    const size_t colon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.back() == ']';
    // Cuts off the port before the host is checked: localhost:8080 becomes localhost. A closing
    // bracket at the very end means there is no port, and the colons inside the brackets belong to
    // the host itself.
    return IsLoopbackHost(bracketed || colon == std::string::npos ? authority : authority.substr(0, colon));
}

// Returns an empty string whenever the address must not be used, and ToggleConnect turns that into
// a chat line. Without the data manager the base is empty, which the check refuses as well.
std::string UIConnectTwitterWnd::ConnectAddress() {
    CTwitterDataMgr* twitter = InstanceCTwitterDataMgr();
    const std::string base = twitter ? twitter->GetConnectAddress() : std::string();
    if (!IsSignInAddressAllowed(base)) return {};
    const CClientData* data = InstanceCClientData();
    char address[kConnectAddressSize];
    const int written = std::snprintf(address, sizeof address, "%s?AID=%d&AuthToken=%s", base.c_str(),
                                      data ? static_cast<int32_t>(data->m_accountId) : 0,
                                      webservice::WebAuthToken(data).c_str());
    // snprintf returns the length the full text needs, without the closing zero. In a buffer of
    // 512 bytes, 511 still fits and 512 is already cut. A cut address would carry a broken token,
    // so it is dropped.
    if (written < 0 || static_cast<size_t>(written) >= sizeof address) return {};
    return address;
}

void UIConnectTwitterWnd::ToggleConnect() {
    // Cleared for both directions of the click. Send refuses to post from here on until the link
    // is set again, which this function does not do itself.
    SnsLinked = false;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!m_connectBox || !windows) return;
    if (m_connectBox->GetCheck()) {
        // Ticked only once the sign-in page says so.
        m_connectBox->SetCheckNoNotify(0);
        // Checked before GetBrowser, so that a refused address does not open an empty browser
        // window.
        const std::string address = ConnectAddress();
        if (address.empty()) {
            SnsChatLine(MsgStr(kNoAddressMsg), kSnsRed);
            return;
        }
        if (CWebBrowser* browser = GetBrowser()) browser->Navigate(address);
        return;
    }
    CWebBrowser* browser = GetBrowser();
    if (!browser) return;
    const std::string address = ConnectAddress();
    if (address.empty()) {
        SnsChatLine(MsgStr(kNoAddressMsg), kSnsRed);
        return;
    }
    browser->Navigate(address);
    browser->SetVisible(false);
    // The browser may be gone after this call, so everything that uses the pointer has to come
    // before it.
    windows->DestroyWebBrowser(browser->GetHostWindow());
    m_connectBox->SetCheckNoNotify(0);
}

// The checks run in order and the first that fails gives the only message: link, picture, then
// upload address. After handing over text and path, the window closes through its own close
// command, without waiting for a result.
void UIConnectTwitterWnd::Send() {
    CTwitterDataMgr* twitter = InstanceCTwitterDataMgr();
    if (!SnsLinked) {
        SnsChatLine(MsgStr(kNotConnectedMsg), kSnsRed);
    } else if (m_picturePath.empty()) {
        SnsChatLine(MsgStr(kNoPictureMsg), kNoPictureYellow);
    } else if (!twitter || twitter->GetUploadUrl().empty()) {
        SnsChatLine(MsgStr(kNoAddressMsg), kSnsRed);
    } else {
        twitter->Send(m_textBox ? m_textBox->GetText() : std::string(), m_picturePath);
        SendMsg(this, kCommandMsg, kCloseButtonId);
    }
}

// Hides this window, so that it stays out of the picture but can still receive the rectangle. The
// mode is set before Start, which acts on it.
void UIConnectTwitterWnd::StartCapture(int32_t mode) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    SetShow(0);
    if (auto* picker = dynamic_cast<UIControlRectWnd*>(windows->MakeWindow(UIControlRectWnd::kWindowId))) {
        picker->SetMode(mode);
        picker->Start();
    }
}

intptr_t UIConnectTwitterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == CWebBrowser::kMsgSnsLinkResult) {
        // Only a result of 1 ticks the box; any other value clears it. No notification goes out,
        // so the answer of the sign-in page does not start ToggleConnect again.
        SetConnectCheck(wparam == 1 ? 1 : 0);
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kCaptureButton: StartCapture(UIControlRectWnd::MODE_CLIENT_AREA); break;
        case kCapturePartButton: StartCapture(UIControlRectWnd::MODE_DRAG); break;
        case kCloseButtonId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            break;
        case kConnectBox:
            if (sender == m_connectBox) ToggleConnect();
            break;
        case kSendButton: Send(); break;
        default: break;
    }
    return 0;
}

void RegisterConnectTwitterWindow() {
    UIWindowMgr::RegisterWindow(UIConnectTwitterWnd::kWindowId, [] { return std::make_unique<UIConnectTwitterWnd>(); });
}
