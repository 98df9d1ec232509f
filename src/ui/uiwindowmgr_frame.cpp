// The frame pass: the mouse pass with the deferred deletions and browser
// closes before it, the per-window drawing, and the two delete-all
// operations of mode changes.
#include <algorithm>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "app/modemgr.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/roulette/roulettemgr.h"
#include "gamemode/cooltimermgr.h"
#include "navigation/navimgr.h"
#include "ui/snapmgr.h"
#include "ui/snaprect.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiminipartywnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiqomapwnd.h"
#include "ui/windows/uiroulettewnd.h"

namespace {

constexpr int32_t kFrameChatWindow = 1;
constexpr int32_t kFrameMemorialWindow = 137;
constexpr int32_t kFrameShopTitleBoard = 189;
constexpr int32_t kFrameMacroDetectorWindow = 285;
constexpr int32_t kFrameWhisperWindowId = 67;
constexpr int32_t kFrameStopWatchWindow = 202;
constexpr int32_t kFrameNavigationWindow = 203;
constexpr int32_t kFrameGuildPositionWindow = 62;
constexpr int32_t kFrameFixedWindow = 251;
constexpr int32_t kFrameSkillListWindow = 37;
constexpr int32_t kFrameMsgStopWatchTick = 60;
constexpr int32_t kFrameNaviRefreshControl = 186;
// Pop-up lists that close on a press anywhere else.
constexpr int32_t kFramePopupLists[] = {26, 260};
// Windows that repaint every frame.
constexpr int32_t kFrameRepaintedEachFrame[] = {277, 10, 184, 139, 127, 37, 259};

bool FramePlaybackInGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return ReplayPlaybackFlag && modes && modes->GetModeType() == CModeMgr::MODE_GAME;
}

// The result can be negative or lie past the window's size, since a captured window and the one
// the mouse just left are also served: a window at 200, 150 with the mouse at 190, 160 gives -10,
// 10.
void FrameLocalPoint(UIWindow* window, int32_t x, int32_t y, int32_t* lx, int32_t* ly) {
    int32_t left = 0, top = 0;
    window->GetScreenPos(left, top);
    *lx = x - left;
    *ly = y - top;
}

// The skill window animates its character only in the tree: its simple
// list repaints when its data changes.
bool FrameIsStillSkillList(int32_t id) {
    const CClientData* data = InstanceCClientData();
    return id == kFrameSkillListWindow && data && data->m_isSimpleSkillWnd != 0;
}

// Null on either side counts as not inside, so a press on empty ground passes through here without
// a check by the caller.
bool FrameIsOrIsInside(const UIWindow* window, const UIWindow* outer) {
    return window && outer && (window == outer || window->IsChildOf(outer));
}

// A window under the mouse takes the wheel: the aimed skill's level stays as
// it is this frame.
void FrameTakeWheel(UIWindow& window, int32_t wheel) {
    window.OnWheel(wheel);
    if (CClientData* data = InstanceCClientData()) data->m_wheelConsumed = 1;
}

}  // namespace

