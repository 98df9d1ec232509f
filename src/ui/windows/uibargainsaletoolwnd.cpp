/*
 * Turns button presses into requests to the server and the server's answers into log lines and
 * field states. A press arrives in SendMsg as a command, its fields are checked, and the request
 * leaves through SendRequest; the answer comes back through the same SendMsg and goes to OnAnswer.
 * The sale fields and the register and delete buttons stay locked until a search answer brings an
 * item id, so the search comes first. That id lives as text in the item id control, and both later
 * requests read it back from there. The start time is worked out when registering and kept for the
 * answer, which logs the period from it.
 */
#include "ui/windows/uibargainsaletoolwnd.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kBargainFont = 12, kBargainLogLineBytes = 60;
constexpr uint32_t kBargainGrey = 0xFF969696u, kBargainBar = 0x99938A, kBargainBlack = 0;
constexpr int32_t kBargainSecondsPerHour = 3600;
constexpr int32_t kBargainMsgTitle = 2502, kBargainMsgNoPrice = 2508, kBargainMsgEmpty = 2509, kBargainMsgRange = 2510,
                  kBargainMsgNoDuration = 2511, kBargainMsgNoName = 2512, kBargainMsgNotFound = 2513,
                  kBargainMsgRegistered = 2514, kBargainMsgRegisterDone = 2515, kBargainMsgDeleted = 2519;
// The fields' places and sizes, by field.
constexpr int32_t kBargainFieldX[] = {90, 90, 90, 135, 240, 285, 90};
// Month, day, hour and minute share the row at 99. OnDraw puts "/" and ":" into the gaps at fixed
// places (the month ends at 90 + 35 = 125, its slash stands at 127), so a field that moves needs
// its mark moved too.
constexpr int32_t kBargainFieldY[] = {25, 77, 99, 99, 99, 99, 121};
// One entry for each Field value, in the order of the enum, as OnCreate indexes all three tables
// with it.
constexpr int32_t kBargainFieldW[] = {200, 60, 35, 35, 35, 35, 60};
// The ranges of month, day, hour and minute.
constexpr int32_t kBargainLow[] = {1, 1, 0, 0}, kBargainHigh[] = {12, 31, 23, 59};

// The value of a text of the digits 0-9 only; false for anything else. A
// value beyond 32 bits reads as the largest.
bool BargainDigits(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        // The value then holds the digits read so far, so it counts only when the result is true.
        if (c < '0' || c > '9') return false;
        // Capping at each digit keeps a text of any length from overflowing 64 bits: "5000000000"
        // becomes 4294967295, and a further digit starts from there.
        value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<uint32_t>::max());
    }
    return true;
}

// Zero for an empty or malformed text as well as for a real 0, so a caller's test for less than 1
// catches all three at once.
int64_t BargainNumber(const std::string& text) {
    int64_t value = 0;
    return BargainDigits(text, value) ? value : 0;
}

UIBitmapButton* MakeBargainButton(UIWindow& window, int32_t id, int32_t x, int32_t y, const char* base) {
    return AddStemButton(window, id, controls::UIPath(base), x, y, true);
}

// Zero without client data; the requests are then built with account 0.
uint32_t BargainAccountId() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_accountId : 0;
}

}  // namespace

UIBargainSaleToolWnd::UIBargainSaleToolWnd() : UIFrameWnd(false) {}

UIBitmapButton* UIBargainSaleToolWnd::GetButton(int32_t id) const {
    return id == kSearchId ? m_search : id == kRegisterId ? m_register : id == kDeleteId ? m_delete : nullptr;
}

