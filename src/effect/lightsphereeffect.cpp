#include "effect/lightsphereeffect.h"

#include <algorithm>
#include <cstring>

#include "3dlib/view.h"
#include "effect/effectmgr.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"

namespace {

constexpr int32_t kLightSphereFlags = 5;
// How many rays ahead of the one at work are asked into the cache.
constexpr size_t kPrefetchAhead = 8;

struct Rgb {
    int16_t r, g, b;
};
struct SphereColours {
    Rgb core, rayFirst, raySecond;
};

// Unknown ids take the first row's colours.
const SphereColours& ColoursOf(int32_t effectId) {
    static constexpr SphereColours kRows[] = {
        {{255, 124, 128}, {255, 124, 128}, {255, 74, 78}},
        {{255, 255, 55}, {255, 255, 155}, {255, 255, 55}},
        {{59, 204, 255}, {59, 204, 255}, {109, 154, 255}},
    };
    const int32_t row = effectId - 1197;
    return kRows[row >= 0 && row < 3 ? row : 0];
}

void Paint(CParticle& p, const Rgb& c) { p.SetColor(c.r, c.g, c.b); }

void SetRayCorner(TLVertex& corner, float x, float y, float z) {
    corner.x = x;
    corner.y = y;
    corner.z = z;
}

// The lines of a ray's record its update touches: the tip's corners, the
// place when it moved, the size, alpha and age, and the per-effect words.
// The foot's corners lie on a line of their own that only the first update
// writes.
void PrefetchRayUpdate(const CParticle* p, bool place) {
    __builtin_prefetch(&p->m_corners[0]);
    if (place) __builtin_prefetch(&p->m_pos);
    __builtin_prefetch(&p->m_size);
    __builtin_prefetch(&p->m_work[2]);
}

// How far below the centre a ray's foot stands (every ray's m_work[3]).
constexpr float kRayFootDrop = 10.0f;
// A ray's feet (corners 2 and 3): one unit wide across x (orientation 0) or
// z, at the centre's height offset.
constexpr C3dVector kRayFeet[2][2] = {{{-0.5f, -kRayFootDrop, 0.0f}, {0.5f, -kRayFootDrop, 0.0f}},
                                      {{0.0f, -kRayFootDrop, -0.5f}, {0.0f, -kRayFootDrop, 0.5f}}};

uint8_t FeetOf(const CParticle& p) { return p.m_work[4].f == 0.0f ? 0 : 1; }

// A ray's offset and orientation are set when it is made and never change,
// so its first update places the foot for good; later frames only move the
// tip, and leave the foot's cache line alone.
void SetRayFoot(CParticle& p) {
    const C3dVector(&feet)[2] = kRayFeet[FeetOf(p)];
    for (int k = 0; k < 2; ++k) SetRayCorner(p.m_corners[2 + k], feet[k].x, feet[k].y, feet[k].z);
}

}  // namespace

void CLightSphereEffect::Init() {
    ReleaseParticles();
    const SphereColours& colours = ColoursOf(m_effectId);
    for (int32_t i = 0; i < kCores; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kLightSphereFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture("effect\\thunder_center.bmp");
        p->m_size = 3.5f;
        p->m_alpha = 1;
        p->m_work[3].f = -10.0f;
        p->m_work[4].f = 0.0f;
        Paint(*p, colours.core);
        MakeUnitQuad(p->m_corners);
        m_cores.push_back(p);
    }
    AddLightRays(0);
    AddLightRays(1);
}

void CLightSphereEffect::AddLightRays(int32_t orientation) {
    // The lists grow: the pending step of the rays so far is done first.
    Finish();
    const SphereColours& colours = ColoursOf(m_effectId);
    for (int32_t j = 0; j < kRayGroups; ++j) {
        for (int32_t i = 0; i < kRaysPerGroup; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, kLightSphereFlags, 1, i, j);
            if (!p) continue;
            p->SetTexture("effect\\white02.bmp");
            p->m_alpha = 40;
            p->m_size = 1.0f;
            p->m_work[1].i = ClientRand() % 360;
            p->m_angle = static_cast<float>(ClientRand() % 360);
            p->m_work[2].i = ClientRand() % 360;
            p->m_work[3].f = kRayFootDrop;
            p->m_work[4].f = static_cast<float>(orientation);
            Paint(*p, ClientRand() % 2 == 0 ? colours.rayFirst : colours.raySecond);
            MakeUnitQuad(p->m_corners);
            // Drawn from the lanes, a ray's corners take the specular a
            // vertex is made with: nothing else writes it, but a record
            // from the pool holds what it last held.
            for (TLVertex& corner : p->m_corners) corner.specular = TLVertex{}.specular;
            m_rays.push_back(p);
            m_rayLanes.Add(FeetOf(*p));
            m_raysAlike = m_raysAlike && m_rays[0]->DrawsAlike(*p);
            const int32_t t = p->m_work[1].i;
            const auto a = static_cast<int32_t>(p->m_angle);
            m_rayDirections.push_back({quadfx::TableCos(a) * quadfx::TableCos(t), quadfx::TableSin(t),
                                       quadfx::TableSin(a) * quadfx::TableCos(t)});
        }
    }
}

