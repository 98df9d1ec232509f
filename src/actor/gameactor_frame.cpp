// The small duties of a living actor each frame: due hits, the windows that
// follow it, one-frame render flags, the sight glows and the colour fade.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uititleboards.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

// Runs an actor's recurring work in a fixed order set by RunFrameServices: timers, hits that are
// due, attached windows, the colour fade and the HP gauge. Hits wait in the actor's list until
// their due time, then are written to the chat as damage lines and sent to the actor as messages.
// Windows are placed from the actor's projected screen anchor and scale, so those must be current
// before the frame's call. Balloon and cast gauge times come from the millisecond clock, while the
// sight glows count calls.
int32_t ActorHeadHeightFactor();

namespace {

constexpr uint32_t kBalloonLifeMs = 5000;
constexpr int32_t kSightEffect = 22;
constexpr int32_t kSightEffect2 = 33;
constexpr int32_t kSightInterval = 270;
constexpr int32_t kSightInterval2 = 200;
constexpr int64_t kEffectMsgFrame = 44;
constexpr size_t kDamageLineBytes = 500;
constexpr uint32_t kHiddenGaugeBits = (1u << 1) | (1u << 2) | (1u << 6);

constexpr int32_t kMsgUnknownName = 1604;
constexpr int32_t kMsgPlayerHit = 1605;
constexpr int32_t kMsgPartyMemberHit = 1606;
constexpr int32_t kMsgPlayerStrikes = 1607;
constexpr int32_t kMsgPartyMemberStrikes = 1608;

CGameMode* FrameGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The name shown in a damage line: up to its first '#', else the name card's,
// else the unknown-name text.
std::string DamageLineName(CGameMode* mode, int32_t id) {
    std::string name;
    if (mode) mode->GetActorName(id, name);
    // "Bob#12" becomes "Bob". Without a '#', find gives npos and the whole name stays; a name that
    // starts with '#' becomes empty and falls through to the name card.
    name = name.substr(0, name.find('#'));
    if (name.empty() && mode) name = mode->GetActorNameCard(id).name;
    if (name.empty()) name = MsgStr(kMsgUnknownName);
    return name;
}

}  // namespace

void CGameActor::ProcessTimers() {
    // The flags last until something has marked them as consumed, and are cleared on the next call
    // after that.
    if (m_renderFlagsConsumed) {
        m_renderFlags = 0;
        m_renderFlagsConsumed = 0;
    }
    const uint32_t option = static_cast<uint32_t>(m_optionWord);
    if (option == 0) {
        // Far above both intervals, so the first glow appears at once when a sight bit is set,
        // without waiting a full interval.
        m_sightCounter = 36000;
        return;
    }
    const auto glow = [this](int32_t effectId) {
        // Both glows share this counter, so launching one restarts the wait for the other.
        m_sightCounter = 0;
        // The start frame follows the clock and stays within 1 to 10: at 1000 ms, 1000 / 16 = 62,
        // 62 % 10 = 2, plus 1 is 3.
        if (CTevEffect* effect = LaunchEffect(effectId, C3dVector{}, 0.0f))
            effect->SendMsg(this, kEffectMsgFrame, (platform::timeGetTime() / 16) % 10 + 1);
    };
    if ((option & 1u) && m_sightCounter >= kSightInterval) glow(kSightEffect);
    if ((option & (1u << 13)) && m_sightCounter >= kSightInterval2) glow(kSightEffect2);
    ++m_sightCounter;
}

