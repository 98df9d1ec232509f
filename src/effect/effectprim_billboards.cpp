#include "effect/effectprim_billboards.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

#include <emmintrin.h>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/drawworker.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace billboard {

namespace {

// A pair that arrived at its target takes a new one on the other side of its
// new angle (a modulo by 0 would be undefined).
void Retarget(float angle, float& target, bool rising) {
    const int32_t whole = TruncToInt32(angle);
    if (rising)
        target = whole > 0 ? static_cast<float>(ClientRand() % whole) : 0.0f;
    else
        target = whole > 0 ? static_cast<float>(359 - ClientRand() % whole) : 359.0f;
}

// The pairs of `arrived` (lane bits) draw their new targets, in pair order.
// Apart from the step: an arrival is rare, and the step without the draw's
// call keeps its values in registers.
[[gnu::noinline]] void RetargetArrived(float* values, int arrived, int rising) {
    for (; arrived != 0; arrived &= arrived - 1) {
        const int lane = std::countr_zero(static_cast<unsigned>(arrived));
        Retarget(values[2 * lane], values[2 * lane + 1], (rising >> lane & 1) != 0);
    }
}

// Pairs side by side from `values` (angle, target, angle, ...): four, or
// two (Lanes 2, the upper lanes copies of the lower that are neither stored
// nor drawn for), each lane's step as Wander's; the pairs that arrived draw
// their new targets in pair order, as one pair after the other would.
template <int Lanes>
void WanderSideBySide(float* values, float up, float down) {
    static_assert(Lanes == 2 || Lanes == 4);
    const __m128 low = _mm_loadu_ps(values), high = Lanes == 4 ? _mm_loadu_ps(values + 4) : low;
    const __m128 angle = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 target = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 rising = _mm_cmpgt_ps(target, angle);
    // min(359, x) and max(0, x) with the constant first keep std::min's and
    // std::max's results, a NaN angle included.
    const __m128 raised = _mm_min_ps(_mm_set1_ps(359.0f), _mm_add_ps(angle, _mm_set1_ps(up)));
    const __m128 lowered = _mm_max_ps(_mm_setzero_ps(), _mm_sub_ps(angle, _mm_set1_ps(down)));
    const __m128 stepped = _mm_or_ps(_mm_and_ps(rising, raised), _mm_andnot_ps(rising, lowered));
    const __m128 arrived = _mm_or_ps(_mm_and_ps(rising, _mm_cmpgt_ps(stepped, target)),
                                     _mm_andnot_ps(rising, _mm_cmple_ps(stepped, target)));
    _mm_storeu_ps(values, _mm_unpacklo_ps(stepped, target));
    if constexpr (Lanes == 4) _mm_storeu_ps(values + 4, _mm_unpackhi_ps(stepped, target));
    const int lanes = _mm_movemask_ps(arrived) & ((1 << Lanes) - 1);
    if (lanes != 0) RetargetArrived(values, lanes, _mm_movemask_ps(rising));
}

}  // namespace

void Wander(float& angle, float& target, float up, float down) {
    // Both steps are made and one is kept: which way a pair goes is as good
    // as random, and a branch on it would mostly be guessed wrong.
    const bool rising = target > angle;
    const float raised = std::min(angle + up, 359.0f);
    const float lowered = std::max(angle - down, 0.0f);
    const uint32_t keepRaised = 0u - static_cast<uint32_t>(rising);
    angle = std::bit_cast<float>((std::bit_cast<uint32_t>(raised) & keepRaised) |
                                 (std::bit_cast<uint32_t>(lowered) & ~keepRaised));
    const bool arrived = (rising & (angle > target)) | (!rising & (angle <= target));
    if (arrived) Retarget(angle, target, rising);
}

void WanderFirstTwoPairs(PrimImage& image, float up, float down) { WanderSideBySide<2>(image.values, up, down); }

void WanderPairRange(PrimImage& image, int32_t first, int32_t last, float up, float down) {
    // The pairs' steps do not depend on each other, only the draws of new
    // targets follow each other: four pairs at a time, then two, where the
    // values hold them, the rest one by one, all in pair order.
    constexpr int32_t kPairs = static_cast<int32_t>(std::size(PrimImage{}.values)) / 2;
    const int32_t end = std::min(last + 1, kPairs);
    int32_t k = first;
    if (k >= 0) {
        for (; k + 4 <= end; k += 4) WanderSideBySide<4>(&image.values[2 * k], up, down);
        if (k + 2 <= end) {
            WanderSideBySide<2>(&image.values[2 * k], up, down);
            k += 2;
        }
    }
    for (; k < end; ++k) Wander(image.values[2 * k], image.values[2 * k + 1], up, down);
}