void UIBargainSaleToolWnd::OnCreate(int32_t w, int32_t h) {
    MakeCloseButton("", w);
    for (int32_t i = 0; i < kFieldCount; ++i) {
        auto field = std::make_unique<UIEditCtrl>();
        field->Create(kBargainFieldW[i], 17);
        field->Move(kBargainFieldX[i], kBargainFieldY[i]);
        field->m_maxLength = kFieldMaxBytes;
        field->SetBackColor(242, 242, 242);
        // The plain pointer is taken before the move: afterwards the unique_ptr is null and the
        // window owns the control.
        m_fields[static_cast<size_t>(i)] = field.get();
        AddChild(std::move(field));
    }
    // The name field alone starts framed; the next call covers the price to the duration and
    // leaves the name out.
    m_fields[kName]->m_noFrame = 0;
    SetSaleFieldsOpen(false);

    auto idText = std::make_unique<UIStaticText>();
    idText->Create(200, 17);
    idText->Move(90, 47);
    idText->SetBackground(kBargainGrey);
    m_itemIdText = idText.get();
    AddChild(std::move(idText));

    m_search = MakeBargainButton(*this, kSearchId, w - 70, 22, "btn_search");
    m_register = MakeBargainButton(*this, kRegisterId, 15, 151, "btn_AddItem");
    m_delete = MakeBargainButton(*this, kDeleteId, 260, 151, "btn_deleteItem");
    // Both requests need an item id, which a search has yet to bring.
    m_register->Enable(false);
    m_delete->Enable(false);
    m_defaultControlId = kRegisterId;

    const int32_t buttonH = m_register->GetHeight();
    auto log = std::make_unique<UITextViewer>();
    // The log takes what is left below the buttons, with a margin of 10. With h 400 and buttons 20
    // high it starts at 176, is 214 high and ends at 390.
    log->CreateAt(10, 156 + buttonH, w - 20, h - buttonH - 166, 0);
    log->SetBackgroundColour(kBargainGrey);
    m_log = log.get();
    AddChild(std::move(log));
}

void UIBargainSaleToolWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kBargainMsgTitle), 0);
    DrawBody(17, 0, nullptr);
    const auto text = [this](int32_t x, int32_t y, const char* s) { TextOut(x, y, s, 0, 0, kBargainFont, kBargainBlack); };
    text(5, 28, MsgStr(2503));
    text(5, 50, MsgStr(2504));
    text(5, 80, MsgStr(2505));
    text(5, 102, MsgStr(2506));
    text(5, 124, MsgStr(2507));
    text(127, 102, "/");
    text(172, 102, "(MM/DD)");
    text(278, 102, ":");
    text(322, 102, "(HH:MM)");
    // The two bars part the item search from the sale fields, and the sale fields from the buttons
    // and the log.
    FillBox(3, 70, GetWidth() - 6, 2, kBargainBar);
    FillBox(3, 144, GetWidth() - 6, 2, kBargainBar);
}

void UIBargainSaleToolWnd::LogLine(const std::string& line) {
    if (!m_log) return;
    // The message carries a writable character pointer as an integer, hence a copy of the const
    // line. It lives until this method returns.
    std::string copy = line;
    m_log->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(copy.data()), kBargainLogLineBytes);
    // Scrolls on to the item count after the line is added, so that the newest line is the one in
    // view.
    if (m_log->GetVerticalBar()) m_log->SendMsg(this, UIScrollBar::MSG_VSCROLL, m_log->GetItemCount());
}

void UIBargainSaleToolWnd::Log(int32_t msg) { LogLine(MsgStr(msg)); }

void UIBargainSaleToolWnd::SetSaleFieldsOpen(bool open) {
    // Starts at the price: the name stays open in every state, or no new search could be typed.
    for (int32_t i = kPrice; i < kFieldCount; ++i) {
        UIEditCtrl* field = m_fields[static_cast<size_t>(i)];
        if (!field) continue;
        field->m_noFrame = open ? 0 : 1;
        field->m_disabled = !open;
        field->Invalidate();
    }
}

