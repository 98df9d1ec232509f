/*
 * Lays out, draws and runs the strip. Label, colour, length and marker flag of a tab sit in four
 * parallel vectors, so adding or removing a tab must touch them all. Lengths come from the
 * measured labels, and TabOffset turns them into the positions used for sizing, drawing and the
 * rename edit. Init sets the style and margin that measuring depends on, so it has to run before
 * tabs are added. A press takes the mouse capture, and moves made under it reach the parent as
 * drags. One child edit serves for renaming and reports its outcome through SendMsg.
 */
#include "ui/controls/uitabcontrol.h"

#include <algorithm>
#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"

namespace {

// The rename edit's own size when it is made.
constexpr int32_t kTabRenameEditW = 100, kTabRenameEditH = 19;
// Room the parent keeps beside the strip: a rename may not make the tabs wider.
constexpr int32_t kTabRenameParentSpare = 90;
// The box that refuses a rename (title "메시지").
constexpr const char* kTabRenameBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kTabRenameBoxW = 280, kTabRenameBoxH = 120;
constexpr const char* kTabNewMarker = "basic_interface\\icon_new.bmp";

// A body or outline cannot be set to 0 itself, since 0 means not given; Init stores the text
// colours without this step.
uint32_t TabColourOr(uint32_t given, uint32_t fallback) { return given == 0 ? fallback : given; }

}  // namespace

UITabControl::UITabControl() = default;
UITabControl::~UITabControl() = default;

void UITabControl::Init(int32_t style, int32_t tabHeight, int32_t margin, bool uniformLengths, bool noBodyFill,
                        bool renameAllowed, uint32_t currentBody, uint32_t otherBody, uint32_t currentOutline,
                        uint32_t otherOutline, uint32_t currentText, uint32_t otherText) {
    Create(0, 0);
    m_style = style;
    m_tabHeight = tabHeight;
    m_margin = margin;
    m_uniformLengths = uniformLengths ? 1 : 0;
    m_noBodyFill = noBodyFill ? 1 : 0;
    m_renameAllowed = renameAllowed ? 1 : 0;
    m_currentBody = TabColourOr(currentBody, kDefaultBody);
    m_otherBody = TabColourOr(otherBody, kDefaultBody);
    m_currentOutline = TabColourOr(currentOutline, kDefaultOutline);
    m_otherOutline = TabColourOr(otherOutline, kDefaultOutline);
    m_currentText = currentText;
    m_otherText = otherText;
    // The style and height must be stored by now, as this resizes the empty strip from them: a
    // horizontal strip with a tab height of 20 becomes 1 x 21.
    RemoveAllTabs();
    if (m_renameEdit) {  // a second Init keeps the one edit
        ParkRenameEdit();
        return;
    }
    auto edit = std::make_unique<UIEditCtrl2>();
    edit->Create(kTabRenameEditW, kTabRenameEditH);
    edit->Move(kParkedAt, kParkedAt);
    m_renameEdit = edit.get();
    AddChild(std::move(edit));
}

// The length runs along the strip, and the margin is added once for both ends together: a text of
// 30 with a margin of 10 makes a tab of 40.
int32_t UITabControl::MeasureLabel(const std::string& label) {
    const int32_t len = static_cast<int32_t>(label.size());
    const int32_t measured = IsVertical() ? GetVerticalTextHeight(label.c_str(), len, 0, m_fontHeight, false)
                                          : GetTextWidth(label.c_str(), len, 0, m_fontHeight, false);
    return measured + m_margin;
}

// The first tab becomes current again without a message to the parent, and a null label is stored
// as an empty one. All four vectors must have grown before Relayout runs.
void UITabControl::AddTab(const char* label) {
    m_currentTab = 0;
    m_labels.emplace_back(label ? label : "");
    m_tabColors.push_back(-1);
    m_tabLengths.push_back(MeasureLabel(m_labels.back()));
    m_newFlags.push_back(false);
    Relayout();
}

void UITabControl::ParkRenameEdit() {
    if (!m_renameEdit) return;
    m_renameEdit->SetText("");
    m_renameEdit->Move(kParkedAt, kParkedAt);
}

