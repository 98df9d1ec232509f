/*
 * Turns mark-up text into wrapped list rows and lays a button over each link label. AddText strips
 * the tags, adds the rows, then has MakeLinks search the unstripped text and place each label by
 * its byte offset among the rows just added. That works only while ShownText and LinkSearchText
 * agree on every byte but the colour escapes, which the offset code skips. Scroll messages pass
 * through SendMsg so that PlaceLinkButtons can move the buttons along, and a button's click comes
 * back as message 98 to RunLink. OnDraw takes its starting colour from a per-row cache that lasts
 * until ClearItems.
 */
#include "ui/controls/uitextviewer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/controls/linkactions.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/skinmgr.h"
#include "ui/uitext.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

struct ViewerLinkTags {
    int32_t kind;
    const char* open;
    const char* close;
};
// The makers run in this order.
constexpr ViewerLinkTags kViewerLinkTags[] = {
    {linkaction::kItem, "<ITEM>", "</ITEM>"},     {linkaction::kUrl, "<URL>", "</URL>"},
    {linkaction::kNavi, "<NAVI>", "</NAVI>"},     {linkaction::kTipbox, "<TIPBOX>", "</TIPBOX>"},
    {linkaction::kQuest, "<QUEST>", "</QUEST>"},
};

// The bytes of a row that are not colour escapes.
int32_t ShownLength(const std::string& row) {
    const char* p = row.data();
    const char* end = p + row.size();
    int32_t length = 0;
    while (p < end) {
        if (uitext::IsColorEscape(p, end)) {
            p += uitext::kColorCodeLength;
            continue;
        }
        ++p;
        ++length;
    }
    return length;
}

// The row's bytes before its shown offset, escapes left out.
std::string ShownPrefix(const std::string& row, int32_t offset) {
    const char* p = row.data();
    const char* end = p + row.size();
    std::string out;
    // The width of this prefix becomes a label's x, so escapes, which draw nothing, must not be in
    // it. An offset past the end gives the whole row.
    while (p < end && static_cast<int32_t>(out.size()) < offset) {
        if (uitext::IsColorEscape(p, end)) {
            p += uitext::kColorCodeLength;
            continue;
        }
        out += *p++;
    }
    return out;
}

}  // namespace

UITextViewer::UITextViewer() {
    m_rowHeight = kRowHeight;
    int32_t red = 255, green = 255, blue = 255;
    // Without a skin manager the background stays white. Red 255, green 128 and blue 0 pack to
    // 0xFF0080FF, red in the lowest byte.
    if (CSkinMgr* skins = InstanceCSkinMgr()) skins->GetChipColor(18, 2, red, green, blue);
    m_backgroundColour = 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 |
                         static_cast<uint32_t>(green & 0xFF) << 8 | static_cast<uint32_t>(red & 0xFF);
}

UITextViewer::~UITextViewer() = default;

void UITextViewer::ClearItems() {
    UIListBox::ClearItems();
    // The buttons are children of the viewer and m_links holds bare pointers to them, so both go
    // together. The colour cache is indexed by row and would give new rows the old colours if it
    // stayed.
    for (const LinkEntry& link : m_links) RemoveChild(link.button, true);
    m_links.clear();
    m_rowColours.clear();
    Invalidate();
}

std::string UITextViewer::UnescapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end and any other pair are copied as they stand. Doubling the
        // backslash before an n does not protect it: the first is copied and the second still
        // forms the line break.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
            out += text[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only splits and stores nothing: "a,,b" gives three parameters, the middle one empty, and "a,"
// gives two.
std::vector<std::string> UITextViewer::SetLinkParams(const std::string& text) {
    std::vector<std::string> params;
    // An empty parameter text gives a link without parameters.
    if (text.empty()) return params;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        params.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return params;
        start = comma + 1;
    }
}

// Colour escapes stay in, since drawing needs them. A step added here needs its match in
// LinkSearchText, or labels after the changed bytes get their buttons in the wrong place.
std::string UITextViewer::ShownText(const std::string& unescaped) const {
    std::string shown = StripUrlTag(unescaped.c_str());
    shown = StripNaviTag(shown.c_str());
    shown = StripTipboxTag(shown.c_str());
    shown = StripItemTag(shown.c_str());
    shown = StripInfoTag(shown.c_str());
    shown = UINewChatWnd::ConvertChatTagsIfOpen(shown);
    shown = CTagMgr::ReplaceNaviLink(shown);
    return StripQuestTag(shown.c_str());
}

