/*
 * Shows the guild storage log from the client data, one page of one tab at a time. The constructor
 * counts entries and pages, and OnDraw calls FillPage, which moves a cursor (m_nextEntry,
 * m_nextRow) through the current list and writes into fixed text controls. Changing page or tab
 * sets the cursor, and GoToPage blanks the rows so that the next draw fills them. The cursor
 * therefore stands just past the shown page once it is drawn, and paging relies on that.
 */
#include "ui/windows/uiguildstoragelog.h"

#include <memory>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kLogTitleMsg = 2547, kLogNoticeMsg = 2548;
constexpr int32_t kLogTabMsgs[UIGuild_Storage_Log::kTabs] = {2544, 2545, 2546};
// Five headings stand over four text columns: the first, at x 6, belongs to the in and out
// pictures that OnDraw paints.
constexpr int32_t kLogHeaderMsgs[5] = {2542, 2538, 2539, 2540, 2541};
constexpr int32_t kLogHeaderX[5] = {6, 70, 150, 200, 320};
constexpr int32_t kLogHeaderY = 47;
constexpr int32_t kLogFirstRowY = 60, kLogRowHeight = 15;
constexpr uint32_t kLogCurrentTabColour = 0xC89623;
constexpr uint32_t kLogNoticeColour = 255;
// Compared with a record's action: this value gets the "in" picture, any other value the "out"
// picture.
constexpr uint8_t kLogPutIn = 1;

struct LogColumn {
    int32_t x, w;
};
// Item name, amount, first text, second text.
constexpr LogColumn kLogColumns[4] = {{50, 100}, {150, 20}, {190, 80}, {280, 130}};

std::string LogPicture(const char* name) {
    return controls::UIPath((std::string("basic_interface\\") + name + ".bmp").c_str());
}

// The bare stem names the normal picture, "_a" the hover one and "_b" the pressed one.
UIBitmapButton* AddLogButton(UIWindow& window, int32_t id, const char* stem, int32_t x, int32_t y) {
    const std::string base = stem;
    UIBitmapButton* button = AddBitmapButton(window, id, LogPicture(base.c_str()), LogPicture((base + "_a").c_str()),
                                             LogPicture((base + "_b").c_str()), nullptr);
    if (button) button->Move(x, y);
    return button;
}

// Points into the client data, which keeps ownership; null when there is none.
GuildStorageLog* ProgramLog() {
    CClientData* data = InstanceCClientData();
    return data ? &data->m_guildStorageLog : nullptr;
}

}  // namespace

// The counts are taken once and serve for the window's whole life, so the log has to be filled
// before the window is made. Pages round up: 23 entries give (23 + 9) / 10 = 3, and an empty list
// gives 0.
UIGuild_Storage_Log::UIGuild_Storage_Log() {
    for (int32_t tab = 0; tab < kTabs; ++tab) {
        const std::vector<GuildStorageLogRecord>* list = TabList(tab);
        m_entryCounts[tab] = list ? static_cast<int32_t>(list->size()) : 0;
        m_pageCounts[tab] = (m_entryCounts[tab] + kRows - 1) / kRows;
    }
}

// Empties the shared log itself, not a copy, so a later window shows only what has been put in
// since.
UIGuild_Storage_Log::~UIGuild_Storage_Log() {
    if (GuildStorageLog* log = ProgramLog()) log->Clear();
}

const std::vector<GuildStorageLogRecord>* UIGuild_Storage_Log::TabList(int32_t tab) const {
    GuildStorageLog* log = ProgramLog();
    if (!log) return nullptr;
    switch (tab) {
        case 0: return &log->all;
        case 1: return &log->taken;  // the entries of direction 1: put in
        case 2: return &log->other;
        default: return nullptr;
    }
}