void UITabControl::EndRename() {
    ParkRenameEdit();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (m_renameEdit && windows && windows->GetFocus() == m_renameEdit) m_renameEdit->OnKillFocus();
}

// The edit's x position is the only record of a running rename, so moving the edit away from
// kParkedAt is what starts one.
bool UITabControl::IsRenaming() const { return m_renameEdit && m_renameEdit->GetX() != kParkedAt; }

// Ends a running rename even for an index out of range, because the edit lies over a tab that may
// move or vanish. Afterwards the first tab is current, and the parent is not told.
void UITabControl::RemoveTab(int32_t index) {
    EndRename();
    if (index < 0 || index >= GetTabCount()) return;
    const auto at = static_cast<size_t>(index);
    m_labels.erase(m_labels.begin() + static_cast<std::ptrdiff_t>(at));
    m_tabColors.erase(m_tabColors.begin() + static_cast<std::ptrdiff_t>(at));
    m_tabLengths.erase(m_tabLengths.begin() + static_cast<std::ptrdiff_t>(at));
    m_newFlags.erase(m_newFlags.begin() + static_cast<std::ptrdiff_t>(at));
    m_currentTab = 0;
    ResizeToTabs();
}

void UITabControl::RemoveAllTabs() {
    m_labels.clear();
    m_tabColors.clear();
    m_tabLengths.clear();
    m_newFlags.clear();
    m_currentTab = 0;
    m_fontHeight = 12;
    ResizeToTabs();
}

// An index past the end keeps the current tab, but the edit is still parked and the parent still
// gets its message. The same happens when the tab was already current, so the message does not
// prove a change.
void UITabControl::MakeCurrent(int32_t index) {
    if (index < GetTabCount() && index != m_currentTab) m_currentTab = index;
    ParkRenameEdit();
    if (m_parent) {
        m_parent->SendMsg(this, kMsgTabChanged, m_currentTab, 0, 0, 0);
        m_parent->Invalidate();
    }
    Invalidate();
}

void UITabControl::SelectTab(int32_t index) { MakeCurrent(index); }

// Takes the lengths off the distance one by one until it falls below zero. With lengths 40 and 50,
// a point at 45 leaves 5, then -45, so the answer is 1; a point beyond them gives -1.
int32_t UITabControl::HitTestTab(int32_t x, int32_t y) const {
    int32_t rest = IsVertical() ? y : x;
    for (size_t i = 0; i < m_tabLengths.size(); ++i) {
        rest -= m_tabLengths[i];
        if (rest < 0) return static_cast<int32_t>(i);
    }
    return -1;
}

void UITabControl::SetTabFlag(int32_t index, bool on) {
    if (index < 0 || index >= static_cast<int32_t>(m_newFlags.size())) return;
    m_newFlags[static_cast<size_t>(index)] = on;
    Invalidate();
}

void UITabControl::SetTabColor(int32_t index, int32_t colour) {
    if (index < 0 || index >= static_cast<int32_t>(m_tabColors.size())) return;
    m_tabColors[static_cast<size_t>(index)] = colour;
    Invalidate();
}

void UITabControl::Relayout() {
    if (m_uniformLengths) {
        int32_t longest = 0;
        // MeasureLabel includes the margin, so it is taken off for the comparison and put back
        // once in the fill below.
        for (const std::string& label : m_labels) longest = std::max(longest, MeasureLabel(label) - m_margin);
        std::fill(m_tabLengths.begin(), m_tabLengths.end(), longest + m_margin);
    }
    ResizeToTabs();
}

// With lengths 40 and 50 the second tab starts at 39. An index equal to the tab count is allowed
// and gives the sum for the whole strip, here 88, which ResizeToTabs relies on.
int32_t UITabControl::TabOffset(int32_t index) const {
    int32_t offset = 0;
    for (int32_t i = 0; i < index && i < static_cast<int32_t>(m_tabLengths.size()); ++i)
        offset += m_tabLengths[static_cast<size_t>(i)] - 1;
    return offset;
}

