/*
 * Draws and drives the party members' mini boxes, the box dragged out of the party list, and that
 * list's job icon buttons. UIMiniPartyWnd holds the member record, the slot and the background,
 * while its child UIMiniPartyInfoWnd reads the record through it, paints the contents and takes
 * the clicks and the menu. Records and HP updates reach the outer box first, which filters them
 * and then tells the child. The miniparty functions hold steps shared with the party list. Slots
 * count down the first column and go on in the next, and a drop point is turned into a slot by the
 * grid the window manager reports.
 */
#include "ui/windows/uiminipartywnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uigage.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"

namespace {

// Off-screen coordinate that also serves as the gauge's hidden flag: the info window's OnDraw
// compares the gauge's x with it before putting the gauge in its place.
constexpr int32_t kMpHidden = -100;
constexpr int32_t kMpSlotPitchY = 40, kMpSlotPitchX = 154, kMpFirstColumnEnd = 171, kMpDropColumnEnd = 174;
constexpr uint32_t kMpTransparent = 0xFFFF00FFu, kMpWhite = 0xFFFFFFFFu, kMpAwayText = 0xAAAAAA, kMpInfoText = 0xFFFFFF,
                   kMpDragText = 0xB07F72, kMpChatRed = 255;
constexpr int32_t kMpChatKindSystem = 3;
constexpr int32_t kMpModeLeave = 61, kMpModeExpel = 62, kMpModeHandOver = 260, kMpModeReport = 268;

CGameMode* MpGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The record travels as a pointer inside a message parameter. It is copied whole, so the sender's
// record need not outlive the call; zero leaves the member as it was.
void MpTakeMemberRecord(CPartyMemberInfo& member, intptr_t record) {
    if (record) member = *reinterpret_cast<const CPartyMemberInfo*>(record);
}

// The top of the slots and the slots a column holds, as the manager places them.
void MpSlotGrid(const UIWindowMgr& windows, int32_t& top, int32_t& rows) {
    int32_t x0 = 0, x = 0, y = 0;
    windows.GetMiniPartySlotPlace(0, &x0, &top);
    // Slot 0 is in the first column by definition, so counting starts at 1 and ends at the first
    // slot with another x. If slots 0 to 9 share an x and slot 10 does not, rows is 10. The screen
    // height only bounds the search when no second column turns up.
    rows = 1;
    for (; rows < windows.GetScreenHeight(); ++rows) {
        windows.GetMiniPartySlotPlace(rows, &x, &y);
        if (x != x0) break;
    }
}

// The job icon, one pixel row lower for the leader, greyed while away.
void MpDrawJobIcon(UIWindow& window, const CPartyMemberInfo& member, int32_t x, int32_t y, bool greyed) {
    CBitmapRes* icon = controls::LoadUIBitmap(miniparty::JobIconPath(member.jobId, miniparty::DrawsDead(member)));
    // Role 0 is the leader, whose crown is drawn at the top edge, so the icon makes room: in the
    // mini box it lands at y 8 instead of 6.
    if (member.role == 0) y += 2;
    if (greyed)
        window.DrawTintedBitmap(0, x, y, icon, true, false);
    else
        window.DrawBitmap(x, y, icon, true);
}

}  // namespace

// ---- Shared by the party list and the mini windows ----

namespace miniparty {

std::string PartyPicture(const char* name) { return controls::UIPath((std::string("vessaraparty\\") + name).c_str()); }

// Job 7 gives "icon_jobs_7.bmp", or "icon_jobs_7_die.bmp" when dead.
std::string JobIconPath(int32_t job, bool dead) {
    return PartyPicture(("icon_jobs_" + std::to_string(job) + (dead ? "_die.bmp" : ".bmp")).c_str());
}

// State 0 marks an empty record throughout this code, so such a record is never taken for the
// player whatever its account id holds.
bool IsPlayer(const CPartyMemberInfo& member) {
    const CClientData* data = InstanceCClientData();
    return data && member.state != 0 && static_cast<uint32_t>(member.accountId) == data->m_accountId;
}

// For the player's own record a locked input in the game mode counts as dead too, even while the
// record's flag does not say so.
bool DrawsDead(const CPartyMemberInfo& member) {
    if (member.dead == 1) return true;
    const CGameMode* mode = MpGameMode();
    return IsPlayer(member) && mode && mode->m_inputLocked != 0;
}

// Friendship wins when the member is both a friend and in the guild. An empty result means
// neither, and WhisperTo passes it on as null.
std::string WhisperTag(const CPartyMemberInfo& member) {
    const CClientData* data = InstanceCClientData();
    if (!data) return {};
    if (data->IsFriendName(member.charName)) return MsgStr(102);
    if (data->IsGuildMemberGid(member.charId)) return "GuildMember";
    return {};
}

void WhisperTo(const CPartyMemberInfo& member) {
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows || member.state == 0 || member.charName == data->GetCharName()) return;
    // The message carries bare pointers into these strings, so they are kept in locals that live
    // until the call has returned.
    const std::string tag = WhisperTag(member);
    const std::string code = CClientData::MakeDisplayCode(static_cast<uint32_t>(member.charId));
    windows->SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(member.charName.c_str()),
                     reinterpret_cast<intptr_t>(tag.empty() ? nullptr : tag.c_str()),
                     reinterpret_cast<intptr_t>(code.c_str()));
}

