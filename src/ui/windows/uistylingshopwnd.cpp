/*
 * Builds a shop window from four tab pages, of which SwitchTab leaves one visible, and routes tab
 * clicks, buying and closing through SendMsg. Each page has its own preview, so a look survives a
 * tab change only by being copied into the hidden preview m_carried and from there into the next
 * page. The favourites page stays outside that exchange: its slots are compared with the shown
 * look to set the favourite button, and are filled by AddFavorite. Child windows belong to their
 * parent through AddChild; the raw pointers kept here are only for access.
 */
#include "ui/windows/uistylingshopwnd.h"

#include <memory>
#include <string>

#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uimystylewnd.h"
#include "ui/windows/uishowinfownd.h"

namespace {


constexpr int32_t kMsgTitle = 2813, kMsgMoney = 2773, kMsgBuyQuestion = 2818;
constexpr int32_t kCarriedSize = 120;
constexpr int32_t kBuyX = 316, kBuyY = 226;
constexpr int32_t kMoneyX = 9, kMoneyY = 230, kMoneyW = 200, kMoneyH = 12;
// kTabWindowY is both the top of a tab page and the amount taken off its height in AddTab, so
// changing it moves the top edge and keeps the bottom edge where it was.
constexpr int32_t kTabButtonX = 3, kTabButtonY = 21, kTabWindowY = 17;
constexpr int32_t kPressed = UIButton::STATE_PRESSED;

// Asked twice: when the tab is built, to pick its pictures, and again at each switch, since the
// job may have changed in between. Without client data the answer is no.
bool SecondCostumeAllowed() {
    const CClientData* data = InstanceCClientData();
    return data && CClientData::IsLevelCapGroup1Job(data->GetPlayerJobWithMount());
}

}  // namespace

// ---------------------------------------------------------------------------

void UIStylingShopButton::OnMouseMove(int32_t x, int32_t y) {
    // Only a button that already holds the mouse capture reacts, so passing over it with no press
    // begun changes nothing. The test for kPressed avoids a redraw on every move.
    if (m_disabled || !controls::HoldsCapture(this) || !IsInside(x, y) || m_state == kPressed) return;
    m_state = kPressed;
    Invalidate();
}

void UIStylingShopButton::OnLBtnUp(int32_t, int32_t) {
    if (m_disabled || !HoldsPress()) return;
    // The press ends but the state stays pressed, which is what keeps a chosen tab looking down.
    // SwitchTab later puts the other tab buttons back to normal.
    m_pressed = false;
    m_state = kPressed;
    Invalidate();
    controls::ReleaseCapture();
    // The receiver may delete this button: nothing of it is touched after.
    const auto id = static_cast<intptr_t>(m_id);
    // The value is copied along with the id, because both are still needed once the message is
    // under way.
    const intptr_t value = m_value;
    // A button without a parent window reports to the current mode instead.
    if (!m_parent) {
        controls::SendModeMsg(0, id, value);
        return;
    }
    if (!controls::ClicksReach(m_parent)) return;
    // A replay being recorded keeps what was typed before these commands.
    if (id == 168 || id == 305) RecordEditTexts(*m_parent);
    m_parent->SendMsg(this, controls::kMsgCommand, id, value, 0, 0);
}

// ---------------------------------------------------------------------------

UIDisplayCharacter* UIStylingshopTabParentWnd::AddPreview(int32_t w, int32_t h, int32_t x, int32_t y,
                                                          bool displayOnly) {
    auto preview = std::make_unique<UIDisplayCharacter>(displayOnly);
    preview->Create(w, h);
    preview->Move(x, y);
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_preview = preview.get();
    AddChild(std::move(preview));
    return m_preview;
}

// Call AddPreview first: the panel is handed m_preview as it is now, and that is null until a
// preview has been made.
UIShowInfoWnd* UIStylingshopTabParentWnd::AddPanel(int32_t w, int32_t h, int32_t tab, int32_t x, int32_t y) {
    auto panel = std::make_unique<UIShowInfoWnd>();
    panel->Create(w, h);
    panel->InitForTab(tab);
    panel->Move(x, y);
    panel->SetPreview(m_preview);
    m_panel = panel.get();
    AddChild(std::move(panel));
    return m_panel;
}