void UITabControl::ResizeToTabs() {
    // The last tab shares its final pixel with no neighbour, so one is added back below: 88
    // becomes 89.
    const int32_t total = TabOffset(GetTabCount());
    if (IsVertical())
        Resize(m_tabHeight + 1, total + 1);
    else
        Resize(total + 1, m_tabHeight + 1);
    Invalidate();
}

// --- Mouse -------------------------------------------------------------------

void UITabControl::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t tab = HitTestTab(x, y);
    if (tab < 0) return;
    // The tab is chosen before the capture is taken, so the parent has heard of the change before
    // this press can report a drag.
    MakeCurrent(tab);
    m_pressX = x;
    m_pressY = y;
    controls::TakeCapture(this);
}

void UITabControl::OnLBtnUp(int32_t, int32_t) { controls::ReleaseCapture(); }

void UITabControl::OnMouseMove(int32_t x, int32_t y) {
    if (!controls::HoldsCapture(this)) return;
    // The mouse reported where it was pressed has not moved: a plain click on
    // a tab only chooses it, it never tears it off. The frame that delivers
    // the press may also report a move at the same point, and the chat window
    // tears a tab off on the first drag report.
    if (m_lastDragX == 0 && m_lastDragY == 0 && x == m_pressX && y == m_pressY) return;
    // Signed differences: only a move far enough left or up counts.
    if ((m_lastDragX != 0 || m_lastDragY != 0) && m_lastDragX - x <= 5 && m_lastDragY - y <= 5) return;
    // After a report at x = 100, a move to 95 at the same height has been dropped above, while one
    // to 94 gets here and becomes the new point to measure from.
    if (m_parent) m_parent->SendMsg(this, kMsgTabDragged, m_currentTab, 0, 0, 0);
    m_lastDragX = x;
    m_lastDragY = y;
}

void UITabControl::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) {
    if (m_parent) m_parent->DragAndDrop(x, y, dragInfo);
}

void UITabControl::OnLBtnDblClk(int32_t, int32_t) {
    if (IsVertical() || !m_renameAllowed || !m_renameEdit) return;
    if (m_currentTab < 0 || m_currentTab >= GetTabCount()) return;
    const auto current = static_cast<size_t>(m_currentTab);
    // The edit is filled and sized before it is moved into place. For a tab 60 long it is 56 wide
    // and starts 2 pixels in, which leaves 2 at each end for the outline.
    m_renameEdit->SetText(m_labels[current].c_str());
    m_renameEdit->Resize(m_tabLengths[current] - 4, m_h - 2);
    m_renameEdit->Move(TabOffset(m_currentTab) + 2, 2);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_renameEdit);
}

// --- Renaming ------------------------------------------------------------------

intptr_t UITabControl::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message != MSG_DEFAULT_ACTION) return 0;
    // Only the edit's own message during a rename is handled here, with a wparam of 1 as cancel;
    // otherwise the parent gets the action as coming from this strip.
    if (sender == m_renameEdit && m_renameEdit && IsRenaming()) {
        if (wparam == 1) {
            EndRename();
            Invalidate();
            return 0;
        }
        // An empty name leaves the edit open for another try.
        if (m_renameEdit->GetText().empty()) return 0;
        // This must come before EndRename, which wipes the edit's text. A refused name closes the
        // edit as well.
        AcceptRename();
        EndRename();
        Invalidate();
        return 0;
    }
    if (m_parent) m_parent->SendMsg(this, MSG_DEFAULT_ACTION, 0, 0, 0, 0);
    return 0;
}

