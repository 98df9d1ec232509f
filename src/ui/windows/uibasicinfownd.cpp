/*
 * Paints the player's level, HP, SP, experience, money and weight, and turns control numbers into
 * the opening and closing of other windows. ChangeSize is the hub: creation, a saved layout, the
 * size button and command 206 go through it, and it moves the child controls into or out of view.
 * OnDraw picks its painter by the same height. Windows 182 and 307 hang below this one and are
 * placed again after a size change, a layout or a mouse move. The layout record arrives by
 * message, and StoreInfo writes the window's state back into it.
 */
#include "ui/windows/uibasicinfownd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/loginshared.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/format.h"
#include "base/msgstringtable.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/skinmgr.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

constexpr int32_t kBasicButtonBarWnd = 182;
constexpr int32_t kBasicMenuIconWnd = 307;
constexpr int32_t kBasicTitleStrip = 16;
// Controls are hidden by moving them to (-100, -100), outside the window, so they keep existing
// and their pointers stay valid.
constexpr int32_t kBasicParked = -100;
// Red sits in the lowest byte, so 0x0000FF is red and not blue.
constexpr uint32_t kBasicBlack = 0x000000, kBasicWhite = 0xFFFFFF, kBasicRed = 0x0000FF;
constexpr int32_t kBasicBrazil = 12, kBasicAmerica = 1, kBasicRussia = 14;
constexpr int32_t kBasicMsgTitle = 238;
constexpr int32_t kBasicMsgBusyShop = 587;
// "메시지"
constexpr const char* kBasicBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
// "유저인터페이스\basic_interface\basewin_bg2.bmp" below the skin path rules.
constexpr const char* kBasicFullBackground = "basic_interface\\basewin_bg2.bmp";

CClientData* BasicData() { return InstanceCClientData(); }
UIWindowMgr* BasicWindows() { return InstanceUIWindowMgr(); }

UIWindow* BasicWindowOf(int32_t id) {
    UIWindowMgr* windows = BasicWindows();
    return windows ? windows->GetWindow(id) : nullptr;
}

// Deletes window n, or makes it when none was open.
void BasicToggle(int32_t id) {
    UIWindowMgr* windows = BasicWindows();
    if (!windows) return;
    if (windows->GetWindow(id)) {
        windows->DeleteWindow(id);
        return;
    }
    windows->MakeWindow(id);
}

// A job without a name gives "", because building a std::string from a null pointer is undefined.
std::string BasicJobName(const CClientData& data) {
    const char* name = data.LookupJobSpriteName(data.GetPlayerJobWithMount(), -1);
    return name ? name : "";
}

// The width fits what BasicText draws only when both get the same face and height.
int32_t BasicTextWidth(UIWindow& window, const std::string& text, int32_t face, int32_t height) {
    return window.GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), face, height, false);
}

void BasicText(UIWindow& window, int32_t x, int32_t y, const std::string& text, int32_t face, int32_t height,
          uint32_t colour) {
    window.TextOut(x, y, text.c_str(), static_cast<int32_t>(text.size()), face, height, colour);
}

}  // namespace

UIBasicInfoWnd::UIBasicInfoWnd() : UIFrameWnd(false) {}

// Works in whole tenths of a percent and cuts the rest off: 1234 of 5000 gives 246.8, cut to 246,
// so 24.6. A value just short of the next level therefore stays at 99.9. A negative experience
// counts as 0, and a next value of 0 or less is replaced by experience + 1, which avoids a
// division by zero.
double UIBasicInfoWnd::ExperiencePercent(int64_t experience, int64_t next, bool atCap) {
    if (atCap) return 100.0;
    if (experience < 0) experience = 0;
    if (next <= 0) next = experience + 1;
    return static_cast<double>(static_cast<float>(static_cast<int32_t>(
               static_cast<double>(experience) / static_cast<double>(next) * 1000.0))) *
           0.1;
}

void UIBasicInfoWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    if (UIBitmapButton* size = MakeMiniButton("Alt+V, Ctrl+V", w)) size->Move(w - 14, 3);
    CClientData* data = BasicData();
    auto name = std::make_unique<UIStaticText>();
    name->Create(w - 20, 15);
    name->Move(9, 23);
    name->SetTextEllipsis(data ? data->GetCharName() : "");
    name->SetFont(0, 12, 0, 0);
    // The raw pointer is kept for later moves and text changes; AddChild takes over the ownership.
    // The bars and gauges below are handled alike.
    m_nameLabel = name.get();
    AddChild(std::move(name));
    // The bar gets the addresses of the client data's fields, not their values, so those fields
    // must outlive it.
    auto makeBar = [this](int32_t* value, int32_t* maximum) {
        auto bar = std::make_unique<UIBarGraphPlayer>();
        bar->SetSource(value, maximum);
        bar->Create(135, 9);
        bar->Move(kBasicParked, kBasicParked);
        UIBarGraphPlayer* raw = bar.get();
        AddChild(std::move(bar));
        return raw;
    };
    // Static because the bars are handed its address, which must still be valid after OnCreate
    // returns.
    static int32_t none = 0;
    m_hpBar = makeBar(data ? &data->m_hp : &none, data ? &data->m_maxHp : &none);
    m_spBar = makeBar(data ? &data->m_sp : &none, data ? &data->m_maxSp : &none);
    // A gauge gets a copy of the numbers and stays at them until SetValues is called again. Each
    // 64-bit number is passed as an unsigned low half and a signed high half: 4294967301 becomes
    // low 5 and high 1.
    auto makeGauge = [this](int64_t value, int64_t maximum) {
        auto gauge = std::make_unique<UIINT64BarGraph>();
        gauge->m_noLowColor = 1;
        gauge->Create(112, 6);
        gauge->SetValues(static_cast<uint32_t>(value), static_cast<int32_t>(value >> 32),
                         static_cast<uint32_t>(maximum), static_cast<int32_t>(maximum >> 32));
        UIINT64BarGraph* raw = gauge.get();
        AddChild(std::move(gauge));
        return raw;
    };
    m_baseExpGauge = makeGauge(data ? data->m_baseExp : 0, data ? data->m_nextBaseExp : 0);
    m_jobExpGauge = makeGauge(data ? data->m_jobExp : 0, data ? data->m_nextJobExp : 0);
    // Has to come last: it places the controls made above, and the gauges have been given no
    // position before it.
    ChangeSize(h);
}

void UIBasicInfoWnd::ChangeSize(int32_t height) {
    CClientData* data = BasicData();
    const std::string name = data ? data->GetCharName() : "";
    int32_t sx = 0, sy = 0;
    if (height == kCompactHeight || height == kFullHeight) {
        // The new height must be set first, because PlaceMenuIconBar below computes from m_h.
        Resize(m_w, height);
        GetScreenPos(sx, sy);
        UIWindow* buttons = BasicWindowOf(kBasicButtonBarWnd);
        if (buttons) {
            // The button bar's visibility must be settled before PlaceMenuIconBar runs, since that
            // reads GetShow to decide how far down the icon bar goes.
            buttons->SetShow(height == kFullHeight ? 1 : 0);
            buttons->Move(sx, sy + height);
        }
        const bool full = height == kFullHeight;
        if (m_nameLabel) {
            m_nameLabel->Resize(m_w - (full ? 20 : 30), 15);
            // The name is set again after the resize, so that the ellipsis can be fitted to the
            // new width.
            m_nameLabel->SetTextEllipsis(name.c_str());
            m_nameLabel->Move(full ? 9 : 17, full ? 22 : 3);
        }
        const int32_t job = data ? data->GetPlayerJobWithMount() : 0;
        const bool baseCapped = data && data->m_baseLevel == data->GetMaxBaseLevel(job);
        const bool jobBelowCap = data && data->m_jobLevel < data->GetMaxJobLevel(job);
        if (m_hpBar) full ? m_hpBar->Move(35, 53) : m_hpBar->Move(kBasicParked, kBasicParked);
        if (m_spBar) full ? m_spBar->Move(35, 68) : m_spBar->Move(kBasicParked, kBasicParked);
        if (m_baseExpGauge) {
            if (!full) m_baseExpGauge->Move(kBasicParked, kBasicParked);
            else if (baseCapped) m_baseExpGauge->Move(-200, 78);
            else m_baseExpGauge->Move(85, 89);
        }
        if (m_jobExpGauge) {
            if (!full) m_jobExpGauge->Move(kBasicParked, kBasicParked);
            else if (jobBelowCap) m_jobExpGauge->Move(85, 101);
            else m_jobExpGauge->Move(-200, 88);
        }
    }
    // Stands outside the height test, so the icon bar is also placed when the height given is
    // neither of the two forms.
    PlaceMenuIconBar();
    Invalidate();
}

intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case kCommandMsg: RunCommand(static_cast<int32_t>(wparam)); return 0;
        case MSG_LAYOUT: {
            // The record is kept by pointer, not copied, so it must stay alive as long as
            // StoreInfo may be called.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            // Comes before the position and height are read, so that whatever Check corrects is
            // what the window uses.
            m_layout->Check(ScreenLayoutContext());
            const int32_t* shown = m_layout->Field("ISSHOW");
            m_barShown = shown && *shown != 0;
            // ChangeSize shows or hides the button bar by height alone, so the saved flag has to
            // be applied after it. A record with height 134 and ISSHOW 0 shows the bar here and
            // hides it again a few lines on.
            ChangeSize(m_layout->H());
            UIFrameWnd::Move(m_layout->X(), m_layout->Y());
            if (UIWindow* buttons = BasicWindowOf(kBasicButtonBarWnd)) {
                buttons->Move(m_layout->X(), m_layout->Y() + m_h);
                buttons->SetShow(m_barShown ? 1 : 0);
            }
            // A second placement is needed, because the window's position and the button bar's
            // visibility may both have changed since ChangeSize placed the icon bar.
            PlaceMenuIconBar();
            return 0;
        }
        case MSG_REFRESH:
            // In the full form the button bar keeps the state it has; in other heights the flag
            // from the layout is applied again.
            if (m_h != kFullHeight)
                if (UIWindow* buttons = BasicWindowOf(kBasicButtonBarWnd)) buttons->SetShow(m_barShown ? 1 : 0);
            PlaceMenuIconBar();
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Most commands toggle one window: made when absent, deleted when open. Control numbers without a
// case are ignored.
void UIBasicInfoWnd::RunCommand(int32_t control) {
    UIWindowMgr* windows = BasicWindows();
    switch (control) {
        case 176: BasicToggle(11); return;
        case 177: BasicToggle(155); return;
        case 178: BasicToggle(8); return;
        case 179: BasicToggle(10); return;
        case 180: BasicToggle(37); return;
        case 183: BasicToggle(69); return;
        case kSizeControl: ToggleSize(); return;
        case 198: {
            if (!windows) return;
            // Tested before the shop windows, so an open window 27 can still be closed while a
            // shop is up. A shop blocks just the opening.
            if (windows->GetWindow(27)) {
                windows->DeleteWindow(27);
                return;
            }
            if (windows->GetWindow(28)) return;
            // A shop of either kind, vending or buying, being set up or open.
            if (windows->GetWindow(41) || windows->GetWindow(45) || windows->GetWindow(174) || windows->GetWindow(176))
                windows->ShowModalMessageBox(MsgStr(kBasicMsgBusyShop), 0, 1, 1, 0, kBasicBoxTitle, 280, 120, 0);
            else
                windows->MakeWindow(27);
            return;
        }
        case 203: BasicToggle(140); return;
        case 206:
            if (!windows) return;
            // Clears the screen down to the compact strip. Window 36 is hidden rather than
            // deleted, so it keeps existing.
            for (int32_t id : {11, 13, 8, 321, 10, 69, 27, 30, 37, 38, 88, 86, 87, 40, 59}) windows->DeleteWindow(id);
            windows->SetWindowShow(36, 0);
            ChangeSize(kCompactHeight);
            // The snap rectangle is updated after ChangeSize, when the window has its new height.
            windows->UpdateSnapRect(this);
            return;
        case 231: {
            // Window 227 blocks closing as well as opening. Closing window 40 needs no player,
            // opening it needs a cart type above 0.
            if (!windows || windows->GetWindow(227)) return;
            if (windows->GetWindow(40)) {
                windows->DeleteWindow(40);
                return;
            }
            // The player's cart number is kept on the player's actor.
            CModeMgr* modes = InstanceCModeMgr();
            CGameMode* game = modes ? modes->GetGameMode() : nullptr;
            // Each link of the chain may be null; the player then stays null and the command does
            // nothing.
            const CPlayer* player = game && game->m_world ? game->m_world->m_player : nullptr;
            if (player && player->m_cartType > 0) windows->MakeWindow(40);
            return;
        }
        case 345: BasicToggle(321); return;
        case 357: BasicToggle(59); return;
        default: return;
    }
}

