/*
 * Runs the two barter windows, the market (341) and the purchase list (342), which move pieces
 * between them by drag and drop. Both work on one shared item manager: a drop changes the manager,
 * then each window is refreshed and copies its list into m_entries. A shared rows class does the
 * scrolling, sizing, hit tests and drawing for both, and m_purchase tells it which side it shows.
 * Offers are checked when they are dropped into the purchase list, and the list is checked as a
 * whole again on Buy.
 */
#include "ui/windows/uiexpandedbartermarketwnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "3dlib/floatconv.h"
#include "resource/bitmapres.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/barter/barterrecords.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/barterpurchasesteps.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uibartermarketwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace {

using namespace barterwindows;

// A row is two cells of 32 high, the offer on top and its materials below. SnapRowsHeight relies
// on the row height being a power of two.
constexpr int32_t kExGridX = 40, kExGridY = 17, kExRow = UIExpandedBarterRowsWnd::kRowHeight, kExCell = 32;
// kExFrame is what the height loses to everything but rows: 17 above them and 29 below. A window
// 320 high has 274 left, which holds 4 whole rows.
constexpr int32_t kExRightMargin = 20, kExFrame = 46, kExEdge = 15, kExBarY = 14, kExGripSize = 16;
constexpr uint32_t kExGripColour = 0xFFFF00FFu;
// A material cell: 42 pixels apart from x 72 in the lower half of the row.
constexpr int32_t kExMaterialX = 72, kExMaterialStep = 42;
// The heights the grip snaps to and the widths the market takes.
constexpr int32_t kExMinHeight = 320, kExMaxHeight = 512, kExMinWidth = 366, kExMaxWidth = 439;
constexpr int32_t kExMarketTitle = 186, kExPurchaseTitle = 3689, kExLineText = 3553, kExGoneText = 3554;
constexpr int32_t kExSoldOutText = 3557, kExWornText = 3665, kExOneOnlyText = 119, kExType18Text = 3569;
constexpr int32_t kExOfferCapText = 3692, kExHeavyText = 56, kExNoMoneyText = 55, kExNoSlotsText = 3568;
constexpr int32_t kExShortText = 3556, kExOverCapText = 3691, kExMoneyText = 3699;
constexpr int32_t kExBuyRight = 105, kExCancelRight = 60, kExButtonBottom = 24;
constexpr int32_t kExEndDragMsg = 18, kExBuyMsg = 321, kExCloseTalkMsg = 40, kExRefreshMsg = 23, kExTakeMsg = 38;
// Handed to the shared buy and cancel steps, which serve more than one kind of barter window and
// so take the message numbers from outside.
constexpr PurchaseMessages kExPurchaseMessages{kExBuyMsg, kExCloseTalkMsg};
constexpr int32_t kExResizeMsg = 14, kExScrollBy = 7, kExPageUp = 9, kExPageDown = 10;

// May give null, so callers here test the result. Buy and Cancel pass the function itself on
// instead of a pointer.
CExpandedBarterMarketItemMgr* Expanded() { return InstanceCBarterMarketItem2Mgr(); }

void ExEndDrag() { shopwindows::ModeMsg(kExEndDragMsg); }

// A material as the item record its icon is drawn with.
ITEM_RECORD MaterialRecord(const BarterMaterial& material, int64_t amount) {
    ITEM_RECORD record;
    record.itemIdText = std::to_string(material.itemId);
    record.type = material.itemType;
    // The amount is 64 bits wide and the record's count 32, so a total of 3,000,000,000 is drawn
    // as 2,147,483,647 instead of wrapping below zero.
    record.count = static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
    record.refiningLevel = material.refine;
    record.isIdentified = 1;
    return record;
}

// The heights a grip leaves: 320, 384, 448 or 512 (whole rows of 64,
// anything below 366 or above 549 held at the ends).
int32_t SnapRowsHeight(int32_t h) {
    constexpr int32_t kLowest = 366, kHighest = 549;
    if (h < kLowest) return kExMinHeight;
    if (h > kHighest) return kExMaxHeight;
    // Clearing the low bits rounds down to a multiple of 64: 400 gives 384, and the ends 366 and
    // 549 give 320 and 512, so the result stays within the two limits above.
    return h & ~(kExRow - 1);
}