void UITabControl::AcceptRename() {
    if (m_currentTab < 0 || m_currentTab >= GetTabCount()) return;
    const std::string text = m_renameEdit->GetText();
    const int32_t length = GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, m_fontHeight, false) +
                           m_margin;
    const int32_t parentWidth = m_parent ? m_parent->GetWidth() : 0;
    // Each tab is counted as if it were as long as the new label, in 64 bits so the product cannot
    // overflow. Three tabs of 80 need 240: refused in a parent 320 wide (limit 230), accepted in
    // one 340 wide (limit 250). Without a parent the limit is negative, so the name is refused.
    if (static_cast<int64_t>(length) * GetTabCount() >= parentWidth - kTabRenameParentSpare) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->ShowModalMessageBox(MsgStr(kMsgRenameTooWide), 0, 1, 0, 0, kTabRenameBoxTitle, kTabRenameBoxW,
                                         kTabRenameBoxH, 0);
        return;
    }
    const int32_t oldWidth = m_w;
    const auto current = static_cast<size_t>(m_currentTab);
    m_labels[current] = text;
    // The renamed tab takes the new label's length: kept at the old one, a
    // longer label would run out of its tab and a shorter one could never
    // make the strip narrower.
    m_tabLengths[current] = length;
    Relayout();
    if (m_parent) {
        // The old width is sent only when the strip shrank, otherwise 0. The label pointer holds
        // only until that label changes, so a parent that keeps the text has to copy it.
        const intptr_t narrower = m_w < oldWidth ? oldWidth : 0;
        m_parent->SendMsg(this, kMsgTabDraw, reinterpret_cast<intptr_t>(m_labels[current].c_str()), m_currentTab,
                          narrower, 0);
    }
}

// --- Drawing -------------------------------------------------------------------

void UITabControl::OnDraw() {
    ClearDC(controls::kColorKey);
    // The parent hears of the draw before the tabs are painted; the null text tells this use of
    // the message from the one after a rename.
    if (m_parent) m_parent->SendMsg(this, kMsgTabDraw, 0, 0, 0, 0);
    const int32_t count = GetTabCount();
    for (int32_t i = 0; i < count; ++i) {
        if (IsVertical())
            DrawTabVertical(i);
        else
            DrawTabHorizontal(i);
    }
    if (static_cast<int32_t>(m_newFlags.size()) < count) return;
    CBitmapRes* marker = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        if (!m_newFlags[static_cast<size_t>(i)]) continue;
        if (!marker) marker = controls::LoadUIBitmap(controls::UIPath(kTabNewMarker));
        // The marker stands at the same place for every style.
        DrawBitmap(1, TabOffset(i) + 2, marker, false);
    }
}

// The current tab reaches the far edge and stays open towards the panel. The others stand back one
// pixel from that edge, are closed on the panel side by a line in the current outline colour, and
// have their text one pixel lower.
void UITabControl::DrawTabHorizontal(int32_t index) {
    const std::string& label = m_labels[static_cast<size_t>(index)];
    const int32_t length = m_tabLengths[static_cast<size_t>(index)];
    const int32_t x0 = TabOffset(index);
    const int32_t height = m_tabHeight;
    const int32_t len = static_cast<int32_t>(label.size());
    const int32_t textWidth = GetTextWidth(label.c_str(), len, 0, m_fontHeight, false);
    int32_t textY = (height - 12) / 2;
    uint32_t textColour = m_currentText;
    if (index == m_currentTab) {
        DrawTabBody(index, x0, 0, length, height, m_currentBody);
        DrawTabOutline(x0, 0, length, height, m_currentOutline);
    } else {
        if (m_style == STYLE_HORIZONTAL_DOWN) {
            DrawTabBody(index, x0, 1, length, height, m_otherBody);
            DrawTabOutline(x0, 1, length, height, m_otherOutline);
            FillBox(x0, height - 1, length, 1, m_currentOutline);
        } else {
            DrawTabBody(index, x0, 0, length, height - 1, m_otherBody);
            DrawTabOutline(x0, 0, length, height - 1, m_otherOutline);
            FillBox(x0, 0, length, 1, m_currentOutline);
        }
        textColour = m_otherText;
        ++textY;
    }
    // An odd spare pixel goes before the text: 7 spare put it 4 in and leave 3 after it.
    const int32_t spare = length - textWidth;
    TextOut(x0 + spare / 2 + spare % 2, textY, label.c_str(), len, 0, m_fontHeight, textColour);
}

