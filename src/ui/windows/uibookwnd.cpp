/*
 * Loads a book's text file into wrapped lines and presents them as pages in a viewer, or one at a
 * time as chat text with a balloon. SendMsg takes button clicks and outside messages; Open fills
 * m_lines, the page colour and the page count, then hands over to ShowPage or ToggleAutoRead. Both
 * modes share m_lines and m_page, and m_autoRead tells which one is active. While it is set,
 * OnProcess watches the timer and ReadNextLine moves m_autoLine on until the lines run out and
 * CloseBook ends the window. A page number of 0 asks for the stored bookmark.
 */
#include "ui/windows/uibookwnd.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "3dlib/textdc.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kBookLanguageFolderService = 10;
constexpr uint32_t kBookBlack = 0x000000;
// The text area inside the window: (30, 45), 60 narrower and shorter.
constexpr int32_t kBookTextX = 30, kBookTextY = 45;
// The byte count each line is handed to the viewer with.
constexpr int32_t kBookViewerLineBytes = 100;
// A book file is read whole; more than this is not a book.
constexpr size_t kBookMaxBookBytes = 1 << 20;
// Auto-read: the chat line's colour (red 255, green 228, blue 225), the
// balloon's centre and the chat window's show message.
constexpr uint32_t kBookReadColour = 0xE1E4FF;
constexpr int32_t kBookBalloonY = 81, kBookOpenChatMsg = 3, kBookChatLineMsg = 1, kBookBalloonBytes = 100;

// fromRight and fromBottom place the button's left and top edges back from the window's right and
// bottom: in a window 300 wide, 35 gives x = 265. With -1 the fixed x or y is used.
struct BookButton {
    int32_t control;
    const char* sprite;  // below "book\"
    int32_t fromRight, fromBottom;  // -1: x or y given as is
    int32_t x, y;
    int32_t toolTip;
};
// "책갈피", "책왼쪽", "책오른쪽", "책닫기".
constexpr BookButton kBookButtons[] = {
    {UIBookWnd::kBookmarkControl, "\xc3\xa5\xb0\xa5\xc7\xc7", -1, -1, 10, 25, 1296},
    {UIBookWnd::kPreviousControl, "\xc3\xa5\xbf\xde\xc2\xca", 57, -1, 0, 25, 1297},
    {UIBookWnd::kNextControl, "\xc3\xa5\xbf\xc0\xb8\xa5\xc2\xca", 35, -1, 0, 25, 1298},
    {UIFrameWnd::kCloseButtonId, "\xc3\xa5\xb4\xdd\xb1\xe2", 25, 25, 0, 0, 1299},
};

int32_t BookHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// A line without its colour escapes ("^" and six hexadecimal digits); with
// font switches on, every piece between them keeps the line's first switch.
std::string BookStripColours(const std::string& line) {
    const int32_t size = static_cast<int32_t>(line.size());
    const int32_t at = FindFontEscape(line.c_str(), size);
    const std::string font = at >= 0 && at + 3 <= size ? line.substr(static_cast<size_t>(at), 3) : std::string();
    std::string out, piece;
    auto flush = [&] {
        if (!piece.empty()) out += font + piece;
        piece.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsColorCode(line.c_str() + i, line.c_str() + line.size())) {
            flush();
            // Six here and the loop's own step skip the seven characters of the escape: in
            // "^FF0000Hi" the index goes from 0 to 7, the "H".
            i += 6;
            continue;
        }
        piece += line[i];
    }
    flush();
    return out;
}

// Packs the skin's colour with red in the lowest byte, the order m_colour uses. Without a skin
// manager the three parts stay 0 and the page is black.
uint32_t BookSkinColour() {
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, red, green, blue);
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}
}  // namespace

std::string BookFilePath(const std::string& itemIdText) {
    std::string path = "book\\" + itemIdText + ".txt";
    if (!g_language) return path;
    if (g_serviceType == kBookLanguageFolderService) path = g_language->GetLanguageFolder() + path;
    return g_language->GetLocalizedPath(path);
}

UIBookWnd::UIBookWnd() : UIFrameWnd(false) {}

void UIBookWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kBookTextX, kBookTextY, w - 60, h - 60, 0);
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    for (const BookButton& b : kBookButtons) {
        auto button = std::make_unique<UISpriteButton>();
        const std::string stem = std::string("book\\") + b.sprite;
        button->SetSprName((stem + ".spr").c_str());
        button->SetActName((stem + ".act").c_str());
        button->Create(std::max(1, button->GetFrameWidth(0, 0)), std::max(1, button->GetFrameHeight(0, 0)));
        button->Move(b.fromRight >= 0 ? w - b.fromRight : b.x, b.fromBottom >= 0 ? h - b.fromBottom : b.y);
        button->SetId(static_cast<uint32_t>(b.control));
        button->SetToolTip(MsgStr(b.toolTip));
        AddChild(std::move(button));
    }
    m_colour = BookSkinColour();
}

intptr_t UIBookWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x, intptr_t) {
    switch (message) {
        case kCommandMsg:
            // Page turns are ignored while reading aloud, because ShowPage clears m_autoRead and
            // would bring the hidden window back. At the first or last page the same page is shown
            // again.
            if (wparam == kPreviousControl && !m_autoRead) {
                ShowPage(m_page > 1 ? m_page - 1 : m_page);
            } else if (wparam == kNextControl && !m_autoRead) {
                ShowPage(m_page < m_pageCount ? m_page + 1 : m_page);
            } else if (wparam == kBookmarkControl) {
                SaveBookmark();
            } else if (wparam == kCloseButtonId) {
                SaveBookmark();
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            }
            return 0;
        // Sent through the command case rather than straight to ShowPage, so the auto-read check
        // and the page limits apply here too.
        case MSG_PREVIOUS: return SendMsg(nullptr, kCommandMsg, kPreviousControl);
        case MSG_NEXT: return SendMsg(nullptr, kCommandMsg, kNextControl);
        case MSG_SHOW_PAGE: ShowPage(static_cast<int32_t>(wparam)); return 0;
        case MSG_OPEN:
            // wparam carries a pointer to the item id text, lparam the mode and x the page. Open
            // copies the text, so the pointer need last no longer than the call.
            Open(reinterpret_cast<const char*>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_TOGGLE_AUTO_READ: ToggleAutoRead(static_cast<int32_t>(wparam)); return 0;
        case MSG_STOP: CloseBook(); return 0;
        default: return 0;
    }
}

// kReadMode shows a page, while another mode value toggles auto-read. The item's name, not its id,
// decides whether the same book is already open.
void UIBookWnd::Open(const char* itemIdText, int32_t mode, int32_t page) {
    if (!itemIdText) return;
    const std::string id = itemIdText;
    const ITEM_DESC& desc = GetItemDesc(std::atoi(id.c_str()));
    const std::string name = desc.identifiedName ? desc.identifiedName : "";
    // A book is open only once lines were read: a first book whose item has
    // no name would otherwise match the empty name of a fresh window and
    // never open.
    if (name == m_bookName && !m_lines.empty()) {
        // Otherwise the same book goes on from m_page and the page passed in is ignored, so a
        // change between reading and auto-read keeps the place.
        if (!m_autoRead && mode == kReadMode) return;  // the book is open already
        page = m_page;
    }
    CFile file;
    // No member has changed yet, so a file that can't be opened leaves the book shown before as it
    // was.
    if (!file.Open(BookFilePath(id).c_str(), 0, true, false)) return;
    const size_t size = std::min<size_t>(file.GetSize(), kBookMaxBookBytes);
    std::string text(reinterpret_cast<const char*>(file.GetBuffer()), size);
    file.Close();
    m_bookName = name;
    m_lines.clear();
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    WrapColoredText(text.c_str(), m_lines, (m_viewer ? m_viewer->GetWidth() : m_w - 60) - 10);
    if (!text.empty() && text[0] == '%') {
        // The page colour stands alone on the first line: "%RRGGBB"; a digit
        // past the text's end counts as 0.
        const auto digit = [&text](size_t i) { return i < text.size() ? BookHexDigit(text[i]) : 0; };
        // "%FF8000" gives red 255, green 128 and blue 0, stored as 0x000080FF.
        const int32_t red = digit(1) * 16 + digit(2);
        const int32_t green = digit(3) * 16 + digit(4);
        const int32_t blue = digit(5) * 16 + digit(6);
        m_colour = static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
        // The colour line was wrapped with the rest, so it is taken out here, before the pages are
        // counted.
        if (!m_lines.empty()) m_lines.erase(m_lines.begin());
    } else {
        m_colour = BookSkinColour();
    }
    const int32_t count = static_cast<int32_t>(m_lines.size());
    // Rounds up: 38 lines make 2 pages, 40 make 3. An empty book has 0 pages, yet m_page still
    // becomes 1.
    m_pageCount = count / kLinesPerPage + (count % kLinesPerPage != 0 ? 1 : 0);
    if (mode == kReadMode)
        ShowPage(page);
    else
        ToggleAutoRead(page);
}

// Leaves auto-read, shows the window and fills the viewer with one page. A bookmark passes the
// same range check as a page from the caller.
void UIBookWnd::ShowPage(int32_t page) {
    m_autoRead = false;
    SetShow(1);
    DropBalloon();
    if (page == 0) page = ReadBookmark();
    // A page past the book's end (a bookmark of a longer edition) opens the first.
    if (page < 1 || page > m_pageCount) page = 1;
    m_page = page;
    if (m_viewer) {
        m_viewer->ClearItems();
        // With font switches on, each line is marked with the user's charset.
        const std::string tag = g_charsetTag && g_language ? g_language->GetCharsetTag(1) : std::string();
        for (const std::string& pageLine : GetPageLines()) {
            std::string line = tag + pageLine;
            m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.data()),
                              kBookViewerLineBytes);
        }
    }
    Invalidate();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(this);
}

