/*
 * Builds and runs the form for one recruitment entry. OnCreate lays out the fields with default
 * levels and picks the id and caption of the confirm button; SetPartyInfo can then overwrite the
 * fields with an existing entry. Both confirm ids arrive in SendMsg as commands and lead to
 * Register, which checks the input, packs it into a CAdvenPartyInfo, hands that to the agency and
 * closes the window. The chosen type is kept in m_selectedType, not read back from the combo when
 * registering.
 */
#include "ui/windows/uiregisterpartywnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/adventureragencymgr.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/agencycontrols.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kRegTitleMsg = 3356;
constexpr int32_t kRegLeaderLabelMsg = 3415, kRegLevelLabelMsg = 408, kRegTypeLabelMsg = 3369;
constexpr int32_t kRegRolesLabelMsg = 504, kRegMemoLabelMsg = 3359, kRegNoticeMsg = 3370;
constexpr int32_t kRegEditCaptionMsg = 3376, kRegRegisterCaptionMsg = 3371;
// Refusals: not a party leader, a forbidden word in the memo, levels reversed.
constexpr int32_t kRegNotLeaderMsg = 3506, kRegForbiddenWordMsg = 3372, kRegReversedLevelsMsg = 3516;
constexpr uint32_t kRegRefusalColour = 0xFF;
constexpr int32_t kRegLevelDigits = 3, kRegMemoChars = 24, kRegFieldGrey = 232;
constexpr int32_t kRegNameWidth = 119, kRegNoticeLineBytes = 40;
constexpr uint32_t kRegTextColour = 0x000000, kRegNoticeColour = 0x0000FF;

// The refusal goes out as the message table has it, never as a format:
// a '%' in a data file's text would read arguments that are not there.
void RegChatLine(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), kRegRefusalColour, 0);
}

}  // namespace

void UIRegisterPartyWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    // Without client data the name stays empty until SetPartyInfo supplies one.
    if (const CClientData* data = InstanceCClientData()) m_leaderName = data->GetCharName();
    m_minLevel = AddAgencyField(*this, 60, 47, 25, 16, kRegLevelDigits, kRegFieldGrey);
    m_maxLevel = AddAgencyField(*this, 96, 47, 25, 16, kRegLevelDigits, kRegFieldGrey);
    // Register passes these same defaults to ValidateAgencyLevel, so the starting values and the
    // validation defaults have to stay in step.
    SetAgencyNumber(m_minLevel, AgencyDefaultMinLevel());
    SetAgencyNumber(m_maxLevel, AgencyDefaultMaxLevel());
    m_roles.Make(*this, 60, 95);
    m_typeCombo = AddAgencyTypeCombo(*this, 60, 70, 63);
    m_memo = AddAgencyField(*this, 60, 119, 139, 14, kRegMemoChars, kRegFieldGrey);
    // Whether the party is on the board when the window opens decides
    // between an edit and a new entry; both register the same way.
    const CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
    const bool registered = agency && agency->IsRecruiting();
    const char* caption = MsgStr(registered ? kRegEditCaptionMsg : kRegRegisterCaptionMsg);
    auto confirm = std::make_unique<UIBasicButton>();
    // The button is as wide as its caption plus 10, so a caption measuring 50 gives a button 60
    // wide.
    confirm->SetCaption(GetTextWidth(caption, 0, 0, 12, false) + 10, caption);
    confirm->Move(108, 165);
    confirm->SetId(static_cast<uint32_t>(registered ? kEditButton : kRegisterButton));
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty; from
    // then on the child list owns the button and m_confirm only refers to it.
    m_confirm = confirm.get();
    AddChild(std::move(confirm));
    m_defaultControlId = registered ? kEditButton : kRegisterButton;
    AddBitmapButton(*this, kCloseButtonId, controls::UIPath("basic_interface\\btn_close.bmp"),
                    controls::UIPath("basic_interface\\btn_close_a.bmp"),
                    controls::UIPath("basic_interface\\btn_close_b.bmp"), nullptr)
        ->Move(173, 165);
    MakeBigCloseButton("", w);
    // Split once at creation, so that OnDraw only has to loop over finished lines.
    SplitTextByWidth(MsgStr(kRegNoticeMsg), m_noticeLines, kRegNoticeLineBytes);
}

void UIRegisterPartyWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kAgencyRegisterBackground)), false);
    DrawTitleBar(false, MsgStr(kRegTitleMsg), m_w);
    TextOut(10, 25, MsgStr(kRegLeaderLabelMsg), 0, 0, 12, kRegTextColour);
    TextOut(60, 25, FitStringToWidth(m_leaderName.c_str(), kRegNameWidth).c_str(), 0, 0, 12, kRegTextColour);
    TextOut(10, 49, MsgStr(kRegLevelLabelMsg), 0, 0, 12, kRegTextColour);
    TextOut(86, 50, "~", 0, 0, 12, kRegTextColour);
    TextOut(10, 73, MsgStr(kRegTypeLabelMsg), 0, 0, 12, kRegTextColour);
    TextOut(10, 97, MsgStr(kRegRolesLabelMsg), 0, 0, 12, kRegTextColour);
    TextOut(10, 121, MsgStr(kRegMemoLabelMsg), 0, 0, 12, kRegTextColour);
    // Lines are 12 apart: the first is drawn at y 136, the second at 148.
    for (size_t i = 0; i < m_noticeLines.size(); ++i)
        TextOut(9, 136 + 12 * static_cast<int32_t>(i), m_noticeLines[i].c_str(), 0, 0, 11, kRegNoticeColour);
}

// Writes through m_record, the same pointer the layout record message hands to
// TakeAgencyLayoutRecord in SendMsg.
void UIRegisterPartyWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UIRegisterPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == kLayoutRecordMsg) {
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    // Testing sender first keeps a null sender from matching a combo that has not been created
    // yet.
    if (message == kTypeChosenMsg && sender && sender == m_typeCombo) {
        m_selectedType = static_cast<int32_t>(wparam);
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        Close();
        return 0;
    }
    if (message == kCommandMsg && (wparam == kEditButton || wparam == kRegisterButton)) {
        Register();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Call it after OnCreate: fields that do not exist yet cannot take the values, and OnCreate would
// set the levels and the leader name again. The type is stored directly as well as shown in the
// combo, so Register has it even if the combo sends no message. The confirm button keeps the id
// and caption it was given at creation.
void UIRegisterPartyWnd::SetPartyInfo(const CAdvenPartyInfo& entry) {
    m_roles.Show(entry);
    SetAgencyNumber(m_minLevel, entry.MinLV);
    SetAgencyNumber(m_maxLevel, entry.MaxLV);
    m_selectedType = entry.Type;
    if (m_typeCombo) m_typeCombo->SetCurSel(entry.Type);
    if (m_memo) m_memo->SetText(entry.Memo.c_str());
    m_leaderName = entry.CharName;
    InvalidateAll();
}

void UIRegisterPartyWnd::Register() {
    const CClientData* data = InstanceCClientData();
    // A zero m_partyValue counts as not leading a party. This refusal closes the window, while the
    // two below leave it open so that the player can correct the input.
    if (!data || data->m_partyValue == 0) {
        RegChatLine(kRegNotLeaderMsg);
        Close();
        return;
    }
    const std::string memo = m_memo ? m_memo->GetText() : std::string();
    if (g_wordFilter.HasForbiddenWord(memo.c_str())) {
        RegChatLine(kRegForbiddenWordMsg);
        return;
    }
    // Both fields are validated before they are read, so the comparison works on what validation
    // left in them.
    ValidateAgencyLevel(m_minLevel, AgencyDefaultMinLevel());
    ValidateAgencyLevel(m_maxLevel, AgencyDefaultMaxLevel());
    const int32_t low = AgencyLevelOf(m_minLevel), high = AgencyLevelOf(m_maxLevel);
    // Equal levels pass: 50 to 50 is accepted, 60 to 50 is refused.
    if (high < low) {
        RegChatLine(kRegReversedLevelsMsg);
        return;
    }
    CAdvenPartyInfo party;
    m_roles.ReadInto(party);
    party.MinLV = low;
    party.MaxLV = high;
    party.Type = m_selectedType;
    party.Memo = memo;
    // Taken from the client data again, not from m_leaderName, which SetPartyInfo may have
    // replaced with the name in the entry.
    party.CharName = data->GetCharName();
    if (CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr()) agency->RegisterParty(party);
    Close();
}

// Asks the manager to delete this very window, so callers return right afterwards without touching
// a member.
void UIRegisterPartyWnd::Close() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}
