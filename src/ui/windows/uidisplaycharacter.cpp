/*
 * Reads the styling shop's goods and prices from Lua scripts and shows a character preview that
 * the user restyles with arrow buttons. Each style arrow turns the current goods number into a
 * table position, moves it by one with wrap-around and turns it back into goods, which are stored
 * in m_look. OnDraw takes the style from m_look and only sex and job from the client data, so
 * browsing leaves the player's own data alone and ResetLook can bring the real style back. Handled
 * commands also repaint the shop window, which is looked up by its id.
 */
#include "ui/windows/uidisplaycharacter.h"

#include <memory>

#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemodemsgs.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uistylingshopwnd.h"

namespace stylingshop {
namespace {

// TableName reads entry part - 1, so the order here must follow the part numbers.
constexpr const char* kPlainTables[] = {"HeadPalette",  "HeadStyle",       "BodyPalette", "TopAccessory",
                                        "MidAccessory", "BottomAccessory", "BodyStyle"};
constexpr const char* kDoramPrefix = "Doram";

// Null while there is no client data. The helpers below then return the value they started with,
// so each start value is also the answer without scripts.
CLuaBridge* ShopScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

}  // namespace

// Without a window manager nobody can be asked, and the answer counts as declined, so a caller
// does not go ahead unconfirmed.
int32_t ShowBox(int32_t message, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(MsgStr(message), kind, 1, 1, 0, kGameBoxCaption, kBoxWidth,
                                                  kBoxHeight, 0)
                   : kBoxDeclined;
}

std::string ShopPicture(const char* name) { return controls::UIPath((std::string("styleshop\\") + name).c_str()); }

bool IsDoramPlayer() {
    const CClientData* data = InstanceCClientData();
    return data && CClientData::IsDoramJob(data->GetPlayerJobWithMount());
}

// Only hair style, body palette and body style have tables of their own for Doram players:
// HeadStyle becomes DoramHeadStyle, while HeadPalette stays as it is. The range is checked first
// because the part is used as an array index.
std::string TableName(int32_t part) {
    if (part < kHeadPalette || part > kBodyStyle) return {};
    const std::string plain = kPlainTables[part - 1];
    const bool doramForm = part == kHeadStyle || part == kBodyPalette || part == kBodyStyle;
    return doramForm && IsDoramPlayer() ? kDoramPrefix + plain : plain;
}

// In the signature, the letters before the > are arguments and those after it are results. A size
// of 0 makes the step functions leave the look unchanged.
int32_t SizeInTable(const std::string& table) {
    int32_t size = 0;
    if (CLuaBridge* lua = ShopScripts()) lua->Call("StylingShop_GetSizeInTable", "s>d", table, &size);
    return size;
}

int32_t GoodsAt(const std::string& table, int32_t position) {
    int32_t goods = 0;
    if (CLuaBridge* lua = ShopScripts()) lua->Call("StylingShop_GetGoods", "sd>d", table, position, &goods);
    return goods;
}

// The reverse of GoodsAt. Positions count from 1, so the start value 0 is no real entry: StepNext
// goes from it to the first entry and StepPrev to the last.
int32_t SeqnumberOf(const std::string& table, int32_t goods) {
    int32_t position = 0;
    if (CLuaBridge* lua = ShopScripts()) lua->Call("StylingShop_GetSeqnumber_by_goods", "sd>d", table, goods, &position);
    return position;
}

Payment PaymentOf(const std::string& table, int32_t goods) {
    Payment price;
    if (CLuaBridge* lua = ShopScripts())
        lua->Call("StylingShop_GetPayment_by_goods", "sd>ddd", table, goods, &price.money, &price.item,
                  &price.alternative);
    return price;
}

// Starts as true, so colouring is allowed when there are no scripts to forbid it.
bool MayColour(int32_t headStyle) {
    bool allowed = true;
    if (CLuaBridge* lua = ShopScripts()) lua->Call("StylingShop_GetIsColoring_by_goods", "d>b", headStyle, &allowed);
    return allowed;
}

// The caller chooses the answer for the case without scripts, as either value may be the cautious
// one there.
bool OfferedToDoram(const std::string& table, int32_t item, bool failed) {
    bool offered = failed;
    if (CLuaBridge* lua = ShopScripts()) lua->Call("StylingShop_GetIsDoram_by_goods", "sd>b", table, item, &offered);
    return offered;
}

int32_t Look::GoodsOf(int32_t part) const {
    switch (part) {
        case kHeadPalette: return headPalette;
        case kHeadStyle: return headStyle;
        case kBodyPalette: return bodyPalette;
        case kTopAccessory: return topItem;
        case kMidAccessory: return midItem;
        case kBottomAccessory: return bottomItem;
        case kBodyStyle: return bodyStyle;
        default: return 0;
    }
}

// Compares what is visible: headgear by its view and not by its item number. Robe and direction
// are left out, so turning the figure does not count as a new style.
bool Look::SameStyle(const Look& o) const {
    return headStyle == o.headStyle && headPalette == o.headPalette && bodyPalette == o.bodyPalette &&
           topView == o.topView && midView == o.midView && bottomView == o.bottomView && bodyStyle == o.bodyStyle;
}

// For the three accessories this returns the view the player wears, the same fields ResetLook
// copies into topView, midView and bottomView. Look::GoodsOf returns item numbers for these parts,
// so the two must not be compared there.
int32_t CurrentValueOf(int32_t part) {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    switch (part) {
        case kHeadPalette: return data->m_hairPalette;
        case kHeadStyle: return data->m_hairStyle;
        case kBodyPalette: return data->m_bodyPalette;
        case kTopAccessory: return data->m_headTop;
        case kMidAccessory: return data->m_headMid;
        case kBottomAccessory: return data->m_headBottom;
        case kBodyStyle: return data->m_bodyStyle;
        default: return 0;
    }
}

}  // namespace stylingshop

