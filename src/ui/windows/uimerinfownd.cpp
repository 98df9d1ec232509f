/*
 * Draws the mercenary window and acts on its buttons. OnCreate builds two bars that are given the
 * addresses of the client data's HP and SP, while OnDraw reads the client data afresh at each
 * paint. Button presses come back to SendMsg as commands that close the window, toggle the skill
 * window or start the dismissal. The same method takes the layout record that StoreInfo later
 * passes to the shared layout code.
 */
#include "ui/windows/uimerinfownd.h"

#include <memory>
#include <string>

#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uicompanioninfo.h"
#include "ui/windows/uiitemcollectionwnd.h"

namespace {

constexpr int32_t kMercFont = 12, kMercValueFont = 14;
constexpr uint32_t kMercGrey = 0x646464, kMercBlack = 0, kMercRed = 0x0000FF;
constexpr int32_t kMercDismissQuestion = 1370, kMercExpiryFormat = 1260;

UIBitmapButton* AddMercButton(UIWindow& window, int32_t id, int32_t x, int32_t y, const char* base) {
    return AddStemButton(window, id, controls::UIPath(base), x, y);
}

}  // namespace

UIMerInfoWnd::UIMerInfoWnd() : UIFrameWnd(false) {}

std::string UIMerInfoWnd::ExpiryText(int64_t expiry) {
    return UIItemCollectionWnd::FormatExpiryDate(MsgStr(kMercExpiryFormat), expiry);
}

void UIMerInfoWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("", w);
    AddMercButton(*this, kDismissId, 187, 44, "btn_fired");
    m_lastButton = AddMercButton(*this, kSkillId, 232, 44, "btn_skill");
    const CClientData* data = InstanceCClientData();
    auto hp = std::make_unique<UIBarGraphPlayer>();
    hp->Create(85, 9);
    hp->Move(117, 73);
    auto sp = std::make_unique<UIBarGraphPlayer>();
    sp->Create(85, 9);
    sp->Move(117, 88);
    // The bars get the addresses of the HP and SP fields rather than numbers, so those fields must
    // stay in place while the bars live. Without client data the bars are still made, but with no
    // source.
    if (data) {
        hp->SetSource(&data->m_merc.hp, &data->m_merc.maxHp);
        sp->SetSource(&data->m_merc.sp, &data->m_merc.maxSp);
    }
    // The plain pointers are taken before the moves below: afterwards the window owns the bars and
    // hp and sp are null.
    m_hpBar = hp.get();
    m_spBar = sp.get();
    AddChild(std::move(hp));
    AddChild(std::move(sp));
    m_defaultControlId = companioninfo::kCloseId;
}

void UIMerInfoWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath("basic_interface\\homuninfo_bg.bmp")), true);
    const CClientData* data = InstanceCClientData();
    const auto text = [this](int32_t x, int32_t y, const std::string& s, uint32_t colour = kMercBlack) {
        TextOut(x, y, s.c_str(), 0, 0, kMercFont, colour);
    };
    // An empty record takes the place of missing client data, so the title and the combat values
    // can be drawn without a null check. It has to live as long as the reference bound to it.
    const MERC_VALUES none;
    const MERC_VALUES& merc = data ? data->m_mercValues : none;
    text(5, 2, MsgStr(companioninfo::MercTitleLabel(merc.job)));
    text(100, 24, MsgStr(407));
    text(100, 47, MsgStr(408));
    text(100, 111, MsgStr(1184));
    text(100, 135, MsgStr(1185));
    text(100, 159, MsgStr(1186));
    text(230, 133, MsgStr(1187));
    companioninfo::DrawCombatValues(*this, merc.values);
    if (!data) return;
    // The name is drawn twice, grey at x 136 and then black at x 135, so the grey copy shows as an
    // edge on the right. The order matters: the black one must lie on top.
    text(136, 24, data->m_merc.name, kMercGrey);
    text(135, 24, data->m_merc.name);
    text(135, 47, std::to_string(merc.level));
    // A job of -1 ends the drawing here: name and level are already out, but HP, SP, the expiry
    // and the three counts are left off.
    if (merc.job == -1) return;
    const std::string hp = std::to_string(data->m_merc.hp) + " / " + std::to_string(data->m_merc.maxHp);
    const std::string sp = std::to_string(data->m_merc.sp) + " / " + std::to_string(data->m_merc.maxSp);
    TextOut(218, 70, hp.c_str(), 0, 1, kMercValueFont, kMercBlack);
    TextOut(218, 85, sp.c_str(), 0, 1, kMercValueFont, kMercBlack);
    text(155, 111, ExpiryText(merc.expiry), kMercRed);
    // The hire packet's faith, summons and kills.
    text(170, 133, std::to_string(merc.r1));
    text(170, 157, std::to_string(merc.r2));
    text(245, 157, std::to_string(merc.r3));
}

void UIMerInfoWnd::StoreInfo() { companioninfo::StoreLayout(*this, m_layout); }

void UIMerInfoWnd::Dismiss() {
    // Nothing is cleared unless ConfirmParting returns true; otherwise the client data stays as it
    // is.
    if (!companioninfo::ConfirmParting(kMercDismissQuestion, kModeMsgCommand, kSkillWnd, kWindowId)) return;
    if (CClientData* data = InstanceCClientData()) {
        data->ResetMerInfo();
        data->m_mercValues.exists = 0;
    }
}

intptr_t UIMerInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message == 0) return 0;
    if (message == windowmsg::LAYOUT_RECORD) {
        companioninfo::TakeLayout(*this, m_layout, reinterpret_cast<LayoutRecord*>(wparam));
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                  static_cast<int32_t>(y));
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (wparam) {
        case companioninfo::kCloseId:
            // This deletes the very window whose method is running, so nothing after it may touch
            // a member; the code only leaves the switch and returns.
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        case companioninfo::kRenameId: Invalidate(); break;
        case kSkillId:
            if (!windows) break;
            if (windows->GetWindow(kSkillWnd)) windows->DeleteWindow(kSkillWnd);
            else windows->MakeWindow(kSkillWnd);
            break;
        case kDismissId: Dismiss(); break;
        default: break;
    }
    return 0;
}

void RegisterMerInfoWindow() {
    UIWindowMgr::RegisterWindow(UIMerInfoWnd::kWindowId, [] { return std::make_unique<UIMerInfoWnd>(); });
}
