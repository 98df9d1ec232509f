// The actor's pick record for mouse picking, and the scale, spin and float
// values that the composing renderers of the actor kinds share.
#include <algorithm>
#include <memory>

#include "3dlib/actorpicktree.h"
#include "3dlib/floatconv.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/boxpick.h"
#include "actor/gameactor.h"
#include "actor/viewpixels.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

namespace {

using JobTest = bool (*)(int32_t);
constexpr JobTest IsPlayerJob = &CClientData::IsPlayerJob;
constexpr JobTest IsNpcJob = &CClientData::IsNpcJob;
constexpr JobTest IsMonsterJob = &CGameActor::IsMonsterJob;
constexpr JobTest IsCompanionJob = &CClientData::IsCompanionJob;

// Object kinds that pick as companions.
constexpr uint8_t kCompanionKindA = 9;
constexpr uint8_t kCompanionKindB = 10;

// Two candidate values for one class of job. UpdatePickRect picks one of them by shift and
// m_pickToggle and adds it to the entry's depth.
struct Priorities {
    float setA, setB;
};

}  // namespace

void CGameActor::UpdatePickRect(const PickBox& box, float screenX, float screenY) {
    if (m_pickable && m_pickDisabled != 1) {
        CModeMgr* modes = InstanceCModeMgr();
        CGameMode* game = modes ? modes->GetGameMode() : nullptr;
        const CWorld* world = game ? game->m_world : nullptr;
        // Shift inverts the toggle: set A applies when both are off or both are on, set B when
        // just one is on. Without a game mode set A is used.
        const bool setA = game ? (game->m_shiftHeld != 0) == (game->m_pickToggle != 0) : true;
        const int32_t job = GetDisplayJob();
        Priorities p{0.0f, 0.0f};
        if (IsPlayerJob(job)) {
            p = {100.0f, 400.0f};
            if (world && world->m_isGuildWarMap) {
                const CGameActor* player = world->m_player;
                const bool sameGuild = player && player->GetGuildId() == m_guildId;
                // On a guild war map a missing player counts as another guild, so in set A the
                // actor then gets 400 instead of 100.
                if (!sameGuild) p = {400.0f, 100.0f};
            }
        } else if (IsNpcJob(job)) {
            p = {200.0f, 100.0f};
        } else if (IsMonsterJob(job)) {
            p = m_objectType == OBJECT_KIND_PET ? Priorities{50.0f, 50.0f} : Priorities{400.0f, 200.0f};
        } else if (IsCompanionJob(job)) {
            p = {200.0f, 200.0f};
        }
        const float priority = setA ? p.setA : p.setB;

        auto entry = std::make_unique<ActorPickEntry>();
        // The x edges may arrive in either order, so they are sorted here; top and bottom are
        // taken as given.
        entry->left = std::min(box.minX, box.maxX);
        entry->top = box.minY;
        entry->right = std::max(box.minX, box.maxX);
        entry->bottom = box.maxY;
        entry->depthKey1 = entry->depthKey2 = box.anchorDepth + priority;
        entry->objectId = static_cast<uint32_t>(m_serverId);
        entry->classValue = job;
        entry->pickCategory = m_objectType == OBJECT_KIND_PET ? 3 : IsCompanionJob(job) ? 4 : 0;
        // Runs after the job test, so these two kinds end in category 4 whatever their job is.
        if (m_objectType == kCompanionKindA || m_objectType == kCompanionKindB) entry->pickCategory = 4;
        entry->extra = m_pickGroup;
        // The minimum span grows with the screen width: 40 pixels at 640, 80 at 1280. The same
        // value widens both axes.
        const int32_t minimum =
            g_renderer ? TruncToInt32(static_cast<float>(g_renderer->m_width) / 640.0f * 40.0f) : 40;
        WidenPickSpan(entry->left, entry->right, minimum);
        WidenPickSpan(entry->top, entry->bottom, minimum);
        g_actorPickTree.Insert(std::move(entry));
    }
    // Runs even when the actor is not pickable, so the anchor stays current without a pick entry.
    SetScreenAnchor(screenX, screenY);
}

void CGameActor::ApplyPulseScale(float& scale) const {
    if (!(m_renderFlags & RF_SCALE_PULSE)) return;
    const int32_t c = m_scalePulseCounter;
    // Counter 0 gives (1 + 1) * 0.25 + 0.5 = 1.0, and counter 45 gives (-1 + 1) * 0.25 + 0.5 =
    // 0.5, where the scale then stays.
    scale *= c >= 46 ? 0.5f : (SinDeg(90 + 4 * c) + 1.0f) * 0.25f + 0.5f;
}

void CGameActor::ApplyScalePulses(float& scale) const {
    if (m_renderFlags & RF_SCALE_PULSE) {
        const int32_t c = m_scalePulseCounter;
        scale *= c > 44 ? 0.5f : (SinDeg(90 + 4 * c) + 1.0f) * 0.25f + 0.5f;
    }
    // Both pulses multiply the incoming scale, so they combine if both flags are set. This one
    // runs from 1.0 at counter 0 to 1.5 at 45.
    if (m_renderFlags & RF_SHRINK_PULSE) {
        const int32_t c = m_shrinkPulseCounter;
        scale *= c > 44 ? 1.5f : 1.5f - (SinDeg(90 + 4 * c) + 1.0f) * 0.25f;
    }
}

void CGameActor::SpinOffset(int32_t mode, float x, float y, float& outX, float& outY) const {
    outX = x;
    outY = y;
    if (!(m_renderFlags & RF_SPIN) || mode < 1) return;
    // The angle eases through one turn: step 0 gives 0, step 18 gives 180 and step 36 gives 360,
    // which wraps to 0. It lies in 0 to 360, so one subtraction is enough.
    int32_t u = TruncToInt32(180.0f - CosDeg(5 * m_effectStep) * 180.0f);
    if (u >= 360) u -= 360;
    const float radius = mode == 1 ? 40.0f : 10.0f;
    outX = x + SinDeg(u) * radius;
    // Subtracting the radius makes the offset zero at angle 0. At 180 degrees in mode 1, y moves
    // by 80, twice the radius.
    outY = y - (CosDeg(u) * radius - radius);
}

// Each call advances the angle and may change the radius, so calling it twice for one frame would
// double the speed of the motion.
uint16_t CGameActor::GetFloatOffset() {
    m_floatAngle = static_cast<int16_t>((m_floatAngle + 2) % 360);
    // From an even angle this holds on every fifteenth call, which slows the radius changes that
    // depend on it.
    const bool turn = m_floatAngle % 30 == 0;
    if (m_state == 0 || m_state == 1 || (m_renderFlags & RF_RED_TINT)) {
        if (turn && m_floatRadius != 20) m_floatRadius = static_cast<uint8_t>(m_floatRadius < 20 ? m_floatRadius + 1 : m_floatRadius - 1);
    } else if (m_state == 6) {
        if (turn && m_floatRadius != 100) m_floatRadius = static_cast<uint8_t>(m_floatRadius < 100 ? m_floatRadius + 1 : m_floatRadius - 1);
    } else if (m_floatRadius > 0) {
        // In the remaining states the radius drops by one on each call, not just on a turn, and
        // stops at zero.
        --m_floatRadius;
    }
    const float offset = ViewPixels(4.0f * SinDeg(m_floatAngle) + static_cast<float>(m_floatRadius));
    // At a small radius the sine can make the sum negative; clamping to 0 first keeps the unsigned
    // cast in range.
    return offset > 0.0f ? static_cast<uint16_t>(std::min(offset, 65535.0f)) : 0;
}