void UIBasicInfoWnd::ToggleSize() {
    // The old height must be read before ChangeSize overwrites m_h. The difference, 134 - 55 = 79
    // when growing and -79 when shrinking, is passed on for the attached windows to move by.
    const int32_t old = m_h;
    ChangeSize(m_h == kCompactHeight ? kFullHeight : kCompactHeight);
    if (UIWindowMgr* windows = BasicWindows()) {
        windows->UpdateSnapRect(this);
        windows->BringToTop(this);
    }
    if (m_h != old) InstanceSnapMgr().MoveAttachedWindows(this, 0, m_h - old, 3);
}

void UIBasicInfoWnd::StoreInfo() {
    // Without a layout message there is no record to write into. H, W, X and Y hand out
    // references, so the assignments change the record itself.
    if (!m_layout) return;
    m_layout->H() = m_h;
    m_layout->W() = m_w;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    // The flag goes back as it was read: showing or hiding the button bar by size does not change
    // m_barShown.
    if (int32_t* shown = m_layout->Field("ISSHOW")) *shown = m_barShown ? 1 : 0;
}

void UIBasicInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press below the strip is dropped, so the frame class does not get to act on it.
    if (y <= kBasicTitleStrip) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBasicInfoWnd::OnLBtnDblClk(int32_t, int32_t y) {
    // Takes the same path as the size button, so both also update the snap rectangle and move the
    // attached windows.
    if (y <= kBasicTitleStrip) RunCommand(kSizeControl);
}

void UIBasicInfoWnd::OnMouseMove(int32_t x, int32_t y) {
    // The frame class goes first: if it moves the window, FollowCompanions must read the new
    // screen position.
    UIFrameWnd::OnMouseMove(x, y);
    FollowCompanions();
}

void UIBasicInfoWnd::FollowCompanions() {
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    if (UIWindow* buttons = BasicWindowOf(kBasicButtonBarWnd)) buttons->Move(sx, sy + m_h);
    PlaceMenuIconBar();
}

void UIBasicInfoWnd::PlaceMenuIconBar() {
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    UIWindow* menu = BasicWindowOf(kBasicMenuIconWnd);
    if (!menu) return;
    // The menu icon bar hangs under the window; this client also makes the
    // menu button bar, which hangs there too, so while that bar shows the
    // icon bar hangs under it instead: in the same place its menu button
    // would lie under the button bar and could never be clicked.
    const UIWindow* buttons = BasicWindowOf(kBasicButtonBarWnd);
    // With the window at y 100 in full height and a visible button bar 30 high, the icon bar goes
    // to 100 + 134 + 30 = 264. With that bar hidden it goes to 234.
    const int32_t below = buttons && buttons->GetShow() ? buttons->GetHeight() : 0;
    menu->Move(sx, sy + m_h + below);
}

void UIBasicInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    // The weight balloon belongs to the lower left corner of the full panel: x 0 to 99 and y 114
    // to 133.
    if (m_h != kFullHeight || x < 0 || x >= 100 || y < m_h - 20 || y >= m_h) return;
    const CClientData* data = BasicData();
    if (!data) return;
    // The product is taken in 64 bits, since a weight above 21474836 times 100 would overflow 32
    // bits. The result is cut, so 1550 of 2000 shows 77%, and a maximum of 0 shows 0%.
    const int32_t percent =
        data->m_maxWeight == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(data->m_weight) * 100 / data->m_maxWeight);
    char text[64];
    std::snprintf(text, sizeof text, "Weight %d%%", percent);
    controls::ShowBalloonAt(*this, text, 0, m_h - 39);
}

void UIBasicInfoWnd::OnDraw() {
    // Any other height paints nothing.
    if (m_h == kCompactHeight) DrawCompact();
    else if (m_h == kFullHeight) DrawFull();
}

