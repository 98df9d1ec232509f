/*
 * Wraps a text into display lines and draws them with selection, caret, link buttons and scroll
 * bar. Each draw lays the text out anew, taking it from g_language while focused, and notes the
 * caret's place in its line and the neighbouring lines. The key handlers turn those notes into
 * byte moves, so they act on the layout of the last draw. Display lines keep their "\r\n", so
 * summing their sizes gives byte offsets; these run ahead of caret positions by the length of the
 * charset tag. Item link buttons are placed when the text is set, navigation link buttons at each
 * draw.
 */
#include "ui/controls/uieditctrl3.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/chatlinkbuttons.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitextbutton.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {
// The alpha byte of a colour packed with red lowest, green shifted by 8 and blue by 16.
constexpr uint32_t kEdit3Opaque = 0xFF000000u;
constexpr int32_t kEdit3TextX = 3;
// Taken off the width while no scroll bar shows: the text starts at 3, so 3 pixels stay free on
// the right as well.
constexpr int32_t kEdit3Margin = 6;
constexpr int32_t kEdit3BarRoom = 3;
constexpr int32_t kEdit3BarOffset = 10;
constexpr int32_t kEdit3SelectionHeight = 14;
constexpr int32_t kEdit3WheelLines = 3;
// The mail bodies draw their lines one pixel lower.
constexpr uint32_t kEdit3MailBodyId = 475;
constexpr uint32_t kEdit3MailReadBodyId = 488;
constexpr uint32_t kEdit3NaviLinkId = 422;
// Buttons scrolled out of view are parked at negative coordinates instead of being removed, since
// they are needed again when their row comes back.
constexpr int32_t kEdit3HiddenItem = -100;
constexpr int32_t kEdit3HiddenNavi = -1000;
constexpr int32_t kEdit3SelectionFallback[3] = {180, 200, 240};
constexpr std::string_view kEdit3ItemOpen = "<ITEML>";
constexpr std::string_view kEdit3ItemClose = "</ITEML>";
constexpr std::string_view kEdit3Break = "\r\n";

// The size is tested first because line.size() - 2 would wrap round to a huge value on a shorter
// line.
bool Edit3EndsWithBreak(const std::string& line) { return line.size() >= 2 && line.compare(line.size() - 2, 2, kEdit3Break) == 0; }

// For drawing and measuring only. The entries of m_lines must keep their break, or the byte
// offsets summed from their sizes would drift by 2 per paragraph.
std::string Edit3WithoutBreak(const std::string& line) {
    return Edit3EndsWithBreak(line) ? line.substr(0, line.size() - 2) : line;
}

bool Edit3ShiftDown() { return (platform::GetKeyState(platform::VK_SHIFT) & 0x8000) != 0; }

}  // namespace

UIEditCtrl3::UIEditCtrl3() = default;

UIEditCtrl3::~UIEditCtrl3() { ClearLines(); }

void UIEditCtrl3::ClearLines() {
    m_lines.clear();
    m_hardBreak.clear();
    m_previousLine.clear();
    m_nextLine.clear();
}

void UIEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto bar = std::make_unique<UIScrollBar3>();
    bar->CreateAt(w - kEdit3BarOffset, 0, UIScrollBar::ORIENT_VERTICAL, h);
    // The plain pointer is taken before the move empties the unique_ptr; from AddChild on, the
    // child list holds the bar and m_scrollBar merely refers to it.
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
}

void UIEditCtrl3::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (!m_scrollBar) return;
    m_scrollBar->Move(w - kEdit3BarOffset, 0);
    m_scrollBar->Resize(m_scrollBar->GetWidth(), h);
    // m_lineCount still belongs to the old width here; the next draw wraps the text again and
    // corrects the bar.
    UpdateScrollBar();
}

// Derives the scroll range from the last layout. With a height of 100 and lines of 16, 6 lines
// fit, so 9 lines leave an excess of 3 and the first line can run from 0 to 3. It also sets
// m_scrollActive, which TextWidth reads, so a change here alters the wrap width of the next
// layout.
void UIEditCtrl3::UpdateScrollBar() {
    const int32_t visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    int32_t excess = m_lineCount - visible;
    // One line more than fits needs no bar until the view leaves the top.
    if (excess == 1 && m_firstLine == 0) excess = 0;
    excess = std::max(excess, 0);
    m_scrollActive = excess > 0 ? 1 : 0;
    if (!m_scrollBar) return;
    if (excess == 0) {
        m_scrollBar->SetRange(0, visible, m_lineCount);
        // With nothing to scroll, a first line left over from a longer text would hide the top
        // lines.
        m_firstLine = 0;
    } else {
        m_scrollBar->SetRange(excess, visible, m_lineCount);
        m_scrollBar->SetPos(m_firstLine);
    }
    m_scrollBar->Invalidate();
}