void UIGuild_Storage_Log::OnCreate(int32_t, int32_t) {
    // The order matches kLogColumns and the column numbers of GetText; all three must change
    // together.
    std::array<UIStaticText*, kRows>* columns[4] = {&m_itemNames, &m_amounts, &m_firstTexts, &m_secondTexts};
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t c = 0; c < 4; ++c) {
            auto text = std::make_unique<UIStaticText>();
            text->Create(kLogColumns[c].w, kLogRowHeight);
            text->Move(kLogColumns[c].x, kLogFirstRowY + kLogRowHeight * row);
            (*columns[c])[static_cast<size_t>(row)] = text.get();
            // The window owns the text from here on; the array keeps a plain pointer, stored
            // before the move empties the unique_ptr.
            AddChild(std::move(text));
        }
    AddLogButton(*this, kPreviousPageId, "stickon", 160, 229);
    AddLogButton(*this, kNextPageId, "stickoff", 215, 229);
    AddLogButton(*this, kCloseId, "btn_close", 350, 225);
    auto tabs = std::make_unique<UITabControl>();
    tabs->Move(0, 17);
    tabs->Init(UITabControl::STYLE_HORIZONTAL_DOWN, 20, 50, true, false, false, 0, 0, 0, 0, 0, 0);
    for (int32_t msg : kLogTabMsgs) tabs->AddTab(MsgStr(msg));
    tabs->ResizeToTabs();
    tabs->SelectTab(0);
    m_tabs = tabs.get();
    AddChild(std::move(tabs));
}

UIStaticText* UIGuild_Storage_Log::GetText(int32_t column, int32_t row) const {
    if (row < 0 || row >= kRows) return nullptr;
    const auto r = static_cast<size_t>(row);
    switch (column) {
        case 0: return m_itemNames[r];
        case 1: return m_amounts[r];
        case 2: return m_firstTexts[r];
        case 3: return m_secondTexts[r];
        default: return nullptr;
    }
}

// An empty second or third tab reads "01 / 01", since its page count of 0 is replaced; the first
// tab prints its count as it is.
std::string UIGuild_Storage_Log::PageText() const {
    const int32_t pages = m_pageCounts[static_cast<size_t>(m_currentTab)];
    if (m_currentTab != 0 && pages == 0) return FormatMsg("%02d / 01", m_currentPage);
    return FormatMsg("%02d / %02d", m_currentPage, pages);
}

// Writes rows from the cursor on until the page is full or the list ends. A repaint without a page
// change adds nothing, because either m_nextRow is already 11 or m_nextEntry has reached the
// count.
void UIGuild_Storage_Log::FillPage() {
    const std::vector<GuildStorageLogRecord>* list = TabList(m_currentTab);
    if (!list || list->empty()) return;
    const int32_t count = m_entryCounts[static_cast<size_t>(m_currentTab)];
    // m_nextRow counts from 1, so row 10 is still filled and 11 means full. The list's present
    // size is tested too, as m_entryCounts dates from the constructor.
    while (m_nextRow <= kRows && m_nextEntry < count && m_nextEntry < static_cast<int32_t>(list->size())) {
        const GuildStorageLogRecord& entry = (*list)[static_cast<size_t>(m_nextEntry)];
        const auto row = static_cast<size_t>(m_nextRow - 1);
        // Entries whose attribute is 1 are written in red, the others in black. The colour is set
        // either way, because the controls are reused from page to page.
        const bool red = entry.attribute == 1;
        UIStaticText* texts[4] = {m_itemNames[row], m_amounts[row], m_firstTexts[row], m_secondTexts[row]};
        for (UIStaticText* text : texts)
            if (text) text->SetTextColor(red ? 255 : 0, 0, 0);
        // One direction is pushed for each row filled, so position i in this list is visible row i
        // when the pictures are drawn.
        m_pageDirections.push_back(entry.action);
        const std::string values[4] = {entry.itemName, std::to_string(static_cast<int32_t>(entry.amount)), entry.name,
                                       entry.time};
        for (size_t c = 0; c < 4; ++c)
            if (texts[c]) texts[c]->SetTextEllipsis(values[c].c_str());
        ++m_nextRow;
        ++m_nextEntry;
    }
}