std::string UITextViewer::LinkSearchText(const std::string& unescaped, int32_t kind) {
    std::string text = RemoveColorCodes(unescaped.c_str());
    for (const ViewerLinkTags& tags : kViewerLinkTags)
        if (tags.kind != kind) text = StripTag(text.c_str(), tags.open, tags.close);
    // The same conversions as the shown text, so that offsets agree with it.
    return CTagMgr::ReplaceNaviLink(UINewChatWnd::ConvertChatTagsIfOpen(text));
}

void UITextViewer::FindTaggedLinks(const std::string& text, const char* openTag, const char* closeTag,
                                   std::vector<TagSection>& sections) {
    std::vector<TagSection> found;
    ExtractTagSections(text.c_str(), openTag, closeTag, found);
    // A link section is its label, "<INFO>", the parameters (maybe none) and
    // "</INFO>"; a section without the "<INFO>" marker is no link.
    const std::string info = "<INFO>";
    size_t open = text.find(openTag);
    // Walks the opening tags in step with the found sections, counting on ExtractTagSections to
    // return one for each tag in text order.
    for (TagSection& section : found) {
        if (open == std::string::npos) break;
        const size_t body = open + std::strlen(openTag);
        const size_t close = text.find(closeTag, body);
        const size_t marker = text.find(info, body);
        // The first marker after the opening tag may belong to a later section, so it counts only
        // if it stands before this section's closing tag. If no closing tag follows, close is npos
        // and any marker found passes.
        if (marker != std::string::npos && marker < close) sections.push_back(std::move(section));
        open = close == std::string::npos ? close : text.find(openTag, close + std::strlen(closeTag));
    }
}

std::pair<int32_t, int32_t> UITextViewer::LocateTextOffset(int32_t offset, int32_t count) {
    const int32_t total = GetItemCount();
    const int32_t first = std::max(total - count, 0);
    int32_t start = 0;
    for (int32_t line = first; line < total; ++line) {
        const std::string& row = m_items[static_cast<size_t>(line)];
        const int32_t length = ShownLength(row);
        // With rows of 6 and 5 shown bytes, offset 8 lies 8 - 6 = 2 bytes into the second row.
        // Nothing is added for the break between rows, and an empty row never matches.
        if (offset >= start && offset < start + length) {
            const std::string prefix = ShownPrefix(row, offset - start);
            return {line, GetTextWidth(prefix.c_str(), static_cast<int32_t>(prefix.size()), 0, 12, false) + 2};
        }
        start += length;
    }
    return {0, 0};
}

// A text with link tags must be in a writable buffer, for it is overwritten here. With
// kOutlineLineBytes, lineBytes is a mode switch rather than a width, and no link buttons are made.
void UITextViewer::AddText(char* text, int32_t lineBytes, bool roomForBar, bool pixelWrap) {
    if (!text) return;
    std::vector<std::string> lines;
    if (lineBytes == kOutlineLineBytes) {
        SplitTextByWidth(text, lines, kOutlineWrapBytes);
        for (const std::string& line : lines) AddItem(line.c_str());
        m_outlineMode = 1;
        Invalidate();
        return;
    }
    if (lineBytes == 0) lineBytes = kDefaultLineBytes;
    const bool links = HasLinkTag(text);
    std::string unescaped;
    std::string shown = text;
    if (links) {
        unescaped = UnescapeLineBreaks(text);
        // The caller's buffer holds the unescaped text from now on (never longer).
        std::memcpy(text, unescaped.c_str(), unescaped.size() + 1);
        shown = ShownText(unescaped);
    }
    if (pixelWrap) {
        // A viewer 200 wide with a bar of 13 wraps at 200 - 4 - 15 = 181 pixels; lineBytes plays
        // no part.
        int32_t width = m_w - 4;
        if (roomForBar && m_vBar) width -= m_vBar->GetWidth() + 2;
        WrapColoredText(shown.c_str(), lines, width);
    } else {
        SplitTaggedTextByWidth(shown.c_str(), lines, lineBytes, roomForBar);
    }
    for (const std::string& line : lines) AddItem(line.c_str());
    if (links) {
        const int32_t count = static_cast<int32_t>(lines.size());
        // The rows must already be in the list, since labels are located in its last count rows.
        for (const ViewerLinkTags& tags : kViewerLinkTags) MakeLinks(unescaped, count, tags.kind);
    }
    // The flag holds for the whole viewer: the text added last decides how all rows are drawn.
    m_outlineMode = 0;
    Invalidate();
}

