#pragma once
// The patch notice: the text the patcher leaves beside the program, shown as
// a pager of sections (split by lines holding a "^"), nineteen lines at a
// time. Two small files beside the program remember which notice was shown
// and where the player stopped reading, so an unchanged notice read to its
// end is not shown again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIScrollBar;
class UIStaticText;

// The lines and sections of a notice text.
struct NoticeLayout {
    static constexpr int32_t kMaxSections = 10;
    static constexpr int32_t kMaxLines = 2500;

    // Every line of the text, "^" lines included, without "\r".
    std::vector<std::string> lines;
    // Index of the last section (the number of "^" lines kept).
    int32_t lastSection = 0;
    // First line of each section and the line after its last one (the "^"
    // line for all but the last section).
    std::array<int32_t, kMaxSections> starts = {};
    std::array<int32_t, kMaxSections> ends = {};

    // Splits a text; beyond ten sections or 2,500 lines it is cut there.
    static NoticeLayout Split(const std::string& text);
    // How many places of the first 1,000 characters differ from the copy
    // shown last (line breaks and "^" not counted); 1000 for an empty copy.
    static int32_t CountChanges(const std::string& text, const std::string& shownCopy);
};

class UINoticeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 93;
    static constexpr int32_t kWidth = 600, kHeight = 400;
    static constexpr int32_t kShownLines = 19;
    static constexpr int32_t kWheelLines = 6;
    enum : int32_t { ID_OK = 168, ID_NEXT = 202, ID_BACK = 230 };
    enum : int32_t { MSG_SCROLL = 7, MSG_LINE_UP = 9, MSG_LINE_DOWN = 10 };
    // Files in the working folder.
    static constexpr const char* kNoticeFile = "notice_patch.txt";
    static constexpr const char* kCheckFile = "notice_check.txt";
    static constexpr const char* kReadFile = "notice_read.txt";
    // The read mark of a notice read to its end.
    static constexpr uint8_t kReadToEnd = 255;

    UINoticeWnd();
    ~UINoticeWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The read mark OK stores for a position in a section, given the end of
    // the first section.
    static uint8_t ReadMarkAfterOk(int32_t section, int32_t position, int32_t firstSectionEnd);

    int32_t GetSection() const { return m_section; }
    int32_t GetLastSection() const { return m_lastSection; }
    int32_t GetPosition() const { return m_position; }
    int32_t GetLineCount() const { return m_lineCount; }
    int32_t GetSectionStart(int32_t s) const { return m_sectionStarts[static_cast<size_t>(s)]; }
    int32_t GetSectionEnd(int32_t s) const { return m_sectionEnds[static_cast<size_t>(s)]; }
    UIStaticText* GetLine(int32_t k) const { return m_lines[static_cast<size_t>(k)]; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }

private:
    void MakeControls();
    // Scrolls by a number of lines within the current section; the change.
    int32_t Scroll(int32_t lines);
    void ChangeSection(int32_t delta);
    void SetScrollRange();
    void RebuildLines();
    void Ok();

    std::array<UIStaticText*, kShownLines> m_lines = {};
    int32_t m_lineCount = 0;
    int32_t m_lastSection = 0;
    int32_t m_section = 0;
    std::array<int32_t, NoticeLayout::kMaxSections> m_sectionStarts = {};
    std::array<int32_t, NoticeLayout::kMaxSections> m_sectionEnds = {};
    int32_t m_position = 0;
    UIScrollBar* m_scrollBar = nullptr;
    const char* m_path = kNoticeFile;
};

// Makes the window factory build this window for its id.
void RegisterNoticeWindow();