void UIEditCtrl3::LimitText() { LimitTextRefillingInput(); }

// The groups hold bare pointers that DrawText and SetLinkColor follow without a check, so they are
// emptied in the same call that removes the buttons.
void UIEditCtrl3::ClearItemLinks() {
    for (auto& group : m_linkGroups)
        for (UIItemTagButton* button : group) RemoveChild(button, true);
    m_linkGroups.clear();
}

void UIEditCtrl3::SetText(const char* text) {
    // The copy is needed because the pointer may lead into this control's own text, which the base
    // call below replaces before the links are parsed. Null counts as an empty text.
    const std::string given = text ? text : "";
    // The buttons of the links of the text before would stand over the new one.
    ClearItemLinks();
    UIEditCtrl::SetText(given.c_str());
    // A closing tag alone is enough to start the parse, since that is also where stray tags are
    // cut out.
    if (given.find(kEdit3ItemOpen) != std::string::npos || given.find(kEdit3ItemClose) != std::string::npos)
        ParseItemLinks(given);
    if (m_parent) m_parent->Invalidate();
}

// Reaches just the item buttons that exist now. ParseItemLinks makes its buttons in
// kChatLinkColor, so the colour has to be set again after a SetText that brings new links.
void UIEditCtrl3::SetLinkColor(uint32_t colour) {
    for (auto& group : m_linkGroups)
        for (UIItemTagButton* button : group) {
            button->SetColors(colour, colour);
            button->SetCurrentColor(colour);
        }
}

// Depends on m_scrollActive as the last UpdateScrollBar left it. At a width of 200 the text gets
// 194 pixels without the bar, and 187 beside a bar 10 wide.
int32_t UIEditCtrl3::TextWidth() const {
    if (m_scrollActive && m_scrollBar) return m_w - kEdit3BarRoom - m_scrollBar->GetWidth();
    return m_w - kEdit3Margin;
}

int32_t UIEditCtrl3::LineWidth(const std::string& text, size_t n) { return PrefixWidth(text, static_cast<int32_t>(n)); }

// --- Layout -----------------------------------------------------------------

void UIEditCtrl3::LayOut(const std::string& laid, int32_t width) {
    m_lines.clear();
    m_hardBreak.clear();
    // Fills two parallel lists: m_hardBreak[i] tells whether m_lines[i] ends a paragraph. Whoever
    // inserts into one must insert into the other at the same index.
    WrapPlainText(laid.c_str(), m_lines, m_hardBreak, width);
    ReflowLines();
    // The extra line counts for scrolling but has no entry in m_lines, so loops over the lines
    // must use m_lines.size() and not m_lineCount.
    m_lineCount = static_cast<int32_t>(m_lines.size()) + (m_extraLine ? 1 : 0);
}

// Wraps lines that are still too wide, or became so when text was pushed into them from the line
// above. Text moves only downwards and the size is read anew on each pass, so a line that grows is
// measured again when the loop reaches it.
void UIEditCtrl3::ReflowLines() {
    const int32_t width = m_w - kEdit3Margin;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        std::vector<std::string> pieces;
        std::vector<bool> hard;
        WrapPlainText(m_lines[i].c_str(), pieces, hard, width);
        // For pieces A, B and C, A stays in place and B gets a line of its own. C goes in front of
        // the next line if the paragraph continues there, otherwise it becomes a new line.
        if (pieces.size() > 1) {
            const bool wasHard = m_hardBreak[i];
            m_lines[i] = pieces[0];
            // The paragraph's end moves away with the last piece, so the flag is cleared here and
            // handed on through wasHard.
            m_hardBreak[i] = false;
            // Past this index the overflow is dropped instead of handed down, which keeps the list
            // from growing without end.
            if (i > kMaxReflowLine) {
                m_hardBreak[i] = hard[0];
            } else {
                size_t at = i + 1;
                for (size_t k = 1; k + 1 < pieces.size(); ++k, ++at) {
                    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), pieces[k]);
                    m_hardBreak.insert(m_hardBreak.begin() + static_cast<std::ptrdiff_t>(at), false);
                }
                // The rest flows into the next line of the paragraph; a
                // paragraph's last line starts a line of its own.
                if (wasHard || at >= m_lines.size()) {
                    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), pieces.back());
                    m_hardBreak.insert(m_hardBreak.begin() + static_cast<std::ptrdiff_t>(at), wasHard);
                } else {
                    m_lines[at].insert(0, pieces.back());
                }
            }
        }
        // A label that opens on this line and closes on the next moves down
        // whole. Not across a paragraph end: the next paragraph's line would
        // take the "\r\n" in its middle. Nor from a line's start: a bracketed
        // text wider than a line would push itself down line after line,
        // leaving empty lines, until the reflow's line limit cut its tail off.
        if (i + 1 >= m_lines.size() || m_hardBreak[i]) continue;
        const std::string& line = m_lines[i];
        const size_t lastClose = line.rfind('>');
        // The search starts behind the last '>' so that labels closed on this line are passed
        // over. In "a <b> c <d" it finds the '<' at 8; if the next line is "e> f", that line
        // becomes "<de> f".
        const size_t open = line.find('<', lastClose == std::string::npos ? 0 : lastClose + 1);
        if (open == std::string::npos || open == 0 || m_lines[i + 1].find('>') == std::string::npos) continue;
        // This changes a string inside the vector and not the vector itself, so the reference
        // "line" stays valid, and substr has made its copy before the erase below.
        m_lines[i + 1].insert(0, line.substr(open));
        m_lines[i].erase(open);
    }
}

