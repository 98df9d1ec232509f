/*
 * Places a model instance in the world, computes its bounds and passes lighting, drawing and name
 * searches on to its root nodes. The setters only store values and mark the matrix dirty; SetLight
 * and Render rebuild it with its inverse when they find the mark. Bounds do not follow the
 * setters: they change only when ComputeBound runs, so the placement has to be set before that.
 * The version classes supply the roots through RootCount and Root, and may replace the first step
 * of the world matrix.
 */
#include "3dlib/instance.h"

#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "resource/modelres.h"

namespace {

// Boxes start inside out, the minimum at +100000 and the maximum at -100000, so that the first
// point taken in sets both ends.
constexpr float kBoxStart = 100000.0f;

// The bits of i pick the maximum for x, y and z: i = 5 gives max x, min y, max z.
C3dVector Corner(const C3dVector& mn, const C3dVector& mx, int i) {
    return {(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
}

// The corners of a volume box of half size h, in the order its record keeps.
C3dVector BoxCorner(const float (&h)[3], int i) {
    // The order goes round each z face in turn, unlike the bit order of Corner: index 2 is (+, +,
    // -) here but (min, max, min) there.
    static constexpr signed char kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    return {h[0] * kSigns[i][0], h[1] * kSigns[i][1], h[2] * kSigns[i][2]};
}

}  // namespace

C3dActor::C3dActor() = default;
C3dActor::~C3dActor() = default;

void C3dActor::CopyVolumeBoxes(const std::vector<C3dVolumeBox>& boxes) {
    m_volumeBoxes.insert(m_volumeBoxes.end(), boxes.begin(), boxes.end());
}

void C3dActor::SetPosition(const C3dVector& position) {
    m_position = position;
    m_matrixDirty = true;
}

void C3dActor::SetRotation(float x, float y, float z) {
    m_rotation[0] = x;
    m_rotation[1] = y;
    m_rotation[2] = z;
    m_matrixDirty = true;
}

void C3dActor::SetScale(float x, float y, float z) {
    m_scale[0] = x;
    m_scale[1] = y;
    m_scale[2] = z;
    m_matrixDirty = true;
}

// Chained inequality gives the parity of the negative components: (-1, 1, 1) is mirrored, (-1, -1,
// 1) is not, since two flips make a plain rotation.
bool C3dActor::IsMirrored() const {
    return ((m_scale[1] < 0.0f) != (m_scale[0] < 0.0f)) != (m_scale[2] < 0.0f);
}

void C3dActor::SetAnimSpeed(float speed) { m_animSpeed = speed / 3.0f; }

void C3dActor::Pick(const C3dRay& ray) {
    // Picking models is reserved for fading instances, and the world clears
    // the fade flag of every instance it makes.
    (void)ray;
}

void C3dActor::StartWorldMatrix() {
    m_worldMatrix.MakeTranslate(m_centreOffset.x, m_centreOffset.y, m_centreOffset.z);
}

// The order of the steps is part of the placement: the start step, scale, then turns about y, x
// and z, then the move. Swapping the turns would change the pose of any model tilted about more
// than one axis.
void C3dActor::BuildWorldMatrix() {
    StartWorldMatrix();
    m_worldMatrix.AppendScale(m_scale[0], m_scale[1], m_scale[2]);
    m_worldMatrix.AppendYRotation(DegreesToRadians(m_rotation[1]));
    m_worldMatrix.AppendXRotation(DegreesToRadians(m_rotation[0]));
    m_worldMatrix.AppendZRotation(DegreesToRadians(m_rotation[2]));
    m_worldMatrix.AppendTranslate(m_position);
}

// The matrix, its inverse and the flag change together here; BuildWorldMatrix alone leaves the
// inverse stale.
void C3dActor::UpdateMatrix() {
    BuildWorldMatrix();
    m_inverseWorldMatrix.MakeInverse(m_worldMatrix);
    m_matrixDirty = false;
}

void C3dActor::ComputeBound(bool centre) {
    C3dVector mn{kBoxStart, kBoxStart, kBoxStart};
    C3dVector mx{-kBoxStart, -kBoxStart, -kBoxStart};
    // The identity matrix keeps this box in the model's own space, before any placement.
    for (size_t i = 0; i < RootCount(); ++i) Root(i)->GetBound(mn, mx, C3dMatrix::Identity());

    if (centre) {
        // Moves the middle of x and z and the largest y to the origin: x from 2 to 6 gives an
        // offset of -4, a largest y of 3 gives -3. The matrix is then rebuilt, as it starts with
        // this offset.
        m_centreOffset = {-(mn.x + mx.x) / 2.0f, -mx.y, -(mn.z + mx.z) / 2.0f};
        BuildWorldMatrix();
    } else {
        UpdateMatrix();
    }

    m_boundMin = {kBoxStart, kBoxStart, kBoxStart};
    m_boundMax = {-kBoxStart, -kBoxStart, -kBoxStart};
    // The world box encloses the eight turned corners, so for a rotated model it is looser than
    // the oriented box below.
    for (int i = 0; i < 8; ++i) {
        m_worldCorners[i] = m_worldMatrix.TransformPoint(Corner(mn, mx, i));
        WidenBox(m_boundMin, m_boundMax, m_worldCorners[i]);
    }

    // The midpoint of two opposite corners stays the midpoint under the world matrix, so two
    // transforms are enough.
    m_obb.centre = (m_worldMatrix.TransformPoint(mn) + m_worldMatrix.TransformPoint(mx)) * 0.5f;
    // A negative scale would make the extent negative, hence the absolute value.
    m_obb.halfExtent[0] = std::fabs((mx.x - mn.x) * m_scale[0]) / 2.0f;
    m_obb.halfExtent[1] = std::fabs((mx.y - mn.y) * m_scale[1]) / 2.0f;
    m_obb.halfExtent[2] = std::fabs((mx.z - mn.z) * m_scale[2]) / 2.0f;
    // Scale and turns must follow the order of BuildWorldMatrix, without the move, as axes are
    // directions. The y mirror of version 2 is not needed: it would only reverse an axis, and the
    // box is symmetric about its centre.
    C3dMatrix axes;
    axes.MakeScale(m_scale[0], m_scale[1], m_scale[2]);
    axes.AppendYRotation(DegreesToRadians(m_rotation[1]));
    axes.AppendXRotation(DegreesToRadians(m_rotation[0]));
    axes.AppendZRotation(DegreesToRadians(m_rotation[2]));
    m_obb.axis[0] = NormalizeOrZero({axes.m00, axes.m01, axes.m02});
    m_obb.axis[1] = NormalizeOrZero({axes.m10, axes.m11, axes.m12});
    m_obb.axis[2] = NormalizeOrZero({axes.m20, axes.m21, axes.m22});

    for (C3dVolumeBox& box : m_volumeBoxes) {
        // A volume box turns about x, y, then z, another order than the placement's.
        box.boxMatrix.MakeXRotation(DegreesToRadians(box.rotation[0]));
        box.boxMatrix.AppendYRotation(DegreesToRadians(box.rotation[1]));
        box.boxMatrix.AppendZRotation(DegreesToRadians(box.rotation[2]));
        box.boxMatrix.AppendTranslate(box.position);
        box.inverseBoxMatrix.MakeInverse(box.boxMatrix);
        C3dMatrix toWorld;
        // The left factor applies first: from the box to the model, then to the world.
        toWorld.MakeProduct(box.boxMatrix, m_worldMatrix);
        for (int i = 0; i < 8; ++i) box.worldCorners[i] = toWorld.TransformPoint(BoxCorner(box.halfSize, i));
    }
    // The centring path has rebuilt the matrix without its inverse, so the next user must run
    // UpdateMatrix.
    m_matrixDirty = true;
}

void C3dActor::SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient,
                        const GroundColourFn& ground) {
    if (m_matrixDirty) UpdateMatrix();
    for (size_t i = 0; i < RootCount(); ++i)
        Root(i)->SetLight(m_worldMatrix, direction, diffuse, ambient, m_shadeType, ground);
}

void C3dActor::Render(const C3dMatrix& view, bool cull) {
    if (m_matrixDirty) UpdateMatrix();
    const bool mirrored = IsMirrored();
    C3dMatrix m;
    m.MakeProduct(m_worldMatrix, view);
    for (size_t i = 0; i < RootCount(); ++i) Root(i)->Render(m, mirrored, cull);
}

C3dNode* C3dActor::FindNode(const std::string& name) {
    for (size_t i = 0; i < RootCount(); ++i)
        if (C3dNode* found = Root(i)->FindByName(name)) return found;
    return nullptr;
}

// The type made here has to match the resource, since each version's Create refuses a resource of
// the other class.
std::unique_ptr<C3dActor> MakeModelInstance(const C3dModelRes& res) {
    if (res.majorVersion == 1) return std::make_unique<C3dActorV1>();
    if (res.majorVersion == 2) return std::make_unique<C3dActorV2>();
    return nullptr;
}
