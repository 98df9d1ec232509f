/*
 * Collects chat lines in a queue and turns them into wrapped, coloured rows when the box is
 * rendered, drawn or read. Queue stores a line; LayOutPending takes the queue and sends each line
 * through LayOutLine, by way of LayOutText where it must be wrapped. The rows live in m_items,
 * m_lineColours and m_lineExtras, which run in step by index. The unwrapped source lines are kept
 * apart from them, and Rewrap queues those afresh when the width changes. The row getters settle
 * the queue themselves, so m_layingOut keeps a layout from starting inside another.
 */
#include "ui/controls/uichathisbox.h"

#include <algorithm>
#include <memory>

#include "base/clientinfo.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr const char* kItemLinkOpenTag = "<ITEML>";
constexpr const char* kItemLinkCloseTag = "</ITEML>";
// Lines of one text past which its labels are left as wrapped.
constexpr size_t kKeepLabelsLineLimit = 23;
// A piece of a chat line is wrapped when its width at the chat font passes
// the box's width less this margin.
constexpr int32_t kPieceFontHeight = 12;
constexpr int32_t kPieceMargin = 20;

// The count is held to the vector's size, so asking for more than there is empties it instead of
// erasing past the end.
template <typename T>
void DropFront(std::vector<T>& values, size_t count) {
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(count, values.size())));
}

template <typename Bar>
UIScrollBar* MakeHistoryBar(UIWindow& box, int32_t x, int32_t y, int32_t orientation, int32_t length) {
    auto bar = std::make_unique<Bar>();
    bar->CreateAt(x, y, orientation, length);
    // The pointer is read before the move, because bar is empty afterwards. The box owns the
    // scroll bar; m_vBar and m_hBar merely refer to it.
    UIScrollBar* raw = bar.get();
    box.AddChild(std::move(bar));
    return raw;
}
}  // namespace

UIChatHisBox::UIChatHisBox() {
    m_rowHeight = kRowHeight;
    // Room for a full history up front. A link line that wraps may still take the rows past the
    // limit, since LayOutLine checks it once per line, and the vectors then grow.
    m_items.reserve(kLineLimit);
    m_lineColours.reserve(kLineLimit);
    m_lineExtras.reserve(kLineLimit);
    m_sourceLines.reserve(kLineLimit);
    m_sourceColours.reserve(kLineLimit);
    m_sourceExtras.reserve(kLineLimit);
}

UIChatHisBox::~UIChatHisBox() = default;

void UIChatHisBox::CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
    // The low byte of the style is replaced by 1 whatever the caller passes, and the higher bits
    // stay: 0x0305 becomes 0x0301.
    UIListBox::CreateAt(x, y, w, h, (style & ~0xFF) | 1);
}

void UIChatHisBox2::CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
    // Here the low byte is cleared instead: 0x0305 becomes 0x0300.
    UIListBox::CreateAt(x, y, w, h, style & ~0xFF);
}

void UIChatHisBox::OnCreate(int32_t w, int32_t h) {
    // The vertical bar takes the full height at the right edge; the horizontal one stops a bar's
    // thickness short, so the two don't overlap in the corner.
    m_vBar = MakeHistoryBar<UIScrollBar2>(*this, w - kBarThickness, 0, UIScrollBar::ORIENT_VERTICAL, h);
    m_hBar = MakeHistoryBar<UIScrollBar2>(*this, 0, h - kBarThickness, UIScrollBar::ORIENT_HORIZONTAL,
                                          w - kBarThickness);
}

void UIChatHisBox2::OnCreate(int32_t w, int32_t h) {
    m_vBar = MakeHistoryBar<UIScrollBar>(*this, w - kBarThickness, 0, UIScrollBar::ORIENT_VERTICAL, h);
    m_hBar = MakeHistoryBar<UIScrollBar2>(*this, 0, h - kBarThickness, UIScrollBar::ORIENT_HORIZONTAL,
                                          w - kBarThickness);
}

