/*
 * Collects the messages for the move restrictions set on an item and shows them in a box beside
 * the mouse. A kMsgShowItem message leads to ShowFor, which builds the text, sizes the viewer and
 * the window from it, moves the window and passes the text to the viewer with kMsgSetText. The
 * viewer splits the text into rows and draws them over the box. OnCreate must have made the viewer
 * first, or the box is sized but holds no text.
 */
#include "ui/windows/uiroundboxtooltipwnd.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"

namespace {

// The move-restriction flags (index into the table's flag columns 2 to 9)
// that add a line, in the order of their lines, with the line's message.
struct RestrictionLine {
    int32_t flag;
    int32_t message;
};
// The order here is the order on screen: with flags 1 and 2 set, message 2789 comes before 2792.
// Flag 6 has no entry, so it adds no line.
constexpr RestrictionLine kRestrictionLines[] = {
    {0, 2788}, {2, 2789}, {3, 2790}, {5, 2791}, {1, 2792}, {7, 2794}, {4, 2795},
};

}  // namespace

// ---------------------------------------------------------------------------
// UIColoringTextViewer

UIColoringTextViewer::~UIColoringTextViewer() = default;

void UIColoringTextViewer::OnDraw() {
    if (m_transparent) {
        ClearDC(controls::kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(m_backgroundColor);
    }
    // The row limit is an end index, not a count from the top row: limit 3 with top row 1 draws
    // rows 1 and 2. Without a limit only whole rows count: height 60 and row height 16 give 3, so
    // top row 2 of 10 draws rows 2, 3 and 4.
    const int32_t count = GetItemCount();
    const int32_t last = m_rowLimit != 0 ? m_rowLimit
                                         : std::min(m_topRow + (m_rowHeight > 0 ? m_h / m_rowHeight : 0), count);
    // A row limit above the rows held draws only the rows there are: the
    // rows past the end do not exist to be read.
    for (int32_t row = m_topRow, i = 0; row < last && row < count; ++row, ++i) {
        const std::string& text = m_items[static_cast<size_t>(row)];
        // The position uses the count of rows drawn, so the top visible row is at y 4 however far
        // the list is scrolled.
        TextOutWithColorCodesBk(3, 4 + i * m_rowHeight, text.c_str(), static_cast<int32_t>(text.size()),
                                m_runningColor, 0, 12, false);
    }
}

// kMsgSetText appends to the rows already held, so a caller that wants to replace them must call
// ClearItems first. A nonzero x makes the split break at carriage returns too; a null text only
// asks for a redraw.
intptr_t UIColoringTextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message != kMsgSetText) return UIListBox::SendMsg(sender, message, wparam, lparam, x, y);
    const char* text = reinterpret_cast<const char*>(wparam);
    const bool breakAtCarriageReturn = x != 0;
    if (text) {
        // Each line of the text wraps on its own; colour escapes take no room.
        std::vector<std::string> rows;
        const std::string whole = text;
        size_t start = 0;
        // The test includes the end position so that a closing line feed counts: "a\n" gives the
        // row "a" and an empty row, and an empty text gives one empty row.
        while (start <= whole.size()) {
            const size_t end = whole.find('\n', start);
            const std::string line = whole.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (line.empty())
                rows.emplace_back();
            else
                SplitTaggedTextByWidth(line.c_str(), rows, kRowBytes, breakAtCarriageReturn);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        for (const std::string& row : rows) AddItem(row.c_str());
    }
    Invalidate();
    return 0;
}

// ---------------------------------------------------------------------------
// UIRoundBoxTooltipWnd

UIRoundBoxTooltipWnd::~UIRoundBoxTooltipWnd() = default;

void UIRoundBoxTooltipWnd::OnCreate(int32_t w, int32_t h) {
    // A second call keeps the first viewer. The child list owns it, and m_viewer is only a plain
    // pointer to it.
    if (m_viewer) return;
    auto viewer = std::make_unique<UIColoringTextViewer>();
    viewer->CreateAt(4, 4, w - 6, h - 6, 0);
    viewer->SetBackgroundColor(controls::kColorKey);
    viewer->m_runningColor = 0x803B1A;
    viewer->Invalidate();
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
}

void UIRoundBoxTooltipWnd::OnDraw() {
    FillRoundRect(0, 0, m_w, m_h, 0xEFB8B8);
    // The second fill is inset by one pixel on each side, which leaves the first colour showing as
    // a thin border.
    FillRoundRect(1, 1, m_w - 2, m_h - 2, 0xEFE7E7);
}

// Walks the restriction table once. With flags 0 and 3 set it returns messages 2788 and 2790
// joined by one line feed, with a count of 2. Either pointer may be null.
std::string UIRoundBoxTooltipWnd::RestrictionText(int32_t itemId, int32_t* lines, std::string* widest) {
    const ITEM_MOVE_INFO& info = GetItemMoveInfo(itemId);
    std::string text;
    int32_t count = 0;
    std::string wide;
    for (const RestrictionLine& line : kRestrictionLines) {
        if (!info.flags[line.flag]) continue;
        const char* message = MsgStr(line.message);
        const std::string part = message ? message : "";
        // The feed goes before each line but the first; a trailing one would become an extra empty
        // row in the viewer.
        if (count > 0) text += '\n';
        text += part;
        if (part.size() > wide.size()) wide = part;
        ++count;
    }
    if (lines) *lines = count;
    if (widest) *widest = wide;
    return text;
}

bool UIRoundBoxTooltipWnd::ShowFor(int32_t itemId) {
    int32_t lines = 0;
    std::string widest;
    const std::string text = RestrictionText(itemId, &lines, &widest);
    if (text.empty()) {
        // The tool tip of an item without restrictions stays hidden.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetWindowShow(kWindowId, 0);
        return false;
    }
    const int32_t width = GetTextWidth(widest.c_str(), 0, 0, 12, false) + 15;
    const int32_t lineHeight = GetTextHeight(text.c_str(), 0, 0, 12, false);
    // 4.8 pixels go between neighbouring lines and the sum is cut to whole pixels: 3 lines of
    // height 12 give 46 + 9.6 + 1 = 56.6, so 56.
    const auto height = static_cast<int32_t>(static_cast<double>(lineHeight * lines + 10) + (lines - 1) * 4.8 + 1.0);
    if (m_viewer) {
        // The rows of the item shown before go: appended to them, the new
        // rows would fall past the row limit and the old text would stay.
        m_viewer->ClearItems();
        m_viewer->Resize(width, height);
        m_viewer->SetRowLimit(lines);
    }
    Resize(width + 2, height + 2);
    Move(g_mouse.GetXPos() + 26, g_mouse.GetYPos());
    // The viewer copies the text during the call, so the local string may end with this method.
    if (m_viewer) m_viewer->SendMsg(this, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>(text.c_str()));
    return true;
}

void UIRoundBoxTooltipWnd::Raise() {
    Invalidate();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(this);
}

intptr_t UIRoundBoxTooltipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == kMsgShowItem) {
        if (wparam != 0) {
            // Without restrictions the method leaves here, because raising the window is meant
            // only for a tip with text. Item id 0 skips ShowFor and raises the tip with the
            // contents it has.
            if (!ShowFor(static_cast<int32_t>(wparam))) return 0;
        }
        Raise();
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseCommand) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        Raise();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterRoundBoxTooltipWindow() {
    // The factory creates the window at its row's size.
    UIWindowMgr::RegisterWindow(UIRoundBoxTooltipWnd::kWindowId, [] { return std::make_unique<UIRoundBoxTooltipWnd>(); });
}