// --- Item links of a given text ---------------------------------------------

void UIEditCtrl3::ParseItemLinks(const std::string& text) {
    struct Label {
        size_t at;
        std::string label;
        std::string name;
        ITEM_RECORD item;
    };
    std::vector<Label> labels;
    std::string shown;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find(kEdit3ItemOpen, at);
        if (open == std::string::npos) {
            shown.append(text, at, std::string::npos);
            break;
        }
        shown.append(text, at, open - at);
        const size_t bodyStart = open + kEdit3ItemOpen.size();
        const size_t close = text.find(kEdit3ItemClose, bodyStart);
        if (close == std::string::npos) {
            // An unclosed link shows the rest as plain text without its tag.
            at = bodyStart;
            continue;
        }
        at = close + kEdit3ItemClose.size();
        Label link;
        if (!ItemFromLinkValues(DecodeItemLinkBody(std::string_view(text).substr(bodyStart, close - bodyStart)), link.item))
            continue;  // a link naming no known item is left out
        link.item.MakeFullName(link.name);
        link.label = MakeLinkLabel(*this, link.name, m_w / 2);
        // Taken before the label is appended, so it is the offset of the label's first byte in the
        // shown text, without the charset tag.
        link.at = shown.size();
        shown += link.label;
        labels.push_back(std::move(link));
    }
    for (size_t i = 0; i < shown.size(); ++i)  // closing tags without an opening one
        if (shown.compare(i, kEdit3ItemClose.size(), kEdit3ItemClose) == 0) shown.erase(i, kEdit3ItemClose.size());

    const std::string tag = g_language ? g_language->GetCharsetTag(0) : std::string();
    LayOut(tag + shown, TextWidth());
    UpdateScrollBar();
    // The bar's presence depends on the line count and the line count on the width, so a text that
    // needs the bar is wrapped again at the narrower width. Rows and x positions taken from the
    // wider layout would not fit what DrawText draws.
    if (m_scrollActive) LayOut(tag + shown, TextWidth());

    size_t lineStart = 0, next = 0;
    m_linkGroups.assign(m_lines.size(), {});
    for (size_t line = 0; line < m_lines.size(); ++line, lineStart = next) {
        next = lineStart + m_lines[line].size();
        for (Label& link : labels) {
            const size_t where = link.at + tag.size();
            // The range is half open, so a label belongs to one line only: with lines of 20 and 15
            // bytes, a label at 20 falls at the start of the second.
            if (where < lineStart || where >= next) continue;
            auto button = std::make_unique<UIItemTagButton>();
            button->SetItem(link.item);
            button->SetText(link.label.c_str(), kChatLinkColor, 0, 12, false, false);
            button->SetToolTip(link.name.c_str());
            button->SetId(kItemLinkButtonId);
            button->FitToWidth(button->GetTextWidth(link.label.c_str(), static_cast<int32_t>(link.label.size()), 0, 12,
                                                    false) + 1,
                               button->GetHeight());
            // The index in the whole layout, not the row on screen; DrawText subtracts m_firstLine
            // when it moves the button.
            button->m_rowIndex = static_cast<int32_t>(line);
            button->m_xInRow = LineWidth(m_lines[line], where - lineStart);
            m_linkGroups[line].push_back(button.get());
            AddChild(std::move(button));
        }
    }
    // The base method is named outright: this class's own SetText would remove the buttons just
    // made.
    UIEditCtrl::SetText(shown.c_str());
}