// Waits for the player's answer. Anything but OK counts as no, and so does a missing window
// manager, so callers can act directly on true.
bool Ask(int32_t msgId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->ShowModalMessageBox(MsgStr(msgId), loginwindows::kKindYesNo, 1, 0, 0,
                                                   loginwindows::kBoxTitle, 280, 120, 0) == UIWindowMgr::MODAL_OK;
}

void SendGameMsg(int32_t message, intptr_t v1, intptr_t v2) {
    if (CGameMode* mode = MpGameMode()) mode->SendMsg(message, v1, v2);
}

// Only a member who is online can be given the lead, and only after a yes; for others a red line
// in the chat takes the place of the question.
void HandOverTo(const CPartyMemberInfo& member) {
    if (member.state != 0 && member.offline == 0) {
        if (Ask(1533)) SendGameMsg(kMpModeHandOver, member.accountId);
        return;
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(1534)), kMpChatRed,
                         kMpChatKindSystem);
    }
}

// Returns false when there is nothing to show, and the callers then hide the gauge. The player's
// figures come from the client data, yet still need the player's actor in the world; another
// member's come from the actor, so a member the world has no actor for gives false. The outputs
// count only on true, as the player's branch fills them either way.
bool MemberHp(const CPartyMemberInfo& member, int32_t& current, int32_t& maximum) {
    CGameMode* mode = MpGameMode();
    const CClientData* data = InstanceCClientData();
    if (!mode || !mode->m_world || !data) return false;
    if (IsPlayer(member)) {
        current = data->m_hp;
        maximum = data->m_maxHp;
        return mode->m_world->m_player != nullptr;
    }
    CGameActor* actor = mode->m_world->GetGameActorByAID(static_cast<uint32_t>(member.accountId));
    if (!actor) return false;
    // The bar a member carries is the party gauge its HP packets give a
    // player character; a server may show the character without an HP bar
    // of its own. Without a party gauge, the actor's own bar.
    const auto* pc = dynamic_cast<const CPc*>(actor);
    if (const UIPcGage* party = pc ? pc->m_pcGauge : nullptr) {
        current = std::max(party->GetValue(), 0);
        maximum = std::max(party->GetMaximum(), 0);
        return true;
    }
    current = std::max(actor->GetGaugeHp(), 0);
    maximum = std::max(actor->GetGaugeMaxHp(), 0);
    return true;
}

void ShowMenu(const std::vector<std::pair<std::string, int32_t>>& entries, int32_t target, int32_t key) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* menu = windows ? windows->MakeWindow(UIMenuWnd::kWindowId) : nullptr;
    if (!menu) return;
    // The menu may be one that was already open, so old entries go first. The fit comes after the
    // last entry and before the placing below, which reads the menu's width and height.
    menu->SendMsg(nullptr, UIMenuWnd::kClearMsg);
    for (const auto& entry : entries)
        menu->SendMsg(nullptr, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(entry.first.c_str()));
    menu->SendMsg(nullptr, UIMenuWnd::kSetTargetMsg, target, key);
    menu->SendMsg(nullptr, UIMenuWnd::kFitMsg);
    // Opens one pixel right of and below the mouse, pulled back to stay on the screen: with a
    // screen 1024 wide, a menu of 120 and the mouse at 1000, x is 904. The screen's far edge has
    // the last word, so a menu larger than the screen gets a negative position.
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(g_mouse.GetXPos() + 1, 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(g_mouse.GetYPos() + 1, 1));
    menu->Move(x, y);
}

}  // namespace miniparty

