// The messages of skill use, actions, movement and emotions: the pending
// skill that waits for a target, the skill requests, the action, move, turn,
// emotion, skill-up and warp-choice requests, and the input's small local
// actions (the target marker and the actor-interaction flag).
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mousepointer.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

// The capture skill: its use is recorded into a replay being recorded.
constexpr int32_t kSkillReqCaptureValue = 10000;
constexpr int32_t kSkillReqCollectionWnd = 196;
constexpr int32_t kSkillReqOwnShopWnd = 45;
constexpr int32_t kSkillReqChatRoomWnd = 28;
constexpr int32_t kSkillReqTamingWnd = 91;
constexpr int32_t kSkillReqCartSelectWnd = 95;
constexpr uint32_t kSkillReqEmotionGap = 2500;
constexpr int32_t kSkillReqFirstOwnEmotion = 93;
constexpr int32_t kSkillReqRedColour = 255;
constexpr int32_t kSkillReqLineKindSkill = 10;
constexpr int32_t kSkillReqSkillChain = 2036;
constexpr int32_t kSkillReqTamingSkill = 10000;
constexpr int32_t kSkillReqCollectSkill = 40000;
// User values of the chain skill: presses counted, the follow-up asked for.
constexpr int32_t kSkillReqChainCountValue = 2;
constexpr int32_t kSkillReqChainFollowUpValue = 4;

bool SkillReqWindowOpen(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(id);
}

void SkillReqChatLine(const std::string& text, int32_t colour, int32_t kind = 0) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, kind);
}