// Returns 0 when the mouse is over no window, 2 over a pass-through window and 1 when the
// interface takes the mouse. A capture, a modal window or a visible browser makes it 1 whatever
// lies below.
int32_t UIWindowMgr::ProcessInput(const CMouse& mouse) {
    // Queued closings are carried out before any window is looked up. During the pass DeleteWindow
    // only queues a window, which is why capture and hit can still be used after a handler closed
    // them.
    ProcessPostDeletes();
    CloseQueuedWebBrowsers();
    DestroyPlacedPartyWnds(true);
    const int32_t x = mouse.GetXPos(), y = mouse.GetYPos();
    const bool moved = x != m_lastMouseX || y != m_lastMouseY;
    const int32_t left = mouse.GetLBtn(), right = mouse.GetRBtn(), wheel = mouse.GetWheel();
    int32_t lx = 0, ly = 0;
    int32_t result = 0;
    auto bringFrameToTop = [this](UIWindow* window) {
        UIWindow* root = window->GetRootWindow();
        if (root && root->IsFrameWnd()) BringToTop(root);
    };
    // A captured window gets the left button, movement and wheel wherever the mouse is. No hit
    // test is made, so the active window and the pop-up lists stay as they are.
    if (UIWindow* capture = m_captureWindow) {
        result = 1;
        FrameLocalPoint(capture, x, y, &lx, &ly);
        if (left == CMouse::kPressed) {
            bringFrameToTop(capture);
            capture->OnLBtnDown(lx, ly);
        }
        // A captured window gets a press before the double click, so quick repeated clicks count
        // as presses too; the branch without a capture sends the double click alone.
        if (left == CMouse::kDoubleClick && !FramePlaybackInGameMode()) {
            capture->OnLBtnDown(lx, ly);
            capture->OnLBtnDblClk(lx, ly);
        }
        capture->OnSetCursor(lx, ly);
        if (moved)
            capture->OnMouseMove(lx, ly);
        else
            capture->OnMouseHover(lx, ly);
        if (wheel != 0) FrameTakeWheel(*capture, wheel);
        if (left == CMouse::kReleased) capture->OnLBtnUp(lx, ly);
    } else {
        UIWindow* hit = GetWindowAt(x, y);
        // With a modal window open, everything outside it behaves as empty ground: no button, move
        // or wheel handler is called there, and a press clears the active window.
        if (hit && m_modalWindow && !FrameIsOrIsInside(hit, m_modalWindow)) hit = nullptr;
        if (left == CMouse::kPressed) m_activeWindow = hit ? hit->GetRootWindow() : nullptr;
        if (hit) {
            result = hit->IsPassThrough() ? 2 : 1;
            FrameLocalPoint(hit, x, y, &lx, &ly);
            if (left == CMouse::kDoubleClick && !FramePlaybackInGameMode()) hit->OnLBtnDblClk(lx, ly);
            if (right == CMouse::kDoubleClick) hit->OnRBtnDblClk(lx, ly);
            if (left == CMouse::kPressed) {
                bringFrameToTop(hit);
                hit->OnLBtnDown(lx, ly);
            }
            if (right == CMouse::kPressed) {
                bringFrameToTop(hit);
                hit->OnRBtnDown(lx, ly);
            }
            hit->OnSetCursor(lx, ly);
            if (moved)
                hit->OnMouseMove(lx, ly);
            else
                hit->OnMouseHover(lx, ly);
            if (wheel != 0) FrameTakeWheel(*hit, wheel);
            if (right == CMouse::kReleased) hit->OnRBtnUp(lx, ly);
            if (left == CMouse::kReleased) hit->OnLBtnUp(lx, ly);
        }
        // A press on empty ground has a null hit and so closes both lists; a press on a list or
        // one of its children keeps that list. DeleteWindow refuses while a modal window is open.
        if (left == CMouse::kPressed)
            for (int32_t popup : kFramePopupLists)
                if (UIWindow* list = GetWindow(popup); list && !FrameIsOrIsInside(hit, list)) DeleteWindow(popup);
        for (int32_t id : kFrameRepaintedEachFrame)
            if (UIWindow* window = GetWindow(id); window && !FrameIsStillSkillList(id)) window->Invalidate();
        if (hit) {
            // The window the mouse left drops its hover look.
            UIWindow* hovered = m_lastMouseOverWindow;
            // A move with a point outside its area tells the old window that the mouse is gone.
            // Over empty ground hit is null, so the old window stays remembered until another one
            // is hit.
            if (hovered && hovered != hit) {
                int32_t hx = 0, hy = 0;
                FrameLocalPoint(hovered, x, y, &hx, &hy);
                hovered->OnMouseMove(hx, hy);
                // The handler may have changed m_lastMouseOverWindow, so hovered is used again
                // only if it is still the remembered window.
                if (m_lastMouseOverWindow == hovered) hovered->OnSetCursor(hx, hy);
            }
            m_lastMouseOverWindow = hit;
        }
    }
    if (UIWindow* focus = m_focusWindow) {
        // The caret blinks.
        focus->Invalidate();
        UIWindow* root = focus->GetRootWindow();
        if (root && root != focus && root->GetId() != static_cast<uint32_t>(kFrameGuildPositionWindow)) root->Invalidate();
    }
    m_lastMouseX = x;
    m_lastMouseY = y;
    if (m_modalWindow) result = 1;
    for (const auto& [host, browser] : m_webBrowsers)
        if (browser && browser->IsVisible()) result = 1;
    // UpdateHover may remove windows, so the loop counts down by index and checks it again: if a
    // call at index 9 leaves 7 windows, 8 and 7 are skipped and 6 is next.
    for (size_t i = m_windows.size(); i-- > 0;)
        if (i < m_windows.size()) m_windows[i]->UpdateHover(x, y);
    return result;
}