// ---- UIMiniPartyWnd ----

void UIMiniPartyWnd::OnCreate(int32_t, int32_t) {
    auto info = std::make_unique<UIMiniPartyInfoWnd>(this);
    info->Create(kWidth, kHeight);
    info->Move(0, 0);
    // Kept as a plain pointer because AddChild takes the ownership; it must be read before the
    // move empties info.
    m_info = info.get();
    AddChild(std::move(info));
}

void UIMiniPartyWnd::OnDraw() {
    // A member who is away gets one layer of the background, a lighter box.
    m_quads.clear();
    // The quads are built anew on each draw, hence the clearing above: without it the layers would
    // pile up and the box grow denser.
    m_backgroundQuads = m_member.offline != 0 ? 1 : 3;
    const std::string path = controls::UIPath(kBackground);
    for (int32_t i = 0; i < m_backgroundQuads; ++i) AddTextureQuad(0, 0, path.c_str(), kMpWhite, 0, 0);
}

void UIMiniPartyWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The frame's drag start, the box keeping its alpha.
    const uint32_t alpha = m_targetAlpha;
    UIFrameWnd::OnLBtnDown(x, y);
    StartFade(alpha);
}

// Turns a screen point into a slot number, or -1 without a window manager. With top 100 and 10
// rows, the point (200, 190) is row 2, and 200 / 154 adds one column, which gives slot 12. A point
// at or above the top counts as row 0. The result can lie past the last slot, so the caller checks
// it against the capacity.
int32_t UIMiniPartyWnd::SlotAt(int32_t x, int32_t y) {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return -1;
    int32_t top = 0, rows = 1;
    MpSlotGrid(*windows, top, rows);
    int32_t slot = y > top ? (y - top) / kMpSlotPitchY : 0;
    if (x > kMpFirstColumnEnd) slot += rows * (x / kMpSlotPitchX);
    return slot;
}

void UIMiniPartyWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->m_lastTouchedWindowId = -1;
    m_dragHeld = false;
    CClientData* data = InstanceCClientData();
    if (MpGameMode()) {
        int32_t sx = 0, sy = 0;
        GetScreenPos(sx, sy);
        // The mouse position decides the slot, not the corner of the box.
        const int32_t slot = SlotAt(sx + x, sy + y);
        const int32_t capacity = windows->GetMiniPartyCapacity();
        if (slot != m_slot && slot >= 0 && slot < capacity) {
            // Boxes in the way are shifted to make room, but an occupied last slot is refused with
            // a message. With a capacity of 12 that is slot 11; m_slot then stays as it was.
            if (slot == capacity - 1 && windows->FindMiniPartyWnd(slot)) {
                windows->ShowModalMessageBox(MsgStr(3145), loginwindows::kKindOk, 1, 0, 0, loginwindows::kBoxTitle,
                                             280, 120, 0);
            } else {
                // Out of the way first, so the cascade does not push this window along.
                m_slot = -1;
                windows->ShiftMiniPartySlots(m_member.accountId, nullptr, slot, 0);
                m_slot = slot;
                // The client data remembers the slot by account and has to agree with m_slot after
                // each move.
                if (data) data->SetMiniPartySlot(m_member.accountId, slot);
            }
        }
    }
    // Reached for each drop, taken or not: a box let go over its own slot, outside the slots or on
    // a refused one is put back by the arranging. The capture and the snap drag end here as well,
    // so an early return above would leave the drag open.
    windows->ArrangeMiniPartyWnds();
    windows->ReleaseCapture();
    InstanceSnapMgr().EndDrag(this);
}

intptr_t UIMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == UIMessengerGroupWnd::kHpUpdate) {
                // lparam is the account the update is for. Updates for other members, or while
                // this one is away, end here without touching the gauge.
                if (lparam == m_member.accountId && m_member.offline == 0 && m_info) {
                    m_info->SendMsg(sender, message, wparam, lparam, x, y);
                    InvalidateAll();
                }
                return 0;
            }
            break;
        case MSG_MEMBER_RECORD: {
            const auto* record = reinterpret_cast<const CPartyMemberInfo*>(wparam);
            // An empty record is ignored, so the box goes on showing the last member it was given.
            if (record && record->state != 0) {
                MpTakeMemberRecord(m_member, wparam);
                // Sent after the copy, and without the record: the child reads the new one from
                // its owner.
                if (m_info) m_info->SendMsg(this, MSG_MEMBER_RECORD);
            }
            Invalidate();
            return 0;
        }
        case UIMessengerGroupWnd::kMenuChosenMsg:
        case UIMessengerGroupWnd::kMenuMsg:
            // The child built the menu and holds its entries, so only it can tell what the chosen
            // number means.
            if (m_info) return m_info->SendMsg(sender, message, wparam, lparam, x, y);
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- UIMiniPartyInfoWnd ----