CPlayer* SkillReqModePlayer(const CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

bool SkillReqCompanionSkill(int32_t skill) { return CClientData::IsHomunSkill(skill) || CClientData::IsMercSkill(skill); }

bool SkillReqCompanionControlRefuses(const CGameMode& mode, int32_t skill) {
    const CPlayer* player = SkillReqModePlayer(mode);
    return player && player->m_companionControl != 0 && !SkillReqCompanionSkill(skill);
}

// The player's level of a learned skill; -1 when the player lacks it.
int32_t SkillReqLearnedLevel(int32_t skill) {
    const CClientData* data = InstanceCClientData();
    if (!data) return -1;
    const CSkillInfo info = data->GetSkillInfo(skill);
    return info.kind == 0 ? -1 : info.level;
}

std::string SkillReqSkillName(int32_t skill) {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    return lua ? GetSkillName(*lua, skill) : std::string();
}

bool SkillReqRefuseUnlearned(const CGameMode& mode, int32_t skill) {
    if (mode.m_skillTarget.flag || SkillReqLearnedLevel(skill) >= 0) return false;
    SkillReqChatLine(FormatMsgCut(255, MsgStr(1460), SkillReqSkillName(skill)), kSkillReqRedColour, kSkillReqLineKindSkill);
    return true;
}

// A skill whose reuse delay has not passed is not asked for: the same line
// as for a skill the player lacks.
bool SkillReqRefuseNotReady(int32_t skill) {
    const CClientData* data = InstanceCClientData();
    if (!data || data->IsSkillReady(skill)) return false;
    SkillReqChatLine(FormatMsgCut(255, MsgStr(1460), SkillReqSkillName(skill)), kSkillReqRedColour, kSkillReqLineKindSkill);
    return true;
}

// Message 72: the kind, and with a record the skill waiting for its target.
void SkillReqBeginTargeting(CGameMode& mode, int32_t kind, const CSkillInfo* record, int32_t level) {
    if (SkillReqWindowOpen(kSkillReqCollectionWnd) || SkillReqWindowOpen(kSkillReqOwnShopWnd)) return;
    mode.m_skillTarget.useKind = kind;
    if (!record) return;
    const int32_t skill = record->id;
    mode.m_skillTarget.skillId = skill;
    // The record's last number, the skill's range, goes to the input code.
    mode.m_skillTarget.value = record->range;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    if (lua && IsLevelUseSkill(*lua, skill)) mode.m_skillTarget.level = level;
    else mode.m_skillTarget.level = std::max(0, SkillReqLearnedLevel(skill));
    mode.m_playerTargetSkill = IsPlayerTargetSkill(skill) ? 1 : 0;
}

void SkillReqEndTargeting(CGameMode& mode) {
    mode.m_skillTarget.useKind = 0;
    mode.m_skillTarget.skillId = 0;
    mode.m_skillTarget.level = 0;
    mode.m_playerTargetSkill = 0;
}

void SkillReqStepLevel(CGameMode& mode, int32_t step) {
    const int32_t skill = mode.m_skillTarget.skillId;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    if (!lua || !IsLevelUseSkill(*lua, skill)) return;
    const int32_t most = std::max(1, SkillReqLearnedLevel(skill));
    mode.m_skillTarget.level = std::clamp(mode.m_skillTarget.level + step, 1, most);
}

// Message 113: a skill from a list or a bar; every sender hands the skill's
// own record.
void SkillReqUseListedSkill(CGameMode& mode, const CSkillInfo* record, int32_t level, int32_t value, int32_t source) {
    const CReplayMgr* replay = InstanceCReplayMgr();
    if (replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING) return;
    if (!record) return;
    const int32_t skill = record->id;
    if (value == 0 && SkillReqCompanionControlRefuses(mode, skill)) {
        SkillReqChatLine(MsgStr(1886), kSkillReqRedColour);
        mode.ResetTipCounter(skill);
        return;
    }
    SkillReqEndTargeting(mode);
    mode.m_skillTarget.flag = source == -1 ? 1 : 0;
    switch (record->type) {
    case 1: SkillReqBeginTargeting(mode, 2, record, level); break;
    case 2: SkillReqBeginTargeting(mode, 1, record, level); break;
    case 8: SkillReqBeginTargeting(mode, 3, record, level); break;
    case 16: SkillReqBeginTargeting(mode, 4, record, level); break;
    case 32: SkillReqBeginTargeting(mode, 5, record, level); break;
    case 4: {
        const CClientData* data = InstanceCClientData();
        int32_t target = data ? static_cast<int32_t>(data->m_accountId) : 0;
        if (data && CClientData::IsHomunSkill(skill)) target = data->m_homun.actorId;
        else if (data && CClientData::IsMercSkill(skill)) target = data->m_merc.actorId;
        mode.SendMsg(69, skill, target, level, value);
        SkillReqBeginTargeting(mode, 0, nullptr, 0);
        break;
    }
    default:
        break;
    }
}

// Message 69: a skill on a target.
void SkillReqUseSkillOnActor(CGameMode& mode, int32_t skill, uint32_t target, int32_t level, int32_t source) {
    if (SkillReqWindowOpen(kSkillReqCollectionWnd)) {
        mode.ResetTipCounter(skill);
        return;
    }
    if (source == 0 && SkillReqCompanionControlRefuses(mode, skill)) {
        SkillReqChatLine(MsgStr(1886), kSkillReqRedColour, kSkillReqLineKindSkill);
        mode.ResetTipCounter(skill);
        return;
    }
    // A capture (10000) is recorded with its two values.
    if (skill == kSkillReqCaptureValue) mode.RecordAction905(static_cast<int32_t>(target), level);
    CClientData* data = InstanceCClientData();
    const bool pet = data && static_cast<int32_t>(target) == data->m_petActorId;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (skill) {
    case kSkillReqTamingSkill: {
        // Only what is not a player character can be tamed: an actor not in
        // view, or one of another object type.
        const CGameActor* aimed = mode.m_world ? mode.m_world->GetGameActorByAID(target) : nullptr;
        if (!pet && (!aimed || aimed->m_objectType != 0) && windows)
            if (UIWindow* window = windows->MakeWindow(kSkillReqTamingWnd))
                window->SendMsg(nullptr, 80, 0, static_cast<intptr_t>(target), 0, 0);  // (0: the target, id)
        return;
    }
    case 20000:
        GameRequest(0x01E5).U32(2, target).Send();
        return;
    case 20001:
        SkillReqChatLine("[ (val1 == 20001) ]", 0x6E96FF);
        GameRequest(0x01F9).U32(2, target).Send();
        return;
    case kSkillReqCollectSkill:
        if (!pet && windows)
            if (UIWindow* window = windows->MakeWindow(kSkillReqCollectionWnd))
                // (0, value): the value is what a click on the machine sends.
                window->SendMsg(nullptr, 80, 0, static_cast<intptr_t>(target), 0, 0);
        return;
    default:
        break;
    }
    if (SkillReqWindowOpen(kSkillReqOwnShopWnd)) return;
    if (SkillReqRefuseUnlearned(mode, skill) || SkillReqRefuseNotReady(skill)) {
        mode.ResetTipCounter(skill);
        return;
    }
    if (level == 0) {
        const int32_t learned = SkillReqLearnedLevel(skill);
        if (learned >= 0) level = learned;
        else if (data) level = data->m_skillBundle.GetSkillInfo(skill).level;
    }
    const CPlayer* player = SkillReqModePlayer(mode);
    if ((!SkillReqCompanionSkill(skill) && player && player->m_state == 6) || SkillReqWindowOpen(kSkillReqChatRoomWnd)) {
        mode.ResetTipCounter(skill);
        return;
    }
    const int32_t cart = player ? player->m_cartType : 0;
    if (skill == 154 || skill == 41) {
        const int32_t sp = data ? data->m_sp : 0;
        if (sp < (skill == 154 ? 40 : 30)) {
            SkillReqChatLine(MsgStr(202), kSkillReqRedColour, kSkillReqLineKindSkill);
            return;
        }
        if (cart <= 0) {
            SkillReqChatLine(MsgStr(660), kSkillReqRedColour, kSkillReqLineKindSkill);
            return;
        }
        if (skill == 154 && windows) windows->MakeWindow(kSkillReqCartSelectWnd);
    }
    if (skill == kSkillReqSkillChain) {
        GameRequest(0x0B10).U16(2, kSkillReqSkillChain).U16(4, static_cast<uint16_t>(level)).U32(6, target).Send();
        if (data && data->GetUserValue(kSkillReqChainFollowUpValue) != 0) {
            GameRequest(0x0B11).U16(2, kSkillReqSkillChain).Send();
            data->SetUserValue(kSkillReqChainFollowUpValue, 0);
        } else if (data) {
            // The key that used the skill does not answer its notice: the
            // next key that differs from it does.
            if (windows) windows->m_shortcutNoticeKey = windows->m_lastKey;
            data->SetUserValue(kSkillReqChainCountValue, data->GetUserValue(kSkillReqChainCountValue) + 1);
        }
        return;
    }
    GameRequest(0x0438).U16(2, static_cast<uint16_t>(level)).U16(4, static_cast<uint16_t>(skill)).U32(6, target).Send();
    if (skill == 93) mode.m_lastSkill93Target = target;
}

// Message 70: a skill on a cell.
void SkillReqUseSkillOnCell(CGameMode& mode, const int32_t* record, int32_t second) {
    if (!record) return;
    const int32_t skill = record[0];
    if (SkillReqCompanionControlRefuses(mode, skill)) {
        SkillReqChatLine(MsgStr(1886), kSkillReqRedColour);
        return;
    }
    if (SkillReqRefuseUnlearned(mode, skill) || SkillReqRefuseNotReady(skill)) return;
    int32_t level = record[3];
    if (level == 0) level = std::max(0, SkillReqLearnedLevel(skill));
    GameRequest(0x0AF4)
        .U16(2, static_cast<uint16_t>(level))
        .U16(4, static_cast<uint16_t>(skill))
        .U16(6, static_cast<uint16_t>(record[1]))
        .U16(8, static_cast<uint16_t>(record[2]))
        .U8(10, static_cast<uint8_t>(second))
        .Send();
}

// The chat line that refuses a ground text, and its colour.
constexpr int32_t kSkillReqForbiddenTextMsg = 50;
constexpr intptr_t kSkillReqRefusalColour = 255;

// Message 131: a ground skill with a text.
void SkillReqUseSkillOnCellWithText(CGameMode& mode, const GroundSkillTextRecord* record) {
    if (!record || SkillReqRefuseUnlearned(mode, record->skillId) || SkillReqRefuseNotReady(record->skillId)) return;
    const int32_t level = record->level != 0 ? record->level : std::max(0, SkillReqLearnedLevel(record->skillId));
    const std::string text = FormatMsgCut(20, "%s", record->text ? record->text : "");
    // A text on the ground is seen by everyone: a forbidden word keeps it back.
    if (g_wordFilter.HasForbiddenWord(text.c_str())) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            windows->SendMsg(3);
            windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(kSkillReqForbiddenTextMsg)), kSkillReqRefusalColour);
        }
        return;
    }
    GameRequest(0x0367)
        .U16(2, static_cast<uint16_t>(level))
        .U16(4, static_cast<uint16_t>(record->skillId))
        .U16(6, static_cast<uint16_t>(record->x))
        .U16(8, static_cast<uint16_t>(record->y))
        .Text(10, text, 21)
        .Send();
}

}  // namespace