// Builds the texts, fonts and warning flags without drawing, so the public line getters return
// what DrawCompact paints. Without client data the strings stay empty.
UIBasicInfoWnd::CompactLines UIBasicInfoWnd::MakeCompactLines() {
    CompactLines lines;
    const CClientData* data = BasicData();
    if (!data) return lines;
    const int32_t job = data->GetPlayerJobWithMount();
    const double percent = ExperiencePercent(data->m_baseExp, data->m_nextBaseExp,
                                             data->m_baseLevel == data->GetMaxBaseLevel(job));
    const std::string jobName = BasicJobName(*data);
    char text[256];
    // This form drops the decimals, 24.6 becoming 24, and skips the width check below.
    if (g_serviceType == kBasicBrazil) {
        std::snprintf(text, sizeof text, "Nv. %2d / %s / Nv. %2d / Exp. %lld %%", data->m_baseLevel, jobName.c_str(),
                      data->m_jobLevel, static_cast<long long>(percent));
        lines.level = text;
    } else {
        // The comma joins both assignments into one statement, so the condition governs face and
        // height together. The smaller font also enters the width test that follows.
        if (g_serviceType == 0 && ((job >= 4046 && job <= 4049) || (job >= 4239 && job <= 4244)))
            lines.face = 0, lines.height = 11;
        std::snprintf(text, sizeof text, "Lv.%2d / %s / Lv.%2d / Exp. %.1lf %%", data->m_baseLevel, jobName.c_str(),
                      data->m_jobLevel, percent);
        lines.level = text;
        // At a window width of 220 a text of 211 pixels still fits behind the left margin of 9. A
        // longer one is rebuilt in the tighter form and centred: 200 pixels start at x 10, while
        // 230 would start at -5 and are put at 3 instead.
        if (BasicTextWidth(*this, lines.level, lines.face, lines.height) + 9 > m_w) {
            std::snprintf(text, sizeof text, "Lv%2d / %s / Lv%2d / Exp%.1lf%%", data->m_baseLevel, jobName.c_str(),
                          data->m_jobLevel, percent);
            lines.level = text;
            const int32_t centred = (m_w - BasicTextWidth(*this, lines.level, lines.face, lines.height)) / 2;
            lines.x0 = centred < 0 ? 3 : centred;
        }
    }
    if (data->m_maxHp != 0) {
        // An x0 other than the default 9 means the level line was shortened and moved, and the dot
        // is then dropped here and in the SP line too.
        std::snprintf(text, sizeof text, lines.x0 == 9 ? "HP. %d / %d" : "HP %d / %d", data->m_hp, data->m_maxHp);
        lines.hp = text;
        // Low means strictly below a quarter: 24 of 100 is red, 25 of 100 is black.
        lines.hpLow = data->m_hp * 100.0f / static_cast<float>(data->m_maxHp) < 25.0f;
    }
    // A maximum of 0 still gives a line, "0 / 0", but the test for zero before the division keeps
    // it from being marked low.
    if (data->m_maxSp >= 0) {
        std::snprintf(text, sizeof text, lines.x0 == 9 ? "SP. %d / %d" : "SP %d / %d", data->m_sp, data->m_maxSp);
        lines.sp = text;
        lines.spLow = data->m_maxSp != 0 && data->m_sp * 100.0f / static_cast<float>(data->m_maxSp) < 25.0f;
    }
    return lines;
}

void UIBasicInfoWnd::DrawCompact() {
    const uint32_t edge = SkinChipFill(14, 6), body = SkinChipFill(2, 2);
    // The edge colour goes down first and the body over it one pixel further in, which leaves a
    // border. The 5-pixel box squares off the rounded top corners under the title strip; the last
    // body row is inset once more to follow the bottom ones.
    DrawRoundRect(0, 17, m_w, m_h - 17, edge);
    FillBox(0, 17, m_w, 5, edge);
    FillBox(1, 17, m_w - 2, m_h - 19, body);
    FillBox(2, m_h - 2, m_w - 4, 1, body);
    DrawTitleBar(false, "", m_w);
    const CompactLines lines = MakeCompactLines();
    BasicText(*this, lines.x0, 20, lines.level, lines.face, lines.height, kBasicBlack);
    // A running pen position: each piece is measured in the font it is drawn in and pushes the
    // next to the right. An empty HP line also drops the separator, and SP then starts at x0.
    int32_t x = lines.x0;
    if (!lines.hp.empty()) {
        BasicText(*this, x, 36, lines.hp, 1, 14, lines.hpLow ? kBasicRed : kBasicBlack);
        x += BasicTextWidth(*this, lines.hp, 1, 14);
        BasicText(*this, x, 36, " | ", 1, 14, kBasicBlack);
        x += BasicTextWidth(*this, " | ", 1, 14);
    }
    if (!lines.sp.empty()) BasicText(*this, x, 36, lines.sp, 1, 14, lines.spLow ? kBasicRed : kBasicBlack);
}