// Runs on the actor that was hit. If it has a player job, the line tells of damage taken by the
// player or a party member; otherwise it tells of damage they dealt. Hits that involve neither
// write nothing.
void CGameActor::SendDamageLines(const HitRecord& record) {
    CGameMode* mode = FrameGameMode();
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    const std::string target = DamageLineName(mode, record.targetId);
    const std::string attacker = DamageLineName(mode, record.attackerId);
    const int32_t playerId = static_cast<int32_t>(data->m_accountId);
    std::string lineA, lineB;
    if (CClientData::IsPlayerJob(GetDisplayJob())) {
        if (record.targetId == playerId)
            lineA = FormatMsgCut(kDamageLineBytes, MsgStr(kMsgPlayerHit), attacker, record.damage);
        else if (data->IsPartyMember(record.targetId, true))
            lineB = FormatMsgCut(kDamageLineBytes, MsgStr(kMsgPartyMemberHit), target, attacker, record.damage);
    } else {
        if (record.attackerId == playerId)
            lineA = FormatMsgCut(kDamageLineBytes, MsgStr(kMsgPlayerStrikes), target, record.damage);
        else if (data->IsPartyMember(record.attackerId, true))
            lineB = FormatMsgCut(kDamageLineBytes, MsgStr(kMsgPartyMemberStrikes), attacker, target, record.damage);
    }
    // At most one of the two lines is filled. The window manager gets a pointer into a local
    // string, valid only during the call.
    if (!lineA.empty())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(lineA.c_str()), 0x00FFFF, 15);
    if (!lineB.empty())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(lineB.c_str()), 0xC8C8FF, 16);
}

// Goes through the whole list, since a record that is not yet due may stand before one that is.
// Each due record is sent to the actor under the message stored in it and then removed.
void CGameActor::DispatchPendingHits() {
    const uint32_t now = platform::timeGetTime();
    size_t index = 0;
    while (index < m_hitList.Count()) {
        const PendingHitList::Entry& entry = m_hitList.At(index);
        if (now < entry.record.dueTime) {
            ++index;
            continue;
        }
        // The message may add or remove records: work on a copy and find the
        // place again by serial afterwards.
        const uint64_t serial = entry.serial;
        HitRecord record = entry.record;
        if (record.damage > 0) SendDamageLines(record);
        SendMsg(nullptr, static_cast<int64_t>(record.message), reinterpret_cast<intptr_t>(&record));
        m_hitList.Remove(serial);
        index = m_hitList.IndexAfter(serial);
    }
}

void CGameActor::UpdateAttachedWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const uint32_t now = platform::timeGetTime();
    // Screen height of the actor's head: the anchor raised by the head factor times the projected
    // scale. The windows above the actor are stacked upwards from here.
    const float y0 = static_cast<float>(m_screenAnchorY) - m_projectedScale * static_cast<float>(ActorHeadHeightFactor());
    const int32_t screenW = windows ? windows->GetScreenWidth() : 640;
    const int32_t screenH = windows ? windows->GetScreenHeight() : 480;
    if (m_balloon) {
        // Unsigned subtraction keeps the age right when the millisecond clock wraps round.
        if (now - m_balloonTime >= kBalloonLifeMs) {
            if (windows) windows->PostDelete(m_balloon);
            m_balloon = nullptr;
        } else {
            // Centred on the actor, but at most 3 pixels over a screen edge. With a screen of 640,
            // a balloon 100 wide and the anchor at 630, 580 is cut to 543. The right limit is
            // applied last, so it wins for a balloon wider than the screen.
            int32_t x = std::max(m_screenAnchorX - m_balloonWidth / 2, -3);
            x = std::min(x, screenW - m_balloon->GetWidth() + 3);
            int32_t y = std::max(static_cast<int32_t>(y0 - static_cast<float>(m_balloonHeight)), -3);
            y = std::min(y, screenH - m_balloon->GetHeight() + 3);
            m_balloon->Move(x, y);
        }
    }
    if (m_chatRoomTitle) m_chatRoomTitle->Move(m_screenAnchorX - 70, static_cast<int32_t>(y0 - 17.0f));
    if (m_shopTitle) m_shopTitle->Move(m_screenAnchorX - 70, static_cast<int32_t>(y0 - 17.0f - 17.0f));
    if (m_castGauge) {
        // The signed difference also works across a clock wrap. State 0 is set only if the actor
        // is still in state 8, so a state it has entered since is not overwritten.
        if (static_cast<int32_t>(now - m_castEndTime) > 0) {
            SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
            if (m_state == 8) SetState(0, 1);
        } else {
            m_castGauge->Move(m_screenAnchorX - 30, static_cast<int32_t>(y0));
            int32_t total = static_cast<int32_t>(m_castEndTime - m_castBeginTime);
            if (total < 0) total = 1;
            // Begin 1000, end 3000 and now 1500 give a total of 2000 and an elapsed time of 1500 +
            // 2000 - 3000 = 500.
            const int32_t elapsed = static_cast<int32_t>(now + static_cast<uint32_t>(total) - m_castEndTime);
            m_castGauge->SetProgress(std::min(elapsed, total), total);
        }
    }
    if (m_shopTitle2) m_shopTitle2->Move(m_screenAnchorX - 70, static_cast<int32_t>(y0 - 17.0f - 17.0f));
}