// --- Drawing ----------------------------------------------------------------

void UIEditCtrl3::OnDraw() {
    const int32_t rgb[3] = {m_backColor[0], m_backColor[1], m_backColor[2]};
    // Back colour {255, 128, 0} gives 0xFF0080FF.
    ClearDC(kEdit3Opaque | static_cast<uint32_t>(rgb[0] & 0xFF) | static_cast<uint32_t>(rgb[1] & 0xFF) << 8 |
            static_cast<uint32_t>(rgb[2] & 0xFF) << 16);
    DrawText();
    if (m_parent) m_parent->Invalidate();
}

// DrawText calls this for each line it draws. It moves the navigation buttons over their labels
// and keeps the caret out of those labels. A button is given its row when its label is found, so
// one whose last row has left the view is parked first.
void UIEditCtrl3::UpdateNaviLinksOnLine(size_t line, int32_t y, int32_t x0, int32_t firstDrawn, int32_t lastDrawn) {
    for (UINaviLinkButton* button : m_linkButtons)
        if (button->m_rowIndex < firstDrawn || button->m_rowIndex > lastDrawn) button->Move(kEdit3HiddenNavi, kEdit3HiddenNavi);
    const std::string& text = m_lines[line];
    if (text.find('<') == std::string::npos && text.find('>') == std::string::npos) return;
    // The caret position of the line's start in the text.
    size_t lineStart = 0;
    for (size_t i = 0; i < line; ++i) lineStart += m_lines[i].size();
    const size_t tagLength = g_language ? g_language->GetCharsetTag(0).size() : 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    // While window 264 is open, the caret is moved only if the focus lies on the control with the
    // id kEdit3MailBodyId.
    const bool mayStep = IsFocused() && g_language &&
                         !(windows && windows->GetWindow(264) && (!focus || focus->GetId() != kEdit3MailBodyId));
    // Collects the line with each label found exchanged for its button's link data.
    std::string cached;
    size_t from = 0;
    for (UINaviLinkButton* button : m_linkButtons) {
        if (button->GetId() != kEdit3NaviLinkId) continue;
        const std::string labelText = NaviLabelText(button->m_linkText);
        const std::string label = "<" + labelText + ">";
        // Buttons are matched in list order, each search starting behind the label found before,
        // so two links with equal labels on this line get one occurrence each.
        const size_t at = text.find(label, from);
        if (at == std::string::npos) continue;
        button->m_rowIndex = static_cast<int32_t>(line);
        button->Move(x0 + LineWidth(text, at) - 1, y);
        if (mayStep) {
            const int32_t c = g_language->GetCaret();
            const int32_t s = static_cast<int32_t>(lineStart + at) - static_cast<int32_t>(tagLength);
            const int32_t n = static_cast<int32_t>(labelText.size());
            // A label is crossed in one step. With s = 10 and n = 6 it covers 10 to 18 with its
            // brackets: a caret at 11, come from the left, jumps to 18, and one at 17, come from
            // the right, jumps to 10. Carets at 10 or 18 stay.
            if (c > s && c < s + n + 2) SetInputCaret(c < s + n / 2 + 1 ? s + n + 2 : s);
        }
        cached += text.substr(from, at - from) + button->m_linkText;
        from = at + label.size();
    }
    // A match leaves "from" at 2 or more because of the two brackets, so 0 means that no label was
    // found.
    if (from == 0) return;
    cached += text.substr(from);
    if (line < m_drawnLines.size()) m_drawnLines[line] = cached;
}

