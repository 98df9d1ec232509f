/*
 * Drags a top-level window with the mouse, turns default, cancel and item-link messages into
 * actions, and writes replay records of what the window does. A press takes the mouse capture and
 * stores two anchors, the cursor's screen position and the window's origin. Mouse moves compute
 * the position afresh from those anchors, so snap corrections do not add up over a drag. The
 * release returns the capture and ends the snap manager's drag. The record methods share no state
 * with dragging beyond the window itself.
 */
#include "ui/windows/uiframewnd.h"

#include <cstdlib>

#include "contents/replay/replaymgr.h"
#include "ui/controls/iteminfowindows.h"
#include "ui/snapmgr.h"
#include "ui/uiactionrecord.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr uint32_t kHeldAlpha = 128;
constexpr uint32_t kOpaqueAlpha = 255;
}  // namespace

UIFrameWnd::UIFrameWnd(bool composite) : UIWindow(composite) {}

void UIFrameWnd::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
    Snap();
}

void UIFrameWnd::SaveOrigin() {
    m_originX = m_x;
    m_originY = m_y;
}

// Neither snaps nor updates the snap rectangle, so the caller does both where needed. The offset
// counts from the saved origin, not from the current position.
void UIFrameWnd::MoveFromOrigin(int32_t dx, int32_t dy) {
    m_x = m_originX + dx;
    m_y = m_originY + dy;
}

// The offset is applied before the rectangle is updated, so the window manager sees the final
// position.
void UIFrameWnd::Snap() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    int32_t dx = 0, dy = 0;
    windows->GetSnapOffset(this, &dx, &dy, 0);
    m_x += dx;
    m_y += dy;
    windows->UpdateSnapRect(this);
}

void UIFrameWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const int32_t id = static_cast<int32_t>(m_id);
    if (id != windows->m_lastTouchedWindowId) {
        windows->TouchWindowId(id);
        windows->m_lastTouchedWindowId = id;
    }
    // Moving and releasing both do nothing unless this window holds the capture.
    windows->SetCapture(this);
    m_dragHeld = true;
    int32_t left = 0, top = 0;
    GetScreenPos(left, top);
    // Screen coordinates are used because local ones shift as the window moves. With the window at
    // 100 and a press at local 10 the anchor is 110; a cursor at screen 130 gives 20, wherever the
    // window stands by then.
    m_dragStartX = left + x;
    m_dragStartY = top + y;
    m_originX = m_x;
    m_originY = m_y;
    StartFade(kHeldAlpha);
    InstanceSnapMgr().BeginDrag(this);
}

void UIFrameWnd::OnMouseMove(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Only the frame's own press moves it (a control inside may hold the mouse).
    if (!windows || windows->GetCapture() != this || !m_dragHeld) return;
    if (x <= -windows->GetScreenWidth() || y <= -windows->GetScreenHeight()) return;
    int32_t left = 0, top = 0;
    GetScreenPos(left, top);
    const int32_t dx = left + x - m_dragStartX, dy = top + y - m_dragStartY;
    CSnapMgr& snap = InstanceSnapMgr();
    if (!snap.IsInGroup(this)) {
        // Move snaps by itself, so a window outside a group needs no more.
        Move(m_originX + dx, m_originY + dy);
        return;
    }
    // The unsnapped position is set first, because the snap offset is asked for the window as it
    // now stands.
    MoveFromOrigin(dx, dy);
    int32_t ox = 0, oy = 0;
    // The snap manager takes the offset the group moves by and answers its correction.
    int32_t gx = dx, gy = dy;
    windows->GetSnapOffset(this, &ox, &oy, 0);
    snap.GetGroupSnapOffset(this, &gx, &gy);
    // The larger correction wins; the group's on a tie.
    const int32_t cx = std::abs(gx) < std::abs(ox) ? ox : gx;
    const int32_t cy = std::abs(gy) < std::abs(oy) ? oy : gy;
    // With dx 20, a group correction of -3 and a window correction of 5, cx is 5 and the window
    // lands 25 from its origin.
    MoveFromOrigin(dx + cx, dy + cy);
    windows->UpdateSnapRect(this);
    // The group gets the same corrected offset as this window, which keeps its members aligned.
    snap.MoveGroup(this, dx + cx, dy + cy);
}