// Works as DrawTabHorizontal does with the axes swapped: m_tabHeight is the width here, and
// lengths run down.
void UITabControl::DrawTabVertical(int32_t index) {
    const std::string& label = m_labels[static_cast<size_t>(index)];
    const int32_t length = m_tabLengths[static_cast<size_t>(index)];
    const int32_t y0 = TabOffset(index);
    const int32_t width = m_tabHeight;
    const int32_t len = static_cast<int32_t>(label.size());
    const int32_t textHeight = GetVerticalTextHeight(label.c_str(), len, 0, m_fontHeight, false);
    int32_t textX = (width - 12) / 2;
    uint32_t textColour = m_currentText;
    if (index == m_currentTab) {
        DrawTabBody(index, 0, y0, width, length, m_currentBody);
        DrawTabOutline(0, y0, width, length, m_currentOutline);
    } else {
        if (m_style == STYLE_VERTICAL_RIGHT) {
            DrawTabBody(index, 1, y0, width, length, m_otherBody);
            DrawTabOutline(1, y0, width, length, m_otherOutline);
            FillBox(width - 1, y0, 1, length, m_currentOutline);
        } else {
            DrawTabBody(index, 0, y0, width - 1, length, m_otherBody);
            DrawTabOutline(0, y0, width - 1, length, m_otherOutline);
            FillBox(0, y0, 1, length, m_currentOutline);
        }
        textColour = m_otherText;
        ++textX;
    }
    const int32_t spare = length - textHeight;
    TextOutVertical(textX, y0 + spare / 2 + spare % 2, label.c_str(), len, 0, m_fontHeight, textColour);
}

void UITabControl::DrawTabBody(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t defaultColour) {
    if (m_noBodyFill) return;
    const int32_t own = m_tabColors[static_cast<size_t>(index)];
    const uint32_t colour = own == -1 ? defaultColour : static_cast<uint32_t>(own);
    // The fill leaves a pixel for the outline on three sides and runs through on the panel side,
    // so no line parts the two. A 40 x 20 tab at (0, 0) opening downwards fills columns 1 to 38
    // and rows 1 to 19.
    switch (m_style) {
        case STYLE_VERTICAL_RIGHT: FillBox(x + 1, y + 1, w - 1, h - 2, colour); break;
        case STYLE_HORIZONTAL_DOWN: FillBox(x + 1, y + 1, w - 2, h - 1, colour); break;
        case STYLE_VERTICAL_LEFT: FillBox(x, y + 1, w - 1, h - 2, colour); break;
        default: FillBox(x + 1, y, w - 2, h - 1, colour); break;
    }
}

void UITabControl::DrawTabOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    // The side towards the panel stays open; the two far corners are cut by a pixel.
    switch (m_style) {
        case STYLE_VERTICAL_RIGHT:
            FillBox(x + 2, y, w - 2, 1, colour);
            FillBox(x + 1, y + 1, 1, 1, colour);
            FillBox(x, y + 2, 1, h - 4, colour);
            FillBox(x + 1, y + h - 2, 1, 1, colour);
            FillBox(x + 2, y + h - 1, w - 2, 1, colour);
            break;
        case STYLE_HORIZONTAL_DOWN:
            // For w = 40 the top row covers columns 2 to 37, single pixels at 1 and 38 on the next
            // row form the corners, and the sides run down at 0 and 39.
            FillBox(x + 2, y, w - 4, 1, colour);
            FillBox(x + 1, y + 1, 1, 1, colour);
            FillBox(x, y + 2, 1, h - 2, colour);
            FillBox(x + w - 2, y + 1, 1, 1, colour);
            FillBox(x + w - 1, y + 2, 1, h - 2, colour);
            break;
        case STYLE_VERTICAL_LEFT:
            FillBox(x, y, w - 2, 1, colour);
            FillBox(x + w - 2, y + 1, 1, 1, colour);
            FillBox(x + w - 1, y + 2, 1, h - 4, colour);
            FillBox(x, y + h - 1, w - 2, 1, colour);
            FillBox(x + w - 2, y + h - 2, 1, 1, colour);
            break;
        // A style outside the named cases is drawn like the upward strip, as in DrawTabBody.
        default:
            FillBox(x, y, 1, h - 2, colour);
            FillBox(x + 1, y + h - 2, 1, 1, colour);
            FillBox(x + w - 1, y, 1, h - 2, colour);
            FillBox(x + 2, y + h - 1, w - 4, 1, colour);
            FillBox(x + w - 2, y + h - 2, 1, 1, colour);
            break;
    }
}
