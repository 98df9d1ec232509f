#include "ui/windows/uimerchantitemlogwnd.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kLogVendingTitle = 2559, kLogBuyingTitle = 2560;
constexpr int32_t kLogOptionsHover = 2551, kLogPlainHover = 183, kLogUnknownName = 581;
constexpr int32_t kLogTitleX = 16, kLogTitleY = 2, kLogTitleW = 160, kLogTitleH = 15;
constexpr int32_t kLogEdge = 15, kLogBarY = 14, kLogCloseRight = 61, kLogButtonBottom = 24;
constexpr int32_t kLogMinHeight = 120, kLogMaxHeight = 336, kLogBorderStep = 8, kLogFolded = 17;
constexpr int32_t kLogIconX = 44, kLogIconDy = 21, kLogTextDy = 29;
constexpr int32_t kLogNameRight = 370, kLogValueRight = 220, kLogTimeRight = 110;
constexpr int32_t kLogItemInfoMsg = 24;
constexpr uint32_t kLogBlack = 0x000000;
constexpr const char* kLogLeftBorder = "basic_interface\\itemwin_left.bmp";
constexpr const char* kLogRightBorder = "basic_interface\\itemwin_right.bmp";

int32_t LogVisibleRows(int32_t height) {
    return std::max(0, (height - UIItemBaseWnd::kFrameHeight) / itemwindows::kCell);
}

}  // namespace

UIMerchantItemLogWnd::UIMerchantItemLogWnd(int32_t variant) : m_variant(variant) {}

UIMerchantItemLogWnd::~UIMerchantItemLogWnd() {
    m_items.clear();
    m_lines.clear();
}

void UIMerchantItemLogWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kLogTitleW, kLogTitleH);
    title->Move(kLogTitleX, kLogTitleY);
    title->SetText(MsgStr(m_variant == 0 ? kLogVendingTitle : kLogBuyingTitle), 0);
    title->SetShadow(1);
    AddChild(std::move(title));
    MakeGrip(kGripBottom, w - kLogEdge, h - kLogEdge);
    MakeScrollBar(w - kLogEdge, kLogBarY, h - kFrameHeight);
    auto close = npcwindows::MakeButton("btn_close", kCloseButtonId);
    close->Move(w - kLogCloseRight, h - kLogButtonBottom);
    m_close = close.get();
    AddChild(std::move(close));
    m_columns = 1;
    m_visibleRows = LogVisibleRows(h);
}

std::string UIMerchantItemLogWnd::CutTraderName(const std::string& name) { return name.substr(0, kTraderNameBytes); }

int32_t UIMerchantItemLogWnd::SnapHeight(int32_t height) {
    const int32_t clamped = std::clamp(height, kLogMinHeight, kLogMaxHeight);
    return kLogMinHeight + (clamped - kLogMinHeight) / itemwindows::kCell * itemwindows::kCell;
}

