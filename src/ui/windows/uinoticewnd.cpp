/*
 * Shows the patch notice and keeps track of reading through two files, a copy of the notice shown
 * last and a one-byte mark. OnCreate compares the notice with the copy, splits it into sections
 * and either starts at the top, resumes at the mark or closes again. Scrolling and section changes
 * move the top line within the stored section bounds, and RebuildLines then refills the fixed row
 * of text controls. OK turns the position into the next mark before the window goes away.
 */
#include "ui/windows/uinoticewnd.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/plainfile.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"

namespace {

// Texts written when a file is missing: "공지사항파일없음" (no notice file) and
// "없으니만들자" (missing, so make it).
constexpr char kNoticeMissingText[] = "\xb0\xf8\xc1\xf6\xbb\xe7\xc7\xd7\xc6\xc4\xc0\xcf\xbe\xf8\xc0\xbd";
constexpr char kNoticeCheckMissingText[] = "\xbe\xf8\xc0\xb8\xb4\xcf\xb8\xb8\xb5\xe9\xc0\xda";
// Only the start of a notice is compared with the copy shown last.
constexpr size_t kNoticeComparedChars = 1000;
// A notice larger than this is read only up to here (the line limit cuts it
// long before in any real notice).
constexpr size_t kNoticeMaxBytes = 1u << 20;
constexpr int32_t kNoticeLineW = 540, kNoticeLineH = 16, kNoticeLineX = 30, kNoticeLineY = 22, kNoticeLineStep = 18;
constexpr int32_t kNoticeTileStep = 8, kNoticeBodyTop = 17, kNoticeBodyBottomMargin = 38;
constexpr const char* kNoticeLeftTile = "basic_interface\\itemwin_left.bmp";
constexpr const char* kNoticeRightTile = "basic_interface\\itemwin_right.bmp";

// The overload with an error code does not throw; a failed check counts as a missing file.
bool NoticeFileExists(const char* name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
}

std::string ReadNoticeFile(const char* name) {
    return platform::ReadPlainFile(name, kNoticeMaxBytes).value_or(std::string());
}

// Replaces the whole file. If it cannot be opened, nothing is written and the caller is not told.
void WriteNoticeFile(const char* name, const std::string& bytes) {
    const platform::PlainFileStream out = platform::CreatePlainFileStream(name, platform::PlainWrite::kReplace);
    if (out) std::fwrite(bytes.data(), 1, bytes.size(), out.get());
}

// The read mark: the line to resume at, or 255 for read to the end; an empty
// file reads 0.
uint8_t ReadNoticeMark() {
    const std::string mark = ReadNoticeFile(UINoticeWnd::kReadFile);
    return mark.empty() ? 0 : static_cast<uint8_t>(mark[0]);
}

void WriteNoticeMark(uint8_t mark) { WriteNoticeFile(UINoticeWnd::kReadFile, std::string(1, static_cast<char>(mark))); }

// Loads three pictures by suffix, for example btn_ok.bmp, btn_ok_a.bmp and btn_ok_b.bmp. The names
// must be set before Create, which takes its size from the largest of them. The parent owns the
// button; the returned pointer is only borrowed.
UIBitmapButton* AddNoticeButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* stem) {
    auto button = std::make_unique<UIBitmapButton>();
    const std::string base(stem);
    button->SetBitmapName(controls::UIPath((base + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(controls::UIPath((base + "_a.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(controls::UIPath((base + "_b.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    UIBitmapButton* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

}  // namespace

// A section ends at its "^" line, and the last one after the last line even
// when that line has no line break: ending a section one line before its "^"
// (or at the last line break) would hide the last line the patcher wrote.
NoticeLayout NoticeLayout::Split(const std::string& text) {
    // For "a", "b", "^", "c" on four lines, section 0 runs from 0 to 2 and section 1 from 3 to 4.
    // The end is exclusive, and the "^" line at index 2 belongs to neither section though it stays
    // in the list.
    NoticeLayout layout;
    std::string line;
    bool full = false;       // no further line is taken
    bool lastClosed = false; // the tenth "^" line closed the last section
    auto finishLine = [&] {
        const int32_t index = static_cast<int32_t>(layout.lines.size());
        // Tested before the move below, which takes the text out of the line; clear() then gives
        // the string a known state for the next line.
        const bool caret = line.find('^') != std::string::npos;
        layout.lines.push_back(std::move(line));
        line.clear();
        if (caret) {
            layout.ends[static_cast<size_t>(layout.lastSection)] = index;
            // The tenth "^" must not open another section, since the arrays hold ten. Splitting
            // stops here, and the flag keeps the end just stored from being overwritten after the
            // loop.
            if (layout.lastSection + 1 == kMaxSections) {
                full = lastClosed = true;
                return;
            }
            ++layout.lastSection;
            layout.starts[static_cast<size_t>(layout.lastSection)] = index + 1;
        }
        if (index + 1 == kMaxLines) full = true;
    };
    for (const char c : text) {
        if (c == '\n') {
            finishLine();
            if (full) break;
        } else if (c != '\r') {
            line += c;
        }
    }
    // A last line without its line break is still a line.
    if (!full && !line.empty()) finishLine();
    // Closes the section still open. If the text ends with a "^" line, that section is empty: its
    // start and end are both the number of lines.
    if (!lastClosed) layout.ends[static_cast<size_t>(layout.lastSection)] = static_cast<int32_t>(layout.lines.size());
    return layout;
}

// Compares place by place, so one inserted character can make many later places differ. OnCreate
// only asks whether the result is zero.
int32_t NoticeLayout::CountChanges(const std::string& text, const std::string& shownCopy) {
    if (shownCopy.empty()) return static_cast<int32_t>(kNoticeComparedChars);
    // The shortest length bounds the loop, which keeps the index valid in both strings.
    const size_t compared = std::min({text.size(), shownCopy.size(), kNoticeComparedChars});
    int32_t changes = 0;
    for (size_t i = 0; i < compared; ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r' || c == '^') continue;
        if (c != shownCopy[i]) ++changes;
    }
    return changes;
}

UINoticeWnd::UINoticeWnd() = default;
UINoticeWnd::~UINoticeWnd() = default;

// With a first section ending at 60, the last top line is 41. OK at position 10 stores 29, the
// line after the nineteen shown; at 30 it stores 41, and at 41 it stores 255. Any later section
// counts as read to the end.
uint8_t UINoticeWnd::ReadMarkAfterOk(int32_t section, int32_t position, int32_t firstSectionEnd) {
    const int32_t lastTop = firstSectionEnd - kShownLines;
    if (section > 0 || position >= kReadToEnd || position == lastTop) return kReadToEnd;
    const int32_t resume = std::max(0, std::min(position + kShownLines, lastTop));
    // 255 says "read to the end": a later line resumes at the last one a byte holds.
    return static_cast<uint8_t>(std::min(resume, kReadToEnd - 1));
}

void UINoticeWnd::MakeControls() {
    // Rows are 18 apart and 16 high, so the last one starts at 346 and ends at 362, above the
    // buttons at 376.
    for (int32_t k = 0; k < kShownLines; ++k) {
        auto line = std::make_unique<UIStaticText>();
        line->Create(kNoticeLineW, kNoticeLineH);
        line->Move(kNoticeLineX, kNoticeLineY + kNoticeLineStep * k);
        line->SetFont(0, kNoticeLineH, 0, 0);
        // The child list takes ownership on the next line, so the member keeps a plain pointer
        // taken before the move.
        m_lines[static_cast<size_t>(k)] = line.get();
        AddChild(std::move(line));
    }
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(583, 18, m_h - 48, UIScrollBar::ORIENT_VERTICAL, UIScrollBar::kDefaultArrowSize,
                          UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    AddNoticeButton(*this, ID_OK, 534, 376, "btn_ok");
    AddNoticeButton(*this, ID_BACK, 244, 376, "btn_back");
    AddNoticeButton(*this, ID_NEXT, 294, 376, "btn_next");
    m_defaultControlId = ID_OK;
}

void UINoticeWnd::OnCreate(int32_t, int32_t) {
    // The controls come first because the code below fills the lines and sets the scroll bar.
    MakeControls();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->SetFocus(this);

    bool closing = false;
    // Without a notice a placeholder is written, and the window still completes its set-up before
    // it is given up at the end.
    if (!NoticeFileExists(m_path)) {
        WriteNoticeFile(m_path, kNoticeMissingText);
        closing = true;
    }
    if (!NoticeFileExists(kCheckFile)) WriteNoticeFile(kCheckFile, kNoticeCheckMissingText);
    if (!NoticeFileExists(kReadFile)) WriteNoticeMark(0);

    const std::string notice = ReadNoticeFile(m_path);
    // The copy must be read before it is overwritten further down; otherwise the notice would be
    // compared with itself and never count as changed.
    const int32_t changes = NoticeLayout::CountChanges(notice, ReadNoticeFile(kCheckFile));
    const NoticeLayout layout = NoticeLayout::Split(notice);
    m_lineCount = static_cast<int32_t>(layout.lines.size());
    // These bounds stay fixed for the life of the window, even though RebuildLines reads the file
    // again.
    m_lastSection = layout.lastSection;
    m_sectionStarts = layout.starts;
    m_sectionEnds = layout.ends;

    uint8_t mark = 0;
    // A changed notice resets the stored mark, so an old 255 cannot keep the new text from being
    // shown.
    if (changes != 0) {
        WriteNoticeMark(0);
    } else {
        mark = ReadNoticeMark();
        if (mark == kReadToEnd) closing = true;
    }

    // First display: the lines in order, the "^" lines left out.
    int32_t shown = 0;
    for (const std::string& line : layout.lines) {
        if (shown == kShownLines) break;
        if (line.find('^') != std::string::npos) continue;
        m_lines[static_cast<size_t>(shown++)]->SetText(line.c_str(), 1);
    }
    for (int32_t k = shown; k < kShownLines; ++k) m_lines[static_cast<size_t>(k)]->SetText("", 1);
    SetScrollRange();

    // From now on this text is the one shown last, so opening the same notice again finds no
    // changes and uses the mark.
    WriteNoticeFile(kCheckFile, notice);
    if (changes == 0) {
        if (mark != kReadToEnd) m_position = mark;
        // Keeps the resumed line within the first section: a mark of 200 with an end of 60 becomes
        // 41. The outer max turns the negative limit of a section under 19 lines into 0.
        m_position = std::max(0, std::min(m_position, m_sectionEnds[0] - kShownLines));
        RebuildLines();
    }
    if (closing && windows) windows->PostDelete(this);
}

void UINoticeWnd::SetScrollRange() {
    if (!m_scrollBar) return;
    const size_t s = static_cast<size_t>(m_section);
    const int32_t lines = m_sectionEnds[s] - m_sectionStarts[s];
    // A section of 60 lines gets a range of 41 and a page of 19; one with fewer than 19 lines gets
    // a range of 0. The bar counts from the section's start, while m_position counts from the
    // start of the notice.
    if (lines < kShownLines) m_scrollBar->SetRange(0, kShownLines, kShownLines);
    else m_scrollBar->SetRange(lines - kShownLines, kShownLines, lines);
    m_scrollBar->SetPos(m_position - m_sectionStarts[s]);
}

void UINoticeWnd::RebuildLines() {
    SetScrollRange();
    // The file is read again: the patcher may have written it meanwhile.
    const NoticeLayout layout = NoticeLayout::Split(ReadNoticeFile(m_path));
    const int32_t lineCount = static_cast<int32_t>(layout.lines.size());
    // In a section of 5 lines, 5 rows are filled and the other 14 are cleared, so no text of the
    // next section shows through.
    const int32_t shown = std::clamp(m_sectionEnds[static_cast<size_t>(m_section)] - m_position, 0, kShownLines);
    for (int32_t k = 0; k < kShownLines; ++k) {
        const int32_t index = m_position + k;
        // The file may have become shorter since the bounds were stored, so the index is also
        // checked against the fresh line count.
        const bool inText = k < shown && index >= 0 && index < lineCount;
        m_lines[static_cast<size_t>(k)]->SetText(inText ? layout.lines[static_cast<size_t>(index)].c_str() : "", 1);
    }
    Invalidate();
}

int32_t UINoticeWnd::Scroll(int32_t lines) {
    const size_t s = static_cast<size_t>(m_section);
    const int32_t before = m_position;
    // The section's start is applied last and wins when the section is shorter than the window.
    // With a section from 0 to 60 and the position at 38, scrolling by 6 stops at 41 and returns
    // 3.
    m_position = std::max(std::min(m_position + lines, m_sectionEnds[s] - kShownLines), m_sectionStarts[s]);
    RebuildLines();
    return m_position - before;
}

void UINoticeWnd::ChangeSection(int32_t delta) {
    const int32_t section = m_section + delta;
    // Stepping past either end keeps the section and the scroll position as they are. This check
    // also keeps the section a valid index for the bounds.
    if (section < 0) {
        m_section = 0;
        return;
    }
    if (section > m_lastSection) {
        m_section = m_lastSection;
        return;
    }
    m_section = section;
    m_position = m_sectionStarts[static_cast<size_t>(m_section)];
    RebuildLines();
}

void UINoticeWnd::Ok() {
    loginwindows::PlayButtonSound();
    // The mark is taken from this window's position, so it has to be written before the window is
    // deleted.
    WriteNoticeMark(ReadMarkAfterOk(m_section, m_position, m_sectionEnds[0]));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UINoticeWnd::OnWheel(int32_t delta) {
    if (delta == 0) return;
    // A positive delta moves towards the start, six lines at a time, through the same message as
    // other scrolling.
    SendMsg(this, MSG_SCROLL, delta > 0 ? -kWheelLines : kWheelLines);
}

void UINoticeWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    const int32_t bodyHeight = m_h - kNoticeBodyBottomMargin;
    // Rounds up so the side tiles cover the whole body: for a height of 400 the body is 362, which
    // needs 46 tiles of 8.
    const int32_t tiles = (bodyHeight + kNoticeTileStep - 1) / kNoticeTileStep;
    CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath(kNoticeLeftTile));
    CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath(kNoticeRightTile));
    for (int32_t i = 0; i < tiles; ++i) {
        const int32_t y = kNoticeBodyTop + i * kNoticeTileStep;
        DrawBitmap(0, y, left, false);
        // The null test is needed because the bitmap's width is read to align it with the right
        // edge.
        if (right) DrawBitmap(m_w - right->m_width, y, right, false);
    }
    const uint32_t inside = SkinChipFill(2, 2);
    FillBox(20, kNoticeBodyTop, m_w - 40, bodyHeight, inside);
    FillBox(20, kNoticeBodyTop + 32 * (bodyHeight / 32), m_w - 24, bodyHeight % 32, inside);
    DrawButtonBar(2, m_w, 1);
}

intptr_t UINoticeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    switch (message) {
        // The default action goes through the command path, so it does exactly what pressing OK
        // does.
        case MSG_DEFAULT_ACTION: return SendMsg(this, kCommandMsg, ID_OK);
        case kCommandMsg:
            if (wparam == ID_OK) Ok();
            else if (wparam == ID_NEXT) ChangeSection(1);
            else if (wparam == ID_BACK) ChangeSection(-1);
            else return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
            return 0;
        // Limiting the request to 2,500 lines either way makes the narrowing to 32 bits lossless
        // and keeps the addition in Scroll from overflowing. The sender gets back the number of
        // lines really moved.
        case MSG_SCROLL: return Scroll(static_cast<int32_t>(std::clamp<intptr_t>(wparam, -NoticeLayout::kMaxLines, NoticeLayout::kMaxLines)));
        case MSG_LINE_UP: return Scroll(-1);
        case MSG_LINE_DOWN: return Scroll(1);
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterNoticeWindow() {
    UIWindowMgr::RegisterWindow(UINoticeWnd::kWindowId, [] { return std::make_unique<UINoticeWnd>(); });
}