void UIChatHisBox::Resize(int32_t w, int32_t h) {
    UIListBox::Resize(w, h);
    if (m_scrolling) {
        // A scrolling box goes to its last rows on a resize, wherever it stood before: 100 rows
        // with 10 visible and no extra rows give top row 90.
        m_topRow = GetItemCount() + m_extraRows - GetVisibleRows();
        if (m_vBar) {
            m_vBar->SetPos(m_topRow);
            m_vBar->Move(w - kBarThickness, 0);
            m_vBar->Invalidate();
        }
    } else {
        m_topRow = 0;
        if (m_vBar) m_vBar->SetPos(0);
    }
}

bool UIChatHisBox::Render(bool force) {
    LayOutPending();
    return UIListBox::Render(force);
}

void UIChatHisBox::SetShow(int32_t show) {
    m_show = show;
    if (show) Invalidate();
}

void UIChatHisBox::ClearItems() {
    // The queue is emptied first, so a row getter reached from the base clearing finds nothing to
    // lay out. The source lines stay, which lets Rewrap call this before it refills from them.
    m_pending.clear();
    UIListBox::ClearItems();
    m_lineColours.clear();
    m_lineExtras.clear();
}

int32_t UIChatHisBox::GetItemCount() const {
    // During a layout this returns at once, so IsAtBottom and FollowBottom count the rows made so
    // far.
    Settle();
    return UIListBox::GetItemCount();
}

const std::string& UIChatHisBox::GetItem(int32_t index) const {
    Settle();
    return UIListBox::GetItem(index);
}

const char* UIChatHisBox::GetLineExtra(int32_t index) const {
    Settle();
    if (index < 0 || static_cast<size_t>(index) >= m_lineExtras.size()) return nullptr;
    const std::string& extra = m_lineExtras[static_cast<size_t>(index)];
    // The pointer leads into m_lineExtras and is good only until the rows change.
    return extra.empty() ? nullptr : extra.c_str();
}

bool UIChatHisBox::IsAtBottom() const {
    // A box that doesn't scroll counts as being at its bottom, so it starts to follow new lines as
    // soon as it overflows.
    return !m_scrolling || m_topRow == GetItemCount() + m_extraRows - GetVisibleRows();
}

void UIChatHisBox::FollowBottom() {
    m_topRow = GetItemCount() + m_extraRows - GetVisibleRows();
    if (!m_vBar) return;
    m_vBar->SetPos(m_topRow);
    m_vBar->Invalidate();
}

void UIChatHisBox::AddLine(const char* text, uint32_t colour, const char* extra) {
    Queue(text, colour, extra, Layout::Line);
}

void UIChatHisBox::AddText(const char* text, uint32_t colour, const char* extra) {
    if (!text) return;
    // A text with links is queued as Line, because wrapping it with its tags still in could cut a
    // tag in two. The tags become labels first and the result is wrapped.
    Queue(text, colour, extra, CTagMgr::HasLinkTag(text) ? Layout::Line : Layout::Text);
}

void UIChatHisBox::AddPiece(const char* text, uint32_t colour, const char* extra) {
    if (!text) return;
    Queue(text, colour, extra, Layout::Piece);
}

void UIChatHisBox::Queue(const char* text, uint32_t colour, const char* extra, Layout layout) {
    // The limit is taken as at least 1, so the queue holds a line whenever pop_front runs, even
    // with a line limit of 0.
    if (static_cast<int32_t>(m_pending.size()) >= std::max(m_lineLimit, 1)) {
        // The waiting lines alone fill the history: the oldest of them and
        // every row laid out before them would go as the rest came in.
        m_pending.pop_front();
        if (!m_items.empty()) {
            m_layingOut = true;  // the clearing reads the rows: nothing is laid out meanwhile
            UIListBox::ClearItems();
            m_lineColours.clear();
            m_lineExtras.clear();
            RemoveLinkButtons();
            m_layingOut = false;
        }
    }
    m_pending.push_back(PendingLine{text ? text : "", colour, extra ? extra : "", layout});
    Invalidate();
}