// A material the player wears counts only with a spare stack of the same
// item at the required refine level or above in the inventory.
bool WornWithoutSpare(const CClientData& data, const BarterMaterial& material) {
    const int32_t id = static_cast<int32_t>(material.itemId);
    // An item not worn at this refine level is no obstacle here; whether the player has enough of
    // it is checked on Buy by HasRequiredMaterials.
    if (!data.IsItemIdEquippedAtRefine(id, material.refine)) return false;
    for (int32_t i = 0; i < data.GetInventoryItemCount(); ++i) {
        const ITEM_RECORD item = data.GetInventoryItemAt(i);
        // The first stack that fits decides. With a +7 required and worn, a spare +8 with count 1
        // gives false, so the offer may go on; when no stack fits, the loop ends in true.
        if (item.GetItemId() == id && item.refiningLevel >= material.refine) return item.count < 1;
    }
    return true;
}

}  // namespace

// ---- The shared rows ----

void UIExpandedBarterRowsWnd::MakeGripAndBar(int32_t direction, int32_t w, int32_t h) {
    // Has to run before the first refresh, since Rebuild sizes the scroll bar from m_scrollBar and
    // m_visibleRows. The caller chooses the direction: the market grows both ways, the purchase
    // list in height alone. Both members are plain pointers to children that the window owns.
    auto grip = std::make_unique<UIResizer>();
    grip->Create(kExGripSize, kExGripSize);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->SetColors(kExGripColour, kExGripColour);
    grip->SetDirection(direction);
    grip->Move(w - kExEdge, h - kExEdge);
    m_grip = grip.get();
    AddChild(std::move(grip));
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(w - kExEdge, kExBarY, h - kExFrame, UIScrollBar::ORIENT_VERTICAL,
                          UIScrollBar::kDefaultArrowSize, UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    m_visibleRows = std::max(0, (h - kExFrame) / kExRow);
}

// The window draws and hit-tests its own copy, so a change in the manager is not seen until a
// refresh comes. The scroll bar follows, because the new list may be shorter.
void UIExpandedBarterRowsWnd::Rebuild(const std::vector<CExpandedBarterItemInfo>& from) {
    m_entries = from;
    Invalidate();
    UpdateScrollBar();
}

void UIExpandedBarterRowsWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int32_t n = static_cast<int32_t>(m_entries.size()), v = m_visibleRows;
    // When everything fits, scrolling is switched off and the list returns to the top, or rows
    // scrolled out earlier could not be reached again.
    if (n - v <= 0) {
        m_scrollActive = false;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, v, n);
    } else {
        m_scrollActive = true;
        m_scrollBar->SetRange(n - v, v, n);
        // With 10 entries and 4 visible rows the first row may be 0 to 6. The clamp also pulls it
        // back after the list has shrunk or the window has grown.
        m_firstRow = std::clamp(m_firstRow, 0, n - v);
        m_scrollBar->SetPos(m_firstRow);
    }
    m_scrollBar->Invalidate();
}

// Returns how far the list really moved, not how far it was asked to. With 10 entries, 4 visible
// and first row 5, a step of 3 asks for 8, is held at 6 and returns 1.
intptr_t UIExpandedBarterRowsWnd::Scroll(int32_t message, intptr_t wparam) {
    int32_t wanted = m_firstRow;
    if (message == kExScrollBy) wanted = m_firstRow + static_cast<int32_t>(wparam);
    // A page is one row less than the view, so one row stays as a link: from first row 5 with 4
    // visible, page down starts at 8, which was the last row shown, and page up starts at 2.
    if (message == kExPageUp) wanted = m_firstRow - m_visibleRows + 1;
    if (message == kExPageDown) wanted = m_firstRow + m_visibleRows - 1;
    const int32_t old = m_firstRow;
    if (wanted == old) return 0;
    m_firstRow = std::max(wanted, 0);
    // Applies the upper limit to m_firstRow, so it must come before the difference is taken.
    UpdateScrollBar();
    Invalidate();
    return m_firstRow - old;
}