void UIGuild_Storage_Log::OnDraw() {
    DrawTitleBar(false, MsgStr(kLogTitleMsg), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(0, m_w, 2);
    if (m_tabs) {
        // Every tab goes back to its default colour first, so the tab left behind loses its
        // highlight before the current one gets it.
        for (int32_t tab = 0; tab < kTabs; ++tab) {
            m_tabs->SetTabColor(tab, -1);
            m_tabs->Invalidate();
        }
        m_tabs->SetTabColor(m_currentTab, static_cast<int32_t>(kLogCurrentTabColour));
        m_tabs->Invalidate();
    }
    const char* notice = MsgStr(kLogNoticeMsg);
    TextOut(234, 23, notice, static_cast<int32_t>(std::string(notice).size()), 0, 11, kLogNoticeColour);
    for (int32_t i = 0; i < 5; ++i) {
        const char* header = MsgStr(kLogHeaderMsgs[i]);
        TextOut(kLogHeaderX[i], kLogHeaderY, header, static_cast<int32_t>(std::string(header).size()), 0, 12, 0);
    }
    const std::string page = PageText();
    TextOut(175, 228, page.c_str(), static_cast<int32_t>(page.size()), 0, 12, 0);
    // Has to run before the pictures are drawn, since it fills m_pageDirections.
    FillPage();
    CBitmapRes* in = controls::LoadUIBitmap(LogPicture("in"));
    CBitmapRes* out = controls::LoadUIBitmap(LogPicture("out"));
    for (size_t i = 0; i < m_pageDirections.size(); ++i) {
        CBitmapRes* icon = m_pageDirections[i] == kLogPutIn ? in : out;
        if (icon) DrawBitmap(6, kLogFirstRowY + kLogRowHeight * static_cast<int32_t>(i), icon, true);
    }
}

// m_nextEntry must already point at the page's first entry. Resetting m_nextRow lets FillPage
// write again, and clearing the directions keeps the old page's pictures from lining up with the
// new rows.
void UIGuild_Storage_Log::GoToPage(int32_t page) {
    m_nextRow = 1;
    m_currentPage = page;
    m_pageDirections.clear();
    SendMsg(this, kRefreshMsg);
}

intptr_t UIGuild_Storage_Log::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                      intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            } else if (wparam == kNextPageId) {
                // The cursor needs no change here: drawing the current page has left it at the
                // next page's first entry.
                if (m_currentPage < m_pageCounts[static_cast<size_t>(m_currentTab)]) GoToPage(m_currentPage + 1);
            } else if (wparam == kPreviousPageId) {
                if (m_currentPage > 1) {
                    // Steps back from the end of the shown page to the start of the one before.
                    // After a full page 2 the cursor is 20, and 20 - 20 = 0. After a page 3 with
                    // three rows it is 23, and 23 - 3 - 10 = 10, the first entry of page 2.
                    if (m_nextRow == kRows + 1)
                        m_nextEntry -= 2 * kRows;
                    else
                        m_nextEntry = m_nextEntry - m_nextEntry % kRows - kRows;
                    if (m_nextEntry < 0) m_nextEntry = 0;
                    GoToPage(m_currentPage - 1);
                }
            }
            return 0;
        case kTabMsg:
            // The tab number indexes the count arrays, so values outside them are dropped.
            if (wparam < 0 || wparam >= kTabs) return 0;
            m_currentTab = static_cast<int32_t>(wparam);
            m_nextEntry = 0;
            GoToPage(1);
            return 0;
        case kRefreshMsg:
            // Blanks all rows because a short page writes only some of them, and the previous
            // page's text would stay in the rest.
            for (int32_t row = 0; row < kRows; ++row)
                for (int32_t c = 0; c < 4; ++c)
                    if (UIStaticText* text = GetText(c, row)) text->SetTextEllipsis("");
            Invalidate();
            return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterGuildStorageLogWindow() {
    UIWindowMgr::RegisterWindow(UIGuild_Storage_Log::kWindowId,
                                [] { return std::make_unique<UIGuild_Storage_Log>(); });
}