void UIFrameWnd::OnLBtnUp(int32_t, int32_t) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Only the frame that holds the capture ends its drag: a window that
    // took the capture away has ended the movement, without the fade-in.
    if (!windows || windows->GetCapture() != this) return;
    m_dragHeld = false;
    // Forgetting the id lets the next press touch this window again, even if no other was pressed
    // between.
    windows->m_lastTouchedWindowId = -1;
    StartFade(kOpaqueAlpha);
    if (windows->GetCapture() == this) windows->ReleaseCapture();
    InstanceSnapMgr().EndDrag(this);
}

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    switch (message) {
        case MSG_DEFAULT_ACTION:
            // Goes through the virtual SendMsg, so a derived window handles the key like a click
            // on the control. An id of 0 leaves the key without effect.
            if (m_defaultControlId != 0) SendMsg(this, kCommandMsg, m_defaultControlId);
            return 0;
        case MSG_CANCEL:
            if (m_cancelControlId != 0) SendMsg(this, kCommandMsg, m_cancelControlId);
            return 0;
        case kLinkClickMsg: ShowLinkedItem(reinterpret_cast<const ITEM_RECORD*>(x), y != 0); return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIFrameWnd::ShowLinkedItem(const ITEM_RECORD* item, bool alone) {
    // With the flag the item shows alone, without the worn piece beside it.
    if (item) iteminfo::ShowItemInformation(this, *item, alone);
}

void UIFrameWnd::RecordCommand(int32_t controlId, int32_t lparam, int32_t x, int32_t y) {
    UiActionRecord record(UiActionRecord::kCommand, UiActionRecord::kCommandLength);
    // The four-byte fields follow one another from offset 6, the last ending at 26.
    record.PutI32(6, static_cast<int32_t>(m_id));
    record.PutI32(10, controlId);
    record.PutI32(14, lparam);
    record.PutI32(18, x);
    record.PutI32(22, y);
    record.Write(UiActionRecord::kTimed);
}

void UIFrameWnd::RecordMerchantShopText(int32_t value, const std::string& title) {
    UiActionRecord record(UiActionRecord::kShopTitle, UiActionRecord::kShopTitleLength);
    record.PutI32(6, static_cast<int32_t>(m_id));
    record.PutI32(10, value);
    record.PutText(14, title, 100);
    record.Write(UiActionRecord::kTimed);
}

int32_t UIFrameWnd::RecordUiEvent(uint16_t subCode, const std::vector<uint8_t>& payload) {
    if (payload.empty() || !UiActionRecord::IsRecording()) return 0;
    UiActionRecord record(subCode, UiActionRecord::kHeadLength);
    record.Append(payload.data(), payload.size());
    // What the recorder then keeps is its own business.
    record.Write(UiActionRecord::kUntimed);
    // The length counts the head as well as the payload.
    return static_cast<int32_t>(record.Bytes().size());
}

void UIFrameWnd::RecordQuestCommand(int32_t message, int32_t wparam, int32_t lparam, int32_t x, int32_t y) {
    if (ReplayPlaybackFlag) return;
    UiActionRecord record(UiActionRecord::kQuestCommand, UiActionRecord::kQuestCommandLength);
    record.PutI32(6, static_cast<int32_t>(m_id));
    record.PutI32(10, wparam);
    record.PutI32(14, lparam);
    record.PutI32(18, x);
    record.PutI32(22, y);
    // The message comes last, after the fields laid out as in RecordCommand.
    record.PutI32(26, message);
    record.Write(UiActionRecord::kTimed);
}