void UIChatHisBox::LayOutPending() {
    if (m_layingOut || m_pending.empty()) return;
    m_layingOut = true;
    std::deque<PendingLine> lines;
    // The loop walks a list of its own: a line queued meanwhile goes to m_pending and waits for
    // the next layout.
    lines.swap(m_pending);
    for (const PendingLine& line : lines) {
        const char* extra = line.extra.c_str();
        switch (line.layout) {
            case Layout::Line: LayOutLine(line.text.c_str(), line.colour, extra); break;
            case Layout::Text: LayOutText(line.text.c_str(), line.colour, extra); break;
            case Layout::Piece: {
                const int32_t width = GetTextWidth(line.text.c_str(), static_cast<int32_t>(line.text.size()), 0,
                                                   kPieceFontHeight, false);
                // In a box 300 wide the bound is 280: a piece 280 wide stays one line, one of 281
                // is wrapped.
                if (width > m_w - kPieceMargin) LayOutText(line.text.c_str(), line.colour, extra);
                else LayOutLine(line.text.c_str(), line.colour, extra);
                break;
            }
        }
    }
    // Done while m_layingOut is still set, so reading the row count here can't start another
    // layout.
    UpdateScrollBar();
    m_layingOut = false;
}

void UIChatHisBox::LayOutLine(const char* text, uint32_t colour, const char* extra) {
    const std::string line = text ? text : "";
    // Must be read before rows are dropped or added: either changes the row count, and a view at
    // the bottom would no longer be recognised as such.
    const bool atBottom = IsAtBottom();
    if (UIListBox::GetItemCount() >= m_lineLimit) {
        // With 240 rows the oldest 120 go. The link buttons are shifted by the same count as the
        // rows, so that both keep matching.
        const int32_t half = UIListBox::GetItemCount() / 2;
        ShiftNaviLinkButtons(half);
        ShiftItemLinkButtons(half);
        DropOldestLines(half);
    }
    // One extra and one colour are stored here, for the first row of the line. Each branch below
    // must therefore add at least one item, and AddLinkRows stores the pair for further rows, or
    // the lists fall out of step.
    m_lineExtras.emplace_back(extra ? extra : "");
    m_lineColours.push_back(colour);
    // One of the two tags is enough to come here; AddItemLinkLine then shows a line that lacks the
    // other as plain text.
    if (line.find(kItemLinkOpenTag) != std::string::npos || line.find(kItemLinkCloseTag) != std::string::npos)
        AddItemLinkLine(line, colour);
    else if (CTagMgr::HasLinkTag(line.c_str()))
        AddNaviLinkLine(line, colour);
    else
        AddItem(line.c_str());
    if (m_scrolling && atBottom) FollowBottom();
    Invalidate();
}

void UIChatHisBox::LayOutText(const char* text, uint32_t colour, const char* extra) {
    if (!text) return;
    if (CTagMgr::HasLinkTag(text)) {
        LayOutLine(text, colour, extra);
        return;
    }
    std::vector<std::string> pieces;
    WrapColoredText(text, pieces, m_vBar ? m_w - kWrapMargin : m_w);
    // Each wrapped row repeats the extra text, so a double click on any of them reports it.
    // Continuation rows of link lines get an empty one instead.
    for (const std::string& piece : pieces) LayOutLine(piece.c_str(), colour, extra);
}

void UIChatHisBox::StoreSourceLine(const char* text, uint32_t colour, const char* extra) {
    // Stores the line without showing it. At the limit the display is rebuilt from the older
    // source lines before this one is added, so a caller has to store a line first and queue it
    // for display afterwards; the other way round the rebuild would discard it.
    if (static_cast<int32_t>(m_sourceLines.size()) >= m_lineLimit) DropOldestSourceLines();
    m_sourceLines.emplace_back(text ? text : "");
    m_sourceColours.push_back(colour);
    m_sourceExtras.emplace_back(extra ? extra : "");
}

