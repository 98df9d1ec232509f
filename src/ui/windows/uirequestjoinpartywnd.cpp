/*
 * Shows one join request and sends the player's answer to the current game mode. OnCreate builds
 * the controls once with neutral contents, and each show message then refills them from the record
 * it carries. Answer blocks the applicant if asked, reports to the mode, clears the check box and
 * finally asks the request manager for the next request, which comes back through SendMsg or
 * closes the window. The ids of the shown request are kept in members because the record itself is
 * only borrowed during the message.
 */
#include "ui/windows/uirequestjoinpartywnd.h"

#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/agencycontrols.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kJoinTitleMsg = 3505, kJoinAcceptMsg = 3489, kJoinRefuseMsg = 3490, kJoinBlockTextMsg = 3518,
                  kJoinRequestMsg = 3378;
// The client formats these into buffers of 500 and 1024 bytes.
constexpr size_t kJoinPicturePath = 499, kJoinRequestText = 1023;
constexpr int32_t kJoinPictureSize = 25, kJoinLevelW = 25, kJoinLevelH = 14, kJoinLevelY = 56, kJoinLevelCentre = 25;
constexpr int32_t kJoinTextX = 43, kJoinTextY = 20, kJoinTextW = 167, kJoinTextH = 60, kJoinTextLowY = 30;
constexpr int32_t kJoinTextThreeLines = 3;
constexpr int32_t kJoinBlockTextW = 182, kJoinBlockTextH = 47, kJoinBlockLineHeight = 15, kJoinBlockWrap = 30;
constexpr uint32_t kJoinBlockBackground = 0xFFD7C6BC;
constexpr int32_t kJoinFirstJobPicture = 4046;

std::string JoinJobPicture(int32_t job) {
    return controls::UIPath(FormatMsgCut(kJoinPicturePath, "vessaraparty\\icon_jobs_%lu.bmp", job).c_str());
}

// All three button states get the same picture, so the job icon does not change when the mouse is
// over it or presses it.
void SetJoinPicture(UIBitmapButton* button, const std::string& path) {
    if (!button) return;
    for (const int32_t state : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER, UIBitmapButton::BITMAP_PRESSED})
        button->SetBitmapName(path.c_str(), state);
}

// The width follows the caption, measured text plus 10 pixels, so translated captions of other
// lengths still fit.
UIBasicButton* AddJoinButton(UIWindow& owner, int32_t id, int32_t x, int32_t y, const char* caption) {
    return AddBasicButton(owner, id, x, y, owner.GetTextWidth(caption, 0, 0, 12, false) + 10, caption);
}

}  // namespace

void UIRequestJoinPartyWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    auto picture = std::make_unique<UIBitmapButton>();
    // Stand-by picture and the level "1" below only fill the controls until Show replaces them
    // with the applicant's data.
    SetJoinPicture(picture.get(), JoinJobPicture(kJoinFirstJobPicture));
    picture->Create(kJoinPictureSize, kJoinPictureSize);
    picture->Move(12, 29);
    m_jobPicture = picture.get();
    AddChild(std::move(picture));

    auto level = std::make_unique<UIStaticText>();
    level->Create(kJoinLevelW, kJoinLevelH);
    level->Move(16, kJoinLevelY);
    level->SetText("1", 0);
    m_levelText = level.get();
    AddChild(std::move(level));

    AddJoinButton(*this, kAcceptButton, 122, 136, MsgStr(kJoinAcceptMsg));
    AddJoinButton(*this, kRefuseButton, 169, 136, MsgStr(kJoinRefuseMsg));
    m_defaultControlId = kAcceptButton;

    auto text = std::make_unique<UITextViewer>();
    text->CreateAt(kJoinTextX, kJoinTextY, kJoinTextW, kJoinTextH, 0);
    text->SetBackgroundColour(0);
    m_text = text.get();
    AddChild(std::move(text));

    auto block = std::make_unique<UICheckBox>();
    block->Create(13, 13);
    block->SetBitmap(controls::UIPath("uiadventureragency\\btn_block_on.bmp").c_str(),
                     controls::UIPath("uiadventureragency\\btn_block_off.bmp").c_str());
    block->FitToText();
    block->Move(7, 81);
    block->SetId(kBlockBox);
    block->SetCheckNoNotify(0);
    m_block = block.get();
    AddChild(std::move(block));

    auto blockText = std::make_unique<UITextViewer>();
    blockText->CreateAt(31, 81, kJoinBlockTextW, kJoinBlockTextH, 0);
    blockText->SetBackgroundColour(kJoinBlockBackground);
    blockText->SetRowHeight(kJoinBlockLineHeight);
    // A local string is used because the message takes the address of a character buffer; the
    // buffer lives until OnCreate returns.
    std::string blockMessage = MsgStr(kJoinBlockTextMsg);
    blockText->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(blockMessage.data()), kJoinBlockWrap);
    AddChild(std::move(blockText));

    MakeBigCloseButton("", w);
}

void UIRequestJoinPartyWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kAgencyAdmitBackground)), false);
    DrawTitleBar(false, MsgStr(kJoinTitleMsg), m_w);
}

void UIRequestJoinPartyWnd::Show(const JOIN_PARTY_REQUEST& request) {
    m_idA = request.idA;
    m_idB = request.idB;
    m_job = request.job;
    m_level = request.level;
    if (m_jobPicture) {
        SetJoinPicture(m_jobPicture, JoinJobPicture(request.job));
        const CClientData* data = InstanceCClientData();
        // The name is looked up with the player's own sex, since the request carries none. Without
        // client data or a known name the tool tip is emptied, so the previous applicant's job
        // does not stay on it.
        const char* jobName = data ? data->LookupJobSpriteName(request.job, data->m_sex) : nullptr;
        m_jobPicture->SetToolTip(jobName ? jobName : "");
    }
    if (m_levelText) {
        const std::string level = std::to_string(request.level);
        m_levelText->SetText(level.c_str(), 0);
        // Centres the number on x = 25: a text 14 pixels wide starts at 25 - 7 = 18. It has to be
        // redone for each request because the width changes with the digits.
        m_levelText->Move(kJoinLevelCentre - GetTextWidth(level.c_str(), 0, 0, 12, false) / 2, kJoinLevelY);
    }
    if (m_text) {
        // The viewer adds to what it holds, so the former applicant's text must go first.
        m_text->ClearItems();
        std::string text = FormatMsgCut(kJoinRequestText, MsgStr(kJoinRequestMsg), request.name.c_str());
        m_text->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(text.data()),
                        UITextViewer::kDefaultLineBytes);
        // The row count is known only after the text was added and wrapped. Three rows start at y
        // = 20, any other count at y = 30.
        m_text->Move(kJoinTextX, m_text->GetItemCount() == kJoinTextThreeLines ? kJoinTextY : kJoinTextLowY);
    }
    InvalidateAll();
}

void UIRequestJoinPartyWnd::Answer(bool accept) {
    // The block applies only to a refusal; a ticked box is ignored on accept. It must be set
    // before ShowNext runs, so that further queued requests of this applicant are skipped.
    if (!accept && m_block && m_block->GetCheck() != 0)
        if (UIRequestJoinPartyMgr* requests = InstanceUIRequestJoinPartyMgr()) requests->Block(m_idB);
    const uint32_t idA = m_idA;
    const auto idB = static_cast<int32_t>(m_idB);
    // The second id travels as the address of a local copy, which is valid only while this call
    // runs. Without a current mode no answer is sent, yet the window still moves on.
    if (CModeMgr* modes = InstanceCModeMgr())
        if (CMode* mode = modes->GetCurrentMode())
            mode->SendMsg(kAnswerModeMsg, static_cast<intptr_t>(idA), accept ? 1 : 0, reinterpret_cast<intptr_t>(&idB));
    // The window is reused for the next request, so a tick left here would block the next
    // applicant on refusal.
    if (m_block) m_block->SetCheckNoNotify(0);
    // Last: the manager may close this window.
    if (UIRequestJoinPartyMgr* requests = InstanceUIRequestJoinPartyMgr()) requests->ShowNext();
}

intptr_t UIRequestJoinPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kAcceptButton: Answer(true); return 0;
            case kRefuseButton:
            // Closing the window counts as a refusal, including the block if the box is ticked.
            case kCloseButtonId: Answer(false); return 0;
            default: break;
        }
    }
    if (message == kShowRequestMsg) {
        if (const auto* request = reinterpret_cast<const JOIN_PARTY_REQUEST*>(wparam)) Show(*request);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterRequestJoinPartyWindow() {
    UIWindowMgr::RegisterWindow(UIRequestJoinPartyWnd::kWindowId, [] { return std::make_unique<UIRequestJoinPartyWnd>(); });
}