// ---------------------------------------------------------------------------

void UIStylingShopWnd::OnCreate(int32_t w, int32_t h) {
    MakeCloseButton("", w);
    AddTab("tab_hair_off.bmp", "tab_hair_off.bmp", "tab_hair_on.bmp", stylingshop::kHairTab, std::make_unique<UIBasicStylingWnd>(),
           2837);
    // The hair tab is the only entry in m_tabs at this point, so front() is that tab. AddTab hides
    // every page it makes, hence the explicit show here.
    m_tabs.front().window->SetShow(1);
    m_tabs.front().button->SetState(kPressed);
    const bool second = SecondCostumeAllowed();
    AddTab("tab_accessories_off.bmp", "tab_accessories_off_over.bmp", "tab_accessories_on.bmp", stylingshop::kAccessoryTab,
           std::make_unique<UIAccessoryCusWnd>(), 2831);
    // When the job may not use this tab, all three states get the same "off" picture, so the
    // button does not seem to react to hovering or pressing.
    AddTab("tab_2ndcostume_off.bmp", second ? "tab_2ndcostume_on_over.bmp" : "tab_2ndcostume_off.bmp",
           second ? "tab_2ndcostume_on.bmp" : "tab_2ndcostume_off.bmp", stylingshop::kSecondCostumeTab,
           std::make_unique<UI2ndCostumeWnd>(), 2832);
    AddTab("tab_favorite_off.bmp", "tab_favorite_off_over.bmp", "tab_favorite_on.bmp", stylingshop::kFavouritesTab,
           std::make_unique<UIMyStyleWnd>(), 2833);

    // Never shown: it only holds the look while SwitchTab passes it from one page to the next.
    auto carried = std::make_unique<UIDisplayCharacter>(false);
    carried->Create(kCarriedSize, kCarriedSize);
    carried->SetShow(0);
    m_carried = carried.get();
    AddChild(std::move(carried));

    m_buy = AddBitmapButton(*this, ID_BUY, stylingshop::ShopPicture("btn_buy_out.bmp"), stylingshop::ShopPicture("btn_buy_over.bmp"),
                            stylingshop::ShopPicture("btn_buy_down.bmp"), nullptr);
    m_buy->Move(kBuyX, kBuyY);

    m_money = AddStaticText(*this, kMoneyX, kMoneyY, kMoneyW, kMoneyH, 11, 0, 132, 90, 90);
    SetMoneyLine();
}

// The line shows the money at opening time; a purchase closes the window.
void UIStylingShopWnd::SetMoneyLine() {
    const CClientData* data = InstanceCClientData();
    if (!m_money || !data) return;
    char digits[kFormatNumberBufferSize];
    // FormatNumber works in the local buffer, and its result is joined into the string at once, so
    // nothing refers to the buffer after this function.
    const std::string text = std::string(MsgStr(kMsgMoney)) + " " + FormatNumber(data->m_dude, digits) + "\tz";
    m_money->SetText(text.c_str(), 0);
}

