// Where input goes: hot-key classification, the keys that go to particular
// windows, the hit test with hover by serial, drops, focus and capture.
#include <lua5.1/lua.hpp>

#include <algorithm>

#include "base/luabridge.h"
#include "base/luabudget.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowactionrecords.h"

namespace {

constexpr uint32_t kImeProcessKey = 0xE5;
constexpr int32_t kHotKeyWindow = 156;
constexpr int32_t kChatWindow = 1;
constexpr int32_t kShortcutBar = 36;
// The user value the hot-key script is asked with (which key table is in use).
constexpr int32_t kHotKeyUserValueKey = 10;

bool IsHeld(int32_t key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }

// The scan code of a key message's data when it is a plain single press
// (repeat count 1, no other bits); -1 otherwise.
int32_t PlainScanCode(platform::LPARAM keyData) {
    const auto data = static_cast<uint32_t>(keyData);
    if ((data & 0xFF00FFFFu) != 1) return -1;
    return static_cast<int32_t>(data >> 16);
}

// The letter key at a scan code of the main keyboard block, 0 for none.
uint32_t LetterAtScanCode(int32_t scan) {
    static constexpr char kTop[] = "QWERTYUIOP";  // 0x10..0x19
    static constexpr char kMiddle[] = "ASDFGHJKL";  // 0x1E..0x26
    static constexpr char kBottom[] = "ZXCVBNM";    // 0x2C..0x32
    if (scan >= 0x10 && scan <= 0x19) return static_cast<uint32_t>(kTop[scan - 0x10]);
    if (scan >= 0x1E && scan <= 0x26) return static_cast<uint32_t>(kMiddle[scan - 0x1E]);
    if (scan >= 0x2C && scan <= 0x32) return static_cast<uint32_t>(kBottom[scan - 0x2C]);
    if (scan == 0x33) return 0xBC;
    if (scan == 0x34) return 0xBE;
    return 0;
}


}  // namespace

int32_t UIWindowMgr::CaptureHotKey(uint32_t key, platform::LPARAM keyData) {
    using namespace platform;
    if (m_modalWindow && GetWindow(kHotKeyWindow)) return 1;
    if (key == kImeProcessKey) {
        const int32_t scan = PlainScanCode(keyData);
        if (uint32_t letter = scan >= 0 ? LetterAtScanCode(scan) : 0) key = letter;
    }
    m_capturedKey = static_cast<int32_t>(key);
    m_capturedModifier = 0;
    if (key == VK_ESCAPE) return 0;
    int32_t modifier = 0;
    if (key != VK_MENU && IsHeld(VK_MENU)) modifier = VK_MENU;
    else if (key != VK_SHIFT && IsHeld(VK_SHIFT)) modifier = VK_SHIFT;
    else if (key != VK_CONTROL && IsHeld(VK_CONTROL)) modifier = VK_CONTROL;
    else if (key != VK_TAB && IsHeld(VK_TAB)) modifier = VK_TAB;
    m_capturedModifier = modifier;
    if (modifier == 0)
        return key == VK_TAB || key == VK_MENU || key == VK_CONTROL || key == VK_SHIFT ? 2 : 4;
    if (key == VK_TAB && modifier != VK_CONTROL) return 3;
    if ((key == VK_MENU || key == VK_SHIFT) && modifier == VK_TAB) return 3;
    if ((key == VK_MENU && (modifier == VK_CONTROL || modifier == VK_SHIFT)) ||
        (key == VK_CONTROL && (modifier == VK_TAB || modifier == VK_SHIFT)))
        std::swap(m_capturedKey, m_capturedModifier);
    return 4;
}

bool UIWindowMgr::IsReservedHotKey(uint32_t key) {
    using namespace platform;
    switch (key) {
        case VK_TAB: case VK_RETURN: case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_INSERT:
            return true;
        default: return key >= 0x70 && key <= 0x7B;
    }
}

