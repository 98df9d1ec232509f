/*
 * Shows the state of a memorial dungeon from values kept in the shared client data rather than in
 * the window. TitleLine and StateLines read those values afresh at each draw, so the text needs
 * only a redraw to follow them. The enter button's place is different: it changes only in
 * UpdateButtons, which the layout message triggers, so that message has to follow a change of the
 * state or the party value. Closing hides the window without deleting it, and the enter button
 * passes a request to the current mode.
 */
#include "ui/windows/uimemorialdunwnd.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/localtimetext.h"

namespace memorialdungeon {

// The state lives in the client data's memorial values: the state first, then
// the waiting number and the two times.
std::string& Name(CClientData& data) { return data.m_memorialText; }
int32_t& StateOf(CClientData& data) { return data.m_memorialValues[0]; }
int32_t& WaitingNumber(CClientData& data) { return data.m_memorialValues2[0]; }
// The slots are signed, so times are cast on the way in and out and keep their bits: 3000000000 is
// stored as -1294967296 and reads back as 3000000000. A time of 0 counts as not set in StateLines.
uint32_t DestroyTime(const CClientData& data) { return static_cast<uint32_t>(data.m_memorialValues2[1]); }
uint32_t EnterByTime(const CClientData& data) { return static_cast<uint32_t>(data.m_memorialValues2[2]); }
void SetDestroyTime(CClientData& data, uint32_t seconds) { data.m_memorialValues2[1] = static_cast<int32_t>(seconds); }
void SetEnterByTime(CClientData& data, uint32_t seconds) { data.m_memorialValues2[2] = static_cast<int32_t>(seconds); }

// Clears only the first element of m_memorialValues but the whole of m_memorialValues2. It touches
// no window, so an open one needs the layout message afterwards to put its button away.
void ResetMemorialDungeonState(CClientData& data) {
    data.m_memorialText.clear();
    data.m_memorialValues[0] = 0;
    data.m_memorialValues2 = {};
}

namespace {
// The window manager keeps the flag among the ones its factory sets; this
// view of it reads and writes that one member.
struct FlagView : UIWindowMgr {
    // A derived class may form a pointer to an inherited protected member, and that pointer's type
    // belongs to UIWindowMgr itself. It can therefore be applied to the real manager without a
    // cast and without a FlagView object ever existing.
    static uint8_t& Of(UIWindowMgr& windows) { return windows.*(&FlagView::m_memorialFlag); }
};
}  // namespace

bool WindowFlag(UIWindowMgr& windows) { return FlagView::Of(windows) != 0; }
void SetWindowFlag(UIWindowMgr& windows, bool on) { FlagView::Of(windows) = on ? 1 : 0; }

}  // namespace memorialdungeon

namespace {

namespace md = memorialdungeon;

constexpr int32_t kMemorialTitleMsg = 1336, kMemorialStateMsg = 1337, kMemorialWaitingMsg = 1342;
constexpr int32_t kMemorialEnterByMsg = 1343, kMemorialDestroyLabelMsg = 1344, kMemorialTimeFormatMsg = 1260;
constexpr int32_t kMemorialButtonCaptionMsg = 3270;
constexpr int32_t kMemorialTitleHeight = 17, kMemorialLineHeight = 17, kMemorialFontHeight = 12;
// A button parked at this offset lies outside the window's area, which serves as hiding it.
constexpr int32_t kMemorialParked = -100;
constexpr int32_t kMemorialBottomY = 310;
constexpr uint32_t kMemorialWhite = 0xFFFFFFFFu, kMemorialBorder = 0xFF8E8E8Eu, kMemorialText = 0x000000;
// The name's colour (royal blue) and the black after it.
constexpr const char* kMemorialNameColour = "^4169E1";
constexpr const char* kMemorialAfterName = "^000000";

CClientData* MemorialData() { return InstanceCClientData(); }

}  // namespace

void UIMemorialDunWnd::OnCreate(int32_t w, int32_t) {
    MakeBaseButton();
    MakeCloseButton("Alt+B", w);
    auto button = std::make_unique<UIBasicButton>();
    button->SetCaption(kEnterButtonWidth, MsgStr(kMemorialButtonCaptionMsg));
    button->Move(kMemorialParked, kMemorialParked);
    button->SetId(static_cast<uint32_t>(kEnterButtonId));
    // The pointer is taken before the move, and it must be set before UpdateButtons, which skips a
    // null button.
    m_enterButton = button.get();
    AddChild(std::move(button));
    UpdateButtons();
}