void UIStylingShopWnd::AddTab(const char* normal, const char* over, const char* pressed, int32_t id,
                              std::unique_ptr<UIStylingshopTabParentWnd> window, int32_t toolTip) {
    auto button = std::make_unique<UIStylingShopButton>();
    button->SetBitmapName(stylingshop::ShopPicture(normal).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(stylingshop::ShopPicture(over).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(stylingshop::ShopPicture(pressed).c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    // The count of tabs made so far gives the row, so the order of the AddTab calls is the order
    // on screen. With buttons 30 high the third one lands at 2 * 30 + 21 = 81. The push_back must
    // therefore stay after this line.
    button->Move(kTabButtonX, static_cast<int32_t>(m_tabs.size()) * button->GetHeight() + kTabButtonY);
    button->SetId(static_cast<uint32_t>(id));
    button->SetToolTip(MsgStr(toolTip));
    Tab tab;
    tab.button = button.get();
    AddChild(std::move(button));
    // For a window of 400 by 250 the page is 362 wide and 221.25 - 17, cut to 204, high, placed at
    // x 40.
    window->Create(static_cast<int32_t>(m_w * 0.905), static_cast<int32_t>(m_h * 0.885 - kTabWindowY));
    window->Move(static_cast<int32_t>(m_w * 0.1), kTabWindowY);
    window->SetShow(0);
    tab.window = window.get();
    AddChild(std::move(window));
    m_tabs.push_back(tab);
}

UIStylingShopWnd::Tab* UIStylingShopWnd::FindTab(int32_t buttonId) {
    for (Tab& tab : m_tabs)
        if (static_cast<int32_t>(tab.button->GetId()) == buttonId) return &tab;
    return nullptr;
}

UIStylingShopWnd::Tab* UIStylingShopWnd::ShownTab() {
    for (Tab& tab : m_tabs)
        if (tab.window->GetShow()) return &tab;
    return nullptr;
}

// Null when the tab is absent or its page is of another type; callers check for it.
UIMyStyleWnd* UIStylingShopWnd::GetFavourites() {
    Tab* tab = FindTab(stylingshop::kFavouritesTab);
    return tab ? dynamic_cast<UIMyStyleWnd*>(tab->window) : nullptr;
}

// Redraws the shown preview on every pass. The favourites page is left out here.
void UIStylingShopWnd::OnProcess() {
    Tab* shown = ShownTab();
    if (shown && static_cast<int32_t>(shown->button->GetId()) != stylingshop::kFavouritesTab && shown->window->GetPreview())
        shown->window->GetPreview()->Invalidate();
}

// Runs at each OnDraw, so the button follows any change of the look or of the slots without being
// told. The value becomes 1 when at least one filled slot holds the same style as the shown
// preview.
void UIStylingShopWnd::RefreshFavoriteButton() {
    Tab* shown = ShownTab();
    if (!shown || static_cast<int32_t>(shown->button->GetId()) == stylingshop::kFavouritesTab) return;
    UIDisplayCharacter* preview = shown->window->GetPreview();
    if (!preview || !preview->GetFavouriteButton()) return;
    UIMyStyleWnd* favourites = GetFavourites();
    bool equal = false;
    for (int32_t i = 0; favourites && i < likelist::kSlots; ++i)
        if (const UISlotOfMyStyleWnd* slot = favourites->GetSlot(i))
            equal = equal || slot->GetPreview()->GetLook().SameStyle(preview->GetLook());
    UIBitmapButton* button = preview->GetFavouriteButton();
    // While all three slots are filled, the "full" tool tip stays.
    if (!favourites || favourites->FirstEmptySlot() >= 0) button->SetToolTip("");
    button->SetValue(equal ? 1 : 0);
    const std::string picture = stylingshop::ShopPicture(equal ? "btn_favorite_on.bmp" : "btn_favorite_off.bmp");
    // All three states share one picture, so hovering does not hide whether the look is already a
    // favourite.
    for (int32_t state : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER, UIBitmapButton::BITMAP_PRESSED})
        button->SetBitmapName(picture.c_str(), state);
    button->Invalidate();
}

void UIStylingShopWnd::OnDraw() {
    RefreshFavoriteButton();
    ClearDC(0xFFFFFFFFu);
    DrawTitleBar(true, MsgStr(kMsgTitle), 0);
    if (CBitmapRes* background = controls::LoadUIBitmap(stylingshop::ShopPicture("bg_styling.bmp")))
        DrawBitmap(0, 0, background, false);
}

intptr_t UIStylingShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kCloseButtonId: {
            // The request is just its own id, low byte first: 0x0A48 goes out as 0x48, 0x0A. It is
            // sent only if the connection's size table also says two bytes.
            uint8_t request[2] = {static_cast<uint8_t>(kCloseRequest & 0xFF),
                                        static_cast<uint8_t>(kCloseRequest >> 8)};
            if (CTevConnection::GetPacketSize(kCloseRequest) == static_cast<int>(sizeof request))
                InstanceCTevConnection().SendPacket(sizeof request, request);
            // Return straight after this: the window may be gone, and the Invalidate below would
            // touch it.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        }
        case ID_BUY: Buy(); break;
        case stylingshop::kHairTab:
        case stylingshop::kFavouritesTab:
        case stylingshop::kAccessoryTab:
        case stylingshop::kSecondCostumeTab: SwitchTab(static_cast<int32_t>(wparam)); break;
        default: break;
    }
    Invalidate();
    return 0;
}

void UIStylingShopWnd::SwitchTab(int32_t id) {
    if (id == stylingshop::kSecondCostumeTab && !SecondCostumeAllowed()) {
        // The button's own click pressed it: it goes back, the shown tab stays.
        if (Tab* refused = FindTab(id)) refused->button->SetState(UIButton::STATE_NORMAL);
        return;
    }
    Tab* shown = ShownTab();
    // Leaving the favourites page copies nothing, so m_carried keeps the look from before it.
    // Going from hair to favourites to accessories gives the accessory page the hair page's look.
    if (shown && static_cast<int32_t>(shown->button->GetId()) != stylingshop::kFavouritesTab && shown->window->GetPreview())
        m_carried->CopyLook(*shown->window->GetPreview());
    for (Tab& tab : m_tabs) {
        if (static_cast<int32_t>(tab.button->GetId()) != id) {
            tab.button->SetState(UIButton::STATE_NORMAL);
            tab.window->SetShow(0);
            continue;
        }
        // The clicked button pressed itself; a switch sent by a window
        // leaves the buttons as they are.
        if (id != stylingshop::kFavouritesTab && tab.window->GetPreview()) tab.window->GetPreview()->CopyLook(*m_carried);
        // Comes after CopyLook, because the boxes are ticked from the look that has just arrived.
        if (id == stylingshop::kSecondCostumeTab)
            if (auto* costume = dynamic_cast<UI2ndCostumeWnd*>(tab.window)) costume->SetBoxesFromLook();
        tab.window->SetShow(1);
        tab.window->InvalidateAll();
    }
}

void UIStylingShopWnd::Buy() {
    // A non-zero value on the buy button blocks buying before the question is even asked.
    if (!m_buy || m_buy->GetValue() != 0) return;
    if (stylingshop::ShowBox(kMsgBuyQuestion, stylingshop::kBoxYesNo) == stylingshop::kBoxDeclined) return;
    Tab* shown = ShownTab();
    if (!shown) return;
    if (static_cast<int32_t>(shown->button->GetId()) == stylingshop::kFavouritesTab) {
        UIMyStyleWnd* favourites = GetFavourites();
        // With no favourites page the index is -1 and the slot null, and the test below ends the
        // purchase. A slot is removed only when its panel reports that the request was sent.
        const int32_t selected = favourites ? favourites->GetSelected() : -1;
        UISlotOfMyStyleWnd* slot = favourites ? favourites->GetSlot(selected) : nullptr;
        if (slot && slot->GetPanel() && slot->GetPanel()->SendBuyRequest()) favourites->RemoveSlot(selected, UIMyStyleWnd::Removal::Bought);
    } else if (UIShowInfoWnd* panel = shown->window->GetPanel()) {
        panel->SendBuyRequest();
    }
    Invalidate();
}

bool UIStylingShopWnd::AddFavorite() {
    Tab* shown = ShownTab();
    UIDisplayCharacter* preview = shown ? shown->window->GetPreview() : nullptr;
    UIMyStyleWnd* favourites = GetFavourites();
    if (!preview || !favourites) return false;
    const int32_t i = favourites->FirstEmptySlot();
    if (i < 0) return false;
    // The slot number is written into the shown preview's own look first, so the preview given to
    // PutSlot already carries it. A full set of slots has returned false above.
    preview->GetLook().slot = i;
    return favourites->PutSlot(i, *preview) != nullptr;
}

void RegisterStylingShopWindow() {
    UIWindowMgr::RegisterWindow(UIStylingShopWnd::kWindowId, [] { return std::make_unique<UIStylingShopWnd>(); });
}
