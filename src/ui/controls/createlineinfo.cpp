/*
 * Turns mark-up text into placed element windows in three passes, all run from the constructor.
 * The scan offers each position of m_text to the colour, link, style and plain character parsers
 * in turn, which update the current style and append to m_runs. BuildLines then wraps the runs at
 * the line width, carrying the position x from run to run, and fills m_lines. The last pass moves
 * the elements into place once the height of each line is known. m_newRun links the parsers: a
 * style change or a finished run sets it, and the next non-space character then starts a new run.
 */
#include "ui/controls/createlineinfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/textutil.h"
#include "ui/controls/linecuttertext.h"
#include "ui/controls/tagmgr.h"
#include "ui/uitext.h"
#include "ui/uiwindow.h"

namespace {

// The opening tags include their '>', so "<ITEM>" cannot match the start of "<ITEML>" and the
// order of the table does not decide between them.
struct LinkTagPair {
    const char* open;
    const char* close;
    int32_t kind;
};
// Tried in this order at a '<'.
constexpr LinkTagPair kLinkTags[] = {
    {"<URL>", "</URL>", CCreateLineInfo::KIND_URL},         {"<ITEM>", "</ITEM>", CCreateLineInfo::KIND_ITEM},
    {"<ITEML>", "</ITEML>", CCreateLineInfo::KIND_ITEML},   {"<NAVI>", "</NAVI>", CCreateLineInfo::KIND_NAVI},
    {"<NAVIL>", "</NAVIL>", CCreateLineInfo::KIND_NAVIL},   {"<MSG>", "</MSG>", CCreateLineInfo::KIND_MSG},
    {"<QUEST>", "</QUEST>", CCreateLineInfo::KIND_QUEST},   {"<TIPBOX>", "</TIPBOX>", CCreateLineInfo::KIND_TIPBOX},
};
constexpr const char* kInfoOpenTag = "<INFO>";
constexpr const char* kInfoCloseTag = "</INFO>";

// The result has the same length as the input, so a position found in the upper-case copy is also
// valid in the original text.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Every piece between commas, empty ones included; none for an empty text.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // The last piece has no comma after it: "a,,b" gives "a", "" and "b", and "a," gives "a"
        // and "". Parameters therefore keep their positions when one is left empty.
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// The style flags seed the same counters that the tags use: 1 is bold, 256 italic, 257 both. A
// single </B> in the text thus ends a bold that came from the flags.
CCreateLineInfo::CCreateLineInfo(UIWindow* viewer, const char* text, int32_t lineWidth, int32_t lineGap,
                                 uint32_t colour, int32_t size, int32_t styleFlags, bool outline,
                                 uint32_t outlineColour)
    : m_viewer(viewer),
      m_lineWidth(lineWidth),
      m_lineGap(lineGap),
      m_boldCount((styleFlags & 0xFF) != 0 ? 1 : 0),
      m_italicCount(styleFlags > 255 ? 1 : 0),
      m_defaultSize(size),
      m_size(size),
      m_defaultColour(colour),
      m_colour(colour),
      m_outline(outline),
      m_outlineColour(outlineColour),
      m_text(text ? text : "") {
    if (viewer && text) Build();
}

// Defined here because the header only declares UIWindow, and destroying the owned elements needs
// the complete type.
CCreateLineInfo::~CCreateLineInfo() = default;

// The pointers are borrowed: they stay valid only while the layout, or whoever called TakeLines,
// keeps the elements alive.
std::vector<std::vector<UIWindow*>> CCreateLineInfo::GetLines() const {
    std::vector<std::vector<UIWindow*>> lines;
    lines.reserve(m_lines.size());
    for (const Line& line : m_lines) {
        std::vector<UIWindow*>& out = lines.emplace_back();
        for (const auto& element : line) out.push_back(element.get());
    }
    return lines;
}

// The exchange leaves m_lines empty, so a later GetLines or second TakeLines returns no lines. The
// runs stay available.
std::vector<CCreateLineInfo::Line> CCreateLineInfo::TakeLines() { return std::exchange(m_lines, {}); }

void CCreateLineInfo::Build() {
    // Must come before the scan, since the parsers work with positions in the text that this
    // leaves behind.
    UnescapeString(m_text);
    size_t pos = 0;
    while (pos < m_text.size()) {
        // This parser advances pos itself; the others return the new position, or the old one to
        // refuse the text there. ParseTextChar comes last and takes what the others refuse, which
        // keeps the loop moving.
        if (ParseColorEscape(pos)) continue;
        size_t next = ParseLinkTag(pos);
        if (next == pos) next = ParseStyleTag(pos);
        if (next == pos) next = ParseTextChar(pos);
        pos = next;
    }
    BuildLines();
    int32_t top = 0;
    for (Line& line : m_lines) {
        int32_t height = 0;
        // The tallest element has to be known before any can be placed. With heights 12 and 20 in
        // a line at top 0, the first goes to y 8 and the second to y 0, and the next line starts
        // at 20 plus the gap. A line without elements has height 0 and adds only the gap.
        for (const auto& element : line) height = std::max(height, element->GetHeight());
        int32_t x = 0;
        for (const auto& element : line) {
            element->Move(x, top + height - element->GetHeight());
            x += element->GetWidth();
        }
        top += height + m_lineGap;
    }
}

bool CCreateLineInfo::ParseColorEscape(size_t& pos) {
    const char* p = m_text.data() + pos;
    const char* end = m_text.data() + m_text.size();
    if (!uitext::IsColorEscape(p, end)) return false;
    // The default changes too, so a </FONT> that empties the stack returns to this colour and not
    // to the constructor's. Entries already on the font stack keep their own colours.
    m_defaultColour = m_colour = uitext::EscapeColour(p);
    m_newRun = true;
    pos += uitext::kColorCodeLength;
    return true;
}

size_t CCreateLineInfo::ParseLinkTag(size_t pos) {
    if (m_text[pos] != '<') return pos;
    for (const LinkTagPair& tag : kLinkTags) {
        // Unlike the style tags, link tags must match in exact letter case.
        if (m_text.compare(pos, std::strlen(tag.open), tag.open) != 0) continue;
        const size_t close = m_text.find(tag.close, pos + std::strlen(tag.open));
        // Without its closing tag the opening tag is no link; it falls through to the other
        // parsers and ends up as plain text.
        if (close == std::string::npos) return pos;
        const size_t end = close + std::strlen(tag.close);
        // The whole link becomes one run with its tags still in it, so colour escapes and style
        // tags inside are not parsed. PlaceLinkRun takes it apart later.
        AddLinkRun(tag.kind, m_text.substr(pos, end - pos));
        return end;
    }
    return pos;
}

size_t CCreateLineInfo::ParseStyleTag(size_t pos) {
    if (m_text[pos] != '<') return pos;
    const size_t close = m_text.find('>', pos + 1);
    if (close == std::string::npos) return pos;
    const std::string name = m_text.substr(pos + 1, close - pos - 1);
    const std::string upper = UpperAscii(name);
    if (upper.compare(0, 4, "FONT") == 0) {
        ParseFontAttributes(name);
    } else if (upper == "/FONT") {
        // A closing tag with nothing open returns to the defaults as well.
        if (!m_fontStack.empty()) m_fontStack.pop_back();
        if (m_fontStack.empty()) {
            m_size = m_defaultSize;
            m_colour = m_defaultColour;
        } else {
            m_size = m_fontStack.back().first;
            m_colour = m_fontStack.back().second;
        }
        m_newRun = true;
    } else if (upper == "B" || upper == "I") {
        int32_t& count = upper == "B" ? m_boldCount : m_italicCount;
        // Counting allows nesting: in "<B><B>x</B>y</B>" the y is still bold. Only the step
        // between 0 and 1 changes the look, so only that step asks for a new run.
        if (count++ == 0) m_newRun = true;
    } else if (upper == "/B" || upper == "/I") {
        int32_t& count = upper == "/B" ? m_boldCount : m_italicCount;
        if (count-- == 1) m_newRun = true;
    } else {
        // An unknown name leaves the position alone, and the '<' is then shown as an ordinary
        // character.
        return pos;
    }
    return close + 1;
}

void CCreateLineInfo::ParseFontAttributes(const std::string& name) {
    const std::string upper = UpperAscii(name);
    bool push = false;
    const size_t sizeAt = upper.find("SIZE");
    if (sizeAt != std::string::npos) {
        // A SIZE attribute pushes an entry even when its value is unusable, so the matching
        // </FONT> has something to pop.
        push = true;
        const size_t equals = name.find('=', sizeAt);
        if (equals != std::string::npos) {
            size_t p = equals + 1;
            while (p < name.size() && IsBlank(name[p])) ++p;
            bool negative = false;
            if (p < name.size() && (name[p] == '-' || name[p] == '+')) negative = name[p++] == '-';
            int64_t value = 0;
            bool digits = false;
            // Reading stops once the value passes the maximum, which keeps a long row of digits
            // from overflowing: "999999" stops at 99, fails the range check and leaves the size as
            // it was.
            while (p < name.size() && std::isdigit(static_cast<unsigned char>(name[p])) && value <= kMaxFontSize) {
                value = value * 10 + (name[p++] - '0');
                digits = true;
            }
            if (negative) value = -value;
            if (digits && value >= kMinFontSize && value <= kMaxFontSize) m_size = static_cast<int32_t>(value);
        }
    }
    const size_t colourAt = upper.find("COLOR");
    if (colourAt != std::string::npos) {
        const size_t equals = name.find('=', colourAt);
        if (equals != std::string::npos) {
            size_t p = equals + 1;
            while (p < name.size() && IsBlank(name[p])) ++p;
            std::string word;
            while (p < name.size() && !IsBlank(name[p]) && word.size() < 6) word += name[p++];
            // With a '^' in front, the word goes through the same check and conversion as a colour
            // escape in the text.
            const std::string escape = "^" + word;
            if (word.size() == 6 && uitext::IsColorEscape(escape.data(), escape.data() + escape.size())) {
                m_colour = uitext::EscapeColour(escape.data());
                push = true;
            }
        }
    }
    if (!push) return;
    // The entry holds the style after the tag, not before it. With default size 12, sizes 20 and
    // then 30 push 20 and 30; the first </FONT> pops 30 and returns to 20, the second empties the
    // stack and returns to 12.
    m_fontStack.emplace_back(m_size, m_colour);
    m_newRun = true;
}

size_t CCreateLineInfo::ParseTextChar(size_t pos) {
    if (pos >= m_text.size()) return pos + 1;
    const char* p = m_text.data() + pos;
    // Steps by whole characters, so one of several bytes is not split between runs.
    const char* next = uitext::Next(p, m_text.data() + m_text.size());
    const std::string c(p, next);
    if (c == "\n") {
        StartRun(KIND_TEXT);
        // A line break is a run of its own because BuildLines recognises it by comparing the
        // entire text with "\n".
        m_runs.back().text = "\n";
        m_newRun = true;
    } else if (c == "\r") {
        // dropped
    } else if (c == " ") {
        // The space stays with the word before it. It begins a text run of its
        // own where there is no word run to take it: at the start (no run to
        // append to), after a line break (appended there, the "\n" run would
        // no longer break the line) and after a link (it would vanish inside
        // the link's tags and the words around the link would run together).
        if (m_runs.empty() || m_runs.back().kind != KIND_TEXT || m_runs.back().text == "\n") StartRun(KIND_TEXT);
        m_runs.back().text += c;
        // Ending the run after a space is what makes wrapping happen between words: "big red cat"
        // becomes "big ", "red " and "cat", and each is placed as a unit.
        m_newRun = true;
    } else {
        if (m_newRun || m_runs.empty()) StartRun(KIND_TEXT);
        m_runs.back().text += c;
    }
    return pos + c.size();
}

// Copies the style as it stands now, so later tags do not affect this run. The flag is cleared
// here; callers that want the run closed at once set it again afterwards.
void CCreateLineInfo::StartRun(int32_t kind) {
    TagTextRun run;
    run.colour = m_colour;
    run.fontSize = m_size;
    run.bold = m_boldCount > 0;
    run.italic = m_italicCount > 0;
    run.kind = kind;
    m_runs.push_back(std::move(run));
    m_newRun = false;
}

void CCreateLineInfo::AddLinkRun(int32_t kind, const std::string& text) {
    StartRun(kind);
    m_runs.back().text = text;
    m_newRun = true;
}

void CCreateLineInfo::BuildLines() {
    // x is the width already used in the last line; each placing function returns its new value.
    int32_t x = 0;
    for (const TagTextRun& run : m_runs) {
        switch (run.kind) {
            case KIND_TEXT:
                if (run.text == "\n") {
                    NewLine();
                    x = 0;
                } else {
                    x = PlaceTextRun(x, run.text, run);
                }
                break;
            case KIND_URL:
            case KIND_NAVI:
            case KIND_ITEM:
            case KIND_TIPBOX:
            case KIND_QUEST: x = PlaceLinkRun(x, run); break;
            // The expanded message is placed as one run: it moves to the next line whole if it
            // fits there, and a longer one is cut between characters, not at spaces.
            case KIND_MSG: x = PlaceTextRun(x, CTagMgr::ReplaceMsgTags(run.text), run); break;
            default: break;
        }
    }
}

int32_t CCreateLineInfo::PlaceTextRun(int32_t x, const std::string& text, const TagTextRun& style) {
    const int32_t w = MeasureTagText(text, style).first;
    // Only a run wider than a full line is cut. Its start fills the room left and the rest goes on
    // new lines. With line width 100, x 70, no outline and 13 characters of 10 pixels, 3 stay on
    // this line, 10 go to the next, and the result is 100.
    if (w > m_lineWidth) {
        const std::string first = CutTextToWidth(text, m_lineWidth - x, style);
        const int32_t firstWidth = AddTextElement(first, style);
        // -1 marks that no new line was begun. This happens when the characters measured one by
        // one fit although the whole text did not; x then goes on from the current line.
        int32_t lastWidth = -1;
        for (const std::string& piece : SplitTextToWidth(text.substr(first.size()), m_lineWidth, style)) {
            NewLine();
            lastWidth = AddTextElement(piece, style);
        }
        return lastWidth >= 0 ? lastWidth : x + firstWidth;
    }
    // A trailing space counts in the width: at x 70 in a line of 100, a 40 pixel "cat " starts a
    // new line and, without an outline, leaves x at 40.
    if (x + w > m_lineWidth) {
        NewLine();
        x = 0;
    }
    return x + AddTextElement(text, style);
}

int32_t CCreateLineInfo::PlaceLinkRun(int32_t x, const TagTextRun& run) {
    // From "<URL>Shop<INFO>a,b</INFO></URL>" this takes the caption "Shop" and the parameters "a"
    // and "b". A link lacking any of these parts adds nothing and leaves x unchanged.
    const size_t openEnd = run.text.find('>');
    if (openEnd == std::string::npos) return x;
    const size_t info = run.text.find(kInfoOpenTag, openEnd + 1);
    if (info == std::string::npos) return x;
    const size_t paramsStart = info + std::strlen(kInfoOpenTag);
    const size_t infoEnd = run.text.find(kInfoCloseTag, paramsStart);
    if (infoEnd == std::string::npos) return x;
    const std::string caption = run.text.substr(openEnd + 1, info - openEnd - 1);
    const std::vector<std::string> params = SplitAtCommas(run.text.substr(paramsStart, infoEnd - paramsStart));
    if (caption.empty() || params.empty()) return x;
    const int32_t w = MeasureTagText(caption, run).first;
    if (w > m_lineWidth) {
        // Every piece, the first included, starts a new line, and each button gets the full
        // parameters so that all pieces carry the same link data.
        for (const std::string& piece : SplitTextToWidth(caption, m_lineWidth, run)) {
            NewLine();
            if (auto button = CreateLinkButton(piece, params, run, run.kind)) x = AddElement(std::move(button));
        }
        return x;
    }
    // Created before the line is broken, so a button that is not made leaves no empty line behind.
    auto button = CreateLinkButton(caption, params, run, run.kind);
    if (!button) return x;
    if (x + w > m_lineWidth) {
        NewLine();
        x = 0;
    }
    return x + AddElement(std::move(button));
}

std::string CCreateLineInfo::CutTextToWidth(const std::string& text, int32_t width, const TagTextRun& style) {
    if (!m_viewer || !m_viewer->GetDC()) return text;
    uitext::Measurer measure(m_viewer->GetDC(), 0, style.fontSize, style.bold, style.italic);
    const char* begin = text.data();
    const char* end = begin + text.size();
    int32_t sum = 0;
    for (const char* p = begin; p < end;) {
        const char* next = uitext::Next(p, end);
        sum += measure.Width(p, next);
        // p is still the start of the character that went over, so the result ends before it. The
        // result is empty when even the first character is too wide.
        if (sum > width) return std::string(begin, p);
        p = next;
    }
    return text;
}

std::vector<std::string> CCreateLineInfo::SplitTextToWidth(const std::string& text, int32_t width,
                                                           const TagTextRun& style) {
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at < text.size()) {
        const std::string rest = text.substr(at);
        std::string piece = CutTextToWidth(rest, width, style);
        // Taking one character regardless of its width is what ends the loop: with an empty piece
        // the position would not advance.
        if (piece.empty()) {
            const char* p = rest.data();
            piece.assign(p, uitext::Next(p, p + rest.size()));
        }
        at += piece.size();
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

int32_t CCreateLineInfo::AddTextElement(const std::string& text, const TagTextRun& style) {
    auto element = CreateTextElement(text, style);
    return element ? AddElement(std::move(element)) : 0;
}

std::unique_ptr<UIWindow> CCreateLineInfo::CreateTextElement(const std::string& text, const TagTextRun& style) {
    if (text.empty() || !m_viewer) return nullptr;
    const auto [w, h] = MeasureTagText(text, style);
    auto element = std::make_unique<LineCutter::UIText>();
    element->Create(w, h);
    element->m_text = text;
    element->m_colour = style.colour;
    element->m_fontSize = style.fontSize;
    element->m_bold = style.bold ? 1 : 0;
    element->m_italic = style.italic ? 1 : 0;
    element->m_outline = m_outline;
    element->m_outlineColour = m_outlineColour;
    // AddElement reads the width after this, so the two extra pixels count towards where the next
    // element goes.
    if (m_outline) element->Resize(w + 2, style.fontSize + 2);
    element->Invalidate();
    return element;
}

int32_t CCreateLineInfo::AddElement(std::unique_ptr<UIWindow> element) {
    // Read before the move, which leaves element null.
    const int32_t width = element->GetWidth();
    LastLine().push_back(std::move(element));
    return width;
}

void CCreateLineInfo::NewLine() {
    // On an empty layout this adds two lines, the one being ended and the new one, so a text
    // starting with a line break keeps its blank first line.
    if (m_lines.empty()) m_lines.emplace_back();
    m_lines.emplace_back();
}

CCreateLineInfo::Line& CCreateLineInfo::LastLine() {
    if (m_lines.empty()) m_lines.emplace_back();
    return m_lines.back();
}

// Measures the string in one call, whereas CutTextToWidth adds up single characters, so the two
// widths can differ.
std::pair<int32_t, int32_t> CCreateLineInfo::MeasureTagText(const std::string& text, const TagTextRun& style) {
    if (!m_viewer || text.empty()) return {0, 0};
    TextSize size;
    m_viewer->GetTextSize(&size, text.c_str(), static_cast<int32_t>(text.size()), 0, style.fontSize, style.bold,
                          style.italic);
    return {size.cx, size.cy};
}
