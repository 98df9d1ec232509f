/*
 * Builds and runs the two small windows that follow an application for a queue. Setup creates each
 * window's controls and places it; the stand-by window then gets its three lines through SetInfo,
 * while the request window reads the queue manager's CurrentQueue itself. Button presses arrive in
 * SendMsg as command messages and become calls on the queue manager or a window deletion. The
 * request window also runs a clock: OnProcess counts elapsed time and asks for a redraw, and
 * OnDraw turns the count into the remaining seconds and declines at zero. Both windows share the
 * helpers for position, text view and buttons.
 */
#include "ui/windows/uientryqueuestandbywnd.h"

#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "platform/clock.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kStandbyTitle = 2135, kStandbyQueueLine = 2136, kStandbyTotalLine = 2137,
                  kStandbyNumberLine = 2138;
// The 0 in kRequestLines is not a message number: Setup adds an empty line for it, as a gap after
// the first paragraph.
constexpr int32_t kRequestTitle = 2133, kRequestFirstLine = 2126, kRequestLines[] = {2127, 0, 2128, 2129, 2130, 2131},
                  kRequestCountdown = 2134, kRequestAccepted = 2132;
// Pale yellow: red 255, green 255, blue 100.
constexpr uint32_t kAcceptedColour = 0x0064FFFF;
// Formatted lines keep at most 259 bytes, the countdown 99.
constexpr size_t kSmallTextLimit = 259, kCountdownLimit = 99;
constexpr intptr_t kSmallLineBytes = 38;
constexpr int32_t kViewX = 10, kViewY = 22;
constexpr int32_t kStandbyViewW = 260, kStandbyViewH = 65, kStandbyButtonY = 96, kStandbyCancelX = 159,
                  kStandbyCloseX = 234;
// The request window's text view is taller than the window; the window clips it.
constexpr int32_t kRequestViewW = 280, kRequestViewH = 305, kRequestButtonY = 226, kRequestOkX = 209,
                  kRequestCancelX = 254, kCountdownW = 150, kCountdownH = 20;

// Packs the skin's chip colour with red in the lowest byte and full alpha on top, and keeps white
// when there is no skin manager. Red 255, green 128, blue 0 becomes 0xFF0080FF.
uint32_t SmallWndSkinChip() {
    int32_t red = 255, green = 255, blue = 255;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, red, green, blue);
    return 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(red & 0xFF);
}

UITextViewer* AddSmallWndViewer(UIWindow& window, int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kViewX, kViewY, w, h, 0);
    viewer->SetBackgroundColour(SmallWndSkinChip());
    viewer->Invalidate();
    // The window takes ownership in AddChild, so the plain pointer is fetched before the move. It
    // is good only as long as the window keeps the child.
    UITextViewer* raw = viewer.get();
    window.AddChild(std::move(viewer));
    return raw;
}

UIBitmapButton* AddSmallWndButton(UIWindow& window, const char* stem, int32_t id, int32_t x, int32_t y) {
    auto button = npcwindows::MakeButton(stem, id);
    button->Move(x, y);
    UIBitmapButton* raw = button.get();
    window.AddChild(std::move(button));
    return raw;
}

// The line goes as a copy: the view may rewrite the text it is given.
void AddSmallWndLine(UITextViewer& viewer, UIWindow* sender, std::string line) {
    viewer.SendMsg(sender, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.data()), kSmallLineBytes);
}

void PlaceSmallWnd(UIWindow& window) {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    int32_t x = 0, y = 0;
    EntryQueueSmallWindowPlace(windows ? windows->GetScreenWidth() : 1024, windows ? windows->GetScreenHeight() : 768,
                               &x, &y);
    window.Move(x, y);
}

void CloseSmallWnd(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace

// Centres a 640 by 480 area on the screen and adds a fixed offset inside it. At 1024 by 768, also
// the fallback without a window manager, x is 192 + 185 = 377 and y is 144 + 180 = 324. Both
// windows use this spot, so they overlap when both are open.
void EntryQueueSmallWindowPlace(int32_t screenW, int32_t screenH, int32_t* x, int32_t* y) {
    *x = (screenW - 640) / 2 + 185;
    *y = (screenH - 480) / 2 + 180;
}

// ---- Stand-by ----

UIEntryQueueStandByWnd::UIEntryQueueStandByWnd() : UIFrameWnd(false) {}

UIEntryQueueStandByWnd::~UIEntryQueueStandByWnd() = default;

// Has to run before SetInfo, which fills the text view only once it exists; Setup does not show
// lines that were set earlier.
bool UIEntryQueueStandByWnd::Setup() {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    Create(kWidth, kHeight);
    PlaceSmallWnd(*this);
    m_viewer = AddSmallWndViewer(*this, kStandbyViewW, kStandbyViewH);
    m_cancelButton = AddSmallWndButton(*this, "cancel_waiting", ID_CANCEL_WAITING, kStandbyCancelX, kStandbyButtonY);
    m_closeButton = AddSmallWndButton(*this, "btn_close", ID_CLOSE, kStandbyCloseX, kStandbyButtonY);
    return true;
}

// Replaces what was shown before, so it can be called again whenever the numbers change. Without a
// text view the values and formatted lines are still kept.
void UIEntryQueueStandByWnd::SetInfo(const std::string& queueName, int32_t total, int32_t standbyNumber) {
    m_queueName = queueName;
    m_total = total;
    m_standbyNumber = standbyNumber;
    m_lines[0] = FormatMsgCut(kSmallTextLimit, MsgStr(kStandbyQueueLine), queueName.c_str());
    m_lines[1] = FormatMsgCut(kSmallTextLimit, MsgStr(kStandbyTotalLine), total);
    m_lines[2] = FormatMsgCut(kSmallTextLimit, MsgStr(kStandbyNumberLine), standbyNumber);
    if (!m_viewer) return;
    m_viewer->ClearItems();
    for (const std::string& line : m_lines) AddSmallWndLine(*m_viewer, this, line);
}

void UIEntryQueueStandByWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kStandbyTitle), m_w);
    DrawBody(17, m_w, nullptr);
}