void UIMiniPartyInfoWnd::OnCreate(int32_t w, int32_t) {
    // A second creation keeps the gauge already there instead of adding another child.
    if (m_gauge) return;
    auto gauge = std::make_unique<UIPcGage>();
    gauge->Create(static_cast<int32_t>(static_cast<float>(w) * 0.38f), 5);
    gauge->Move(kGaugeX, kGaugeY);
    m_gauge = gauge.get();
    AddChild(std::move(gauge));
}

// Gives text such as "Lv.50 Name(Map)", with the raw map name when there is no client data. It
// uses m_owner without a test, so callers check it first.
std::string UIMiniPartyInfoWnd::InfoText() const {
    const CPartyMemberInfo& member = m_owner->Member();
    const CClientData* data = InstanceCClientData();
    return "Lv." + std::to_string(member.baseLevel) + " " + member.charName + "(" +
           (data ? data->GetMapDisplayName(member.mapName) : member.mapName) + ")";
}

void UIMiniPartyInfoWnd::OnDraw() {
    ClearDC(kMpTransparent);
    if (!m_owner) return;
    const CPartyMemberInfo& member = m_owner->Member();
    if (member.state == 0) return;
    const bool away = member.offline != 0;
    MpDrawJobIcon(*this, member, 7, 6, away);
    if (member.role == 0) {
        CBitmapRes* crown = controls::LoadUIBitmap(miniparty::PartyPicture("ico_partyCrown.bmp"));
        if (away)
            DrawTintedBitmap(0, 9, 0, crown, true, false);
        else
            DrawBitmap(9, 0, crown, true);
    }
    // The gauge keeps the one place it is drawn at; the HP messages only
    // show or hide it. Moving it here unconditionally would bring back, every
    // frame, the gauge the HP refresh hid for a member who is away or out of
    // sight, showing a stale bar.
    if (m_gauge && m_gauge->GetX() != kMpHidden) m_gauge->Move(kGaugeX, kGaugeY);
    // The text may take 60 percent of the box. OnMouseHover shortens with the same width and font
    // size to find out whether anything was cut, so the two must change together.
    const std::string text =
        GetShortenedString(InfoText().c_str(), static_cast<int32_t>(static_cast<float>(m_w) * 0.6f), 0, 12, true);
    TextOut(35, 9, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, away ? kMpAwayText : kMpInfoText, true);
}

// Brings the gauge in line with a new record. It reads the figures itself, as a record message
// carries none, and moves the gauge out of sight when the member is away or MemberHp finds
// nothing.
void UIMiniPartyInfoWnd::RefreshHp() {
    if (!m_owner || !m_gauge) return;
    const CPartyMemberInfo& member = m_owner->Member();
    if (member.state == 0) return;
    int32_t current = 0, maximum = 0;
    if (member.offline == 0 && miniparty::MemberHp(member, current, maximum)) {
        m_gauge->Move(kGaugeX, kGaugeY);
        m_gauge->SetValue(current, maximum);
    } else {
        m_gauge->Move(kMpHidden, kMpHidden);
    }
}

