#pragma once
// The game's camera: follows the local player with a look-at point, a
// latitude (pitch), a rotation around the vertical axis and a distance, eases
// each towards its target every logic step, shakes on request, keeps the eye
// above the ground, and every frame draws what of the world it sees.
// Angles are degrees; y grows downwards (a smaller y is higher).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/viewfrustum.h"
#include "base/drawworker.h"

class C3dAttr;
class CGameObject;
class CWorld;

// Non-zero: the look-at point follows the player without easing (an option
// saved under this name).
extern int32_t g_isFixedCamera;
// The distance scale pair, recomputed by every easing step for the sprite
// drawing of the game objects (the sprite scale pair is g_spriteScale).
extern float g_distanceScale[2];

class CView {
public:
    CView() = default;
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual void ResetCamera();
    // Called by the game mode just before it deletes the view.
    virtual void Exit() {}
    // Culls and draws the world; once per frame.
    virtual void OnProcess();
    // Follows the player, eases, shakes and builds the matrices; once per
    // logic step, after the world's objects moved.
    virtual void BuildViewMatrix();

    // Duration code 0 is 650 ms, 1 is 200 ms, any other code that many ms.
    void StartShake(int32_t active, int32_t durationCode, float lookAtAmplitude, float distanceAmplitude,
                    float latitudeAmplitude);
    void SetShakeAmplitude(float lookAt, float distance, float latitude);
    void AddTargetRotation(float degrees) { m_targetRotation += degrees; }
    // The up direction every later view matrix is built with.
    void SetUpVector(float x, float y, float z) {
        m_up.x = x;
        m_up.y = y;
        m_up.z = z;
    }
    void GetViewDirection(C3dVector& out) const;
    // The turn about the vertical axis by m_rotation that billboards take.
    // Every quad of every effect asks for it, so it is made once for each
    // rotation the camera takes instead of from sine and cosine each time.
    const C3dMatrix& BillboardTurn() const;
    // The matrix taking a quad's corners into camera space: `placement`,
    // then, for a billboard (billboardAt set), the turn above and the move to
    // *billboardAt, then the view matrix. Most quads of an effect share all
    // of these, so the last product is kept and handed out again while its
    // inputs are the same bit for bit; the result is exactly the fresh one.
    const C3dMatrix& QuadToCamera(const C3dMatrix& placement, const C3dVector* billboardAt) const;
    // QuadToCamera of eight quads at once (QuadsToCamera below), made with
    // AVX2 a quad a lane, each product term for term as QuadToCamera makes
    // it, so each matrix is the one QuadToCamera hands out, to the bit. Only
    // where the processor has AVX2 (the renderer's wide vertex building);
    // the kept product is neither read nor written.
    static constexpr size_t kQuadsToCameraAtOnce = 8;
    // What every batch of QuadsToCamera multiplies by, the billboards' turn
    // and the view matrix, each entry (m00, m01, m02, m10, ..., tz) in all
    // eight lanes: made once for a run of batches drawn while the camera
    // stands, so the products read them where they lie and hold nothing but
    // the quads' own entries in registers.
    struct QuadsToCameraTables {
        alignas(32) float turn[12][kQuadsToCameraAtOnce];
        alignas(32) float view[12][kQuadsToCameraAtOnce];
    };
    void MakeQuadsToCameraTables(QuadsToCameraTables& out) const;
    // The tables of the view as it stands now, kept for the calling thread
    // (one set for each worker of a split pass, one for a thread drawing for
    // none) and made again only when the view matrix or the camera's turn
    // is not, to the bit, what they were made of: a drawer of a few quads
    // at a time then pays no more than that comparison for them.
    const QuadsToCameraTables& QuadsToCameraTablesOfNow() const {
        const KeptQuadTables& kept = m_quadTables[static_cast<size_t>(draw_worker::Current() + 1)];
        if (kept.made && std::bit_cast<uint32_t>(m_rotation) == kept.turnBits &&
            std::memcmp(&m_viewMatrix, &kept.viewMatrix, sizeof m_viewMatrix) == 0) [[likely]]
            return kept.tables;
        return RemakeQuadsToCameraTables();
    }
    // Eight transforms a lane each: entry e of quad i at m[e][i], the
    // entries in a matrix's order.
    struct QuadLanes {
        alignas(32) float m[12][kQuadsToCameraAtOnce];
    };
    // QuadsToCamera through tables made of this view at its camera of now,
    // in lanes: `lanes` holds placement i in lane i (quad_lanes::
    // PlacementsInLanes) and is left holding its transform, the same matrix
    // to the bit; places[k][i] is coordinate k of billboard i's place. For a
    // drawer that reads its quads' placements and takes each quad's entries
    // from its lane.
    void QuadsToCamera(const QuadsToCameraTables& tables, const float (&places)[3][kQuadsToCameraAtOnce],
                       uint32_t billboards, QuadLanes& lanes) const;
    void SetWorld(CWorld* world) { m_world = world; }
    CWorld* GetWorld() const { return m_world; }