intptr_t UIEntryQueueStandByWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                         intptr_t y) {
    if (message != kCommandMsg) return 0;
    // Recorded before the id is examined, so unknown commands are recorded as well.
    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                  static_cast<int32_t>(y));
    switch (wparam) {
        case ID_CANCEL_WAITING:
            // The window stays until the server's cancel result closes it.
            if (const CEntryQueueMgr* manager = InstanceCEntryQueueMgr()) manager->SendCancelWaiting();
            break;
        // Closing only removes the window. No cancel goes out, so the place in the queue is not
        // given up here.
        case ID_CLOSE: CloseSmallWnd(kWindowId); break;
        default: break;
    }
    return 0;
}

// ---- Ready request ----

UIEntryQueueRequestWnd::UIEntryQueueRequestWnd() : UIFrameWnd(false) {}

UIEntryQueueRequestWnd::~UIEntryQueueRequestWnd() = default;

bool UIEntryQueueRequestWnd::Setup() {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    MakeCloseButton("", kWidth);
    Create(kWidth, kHeight);
    PlaceSmallWnd(*this);
    m_viewer = AddSmallWndViewer(*this, kRequestViewW, kRequestViewH);
    const CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    // With no current queue the first line is empty but still added, which keeps the lines below
    // at their usual height.
    const std::string first = manager && manager->CurrentQueue
                                  ? FormatMsgCut(kSmallTextLimit, MsgStr(kRequestFirstLine),
                                                 manager->CurrentQueue->DisplayName)
                                  : std::string();
    m_viewer->ClearItems();
    AddSmallWndLine(*m_viewer, this, first);
    for (int32_t line : kRequestLines) AddSmallWndLine(*m_viewer, this, line ? MsgStr(line) : "");
    m_okButton = AddSmallWndButton(*this, "btn_ok", ID_OK, kRequestOkX, kRequestButtonY);
    m_cancelButton = AddSmallWndButton(*this, "btn_cancel", ID_CANCEL, kRequestCancelX, kRequestButtonY);
    auto countdown = std::make_unique<UIStaticText>();
    countdown->Create(kCountdownW, kCountdownH);
    countdown->Move(kViewX, kHeight - kCountdownH);
    m_countdown = countdown.get();
    AddChild(std::move(countdown));
    return true;
}

// Counts at most one step per frame. A gap must exceed 1000 ms to count, and one of 3500 ms still
// adds just 1000. m_lastTick starts at 0, so the first frame normally counts a step at once.
void UIEntryQueueRequestWnd::OnProcess() {
    const uint32_t now = platform::GetTickCount();
    const uint32_t gap = now - m_lastTick;  // unsigned: right across the counter's wrap
    m_lastGap = gap;
    if (gap > m_step) {
        m_elapsed += m_step;
        m_lastTick = now;
        Invalidate();
    }
}

void UIEntryQueueRequestWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kRequestTitle), m_w);
    DrawBody(17, m_w, nullptr);
    // After 5000 ms counted, seconds is 5 and 15 remain. At 20000 ms nothing remains, and the
    // decline takes the same path as a press of Cancel. It hangs on drawing, which is why
    // OnProcess invalidates the window after each step.
    const int32_t seconds = static_cast<int32_t>((m_elapsed / 1000) % 60);
    const int32_t remaining = kAnswerSeconds - seconds;
    if (remaining <= 0) SendMsg(nullptr, kCommandMsg, ID_CANCEL);
    if (m_countdown) m_countdown->SetText(FormatMsgCut(kCountdownLimit, MsgStr(kRequestCountdown), remaining).c_str(), 0);
}

std::string UIEntryQueueRequestWnd::GetCountdownText() const { return m_countdown ? m_countdown->GetText() : ""; }

intptr_t UIEntryQueueRequestWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                         intptr_t y) {
    if (message != kCommandMsg) return 0;
    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                  static_cast<int32_t>(y));
    Answer(static_cast<int32_t>(wparam));
    return 0;
}

void UIEntryQueueRequestWnd::Answer(int32_t control) {
    // The title bar's close button declines as Cancel does. One answer per
    // window: the countdown's end may be drawn again before the window goes.
    if (control != ID_OK && control != ID_CANCEL && control != kCloseButtonId) return;
    // The flag is set before anything is sent. Otherwise an accepted request whose countdown is
    // drawn at zero before the window goes would be followed by a decline.
    if (m_answered) return;
    m_answered = true;
    CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    if (manager) manager->SendReadyAnswer(control == ID_OK ? CEntryQueueMgr::kAnswerAccept : CEntryQueueMgr::kAnswerDecline);
    // Either answer ends the waiting display too, so the stand-by window closes along with this
    // one. From here on the method uses no member of the object, only its parameter and the window
    // manager.
    CloseSmallWnd(UIEntryQueueStandByWnd::kWindowId);
    CloseSmallWnd(kWindowId);
    if (control != ID_OK) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRequestAccepted)),
                         kAcceptedColour, 0);
}