int32_t UIWindowMgr::GetHotKeyBehavior() {
    // Asked directly so that an answer that is no number counts as none
    // (the bridge would read a text as 0, which is a shortcut slot).
    CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    lua_State* state = bridge ? bridge->GetState() : nullptr;
    if (!state) return -1;
    const int top = lua_gettop(state);
    int32_t behaviour = -1;
    lua_getglobal(state, "GetBehaviorOfHotKey");
    if (lua_isfunction(state, -1)) {
        lua_pushinteger(state, data->GetUserValue(kHotKeyUserValueKey));
        lua_pushinteger(state, m_capturedKey);
        lua_pushinteger(state, m_capturedModifier);
        const ScopedStepLimit steps(state, kScriptStepLimit);
        if (lua_pcall(state, 3, 1, 0) == 0 && lua_type(state, -1) == LUA_TNUMBER)
            behaviour = static_cast<int32_t>(lua_tointeger(state, -1));
    }
    lua_settop(state, top);
    if (behaviour != -1) return behaviour;
    // Shift with a key of the first hot-key page uses that entry's shortcut
    // slot, unless a text is being typed.
    if (m_capturedModifier != platform::VK_SHIFT || m_chatInputOpen || IsFocusInOtherWindow()) return -1;
    const int32_t count = std::min(data->GetHotKeyListSize(0), CClientData::kShortcutSlotCount);
    for (int32_t i = 0; i < count; ++i)
        if (data->GetHotKey(0, i).value1 == m_capturedKey && data->m_shortcutSlots[static_cast<size_t>(i)].id != 0)
            return i;
    return -1;
}

bool UIWindowMgr::OnEnterKey() {
    if (ReplayPlaybackFlag) return false;
    auto send = [](UIWindow* window, int32_t message = UIWindow::MSG_DEFAULT_ACTION) {
        window->SendMsg(nullptr, message);
        return true;
    };
    // What was typed is recorded before the key acts on it.
    auto recordTexts = [](UIWindow* window) {
        if (window) RecordEditTexts(*window);
    };
    if (m_modalWindow) return send(m_modalWindow);
    if (UIWindow* quit = GetWindow(48)) return send(quit);
    for (int32_t id : {56, 100})
        if (UIWindow* window = GetWindow(id)) {
            recordTexts(window);
            return send(window);
        }
    for (int32_t id : {17, 16, 26})
        if (UIWindow* window = GetWindow(id)) return send(window);
    if (UIWindow* combo = GetWindow(260)) return send(combo, windowmsg::ARROW_DOWN);
    for (int32_t id : {39, 79, 80, 53})
        if (UIWindow* window = GetWindow(id)) return send(window);
    if (m_focusWindow) {
        UIWindow* parent = m_focusWindow->GetParent();
        UIWindow* chat = GetWindow(kChatWindow);
        if (!parent || parent != chat) recordTexts(m_focusWindow->GetRootWindow());
        if (m_changeChatMode && parent && parent == chat) return false;
        return send(m_focusWindow);
    }
    if (UIWindow* select = GetWindow(277)) return send(select);
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) {
            recordTexts(m_windows[i].get());
            m_windows[i]->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
        }
    return false;
}

void UIWindowMgr::OnDownKey() {
    for (int32_t id : {17, 16, 26, 260, 39, 79})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, windowmsg::ARROW_DOWN);
            return;
        }
    if (m_focusWindow) {
        m_focusWindow->SendMsg(nullptr, windowmsg::ARROW_DOWN);
        return;
    }
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, windowmsg::ARROW_DOWN);
}

void UIWindowMgr::OnLeftKey() {
    for (int32_t id : {128, 106})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, windowmsg::ARROW_LEFT);
            return;
        }
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, windowmsg::ARROW_LEFT);
}

namespace {

// Whether a sibling before (or after) the window can take the focus; the
// window itself need not be able to.
bool FocusableSiblingBeside(UIWindow* window, bool before) {
    UIWindow* parent = window->GetParent();
    if (!parent) return false;
    bool seen = false, found = false;
    for (const auto& child : parent->Children()) {
        if (child.get() == window) {
            seen = true;
            if (before) return found;
            continue;
        }
        if ((before || seen) && child->CanGetFocus()) {
            if (!before) return true;
            found = true;
        }
    }
    return false;
}

}  // namespace

bool UIWindowMgr::IsFirstFocusable(UIWindow* window) { return window && !FocusableSiblingBeside(window, true); }