void UIChatHisBox::Rewrap() {
    // The source lines wait for their layout like new ones: the history
    // trimmed at its limit is laid out when it is next shown, not here.
    ClearItems();
    // Buttons of the old rows have to go before the source lines are laid out again, as that makes
    // new ones.
    RemoveLinkButtons();
    for (size_t i = 0; i < m_sourceLines.size(); ++i) {
        const char* extra = m_sourceExtras[i].c_str();
        if (m_sourceLines[i].find(kItemLinkOpenTag) != std::string::npos)
            AddLine(m_sourceLines[i].c_str(), m_sourceColours[i], extra);
        else
            AddText(m_sourceLines[i].c_str(), m_sourceColours[i], extra);
    }
}

void UIChatHisBox::ResizeRewrap(int32_t w, int32_t h, bool rewrap) {
    // Kept because Resize changes the width. When the width differs and rewrap is set, the display
    // is rebuilt from the source lines alone, so a line never stored there disappears.
    const int32_t oldWidth = m_w;
    // A new width lays every line out again: what waits need not be laid
    // out at the old one first.
    if (w != oldWidth && rewrap) m_pending.clear();
    Resize(w, h);
    if (w != oldWidth && rewrap) Rewrap();
}

void UIChatHisBox::CopySourceLines(const UIChatHisBox* other) {
    if (other && other != this) {
        m_sourceLines = other->m_sourceLines;
        m_sourceColours = other->m_sourceColours;
        m_sourceExtras = other->m_sourceExtras;
    }
    // Runs for a null or identical source too, which then just lays out the box's own lines again.
    Rewrap();
}

std::string UIChatHisBox::MakeLinkLabel(const std::string& name) {
    // The name may take half the box: 150 pixels of 300, with the brackets on top.
    // KeepLinkLabelsWhole later finds labels by these brackets.
    return "<" + FitStringToWidth(name.c_str(), m_w / 2) + ">";
}

std::vector<std::string> UIChatHisBox::WrapLinkText(const std::string& text) {
    std::vector<std::string> lines;
    WrapColoredText(text.c_str(), lines, m_w - kWrapMargin);
    return lines;
}

void UIChatHisBox::KeepLinkLabelsWhole(std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Tested twice in each pass, because the splitting below can lengthen the list while it is
        // being walked.
        if (lines.size() > kKeepLabelsLineLimit) return;
        std::vector<std::string> pieces = WrapLinkText(lines[i]);
        if (pieces.size() >= 2) {
            // The first piece stays, middle pieces become lines of their own
            // after it, the last is carried into the next line.
            lines[i] = pieces.front();
            const std::string last = pieces.back();
            const size_t middle = pieces.size() - 2;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i + 1), pieces.begin() + 1,
                         pieces.begin() + 1 + static_cast<std::ptrdiff_t>(middle));
            const size_t next = i + 1 + middle;
            if (next < lines.size())
                lines[next] = last + lines[next];
            else
                lines.push_back(last);
        }
        if (lines.size() > kKeepLabelsLineLimit) return;
        // This reference is taken after the insertions, which may move the vector's storage.
        const std::string& line = lines[i];
        const size_t open = line.rfind('<');
        const size_t close = line.rfind('>');
        const bool unfinished = open != std::string::npos && (close == std::string::npos || open > close);
        // A label that starts its line cannot move whole: it stays cut. Moving
        // it would leave an empty line and cut it again on the next line, and
        // so on, a run of empty lines for one label wider than the box.
        if (unfinished && open > 0 && i + 1 < lines.size() && lines[i + 1].find('>') != std::string::npos) {
            // "sell <Bl" and "ade> now" become "sell " and "<Blade> now". The label is copied down
            // before the erase, since line refers to the very string being cut.
            lines[i + 1] = line.substr(open) + lines[i + 1];
            lines[i].erase(open);
        }
    }
}

void UIChatHisBox::AddItemLinkLine(const std::string& text, uint32_t colour) {
    if (text.find(kItemLinkOpenTag) == std::string::npos || text.find(kItemLinkCloseTag) == std::string::npos) {
        AddItem(text.c_str());
        return;
    }
    // The tags are turned into labels before wrapping, so the widths measured are those of the
    // text shown. The tagged original goes along for making the buttons.
    std::vector<std::string> rows = WrapLinkText(ConvertItemLinks(text));
    KeepLinkLabelsWhole(rows);
    AddLinkRows(rows, text, colour, true);
}

