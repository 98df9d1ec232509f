/*
 * Shows the homunculus record held in CClientData without keeping a copy of it. OnCreate gives the
 * bars addresses inside that record, and OnDraw reads the numbers from it at each paint. Commands
 * reach SendMsg, which sends mode messages, toggles the skill window or calls Release. Feeding
 * takes two steps: the button opens a yes/no box, whose answer returns later as another command.
 * Until then m_boxSerial names the box and messages from other senders are dropped.
 */
#include "ui/windows/uihomuninfownd.h"

#include <memory>
#include <string>

#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uicompanioninfo.h"
#include "ui/windows/uinormalmb.h"

namespace {

constexpr int32_t kHomunFont = 12;
constexpr uint32_t kHomunGreen = 0x00FF00, kHomunShade = 0x1E1E1E, kHomunBlack = 0, kHomunRed = 0x0000FF;
constexpr int32_t kHomunFeedQuestion = 601, kHomunReleaseQuestion = 955, kHomunFeedRefused = 3551;
// Serves both the hunger bar's full mark and the "/ 100" of the text, so the two agree.
constexpr int32_t kHomunHungerMax = 100;

UIBitmapButton* AddHomunButton(UIWindow& window, int32_t id, int32_t x, int32_t y, const char* base) {
    return AddStemButton(window, id, controls::UIPath(base), x, y);
}

}  // namespace

UIHomunInfoWnd::UIHomunInfoWnd() : UIFrameWnd(false) {}

// The feeding box is set up with this window as its owner, so one still open must not outlive it
// and answer a destroyed window.
UIHomunInfoWnd::~UIHomunInfoWnd() { companioninfo::CloseOpenBox(m_boxSerial); }

UIWindow* UIHomunInfoWnd::GetOpenBox() const { return companioninfo::OpenBox(m_boxSerial); }

void UIHomunInfoWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("", w);
    CClientData* data = InstanceCClientData();
    auto edit = std::make_unique<UIEditCtrl2>();
    edit->Create(80, 16);
    edit->Move(135, 22);
    edit->m_maxLength = 50;
    edit->SetBackColor(232, 232, 232);
    m_nameEdit = edit.get();
    AddChild(std::move(edit));
    if (data) {
        // A homunculus without a name is called by its kind's sprite name.
        if (data->m_homun.name.empty()) {
            // The fallback goes into the shared record, not just the edit, so painting and
            // renaming start from it too. A null lookup gives an empty name, since a std::string
            // cannot take null.
            const char* kind = data->LookupJobSpriteName(data->m_homunValues.job, -1);
            data->m_homun.name = kind ? kind : "";
        }
        m_nameEdit->SetText(data->m_homun.name.c_str());
    }
    AddHomunButton(*this, companioninfo::kRenameId, 232, 21, "btn_rewrite");
    AddHomunButton(*this, kReleaseId, 187, 44, "btn_del");
    AddHomunButton(*this, kSkillId, 232, 44, "btn_skill");
    m_lastButton = AddHomunButton(*this, kFeedId, 210, 105, "btn_feed");

    const auto bar = [this](auto made, int32_t w, int32_t h, int32_t x, int32_t y) {
        auto* raw = made.get();
        made->Create(w, h);
        made->Move(x, y);
        AddChild(std::move(made));
        return raw;
    };
    m_hpBar = bar(std::make_unique<UIBarGraphHomun>(), 85, 9, 117, 73);
    m_spBar = bar(std::make_unique<UIBarGraphHomun>(), 85, 9, 117, 88);
    m_expBar = bar(std::make_unique<UIBarGraph4>(), 102, 6, 101, 119);
    m_hungerBar = bar(std::make_unique<UIBarGraph4>(), 102, 6, 101, 145);
    // Static because the hunger bar receives its address; a plain local would be gone once
    // OnCreate returns.
    static const int32_t kHungerMax = kHomunHungerMax;
    if (data) {
        // These are addresses, not values: the record must stay where it is for as long as the
        // bars use it.
        m_hpBar->SetSource(&data->m_homun.hp, &data->m_homun.maxHp);
        m_spBar->SetSource(&data->m_homun.sp, &data->m_homun.maxSp);
        m_expBar->SetSource(&data->m_homun.value1, &data->m_homun.value2);
        m_hungerBar->SetSource(&data->m_homunValues.fullness, &kHungerMax);
    }
    m_expBar->m_noLowColor = 1;
    m_hungerBar->m_noLowColor = 0;

    auto box = std::make_unique<UICheckBox>();
    box->Create(12, 12);
    box->SetBitmap(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str());
    box->Move(210, 142);
    if (data) box->SetCheckNoNotify(data->m_homunAutoFeed);
    m_autoFeed = box.get();
    AddChild(std::move(box));
    m_defaultControlId = companioninfo::kCloseId;
}

void UIHomunInfoWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath("basic_interface\\homuninfo_bg.bmp")), true);
    FillRoundRect(0, GetHeight() - 40, GetWidth(), 40, 0xFFFFFFFFu);
    const CClientData* data = InstanceCClientData();
    const auto text = [this](int32_t x, int32_t y, const std::string& s, uint32_t colour = kHomunBlack) {
        TextOut(x, y, s.c_str(), 0, 0, kHomunFont, colour);
    };
    text(5, 2, MsgStr(936));
    text(100, 24, MsgStr(407));
    text(100, 47, MsgStr(408));
    text(100, 105, MsgStr(1019));
    text(100, 131, MsgStr(585));
    text(100, 159, MsgStr(586));
    text(140, 159, ":");
    if (!data) return;
    const HOMUN_VALUES& homun = data->m_homunValues;
    companioninfo::DrawCombatValues(*this, homun.values);
    // With bit 0 set the name is painted on the window in two passes, green first and the dark
    // shade one pixel to the right, which leaves a green edge.
    if (homun.flag & 1) {
        text(135, 24, data->m_homun.name, kHomunGreen);
        text(136, 24, data->m_homun.name, kHomunShade);
    }
    text(135, 47, std::to_string(homun.level));
    // Job -1 stops here: level and combat values are already painted, while experience, hunger,
    // intimacy and the notes are skipped.
    if (homun.job == -1) return;
    const std::string maxExp = std::to_string(data->m_homun.value2);
    TextOutRightAligned(200, 104, maxExp.c_str(), 0, 0, kHomunFont, kHomunBlack);
    const std::string hunger = std::to_string(homun.fullness) + " / " + std::to_string(kHomunHungerMax);
    TextOutRightAligned(200, 130, hunger.c_str(), 0, 0, kHomunFont, kHomunBlack);
    text(150, 159, MsgStr(companioninfo::HomunIntimacyLabel(homun.intimacy)));
    DrawMultiLineText(225, 136, MsgStr(3279), GetWidth() - 225, 0, 0, 0, kHomunFont, kHomunBlack, false);
    text(8, 180, MsgStr(3284), kHomunRed);
}

void UIHomunInfoWnd::StoreInfo() { companioninfo::StoreLayout(*this, m_layout); }

void UIHomunInfoWnd::Release() {
    // Anything but a yes leaves the record as it was. The steps after the question touch only
    // client data and no member of this window, whose id is handed to the helper.
    if (!companioninfo::ConfirmParting(kHomunReleaseQuestion, kModeMsgCommand, kSkillWnd, kWindowId)) return;
    if (CClientData* data = InstanceCClientData()) {
        data->ResetHomunInfo();
        data->m_homunValues.present = 0;
    }
}

intptr_t UIHomunInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    // Looked up by serial, so no stale pointer is kept. While a box is found, even layout messages
    // and the close button are ignored unless the box itself sent them.
    UIWindow* box = GetOpenBox();
    // An open question holds the window until it is answered.
    if (box && sender != box) return 0;
    if (message == 0) return 0;
    if (message == windowmsg::LAYOUT_RECORD) {
        // The record travels as a pointer in wparam; StoreInfo later works with the same m_layout.
        companioninfo::TakeLayout(*this, m_layout, reinterpret_cast<LayoutRecord*>(wparam));
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                  static_cast<int32_t>(y));
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (wparam) {
        case companioninfo::kCloseId:
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        case companioninfo::kRenameId:
            if (m_nameEdit && data && companioninfo::Rename(*m_nameEdit, data->m_homun.name, companioninfo::RenameTexts{938, 2977, kModeMsgRename}))
                Invalidate();
            break;
        case companioninfo::kAutoFeedId:
            if (data) data->SendHomunOption(lparam >= 1 ? 1 : 0);
            break;
        case kSkillId:
            if (!windows) break;
            if (windows->GetWindow(kSkillWnd)) windows->DeleteWindow(kSkillWnd);
            else windows->MakeWindow(kSkillWnd);
            break;
        case kFeedId: {
            if (!windows) break;
            auto question = std::make_unique<UINormalMB>();
            question->Setup(this, MsgStr(kHomunFeedQuestion), loginwindows::kKindYesNo, 1, nullptr,
                            loginwindows::kBoxWidth, loginwindows::kBoxHeight);
            // The serial has to be read before AddWindow, because `question` is null after the
            // move. From here on the check at the top holds back other senders.
            m_boxSerial = question->GetSerial();
            windows->AddWindow(std::move(question));
            break;
        }
        case kReleaseId: Release(); break;
        case companioninfo::kBoxAnswerId:
            if (box && sender == box) {
                if (lparam == companioninfo::kAnswerYes) {
                    // The trade is checked when the answer comes, not when the question opens,
                    // since one may have started in between; then only the red chat line appears.
                    if (!companioninfo::TradeOpen()) controls::SendModeMsg(kModeMsgCommand, 1, 0);
                    else companioninfo::ChatRed(kHomunFeedRefused);
                }
                // The box is the sender and still inside its own call, so it is queued for
                // deletion instead of destroyed here. Clearing the serial lifts the block at once,
                // even if the box exists a little longer.
                if (windows) windows->PostDelete(box);
                m_boxSerial = 0;
            }
            break;
        default: break;
    }
    return 0;
}

void RegisterHomunInfoWindow() {
    UIWindowMgr::RegisterWindow(UIHomunInfoWnd::kWindowId, [] { return std::make_unique<UIHomunInfoWnd>(); });
}