// The move request's cell: x and y in 10 bits each in three bytes.
void PackMoveCell(int32_t x, int32_t y, uint8_t out[3]) {
    out[0] = static_cast<uint8_t>(x >> 2);
    out[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>(y << 4);
}

bool HandlePlayerActionMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t& result) {
    const auto a1 = static_cast<int32_t>(v1), a2 = static_cast<int32_t>(v2);
    result = 0;
    switch (message) {
    case 4:
        if (mode.m_mousePointer) {
            const float point[2] = {static_cast<float>(a1), static_cast<float>(a2)};
            mode.m_mousePointer->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, reinterpret_cast<intptr_t>(point),
                                         v3 != 0 ? 1 : 0);
        }
        return true;
    case 5:
        // 0 hides the cursor; anything else is handed on to the pointer.
        mode.AttachMousePointer(a1);
        return true;
    case 26:
        mode.m_actorInteraction = a1;
        if (a1 == 0) {
            mode.m_hoveredActorId = 0;
            mode.m_hoveredTargetId = 0;
        }
        return true;
    case 31: {
        const uint32_t now = platform::timeGetTime();
        if (a1 >= kSkillReqFirstOwnEmotion || mode.m_emotionPending || now - mode.m_lastEmotionTime <= kSkillReqEmotionGap) return true;
        mode.m_lastEmotionTime = now;
        mode.m_emotionPending = 1;
        GameRequest(0x00BF).U8(2, static_cast<uint8_t>(a1)).Send();
        return true;
    }
    case 33:
        mode.m_emotionPending = 0;
        return true;
    case 67:
        mode.m_skillListRequest = 1;
        GameRequest(0x0112).U16(2, static_cast<uint16_t>(a1)).Send();
        return true;
    case 69:
        SkillReqUseSkillOnActor(mode, a1, static_cast<uint32_t>(a2), static_cast<int32_t>(v3), static_cast<int32_t>(v4));
        return true;
    case 70:
        SkillReqUseSkillOnCell(mode, reinterpret_cast<const int32_t*>(v1), a2);
        return true;
    case 71:
        SkillReqEndTargeting(mode);
        return true;
    case 72:
        SkillReqBeginTargeting(mode, a1, reinterpret_cast<const CSkillInfo*>(v2), static_cast<int32_t>(v3));
        return true;
    case 74:
        GameRequest(0x011B)
            .U16(2, static_cast<uint16_t>(a2))
            .Text(4, v1 ? reinterpret_cast<const char*>(v1) : "", 16)
            .Send();
        return true;
    case 93:
        SkillReqStepLevel(mode, a1);
        return true;
    case 94:
        SkillReqStepLevel(mode, -a1);
        return true;
    case 95:
        result = mode.m_skillTarget.useKind;
        return true;
    case 97:
        result = mode.m_skillTarget.level;
        return true;
    case 113:
        SkillReqUseListedSkill(mode, reinterpret_cast<const CSkillInfo*>(v1), a2, static_cast<int32_t>(v3),
                       static_cast<int32_t>(v4));
        return true;
    case 131:
        SkillReqUseSkillOnCellWithText(mode, reinterpret_cast<const GroundSkillTextRecord*>(v1));
        return true;
    case 137: {
        const CPlayer* player = SkillReqModePlayer(mode);
        if (player && player->m_companionControl && (a1 == 0 || a1 == 7)) {
            SkillReqChatLine(MsgStr(1885), kSkillReqRedColour);
            return true;
        }
        GameRequest(0x0437).U32(2, static_cast<uint32_t>(a2)).U8(6, static_cast<uint8_t>(a1)).Send();
        return true;
    }
    case 138: {
        uint8_t cell[3];
        PackMoveCell(a1, a2, cell);
        GameRequest(0x035F).U8(2, cell[0]).U8(3, cell[1]).U8(4, cell[2]).Send();
        return true;
    }
    case 139:
        GameRequest(0x0361).U16(2, static_cast<uint16_t>(a2)).U8(4, static_cast<uint8_t>(a1)).Send();
        return true;
    default:
        return false;
    }
}