namespace {


constexpr int32_t kPreviewShadowX = 32, kPreviewShadowY = 76;
constexpr int32_t kPreviewFootRise = 33;
constexpr int32_t kFavouriteAdded = 2819, kFavouritesFull = 2817;

struct PreviewButton {
    int32_t id, x, y;
    const char *normal, *over, *pressed;
};
// A new button needs an entry here and a case in SendMsg. The positions are relative to the
// preview.
constexpr PreviewButton kPreviewButtons[] = {
    {UIDisplayCharacter::ID_HEAD_STYLE_PREV, 15, 30, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp",
     "arrow_chr_l_upper_over.bmp"},
    {UIDisplayCharacter::ID_HEAD_STYLE_NEXT, 95, 30, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp",
     "arrow_chr_r_upper_over.bmp"},
    {UIDisplayCharacter::ID_BODY_PALETTE_PREV, 15, 59, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp",
     "arrow_chr_l_upper_over.bmp"},
    {UIDisplayCharacter::ID_BODY_PALETTE_NEXT, 95, 59, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp",
     "arrow_chr_r_upper_over.bmp"},
    {UIDisplayCharacter::ID_FAVOURITE, 7, 83, "btn_favorite_off.bmp", "btn_favorite_off_over.bmp",
     "btn_favorite_on.bmp"},
    {UIDisplayCharacter::ID_REFRESH, 7, 101, "btn_refresh_out.bmp", "btn_refresh_over.bmp", "btn_refresh_press.bmp"},
    {UIDisplayCharacter::ID_ROTATE_LEFT, 39, 108, "btn_rotatearrow_l_out.bmp", "btn_rotatearrow_l_over.bmp",
     "btn_rotatearrow_l_press.bmp"},
    {UIDisplayCharacter::ID_ROTATE_RIGHT, 60, 108, "btn_rotatearrow_r_out.bmp", "btn_rotatearrow_r_over.bmp",
     "btn_rotatearrow_r_press.bmp"},
};

}  // namespace

UIDisplayCharacter::UIDisplayCharacter(bool displayOnly) : m_displayOnly(displayOnly) {}

void UIDisplayCharacter::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    m_startTime = platform::timeGetTime();
    // A display-only preview has no buttons, and m_favouriteButton stays null, which SendMsg
    // checks before using it.
    if (!m_displayOnly) CreateButtons();
    ResetLook();
    SetShadowPos(kPreviewShadowX, kPreviewShadowY);
}

void UIDisplayCharacter::CreateButtons() {
    for (const PreviewButton& b : kPreviewButtons) {
        UIBitmapButton* button =
            AddBitmapButton(*this, b.id, stylingshop::ShopPicture(b.normal), stylingshop::ShopPicture(b.over), stylingshop::ShopPicture(b.pressed), nullptr);
        button->Move(b.x, b.y);
        if (b.id == ID_FAVOURITE) m_favouriteButton = button;
    }
}

// Copies only the style fields. The direction stays, so the refresh button does not turn the
// figure back. Without client data the look is left as it was.
void UIDisplayCharacter::ResetLook() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    m_look.robe = data->m_garment;
    m_look.headStyle = data->m_hairStyle;
    m_look.bodyStyle = data->m_bodyStyle;
    m_look.headPalette = data->m_hairPalette;
    m_look.bodyPalette = data->m_bodyPalette;
    m_look.topView = data->m_headTop;
    m_look.midView = data->m_headMid;
    m_look.bottomView = data->m_headBottom;
}