void UIWindowMgr::Render() {
    // Later windows are drawn over earlier ones, so the end of m_windows is the top of the screen.
    // Each window is finished, with its box, quads and clocks, before the next begins; splitting
    // this into separate loops would mix the layers.
    for (size_t i = 0; i < m_windows.size(); ++i) {
        UIWindow* window = m_windows[i].get();
        if (window->GetShow() == 0) continue;
        if (window->GetId() == static_cast<uint32_t>(kFrameShopTitleBoard)) window->Invalidate();
        window->Render(false);
        BOXINFO box;
        // The box is drawn before the window's image and so lies under it; the custom box is asked
        // for only when there is no plain one.
        if (window->GetBoxInfo(&box))
            FillRect2D(box.x, box.y, box.width, box.height, box.color);
        else if (window->HasCustomBox(&box))
            window->DrawCustomBox();
        // The world map's picture and marks lie under its transparent back buffer.
        if (window->GetId() == static_cast<uint32_t>(UIQoMapWnd::kWindowId))
            if (auto* worldMap = dynamic_cast<UIQoMapWnd*>(window)) worldMap->DrawOverlays();
        if (window->GetId() == static_cast<uint32_t>(UIButtonsOfBasicWnd::kWindowId)) {
            // The menu bar's own surface stays off the screen: only its buttons show.
            if (auto* bar = dynamic_cast<UIButtonsOfBasicWnd*>(window)) bar->DrawButtons();
        } else if (window->IsComposite()) {
            if (window->GetSurface()) {
                UIRPData image;
                image.AddQuadWithTexture(window->GetX(), window->GetY(), window->GetSurface(), window->GetColor(),
                                         window->GetWidth(), window->GetHeight());
                if (g_renderer)
                    for (RenderQuadPrim* quad : image.Quads()) g_renderer->AddPrimitive(quad, kScreenOverlayFlags);
            }
        } else if (CDCBitmap* dc = window->GetDC()) {
            dc->Draw(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight(), window->GetColor());
        }
        // Flushed per window, so its quads lie over its own image but under the windows that
        // follow.
        window->FlushScreenQuads();
        // The clocks queued so far lie over this window and under the next.
        if (CCooltimerMgr* clocks = InstanceCCooltimerMgr()) clocks->FlushClocks();
        // The roulette's highlight runs over the board just drawn.
        if (window->GetId() == static_cast<uint32_t>(UIRoulletteWnd::kWindowId))
            if (CRoulletteMgr* roulette = InstanceCRoulletteMgr()) roulette->Render();
        window->RenderExtra();
    }
}