// Visibility is decided afresh on each call, so the gauge comes back by itself when the last
// reason to hide it is gone.
void CGameActor::UpdateHpGauge() {
    if (!m_hpGauge) return;
    const CGameMode* mode = FrameGameMode();
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    // State 2 of the interface-hiding cycle hides every window, the gauges too.
    const bool hidden = (mode && !mode->m_showHpGauges) || m_hpGauge->m_displayWord == 0 ||
                        (static_cast<uint32_t>(m_optionWord) & kHiddenGaugeBits) != 0 ||
                        (windows && windows->GetInterfaceToggle() == 2);
    if (hidden) {
        m_hpGauge->SetShow(0);
        return;
    }
    m_hpGauge->SetShow(1);
    // In state 3 the gauge is emptied whatever value it last held; the maximum is kept.
    if (m_state == 3 && m_hpGauge->GetValue() != 0) m_hpGauge->SetValue(0, m_hpGauge->GetMaximum());
    const int32_t screenH = windows ? windows->GetScreenHeight() : 480;
    // Centred below the anchor. The 12 pixels are meant for a height of 480 and grow with the
    // screen: 768 gives 19, cut to a whole number, before the projected scale is applied.
    m_hpGauge->Move(m_screenAnchorX - m_hpGauge->GetWidth() / 2,
                    static_cast<int32_t>(static_cast<float>(12 * screenH / 480) * m_projectedScale +
                                         static_cast<float>(m_screenAnchorY)));
    m_hpGauge->Invalidate();
}

// Moves each colour byte by its own step and clamps it to 0 to 255, so 250 + 8 stops at 255 and
// does not carry into the next byte. A locked colour is left alone.
void CGameActor::StepColour(int32_t alphaStep, int32_t redStep, int32_t greenStep, int32_t blueStep) {
    if (m_colorLocked) return;
    const auto step = [](uint32_t byte, int32_t delta) {
        return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(byte) + delta, 0, 255));
    };
    const uint32_t a = step(m_color >> 24, alphaStep);
    const uint32_t r = step((m_color >> 16) & 0xFF, redStep);
    const uint32_t g = step((m_color >> 8) & 0xFF, greenStep);
    const uint32_t b = step(m_color & 0xFF, blueStep);
    m_color = a << 24 | r << 16 | g << 8 | b;
}

// Only ever sets the freeze; leaving body state 1 or 2 does not lift it here.
void CGameActor::FreezeByBodyState() {
    if (m_bodyState == 1 || m_bodyState == 2) m_motionFrozen = 1;
}

// Here -1 means that there is no gauge, which callers can tell apart from a gauge standing at 0.
int32_t CGameActor::GetGaugeHp() const { return m_hpGauge ? m_hpGauge->GetValue() : -1; }

int32_t CGameActor::GetGaugeMaxHp() const { return m_hpGauge ? m_hpGauge->GetMaximum() : -1; }

// Hits are dispatched before the windows and the gauge are updated, so what a hit changes shows in
// the same frame. The flag decides only whether the colour step comes before or after the windows.
void CGameActor::RunFrameServices(bool colourBeforeWindows) {
    ProcessTimers();
    DispatchPendingHits();
    // White is the end of the fade, so there is nothing left to step. A byte at 0 needs 32 steps
    // of 8 to reach 255.
    const bool white = m_color == 0xFFFFFFFFu;
    if (colourBeforeWindows && !white) StepColour(8, 8, 8, 8);
    UpdateAttachedWindows();
    if (!colourBeforeWindows && !white) StepColour(8, 8, 8, 8);
    UpdateHpGauge();
}