void UIEditCtrl3::DrawText() {
    // Lets TakeLinkText answer again; it gives the text once per draw.
    m_linkTextTaken = false;
    const bool focused = IsFocused() && g_language;
    if (focused) SyncFromInput();
    const std::string tag = g_language ? g_language->GetCharsetTag(0) : std::string();
    // Labels gone from the text lose their buttons; a half-deleted one goes whole.
    const std::string checked = m_text;
    // CheckNaviLink removes the button when it answers false, so the next one slides to index i
    // and i must not advance.
    for (size_t i = 0; i < m_linkButtons.size();)
        if (CheckNaviLink(i)) ++i;
    // Cutting out a half-deleted label changes the text and may move the caret, so both are pulled
    // again before the layout.
    if (focused && m_text != checked) SyncFromInput();
    LayOut(tag + m_text, TextWidth());

    const uint32_t now = platform::timeGetTime();
    // With 500 ms phases, a clock of 1200 gives 2 and shows the caret, 1700 gives 3 and hides it.
    const bool blinkOn = (now / kCaretBlinkMs) % 2 == 0;
    const int32_t x0 = kEdit3TextX;
    // The code below indexes the caret's line and m_hardBreak[0], so an empty layout has to leave
    // here.
    if (m_lines.empty()) {
        if (blinkOn && IsCaretAllowed()) TextOut(1, 0, "|", 1, 0, 12, m_textColor);
        m_textY = 0;
        m_firstLine = 0;
        UpdateScrollBar();
        return;
    }
    const int32_t visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    const int32_t count = static_cast<int32_t>(m_lines.size());
    const int32_t lastDrawn = std::min(m_firstLine + visible, count) - 1;
    const int32_t lineShift = m_id == kEdit3MailBodyId || m_id == kEdit3MailReadBodyId ? 1 : 0;
    // Both stay 0 without the focus, so no selection box is drawn then.
    int32_t lo = 0, hi = 0;
    if (focused) {
        int32_t anchor = 0, caret = 0;
        g_language->GetSelection(anchor, caret);
        // Selection positions do not count the charset tag, but the laid-out lines contain it,
        // hence the shift.
        lo = std::min(anchor, caret) + static_cast<int32_t>(tag.size());
        hi = std::max(anchor, caret) + static_cast<int32_t>(tag.size());
    }
    int32_t selection[3] = {kEdit3SelectionFallback[0], kEdit3SelectionFallback[1], kEdit3SelectionFallback[2]};
    if (CSkinMgr* skins = InstanceCSkinMgr()) skins->GetChipColor(6, 2, selection[0], selection[1], selection[2]);
    const uint32_t selectionColour = kEdit3Opaque | static_cast<uint32_t>(selection[0] & 0xFF) |
                                     static_cast<uint32_t>(selection[1] & 0xFF) << 8 |
                                     static_cast<uint32_t>(selection[2] & 0xFF) << 16;
    int32_t lineStart = 0;
    for (int32_t i = 0; i < m_firstLine && i < count; ++i) lineStart += static_cast<int32_t>(m_lines[i].size());
    for (int32_t i = std::max(m_firstLine, 0); i <= lastDrawn; ++i) {
        const std::string& line = m_lines[i];
        const std::string shown = Edit3WithoutBreak(line);
        const int32_t y = (i - m_firstLine) * m_lineHeight + lineShift;
        const int32_t lineEnd = lineStart + static_cast<int32_t>(shown.size());
        const int32_t a = std::max(lo, lineStart), b = std::min(hi, lineEnd);
        // A selection from 5 to 30 on a line covering 20 to 45 is cut to 20 and 30, and the box
        // runs between the widths of the line's first 0 and first 10 bytes. A line with nothing
        // but its break selected gets no box.
        if (lo != hi && a < b) {
            int32_t x = x0 + LineWidth(shown, static_cast<size_t>(a - lineStart));
            int32_t w = LineWidth(shown, static_cast<size_t>(b - lineStart)) - (x - x0);
            if (x < kEdit3TextX) {
                w -= kEdit3TextX - x;
                x = kEdit3TextX;
            }
            if (x < m_w && w > 0) FillBox(x, y, std::min(w, m_w - x), kEdit3SelectionHeight, selectionColour);
        }
        if (!shown.empty()) TextOut(x0, y, shown.c_str(), static_cast<int32_t>(shown.size()), 0, 12, m_textColor);
        if (static_cast<size_t>(i) < m_drawnLines.size())
            m_drawnLines[static_cast<size_t>(i)] = line;
        else
            m_drawnLines.push_back(line);
        UpdateNaviLinksOnLine(static_cast<size_t>(i), y, x0, m_firstLine, lastDrawn);
        // Adds the full size with the "\r\n", unlike lineEnd, to keep lineStart a true offset into
        // the text.
        lineStart += static_cast<int32_t>(line.size());
    }
    // Item buttons keep the row and x from ParseItemLinks; only the scroll position is applied
    // here.
    for (size_t line = 0; line < m_linkGroups.size(); ++line)
        for (UIItemTagButton* button : m_linkGroups[line]) {
            const int32_t row = button->m_rowIndex;
            if (row < m_firstLine || row > lastDrawn)
                button->Move(kEdit3HiddenItem, kEdit3HiddenItem);
            else
                button->Move(button->m_xInRow + x0 - 1, (row - m_firstLine) * m_lineHeight + lineShift);
        }

    // The caret's display line: where the bytes before the caret run out.
    const int32_t caretPos = static_cast<int32_t>(tag.size()) + (focused ? g_language->GetCaret() : m_caret);
    int32_t caretLine = -1, before = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length = static_cast<int32_t>(m_lines[i].size());
        const int32_t left = caretPos - before - length;
        // The end of a wrapped line and the start of the next are the same byte position. With 10
        // bytes in the first line, a caret at 10 stands at that line's end if m_caretAtLineEnd is
        // set, otherwise at the start of the second.
        if (left < 0 || (left == 0 && m_caretAtLineEnd)) {
            caretLine = i;
            break;
        }
        before += length;
    }
    if (caretLine < 0) {  // at the very end
        caretLine = count - 1;
        // The loop has added the last line as well, so it is taken off again to leave "before" at
        // that line's start.
        before -= static_cast<int32_t>(m_lines[caretLine].size());
    }
    // A line index here, read by MoveCaretVertically and by the End key.
    m_textY = caretLine;
    if (focused) {
        const std::string& line = m_lines[caretLine];
        const int32_t length = static_cast<int32_t>(line.size());
        // A changed length, as after typing, ends the user's scrolling and lets the view follow
        // the caret again.
        if (length != m_caretLineLength) {
            m_userScrolled = 0;
            m_caretLineLength = length;
        }
        int32_t shownLine = caretLine;
        int32_t offset = caretPos - before;
        bool afterBreak = false;
        // A caret behind a line's "\r\n" is drawn at the start of the row below, which may have no
        // entry in m_lines: with "ab\r\n" as the last line, shownLine equals count. Code using
        // shownLine as an index must check it first.
        if (offset >= length && m_hardBreak[caretLine]) {
            offset = 0;
            ++shownLine;
            afterBreak = true;
        }
        offset = std::clamp(offset, 0, length);
        m_caretOffset = offset;
        // Includes the two break bytes, so the End key has to take them off while a downward move
        // counts them.
        m_bytesToLineEnd = afterBreak ? 0 : length - offset;
        m_caretX = afterBreak ? 0 : LineWidth(line, static_cast<size_t>(offset));
        const std::string& composition = g_language->GetCompositionText();
        if (!composition.empty() && !afterBreak) {
            // The end of the composition is held before the break, so the measured width covers
            // text of this line only.
            const size_t end = std::min(static_cast<size_t>(offset) + composition.size(), Edit3WithoutBreak(line).size());
            const int32_t endX = LineWidth(line, end);
            const int32_t composingX = m_caretX;
            m_caretX = m_caretX + std::max(2, endX - m_caretX) + 2;
            m_caretOffset += 2;
            PlaceCandidateWindow(composingX);
            PlaceKeyStrokeWindow(endX);
        }
        // The view follows the caret in the frames that show it.
        const bool caretShown = blinkOn && IsCaretAllowed();
        if (caretShown)
            TextOut(x0 + m_caretX - 2, (shownLine - m_firstLine) * m_lineHeight, "|", 1, 0, 12, m_textColor);
        if (caretShown && !m_userScrolled) {
            if (m_movedUp) {
                if (shownLine < m_firstLine) m_firstLine = std::min(shownLine, m_lineCount - visible);
            } else if (m_movedDown) {
                if (shownLine > m_firstLine + visible - 1) m_firstLine = shownLine < visible ? 0 : shownLine - visible + 1;
            } else {
                // If all lines fit, the value set here does not last, because UpdateScrollBar at
                // the end puts the first line back to 0.
                m_firstLine = m_lineCount > visible ? m_lineCount - visible + (afterBreak ? 1 : 0) : shownLine;
                if (m_extraLine && m_firstLine > 0) --m_firstLine;
            }
            m_firstLine = std::max(m_firstLine, 0);
        }
        // Kept for MoveCaretVertically, which finds the target column in them; they stay empty
        // where there is no such line.
        m_previousLine.clear();
        m_nextLine.clear();
        if (count >= 2 && shownLine >= 1)
            m_previousLine = m_lines[static_cast<size_t>(std::min(shownLine - 1, count - 1))];
        else if (m_hardBreak[0] && shownLine >= 1)
            m_previousLine = m_lines[0];
        if (shownLine + 1 < count) m_nextLine = m_lines[static_cast<size_t>(shownLine + 1)];
    }
    UpdateScrollBar();
}