void UIWindowMgr::DestroyWindowNow(UIWindow* window) {
    if (!window) return;
    // The pointer is only compared by address until it is found, so one that is no longer in
    // m_windows is ignored, never dereferenced.
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [window](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
    if (it == m_windows.end()) return;
    RemoveSnapRect(window);
    InstanceSnapMgr().RemoveWindow(window);
    window->StoreInfo();
    // The window leaves the list before it is destroyed: if its destructor calls the manager, no
    // half-destroyed entry is found in m_windows.
    std::unique_ptr<UIWindow> owned = std::move(*it);
    m_windows.erase(it);
    owned.reset();
}

// Compares addresses only and drops every match, as one window can stand in several of these
// registries. The id map m_byId is not touched here.
void UIWindowMgr::ForgetRegistryEntries(UIWindow* window) {
    m_layers.erase(window);
    for (auto it = m_keptWindows.begin(); it != m_keptWindows.end();)
        it = it->second == window ? m_keptWindows.erase(it) : std::next(it);
    for (auto it = m_subChatWnds.begin(); it != m_subChatWnds.end();)
        it = it->second == window ? m_subChatWnds.erase(it) : std::next(it);
    for (auto it = m_whisperWnds.begin(); it != m_whisperWnds.end();)
        it = it->second == window ? m_whisperWnds.erase(it) : std::next(it);
    std::erase(m_miniPartyWnds, window);
    if (m_draggedPartyWnd == window) m_draggedPartyWnd = nullptr;
}

void UIWindowMgr::DeleteAllWindowsKeep() {
    if (m_modalWindow) m_modalResult = MODAL_CANCEL;
    UIWindow* chat = GetWindow(kFrameChatWindow);
    if (!chat) {
        DeleteAllWindows();
        return;
    }
    UIWindow* macroDetector = GetWindow(kFrameMacroDetectorWindow);
    auto survives = [&](const UIWindow* window) {
        if (window == chat || window == macroDetector) return true;
        if (window->GetId() == static_cast<uint32_t>(kFrameWhisperWindowId)) return true;
        for (const auto& entry : m_keptWindows)
            if (entry.second == window) return true;
        return false;
    };
    // Collected first, because DestroyWindowNow erases from m_windows and would break the range
    // loop.
    std::vector<UIWindow*> doomed;
    for (const auto& window : m_windows) {
        UIWindow* raw = window.get();
        if (survives(raw)) continue;
        if (raw->GetId() == static_cast<uint32_t>(kFrameMemorialWindow) && m_memorialFlag) {
            m_layouts->options.memorialX = raw->GetX();
            m_layouts->options.memorialY = raw->GetY();
        }
        // The window whose code started a modal loop goes after the loop.
        if (m_modalWindow && raw == m_closeAfterModal) {
            m_closeAfterModalFlag = 1;
            continue;
        }
        doomed.push_back(raw);
    }
    // Every survivor keeps its queued deletion (not only the chat's windows):
    // a whisper window that closed itself must not stay on the screen.
    std::erase_if(m_postDeletes, [&](UIWindow* window) { return !survives(window); });
    // Taken down before ClearWindowPointers and put back after it, so that GetWindow still finds
    // these survivors by id.
    std::map<int32_t, UIWindow*> keep;
    for (int32_t id : {kFrameChatWindow, 130, 131, 133})
        if (UIWindow* window = GetWindow(id); window && survives(window)) keep[id] = window;
    // A copy, so the registry can be restored after the clearing below. Everything in it passed
    // survives, so no doomed window comes back with it.
    const std::map<int32_t, UIWindow*> keptWindows = m_keptWindows;
    for (UIWindow* window : doomed) DestroyWindowNow(window);
    std::map<UIWindow*, std::unique_ptr<SnapEdgeRect>> chatSnap;
    if (auto it = m_snapRects.find(chat); it != m_snapRects.end()) chatSnap[chat] = std::move(it->second);
    m_snapRects = std::move(chatSnap);
    ClearWindowPointers();
    for (const auto& [id, window] : keep) m_byId[id] = window;
    m_keptWindows = keptWindows;
    DestroyPlacedPartyWnds(false);
}

// For the fixed window the answer is its own id, 251, and nothing is closed. Otherwise 1 means
// closed and 0 not closed, which includes any call made while a modal window is open.
int32_t UIWindowMgr::CloseWindowUnlessFixed(int32_t id) {
    if (id == kFrameFixedWindow) return kFrameFixedWindow;
    return DeleteWindow(id) ? 1 : 0;
}

void UIWindowMgr::ShowWindowsOfId(int32_t id, int32_t show) {
    for (const auto& window : m_windows)
        if (window->GetId() == static_cast<uint32_t>(id)) window->SetShow(show);
}

void UIWindowMgr::SetShopTitlesShow(int32_t show) {
    m_shopTitlesShown = show != 0;
    ShowWindowsOfId(kFrameShopTitleBoard, show);
}

void UIWindowMgr::SendStopWatchTick() {
    if (UIWindow* watch = GetWindow(kFrameStopWatchWindow)) watch->SendMsg(nullptr, kFrameMsgStopWatchTick);
}

void UIWindowMgr::SendNaviRefresh() {
    // The window asks for it: full form with its minimise box checked.
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(GetWindow(kFrameNavigationWindow));
    if (navigation && !m_chatNaviFlag && !InstanceCNaviMgr().m_smallForm && navigation->IsMinimizeChecked())
        navigation->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, kFrameNaviRefreshControl);
}