CGameActor* FindTargetActor(float id, uint32_t exact) {
    const uint32_t aid = exact != 0 ? exact : TruncToUint32(id);
    if (aid == 0) return nullptr;
    CGameMode* mode = GetEffectGameMode();
    CWorld* world = mode ? mode->m_world : CurrentWorld();
    if (!world) return nullptr;
    const CClientData* data = InstanceCClientData();
    if (data && data->m_accountId == aid) return world->m_player;
    return world->GetGameActorByAID(aid);
}

void SetTargetId(float& slot, uint32_t& exact, uint32_t id) {
    slot = static_cast<float>(id);
    exact = id;
}

namespace {

void TakeRecord(PrimImage& taker, const PrimImage& giver, int32_t loss) {
    taker.spin = giver.spin;
    taker.reach = giver.reach;
    taker.values[8] = giver.values[8];
    taker.points[0] = giver.points[0];
    taker.marks[0] = giver.marks[0];
    taker.alpha = static_cast<int16_t>(giver.alpha - loss < 0 ? 0 : giver.alpha - loss);
}

}  // namespace

void ChainCopy(PrimImage (&images)[CEffectPrim::kImageCount], int32_t headLoss) {
    const int32_t head = images[0].counter;
    if (head > 3) TakeRecord(images[3], images[2], 25);
    if (head > 2) TakeRecord(images[2], images[1], 25);
    if (head > 1) TakeRecord(images[1], images[0], headLoss);
}

void PointTrail(PrimImage (&images)[CEffectPrim::kImageCount]) {
    if (images[0].counter % 3 != 0) return;
    for (int32_t k = 3; k >= 1; --k) {
        images[k].points[0] = images[k - 1].points[0];
        images[k].tilt = images[k - 1].tilt;
        images[k].alpha = static_cast<int16_t>(TruncToInt32(0.8 * images[k - 1].alpha));
    }
}

void FacedSquare(const PrimImage (&images)[CEffectPrim::kImageCount], float radius, C3dVector (&corners)[4]) {
    constexpr int32_t kAngles[4] = {45, 135, 225, 315};
    for (int i = 0; i < 4; ++i)
        corners[i] = {radius * CosDeg(kAngles[i]), 0.0f, radius * SinDeg(kAngles[i])};
    RotateQuadPoints(&corners[0], &corners[1], &corners[2], &corners[3], images[0].angle, images[1].angle);
}

void PulseOutline(float radius, int32_t spin, float look, C3dVector (&corners)[4]) {
    int32_t q[4] = {spin, spin, spin, spin};
    if (look == 0.0f) {
        q[1] = spin - 90, q[2] = spin - 180, q[3] = spin - 270;
    } else if (look == 1.0f) {
        q[1] = spin - 60, q[2] = spin - 180, q[3] = spin - 240;
    } else if (look == 2.0f) {
        q[1] = spin - 130, q[2] = spin - 180, q[3] = spin + 50;
    }
    for (int i = 0; i < 4; ++i) {
        const int32_t d = Wrap360(q[i]);
        corners[i] = {radius * CosDeg(d), 0.0f, radius * SinDeg(d)};
    }
}

void DrawFaced(CEffectPrim& prim, int32_t* count, int16_t alpha, const C3dVector (&c)[4], const C3dMatrix& view,
               const QuadLook& look, bool mirrored) {
    if (mirrored)
        prim.DrawPrimQuad(count, alpha, c[1], c[0], c[3], c[2], &view, look.blend, look.texture, look.absolute,
                          look.red, look.green, look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.depth);
    else
        prim.DrawPrimQuad(count, alpha, c[0], c[1], c[2], c[3], &view, look.blend, look.texture, look.absolute,
                          look.red, look.green, look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.depth);
}

}  // namespace billboard

namespace {

// Launches `effectId` on the actor and hands it the point as its target.
void LaunchWithPoint(CGameActor& actor, int32_t effectId, const C3dVector& point) {
    CTevEffect* effect = actor.LaunchEffect(effectId, C3dVector{}, 0.0f);
    if (!effect) return;
    float xyz[3] = {point.x, point.y, point.z};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
}

}  // namespace

void CEffectPrim::AskLaunch(uint32_t targetId, int32_t effectId, const C3dVector& point) {
    // Asked while drawing: a worker's pass may be drawn again on the main
    // thread, which would ask the same launch a second time. So the main
    // thread alone asks it.
    if (draw_worker::Refuse()) return;
    const auto waiting = static_cast<int32_t>(m_pendingLaunches.size());
    if (waiting >= kImageCount || m_launchesMade + waiting >= kMaxLaunches) return;
    m_pendingLaunches.push_back({targetId, effectId, point});
}