void UIChatHisBox::AddNaviLinkLine(const std::string& text, uint32_t colour) {
    if (!CTagMgr::HasLinkTag(text.c_str())) {
        AddItem(text.c_str());
        return;
    }
    std::vector<std::string> rows = WrapLinkText(CTagMgr::ReplaceNaviLink(text));
    KeepLinkLabelsWhole(rows);
    AddLinkRows(rows, text, colour, false);
}

void UIChatHisBox::AddLinkRows(const std::vector<std::string>& rows, const std::string& tagged, uint32_t colour,
                               bool items) {
    // Handed on by reference from row to row, so each row sees just the links that earlier rows
    // left; the rows must be taken in order.
    std::string rest = tagged;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = MakeRowLinkButtons(rows[i], rest, items);
        if (i > 0) {
            m_lineColours.push_back(colour);
            m_lineExtras.emplace_back();
        }
        AddItem(row.c_str());
    }
    // A line that wraps to nothing still holds its colour and extra: one row.
    if (rows.empty()) AddItem("");
}

void UIChatHisBox::DropOldestLines(int32_t count) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    DropFront(m_items, n);
    DropFront(m_lineColours, n);
    DropFront(m_lineExtras, n);
    // The selection and top row stay as they are: AddLine moves a view that
    // was at the bottom, and a click selects again.
    UpdateScrollBar();
}

void UIChatHisBox::DropOldestSourceLines() {
    // Halving at the limit of 240 leaves 120, so the costly rebuild comes once in 120 stored lines
    // rather than with each.
    const size_t half = m_sourceLines.size() / 2;
    DropFront(m_sourceLines, half);
    DropFront(m_sourceColours, half);
    DropFront(m_sourceExtras, half);
    Rewrap();
}

void UIChatHisBox::DrawnRows(int32_t& first, int32_t& last) const {
    first = m_topRow;
    // With 50 rows, 10 visible and 1 extra row, the bottom view has top row 41, and 41 + 10 - 1
    // ends at 50. The top row can be negative when fewer rows exist than fit, hence the lower
    // bound in the drawing loops.
    last = std::min(m_topRow + GetVisibleRows() - m_extraRows, GetItemCount());
}

bool UIChatHisBox::RightToLeft() const {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    return g_serviceType == static_cast<int32_t>(kRightToLeftService) && windows && windows->m_rightToLeft;
}

void UIChatHisBox::DrawRows(bool shadow) {
    int32_t first = 0, last = 0;
    DrawnRows(first, last);
    const bool rightToLeft = RightToLeft();
    for (int32_t row = std::max(first, 0); row < last; ++row) {
        const std::string& text = m_items[static_cast<size_t>(row)];
        const int32_t length = static_cast<int32_t>(text.size());
        const int32_t d = row - m_topRow;
        const uint32_t colour =
            static_cast<size_t>(row) < m_lineColours.size() ? m_lineColours[static_cast<size_t>(row)] : 0;
        int32_t shadowX = 3, textX = 2;
        if (rightToLeft) {
            // Lines up the text at the right: in a box 300 wide a text of 100 starts at 181 and
            // ends 19 pixels before the edge, its shadow one pixel further right.
            const int32_t width = GetTextWidth(text.c_str(), length, 0, 12, false);
            shadowX = m_w - width - 18;
            textX = m_w - width - 19;
        }
        // The shadow is drawn first, one pixel right of and below the text, so the text covers it.
        if (shadow) TextOut(shadowX, d * m_rowHeight + 4, text.c_str(), length, 0, 12, 0);
        TextOut(textX, d * m_rowHeight + 3, text.c_str(), length, 0, 12, colour);
        PlaceLinkButtons(row, last);
    }
}

void UIChatHisBox::OnDraw() {
    LayOutPending();
    ClearDC(controls::kColorKey);
    // Sent after the clearing and before the rows, so whatever the parent draws into the box at
    // this point lies under the text. A box at a negative position sends nothing.
    if (m_parent && m_x >= 0 && m_y >= 0) m_parent->SendMsg(this, kMsgRepainted, 0, 0, 0, 0);
    DrawRows(true);
}