    // The steps of BuildViewMatrix, for a target and ground given directly.
    // Without a target the camera keeps its last one; without ground the eye
    // is not clamped.
    void Follow(const C3dVector* target, const C3dAttr* ground);
    void EaseToTargets();
    void ApplyShake();
    void BuildMatrices(const C3dAttr* ground);
    // Draws the models of a visible leaf that were not drawn this frame, then
    // its ground cells (clipped when the leaf is only partly visible).
    void DrawLeafModels(const CWorldTreeNode& leaf, bool partly, int32_t frame);
    // The world's game objects, those that allow it on the renderer's
    // workers. With leaveLastRun, a run of such objects at the list's end is
    // left in m_workerRun (its costs beside it) for the caller to draw next,
    // split with what follows it.
    void DrawGameObjects(bool leaveLastRun = false);
    // Draws objects [begin, end) of m_workerRun, each a few ahead fetched
    // while one draws; timed, each one's drawing is timed for the next
    // pass's split.
    void DrawWorkerRun(size_t begin, size_t end, bool timed);
    // After an object joined m_workerRun: a run long enough to be split
    // opens a split, and the objects gathered since the last share are
    // handed over as a share once they make one, so the workers draw the
    // run's first objects while the walk gathers the rest.
    void GrowWorkerRun();
    // Hands over the objects of m_workerRun not yet handed over (in a few
    // shares by their costs), keeping `keep` shares of the split for what
    // follows.
    void HandOverRestOfRun(size_t keep);
    // Draws m_workerRun: its open split is closed and joined (or it is
    // split over the workers when long enough, or drawn here), and empties
    // it. With keepOpen, an open split is left open with the whole run
    // handed over, for what follows to be handed over into it too.
    void FlushWorkerRun(bool keepOpen = false);

    // Shake.
    float m_shakeLookAt = 0.0f;
    float m_shakeDistance = 0.0f;
    float m_shakeLatitude = 0.0f;
    int32_t m_shakeActive = 0;
    uint32_t m_shakeStart = 0;
    uint32_t m_shakeDuration = 0;
    // The current (eased) camera.
    C3dVector m_lookAt;
    float m_latitude = 0.0f;
    float m_rotation = 0.0f;
    float m_distance = 0.0f;
    // What the game mode and the player ask for.
    C3dVector m_targetLookAt;
    float m_targetLatitude = 0.0f;
    float m_targetRotation = 0.0f;
    float m_targetDistance = 0.0f;
    C3dVector m_eye;
    C3dVector m_up;
    C3dMatrix m_viewMatrix;     // world to camera
    C3dMatrix m_inverseMatrix;  // camera to world
    CViewFrustum m_frustum;
    // The game objects of the run being drawn on workers. The workers read
    // it while the walk adds to it: it is reserved for all the world's
    // objects first, so it never moves.
    std::vector<CGameObject*> m_workerRun;
    std::vector<uint32_t> m_workerCosts;  // beside it: each one's last draw cost
    size_t m_runHandedOver = 0;   // the objects of the run handed over to the open split
    size_t m_runSharesHanded = 0;  // and in how many shares, as the walk found them
    uint64_t m_runPendingCost = 0;  // the costs of those gathered since
    uint64_t m_runShareCost = 0;  // what a share of the run is made of (costs), this pass
    size_t m_runShareItems = 0;   // or how many objects, before any split was handed over
    std::function<void(size_t begin, size_t end)> m_drawRunShare;  // a share of the run, timed

private:
    CWorld* m_world = nullptr;  // not owned
    // The shake alternates each jolt's direction; the alternation carries on
    // from step to step and from one shake to the next.
    float m_shakeSign[3] = {1.0f, 1.0f, 1.0f};
    // Set by every drawn frame and used up by the first shake step after it,
    // so a shake advances at most once per frame however many logic steps run.
    bool m_shakeStepPending = false;
    // BillboardTurn's matrix and the rotation (its bits, so that a NaN or a
    // negative zero is kept apart) it was made for.
    mutable C3dMatrix m_billboardTurn;
    mutable uint32_t m_billboardTurnBits = 0;
    mutable bool m_billboardTurnMade = false;
    // QuadToCamera's last product and its inputs (the turn by its rotation's
    // bits; the position and turn only for a billboard). One for each worker
    // of a drawing pass split over workers, and one for a thread drawing for
    // none: each worker keeps its own effects' last product. Apart by cache
    // lines, as each is written by its own thread.
    struct alignas(64) QuadCache {
        C3dMatrix toCamera;
        // For a billboard: the placement turned, before the move to `at`.
        // Quads of one placement at many places (a cloud of particles)
        // share its rotation rows: only the translation row is made again.
        C3dMatrix turned;
        C3dMatrix placement;
        C3dMatrix viewMatrix;
        C3dVector at;
        uint32_t turnBits = 0;
        bool billboard = false;
        bool made = false;
    };
    mutable std::array<QuadCache, draw_worker::kMostWorkers + 1> m_quadCaches;
    // QuadsToCameraTablesOfNow's tables and what they were made of, a set
    // for each worker as the kept products are.
    struct alignas(64) KeptQuadTables {
        QuadsToCameraTables tables;
        C3dMatrix viewMatrix;
        uint32_t turnBits = 0;
        bool made = false;
    };
    mutable std::array<KeptQuadTables, draw_worker::kMostWorkers + 1> m_quadTables;
    // QuadsToCameraTablesOfNow's tables for the calling thread, made of the
    // view as it stands.
    const QuadsToCameraTables& RemakeQuadsToCameraTables() const;
};