void CEffectPrim::MakePendingLaunches() {
    if (m_pendingLaunches.empty()) return;
    const std::vector<PendingLaunch> pending = std::move(m_pendingLaunches);
    m_pendingLaunches.clear();
    for (const PendingLaunch& launch : pending) {
        CGameActor* actor = billboard::FindTargetActor(0.0f, launch.targetId);
        if (!actor || m_launchesMade >= kMaxLaunches) continue;
        ++m_launchesMade;
        LaunchWithPoint(*actor, launch.effectId, launch.point);
    }
}

bool CEffectPrim::RunImageRecordRoutine(bool* keep) {
    MakePendingLaunches();
    switch (m_primId) {
    case 43: ProcessPrim43(); break;
    case 49: ProcessPrim49(); break;
    case 54: ProcessPrim54(); break;
    case 55: ProcessPrim55(); break;
    case 56: ProcessPrim56(); break;
    case 58: ProcessPrim58(); break;
    case 71: ProcessPrim71(); break;
    case 95: ProcessPrim95(); break;
    case 128: ProcessPrim128(); break;
    case 133: ProcessPrim133(); break;
    case 134: ProcessPrim134(); break;
    case 38: ProcessPrim38(); break;
    case 42: ProcessPrim42(); break;
    case 45: ProcessPrim45(); break;
    case 47: ProcessPrim47(); break;
    case 53: ProcessPrim53(); break;
    case 86: ProcessPrim86(); break;
    case 87: ProcessPrim87(); break;
    case 92: ProcessPrim92(); break;
    case 97: ProcessPrim97(); break;
    case 116: ProcessPrim116(); break;
    case 119: ProcessPrim119(); break;
    case 120: ProcessPrim120(); break;
    case 122: ProcessPrim122(); break;
    case 125: ProcessPrim125(); break;
    case 126: ProcessPrim126(); break;
    case 127: ProcessPrim127(); break;
    case 171: ProcessPrim171(); break;
    case 27: ProcessPrim27(); break;
    case 29: ProcessPrim29(); break;
    case 32: *keep = ProcessPrim32(); break;
    case 33: ProcessPrim33(); break;
    case 40: ProcessPrim40(); break;
    case 59: ProcessPrim59(); break;
    case 78: ProcessPrim78(); break;
    case 80: ProcessPrim80(); break;
    case 94: ProcessPrim94(); break;
    case 96: ProcessPrim96(); break;
    case 109: ProcessPrim109(); break;
    case 111: ProcessPrim111(); break;
    case 115: ProcessPrim115(); break;
    case 123: ProcessPrim123(); break;
    case 124: ProcessPrim124(); break;
    case 130: ProcessPrim130(); break;
    case 35:
    case 99: ProcessPrim35(); break;
    case 46: ProcessPrim46(); break;
    case 51: ProcessPrim51(); break;
    case 52: ProcessPrim52(); break;
    case 68: ProcessPrim68(); break;
    case 72:
    case 172: ProcessPrim72(); break;
    case 84: ProcessPrim84(); break;
    case 85: ProcessPrim85(); break;
    case 90: ProcessPrim90(); break;
    case 131: ProcessPrim131(); break;
    default: return false;
    }
    return true;
}

bool CEffectPrim::RunImageQuadDrawRoutine(const C3dMatrix& view) {
    switch (m_primId) {
    case 29:
    case 80: RenderPrim29(view); break;
    case 68:
    case 147: RenderPrim68(view); break;
    case 131: RenderPrim131(view); break;
    case 71: RenderPrim71(view); break;
    case 54: RenderPrim54(view); break;
    case 99: RenderPrim99(view); break;
    case 33:
    case 42:
    case 45:
    case 47:
    case 49:
    case 53:
    case 58:
    case 59:
    case 87:
    case 97:
    case 116:
    case 123:
    case 127: RenderPrim33(view); break;
    case 32: RenderPrim32(view); break;
    case 134: RenderPrim134(view); break;
    case 133: RenderPrim133(view); break;
    case 35: RenderPrim35(view, 1.0f, 100, 100, 255); break;
    case 27: RenderPrim27(view); break;
    case 94: RenderPrim94(view); break;
    case 96: RenderPrim96(view); break;
    case 109: RenderPrim109(view); break;
    case 111:
    case 115: RenderPrim111(view); break;
    case 130: RenderPrim130(view); break;
    case 171: RenderPrim171(view); break;
    case 52: RenderPrim52(view); break;
    case 72: RenderPrim72(view); break;
    case 172: RenderPrim172(view); break;
    default: return false;
    }
    return true;
}