void UIDisplayCharacter::CopyLook(const UIDisplayCharacter& other) {
    m_look = other.m_look;
    Invalidate();
}

// Goes to the next entry and from the last back to the first: in a table of 5, position 5 gives 6,
// which becomes 1. An empty table leaves the value alone.
void UIDisplayCharacter::StepNext(const std::string& table, int32_t& value) {
    const int32_t n = stylingshop::SizeInTable(table);
    if (n <= 0) return;
    int32_t next = stylingshop::SeqnumberOf(table, value) + 1;
    if (next > n) next = 1;
    value = stylingshop::GoodsAt(table, next);
}

void UIDisplayCharacter::StepPrev(const std::string& table, int32_t& value) {
    const int32_t n = stylingshop::SizeInTable(table);
    if (n <= 0) return;
    int32_t previous = stylingshop::SeqnumberOf(table, value) - 1;
    // Before the first entry comes the last: position 1 in a table of 5 gives 0, which becomes 5.
    if (previous < 1) previous = n;
    if (previous <= 0) previous = 1;
    value = stylingshop::GoodsAt(table, previous);
}

intptr_t UIDisplayCharacter::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_HEAD_STYLE_PREV: StepPrev(stylingshop::TableName(stylingshop::kHeadStyle), m_look.headStyle); break;
        case ID_HEAD_STYLE_NEXT: StepNext(stylingshop::TableName(stylingshop::kHeadStyle), m_look.headStyle); break;
        case ID_BODY_PALETTE_PREV: StepPrev(stylingshop::TableName(stylingshop::kBodyPalette), m_look.bodyPalette); break;
        case ID_BODY_PALETTE_NEXT: StepNext(stylingshop::TableName(stylingshop::kBodyPalette), m_look.bodyPalette); break;
        case ID_REFRESH: ResetLook(); break;
        case ID_ROTATE_LEFT: m_look.direction = (m_look.direction + 1) % 8; break;
        // Adding 7 is one step back on a circle of 8 without going below zero: 0 becomes 7,
        // whereas (0 - 1) % 8 would be -1 in C++.
        case ID_ROTATE_RIGHT: m_look.direction = (m_look.direction + 7) % 8; break;
        case ID_FAVOURITE: {
            // A button whose value is not 0 adds no second favourite. The break still leads to the
            // repaint below.
            if (!m_favouriteButton || m_favouriteButton->GetValue() != 0) break;
            UIWindowMgr* windows = InstanceUIWindowMgr();
            auto* shop = dynamic_cast<UIStylingShopWnd*>(windows ? windows->GetWindow(stylingshop::kShopWindowId) : nullptr);
            if (shop && shop->AddFavorite())
                stylingshop::ShowBox(kFavouriteAdded, stylingshop::kBoxOneButton);
            else
                m_favouriteButton->SetToolTip(MsgStr(kFavouritesFull));
            break;
        }
        default: break;
    }
    Invalidate();
    // The shop is found by its id on each command and not kept as a pointer, so this also works
    // when the shop is closed.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* shop = windows->GetWindow(stylingshop::kShopWindowId)) shop->InvalidateAll();
    return 0;
}

void UIDisplayCharacter::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    // The shadow is drawn before the figure, which has to stand on top of it.
    if (CBitmapRes* shadow = controls::LoadUIBitmap(stylingshop::ShopPicture(m_shadow.c_str())))
        DrawBitmap(m_shadowX, m_shadowY, shadow, false);
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // The figure stands one pixel right of the middle with its feet 33 pixels above the lower
    // edge: 110 by 130 gives 56 and 97. The headgear goes in as bottom, top, middle, and as all
    // three have the same type, the compiler would not notice a swap.
    FuncDrawWNDChar drawer(this, m_w / 2 + 1, m_h - kPreviewFootRise, static_cast<uint8_t>(data->GetCharSex()),
                           static_cast<int16_t>(data->m_playerJob), static_cast<int16_t>(m_look.bodyStyle),
                           static_cast<int16_t>(m_look.headStyle), static_cast<int16_t>(m_look.bottomView),
                           static_cast<int16_t>(m_look.topView), static_cast<int16_t>(m_look.midView), m_look.robe, 0, 0,
                           m_look.bodyPalette, m_look.headPalette, m_look.direction, 0,
                           static_cast<int32_t>(m_startTime));
    drawer.Draw(0);
}
