#include "3dlib/instance.h"

#include <algorithm>
#include <cmath>

#include "3dlib/mesh.h"
#include "resource/modelres.h"

namespace {
float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }
}  // namespace

C3dActor::C3dActor() = default;
C3dActor::~C3dActor() = default;

bool C3dActor::Create(C3dModelRes* res) {
    if (!res || res->majorVersion != Version()) return false;
    m_res = res;
    m_shadeType = res->shadeType;
    UpdateBound();
    return true;
}

void C3dActor::StartWorldMatrix() { m_worldMatrix.MakeTranslate(m_centreOffset.x, m_centreOffset.y, m_centreOffset.z); }

void C3dActorV2::StartWorldMatrix() {
    m_worldMatrix.MakeIdentity();
    m_worldMatrix.m11 = -1.0f;
}

void C3dActor::BuildWorldMatrix() {
    StartWorldMatrix();
    m_worldMatrix.AppendScale(m_scale[0], m_scale[1], m_scale[2]);
    m_worldMatrix.AppendYRotation(Radians(m_rotation[1]));
    m_worldMatrix.AppendXRotation(Radians(m_rotation[0]));
    m_worldMatrix.AppendZRotation(Radians(m_rotation[2]));
    m_worldMatrix.AppendTranslate(m_position);
}

void C3dActor::UpdateMatrix() {
    BuildWorldMatrix();
    m_inverseWorldMatrix.MakeInverse(m_worldMatrix);
    m_matrixDirty = false;
}

void C3dActor::UpdateBound() {
    C3dVector lo{100000, 100000, 100000};
    C3dVector hi{-100000, -100000, -100000};
    if (m_res) {
        for (const auto& node : m_res->nodes) {
            if (!node || !node->mesh) continue;
            for (const C3dVector& p : node->mesh->points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
    }
    if (Version() == 1) m_centreOffset = {-(lo.x + hi.x) / 2, -hi.y, -(lo.z + hi.z) / 2};
    BuildWorldMatrix();
    m_boundMin = {100000, 100000, 100000};
    m_boundMax = {-100000, -100000, -100000};
    for (int i = 0; i < 8; ++i) {
        const C3dVector corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const C3dVector w = m_worldMatrix.TransformPoint(corner);
        m_worldCorners[i] = w;
        m_boundMin = {std::min(m_boundMin.x, w.x), std::min(m_boundMin.y, w.y), std::min(m_boundMin.z, w.z)};
        m_boundMax = {std::max(m_boundMax.x, w.x), std::max(m_boundMax.y, w.y), std::max(m_boundMax.z, w.z)};
    }
    m_obb.centre = (m_worldMatrix.TransformPoint(lo) + m_worldMatrix.TransformPoint(hi)) * 0.5f;
    m_obb.halfExtent[0] = std::fabs((hi.x - lo.x) * m_scale[0]) / 2;
    m_obb.halfExtent[1] = std::fabs((hi.y - lo.y) * m_scale[1]) / 2;
    m_obb.halfExtent[2] = std::fabs((hi.z - lo.z) * m_scale[2]) / 2;
    C3dMatrix axes;
    axes.MakeScale(m_scale[0], m_scale[1], m_scale[2]);
    axes.AppendYRotation(Radians(m_rotation[1]));
    axes.AppendXRotation(Radians(m_rotation[0]));
    axes.AppendZRotation(Radians(m_rotation[2]));
    m_obb.axis[0] = Normalize({axes.m00, axes.m01, axes.m02});
    m_obb.axis[1] = Normalize({axes.m10, axes.m11, axes.m12});
    m_obb.axis[2] = Normalize({axes.m20, axes.m21, axes.m22});
    m_matrixDirty = true;
}

void C3dActor::SetLight(const C3dVector&, const C3dVector&, const C3dVector&) {
    if (m_matrixDirty) UpdateMatrix();
}

void C3dActor::SetAnimSpeed(float speed) { m_animSpeed = speed / 3; }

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

std::unique_ptr<C3dActor> MakeModelInstance(const C3dModelRes& res) {
    if (res.majorVersion == 1) return std::make_unique<C3dActorV1>();
    if (res.majorVersion == 2) return std::make_unique<C3dActorV2>();
    return nullptr;
}