bool UIWindowMgr::IsLastFocusable(UIWindow* window) { return window && !FocusableSiblingBeside(window, false); }

bool UIWindowMgr::IsFocusInOtherWindow() {
    UIWindow* parent = m_focusWindow ? m_focusWindow->GetParent() : nullptr;
    return parent && parent != GetWindow(kChatWindow) && parent->GetShow() != 0;
}

bool UIWindowMgr::OnShortcutScanKey(uint32_t, platform::LPARAM keyData) {
    CClientData* data = InstanceCClientData();
    if (!data || !data->m_shortcutKeyMode || data->m_shortcutKeyPaused) return false;
    UIWindow* bar = GetWindow(kShortcutBar);
    const int32_t scan = PlainScanCode(keyData);
    if (!bar || scan < 0) return false;
    int32_t column = -1, row = -1;
    if (scan >= 0x10 && scan <= 0x18) column = scan - 0x10, row = 1;
    else if (scan >= 0x1E && scan <= 0x26) column = scan - 0x1E, row = 2;
    else if (scan >= 0x2C && scan <= 0x34) column = scan - 0x2C, row = 0;
    if (column >= 0) bar->SendMsg(nullptr, windowmsg::SHORTCUT_USE, column, row);
    // The key goes on to the normal handling too.
    return false;
}

bool UIWindowMgr::OnShortcutKey(uint32_t key, platform::LPARAM keyData) { return OnShortcutScanKey(key, keyData); }

UIWindow* UIWindowMgr::GetWindowAt(int32_t x, int32_t y) {
    UIWindow* hit = nullptr;
    for (auto it = m_windows.rbegin(); it != m_windows.rend() && !hit; ++it) {
        UIWindow* found = (*it)->HitTest(x, y);
        if (found && found->GetShow() != 0) hit = found;
    }
    m_prevHoveredSerial = m_hoveredSerial;
    m_hoveredSerial = hit ? hit->GetSerial() : 0;
    if (hit) {
        if (m_hoveredSerial != m_prevHoveredSerial) {
            hit->OnMouseEnter();
            if (UIWindow* left = FindWindowBySerial(m_prevHoveredSerial)) left->OnMouseLeave();
        }
    } else if (m_prevHoveredSerial != 0) {
        if (UIWindow* left = FindWindowBySerial(m_prevHoveredSerial)) left->OnMouseLeave();
    }
    return hit;
}

UIWindow* UIWindowMgr::FindWindowBySerial(int32_t serial) const {
    if (serial == 0) return nullptr;
    for (const auto& window : m_windows) {
        if (window->GetSerial() == serial) return window.get();
        if (UIWindow* child = window->FindChildBySerial(serial)) return child;
    }
    return nullptr;
}

bool UIWindowMgr::DropAt(int32_t x, int32_t y, const DRAG_INFO* dragInfo) {
    UIWindow* target = GetWindowAt(x, y);
    if (!target) return false;
    int32_t left = 0, top = 0;
    target->GetScreenPos(left, top);
    // Recorded under the target's own id: a control inside a window has none,
    // so a drop on it is not recorded (playback would hand it to the window).
    if (dragInfo) RecordItemAction(*target, x - left, y - top, *dragInfo, -1);
    target->DragAndDrop(x - left, y - top, dragInfo);
    return true;
}

int32_t UIWindowMgr::SetFocus(UIWindow* window) {
    // The focus handlers answer nothing: the result is 0 either way.
    if (m_focusWindow) m_focusWindow->OnKillFocus();
    m_focusWindow = window;
    if (window) window->OnSetFocus();
    return 0;
}

void UIWindowMgr::NotifyFocusLost() {
    if (m_focusWindow) m_focusWindow->OnKillFocus();
}

void UIWindowMgr::RestoreFocus() {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        UIWindow* window = m_windows[i].get();
        if (window->GetShow() == 0) continue;
        for (const auto& child : window->Children()) {
            // Fields parked at negative places count as hidden.
            if (child->CanGetFocus() && child->GetX() > 0 && child->GetY() > 0) {
                SetFocus(child.get());
                return;
            }
        }
    }
}