// Just remembers the row for a double click; no repaint is needed, as this box doesn't draw its
// selection.
void UIChatHisBox::OnLBtnDown(int32_t x, int32_t y) { m_selected = HitTestItem(x, y); }

void UIChatHisBox::OnLBtnDblClk(int32_t, int32_t) {
    const char* extra = GetLineExtra(m_selected);
    if (m_selected != -1 && extra && m_parent)
        m_parent->SendMsg(this, controls::kMsgCommand, kExtraCommandId, reinterpret_cast<intptr_t>(extra), 0, 0);
}

// ---------------------------------------------------------------------------

uint32_t UIChatHisBox2::BackgroundFill() const {
    // Blue goes to the higher byte and red to the lowest, under full alpha: red 10, green 20, blue
    // 30 give 0xFF1E140A. Values above 255 lose their higher bits.
    return 0xFF000000u | static_cast<uint32_t>(m_bgBlue & 0xFF) << 16 | static_cast<uint32_t>(m_bgGreen & 0xFF) << 8 |
           static_cast<uint32_t>(m_bgRed & 0xFF);
}

void UIChatHisBox2::OnDraw() {
    LayOutPending();
    ClearDC(BackgroundFill());
    DrawRows(false);
}

void UIChatHisBox2::OnRBtnUp(int32_t x, int32_t y) {
    // The point is moved from the box's coordinates to the parent's: x = 5 in a box at 20 is
    // reported as 25.
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

// ---------------------------------------------------------------------------

void UIMemberListBox::OnDraw() {
    LayOutPending();
    ClearDC(BackgroundFill());
    int32_t first = 0, last = 0;
    DrawnRows(first, last);
    for (int32_t row = std::max(first, 0); row < last; ++row) {
        const std::string& text = m_items[static_cast<size_t>(row)];
        const int32_t d = row - m_topRow;
        // The bar goes under the text, so it must be filled first. With rows 14 high, the third
        // visible row is filled from y = 29 to 42 and its text starts at 31.
        if (row == m_selected) FillBox(0, d * m_rowHeight + 1, m_w, m_rowHeight, 0xFF000000u | kSelectedFill);
        const uint32_t colour =
            static_cast<size_t>(row) < m_lineColours.size() ? m_lineColours[static_cast<size_t>(row)] : 0;
        TextOut(2, d * m_rowHeight + 3, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, colour);
    }
}

void UIMemberListBox::OnLBtnDown(int32_t x, int32_t y) {
    m_selected = HitTestItem(x, y);
    Invalidate();
}

void UIMemberListBox::OnRBtnDown(int32_t x, int32_t y) {
    // The right press selects too, so that the row under the pointer is already chosen when the
    // release asks for the menu.
    m_selected = HitTestItem(x, y);
    Invalidate();
}

void UIMemberListBox::OnRBtnUp(int32_t, int32_t) {
    // Neither the box nor the row is passed, and the message is sent even when the press hit no
    // row.
    if (m_parent) m_parent->SendMsg(nullptr, kMsgMemberMenu, 0, 0, 0, 0);
}

void UIMemberListBox::OnMouseHover(int32_t x, int32_t y) {
    if (m_rowHeight <= 0 || y < 0) return;
    // With top row 5 and rows 14 high, y = 30 gives row 7, and its balloon is placed at y = 28,
    // the top of that row.
    const int32_t row = m_topRow + y / m_rowHeight;
    int32_t first = 0, last = 0;
    DrawnRows(first, last);
    if (row < first || row >= last) return;
    const std::string& text = m_items[static_cast<size_t>(row)];
    // A row gets a balloon only when its text is wider than the space left, which is 15 pixels
    // less while the scroll bar is in use.
    const int32_t room = m_scrolling ? m_w - 15 : m_w;
    if (GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false) > room)
        controls::ShowBalloonAt(*this, text, -4, (row - m_topRow) * m_rowHeight);
}
