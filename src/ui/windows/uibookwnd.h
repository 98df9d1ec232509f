#pragma once
// The book reader (window 106): message 94 opens a book by its item id
// ("book\<id>.txt") at a page, the text is wrapped and shown nineteen lines a
// page under a title with the book's name and the page numbers, and two
// buttons turn the pages. A bookmark per server and character keeps the
// page in the settings store; in auto-read mode the window hides and the
// book's lines come one by one every four seconds in the chat and a balloon.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UIBookWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 106;
    static constexpr int32_t kLinesPerPage = 19;
    // Controls: bookmark, previous and next page; the close control is the frame's.
    static constexpr int32_t kBookmarkControl = 340, kPreviousControl = 338, kNextControl = 339;
    // Messages: previous and next page, show a page, open a book (item id
    // text, mode, page), stop.
    enum : int32_t {
        MSG_PREVIOUS = 20,
        MSG_NEXT = 21,
        MSG_SHOW_PAGE = 92,
        MSG_TOGGLE_AUTO_READ = 93,
        MSG_OPEN = 94,
        MSG_STOP = 114
    };
    static constexpr int32_t kReadMode = 271;
    static constexpr uint32_t kAutoReadMs = 4000;

    UIBookWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetBookName() const { return m_bookName; }
    int32_t GetPage() const { return m_page; }
    int32_t GetPageCount() const { return m_pageCount; }
    // The lines of the page shown.
    std::vector<std::string> GetPageLines() const;
    // The page colour: red, green and blue.
    uint32_t GetPageColour() const { return m_colour; }
    UITextViewer* GetViewer() const { return m_viewer; }
    bool IsAutoReading() const { return m_autoRead; }

    // The bookmark's key below the client's key: "BookMark\<server>\<character>",
    // each part encoded so that no separator or dot name leaves its place.
    static std::string BookmarkKey(const std::string& server, const std::string& character);
    static std::string BookmarkPart(const std::string& part);
    void SaveBookmark() const;
    // The stored page of the open book; 1 when none can be read.
    int32_t ReadBookmark() const;

private:
    void Open(const char* itemIdText, int32_t mode, int32_t page);
    void ShowPage(int32_t page);
    void ToggleAutoRead(int32_t page);
    void DropBalloon();
    void CloseBook();
    void ReadNextLine();

    std::string m_bookName;
    std::vector<std::string> m_lines;
    int32_t m_pageCount = 0;
    int32_t m_page = 1;
    uint32_t m_colour = 0;  // 0x00BBGGRR
    bool m_autoRead = false;
    int32_t m_autoLine = -1;
    uint32_t m_autoTimer = 0;
    UIWindow* m_balloon = nullptr;  // the auto-read balloon, a window of the manager
    UITextViewer* m_viewer = nullptr;  // the page's lines
};

// The file of a book by its item id text.
std::string BookFilePath(const std::string& itemIdText);

void RegisterBookWindow();