// --- Messages ---------------------------------------------------------------

void UIEditCtrl3::OnWheel(int32_t delta) {
    if (!m_scrollActive) return;
    // Goes through the scroll bar's own message, so the wheel shares the limits and the redraw in
    // ScrollBy.
    SendMsg(m_scrollBar, UIScrollBar::MSG_VSCROLL, delta < 0 ? kEdit3WheelLines : -kEdit3WheelLines);
}

intptr_t UIEditCtrl3::ScrollBy(int32_t delta) {
    // Without this, the next draw that shows the caret could pull the view back.
    m_userScrolled = 1;
    const int32_t visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    const int32_t old = m_firstLine;
    // The lower limit is applied last because m_lineCount - visible is negative when everything
    // fits: 4 lines with 6 visible give -2, raised to 0.
    m_firstLine = std::max(std::min(m_firstLine + delta, m_lineCount - visible), 0);
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_firstLine);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    return m_firstLine - old;
}

// The walk stops before the line's "\r\n": a caret between its two bytes
// would split the break at the next character typed.
int32_t UIEditCtrl3::ColumnOf(const std::string& line, int32_t target) {
    // Turns a pixel distance into a byte offset by adding up character widths from the line's
    // start; a target beyond the text gives the last position before the break.
    int32_t sum = 0;
    const char* start = line.c_str();
    const char* p = start;
    const char* end = start + line.size();
    while (p < end && *p != '\r' && *p != '\n') {
        const char* next = g_language ? g_language->CharNext(p) : p + 1;
        // If CharNext makes no progress or runs past the end, one byte is taken, so the loop is
        // sure to finish.
        if (next <= p || next > end) next = p + 1;
        const int32_t w = GetTextWidth(p, static_cast<int32_t>(next - p), 0, 12, false);
        // For a character from 20 to 28, a target of 23 gives the boundary before it, and 24,
        // being halfway, the one after it.
        if (sum + w > target) {
            // The nearer boundary: before the character only when strictly nearer.
            return static_cast<int32_t>((target - sum < sum + w - target ? p : next) - start);
        }
        sum += w;
        p = next;
    }
    return static_cast<int32_t>(p - start);
}

