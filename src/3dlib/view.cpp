#include "3dlib/view.h"

#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "platform/clock.h"
#include "resource/attr.h"

int32_t g_isFixedCamera = 0;
float g_distanceScale[2] = {0.000009f, 0.000036f};

namespace {

constexpr float kEasing = 10.0f;  // each step covers a tenth of the way

// Brings an angle into [low, low + 360) by whole turns. Far-off values are
// first reduced at once so a corrupt angle cannot keep the loop turning.
float WrapDegrees(float degrees, float low) {
    if (!std::isfinite(degrees)) return low;
    if (std::fabs(degrees) > 1.0e6f) degrees = std::fmod(degrees, 360.0f);
    while (degrees >= low + 360.0f) degrees -= 360.0f;
    while (degrees < low) degrees += 360.0f;
    return degrees;
}

// The whole degree of an angle, as the tables are indexed; a corrupt angle
// reads as 0.
int32_t WholeDegrees(float degrees) {
    if (!(std::fabs(degrees) < 2.0e9f)) return 0;
    return static_cast<int32_t>(degrees);
}

float ShakeJolt(int divisor) { return static_cast<float>(ClientRand() % 5 - 2) / static_cast<float>(divisor); }

}  // namespace

void CView::ResetCamera() {
    m_latitude = m_targetLatitude = -45.0f;
    m_distance = m_targetDistance = 300.0f;
    m_rotation = m_targetRotation = 0.0f;
    m_lookAt = m_targetLookAt = C3dVector{};
    m_up = {0.0f, 1.0f, 0.0f};
}

void CView::StartShake(int32_t active, int32_t durationCode, float lookAtAmplitude, float distanceAmplitude,
                       float latitudeAmplitude) {
    m_shakeActive = active;
    SetShakeAmplitude(lookAtAmplitude, distanceAmplitude, latitudeAmplitude);
    m_shakeStart = platform::timeGetTime();
    if (durationCode == 0)
        m_shakeDuration = 650;
    else if (durationCode == 1)
        m_shakeDuration = 200;
    else
        m_shakeDuration = static_cast<uint32_t>(durationCode);
}

void CView::SetShakeAmplitude(float lookAt, float distance, float latitude) {
    m_shakeLookAt = lookAt;
    m_shakeDistance = distance;
    m_shakeLatitude = latitude;
}

void CView::GetViewDirection(C3dVector& out) const { out = Normalize(m_lookAt - m_eye); }

const C3dMatrix& CView::BillboardTurn() const {
    const auto bits = std::bit_cast<uint32_t>(m_rotation);
    if (!m_billboardTurnMade || bits != m_billboardTurnBits) {
        m_billboardTurn.MakeYRotation(DegreesToRadians(m_rotation));
        m_billboardTurnBits = bits;
        m_billboardTurnMade = true;
    }
    return m_billboardTurn;
}

namespace {

// Bit for bit: a NaN equals itself, 0 and -0 differ, as the arithmetic that
// made the kept product would tell them apart.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const C3dMatrix& CView::QuadToCamera(const C3dMatrix& placement, const C3dVector* billboardAt) const {
    QuadCache& cache = m_quadCaches[static_cast<size_t>(draw_worker::Current() + 1)];
    const bool billboard = billboardAt != nullptr;
    const auto turnBits = std::bit_cast<uint32_t>(m_rotation);
    if (cache.made && billboard == cache.billboard && SameBits(placement, cache.placement) &&
        SameBits(m_viewMatrix, cache.viewMatrix) && (!billboard || turnBits == cache.turnBits)) {
        if (!billboard || SameBits(*billboardAt, cache.at)) return cache.toCamera;
        // Only the place differs: the product's rotation rows depend on the
        // turned placement's alone, and its translation row is made as the
        // full product makes it, term for term.
        const C3dMatrix& v = m_viewMatrix;
        const float x = cache.turned.tx + billboardAt->x, y = cache.turned.ty + billboardAt->y,
                    z = cache.turned.tz + billboardAt->z;
        cache.toCamera.tx = x * v.m00 + y * v.m10 + z * v.m20 + v.tx;
        cache.toCamera.ty = x * v.m01 + y * v.m11 + z * v.m21 + v.ty;
        cache.toCamera.tz = x * v.m02 + y * v.m12 + z * v.m22 + v.tz;
        cache.at = *billboardAt;
        return cache.toCamera;
    }
    C3dMatrix transform = placement;
    if (billboard) {
        transform.MakeProduct(transform, BillboardTurn());
        cache.turned = transform;
        transform.AppendTranslate(*billboardAt);
        cache.at = *billboardAt;
        cache.turnBits = turnBits;
    }
    transform.MakeProduct(transform, m_viewMatrix);
    cache.toCamera = transform;
    cache.placement = placement;
    cache.viewMatrix = m_viewMatrix;
    cache.billboard = billboard;
    cache.made = true;
    return cache.toCamera;
}