void UIExpandedBarterRowsWnd::OnWheel(int32_t delta) {
    if (!m_scrollActive) return;
    // At most three rows a notch, and fewer in a small view, so that a row already seen stays
    // visible. A delta of zero or below moves down the list.
    const int32_t step = std::min(m_visibleRows - 1, 3);
    SendMsg(m_scrollBar, kExScrollBy, delta <= 0 ? step : -step);
}

bool UIExpandedBarterRowsWnd::ResizeRows(int32_t w, int32_t h, bool widthToo) {
    int32_t width = m_w;
    // Widths are held between 366 and 439. Without widthToo the present width stays, whatever w
    // says.
    if (widthToo) width = w <= kExMinWidth - 1 ? kExMinWidth : (w > kExMaxWidth ? kExMaxWidth : w);
    const int32_t height = SnapRowsHeight(h);
    // The grip reports many sizes that snap to the present one; these end here without a layout or
    // a redraw.
    if (width == m_w && height == m_h) return false;
    Resize(width, height);
    // Must be renewed before UpdateScrollBar, which derives the range from it. Heights 320, 384,
    // 448 and 512 give 4, 5, 6 and 7 rows.
    m_visibleRows = std::max(0, (height - kExFrame) / kExRow);
    if (m_grip) m_grip->Move(width - kExEdge, height - kExEdge);
    if (m_scrollBar) {
        m_scrollBar->Move(width - kExEdge, kExBarY);
        m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kExFrame);
    }
    UpdateScrollBar();
    return true;
}

void UIExpandedBarterRowsWnd::DrawGridBorders() {
    CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath("basic_interface\\itemwin_left.bmp"));
    CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath("basic_interface\\itemwin_right.bmp"));
    constexpr int32_t kStep = 8;
    // Rounded up so that the border has no gap at the bottom: at height 320 the 274 pixels take 35
    // pieces, or 280. DrawRows draws the button bar afterwards.
    const int32_t pieces = (m_h - kExFrame + kStep - 1) / kStep;
    for (int32_t i = 0; i < pieces; ++i) {
        if (left) DrawBitmap(0, kExGridY + i * kStep, left, false);
        if (right) DrawBitmap(m_w - right->m_width, kExGridY + i * kStep, right, false);
    }
}

// Gives an index into m_entries with scrolling included, or -1 outside the grid or on a blank row.
// With first row 3 and y 150 the visible row is 133 / 64 = 2, so the index is 5.
int32_t UIExpandedBarterRowsWnd::RowIndexAt(int32_t x, int32_t y) const {
    if (x < kExGridX || x >= m_w - kExRightMargin || y < kExGridY || y >= kExGridY + kExRow * m_visibleRows)
        return -1;
    const int32_t at = m_firstRow + (y - kExGridY) / kExRow;
    return at < static_cast<int32_t>(m_entries.size()) ? at : -1;
}

bool UIExpandedBarterRowsWnd::GetItemAt(int32_t x, int32_t y, CExpandedBarterItemInfo& out) const {
    const int32_t at = RowIndexAt(x, y);
    // A miss empties out, so a caller never sees an entry left from before.
    out = at < 0 ? CExpandedBarterItemInfo{} : m_entries[static_cast<size_t>(at)];
    return at >= 0;
}

// The result tells whether the point is on an icon. When it is false, out may still hold the row's
// entry, so callers must go by the result.
bool UIExpandedBarterRowsWnd::GetItemOrMaterialAt(int32_t x, int32_t y, CExpandedBarterItemInfo& out) const {
    CExpandedBarterItemInfo entry;
    if (!GetItemAt(x, y, entry)) {
        out = entry;
        return false;
    }
    // Odd 32-pixel bands are the lower halves, where the materials lie: y 60 gives 43 / 32 = 1, a
    // material band, and y 90 gives 2, the offer band of the next row.
    if ((y - kExGridY) / kExCell % 2 == 1) {
        for (size_t m = 0; m < entry.materials.size(); ++m) {
            const int32_t left = kExMaterialX + kExMaterialStep * static_cast<int32_t>(m);
            // Both edges are left out, so cell 1 takes x 115 to 155 and the line between two cells
            // belongs to neither.
            if (x <= left || x >= left + kExMaterialStep) continue;
            const BarterMaterial& material = entry.materials[m];
            // In the purchase window the material keeps the entry's other fields, such as its
            // count; in the market it starts from an empty entry. Type, id and refine level are
            // then the material's own.
            out = m_purchase ? entry : CExpandedBarterItemInfo{};
            out.itemType = material.itemType;
            out.itemIdText = std::to_string(material.itemId);
            out.refine = material.refine;
            return true;
        }
    }
    out = entry;
    return x > kExGridX && x < kExGridX + kExCell;
}