// The text-input object moves by bytes, so a row up or down is worked out as a byte distance from
// the notes of the last draw. An edit of m_caretOffset, m_caretX or m_bytesToLineEnd in DrawText
// therefore changes these moves too.
void UIEditCtrl3::MoveCaretVertically(bool up) {
    if (!g_language) return;
    m_caretAtLineEnd = 0;
    const int32_t count = static_cast<int32_t>(m_lines.size());
    const bool oneHardLine = count == 1 && m_hardBreak[0];
    const bool acts = up ? count >= 2 || oneHardLine
                         : (count >= 2 && m_textY < count - 1) || (oneHardLine && m_bytesToLineEnd > 0);
    if (!acts) return;
    int32_t anchor = 0, caret = 0;
    g_language->GetSelection(anchor, caret);
    // Going up right after down, or the reverse, reuses the same distance: 11 bytes down from 5
    // lands on 16, and 11 back returns to 5. Measuring again could miss the old column if the row
    // between was shorter.
    const bool reuse = m_vMoveLength > 0 && caret == m_vMoveCaret && (up ? !m_movedUp : !m_movedDown);
    int32_t length = m_vMoveLength;
    if (!reuse) {
        if (up) {
            const int32_t c = m_caretOffset > 0 ? ColumnOf(m_previousLine, m_caretX) : 0;
            // With 12 bytes in the line above, the caret 5 bytes into its own and column 4 as
            // target, this is 12 + 5 - 4 = 13. On the first row the line above is empty, so the
            // caret goes to the row's start.
            length = static_cast<int32_t>(m_previousLine.size()) + m_caretOffset - c;
        } else {
            const int32_t c = m_nextLine.empty() ? 0 : ColumnOf(m_nextLine, m_caretX);
            // The rest of this line plus the target column: 7 bytes left and column 4 make 11.
            length = c + m_bytesToLineEnd;
        }
        if (up) m_movedDown = 0;
        else m_movedUp = 0;
    }
    if (up) {
        g_language->MoveCaretLeftBy(length);
        m_movedUp = 1;
        // A caret landing at the end of a wrapped line must count for that line; otherwise the
        // next draw would show it at the start of the line it came from.
        m_caretAtLineEnd = 1;
    } else {
        g_language->MoveCaretRightBy(length);
        m_movedDown = 1;
    }
    g_language->GetSelection(m_anchor, m_caret);
    m_vMoveCaret = m_caret;
    m_vMoveLength = length;
}

