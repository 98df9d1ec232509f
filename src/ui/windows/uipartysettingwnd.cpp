/*
 * Runs the party forms: one class builds three layouts of radio buttons from the height it is
 * created with, and a derived class asks for a name to invite. The choices are read from the
 * client data and the game mode into m_choices, mirrored onto the radios, changed by clicks and
 * handed to the current mode as messages on OK. A click sends nothing, so until OK a new choice
 * lives only in the window. A refresh message reads the choices anew, or closes the options form
 * that has neither experience radios nor a name field. Refusals become chat lines.
 */
#include "ui/windows/uipartysettingwnd.h"

#include <memory>
#include <tuple>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// Labels of the two radios of each group.
constexpr int32_t kSettingLabels[3][2] = {{287, 288}, {289, 290}, {739, 740}};
constexpr uint32_t kSettingRefusedColour = 0xFFFF64, kSettingNameRefusedColour = 0x0000FF;
constexpr int32_t kSettingRefusedKind = 9;
constexpr int32_t kSettingNameChars = 23;
constexpr int32_t kSettingRadioWidth = 160, kSettingRadioHeight = 12, kSettingTallRadioHeight = 17;
// Game-mode messages: name the party, make it, change its options, invite.
constexpr int32_t kModeNamePartyMsg = 285, kModeMakePartyMsg = 168, kModeChangeOptionsMsg = 259,
                  kModeInviteMsg = 59;
// The client data's and the window's message of a refresh.
constexpr int32_t kSettingRefreshMsg = 60;

// Carries the requests of these windows to the current mode. Without a mode manager or a current
// mode the message is dropped and the result is 0, so callers need no check of their own.
intptr_t SettingModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    return mode ? mode->SendMsg(message, a, b, c) : 0;
}

// The experience share the game mode keeps from the party's option packet.
int32_t ExperienceShare() {
    // The cast yields null when the current mode is not the game mode, and the share then reads as
    // 0, the first experience choice.
    CModeMgr* modes = InstanceCModeMgr();
    const auto* game = modes ? dynamic_cast<const CGameMode*>(modes->GetCurrentMode()) : nullptr;
    return game ? game->m_partyOption : 0;
}

// A refused name is a line in the chat as it stands; a refused radio click
// opens the chat window first.
void SettingChatLine(int32_t message, uint32_t colour, int32_t kind = 0, bool openChat = false) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (openChat) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), colour, kind);
}

// Without members the choices belong to a party still to be made, so they are open to the player.
// With members a nonzero m_partyValue is needed: 3 members and a value of 0 give false. Missing
// client data counts as allowed.
bool MayChangeOptions() {
    const CClientData* data = InstanceCClientData();
    return !data || data->GetPartyMemberCount() == 0 || data->m_partyValue != 0;
}

// Returns the field still owned by the caller, who notes the raw pointer before AddChild takes
// ownership.
std::unique_ptr<UIEditCtrl> SettingNameEdit(int32_t w, int32_t x, int32_t y) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(w, 20);
    edit->Move(x, y);
    edit->m_maxLength = kSettingNameChars;
    edit->SetBackColor(230, 230, 230);
    return edit;
}

// Places both buttons 24 above the bottom edge, 46 apart: a width of 200 puts OK at x 108 and
// Cancel at 154. The invitation window inherits the same two ids, which is why it can share this
// helper.
void AddOkCancel(UIFrameWnd& window, int32_t w, int32_t h) {
    for (auto [stem, id, x] : {std::tuple{"btn_ok", UIPartySettingWnd::kOkId, w - 92},
                               std::tuple{"btn_cancel", UIPartySettingWnd::kCancelId, w - 46}}) {
        auto button = npcwindows::MakeButton(stem, id);
        button->Move(x, h - 24);
        window.AddChild(std::move(button));
    }
}

// The title bar, the body below it and one row of the plain button bar.
void DrawFrame(UIFrameWnd& window, const char* title) {
    const int32_t top = window.DrawTitleBar(false, title, window.GetWidth());
    window.DrawBody(top, window.GetWidth(), nullptr);
    window.DrawButtonBar(0, window.GetWidth(), 1);
}

}  // namespace

// Overwrites all three choices, so clicks not yet confirmed are lost when a refresh calls this.
// Without client data the two item options fall back to 0.
void UIPartySettingWnd::LoadChoices(bool firstLook) {
    const CClientData* data = InstanceCClientData();
    const int32_t share = ExperienceShare();
    // A share of 2 shows as the first choice when the window opens.
    m_choices[kExperience] = firstLook && share == 2 ? 0 : share;
    // On a later refresh a share of 2 is kept as it is, and SelectRadios then lights neither
    // experience radio, since their indexes are 0 and 1.
    m_choices[kPickup] = data ? data->m_partyItemOption1 : 0;
    m_choices[kDistribution] = data ? data->m_partyItemOption2 : 0;
}