void UIExpandedBarterRowsWnd::OnRBtnDown(int32_t x, int32_t y) {
    CExpandedBarterItemInfo found;
    if (!GetItemOrMaterialAt(x, y, found)) return;
    ITEM_RECORD record;
    found.ToItemInfo(record);
    shopwindows::ShowItemInfo(record);
}

void UIExpandedBarterRowsWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t picked = RowIndexAt(x, y);
    // A click on the row already selected costs no redraw. A click off the rows gives -1 and so
    // clears the selection.
    if (picked == m_selection) return;
    m_selection = picked;
    Invalidate();
}

void UIExpandedBarterRowsWnd::DrawRows(int32_t title) {
    DrawTitleBar(false, MsgStr(title), 0);
    // At a height of 17 just the title strip is there, so nothing below it is drawn.
    if (m_h == kExGridY) return;
    DrawGridBorders();
    FillBox(kExRightMargin, kExGridY, m_w - 2 * kExRightMargin, m_h - kExFrame, ChipColour(2, 2));
    DrawButtonBar(kButtonBarVariant, m_w, kButtonBarRows);
    int32_t shown = 0;
    for (int32_t k = 0; k < m_visibleRows; ++k) {
        const int32_t at = m_firstRow + k;
        if (at >= static_cast<int32_t>(m_entries.size())) break;
        const CExpandedBarterItemInfo& entry = m_entries[static_cast<size_t>(at)];
        // Top of the icon in visible row k, from which the row's other places are measured. For k
        // = 1 it is 85, with the slot at 81 and the material slots at 113.
        const int32_t e = 21 + kExRow * k;
        ++shown;
        DrawItemWinMid(kExGridX, e - 4);
        // Cells past the right edge fall outside the back buffer and are cut off there.
        const size_t fits = entry.materials.size();
        for (size_t m = 0; m < fits; ++m)
            DrawItemWinMid(kExMaterialX + kExMaterialStep * static_cast<int32_t>(m), e + 28);
        // Painted after the slots but before icons and texts, so the highlight does not cover
        // them.
        if (at == m_selection) FillBox(kExMaterialX, e - 2, m_w - 90, 60, ChipColour(6, 2));
        ITEM_RECORD record;
        entry.ToItemInfo(record);
        // A count of 0 means sold out just in the market; in the purchase window the count is the
        // number of pieces chosen.
        const bool soldOut = !m_purchase && entry.count == 0;
        if (!m_purchase && entry.unlimited)
            DrawItemIcon(kExGridX + 4, e, record, true);
        else if (soldOut)
            DrawItemIconTinted(0, kExGridX + 4, e, record, true, true);
        else
            DrawItemIconWithCount(kExGridX + 4, e, record, true, !m_purchase);
        // A name too long for its 100 pixels wraps onto a second line.
        DrawItemName(*this, kExGridX + 36, e + 8, 100, record, 12);
        for (size_t m = 0; m < fits; ++m) {
            const BarterMaterial& material = entry.materials[m];
            const int32_t left = 76 + kExMaterialStep * static_cast<int32_t>(m);
            // The market shows what one piece costs, the purchase list what the chosen pieces cost
            // together: 3 of a material for 5 pieces is shown as 15.
            const int64_t amount = m_purchase ? material.amount * entry.count : material.amount;
            const ITEM_RECORD piece = MaterialRecord(material, amount);
            if (soldOut)
                DrawItemIconTinted(0, left, e + 28, piece, true, true);
            else
                DrawItemIconWithCount(left, e + 28, piece, true, true);
            const bool refineShown = m_purchase ? material.refine > 0 : material.refine != 0;
            if (refineShown) {
                const std::string refine = "+" + std::to_string(material.refine);
                uint32_t white = 0xFFFFFF;
                TextOutWithColorCodes(left + 8, e + 28, refine.c_str(), static_cast<int32_t>(refine.size()), white, 0,
                                      0, 12);
            }
        }
        // Widened before multiplying, as 2,000,000 times 2,000 is 4,000,000,000 and would not fit
        // 32 bits.
        const int64_t money = m_purchase ? static_cast<int64_t>(entry.price) * entry.count : entry.price;
        const std::string price = std::to_string(money) + " z";
        TextOutRightAligned(m_w - kExRightMargin, e + 39, price.c_str(), static_cast<int32_t>(price.size()), 0, 12, 0);
    }
    // Visible rows without an entry get an empty offer slot and two empty material slots, at the
    // same heights as filled rows: 49 is 21 + 28.
    for (int32_t d = shown; d < m_visibleRows; ++d) {
        DrawItemWinMid(kExGridX, kExGridY + kExRow * d);
        DrawItemWinMid(kExMaterialX, 49 + kExRow * d);
        DrawItemWinMid(kExMaterialX + kExMaterialStep, 49 + kExRow * d);
    }
}