// Makes a "\r\n" behave as one character for the caret and for deletion. Resetting the remembered
// vertical move first means that a later up or down is measured afresh.
intptr_t UIEditCtrl3::OnKeyDown(uint32_t key) {
    m_vMoveLength = 0;
    m_vMoveCaret = -1;
    if (!g_language) return kKeyHandled;
    const std::string& text = g_language->GetText();
    const int32_t caret = g_language->GetCaret();
    int32_t anchor = 0, ignored = 0;
    g_language->GetSelection(anchor, ignored);
    // Both tests are made before a key is passed on, because passing it on changes the text and
    // the caret they look at.
    const bool afterBreak = caret >= 2 && text.compare(static_cast<size_t>(caret) - 2, 2, kEdit3Break) == 0;
    const bool beforeBreak = caret >= 0 && static_cast<size_t>(caret) + 2 <= text.size() &&
                             text.compare(static_cast<size_t>(caret), 2, kEdit3Break) == 0;
    switch (key) {
        case platform::VK_BACK:
            // The character message that follows deletes the other byte. With
            // a selection that message deletes the selection alone, so no
            // byte is taken here.
            if (afterBreak && anchor == caret) g_language->OnChar(platform::VK_BACK);
            break;
        case platform::VK_END: {
            const int32_t breakBytes = m_textY < static_cast<int32_t>(m_hardBreak.size()) && m_hardBreak[m_textY] ? 2 : 0;
            // With 7 bytes left including the break, the caret moves 5 and stops in front of the
            // "\r\n".
            g_language->MoveCaretRightBy(std::max(m_bytesToLineEnd - breakBytes, 0));
            m_caretAtLineEnd = 1;
            break;
        }
        case platform::VK_HOME: g_language->MoveCaretLeftBy(m_caretOffset); break;
        case platform::VK_LEFT:
            g_language->OnKeyDown(key);
            if (afterBreak) g_language->OnKeyDown(key);
            break;
        case platform::VK_RIGHT:
            g_language->OnKeyDown(key);
            if (beforeBreak) g_language->OnKeyDown(key);
            break;
        case platform::VK_DELETE:
            // A line break goes whole, as with Backspace.
            if (beforeBreak && anchor == caret) g_language->OnKeyDown(key);
            g_language->OnKeyDown(key);
            break;
        case platform::VK_INSERT:
        case 'C':
        case 'V':
        case 'X': g_language->OnKeyDown(key); break;
        // Other keys do nothing here but are still answered as handled.
        default: break;
    }
    return kKeyHandled;
}

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    const int32_t visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    switch (message) {
        case MSG_DEFAULT_ACTION:
            // With the extra line, Enter goes to the parent as its default action and Shift+Enter
            // starts a new line; without it, Enter itself starts a new line.
            if (m_extraLine && !Edit3ShiftDown()) {
                if (m_parent) m_parent->SendMsg(this, MSG_DEFAULT_ACTION, 0, 0, 0, 0);
            } else if (g_language) {
                g_language->InsertText("\r\n");
            }
            return 0;
        case UIScrollBar::MSG_VSCROLL: return ScrollBy(static_cast<int32_t>(wparam));
        // A page is one row short of the view, so with 6 rows visible it moves 5 and one row stays
        // on screen.
        case UIScrollBar::MSG_VPAGE_BACK: return ScrollBy(1 - visible);
        case UIScrollBar::MSG_VPAGE_FORWARD: return ScrollBy(visible - 1);
        case MSG_CARET_UP:
        case MSG_CARET_DOWN:
            MoveCaretVertically(message == MSG_CARET_UP);
            return 0;
        case MSG_KEY_DOWN: return OnKeyDown(static_cast<uint32_t>(wparam));
        default: return UIEditCtrl::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

std::string UIEditCtrl3::TakeLinkText() {
    // A second call before the next draw gets an empty string, which a caller must not take for an
    // empty text.
    if (m_linkTextTaken) return std::string();
    m_linkTextTaken = true;
    m_drawnLines.clear();
    const std::string& text = GetText();
    std::string out;
    size_t from = 0;
    for (UINaviLinkButton* button : m_linkButtons) {
        if (button->GetId() != kEdit3NaviLinkId) continue;
        const std::string label = "<" + NaviLabelText(button->m_linkText) + ">";
        // The search runs through the whole text in list order, and a link whose label is not
        // found is left out. "see <Town> now" becomes "see ", the link data, then " now".
        const size_t at = text.find(label, from);
        if (at == std::string::npos) continue;
        out += text.substr(from, at - from) + button->m_linkText;
        from = at + label.size();
    }
    // With no link found, "from" is still 0 and the whole text is returned as it stands.
    return out + text.substr(from);
}