std::string UIMerchantItemLogWnd::TimeText(int32_t time) {
    // The notices carry the time unsigned: read as signed, a trade after
    // January 2038 would be dated 1901.
    const std::time_t when = static_cast<std::time_t>(static_cast<uint32_t>(time));
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    return FormatMsg("%02d/%02d - %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec);
}

// A name the dictionary did not have yet is asked for again every frame (the
// dictionary sends one request per id while an answer is due).
void UIMerchantItemLogWnd::OnProcess() {
    const std::string unknown = MsgStr(kLogUnknownName);
    bool asked = false;
    for (lcData& line : m_lines) {
        if (line.traderName != unknown) continue;
        line.traderName = GetPlayerName(static_cast<uint32_t>(line.traderId));
        asked = true;
    }
    if (asked) Invalidate();
}

void UIMerchantItemLogWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    if (m_h == kLogFolded) return;
    const int32_t body = m_h - kFrameHeight;
    FillBox(0, kGridY, m_w, body, SkinChipFill(2, 2));
    CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath(kLogLeftBorder));
    CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath(kLogRightBorder));
    const int32_t pieces = body / kLogBorderStep + (body % kLogBorderStep ? 1 : 0);
    for (int32_t k = 0; k < pieces; ++k) {
        if (left) DrawBitmap(0, kGridY + kLogBorderStep * k, left, false);
        if (right) DrawBitmap(m_w - right->m_width, kGridY + kLogBorderStep * k, right, false);
    }
    for (int32_t k = 0; k < m_visibleRows; ++k) DrawItemWinMid(kGridX, kGridY + itemwindows::kCell * k);
    ForEachShown([&](const ITEM_RECORD& item, int32_t i, int32_t row) {
        if (static_cast<size_t>(i) >= m_lines.size()) return;
        const lcData& line = m_lines[static_cast<size_t>(i)];
        const int32_t y = itemwindows::kCell * row;
        DrawItemIconWithCount(kLogIconX, y + kLogIconDy, item, item.isIdentified != 0, false);
        const std::string name = CutTraderName(line.traderName);
        TextOut(m_w - kLogNameRight, y + kLogTextDy, name.c_str(), static_cast<int32_t>(name.size()), 0, 12, kLogBlack);
        char number[kFormatNumberBufferSize] = {};
        // The notice's value of the whole trade stands in the record's price.
        const std::string value = FormatMsg(" %10s Dude", FormatNumber(item.price, number));
        TextOut(m_w - kLogValueRight, y + kLogTextDy, value.c_str(), static_cast<int32_t>(value.size()), 0, 12,
                kLogBlack);
        const std::string when = TimeText(line.time);
        TextOut(m_w - kLogTimeRight, y + kLogTextDy, when.c_str(), static_cast<int32_t>(when.size()), 0, 12, kLogBlack);
    });
    DrawButtonBar(2, m_w, 1);
}

void UIMerchantItemLogWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kLogOptionsHover), name, item.optionCount, item.count)
                                 : FormatMsg(MsgStr(kLogPlainHover), name, item.count);
    int32_t sx = kGridX + (x - kGridX) / itemwindows::kCell * itemwindows::kCell;
    int32_t sy = 1 + (y - kGridY) / itemwindows::kCell * itemwindows::kCell;
    int32_t ox = 0, oy = 0;
    GetScreenPos(ox, oy);
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->ShowBalloonText(text, ox + sx, oy + sy, CClientData::GetItemNameColor(item), 0);
}

void UIMerchantItemLogWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr)
        info->SendMsg(this, kLogItemInfoMsg, reinterpret_cast<intptr_t>(&item));
}

void UIMerchantItemLogWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t height = SnapHeight(h);
    if (height != m_h) {
        Resize(m_w, height);
        m_columns = 1;
        m_visibleRows = LogVisibleRows(height);
        if (m_grip) m_grip->Move(m_w - kLogEdge, height - kLogEdge);
        if (m_scrollBar) {
            m_scrollBar->Move(m_w - kLogEdge, kLogBarY);
            m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kFrameHeight);
        }
        UpdateScrollBar();
    }
    (void)w;
    if (m_close) m_close->Move(m_w - kLogCloseRight, m_h - kLogButtonBottom);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

intptr_t UIMerchantItemLogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    switch (message) {
        case MSG_ADD_LINE: {
            const auto* item = reinterpret_cast<const ITEM_RECORD*>(wparam);
            if (!item) return 0;
            m_items.push_back(*item);
            lcData line;
            const auto trader = static_cast<int32_t>(lparam);
            line.traderName = GetPlayerName(static_cast<uint32_t>(trader));
            item->MakeFullName(line.itemName);
            line.time = static_cast<int32_t>(x);
            line.traderId = trader;
            m_lines.push_back(std::move(line));
            Invalidate();
            UpdateScrollBar();
            return 0;
        }
        case MSG_RESIZE:
            if (wparam == kGripBottom) ResizeTo(m_w, static_cast<int32_t>(x));
            return 0;
        case MSG_COMMAND:
            if (wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(WindowId());
            return 0;
        default: return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterMerchantItemLogWindows() {
    using Log = UIMerchantItemLogWnd;
    UIWindowMgr::RegisterWindow(Log::kVendingId, [] { return std::make_unique<Log>(0); });
    UIWindowMgr::RegisterWindow(Log::kBuyingId, [] { return std::make_unique<Log>(1); });
}
