#include "ui/windows/uicarditemillustwnd.h"

#include <cstdlib>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace {
// The text shown as the card's id before any card came.
constexpr int32_t kIllustNoCardText = 527;
constexpr int32_t kIllustTitleHeight = 17;
}  // namespace

UICardItemIllustWnd::UICardItemIllustWnd() : UIFrameWnd(false) {}

void UICardItemIllustWnd::OnCreate(int32_t, int32_t) {
    m_identified = 0;
    m_cardIdText = MsgStr(kIllustNoCardText);
    MakeCloseButton("", 0);
}

void UICardItemIllustWnd::ShowCard(const char* itemIdText, bool identified) {
    m_identified = identified ? 1 : 0;
    const std::string text = itemIdText ? itemIdText : "";
    const int32_t id = std::atoi(text.c_str());
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!IsCardItem(id) || text == m_cardIdText) {
        if (windows) windows->DeleteWindow(kWindowId);
        return;
    }
    m_cardIdText = text;
    // A card the illustration table does not know names no picture.
    const char* name = GetCardIllustName(id);
    m_path = controls::UIPath((std::string("cardBmp\\") + (name ? name : "") + ".bmp").c_str());
    Invalidate();
    if (windows) windows->BringToTop(this);
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (!m_path.empty())
        if (CBitmapRes* picture = controls::LoadUIBitmap(m_path)) DrawBitmap(0, kIllustTitleHeight, picture, false);
    ITEM_RECORD card;
    card.itemIdText = m_cardIdText;
    card.isIdentified = static_cast<uint8_t>(m_identified);
    std::string name;
    card.MakeFullName(name);
    TextOut(10, 3, name.c_str(), 0, 0, 12, 0);
}

intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == MSG_SHOW_CARD) {
        ShowCard(reinterpret_cast<const char*>(wparam), lparam != 0);
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterCardIllustWindow() {
    UIWindowMgr::RegisterWindow(UICardItemIllustWnd::kWindowId, [] { return std::make_unique<UICardItemIllustWnd>(); });
}