void UIExpandedBarterRowsWnd::ShowMaterials(int32_t x, int32_t y) {
    CExpandedBarterItemInfo entry;
    // The balloon belongs to the offer's icon, x 41 to 71; elsewhere in the row nothing appears.
    if (!GetItemAt(x, y, entry) || x < kExGridX + 1 || x > kExGridX + kExCell - 1) return;
    std::string text;
    for (const BarterMaterial& material : entry.materials) {
        if (!text.empty()) text += "\n";
        text += UIExpandedBarterPurchaseButton::FormatMaterialLine(
            material, m_purchase ? material.amount * entry.count : material.amount);
    }
    ITEM_RECORD record;
    entry.ToItemInfo(record);
    // The division and multiplication bring y back to the top of its visible row, so y 150 gives
    // 128 + 1 = 129 and the balloon does not follow the mouse up and down within a row.
    ShowBalloon(*this, text, x, (y - kExGridY) / kExRow * kExRow + 1, record.GetNameColor());
}

// ---- Window 341 ----

void UIExpandedBartermarketWnd::OnCreate(int32_t w, int32_t h) {
    MakeGripAndBar(UIResizer::DIR_RIGHT_BOTTOM, w, h);
    // Sent after the grip and bar exist, so the first list is laid out with the right number of
    // rows.
    SendMsg(this, kExRefreshMsg);
}

void UIExpandedBartermarketWnd::OnDraw() { DrawRows(kExMarketTitle); }

void UIExpandedBartermarketWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press on the title strip also goes to the frame window. SelectAt then finds no row there
    // and clears the selection.
    if (y < kExGridY) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(x, y);
    CExpandedBarterItemInfo offer;
    // During a replay a row can be selected but no drag begins, so playback cannot change the
    // purchase list.
    if (!GetItemAt(x, y, offer) || controls::IsReplayPlaying()) return;
    if (offer.count == 0) {
        OpenChat();
        Refuse(kExSoldOutText, false);
        return;
    }
    // The drag starts with a count of 1; for stackable offers the purchase window asks for the
    // real number on the drop.
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->BeginDragExpandedBarterItem(kOfferDrag, offer, 1, -1);
}

void UIExpandedBartermarketWnd::OnMouseHover(int32_t x, int32_t y) { ShowMaterials(x, y); }

void UIExpandedBartermarketWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // Takes back just what was dragged out of the purchase list. Other drags, an offer dropped on
    // its own window included, are ended without effect.
    if (!drag || drag->kind != kBackToExpandedDrag) {
        ExEndDrag();
        return;
    }
    if (drag->count == 1)
        SendMsg(this, kExTakeMsg);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kBackToExpandedBarter);
}