// Makes the radios follow m_choices by sending each one its state, 1 where its index equals the
// group's choice and 0 otherwise. That also clears the other radio of a pair. The experience
// entries are null in the forms that lack them and are skipped.
void UIPartySettingWnd::SelectRadios() {
    for (size_t group = 0; group < m_radios.size(); ++group)
        for (size_t index = 0; index < 2; ++index)
            if (UIRadioBtn* radio = m_radios[group][index])
                radio->SendMsg(nullptr, UIRadioBtn::kMsgSetState,
                               m_choices[group] == static_cast<int32_t>(index) ? 1 : 0);
}

// The height is the only sign of which form is wanted, so whoever opens the window has to size it
// with one of the header's constants. Any height other than the party and making ones gives the
// plain options form.
void UIPartySettingWnd::OnCreate(int32_t w, int32_t h) {
    LoadChoices(true);
    // The offset pushes the two item groups below whatever stands above them: the experience
    // radios (70), the name field (50) or nothing (5). With 70 the pickup radios land at y 107 and
    // 127, the distribution radios at 172 and 192. OnDraw and the refresh handler also tell the
    // forms apart by these values, so a change here has to be carried over there.
    m_formOffset = h == kPartyHeight ? 70 : h == kMakeHeight ? 50 : 5;
    const bool partyForm = h == kPartyHeight;
    const CClientData* data = InstanceCClientData();
    const bool leader = data && data->m_partyValue != 0;
    auto radio = [&](Group group, int32_t index, int32_t y, bool enabled) {
        auto button = std::make_unique<UIRadioBtn>();
        // The taller labels of service 12 need more height.
        button->Create(kSettingRadioWidth,
                       g_serviceType == kServiceBrazil ? kSettingTallRadioHeight : kSettingRadioHeight);
        button->Move(20, y);
        // The radios share one id, so a command with it says only that some radio was clicked;
        // OnRadio finds out which by comparing the sender with the stored pointers.
        button->SetId(kRadioId);
        button->SetText(MsgStr(kSettingLabels[group][index]));
        button->SetEnabled(enabled ? 1 : 0);
        // The window's child list owns the button; m_radios only points at it, so the pointer is
        // taken before the move.
        m_radios[group][index] = button.get();
        AddChild(std::move(button));
    };
    if (partyForm) {
        radio(kExperience, 0, 42, leader);
        radio(kExperience, 1, 62, leader);
    }
    if (h == kMakeHeight) {
        auto edit = SettingNameEdit(100, 20, 38);
        m_nameEdit = edit.get();
        AddChild(std::move(edit));
    }
    const bool enabled = MayChangeOptions();
    radio(kPickup, 0, m_formOffset + 37, enabled);
    radio(kPickup, 1, m_formOffset + 57, enabled);
    radio(kDistribution, 0, m_formOffset + 102, enabled);
    radio(kDistribution, 1, m_formOffset + 122, enabled);
    // Needs the choices loaded at the top and the radios created above; earlier it would find null
    // entries and set nothing.
    SelectRadios();
    m_defaultControlId = kOkId;
    AddOkCancel(*this, w, h);
    MakeCloseButton("Alt+P", w);
    if (m_nameEdit)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_nameEdit);
}

void UIPartySettingWnd::OnDraw() {
    DrawFrame(*this, MsgStr(m_nameEdit ? 2054 : 291));
    // The first heading depends on the form: the experience group, the name field, or none in the
    // plain options form.
    const char* first = m_formOffset == 70 ? MsgStr(292) : m_nameEdit ? MsgStr(2057) : nullptr;
    if (first) TextOut(10, 22, first, 0, 0, 12, 0);
    // Each group heading sits 20 above its first radio: offset + 17 against + 37, and + 82 against
    // + 102. Move them together with the radios in OnCreate.
    TextOut(10, m_formOffset + 17, MsgStr(293), 0, 0, 12, 0);
    TextOut(10, m_formOffset + 82, MsgStr(738), 0, 0, 12, 0);
}

void UIPartySettingWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the title bar drags the window.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::StoreInfo() {
    // The record arrives with the LAYOUT_RECORD message; until then there is nowhere to write the
    // position.
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

// Changes one group's choice and then sets the radios again from m_choices. A refused click leaves
// the choices as they were and explains itself in the chat.
void UIPartySettingWnd::OnRadio(UIWindow* sender) {
    if (!MayChangeOptions()) {
        SettingChatLine(294, kSettingRefusedColour, kSettingRefusedKind, true);
        return;
    }
    for (size_t group = 0; group < m_radios.size(); ++group)
        for (size_t index = 0; index < 2; ++index)
            if (sender && m_radios[group][index] == sender) {
                m_choices[group] = static_cast<int32_t>(index);
                SelectRadios();
                return;
            }
}

// Either makes a party or changes the options of an existing one, depending on whether the client
// data counts members.
void UIPartySettingWnd::OnOk() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    // Forms without a name field close at once, whatever follows. The making form stays open until
    // its name passes the checks, so a refused name can be corrected in place.
    if (!m_nameEdit && windows) windows->DeleteWindow(kWindowId);
    const bool members = data && data->GetPartyMemberCount() > 0;
    if (!members) {
        if (m_nameEdit) {
            const std::string name = m_nameEdit->GetText();
            if (name.find('#') != std::string::npos) return SettingChatLine(2839, kSettingNameRefusedColour);
            if (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos)
                return SettingChatLine(2812, kSettingNameRefusedColour);
            if (name.empty()) return SettingChatLine(2073, kSettingNameRefusedColour);
            // The name goes out before the request that makes the party. It is a local string, so
            // the pointer is good only while this call runs.
            SettingModeMsg(kModeNamePartyMsg, reinterpret_cast<intptr_t>(name.c_str()));
            if (windows) {
                windows->DeleteWindow(kWindowId);
                windows->DeleteWindow(kMakeWindowId);
            }
        }
        SettingModeMsg(kModeMakePartyMsg, 0, m_choices[kPickup], m_choices[kDistribution]);
        return;
    }
    // Members imply that data is not null. A member without the leader's value gets the window
    // closed but sends nothing.
    if (data->m_partyValue == 0) return;
    // The comparison uses the real share, not the one shown: a share of 2 opens as choice 0, which
    // differs from 2, so OK sends the change even without a click.
    if (m_choices[kExperience] == ExperienceShare() && m_choices[kPickup] == data->m_partyItemOption1 &&
        m_choices[kDistribution] == data->m_partyItemOption2)
        return;
    SettingModeMsg(kModeChangeOptionsMsg, m_choices[kExperience], m_choices[kPickup], m_choices[kDistribution]);
}

intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kOkId: OnOk(); return 0;
            case kCancelId:
            case kCloseButtonId:
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                    // The class is registered under both ids and does not note which one it was
                    // opened as, so both are deleted.
                    windows->DeleteWindow(kWindowId);
                    windows->DeleteWindow(kMakeWindowId);
                }
                return 0;
            case kRadioId: OnRadio(sender); return 0;
            default: break;
        }
    }
    if (message == windowmsg::LAYOUT_RECORD) {
        m_layout = reinterpret_cast<LayoutRecord*>(wparam);
        npcwindows::PlaceAtLayout(*this, m_layout);
        return 0;
    }
    if (message == kSettingRefreshMsg) {
        // An offset of 5 marks the options form for a party not yet made, which a refresh closes.
        // The other forms reload their choices and redraw.
        if (m_formOffset == 5 && !m_nameEdit) {
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        }
        Invalidate();
        LoadChoices(false);
        SelectRadios();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Does not call the party window's OnCreate, so the radios and the name field of that class stay
// null here.
void UIPartyInvitationToWnd::OnCreate(int32_t w, int32_t h) {
    auto edit = SettingNameEdit(120, 20, 42);
    m_inviteEdit = edit.get();
    AddChild(std::move(edit));
    AddOkCancel(*this, w, h);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_inviteEdit);
}

void UIPartyInvitationToWnd::OnDraw() {
    DrawFrame(*this, MsgStr(2056));
    TextOut(10, 22, MsgStr(2058), 0, 0, 12, 0);
}

intptr_t UIPartyInvitationToWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    if (message == kCommandMsg && wparam == kOkId) {
        const std::string name = m_inviteEdit ? m_inviteEdit->GetText() : std::string();
        // The window stays open after OK, with the text selected for the next name.
        if (m_inviteEdit) m_inviteEdit->SelectAll();
        if (name.empty())
            SettingChatLine(2072, kSettingNameRefusedColour);
        else
            SettingModeMsg(kModeInviteMsg, reinterpret_cast<intptr_t>(name.c_str()));
        return 0;
    }
    if (message == kCommandMsg && wparam == kCancelId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    // Goes straight to the frame, past UIPartySettingWnd, so that class's refresh and layout
    // handling do not apply here.
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterPartySettingWindows() {
    // One factory serves both ids; the height passed to OnCreate later settles the form.
    for (int32_t id : {UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId})
        UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<UIPartySettingWnd>(); });
    UIWindowMgr::RegisterWindow(UIPartyInvitationToWnd::kWindowId,
                                [] { return std::make_unique<UIPartyInvitationToWnd>(); });
}
