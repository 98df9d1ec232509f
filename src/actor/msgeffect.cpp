// The attached and floating sprites: their set-up messages, how each kind
// follows its owner and how it moves.
#include "actor/msgeffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/attr.h"

namespace {

// "이팩트\숫자.spr", "이팩트\숫자.act"
constexpr const char* kMsgFxDigitSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.spr";
constexpr const char* kMsgFxDigitAction = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.act";
constexpr const char* kMsgFxGuardWave = "effect\\kyrie_guard.wav";
constexpr float kMsgDegToRad = 3.14159265f / 180.0f;

bool MsgFxKindIn(int32_t kind, std::initializer_list<int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
// Kinds that accept MSG_PLACE_DIGIT and draw from the digit sprite.
bool MsgFxIsDigitKind(int32_t kind) { return MsgFxKindIn(kind, {14, 16, 21, 22, 114}); }
bool MsgFxFollowsOnGround(int32_t kind) { return kind == 27 || kind == 31; }
// MSG_FLY_TO is ignored for every other kind, whose start fields hold a position and not a step.
bool MsgFxTravels(int32_t kind) { return kind == 18 || MsgFxFollowsOnGround(kind); }
// Kinds that stay when their owner lets them go.
bool MsgFxStaysWhenDetached(int32_t kind) { return MsgFxKindIn(kind, {6, 13, 14, 15, 16, 17, 21, 22, 25}); }
// Kinds whose action frames play no sounds.
bool MsgFxIsSilent(int32_t kind) { return (kind >= 13 && kind <= 18) || MsgFxKindIn(kind, {21, 22, 25, 114}); }

float MsgFxGroundHeight(float x, float z) {
    CWorld* world = CurrentWorld();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

void MsgFxSetColour(CRenderObject& object, int32_t a, int32_t r, int32_t g, int32_t b) { object.SetArgb(a, r, g, b); }

}  // namespace

CMsgEffect::CMsgEffect() {
    m_baseAction = 0;
    m_curMotion = 0;
    // Numbers, marks and emotions stand in front of the scene (screen-space
    // depth) until their kind asks for the projected depth.
    m_screenLayer = 1;
    m_depthBias = -1;
}

CMsgEffect::~CMsgEffect() {
    CGameActor* owner = m_owner;
    // The owner is cleared before it is told, so whatever it does in answer finds this effect
    // already detached.
    m_owner = nullptr;
    if (owner) owner->SendMsg(this, kOwnerMsgGone);
}

float CMsgEffect::Age() const { return static_cast<float>(platform::timeGetTime() - m_startTime) / 24.0f; }

int32_t CMsgEffect::MotionCount() const {
    // Without an action resource the count is 0, so callers must test it before they use it as a
    // divisor.
    return m_actRes ? m_actRes->GetMotionCount(static_cast<uint32_t>(std::max(m_curAction, 0))) : 0;
}

void CMsgEffect::PlaceAtStart(const C3dVector& point) {
    switch (m_kind) {
    // These kinds walk on the ground and take their place from the owner in MSG_ATTACH.
    case 3: case 27: case 31: return;
    case 6: m_pos = point; return;
    // Kinds 11 and 12 start invisible; their work is the regular pulse that Move sends to the
    // owner.
    case 11: case 12: m_curMotion = 1; m_isVisible = 0; return;
    case 13:
        // Smaller y is higher up, so subtracting lifts the sprite 12 units over the point.
        m_pos = {point.x, point.y - 12.0f, point.z};
        m_startHeight = m_pos.y;
        m_startX = m_pos.x;
        m_curMotion = 0;
        m_scale = m_startScale = 5.0f;
        m_depthBias = -5;
        return;
    case 15: case 25:
        m_pos = {point.x, point.y - 12.0f, point.z};
        // Their motion rises from the start height: left at 0 they would
        // float at the map's zero height instead of over the point.
        m_startHeight = m_pos.y;
        m_curMotion = 1;
        m_scale = 3.0f;
        m_depthBias = -5;
        MsgFxSetColour(*this, 255, 170, 170, 170);
        return;
    case 19: m_pos = {point.x, point.y - 12.0f, point.z}; m_curMotion = 0; m_depthBias = -5; return;
    case 24: m_pos = {point.x, point.y - 2.0f, point.z}; m_curMotion = 0; m_scale = 1.0f; m_depthBias = -5; return;
    default: m_pos = {point.x, point.y - 20.0f, point.z}; return;
    }
}

void CMsgEffect::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                         int64_t arg4) {
    // Argument 1 is a point for some messages and a plain number for others, such as the owner's
    // id in MSG_BIND. The cast alone is harmless; a case may dereference it if its message carries
    // a point.
    const auto* point = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(arg1));
    switch (message) {
    case MSG_BIND:
        m_ownerId = static_cast<int32_t>(arg1);
        // Binding has to come first, since the start, digit, flight and attach messages all choose
        // their behaviour by this kind.
        m_kind = static_cast<int32_t>(arg2);
        if (m_kind == 3 || m_kind == 31 || m_kind == 27) {
            m_screenLayer = 0;
            m_depthBias = 0;
            m_hasShadow = 1;
            m_shadowFactor = m_kind == 27 ? 2.0f : 1.0f;
        } else if (m_kind == 4) {
            MsgFxSetColour(*this, 127, 255, 0, 0);
        } else if (m_kind == 7 || m_kind == 5 || m_kind == 6) {
            if (m_kind == 7) MsgFxSetColour(*this, 127, -1, -1, -1);
            m_screenLayer = 0;
            m_depthBias = 5;
        } else if (m_kind == 18) {
            m_screenLayer = 0;
            m_depthBias = 0;
        }
        return;
    case MSG_START: {
        m_isVisible = 1;
        m_startTime = platform::timeGetTime();
        // Argument 2 points to two names, the sprite and then the action. A null pointer for the
        // whole or for one name leaves that resource as it was.
        if (const auto* names = reinterpret_cast<const char* const*>(static_cast<intptr_t>(arg2))) {
            if (names[0]) SetSprName(names[0]);
            if (names[1]) SetActName(names[1]);
        }
        const int32_t action = static_cast<int32_t>(arg3);
        // The red loop plays action 10 instead of the number passed. Its state also makes Follow
        // lift several kinds by 10 instead of 20 units and makes Move hold kind 1 on motion 15
        // without an end.
        if (action == kRedLoopAction) {
            UpdateMotionSpeed(10, 0, 0);
            m_state = kRedLoopState;
            MsgFxSetColour(*this, 255, 255, 0, 0);
        } else {
            UpdateMotionSpeed(action, 0, 1);
        }
        if (point) PlaceAtStart(*point);
        return;
    }
    case MSG_PLACE_DIGIT:
        if (MsgFxIsDigitKind(m_kind) && point) {
            SetSprName(kMsgFxDigitSprite);
            SetActName(kMsgFxDigitAction);
            m_baseAction = m_curAction = 0;
            m_pos = {point->x, point->y - (m_kind == 22 ? 27.0f : 12.0f), point->z};
            m_startHeight = m_pos.y;
            m_startX = point->x;
            // The drift starts from the point on both axes; a digit without
            // an owner would otherwise drift from the map's z of 0.
            m_startZ = point->z;
            m_isVisible = 1;
            m_entry = static_cast<int32_t>(arg2);
            // Entries 0 to 11 pick the motion directly; anything else shows motion 0 while m_entry
            // keeps the value it was given.
            m_curMotion = m_entry >= 0 && m_entry <= 11 ? m_entry : 0;
            m_offsetX = static_cast<int32_t>(arg3);
            m_offsetH = m_offsetX;
            m_scale = m_startScale = 5.0f;
            m_depthBias = -2;
            m_startTime = platform::timeGetTime();
        } else if (m_kind == 13) {
            m_startX = m_pos.x;
        }
        return;
    case MSG_FLY_TO:
        if (point && MsgFxTravels(m_kind)) {
            // For a flight the start fields and the velocity hold a step per update, a tenth of
            // the way: a point 50 units off gives 5. The steps are taken from the current
            // position, so the effect must be placed before this message.
            m_startX = (point->x - m_pos.x) / 10.0f;
            m_velocityY = (point->y - m_pos.y) / 10.0f;
            m_startZ = (point->z - m_pos.z) / 10.0f;
            m_travelling = 1;
            m_stepCounter = 0;
        }
        return;
    case MSG_ATTACH:
        // A sender that is not an actor leaves the effect without an owner, also when it had one
        // before.
        m_owner = dynamic_cast<CGameActor*>(sender);
        if (!m_owner) return;
        if (m_kind == 3 || m_kind == 18 || MsgFxFollowsOnGround(m_kind)) {
            const float radians = m_owner->m_dirAngle * kMsgDegToRad;
            // The spot lies 5 units from the owner, depending on its angle: at 0 degrees 5 more on
            // z, at 90 degrees 5 less on x.
            m_pos.x = m_owner->m_pos.x - 5.0f * std::sin(radians);
            m_pos.z = m_owner->m_pos.z + 5.0f * std::cos(radians);
        } else if (m_kind == 6) {
            m_pos = m_owner->m_pos;
        }
        return;
    case MSG_DETACH:
        m_owner = nullptr;
        // The kinds that stay run out by their own age in Move; the others are removed at the next
        // OnProcess.
        if (!MsgFxStaysWhenDetached(m_kind)) m_finished = 1;
        return;
    case MSG_FINISH:
        m_finished = 1;
        return;
    default:
        CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

void CMsgEffect::FollowOnGround(float distance, float dx, float dz) {
    const int32_t direction = GetDirection(m_dirAngle);
    if (m_travelling) {
        // Picks the opposite direction in the block that starts at 16: direction 1 gives 16 + 5 =
        // 21, direction 5 gives 16 + 1 = 17.
        m_curAction = m_baseAction + direction + 12 + (direction + 4 < 8 ? 8 : 0);
    } else if (distance > 15.0f) {
        // Closes the gap by 0.7 a step: 20 becomes 19.3. Near the end it drops to 14.9 at once,
        // just under the limit of 15, so the next update doesn't walk again if the owner stands
        // still.
        const float keep = distance - 0.7f > 15.0f ? distance - 0.7f : 14.9f;
        m_pos.x = m_owner->m_pos.x - dx / distance * keep;
        m_pos.z = m_owner->m_pos.z - dz / distance * keep;
        m_curAction = m_baseAction + direction + 8;
        // With the owner in state 0, the last step of less than one unit already shows the
        // standing action, which avoids a flicker of the walk.
        if (m_owner->m_state == 0 && distance < 16.0f) m_curAction = m_baseAction + direction;
    } else if (m_owner->m_state == 0 || distance <= 14.0f) {
        m_curAction = m_baseAction + direction;
    } else if (m_owner->m_state == 4) {
        m_curAction = m_baseAction + direction + 24;
    } else if (m_owner->m_state == 3) {
        m_curAction = m_baseAction + direction + 32;
    }
    // The turn comes after the action was chosen, so the new direction shows one update later. The
    // height is taken last because it depends on the new x and z.
    TurnTo(m_owner->m_pos.x, m_owner->m_pos.z);
    m_pos.y = MsgFxGroundHeight(m_pos.x, m_pos.z);
}

void CMsgEffect::Follow() {
    if (!m_owner) return;
    const C3dVector& o = m_owner->m_pos;
    const float dx = o.x - m_pos.x, dz = o.z - m_pos.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float raised = m_state == kRedLoopState ? 10.0f : 20.0f;
    switch (m_kind) {
    case 1: case 2: case 8: case 9: case 10: case 37: m_pos = {o.x, o.y - raised, o.z}; return;
    case 3: {
        if (distance > 5.0f) {
            // Works like a leash of 5 units: at a distance of 8 the effect is pulled 3 units along
            // the line to its owner.
            const float moved = distance - 5.0f;
            m_pos.x += dx / distance * moved;
            m_pos.z += dz / distance * moved;
            m_travelled += moved;
        }
        const int32_t count = MotionCount();
        if (count > 0 && m_frameDelay > 0.0f)
            m_curMotion = static_cast<int32_t>(m_travelled * 0.23f * 4.0f / m_frameDelay) % count;
        m_curAction = m_baseAction + GetDirection(m_dirAngle);
        TurnTo(o.x, o.z);
        m_pos.y = MsgFxGroundHeight(m_pos.x, m_pos.z);
        return;
    }
    case 4: case 11: m_pos = {o.x, o.y - 15.0f, o.z}; return;
    case 5: m_pos = o; return;
    case 7: {
        m_pos = {o.x, o.y - 15.0f, o.z};
        m_dirAngle = m_owner->m_dirAngle;
        const int32_t direction = GetDirection(m_dirAngle);
        m_curAction = m_baseAction + direction;
        // The depth bias changes sign with the owner's direction, so the sprite changes between
        // the two sides of the owner in depth as the owner turns.
        m_depthBias = direction >= 2 && direction <= 5 ? 3 : -3;
        return;
    }
    case 12: case 26: m_pos = {o.x, o.y - 20.0f, o.z}; return;
    case 18: {
        // During a flight Move sets the position, and following the owner would pull the effect
        // back.
        if (m_travelling) return;
        float moved = 0.0f;
        // The first approach is fast, a 25th of the distance per update: 100 units away gives a
        // step of 4. Once within 25 units m_arrived is set and later gaps are closed at 1 unit per
        // update.
        if (distance > 25.0f && !m_arrived) {
            moved = distance / 25.0f;
            m_curMotion = 8;
        } else {
            if (distance <= 25.0f) m_arrived = 1;
            if (distance > 12.0f) moved = 1.0f;
            else if (distance >= 3.0f) moved = distance / 20.0f;
        }
        if (moved > 0.0f && distance > 0.0f) {
            m_pos.x += dx / distance * moved;
            m_pos.z += dz / distance * moved;
            m_travelled += moved;
        }
        TurnTo(o.x, o.z);
        m_pos.y = MsgFxGroundHeight(m_pos.x, m_pos.z) - 25.0f;
        return;
    }
    case 27: case 31: FollowOnGround(distance, dx, dz); return;
    case 28: case 29: case 30: case 34: case 35: case 36: m_pos = {o.x - 3.0f, o.y - raised, o.z}; return;
    case 32: m_pos = {o.x, o.y - 25.0f, o.z}; return;
    case 33: m_pos = {o.x, o.y - static_cast<float>(m_owner->GetEffectHeightOffset()) - 10.0f, o.z}; return;
    case 13: case 14: case 15: case 16: case 17: case 21: case 22: case 24: case 25:
        // Just the base point moves with the owner here. BounceDigit builds x and z from it for
        // kinds 14, 15, 16 and 21, so those drift relative to the owner while their height still
        // counts from the start.
        m_startX = o.x;
        m_startZ = o.z;
        return;
    case 114: m_pos.x = o.x; m_pos.z = o.z; return;
    default: return;
    }
}

bool CMsgEffect::BounceDigit(float t) {
    // Two zeros mean that no drift was chosen yet. The choice is made once from the owner's angle,
    // so an owner who turns later doesn't bend the path. At 100 degrees kind 14 gets -0.8 on both
    // axes.
    if (m_driftX == 0.0f && m_driftZ == 0.0f && m_owner) {
        const float d = m_kind == 14 || m_kind == 21 ? 0.8f : 0.5f;
        const float a = m_owner->m_dirAngle;
        if (a >= 90.0f && a < 180.0f) m_driftX = -d, m_driftZ = -d;
        else if (a >= 180.0f && a < 270.0f) m_driftX = d, m_driftZ = -d;
        else if (a >= 270.0f || a < 0.0f) m_driftX = d, m_driftZ = d;
        else m_driftX = -d, m_driftZ = d;
    }
    m_pos.x = m_startX + 3.0f * m_driftX + m_driftX * t / 3.0f;
    m_pos.z = m_startZ + 3.0f * m_driftZ + m_driftZ * t / 3.0f;
    // Apart from the offset the path is a parabola that begins 8 units below the start height, is
    // 30 units higher at tick 30 and is back at its beginning at tick 60.
    m_pos.y = m_startHeight + 8.0f - (2.0f - t / 30.0f) * t + m_bounceOffset;
    if (m_pos.y != 0.0f) m_bounceOffset = m_pos.y / (m_pos.y * 0.75f);
    if (m_kind == 15) {
        m_scale = std::max(m_startScale - 0.144f * t, 1.0f);
        const int32_t count = MotionCount();
        if (count > 0 && m_curMotion < count - 1) m_curMotion = static_cast<int32_t>(t * 0.5f) % count;
        MsgFxSetColour(*this, std::clamp(static_cast<int32_t>(255.0f - 3.45f * t), 0, 255), -1, -1, -1);
    } else {
        const float floor = m_kind == 16 ? 1.3f : 1.2f;
        m_scale = std::max(m_startScale - 0.24f * t, floor);
        // At tick 70 the value is 12. The clamp is for a late update, where a larger age would
        // make it negative.
        MsgFxSetColour(*this, std::clamp(static_cast<int32_t>(250.0f - 3.4f * t), 0, 255), -1, -1, -1);
    }
    return t <= 70.0f;
}

bool CMsgEffect::Move(float t) {
    const int32_t count = MotionCount();
    // A missing frame delay counts as 1, so the divisions below can't divide by zero.
    const float speed = m_frameDelay > 0.0f ? m_frameDelay : 1.0f;
    switch (m_kind) {
    case 0: case 1: case 2: case 17: {
        if (m_kind == 1 && m_state == kRedLoopState) {
            m_curMotion = 15;
            MsgFxSetColour(*this, 255, 250, 80, 80);
            return true;
        }
        if (count <= 0) return false;
        m_curMotion = static_cast<int32_t>(t / speed) % count;
        // Plays the action once: with 10 motions and a delay of 4 it ends at tick 40. The modulo
        // has wrapped to motion 0 by then, but this result removes the effect.
        return t / speed < static_cast<float>(count);
    }
    case 4: case 5: case 7: case 8: case 9: case 10: case 26: case 37: case 28: case 29: case 30: case 32:
    case 33: case 34: case 35: case 36:
        // These kinds loop for as long as they live and end by MSG_DETACH or MSG_FINISH, not by
        // age.
        if (count > 0) m_curMotion = static_cast<int32_t>(t / speed) % count;
        return true;
    case 6:
        if (count <= 0) return false;
        // Runs 1.2 times as fast as the action's delay and stops at the last motion instead of
        // wrapping.
        m_curMotion = std::min(static_cast<int32_t>(t * 1.2f / speed), count - 1);
        return t * 1.2f / speed < static_cast<float>(count);
    case 11: case 12: {
        const int32_t frame = static_cast<int32_t>(t);
        // Several updates can fall into one tick, so the last pulse is remembered and each
        // matching tick sends one. Ticks 34 and 68 are 816 ms apart.
        if (frame % 34 == 0 && frame != m_lastPulse && m_owner) {
            m_lastPulse = frame;
            m_owner->SendMsg(this, kOwnerMsgPulse);
        }
        return true;
    }
    case 13:
        m_pos.y = m_startHeight - 0.54f * t;
        MsgFxSetColour(*this, std::clamp(static_cast<int32_t>(250.0f - 3.0f * t), 0, 255), -1, -1, -1);
        m_scale = 1.0f;
        // By tick 80 the number has risen 43.2 units and faded from 250 to 10.
        return t <= 80.0f;
    case 14: case 15: case 16: case 21: return BounceDigit(t);
    case 18:
        if (m_travelling && m_owner) {
            // The arc tangent lies between -180 and 180 degrees. Subtracting 180 and adding 720
            // makes it positive before fmod brings it below 360: -90 becomes 450 and then 90.
            m_dirAngle = std::fmod(std::atan2(m_owner->m_pos.x - m_pos.x, -(m_owner->m_pos.z - m_pos.z)) / kMsgDegToRad -
                                       180.0f + 720.0f, 360.0f);
            m_curAction = 8 + GetDirection(m_dirAngle);
            m_pos.x += m_startX;
            m_pos.z += m_startZ;
            // Height changes on counts 0 to 10, holds up to 24 and changes again from 25 on, where
            // each update also reverses and enlarges the vertical step for the next.
            if (m_stepCounter <= 10 || m_stepCounter > 24) m_pos.y += m_velocityY;
            if (m_stepCounter > 24) {
                // Marks the flight as over, but OnProcess keeps a displayed effect going until the
                // counter passes 35 and then lets it follow its owner again.
                m_finished = 1;
                m_velocityY *= -1.9f;
            }
            ++m_stepCounter;
            m_curMotion = 0;
        } else if (count > 0) {
            // Outside a flight the animation counts updates instead of the age, with one motion
            // for each `speed` updates.
            ++m_stepCounter;
            if (m_stepCounter >= static_cast<int32_t>(speed)) {
                m_stepCounter = 0;
                m_curMotion = m_curMotion + 1 >= count ? 0 : m_curMotion + 1;
            }
        }
        return true;
    case 22: {
        m_pos.y = m_startHeight - 0.1f * t;
        // Full strength up to tick 90, then 8 less per tick: 170 at tick 100 and 10 at tick 120.
        MsgFxSetColour(*this, t <= 90.0f ? 250 : std::clamp(static_cast<int32_t>(250.0f - (t - 90.0f) * 8.0f), 0, 255), -1,
                  -1, -1);
        m_scale = std::min(m_scale + 0.18f * t, 3.0f);
        return t <= 120.0f;
    }
    case 24: {
        // Motion 0 lasts for one update if the action has more motions, so the sound starts once.
        // Its place is given relative to the player, and without a player it is not played.
        if (m_curMotion == 0) {
            CWorld* world = CurrentWorld();
            const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
            if (CSoundMgr* sound = InstanceCSoundMgr(); sound && player)
                sound->PlayWave(kMsgFxGuardWave, m_pos.x - player->m_pos.x, m_pos.y - player->m_pos.y,
                                m_pos.z - player->m_pos.z, 250, 40, 1.0f);
        }
        if (m_curMotion < count - 1) ++m_curMotion;
        MsgFxSetColour(*this, 250, -1, -1, -1);
        m_scale = 1.2f;
        return t <= 10.0f;
    }
    case 25: {
        m_pos.y = m_startHeight - 0.1f * t - 15.0f;
        m_curMotion = 0;
        // Holds 210 up to tick 90 and then falls by 8 per tick: 130 at tick 100, and 0 before the
        // effect ends at tick 120.
        const int32_t fade = t <= 90.0f ? 210 : std::max(static_cast<int32_t>(210.0f - (t - 90.0f) * 8.0f), 0);
        if (fade <= 210) MsgFxSetColour(*this, fade, 150, 150, 255);
        m_scale = std::min(m_scale + 0.15f * t, 2.0f);
        return t <= 120.0f;
    }
    case 27: case 31:
        if (count > 0) m_curMotion = static_cast<int32_t>(static_cast<float>(m_stepCounter) / speed) % count;
        if (m_travelling) {
            // Eight steps of a tenth each cover 80 percent of the way, so the effect stops short
            // of the point.
            if (m_stepCounter < 8) {
                m_pos.x += m_startX;
                m_pos.z += m_startZ;
            }
            // The flight ends with the last motion and not on arrival. MSG_FLY_TO sets the counter
            // to 0, so the motion begins at its first frame.
            if (count > 0 && m_curMotion == count - 1) m_travelling = 0;
        }
        ++m_stepCounter;
        return true;
    case 114:
        m_pos.y = m_startHeight - 0.18f * t;
        MsgFxSetColour(*this, std::clamp(static_cast<int32_t>(250.0f - 2.0f * t), 0, 255), -1, -1, -1);
        m_scale = std::max(m_startScale - 0.24f * t, 1.0f);
        return t <= 120.0f;
    default:
        return true;
    }
}

bool CMsgEffect::OnProcess() {
    if (m_finished) {
        // A finished effect leaves the world here, except a displayed kind 18 in flight. That one
        // returns to normal once its counter passes 35.
        const bool flying = m_kind == 18 && m_displayFlag && m_travelling;
        if (!flying) return false;
        if (m_stepCounter > 35) {
            m_travelling = 0;
            m_finished = 0;
        }
    }
    // Follow runs first because Move builds the drifting positions from the base point that Follow
    // refreshes.
    Follow();
    if (!MsgFxIsSilent(m_kind)) PlayMotionSounds();
    const bool alive = Move(Age());
    // Tells the game mode when an emotion of the player's own has played to its end. One stopped
    // by MSG_FINISH or MSG_DETACH has already returned above and is not reported.
    if (!alive && m_kind == 1) {
        const CClientData* data = InstanceCClientData();
        CModeMgr* modes = InstanceCModeMgr();
        CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
        if (mode && data && static_cast<uint32_t>(m_ownerId) == data->m_accountId)
            mode->SendMsg(CGameMode::MSG_OWN_EMOTION);
    }
    return alive;
}

void CMsgEffect::Render(const C3dMatrix& viewMatrix) {
    if (!m_displayFlag || !m_drawFlag) return;
    CRenderObject::Render(viewMatrix);
}