// Parks the button first and brings it back only when there is a party value and the state is
// kReady, so every other case, missing client data included, leaves it hidden.
void UIMemorialDunWnd::UpdateButtons() {
    if (m_enterButton) m_enterButton->Move(kMemorialParked, kMemorialParked);
    // No control is the default one, even while the enter button is in place.
    m_defaultControlId = static_cast<int32_t>(kNoId);
    CClientData* data = MemorialData();
    if (m_enterButton && data && data->m_partyValue != 0 && md::StateOf(*data) == md::kReady)
        m_enterButton->Move(kEnterButtonX, kEnterButtonY);
    Invalidate();
}

// A window that would cross the right edge goes back to x = 0 instead of being pushed against the
// edge: 200 wide at x = 900 on a 1024-pixel screen ends at 1100, so x becomes 0. One that would
// cross the lower edge goes to y = 310. Negative positions pass unchanged.
void UIMemorialDunWnd::Move(int32_t x, int32_t y) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        if (x + m_w > windows->GetScreenWidth()) x = 0;
        if (y + m_h > windows->GetScreenHeight()) y = kMemorialBottomY;
    }
    UIFrameWnd::Move(x, y);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // The corrected position is stored, not the one asked for.
        windows->GetLayouts().options.memorialX = x;
        windows->GetLayouts().options.memorialY = y;
    }
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == kLayoutMsg) {
        UpdateButtons();
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        SetShow(0);
        CClientData* data = MemorialData();
        UIWindowMgr* windows = InstanceUIWindowMgr();
        // The window manager's flag is cleared only when closing in the open state; in the other
        // states it keeps its value.
        if (data && windows && md::StateOf(*data) == md::kOpen) md::SetWindowFlag(*windows, false);
        return 0;
    }
    if (message == kCommandMsg && wparam == kEnterButtonId) {
        CClientData* data = MemorialData();
        CModeMgr* modes = InstanceCModeMgr();
        CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
        // The party value is tested again at the click because it may have changed since
        // UpdateButtons placed the button.
        if (data && data->m_partyValue != 0 && mode) mode->SendMsg(kEnterRequestMsg, 0, 0, 0, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

std::string UIMemorialDunWnd::FormatTime(uint32_t seconds) {
    // A format that asks for more than the buffer gives nothing rather than a cut text.
    return FormatLocalTime(MsgStr(kMemorialTimeFormatMsg), seconds);
}

std::string UIMemorialDunWnd::TitleLine() const {
    CClientData* data = MemorialData();
    const std::string name = data ? md::Name(*data) : std::string();
    const int32_t state = data ? md::StateOf(*data) : 0;
    // For a dungeon called Tower this gives "^4169E1[Tower]^000000", so the text that the state
    // message puts after the name returns to black.
    const std::string coloured = FormatMsg("%s[%s]%s", kMemorialNameColour, name, kMemorialAfterName);
    // The state is an offset into consecutive messages: state 0 takes 1337 and state 4 takes 1341.
    // Number 1342 is already the waiting text, so a further state would need its own message
    // choice.
    return FormatMsg(MsgStr(kMemorialStateMsg + state), coloured);
}

// Centres the block in the height left after a fixed 72 pixels, then shifts it down by 40. With a
// height of 200, two lines start at (200 - 34 - 72) / 2 + 40 = 87 and three at 78.
int32_t UIMemorialDunWnd::EnterByTop(int32_t lines) const {
    return (m_h - kMemorialLineHeight * lines - 72) / 2 + 40;
}

// OnDraw relies on the number of lines: one for waiting, one or more for ready, exactly two for
// open. A time of 0 gives no lines, and then only the title line is drawn.
std::vector<std::string> UIMemorialDunWnd::StateLines() {
    std::vector<std::string> lines;
    CClientData* data = MemorialData();
    if (!data) return lines;
    switch (md::StateOf(*data)) {
        case md::kWaiting: lines.push_back(FormatMsg(MsgStr(kMemorialWaitingMsg), md::WaitingNumber(*data))); break;
        case md::kReady:
            if (md::EnterByTime(*data) != 0) {
                const std::string text = FormatMsg(MsgStr(kMemorialEnterByMsg), FormatTime(md::EnterByTime(*data)));
                // The 20 pixels taken off match the margin of 10 at which OnDraw places wrapped
                // lines, leaving the same on the right.
                WrapColoredText(text.c_str(), lines, m_w - 20);
                // Without a font to measure by, the text stands on one line.
                if (lines.empty()) lines.push_back(text);
            }
            break;
        case md::kOpen:
            if (md::DestroyTime(*data) != 0) {
                lines.emplace_back(MsgStr(kMemorialDestroyLabelMsg));
                lines.push_back(FormatMsg("^ff0000%s^ffffff", FormatTime(md::DestroyTime(*data))));
            }
            break;
        default: break;
    }
    return lines;
}

void UIMemorialDunWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kMemorialTitleMsg), 0);
    // At exactly the title's height the window is folded, and no body or border is drawn.
    if (m_h == kMemorialTitleHeight) return;
    // The body stops two rows short of the bottom, and the next two fills narrow those rows to
    // round the corners. At a height of 100 this covers rows 17 to 97, then row 98 is inset by 1
    // and row 99 by 2.
    FillBox(0, kMemorialTitleHeight, m_w, m_h - 19, kMemorialWhite);
    FillBox(1, m_h - 2, m_w - 2, 1, kMemorialWhite);
    FillBox(2, m_h - 1, m_w - 4, 1, kMemorialWhite);
    auto centred = [this](const std::string& text, int32_t y) {
        const auto n = static_cast<int32_t>(text.size());
        const int32_t width = GetColoredTextWidth(text.c_str(), n, 0, kMemorialFontHeight, false);
        // Each text starts from its own black, so a colour code in one line does not carry over to
        // the next.
        uint32_t colour = kMemorialText;
        TextOutWithColorCodes((m_w - width) / 2, y, text.c_str(), n, colour, 0xFFFFFFFFu, 0, kMemorialFontHeight);
    };
    auto at = [this](const std::string& text, int32_t x, int32_t y) {
        uint32_t colour = kMemorialText;
        TextOutWithColorCodes(x, y, text.c_str(), static_cast<int32_t>(text.size()), colour, 0xFFFFFFFFu, 0,
                              kMemorialFontHeight);
    };
    centred(TitleLine(), 30);
    CClientData* data = MemorialData();
    const std::vector<std::string> lines = StateLines();
    const int32_t state = data ? md::StateOf(*data) : 0;
    if (state == md::kWaiting && !lines.empty()) {
        centred(lines[0], (m_h - kMemorialTitleHeight) / 2);
    } else if (state == md::kReady && !lines.empty()) {
        // A single line is centred at a fixed height, while a wrapped text is left-aligned and
        // starts higher the more lines it has.
        if (lines.size() == 1) {
            centred(lines[0], 55);
        } else {
            const int32_t top = EnterByTop(static_cast<int32_t>(lines.size()));
            for (size_t i = 0; i < lines.size(); ++i)
                at(lines[i], 10, top + kMemorialLineHeight * static_cast<int32_t>(i));
        }
    } else if (state == md::kOpen && lines.size() == 2) {
        at(lines[0], 10, 55);
        centred(lines[1], 75);
    }
    const int32_t w = m_w, h = m_h;
    // The border comes last so that the fills cannot cover it. Its sides stop two pixels short of
    // each corner, and a single pixel set diagonally inside joins them.
    FillBox(2, 0, w - 4, 1, kMemorialBorder);
    FillBox(1, 1, 1, 1, kMemorialBorder);
    FillBox(0, 2, 1, h - 4, kMemorialBorder);
    FillBox(1, h - 2, 1, 1, kMemorialBorder);
    FillBox(w - 2, 1, 1, 1, kMemorialBorder);
    FillBox(w - 1, 2, 1, h - 4, kMemorialBorder);
    FillBox(2, h - 1, w - 4, 1, kMemorialBorder);
    FillBox(w - 2, h - 2, 1, 1, kMemorialBorder);
}

void RegisterMemorialDungeonWindow() {
    UIWindowMgr::RegisterWindow(UIMemorialDunWnd::kWindowId, [] { return std::make_unique<UIMemorialDunWnd>(); });
}