// Starts reading aloud, or stops it and closes the book if it was already on. The window is hidden
// in both cases.
void UIBookWnd::ToggleAutoRead(int32_t page) {
    m_autoRead = !m_autoRead;
    SetShow(0);
    if (!m_autoRead) {
        CloseBook();
        return;
    }
    // Set back by the full wait so that the first line comes as soon as the clock moves on, not
    // four seconds later.
    m_autoTimer = platform::timeGetTime() - kAutoReadMs;
    if (page == 0) page = ReadBookmark();
    if (page < 1 || page > m_pageCount) page = 1;
    m_page = page;
    m_autoLine = (m_page - 1) * kLinesPerPage;
    if (m_autoLine >= static_cast<int32_t>(m_lines.size())) m_autoLine = 0;
}

void UIBookWnd::DropBalloon() {
    if (!m_balloon) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_balloon);
    m_balloon = nullptr;
}

// The balloon goes first, as it is a window of its own and not a child of the book. Callers return
// right after this call and touch no member, because the window may be gone.
void UIBookWnd::CloseBook() {
    DropBalloon();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

// Every frame while reading aloud: a line each four seconds in the chat and
// the balloon; at the end the book closes.
void UIBookWnd::OnProcess() {
    if (!m_autoRead || m_autoTimer == 0) return;
    // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to
    // 0x00000F00 is 4096, more than 4000.
    if (platform::timeGetTime() - m_autoTimer <= kAutoReadMs) return;
    ReadNextLine();
}

void UIBookWnd::ReadNextLine() {
    const int32_t count = static_cast<int32_t>(m_lines.size());
    if (m_autoLine < 0 || m_autoLine >= count) {
        // Zero marks the timer as stopped, so OnProcess reads nothing more even if it runs again
        // before the window is deleted.
        m_autoTimer = 0;
        CloseBook();
        return;
    }
    const auto blank = [](const std::string& line) { return line.empty() || line == " "; };
    // Skips a single blank line; a second one in a row is read out as it is. The bound keeps the
    // index on the last line when that one is blank.
    if (blank(m_lines[static_cast<size_t>(m_autoLine)]) && m_autoLine + 1 < count) ++m_autoLine;
    const std::string shown = BookStripColours(m_lines[static_cast<size_t>(m_autoLine)]);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) {
        windows->SendMsg(kBookOpenChatMsg);
        windows->SendMsg(kBookChatLineMsg, reinterpret_cast<intptr_t>(shown.c_str()), kBookReadColour);
        if (!m_balloon) {
            auto balloon = std::make_unique<UITransBalloonText>();
            balloon->Create(8, 8);
            m_balloon = balloon.get();
            windows->AddWindowAtBottom(std::move(balloon));
        }
        auto* text = static_cast<UITransBalloonText*>(m_balloon);
        text->m_textColor = kBookReadColour;
        text->SetText(shown, kBookBalloonBytes);
        // Placed after SetText, since centring needs the balloon's width: on a screen 1024 wide
        // the centre is 512, and a balloon 200 wide starts at x = 412.
        text->Move((windows->GetScreenWidth() - 640) / 2 + 320 - text->GetWidth() / 2, kBookBalloonY);
    }
    ++m_autoLine;
    // Never 0, because that value means stopped and would halt the reading.
    m_autoTimer = std::max<uint32_t>(1, platform::timeGetTime());
}