void CLightSphereEffect::UpdateCore(CParticle& p, float latitude) {
    p.m_pos = m_pos;
    p.m_alpha = p.m_age < 300 ? std::min(255, p.m_alpha + 1) : std::max(0, p.m_alpha - 1);
    const int32_t phase = (static_cast<int32_t>(p.m_work[4].f) + 2) % 360;
    p.m_work[4].f = static_cast<float>(phase);
    const float c = quadfx::TableSin(phase) * p.m_size * 0.05f + p.m_size;  // breathes by 5 percent
    C3dMatrix m = quadfx::ScaleThenPitch(c, c, latitude);
    m.AppendTranslate({0.0f, p.m_work[3].f, 0.0f});
    p.m_matrix = m;
    ++p.m_age;
}

void CLightSphereEffect::UpdateRay(size_t ray, const RayDirection& direction, bool place, const C3dVector& pos,
                                   int number) {
    CParticle& p = *m_rays[ray];
    if (place) p.m_pos = pos;
    if (p.m_size < kMaxRayLength) p.m_size *= 1.02f;
    if (p.m_age > 500) p.m_alpha = std::max(0, p.m_alpha - 1);
    p.m_work[2].i = (p.m_work[2].i + 1 + number % 2) % 360;
    const float r = quadfx::TableSin(p.m_work[2].i) * p.m_size + p.m_size;
    const float tipX = direction.x * r;
    const float tipY = direction.y * r - p.m_work[3].f;
    const float tipZ = direction.z * r;
    SetRayCorner(p.m_corners[0], tipX, tipY, tipZ);
    SetRayCorner(p.m_corners[1], tipX, tipY, tipZ);
    m_rayLanes.SetTip(ray, tipX, tipY, tipZ);
    ++p.m_age;
}

void CLightSphereEffect::UpdateRays(size_t from, size_t to) {
    // A ray's place is the effect's, written only here: rays updated before
    // hold the place of the last update, and while the effect stays put their
    // place's cache line is left alone. Rays not updated before are placed
    // and footed.
    const PendingRays& pending = m_pending;
    to = std::min(to, pending.rays);
    ClientRandRun numbers = pending.numbers.From(from);
    const auto walk = [&](size_t begin, size_t end, bool place, bool firstUpdate) {
        for (size_t i = begin; i < end; ++i) {
            if (i + kPrefetchAhead < end) PrefetchRayUpdate(m_rays[i + kPrefetchAhead], place);
            UpdateRay(i, m_rayDirections[i], place, pending.pos, numbers.Next());
            if (firstUpdate) SetRayFoot(*m_rays[i]);
        }
    };
    const size_t footed = std::clamp(pending.footed, from, std::max(from, to));
    walk(from, footed, pending.place, false);
    walk(footed, to, true, true);
}

void CLightSphereEffect::Update() {
    Finish();
    const float latitude = quadfx::CameraLatitude();
    for (CParticle* p : m_cores) UpdateCore(*p, latitude);
    // Both lists grow together; the smaller bounds the walk all the same.
    const size_t rays = std::min(m_rays.size(), m_rayDirections.size());
    m_pending.rays = rays;
    m_pending.footed = std::min(m_footedRays, rays);
    m_pending.place = std::memcmp(&m_rayPlace, &m_pos, sizeof m_pos) != 0;
    m_pending.pos = m_pos;
    // Each ray draws one number, ray after ray.
    m_pending.numbers = TakeClientRands(rays);
    m_footedRays = rays;
    m_rayPlace = m_pos;
    Defer(Manager(), rays);
}

void CLightSphereEffect::Render() {
    Finish();
    DrawQuads(m_cores, kWholeBillboardDesc);
    const size_t rays = m_rays.size();
    // Rays an update has placed stand at m_rayPlace, and no ray's matrix is
    // ever written after the pool reset it: they all share the first one's
    // transform to the camera.
    const size_t placed = std::min(m_footedRays, rays);
    const CView* view = GetEffectView();
    if (placed > 0 && view && g_renderer) {
        const C3dMatrix toCamera = view->QuadToCamera(m_rays[0]->m_matrix, &m_rayPlace);
        const TipAndFootLanes lanes = m_rayLanes.Lanes(kRayFeet, m_raysAlike);
        CParticle::RenderAllThrough(m_rays.data(), placed, toCamera, 0.0f, 1.0f, 0.0f, 1.0f, true, &lanes);
    }
    ParticleQuadBatch unplaced;
    for (size_t i = placed; i < rays; ++i) unplaced.Add(*m_rays[i], kWholeBillboardDesc);
}

void CLightSphereEffect::ReleaseParticles() {
    // The rays' particles go back to the pool: a pending step is done first,
    // never on particles another effect may have taken.
    Finish();
    quadfx::FreeAll(m_cores);
    quadfx::FreeAll(m_rays);
    m_rayDirections.clear();
    m_rayLanes.Clear();
    m_raysAlike = true;
    m_footedRays = 0;
}

bool CLightSphereEffect::IsAlive() {
    Finish();
    const auto shows = [](const CParticle* p) { return p->m_alpha > 0; };
    return std::any_of(m_cores.begin(), m_cores.end(), shows) || std::any_of(m_rays.begin(), m_rays.end(), shows);
}