void UIExpandedBartermarketWnd::TakeBack() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CExpandedBarterMarketItemMgr* barter = Expanded();
    // Whatever is or is not taken back, the drag ends here.
    if (!drag || !barter || drag->kind != kBackToExpandedDrag) {
        ExEndDrag();
        return;
    }
    CExpandedBarterItemInfo chosen;
    // A count below one would add to the purchase list instead of taking from it.
    if (barter->FindPurchaseItem(drag->barterValue, chosen) && drag->count > 0) {
        // The entry found holds the full chosen count, so it is replaced by the number being
        // returned. Both windows are refreshed afterwards, as pieces leave one list for the other.
        chosen.count = drag->count;
        barter->ReturnToMarket(chosen);
        RefreshWindow(UIExpandedBarterItemPurchaseWnd::kWindowId);
        SendMsg(this, kExRefreshMsg);
    }
    ExEndDrag();
}

intptr_t UIExpandedBartermarketWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                            intptr_t x, intptr_t y) {
    switch (message) {
        case kExScrollBy:
        case kExPageUp:
        case kExPageDown: return Scroll(message, wparam);
        case kExResizeMsg:
            // The grip puts its direction in wparam, the wanted width in lparam and the height in
            // x. The snap rectangle is renewed after the new size is in place.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) {
                ResizeRows(static_cast<int32_t>(lparam), static_cast<int32_t>(x), true);
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
            }
            return 0;
        case kExRefreshMsg:
            if (const CExpandedBarterMarketItemMgr* barter = Expanded()) Rebuild(barter->GetMarketItems());
            return 0;
        case kExTakeMsg: TakeBack(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---- The buy button's balloon ----

std::string UIExpandedBarterPurchaseButton::FormatMaterialLine(const BarterMaterial& material, int64_t amount) {
    std::string line;
    // The refine level is written in front when above 0, so a +7 material's line begins with "+7
    // ". The rows' balloons use this line too.
    if (material.refine > 0) line = "+" + std::to_string(material.refine) + " ";
    return line + FormatMsg(MsgStr(kExLineText), ItemName(static_cast<int32_t>(material.itemId)), amount);
}

// Hands back the text and, through lines, the number of material lines, held to
// kExpandedTotalLines. Without a manager the text is empty and lines keeps the caller's value.
std::string UIExpandedBarterPurchaseButton::TotalsText(int32_t& lines) {
    const CExpandedBarterMarketItemMgr* barter = Expanded();
    if (!barter) return {};
    std::vector<std::string> all;
    for (const BarterMaterial& total : barter->GetMaterialTotals())
        all.push_back(FormatMaterialLine(total, total.amount));
    std::string text = JoinTotals(all, kExpandedTotalLines, lines);
    lines = std::min(lines, kExpandedTotalLines);
    if (barter->totalPrice > 0) text += "\n" + FormatMsg(MsgStr(kExMoneyText), barter->totalPrice);
    return text;
}

void UIExpandedBarterPurchaseButton::OnMouseHover(int32_t, int32_t) {
    int32_t lines = 0;
    const std::string text = TotalsText(lines);
    // The balloon rises by 16 pixels a line to stand above the button: three lines put it at y
    // -52.
    ShowBalloon(*this, text, 0, -4 - 16 * lines, 0xFFFFFFFFu);
}

// ---- Window 342 ----

void UIExpandedBarterItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    MakeGripAndBar(UIResizer::DIR_BOTTOM, w, h);
    auto buy = std::make_unique<UIExpandedBarterPurchaseButton>();
    for (const auto& [stem, state] : {std::pair{"btn_buy.bmp", UIBitmapButton::BITMAP_NORMAL},
                                      std::pair{"btn_buy_a.bmp", UIBitmapButton::BITMAP_OVER},
                                      std::pair{"btn_buy_b.bmp", UIBitmapButton::BITMAP_PRESSED}})
        buy->SetBitmapName(controls::UIPath(stem).c_str(), state);
    // The size is taken from the pictures, so they have to be loaded before this.
    buy->Create(buy->GetLargestWidth(), buy->GetLargestHeight());
    buy->SetId(kBuyId);
    m_buyButton = buy.get();
    AddChild(std::move(buy));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    m_cancelButton = cancel.get();
    AddChild(std::move(cancel));
    // Must follow the making of both buttons, as PlaceButtons passes over one that does not exist
    // yet.
    PlaceButtons();
    SendMsg(this, kExRefreshMsg);
}

// Places are measured from the right and bottom edges, so this has to run again after each resize.
void UIExpandedBarterItemPurchaseWnd::PlaceButtons() {
    if (m_buyButton) m_buyButton->Move(m_w - kExBuyRight, m_h - kExButtonBottom);
    if (m_cancelButton) m_cancelButton->Move(m_w - kExCancelRight, m_h - kExButtonBottom);
}

void UIExpandedBarterItemPurchaseWnd::OnDraw() { DrawRows(kExPurchaseTitle); }

void UIExpandedBarterItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kExGridY) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(x, y);
    CExpandedBarterItemInfo chosen;
    if (!GetItemAt(x, y, chosen) || controls::IsReplayPlaying()) return;
    // The drag carries the whole chosen count, so the market takes a single piece back at once and
    // asks how many for more.
    if (CGameMode* game = itemwindows::CurrentGameMode())
        game->BeginDragExpandedBarterItem(kBackToExpandedDrag, chosen, chosen.count, -1);
}

void UIExpandedBarterItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) { ShowMaterials(x, y); }

void UIExpandedBarterItemPurchaseWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!drag || drag->kind != kOfferDrag) {
        ExEndDrag();
        return;
    }
    // Equipment-like single items and type 18 are taken one at a time, so the count of 1 from the
    // start of the drag stands and no box is needed.
    if (CClientData::IsSingleItemType(drag->itemType) || CClientData::IsItemType18(drag->itemType))
        SendMsg(this, kExTakeMsg);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kToExpandedBarterPurchase);
}

// Takes the dragged offer into the purchase list if it passes, in turn, the tests for existence,
// worn materials, duplicates, piece cap, weight and money. Nothing is changed before the last
// test, so a refusal leaves both lists as they were.
void UIExpandedBarterItemPurchaseWnd::TakeOffer() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CExpandedBarterMarketItemMgr* barter = Expanded();
    const CClientData* data = InstanceCClientData();
    if (!drag || !barter || !data || !itemwindows::CurrentGameMode()) return;
    // The count box ended a refused drag (a count below 1): nothing to add.
    if (drag->kind != kOfferDrag || drag->count < 1) return;
    CExpandedBarterItemInfo offer;
    // The drag holds a key, not the entry, so the offer is looked up afresh; it may have gone from
    // the market since the drag began.
    if (!barter->FindMarketItem(drag->barterValue, offer)) {
        Refuse(kExGoneText, false);
        ExEndDrag();
        return;
    }
    // From here on the copy stands for the pieces wanted, and MoveToPurchase below takes this
    // count.
    offer.count = drag->count;
    for (const BarterMaterial& material : offer.materials) {
        if (WornWithoutSpare(*data, material)) {
            ExEndDrag();
            Refuse(kExWornText, true);
            return;
        }
    }
    // An item taken one at a time may stand in the list once; stackable ones may be added to
    // again, up to the cap tested next.
    if (barter->IsInPurchaseList(drag->name) &&
        (CClientData::IsSingleItemType(drag->itemType) || CClientData::IsItemType18(drag->itemType))) {
        ExEndDrag();
        Refuse(CClientData::IsItemType18(drag->itemType) ? kExType18Text : kExOneOnlyText, true);
        return;
    }
    if (static_cast<int64_t>(barter->FindItemValue(drag->barterValue)) + drag->count > kPieceCap) {
        RefuseText(FormatMsg(MsgStr(kExOfferCapText), kPieceCap), true);
        return;
    }
    if (RefuseByWeight(TruncToInt32(barter->GetMarketWeight(drag->barterValue)), drag->count,
                       barter->GetPurchaseWeight(), kExGoneText, kExHeavyText)) {
        ExEndDrag();
        return;
    }
    // The product is taken in 64 bits: in 32 bits a large count of a dear
    // offer would wrap below zero and pass the money test.
    const int64_t cost = static_cast<int64_t>(drag->count) * offer.price + barter->totalPrice;
    // totalPrice brings in what is already on the list, so the money has to cover the whole
    // purchase. Spending exactly the money on hand is allowed.
    if (cost > static_cast<int64_t>(data->m_dude)) {
        Refuse(kExNoMoneyText, false);
        ExEndDrag();
        return;
    }
    barter->MoveToPurchase(offer);
    // Both windows hold copies of their lists, so each has to be refreshed, this one directly and
    // the market by its id.
    SendMsg(this, kExRefreshMsg);
    RefreshWindow(UIExpandedBartermarketWnd::kWindowId);
    ExEndDrag();
}