namespace {

// Row `row` of C3dMatrix::MakeProduct of each lane's matrix, whose row is
// x, y, z, with the matrix whose entries `b` holds in every lane, term for
// term: a row of the product takes only the same row of the lane's matrix.
__attribute__((target("avx2"), always_inline)) inline void RowWith(__m256& x, __m256& y, __m256& z,
                                                                   const float (&b)[12][8], int row) {
    const __m256 nx = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(x, _mm256_load_ps(b[0])), _mm256_mul_ps(y, _mm256_load_ps(b[3]))),
        _mm256_mul_ps(z, _mm256_load_ps(b[6])));
    const __m256 ny = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(x, _mm256_load_ps(b[1])), _mm256_mul_ps(y, _mm256_load_ps(b[4]))),
        _mm256_mul_ps(z, _mm256_load_ps(b[7])));
    const __m256 nz = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(x, _mm256_load_ps(b[2])), _mm256_mul_ps(y, _mm256_load_ps(b[5]))),
        _mm256_mul_ps(z, _mm256_load_ps(b[8])));
    x = nx, y = ny, z = nz;
    if (row == 3) {
        x = _mm256_add_ps(x, _mm256_load_ps(b[9]));
        y = _mm256_add_ps(y, _mm256_load_ps(b[10]));
        z = _mm256_add_ps(z, _mm256_load_ps(b[11]));
    }
}

}  // namespace

__attribute__((target("avx2"))) void CView::MakeQuadsToCameraTables(QuadsToCameraTables& out) const {
    const float* turn = &BillboardTurn().m00;
    const float* view = &m_viewMatrix.m00;
    for (size_t e = 0; e < 12; ++e) {
        _mm256_store_ps(out.turn[e], _mm256_broadcast_ss(turn + e));
        _mm256_store_ps(out.view[e], _mm256_broadcast_ss(view + e));
    }
}

const CView::QuadsToCameraTables& CView::RemakeQuadsToCameraTables() const {
    KeptQuadTables& kept = m_quadTables[static_cast<size_t>(draw_worker::Current() + 1)];
    MakeQuadsToCameraTables(kept.tables);
    kept.viewMatrix = m_viewMatrix;
    kept.turnBits = std::bit_cast<uint32_t>(m_rotation);
    kept.made = true;
    return kept.tables;
}

__attribute__((target("avx2"))) void CView::QuadsToCamera(const QuadsToCameraTables& tables,
                                                          const float (&places)[3][kQuadsToCameraAtOnce],
                                                          uint32_t billboards, QuadLanes& lanes) const {
    static_assert(kQuadsToCameraAtOnce == 8, "a quad a lane of eight");
    billboards &= 0xFF;
    const __m256 take = _mm256_castsi256_ps(
        _mm256_cmpgt_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int32_t>(billboards)),
                                            _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128)),
                           _mm256_setzero_si256()));
    // A row at a time: a billboard's row turned (its translation then moved
    // to its place), then every row through the view.
    for (int row = 0; row < 4; ++row) {
        float(*m)[8] = lanes.m;
        __m256 x = _mm256_load_ps(m[3 * row]), y = _mm256_load_ps(m[3 * row + 1]), z = _mm256_load_ps(m[3 * row + 2]);
        if (billboards != 0) {
            __m256 tx = x, ty = y, tz = z;
            RowWith(tx, ty, tz, tables.turn, row);
            if (row == 3) {
                tx = _mm256_add_ps(tx, _mm256_load_ps(places[0]));
                ty = _mm256_add_ps(ty, _mm256_load_ps(places[1]));
                tz = _mm256_add_ps(tz, _mm256_load_ps(places[2]));
            }
            if (billboards == 0xFF) {
                x = tx, y = ty, z = tz;
            } else {
                x = _mm256_blendv_ps(x, tx, take);
                y = _mm256_blendv_ps(y, ty, take);
                z = _mm256_blendv_ps(z, tz, take);
            }
        }
        RowWith(x, y, z, tables.view, row);
        _mm256_store_ps(m[3 * row], x);
        _mm256_store_ps(m[3 * row + 1], y);
        _mm256_store_ps(m[3 * row + 2], z);
    }
}