std::vector<UITextViewer::LabelPiece> UITextViewer::LabelPieces(int32_t offset, const std::string& label,
                                                               int32_t count, bool split) {
    std::vector<LabelPiece> pieces;
    const auto [line, x] = LocateTextOffset(offset, count);
    if (!split) {
        pieces.push_back({line, x, label});
        return pieces;
    }
    // One piece per display line the label runs through; what runs past the
    // last line stays with the last piece.
    const int32_t total = GetItemCount();
    const int32_t end = offset + static_cast<int32_t>(label.size());
    int32_t start = 0;
    for (int32_t l = std::max(total - count, 0); l < total && start < end; ++l) {
        const std::string& row = m_items[static_cast<size_t>(l)];
        const int32_t length = ShownLength(row);
        // Rows of 10 shown bytes and a 6-byte label at offset 7 give two pieces: bytes 7 to 9 on
        // the first row, then 10 to 12 at the start of the second.
        const int32_t from = std::max(offset, start), to = std::min(end, start + length);
        if (from < to) {
            const std::string prefix = ShownPrefix(row, from - start);
            const int32_t pieceX = GetTextWidth(prefix.c_str(), static_cast<int32_t>(prefix.size()), 0, 12, false) + 2;
            pieces.push_back({l, pieceX, label.substr(static_cast<size_t>(from - offset),
                                                      static_cast<size_t>(to - from))});
        }
        start += length;
    }
    if (pieces.empty()) {
        pieces.push_back({line, x, label});
    } else if (start < end) {
        // A 10-byte label at offset 15 in 20 shown bytes has used 5, and the other 5 join the last
        // piece.
        const size_t used = static_cast<size_t>(std::max(start - offset, 0));
        if (used < label.size()) pieces.back().caption += label.substr(used);
    }
    return pieces;
}

void UITextViewer::MakeLinks(const std::string& unescaped, int32_t count, int32_t kind) {
    const ViewerLinkTags* tags = nullptr;
    for (const ViewerLinkTags& t : kViewerLinkTags)
        if (t.kind == kind) tags = &t;
    if (!tags || count <= 0) return;
    std::vector<TagSection> sections;
    FindTaggedLinks(LinkSearchText(unescaped, kind), tags->open, tags->close, sections);
    bool made = false;
    // Only tip box labels are split, and only when asked for; each piece gets its own button and
    // the full parameters, so a click on any of them runs the link.
    const bool split = m_splitTipLabels != 0 && kind == linkaction::kTipbox;
    for (const TagSection& section : sections) {
        for (const LabelPiece& piece : LabelPieces(section.position, section.display, count, split)) {
            LinkEntry entry;
            entry.kind = kind;
            entry.line = piece.line;
            entry.x = piece.x;
            entry.params = SetLinkParams(section.info);
            auto button = MakeLinkButton(piece.caption, kind, entry.params);
            // The pointer is taken before the button is handed to AddChild, for the unique_ptr is
            // empty after the move. At y -100 the button waits outside the view until it is
            // placed.
            entry.button = button.get();
            button->Move(entry.x, -100);
            AddChild(std::move(button));
            m_links.push_back(std::move(entry));
            made = true;
        }
    }
    // Moving by 0 scrolls nothing but goes through SendMsg to PlaceLinkButtons, which puts the new
    // buttons on their rows.
    if (made) SendMsg(m_vBar, UIScrollBar::MSG_VSCROLL, 0);
}

void UITextViewer::PlaceLinkButtons(int32_t offsetBefore) {
    const int32_t top = m_topRow;
    const int32_t visible = (m_rowHeight > 0 ? m_h / m_rowHeight : 0) - m_extraRows;
    for (LinkEntry& link : m_links) {
        if (link.line < top || link.line >= top + visible) {
            link.button->Enable(false);
            continue;
        }
        link.button->Enable(true);
        // A button follows the horizontal scroll by what this message moved it.
        link.x = link.button->GetX() + offsetBefore - m_hOffset;
        link.button->Move(link.x, (link.line - top) * m_rowHeight + 3);
    }
}