void UIBasicInfoWnd::DrawFull() {
    const CClientData* data = BasicData();
    if (!data) return;
    // The background must come first, as everything else is painted on top of it.
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kBasicFullBackground)), false);
    DrawTitleBar(false, "", m_w);
    const bool smallJobFont = g_serviceType == 0 || g_serviceType == kBasicRussia;
    BasicText(*this, 9, 36, BasicJobName(*data), smallJobFont ? 0 : 1, smallJobFont ? 12 : 14, kBasicBlack);
    const std::string title = g_serviceType == kBasicAmerica ? "Basic Info" : MsgStr(kBasicMsgTitle);
    // The white copy, one pixel right and down, has to be drawn before the black one, or it would
    // cover the title instead of lighting its edge.
    BasicText(*this, 18, 3, title, 0, 12, kBasicWhite);
    BasicText(*this, 17, 2, title, 0, 12, kBasicBlack);
    BasicText(*this, 17, 51, "HP", 1, 14, kBasicBlack);
    BasicText(*this, 17, 65, "SP", 1, 14, kBasicBlack);
    char text[128];
    // A maximum of 0 would divide by zero, so no percentage is drawn. The text at x 173 stands
    // just right of the bar, which ends at 35 + 135 = 170.
    if (data->m_maxHp != 0) {
        std::snprintf(text, sizeof text, "%d%%", static_cast<int32_t>(static_cast<int64_t>(data->m_hp) * 100 / data->m_maxHp));
        BasicText(*this, 173, 51, text, 1, 14, kBasicBlack);
    }
    if (data->m_maxSp != 0) {
        std::snprintf(text, sizeof text, "%d%%", static_cast<int32_t>(static_cast<int64_t>(data->m_sp) * 100 / data->m_maxSp));
        BasicText(*this, 173, 65, text, 1, 14, kBasicBlack);
    }
    std::snprintf(text, sizeof text, g_serviceType == kBasicBrazil ? "Base. %d" : "Base Lv. %d", data->m_baseLevel);
    BasicText(*this, 17, 84, text, kLevelLineFace, kLevelLineHeight, kBasicBlack);
    std::snprintf(text, sizeof text, g_serviceType == kBasicBrazil ? "Classe. %d" : "Job Lv. %d", data->m_jobLevel);
    BasicText(*this, 17, 96, text, kLevelLineFace, kLevelLineHeight, kBasicBlack);
    char grouped[kFormatNumberBufferSize];
    std::snprintf(text, sizeof text, "Dude : %s", FormatNumber(data->m_dude, grouped));
    // Copied because the text buffer is reused for the weight, while the width of this line is
    // still needed to place that one.
    const std::string money = text;
    TextOutRightAligned(m_w - 5, 116, money.c_str(), static_cast<int32_t>(money.size()), 1, 14, kBasicBlack);
    std::snprintf(text, sizeof text, g_serviceType == kBasicBrazil ? "Peso : %3d / %3d" : "Weight : %3d / %3d",
                  data->m_weight, data->m_maxWeight);
    // Raising the maximum to at least 1 avoids a division by zero. Reaching the limit is enough:
    // 1000 of 2000 is 50 and turns red at a limit of 50.
    const bool heavy = static_cast<int64_t>(data->m_weight) * 100 / std::max(data->m_maxWeight, 1) >=
                       g_login.overweightPercent;
    // The weight ends 5 pixels before the money text. If that is 80 wide it covers 135 to 215, and
    // the weight ends at 130.
    TextOutRightAligned(m_w - BasicTextWidth(*this, money, 1, 14) - 10, 116, text, static_cast<int32_t>(std::strlen(text)),
                        1, 14, heavy ? kBasicRed : kBasicBlack);
}

void RegisterBasicInfoWindow() {
    // Stores only a maker for the window number; no window is created here.
    UIWindowMgr::RegisterWindow(UIBasicInfoWnd::kWindowId, [] { return std::make_unique<UIBasicInfoWnd>(); });
}
