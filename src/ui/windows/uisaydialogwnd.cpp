#include "ui/windows/uisaydialogwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kSayViewerMargin = 10;
constexpr int32_t kSayViewerBottom = 40;
constexpr int32_t kSayWrapMargin = 65;
constexpr uint32_t kSayViewerGrey = 0xF2F2F2;
constexpr int32_t kSayButtonGap = 4;
constexpr int32_t kSayButtonBottom = 24;
constexpr int32_t kSayMailRefusal = 2730;
constexpr uint32_t kSayMailRefusalColour = 0x64FFFF;

// The time of the last accepted press of the talk's button or the menu's OK.
uint32_t g_lastNpcPress = 0;
bool g_npcPressTaken = false;

}  // namespace

void UISayDialogWnd::ForgetLastPress() { g_npcPressTaken = false; }

bool UISayDialogWnd::TakePress() {
    const uint32_t now = platform::timeGetTime();
    if (g_npcPressTaken && now - g_lastNpcPress < kPressGapMs) return false;
    g_lastNpcPress = now;
    g_npcPressTaken = true;
    return true;
}

bool UISayDialogWnd::RefusedForMail() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(kMailComposeWnd)) return false;
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kSayMailRefusal)),
                     kSayMailRefusalColour, 0);
    return true;
}

UISayDialogWnd::UISayDialogWnd() : UIFrameWnd(false) {}

void UISayDialogWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITagTextViewer>();
    viewer->Create(w - 2 * kSayViewerMargin, h - kSayViewerBottom);
    viewer->m_backgroundColour = kSayViewerGrey;
    viewer->m_lineWidth = w - kSayWrapMargin;
    viewer->UpdateScroll();
    viewer->Move(kSayViewerMargin, kSayViewerMargin);
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    m_npcId = 0;
    m_defaultControlId = static_cast<int32_t>(kNoId);
    m_clearOnNextText = 0;
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UISayDialogWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    if (m_viewer) m_viewer->Resize(w - 2 * kSayViewerMargin, h - kSayViewerBottom);
}

void UISayDialogWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->W() = m_w, m_layout->H() = m_h, m_layout->X() = m_x, m_layout->Y() = m_y;
}

void UISayDialogWnd::BindLayout(intptr_t record) {
    m_layout = reinterpret_cast<LayoutRecord*>(record);
    npcwindows::PlaceAtLayout(*this, m_layout);
}

std::vector<uint8_t> UISayDialogWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStateBegin, {});
    if (m_viewer)
        for (const std::string& line : m_viewer->GetTexts()) MakeTlvTextBlock(state, kStateLine, std::string_view(line));
    MakeTlvI32Block(state, kStateClearFlag, m_clearOnNextText);
    MakeTlvBlock(state, kStateEnd, {});
    return state;
}

// The lines come back as the server's would, of no NPC; a line past the
// restore buffer is cut, a flag block too short for the flag is passed over.
void UISayDialogWnd::RestoreState(intptr_t address, intptr_t count) {
    WalkTlvBlocks(RestoreStateBytes(address, count), kStateBegin, kStateEnd,
                  [this](uint16_t tag, const uint8_t* payload, size_t size) {
                      if (tag == kStateLine) {
                          const std::string line = TlvText(payload, size);
                          SendMsg(nullptr, MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.c_str()), 0);
                      } else if (tag == kStateClearFlag && size >= sizeof(int32_t)) {
                          m_clearOnNextText = ByteReader(payload, size).I32();
                      }
                  });
}

// Buttons stand along the bottom edge from the right, 4 pixels apart.
void UISayDialogWnd::AddButton(int32_t controlId, const char* baseName) {
    if (!baseName) return;
    auto button = npcwindows::MakeButton(baseName, controlId);
    int32_t x = m_w - kSayButtonGap - button->GetWidth();
    for (const UIBitmapButton* shown : m_buttons) x -= shown->GetWidth() + kSayButtonGap;
    button->Move(x, m_h - kSayButtonBottom);
    m_buttons.push_back(button.get());
    AddChild(std::move(button));
}

void UISayDialogWnd::RemoveButton(int32_t controlId) {
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [controlId](const UIBitmapButton* button) {
        return button->GetId() == static_cast<uint32_t>(controlId);
    });
    if (it == m_buttons.end()) return;
    UIBitmapButton* button = *it;
    m_buttons.erase(it);
    button->Move(m_w, m_h);
    RemoveChild(button, true);
}

void UISayDialogWnd::OnButton(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), m_requestMsg);
    if (ReplayPlaybackFlag) m_requestMsg = static_cast<int32_t>(y);
    if (controlId == static_cast<int32_t>(kNoId)) return;
    if (controlId == kButtonId) {
        if (!TakePress()) return;
        controls::SendModeMsg(m_requestMsg, static_cast<intptr_t>(m_npcId), kButtonId);
        m_clearOnNextText = 1;
        SendMsg(nullptr, MSG_WITHDRAW);
        return;
    }
    controls::SendModeMsg(m_requestMsg, static_cast<intptr_t>(m_npcId), controlId);
}

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    if (RefusedForMail()) return 0;
    switch (message) {
        case kCommandMsg: OnButton(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case windowmsg::ARROW_UP:
        case windowmsg::ARROW_DOWN:
            if (m_viewer) m_viewer->SendMsg(this, message);
            return 0;
        case MSG_OFFER_NEXT:
            m_defaultControlId = kButtonId;
            m_requestMsg = kNextRequest;
            AddButton(kButtonId, "btn_next");
            Invalidate();
            return 0;
        case MSG_ADD_TEXT:
            if (wparam) {
                if (m_clearOnNextText && m_viewer) m_viewer->Clear();
                m_clearOnNextText = 0;
                if (m_viewer) m_viewer->SendMsg(this, UITagTextViewer::MSG_ADD_TEXT, wparam);
            }
            m_npcId = static_cast<uint32_t>(lparam);
            return 0;
        case MSG_WITHDRAW:
            m_defaultControlId = static_cast<int32_t>(kNoId);
            RemoveButton(kButtonId);
            Invalidate();
            return 0;
        case windowmsg::LAYOUT_RECORD: BindLayout(wparam); return 0;
        case MSG_OFFER_CLOSE:
            m_defaultControlId = kCloseButtonId;
            m_requestMsg = kCloseRequest;
            AddButton(kButtonId, "btn_close");
            Invalidate();
            return 0;
        case MSG_CLEAR:
            if (m_viewer) m_viewer->Clear();
            return 0;
        case MSG_SET_REQUEST: m_requestMsg = static_cast<int32_t>(wparam); return 0;
        case MSG_ADD_BUTTON: AddButton(static_cast<int32_t>(wparam), reinterpret_cast<const char*>(lparam)); return 0;
        case MSG_REMOVE_BUTTON: RemoveButton(static_cast<int32_t>(wparam)); return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterSayDialogWindow() {
    UIWindowMgr::RegisterWindow(UISayDialogWnd::kWindowId, [] { return std::make_unique<UISayDialogWnd>(); });
}
