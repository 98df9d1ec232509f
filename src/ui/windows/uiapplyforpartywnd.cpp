/*
 * Shows one party entry and turns the player's clicks into a whisper to its leader or a request to
 * join. Drawing, hover tips and both actions read `m_party`, which has to be filled in from
 * outside because nothing here loads it. `OnCreate` builds the buttons and splits the notice text
 * that `OnDraw` later prints. `SendMsg` routes the button ids: applying checks level and party
 * membership, passes the ids to the current mode and closes the window, while whispering leaves it
 * open.
 */
#include "ui/windows/uiapplyforpartywnd.h"

#include <cstdio>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/agencycontrols.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uiadvenpartyboardwnd.h"

namespace {

constexpr int32_t kApplyTitleMsg = 3368, kApplyWhisperMsg = 3374, kApplyApplyMsg = 3373, kApplyCloseMsg = 3045;
constexpr int32_t kApplyLeaderMsg = 3415, kApplyLevelMsg = 408, kApplyTypeMsg = 3369, kApplyRolesMsg = 504,
                  kApplyMemoMsg = 3359, kApplyNoticeMsg = 3370;
// Refusals: outside the party's level range, already in a party.
constexpr int32_t kApplyOutOfRangeMsg = 3416, kApplyInPartyMsg = 79;
constexpr int32_t kApplyFriendLabelMsg = 102;
constexpr uint32_t kApplyRefusalColour = 0xFF, kApplyTextColour = 0x000000, kApplyNoticeColour = 0x0000FF;
constexpr int32_t kApplyNameWidth = 119, kApplyNoticeLineBytes = 40;
// These three arrays and `roles` in `OnDraw` share one index order: tank, heal, attack, support.
// Reordering one alone would put a tip or picture on the wrong role.
constexpr int32_t kApplyRoleX[4] = {60, 78, 96, 114};
constexpr int32_t kApplyRoleTipMsgs[4] = {3420, 3491, 3444, 3508};
constexpr const char* kApplyRolePictures[4] = {"btn_job_def", "btn_job_heal", "btn_job_atk", "btn_job_buf"};
constexpr int32_t kApplyRoleY = 95, kApplyRoleBottom = 112, kApplyBalloonY = 75;

// The refusal goes out as the message table has it, never as a format:
// a '%' in a data file's text would read arguments that are not there.
void ApplyChatLine(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), kApplyRefusalColour, 0);
}

UIBasicButton* AddApplyButton(UIWindow& owner, int32_t id, int32_t x, int32_t y, const char* caption) {
    // The width follows the caption, plus 10 pixels, so a longer text from the message table still
    // fits its button.
    return AddBasicButton(owner, id, x, y, owner.GetTextWidth(caption, 0, 0, 12, false) + 10, caption);
}

}  // namespace

void WhisperToPartyLeader(const CAdvenPartyInfo& party) {
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows || party.CharName.empty()) return;
    // One matching id is enough to count the party as the player's own and send nothing.
    if (party.AID == data->m_accountId || party.GID == data->m_charId) return;
    const char* label = nullptr;
    // A friend who is also in the guild gets the friend label. Someone who is neither leaves
    // `label` null, and the whisper message is still sent with that null.
    if (data->IsFriendName(party.CharName))
        label = MsgStr(kApplyFriendLabelMsg);
    else if (data->IsGuildMemberAid(static_cast<int32_t>(party.AID)))
        label = "GuildMember";
    // Kept in a named local because the message carries a bare pointer to its characters, which
    // must stay alive during the call.
    const std::string code = CClientData::MakeDisplayCode(party.GID);
    windows->SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(party.CharName.c_str()),
                     reinterpret_cast<intptr_t>(label), reinterpret_cast<intptr_t>(code.c_str()));
}

void UIApplyForPartyWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    AddApplyButton(*this, kWhisperButton, 51, 165, MsgStr(kApplyWhisperMsg));
    AddApplyButton(*this, kApplyButton, 108, 165, MsgStr(kApplyApplyMsg));
    AddApplyButton(*this, kCloseButtonId, 173, 165, MsgStr(kApplyCloseMsg));
    MakeBigCloseButton("", w);
    // Split once here, since the notice does not change while the window is open and `OnDraw` can
    // then just print the lines.
    SplitTextByWidth(MsgStr(kApplyNoticeMsg), m_noticeLines, kApplyNoticeLineBytes);
}

void UIApplyForPartyWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kAgencyRegisterBackground)), false);
    DrawTitleBar(false, MsgStr(kApplyTitleMsg), m_w);
    TextOut(10, 25, MsgStr(kApplyLeaderMsg), 0, 0, 12, kApplyTextColour);
    // The leader's name is cut to 119 pixels, so from x 60 it ends by about x 179.
    TextOut(60, 25, FitStringToWidth(m_party.CharName.c_str(), kApplyNameWidth).c_str(), 0, 0, 12, kApplyTextColour);
    TextOut(10, 49, MsgStr(kApplyLevelMsg), 0, 0, 12, kApplyTextColour);
    // The range is printed whole: a party may state any pair of numbers.
    const std::string range = std::to_string(m_party.MinLV) + "~" + std::to_string(m_party.MaxLV);
    TextOut(60, 49, range.c_str(), 0, 0, 12, kApplyTextColour);
    TextOut(10, 73, MsgStr(kApplyTypeMsg), 0, 0, 12, kApplyTextColour);
    TextOut(60, 73, GetPartyTypeName(m_party.Type), 0, 0, 12, kApplyTextColour);
    TextOut(10, 97, MsgStr(kApplyRolesMsg), 0, 0, 12, kApplyTextColour);
    const bool roles[4] = {m_party.Tanker, m_party.Healer, m_party.Dealer, m_party.Assist};
    for (size_t i = 0; i < 4; ++i) {
        // The state picks the file suffix: a wanted healer (index 1) loads `btn_job_heal_on.bmp`
        // and draws it at x 78, an unwanted one loads the `_off` picture.
        const std::string picture = std::string("UIadventurerAgency\\") + kApplyRolePictures[i] +
                                    (roles[i] ? "_on.bmp" : "_off.bmp");
        DrawBitmap(kApplyRoleX[i], kApplyRoleY, controls::LoadUIBitmap(controls::UIPath(picture.c_str())), true);
    }
    TextOut(10, 121, MsgStr(kApplyMemoMsg), 0, 0, 12, kApplyTextColour);
    TextOut(60, 121, m_party.Memo.c_str(), 0, 0, 12, kApplyTextColour);
    for (size_t i = 0; i < m_noticeLines.size(); ++i)
        TextOut(9, 136 + 12 * static_cast<int32_t>(i), m_noticeLines[i].c_str(), 0, 0, 11, kApplyNoticeColour);
}

void UIApplyForPartyWnd::OnMouseHover(int32_t x, int32_t y) {
    if (y < kApplyRoleY || y >= kApplyRoleBottom) return;
    for (size_t i = 0; i < 4; ++i) {
        // Each icon reacts on 15 pixels, both ends included: the first on x 61 to 75, the second
        // on 79 to 93. An x of 77 lies between them and shows no tip.
        if (x >= kApplyRoleX[i] + 1 && x <= kApplyRoleX[i] + 15) {
            controls::ShowBalloonAt(*this, MsgStr(kApplyRoleTipMsgs[i]), kApplyRoleX[i], kApplyBalloonY);
            return;
        }
    }
}

void UIApplyForPartyWnd::Apply() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t level = data->m_baseLevel;
    // Both limits are allowed: for 50~60, levels 50 and 60 pass while 49 and 61 are refused. A
    // reversed range such as 60~50 refuses every level. A refusal leaves the window open.
    if (level < m_party.MinLV || level > m_party.MaxLV) {
        ApplyChatLine(kApplyOutOfRangeMsg);
        return;
    }
    if (data->GetPartyMemberCount() >= 1) {
        ApplyChatLine(kApplyInPartyMsg);
        return;
    }
    // The mode message takes addresses, not values, so the ids are copied into 32-bit locals.
    // Those pointers are good only until this method returns.
    const auto aid = static_cast<int32_t>(m_party.AID);
    const auto gid = static_cast<int32_t>(m_party.GID);
    if (CModeMgr* modes = InstanceCModeMgr())
        if (CMode* mode = modes->GetCurrentMode())
            mode->SendMsg(kApplyModeMsg, reinterpret_cast<intptr_t>(&aid), reinterpret_cast<intptr_t>(&gid));
    // Kept as the last step, because this window may be gone once the call returns and no member
    // may be touched after it.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIApplyForPartyWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UIApplyForPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kCloseButtonId:
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            case kApplyButton: Apply(); return 0;
            case kWhisperButton: WhisperToPartyLeader(m_party); return 0;
            // An id not handled above falls through to the base window at the end.
            default: break;
        }
    }
    if (message == kLayoutRecordMsg) {
        // `wparam` carries the saved layout record. The helper stores it in `m_record`, which
        // `StoreInfo` later hands back for writing.
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterApplyForPartyWindow() {
    UIWindowMgr::RegisterWindow(UIApplyForPartyWnd::kWindowId, [] { return std::make_unique<UIApplyForPartyWnd>(); });
}