void UIWindowMgr::RelayoutNaviAfterWorldMap() {
    // The map hid a small navigation window while it was open; without a
    // navigation window the flag is the guidance's own and stays.
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(GetWindow(kFrameNavigationWindow));
    if (!navigation) return;
    InstanceCNaviMgr().m_hideWindow = false;
    navigation->UpdateLayout();
}

// OnKillFocus runs while m_focusWindow is still the old window, OnSetFocus when it is already the
// new one. Null just takes the focus away.
void UIWindowMgr::MoveFocusTo(UIWindow* window) {
    if (m_focusWindow) m_focusWindow->OnKillFocus();
    m_focusWindow = window;
    if (window) window->OnSetFocus();
}

// Needs a focused control to start from, whose parent's children are searched in order. Without a
// parent or a child that can take it, the focus is cleared.
void UIWindowMgr::FocusFirstControl() {
    UIWindow* parent = m_focusWindow ? m_focusWindow->GetParent() : nullptr;
    if (!m_focusWindow) return;
    UIWindow* next = nullptr;
    if (parent)
        for (const auto& child : parent->Children())
            if (child->CanGetFocus()) {
                next = child.get();
                break;
            }
    MoveFocusTo(next);
}

// The same search from the back: of children 0 to 3 where only 0 and 2 can take the focus, 2 gets
// it.
void UIWindowMgr::FocusLastControl() {
    UIWindow* parent = m_focusWindow ? m_focusWindow->GetParent() : nullptr;
    if (!m_focusWindow) return;
    UIWindow* next = nullptr;
    if (parent)
        for (auto it = parent->Children().rbegin(); it != parent->Children().rend(); ++it)
            if ((*it)->CanGetFocus()) {
                next = it->get();
                break;
            }
    MoveFocusTo(next);
}

void UIWindowMgr::FocusSibling(int32_t step) {
    if (!m_focusWindow) return;
    UIWindow* parent = m_focusWindow->GetParent();
    UIWindow* sibling = nullptr;
    if (parent) {
        const auto& children = parent->Children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() != m_focusWindow) continue;
            // Unsigned wrap-around covers the front end: step -1 at index 0 gives a huge value,
            // which the next line rejects, just as it rejects 3 among three children.
            const size_t at = i + static_cast<size_t>(step);
            if (at < children.size()) sibling = children[at].get();
            break;
        }
    }
    // Stepping off either end clears the focus; it does not wrap to the other side.
    if (!sibling) {
        MoveFocusTo(nullptr);
        return;
    }
    // A sibling that cannot take the focus leaves it where it is; the search does not go on past
    // it.
    if (sibling->CanGetFocus()) MoveFocusTo(sibling);
}

void UIWindowMgr::FocusNextControl() { FocusSibling(1); }
void UIWindowMgr::FocusPrevControl() { FocusSibling(-1); }