void UIBargainSaleToolWnd::SendRequest(const std::vector<uint8_t>& packet) {
    // The request id is read back from the first two bytes, low byte first (AC 09 is 0x09AC), so a
    // packet must have at least these two. A fixed-size request whose length differs from the
    // connection's table is dropped without a log line.
    const auto id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
    // The name search carries its own length; the others are of fixed size.
    if (id != kSearchRequest && CTevConnection::GetPacketSize(id) != static_cast<int>(packet.size())) return;
    // SendPacket gets a writable buffer, and the packet here is const.
    std::vector<uint8_t> bytes = packet;
    InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

// Reads back what OnAnswer wrote into the text; zero when the text is empty or not yet created.
uint32_t UIBargainSaleToolWnd::ItemIdNumber() const {
    return m_itemIdText ? static_cast<uint32_t>(BargainNumber(m_itemIdText->GetText())) : 0;
}

void UIBargainSaleToolWnd::Search() {
    UIEditCtrl* field = m_fields[kName];
    // Cut in bytes, not characters, to the limit the field itself has, so the whole request is at
    // most 32 bytes.
    const std::string name = field->GetText().substr(0, kFieldMaxBytes);
    if (name.empty()) {
        Log(kBargainMsgNoName);
        field->SelectAll();
        return;
    }
    // The length counts the whole request: 2 bytes of id, 2 of length, 4 of account and the name,
    // so a name of 5 bytes gives 13.
    SendRequest(ByteWriter()
                    .U16(kSearchRequest)
                    .U16(static_cast<uint16_t>(name.size() + 8))
                    .U32(BargainAccountId())
                    .Bytes(name)
                    .Take());
}

// Only the account and the item id travel; the sale fields play no part in a delete.
void UIBargainSaleToolWnd::Delete() {
    SendRequest(ByteWriter().U16(kDeleteRequest).U32(BargainAccountId()).U32(ItemIdNumber()).Take());
}

int32_t UIBargainSaleToolWnd::StartTimeOf(int64_t now, int32_t month, int32_t day, int32_t hour, int32_t minute) {
    // The year comes from the present local time and everything else is overwritten. With a
    // present time in 2030, the values 3, 15, 18, 30 give 15 March 2030, 18:30:00.
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // The tm structure counts months from 0, so March is 2.
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // The daylight flag of today would put a start on the other side of a
    // daylight-saving change an hour off the time the player typed.
    local.tm_isdst = -1;
    // mktime carries a day past the end of its month into the next one: 31 April comes out as 1
    // May.
    return static_cast<int32_t>(std::mktime(&local));
}

// The fields are checked from top to bottom. The first that fails is named in the log and selected
// for retyping, and nothing is sent.
void UIBargainSaleToolWnd::Register() {
    // BargainDigits caps the number at 4294967295, so the later cast to 32 bits loses nothing.
    const int64_t price = BargainNumber(m_fields[kPrice]->GetText());
    if (price < 1) {
        Log(kBargainMsgNoPrice);
        m_fields[kPrice]->SelectAll();
        return;
    }
    int32_t when[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        // Relies on month, day, hour and minute following each other in the enum, in the order of
        // the two range tables.
        UIEditCtrl* field = m_fields[static_cast<size_t>(kMonth + i)];
        int64_t value = 0;
        const std::string& text = field->GetText();
        // Anything but digits counts as out of range.
        if (text.empty() || !BargainDigits(text, value) || value < kBargainLow[i] || value > kBargainHigh[i]) {
            // An empty field has its own message; a month of "13" and one of "1a" both get the
            // range message.
            Log(text.empty() ? kBargainMsgEmpty : kBargainMsgRange);
            field->SelectAll();
            return;
        }
        when[i] = static_cast<int32_t>(value);
    }
    const int64_t duration = BargainNumber(m_fields[kDuration]->GetText());
    if (duration < 1) {
        Log(kBargainMsgNoDuration);
        m_fields[kDuration]->SelectAll();
        return;
    }
    // Kept in a member because the answer to the request brings no time of its own.
    m_startTime = StartTimeOf(static_cast<int64_t>(std::time(nullptr)), when[0], when[1], when[2], when[3]);
    // The request has 16 bits for the hours: a longer sale goes as the
    // longest, never cut down to a few hours (65536 would become 0).
    SendRequest(ByteWriter()
                    .U16(kRegisterRequest)
                    .U32(BargainAccountId())
                    .U32(ItemIdNumber())
                    .U32(static_cast<uint32_t>(price))
                    .U32(static_cast<uint32_t>(m_startTime))
                    .U16(static_cast<uint16_t>(std::min<int64_t>(duration, std::numeric_limits<uint16_t>::max())))
                    .Take());
}

// The result reads differently for each kind: for a search 0 is a failure and any other value is
// the item id, for a registration 0 is success, and for a delete 1 is the refusal.
void UIBargainSaleToolWnd::OnAnswer(int32_t kind, int32_t result, int32_t value) {
    if (kind == 0) {
        if (result == 0) {
            Log(kBargainMsgNotFound);
            m_fields[kName]->SelectAll();
            m_register->Enable(false);
            m_delete->Enable(false);
            // Clears the id of an earlier search, so that no later request can carry it.
            m_itemIdText->SetText("", 0);
            for (int32_t i = kPrice; i < kFieldCount; ++i) m_fields[static_cast<size_t>(i)]->SetText("");
            SetSaleFieldsOpen(false);
        } else {
            // Kept until a registration succeeds, where it goes into the log line.
            m_foundValue = value;
            m_itemIdText->SetNumber(result);
            m_register->Enable(true);
            m_delete->Enable(true);
            SetSaleFieldsOpen(true);
        }
    } else if (kind == 1) {
        if (result == 0) {
            const int64_t hours = BargainNumber(m_fields[kDuration]->GetText());
            // The hours are 64 bits wide, so the product is too: 48 hours add 172800 seconds.
            const int64_t end = m_startTime + hours * kBargainSecondsPerHour;
            std::tm start{}, finish{};
            const auto startSeconds = static_cast<std::time_t>(m_startTime);
            const auto endSeconds = static_cast<std::time_t>(end);
            localtime_r(&startSeconds, &start);
            localtime_r(&endSeconds, &finish);
            LogLine(FormatMsg(MsgStr(kBargainMsgRegistered), m_fields[kName]->GetText(), m_foundValue,
                              BargainNumber(m_fields[kPrice]->GetText()), start.tm_mon + 1, start.tm_mday,
                              start.tm_hour, start.tm_min, finish.tm_mon + 1, finish.tm_mday, finish.tm_hour,
                              finish.tm_min));
            Log(kBargainMsgRegisterDone);
            m_delete->Enable(true);
            // The fields stay locked until a search finds an item again.
            SetSaleFieldsOpen(false);
        } else if (result == 1 || result == 2) {
            // Any other result leaves the window and the log as they are.
            Log(result == 1 ? 2516 : 2517);
        }
    } else if (kind == 2) {
        if (result == 1) {
            Log(2518);
            // A refused delete keeps the fields and the found item, so the player can try again.
            return;
        }
        // Logged before the fields are cleared, as the line quotes the name.
        LogLine(FormatMsg(MsgStr(kBargainMsgDeleted), m_fields[kName]->GetText()));
        for (UIEditCtrl* field : m_fields) field->SetText("");
        m_itemIdText->SetText("", 0);
        SetSaleFieldsOpen(false);
        m_register->Enable(false);
        m_delete->Enable(false);
        m_foundValue = 0;
        m_startTime = 0;
        Invalidate();
    }
}

intptr_t UIBargainSaleToolWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == kMsgAnswer) {
        OnAnswer(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x));
        return 0;
    }
    // Commands end here even when their id is unknown; other messages go on to the frame.
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kSearchId: Search(); break;
        case kRegisterId: Register(); break;
        case kDeleteId: Delete(); break;
        case kCloseButtonId: SendRequest(ByteWriter().U16(kCloseRequest).U32(BargainAccountId()).Take()); break;
        default: break;
    }
    return 0;
}

void RegisterBargainSaleToolWindow() {
    // The manager receives a maker rather than a window, so registering builds none.
    UIWindowMgr::RegisterWindow(UIBargainSaleToolWnd::kWindowId,
                                [] { return std::make_unique<UIBargainSaleToolWnd>(); });
}