// Escaping "%" too keeps different names apart: "a.b" becomes "a%2Eb", and a real "a%2Eb" becomes
// "a%252Eb". An empty name becomes a lone "%", which no other name can give.
std::string UIBookWnd::BookmarkPart(const std::string& part) {
    // Separators, dots and the escape itself are written as "%XX", so a name
    // like ".." or "a\b" stays one key below its parent.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : part) {
        // Without the unsigned cast, bytes from 0x80 up could be negative, pass the test for
        // control characters and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || c == '.' || c == '%' || byte < 0x20) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out.empty() ? std::string("%") : out;
}

std::string UIBookWnd::BookmarkKey(const std::string& server, const std::string& character) {
    return std::string(g_registryKey) + "\\BookMark\\" + BookmarkPart(server) + "\\" + BookmarkPart(character);
}

namespace {
std::string BookCurrentKey() {
    const CClientData* data = InstanceCClientData();
    return data ? UIBookWnd::BookmarkKey(data->m_serverName, std::string(data->GetCharName())) : std::string();
}
}  // namespace

// Stores m_page under the encoded book name, creating the key if it is missing. A failure is
// dropped without notice, so closing the book goes on regardless.
void UIBookWnd::SaveBookmark() const {
    const std::string key = BookCurrentKey();
    platform::HKEY handle = 0;
    if (key.empty() || platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key, &handle) != platform::ERROR_SUCCESS)
        return;
    const auto page = static_cast<uint32_t>(m_page);
    platform::RegSetValueExA(handle, BookmarkPart(m_bookName), platform::REG_DWORD, &page, sizeof page);
    platform::RegCloseKey(handle);
}

int32_t UIBookWnd::ReadBookmark() const {
    const std::string key = BookCurrentKey();
    platform::HKEY handle = 0;
    if (key.empty() || platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, key, 0, platform::KEY_QUERY_VALUE,
                                               &handle) != platform::ERROR_SUCCESS)
        return 1;
    uint32_t type = 0, size = sizeof(uint32_t), page = 1;
    const long read = platform::RegQueryValueExA(handle, BookmarkPart(m_bookName), &type, &page, &size);
    platform::RegCloseKey(handle);
    // A value above INT32_MAX would turn negative in the cast. Zero and pages past the end get
    // through; ShowPage and ToggleAutoRead turn those into 1.
    if (read != platform::ERROR_SUCCESS || type != platform::REG_DWORD || page > static_cast<uint32_t>(INT32_MAX))
        return 1;
    return static_cast<int32_t>(page);
}

std::vector<std::string> UIBookWnd::GetPageLines() const {
    std::vector<std::string> lines;
    const size_t first = static_cast<size_t>(std::max(0, m_page - 1) * kLinesPerPage);
    for (size_t i = first; i < m_lines.size() && i < first + kLinesPerPage; ++i) lines.push_back(m_lines[i]);
    return lines;
}

void UIBookWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBookWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, "", m_w);
    DrawBody(titleHeight, m_w, nullptr);
    char title[160];
    std::snprintf(title, sizeof title, "%s ( %d / %d )", m_bookName.c_str(), m_page, m_pageCount);
    TextOut(m_w / 2 - 72, 2, title, static_cast<int32_t>(std::strlen(title)), 0, 12, kBookBlack);
    FillBox(1, titleHeight, m_w - 2, m_h - 18, 0xFF000000u | m_colour);
    if (!m_viewer) return;
    // Unpacks the page colour for the viewer, red from the lowest byte, so its area matches the
    // fill around it.
    m_viewer->SetBackground(static_cast<int32_t>(m_colour & 0xFF), static_cast<int32_t>(m_colour >> 8 & 0xFF),
                            static_cast<int32_t>(m_colour >> 16 & 0xFF));
    m_viewer->Invalidate();
}

void RegisterBookWindow() {
    UIWindowMgr::RegisterWindow(UIBookWnd::kWindowId, [] { return std::make_unique<UIBookWnd>(); });
}