// Links are found by button address, so a sender that is not in m_links does nothing.
void UITextViewer::RunLink(UIWindow* sender) {
    if (!sender) return;
    for (const LinkEntry& link : m_links) {
        if (link.button != sender) continue;
        // A quest link runs even without parameters (its quest number reads as 0).
        if (link.kind == linkaction::kQuest)
            linkaction::ShowQuestLink(link.params.empty() ? std::vector<std::string>{std::string()} : link.params);
        else if (link.kind == linkaction::kNavi && !link.params.empty())
            linkaction::StartNaviLink(link.params, linkaction::ThresholdSwitches);
        else if (!link.params.empty())
            linkaction::Run(link.kind, link.params);
        return;
    }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    switch (message) {
        case MSG_ADD_TEXT:
            AddText(reinterpret_cast<char*>(wparam), static_cast<int32_t>(lparam), x != 0, y != 0);
            return 0;
        case MSG_SELECT_UP:
        case MSG_SELECT_DOWN:
            if (m_scrolling) SendMsg(m_vBar, UIScrollBar::MSG_VSCROLL, message == MSG_SELECT_UP ? -1 : 1);
            return 0;
        case MSG_LINK: RunLink(sender); return 0;
        default: break;
    }
    // The range test relies on the scroll messages having consecutive values between these two.
    if (message >= UIScrollBar::MSG_VSCROLL && message <= UIScrollBar::MSG_HPAGE_FORWARD) {
        // Read before the base class handles the message, which may change m_hOffset; the
        // difference is how far the buttons move sideways.
        const int32_t offsetBefore = m_hOffset;
        const intptr_t moved = UIListBox::SendMsg(sender, message, wparam, lparam, x, y);
        PlaceLinkButtons(offsetBefore);
        return moved;
    }
    return UIListBox::SendMsg(sender, message, wparam, lparam, x, y);
}

uint32_t UITextViewer::ColourAtRow(int32_t row) {
    if (m_rowColours.empty()) m_rowColours.push_back(0);
    // Entry r is the colour at the start of row r, found by scanning row r - 1, where the last
    // escape wins. A red escape in row 0 makes entry 1 red, and later entries too until another
    // escape comes. The row must not exceed the item count, because the scan reads every row
    // before it.
    while (static_cast<int32_t>(m_rowColours.size()) <= row) {
        const size_t index = m_rowColours.size() - 1;
        uint32_t colour = m_rowColours[index];
        const std::string& text = m_items[index];
        const char* end = text.data() + text.size();
        for (const char* p = text.data(); p < end; ++p)
            if (uitext::IsColorEscape(p, end)) colour = uitext::EscapeColour(p);
        m_rowColours.push_back(colour);
    }
    return m_rowColours[static_cast<size_t>(row)];
}

void UITextViewer::OnDraw() {
    if (m_transparent) {
        ClearDC(controls::kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(m_backgroundColour);
    }
    const int32_t divisor = m_rowHeight - m_extraRows;
    const int32_t count = GetItemCount();
    const int32_t last = std::min(m_topRow + m_h / (divisor != 0 ? divisor : 1), count);
    // Besides the empty list, this keeps ColourAtRow from reading past m_items when m_topRow lies
    // beyond the rows.
    if (m_topRow >= last) return;
    uint32_t colour = ColourAtRow(m_topRow);
    for (int32_t r = m_topRow; r < last; ++r) {
        const std::string& row = m_items[static_cast<size_t>(r)];
        const int32_t y = (r - m_topRow) * m_rowHeight + 4;
        const int32_t length = static_cast<int32_t>(row.size());
        if (m_outlineMode)
            TextOutWithOutline(3, y, row.c_str(), length, 0, 0xFFFFFF, 0, 12);
        else if (m_colouredBackgroundText)
            TextOutWithColorCodes(3, y, row.c_str(), length, colour, m_backgroundColour & 0xFFFFFF, 0, 12,
                                  m_textWeight != 0);
        else
            TextOutWithColorCodesBk(3, y, row.c_str(), length, colour, 0, 12, false);
    }
}
