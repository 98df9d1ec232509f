/*
 * Shows how the two summed parameters of the worn equipment would change if a candidate item were
 * put on. Messages name the candidate or ask for a fresh comparison, and both lead to Compare,
 * which fills the member arrays. Drawing just prints those arrays, so a change of equipment shows
 * up after another MSG_REFRESH. The window's place comes from a layout record that it keeps a
 * pointer to and writes back in StoreInfo.
 */
#include "ui/windows/uiitemparamchangedisplaywnd.h"

#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

constexpr int32_t kParamTextY = 10;
constexpr uint32_t kParamBlack = 0x000000;
constexpr int32_t kParamMsgFirst = 269, kParamMsgSecond = 270;
// Fill colours of the arrows (opaque; red, grey and blue).
constexpr uint32_t kArrowUp = 0xFF0000FFu, kArrowLevel = 0xFF505050u, kArrowDown = 0xFFFF0000u;

// An item's two parameter values; an item without exactly two contributes nothing.
std::array<int32_t, 2> ParamsOf(int32_t itemId) {
    const std::vector<int32_t>& params = GetItemDesc(itemId).params;
    if (params.size() != 2) return {0, 0};
    return {params[0], params[1]};
}

void ParamText(UIWindow& window, int32_t x, const std::string& text) {
    window.TextOut(x, kParamTextY, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, kParamBlack);
}

}  // namespace

// Fills the arrays at once, using the default id text, so that the first drawing has values before
// a candidate is named.
void UIItemParamChangeDisplayWnd::OnCreate(int32_t, int32_t) { SendMsg(this, MSG_REFRESH); }

intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                              intptr_t x, intptr_t y) {
    switch (message) {
        case MSG_COMPARE:
            // The text is copied, so a later MSG_REFRESH can repeat the comparison without the
            // sender's buffer.
            m_itemIdText = wparam ? reinterpret_cast<const char*>(wparam) : "";
            m_flag = static_cast<int32_t>(lparam);
            Compare();
            return 0;
        case MSG_REFRESH: Compare(); return 0;
        case MSG_LAYOUT:
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            // The saved place is checked against the present screen before the window moves there.
            m_layout->Check(ScreenLayoutContext());
            UIFrameWnd::Move(m_layout->X(), m_layout->Y());
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIItemParamChangeDisplayWnd::Compare() {
    const CClientData* data = InstanceCClientData();
    m_current = {0, 0};
    m_replaced = {0, 0};
    ITEM_RECORD candidate;
    candidate.itemIdText = m_itemIdText;
    const int32_t candidateId = candidate.GetItemId();
    m_candidate = ParamsOf(candidateId);
    // The candidate's place: where the carried piece of that item is worn.
    const uint32_t candidateMask = data ? data->FindInventoryItemByItemId(candidateId, false).wearLocation : 0;
    uint32_t counted = 0;
    bool replacedFound = false;
    for (int32_t position = 0; data && position < kCountedPositions; ++position) {
        const ITEM_RECORD worn = data->GetEquipItem(position);
        // A position whose record does not hold exactly one piece counts as empty.
        if (worn.count != 1) continue;
        // A piece that covers several places counts once.
        if ((worn.wornLocation & counted) == 0) {
            const std::array<int32_t, 2> values = ParamsOf(worn.GetItemId());
            m_current[0] += values[0];
            m_current[1] += values[1];
            // A piece with wornLocation 34 marks bits 2 and 32; when it turns up again at its
            // other position, the test above finds them and skips it.
            counted |= worn.wornLocation;
        }
        // The first worn piece that shares a place with the candidate is the one replaced. A mask
        // of 0 matches none, and the candidate's values are then added in full.
        if (!replacedFound && (worn.wearLocation & candidateMask) != 0) {
            m_replaced = ParamsOf(worn.GetItemId());
            replacedFound = true;
        }
    }
    // With a sum of 40, a replaced piece worth 15 and a candidate worth 22, the new value is 22 +
    // 40 - 15 = 47.
    for (size_t i = 0; i < 2; ++i) m_new[i] = m_candidate[i] + m_current[i] - m_replaced[i];
    Invalidate();
}

void UIItemParamChangeDisplayWnd::StoreInfo() {
    // Without a layout record there is nowhere to save the place.
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

// The up arrow has its tip at y 11 and the down arrow at y 19; equal values give a flat bar.
void UIItemParamChangeDisplayWnd::DrawArrow(int32_t x, int32_t current, int32_t next) {
    if (next > current)
        FillTriangle(x + 4, 11, x, 19, x + 8, 19, kArrowUp);
    else if (next == current)
        FillBox(x, 13, 9, 5, kArrowLevel);
    else
        FillTriangle(x, 11, x + 8, 11, x + 4, 19, kArrowDown);
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    ParamText(*this, 20, MsgStr(kParamMsgFirst));
    ParamText(*this, 70, std::to_string(m_current[0]));
    DrawArrow(90, m_current[0], m_new[0]);
    ParamText(*this, 110, std::to_string(m_new[0]));
    // The second parameter repeats the first one's columns 132 pixels further right.
    ParamText(*this, 152, MsgStr(kParamMsgSecond));
    ParamText(*this, 202, std::to_string(m_current[1]));
    DrawArrow(222, m_current[1], m_new[1]);
    ParamText(*this, 242, std::to_string(m_new[1]));
}

void RegisterItemParamChangeDisplayWindow() {
    UIWindowMgr::RegisterWindow(UIItemParamChangeDisplayWnd::kWindowId,
                                [] { return std::make_unique<UIItemParamChangeDisplayWnd>(); });
}