void CView::EaseToTargets() {
    m_targetRotation = WrapDegrees(m_targetRotation, 0.0f);
    // The short way round: from 10 towards 350 is -20 degrees, not +340.
    const float d = WrapDegrees(m_targetRotation - m_rotation, -180.0f);
    m_rotation = WrapDegrees(m_rotation + d / kEasing, 0.0f);
    m_latitude += (m_targetLatitude - m_latitude) / kEasing;
    m_distance += (m_targetDistance - m_distance) / kEasing;
    if (g_isFixedCamera == 0) {
        m_lookAt.x += (m_targetLookAt.x - m_lookAt.x) / kEasing;
        m_lookAt.y += (m_targetLookAt.y - m_lookAt.y) / kEasing;
        m_lookAt.z += (m_targetLookAt.z - m_lookAt.z) / kEasing;
    } else {
        m_lookAt = m_targetLookAt;
    }

    // Sprites are drawn flat on the screen; these pairs stretch them to the
    // camera's pitch and distance.
    const int32_t l = -WholeDegrees(m_latitude);
    const float sinL = SinDeg(l);
    const float cosL = CosDeg(l);
    if (g_renderer && g_renderer->m_heightRatio != 0.0f) {
        const float heightRatio = g_renderer->m_heightRatio;
        g_spriteScale[0] = g_baseSpriteScale * sinL / cosL / heightRatio;
        g_spriteScale[1] = g_baseSpriteScale * cosL / sinL / heightRatio;
    }
    g_distanceScale[0] = (300.0f / m_distance) * (sinL / SinDeg(45) * 0.000009f);
    g_distanceScale[1] = (300.0f / m_distance) * 0.000036f;
}

void CView::ApplyShake() {
    if (!m_shakeActive) return;
    // Elapsed time, safe across the wrap of the millisecond clock.
    if (platform::timeGetTime() - m_shakeStart >= m_shakeDuration) {
        m_lookAt = m_targetLookAt;
        m_latitude = m_targetLatitude;
        m_distance = m_targetDistance;
        m_shakeActive = 0;
        return;
    }
    if (!m_shakeStepPending) return;
    m_shakeStepPending = false;
    const int32_t r = WholeDegrees(m_rotation);
    const float r1 = ShakeJolt(10);
    const float r2 = ShakeJolt(10);
    const float r3 = ShakeJolt(10);
    const float r4 = ShakeJolt(15);
    m_lookAt.x += CosDeg(r) * (r1 + m_shakeLookAt * m_shakeSign[0]);
    m_lookAt.z -= SinDeg(r) * (r2 + m_shakeLookAt * m_shakeSign[0]);
    m_shakeSign[0] = -m_shakeSign[0];
    m_distance += r3 + m_shakeDistance * m_shakeSign[1];
    m_shakeSign[1] = -m_shakeSign[1];
    m_latitude += r4 + m_shakeLatitude * m_shakeSign[2];
    m_shakeSign[2] = -m_shakeSign[2];
}

void CView::BuildMatrices(const C3dAttr* ground) {
    C3dMatrix rotation;
    rotation.MakeXRotation(DegreesToRadians(m_latitude));
    rotation.AppendYRotation(DegreesToRadians(m_rotation));
    // The eye sits `distance` back along the rotated z axis.
    m_eye = m_lookAt + rotation.TransformDirection({0.0f, 0.0f, -m_distance});
    if (ground) {
        const float h = ground->GetHeight(m_eye.x, m_eye.z);
        if (m_eye.y > h) m_eye.y = h;  // never below the ground
    }
    m_viewMatrix.MakeLookAt(m_eye, m_lookAt, m_up);
    m_inverseMatrix.MakeInverse(m_viewMatrix);
    if (g_renderer) g_renderer->SetViewPoint(&m_eye, &m_lookAt, &m_up);
}

void CView::Follow(const C3dVector* target, const C3dAttr* ground) {
    if (target) m_targetLookAt = *target;
    EaseToTargets();
    ApplyShake();
    BuildMatrices(ground);
}