// Tests the whole list just before buying, as inventory and materials may have changed since the
// offers were taken. The first failure found is the one reported: slots, then materials, then the
// cap. A failure of 0 means that none was found.
bool UIExpandedBarterItemPurchaseWnd::CheckPurchase() {
    CExpandedBarterMarketItemMgr* barter = Expanded();
    if (!barter) return false;
    int64_t slots = InventorySlotsUsed();
    std::map<std::string, int64_t> perItem;
    const CClientData* data = InstanceCClientData();
    for (const CExpandedBarterItemInfo& chosen : barter->GetItemList()) {
        // Summed by item id, because the same item can be listed by several offers: 600 from one
        // and 500 from another count as 1100 against the cap.
        perItem[chosen.itemIdText] += chosen.count;
        const int32_t id = static_cast<int32_t>(BarterItemIdOf(chosen.itemIdText));
        // A single item or type 18 needs a new slot, and so does a stackable item not yet held,
        // for which the lookup gives 0xFFFF. With 90 slots used, one single item and one stack
        // already held make 91.
        if (CClientData::IsSingleItemType(chosen.itemType) || CClientData::IsItemType18(chosen.itemType) ||
            (data && data->FindInventoryIndexByItemId(id) == 0xFFFF))
            ++slots;
    }
    int32_t failure = 0;
    if (!SlotsFit(slots)) failure = kExNoSlotsText;
    if (!failure && !barter->HasRequiredMaterials()) failure = kExShortText;
    if (!failure && AnyPastPieceCap(perItem)) failure = kExOverCapText;
    return PurchaseCheckPasses(*this, failure, kExOverCapText);
}

void UIExpandedBarterItemPurchaseWnd::Buy() {
    // The check is passed as a function, so the shared step decides when to run it.
    BuyPurchaseList(Expanded, kExPurchaseMessages, [this] { return CheckPurchase(); });
}

void UIExpandedBarterItemPurchaseWnd::Cancel() { CancelPurchaseList(Expanded, kExPurchaseMessages); }

intptr_t UIExpandedBarterItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam,
                                                  intptr_t lparam, intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            // The command is recorded before it is carried out, whichever button it came from.
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kBuyId) Buy();
            if (wparam == kCancelId) Cancel();
            return 0;
        case kExScrollBy:
        case kExPageUp:
        case kExPageDown: return Scroll(message, wparam);
        case kExResizeMsg:
            // Accepts the bottom grip alone and keeps the width. The buttons hang on the lower
            // edge and so are placed again before the snap rectangle is renewed.
            if (wparam == UIResizer::DIR_BOTTOM) {
                ResizeRows(static_cast<int32_t>(lparam), static_cast<int32_t>(x), false);
                PlaceButtons();
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
            }
            return 0;
        case kExRefreshMsg:
            if (const CExpandedBarterMarketItemMgr* barter = Expanded()) Rebuild(barter->GetItemList());
            return 0;
        case kExTakeMsg: TakeOffer(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Enters the makers of both windows under their ids. The two belong together, since each refreshes
// the other by id after a drop.
void RegisterExpandedBarterWindows() {
    UIWindowMgr::RegisterWindow(UIExpandedBartermarketWnd::kWindowId,
                                [] { return std::make_unique<UIExpandedBartermarketWnd>(); });
    UIWindowMgr::RegisterWindow(UIExpandedBarterItemPurchaseWnd::kWindowId,
                                [] { return std::make_unique<UIExpandedBarterItemPurchaseWnd>(); });
}