intptr_t UIMiniPartyInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    // A copy, not a reference: the questions below wait for the player, and the answer must apply
    // to the member that was asked about even if the owner's record has changed by then.
    const CPartyMemberInfo member = m_owner ? m_owner->Member() : CPartyMemberInfo{};
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case UIMessengerGroupWnd::kHpUpdate: {
                    int32_t current = 0, maximum = 0;
                    // MemberHp only decides here whether the gauge may be shown. Its figures are
                    // dropped in favour of x and y, the current and maximum HP the message brings.
                    if (m_gauge && miniparty::MemberHp(member, current, maximum)) {
                        m_gauge->Move(kGaugeX, kGaugeY);
                        m_gauge->SetValue(static_cast<int32_t>(x), static_cast<int32_t>(y));
                    } else if (m_gauge) {
                        m_gauge->Move(kMpHidden, kMpHidden);
                    }
                    return 0;
                }
                case UIMessengerGroupWnd::kWhisper:
                    if (!UIMessengerGroupWnd::s_locked) miniparty::WhisperTo(member);
                    return 0;
                case UIMessengerGroupWnd::kRemove:
                    // Expelling is for others and leaving, below, for the player alone; both do
                    // nothing while the party windows are locked or the record is empty.
                    if (UIMessengerGroupWnd::s_locked || member.state == 0 || miniparty::IsPlayer(member)) return 0;
                    if (miniparty::Ask(363))
                        miniparty::SendGameMsg(kMpModeExpel, reinterpret_cast<intptr_t>(member.charName.c_str()));
                    return 0;
                case UIMessengerGroupWnd::kLeave:
                    if (UIMessengerGroupWnd::s_locked || member.state == 0 || !miniparty::IsPlayer(member)) return 0;
                    if (miniparty::Ask(357)) miniparty::SendGameMsg(kMpModeLeave);
                    return 0;
                default: break;
            }
            break;
        case UIMiniPartyWnd::MSG_MEMBER_RECORD: RefreshHp(); return 0;
        case UIMessengerGroupWnd::kMenuChosenMsg: OnMenuChosen(static_cast<int32_t>(wparam)); return 0;
        case UIMessengerGroupWnd::kMenuMsg: ShowMenu(); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Builds the entries and their actions side by side in m_menu, because the menu later reports only
// an entry's position. The list therefore has to stay unchanged while the menu is open.
void UIMiniPartyInfoWnd::ShowMenu() {
    m_menu.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(UIMenuWnd::kWindowId)) windows->DeleteWindow(UIMenuWnd::kWindowId);
    const CPartyMemberInfo member = m_owner ? m_owner->Member() : CPartyMemberInfo{};
    if (member.state != 0) {
        const CClientData* data = InstanceCClientData();
        m_menu.emplace_back(MsgStr(2808), UIMessengerGroupWnd::kActReport);
        if (miniparty::IsPlayer(member)) {
            m_menu.emplace_back(MsgStr(96), UIMessengerGroupWnd::kActLeave);
        } else {
            m_menu.emplace_back(MsgStr(360), UIMessengerGroupWnd::kActWhisper);
            // Expel and hand over are offered only while the client data's party value is not
            // zero. Another member's menu then reads report, whisper, expel, hand over, close, so
            // position 2 means expel; in the player's own menu position 1 is leave and 2 is close.
            if (data && data->m_partyValue != 0) {
                m_menu.emplace_back(MsgStr(97), UIMessengerGroupWnd::kActExpel);
                m_menu.emplace_back(MsgStr(1532), UIMessengerGroupWnd::kActHandOver);
            }
        }
    }
    m_menu.emplace_back(MsgStr(3102), UIMessengerGroupWnd::kActCloseMini);
    miniparty::ShowMenu(m_menu, UIMenuWnd::kMiniPartyTarget, m_owner ? m_owner->GetSlot() : -1);
}

void UIMiniPartyInfoWnd::OnMenuChosen(int32_t entry) {
    const CPartyMemberInfo member = m_owner ? m_owner->Member() : CPartyMemberInfo{};
    if (member.state == 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A position that does not fit the entries kept, as when the menu was not built by this box,
    // gives a message instead of an action.
    if (m_menu.empty() || entry < 0 || entry >= static_cast<int32_t>(m_menu.size())) {
        if (windows) windows->ShowModalMessageBox(MsgStr(3236), 0, 1, 0, 0, loginwindows::kBoxTitle, 280, 120, 0);
        return;
    }
    switch (m_menu[static_cast<size_t>(entry)].second) {
        // These go back through SendMsg, where the lock, the tests for self or other and the
        // question are applied; calling the game mode from here would skip them.
        case UIMessengerGroupWnd::kActExpel: SendMsg(this, kCommandMsg, UIMessengerGroupWnd::kRemove); return;
        case UIMessengerGroupWnd::kActWhisper: SendMsg(this, kCommandMsg, UIMessengerGroupWnd::kWhisper); return;
        case UIMessengerGroupWnd::kActLeave: SendMsg(this, kCommandMsg, UIMessengerGroupWnd::kLeave); return;
        case UIMessengerGroupWnd::kActReport:
            miniparty::SendGameMsg(kMpModeReport, reinterpret_cast<intptr_t>(member.charName.c_str()));
            return;
        case UIMessengerGroupWnd::kActCloseMini:
            // This takes away the box the menu belongs to, so nothing of the window is used
            // afterwards.
            if (windows) windows->RemoveMiniPartyWnd(member.accountId);
            return;
        case UIMessengerGroupWnd::kActHandOver:
            // A box has slot -1 while it is being moved to another slot, and hands nothing over
            // then.
            if (m_owner && m_owner->GetSlot() >= 0) miniparty::HandOverTo(member);
            return;
        default: return;
    }
}

void UIMiniPartyInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The box is dragged by its owner.
    if (!UIMessengerGroupWnd::s_locked && m_owner) m_owner->OnLBtnDown(x, y);
    // Locked or not, the click is the game mode's too: a skill waiting for a
    // target is used on the member.
    if (!m_owner) return;
    const CPartyMemberInfo& member = m_owner->Member();
    if (member.state == 0 || member.offline != 0) return;
    if (CGameMode* mode = MpGameMode()) mode->ActOnActorId(static_cast<uint32_t>(member.accountId));
}

void UIMiniPartyInfoWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The owner holds the capture only if the press started its drag. Without this test, a release
    // that began elsewhere would count as a drop and could change the slot.
    if (!UIMessengerGroupWnd::s_locked && m_owner && windows && windows->GetCapture() == m_owner)
        m_owner->OnLBtnUp(x, y);
}

void UIMiniPartyInfoWnd::OnRBtnUp(int32_t, int32_t) {
    if (!UIMessengerGroupWnd::s_locked) ShowMenu();
}

void UIMiniPartyInfoWnd::OnMouseHover(int32_t, int32_t) {
    CModeMgr* modes = InstanceCModeMgr();
    if (!modes || !MpGameMode() || !m_owner || m_owner->Member().state == 0) return;
    const std::string full = InfoText();
    const std::string shortened =
        GetShortenedString(full.c_str(), static_cast<int32_t>(static_cast<float>(m_w) * 0.6f), 0, 12, true);
    // If the shortened text still contains the full one, nothing was cut and the balloon would
    // only repeat what the box shows.
    if (shortened.find(full) != std::string::npos) return;
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    if (CMode* mode = modes->GetCurrentMode()) mode->ShowBalloonText(full, sx + 15, sy - 12, 0xFFFFFFFFu, 0);
}

// ---- UIDragMiniPartyWnd ----

void UIDragMiniPartyWnd::OnCreate(int32_t, int32_t) {
    if (m_gauge) return;
    auto gauge = std::make_unique<UIPcGage>();
    gauge->Create(60, 5);
    gauge->Move(54, 25);
    m_gauge = gauge.get();
    AddChild(std::move(gauge));
}

// The pointer is cleared along with the child, since OnDraw takes null to mean a box without HP
// text and state icon. Calling it again does nothing.
void UIDragMiniPartyWnd::RemoveGauge() {
    if (!m_gauge) return;
    RemoveChild(m_gauge, true);
    m_gauge = nullptr;
}

void UIDragMiniPartyWnd::OnDraw() {
    ClearDC(kMpWhite);
    if (m_member.state == 0) return;
    static constexpr int32_t kLayoutX[2] = {5, 4}, kLayoutY[2] = {5, 1};
    // m_layoutMode is used as an index without a check, so it must be 0 or 1.
    const int32_t lx = kLayoutX[m_layoutMode], ly = kLayoutY[m_layoutMode];
    MpDrawJobIcon(*this, m_member, lx, ly, m_member.offline != 0);
    if (m_member.role == 0)
        DrawBitmap(lx + 2, 0, controls::LoadUIBitmap(miniparty::PartyPicture("ico_partyCrown.bmp")), true);
    const CClientData* data = InstanceCClientData();
    const std::string full = std::to_string(m_member.baseLevel) + " " + m_member.charName + "(" +
                             (data ? data->GetMapDisplayName(m_member.mapName) : m_member.mapName) + ")";
    const std::string text = GetShortenedString(full.c_str(), m_w - 67, 0, 12, true);
    TextOut(lx + 28, ly + 3, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, kMpDragText, true);
    if (!m_gauge) return;
    // The figures are the gauge's own and are placed relative to it: with the gauge at (54, 25)
    // they start at (120, 21), so moving the gauge moves them along.
    const std::string hp = std::to_string(m_gauge->GetValue()) + "/" + std::to_string(m_gauge->GetMaximum());
    TextOut(m_gauge->GetX() + 66, m_gauge->GetY() - 4, hp.c_str(), static_cast<int32_t>(hp.size()), 0, 10, 0);
    // Being away is tested first, so it also wins over the player's own icon.
    const char* state = m_member.offline != 0      ? "icon_party_off.bmp"
                        : miniparty::IsPlayer(m_member) ? "icon_party_me.bmp"
                                                        : "icon_party_on.bmp";
    DrawBitmap(static_cast<int32_t>(static_cast<float>(m_w) * 0.8f), m_gauge->GetY() - 5,
               controls::LoadUIBitmap(miniparty::PartyPicture(state)), true);
}

void UIDragMiniPartyWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* list = windows ? dynamic_cast<UIMessengerGroupWnd*>(windows->GetWindow(UIMessengerGroupWnd::kWindowId))
                         : nullptr;
    if (!list) return;
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    const int32_t px = sx + x, py = sy + y;
    // Read before the release below, which gives up the dragged window, this one. From there on
    // only locals are used, as the members may be gone.
    const int32_t rowIndex = m_rowIndex;
    windows->ReleaseDraggedPartyWnd();
    int32_t lx = 0, ly = 0;
    list->GetScreenPos(lx, ly);
    // Let go over the party list itself, the drag counts as cancelled.
    if (px >= lx && px < lx + list->GetWidth() && py >= ly && py < ly + list->GetHeight()) return;
    const CPartyMemberInfo row = list->GetRowAt(rowIndex);
    const CClientData* data = InstanceCClientData();
    // The row is fetched anew, as the list may have changed during the drag. An empty row opens no
    // box, nor does a member whose mini slot flag is already set.
    if (row.state == 0 || !data || data->GetMiniPartySlot(row.accountId).flag != 0) return;
    int32_t top = 0, rows = 1;
    MpSlotGrid(*windows, top, rows);
    // Over the first column the height picks the slot: with top 100, a drop at (60, 230) gives 130
    // / 40, slot 3. Anywhere else the window manager's free slot is used.
    const int32_t slot =
        px < kMpDropColumnEnd && py > top ? (py - top) / kMpSlotPitchY : windows->GetFreeMiniPartySlot();
    list->OpenMiniPartyWnd(slot, row);
}

intptr_t UIDragMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == UIMiniPartyWnd::MSG_MEMBER_RECORD) {
        MpTakeMemberRecord(m_member, wparam);
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- UIJobIconButton ----

void UIJobIconButton::OnDraw() {
    int32_t which = m_state;
    // A disabled button without a picture of its own keeps the one for its state, and a state
    // outside the bitmaps falls back to the normal one.
    if (m_disabled && !m_bitmaps[BITMAP_DISABLED].empty()) which = BITMAP_DISABLED;
    if (which < 0 || which > BITMAP_DISABLED) which = BITMAP_NORMAL;
    CBitmapRes* bitmap = controls::LoadUIBitmap(m_bitmaps[which]);
    if (m_offline == 1)
        DrawTintedBitmap(0, 0, 0, bitmap, true, false);
    else
        DrawBitmap(0, 0, bitmap, true);
    if (m_parent) m_parent->Invalidate();
}

namespace {
// Looked up on each click rather than kept, so a closed list gives null and the click is dropped.
UIMessengerGroupWnd* MpPartyList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UIMessengerGroupWnd*>(windows->GetWindow(UIMessengerGroupWnd::kWindowId)) : nullptr;
}
}  // namespace

// The icon does nothing itself and hands its mouse events to the list, so a row can be dragged or
// opened by its icon too. Adding the button's position turns the point into the list's
// coordinates: (3, 4) on a button at (10, 80) arrives as (13, 84).
void UIJobIconButton::OnLBtnDown(int32_t x, int32_t y) {
    if (UIMessengerGroupWnd* list = MpPartyList()) list->OnLBtnDown(x + m_x, y + m_y);
}

void UIJobIconButton::OnLBtnUp(int32_t x, int32_t y) {
    if (UIMessengerGroupWnd* list = MpPartyList()) list->OnLBtnUp(x + m_x, y + m_y);
}

void UIJobIconButton::OnRBtnUp(int32_t x, int32_t y) {
    if (UIMessengerGroupWnd* list = MpPartyList()) list->OnRBtnUp(x + m_x, y + m_y);
}
