/*
 * Turns a tree of model resources into a matching tree of nodes and poses it for a given time.
 * Create copies the tracks, builds the children recursively and sizes the per-face arrays. Animate
 * then rebuilds each node's matrix relative to its parent, and GetBound multiplies these matrices
 * down the tree, so its box reflects the latest Animate.
 */
#include "3dlib/node.h"

#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/mesh.h"
#include "resource/modelres.h"

C3dVector NormalizeOrZero(const C3dVector& v) {
    const float length = std::sqrt(Dot(v, v));
    // The negated test also catches NaN. Components too large to square, such as 1e20, give an
    // infinite length and therefore the zero vector.
    if (!(length > 0.0f) || !std::isfinite(length)) return {};
    return {v.x / length, v.y / length, v.z / length};
}

// Only ever grows the box, so the caller must seed mn and mx, for instance with mn above mx for an
// empty one.
void WidenBox(C3dVector& mn, C3dVector& mx, const C3dVector& p) {
    mn.x = std::min(mn.x, p.x);
    mn.y = std::min(mn.y, p.y);
    mn.z = std::min(mn.z, p.z);
    mx.x = std::max(mx.x, p.x);
    mx.y = std::max(mx.y, p.y);
    mx.z = std::max(mx.z, p.z);
}

C3dNode::C3dNode(C3dActor* owner, C3dNode* parent) : m_owner(owner), m_parent(parent) {}
C3dNode::~C3dNode() = default;

bool C3dNode::Drawable() const { return m_mesh && !m_textures.empty(); }

void C3dNode::TakeResource(const C3dNodeRes& res) {
    m_name = res.name;
    // The node borrows this mesh without owning it, so the resource must outlive the node.
    const C3dMesh* mesh = res.mesh.get();
    // The projected-vertex buffers hold kMaxNodePoints points; a larger mesh
    // is left out whole rather than drawn in part.
    if (mesh && mesh->PointCount() <= kMaxNodePoints && mesh->FaceCount() <= kMaxNodeFaces)
        m_mesh = mesh;
    m_textures.insert(m_textures.end(), res.textures.begin(), res.textures.end());
    m_opacity = static_cast<float>(res.alpha) / 255.0f;
}

// Sizes come from m_mesh, so this runs after TakeResource; a node without a mesh gets empty
// arrays.
void C3dNode::SizeFaceRecords() {
    const size_t faces = m_mesh ? m_mesh->faces.size() : 0;
    m_faces.assign(faces, C3dFaceDraw{});
    m_groundColours.assign(faces * 9, 0);
}

// Searches depth first, the node before its children, so with duplicate names the first in that
// order wins.
C3dNode* C3dNode::FindByName(const std::string& name) {
    if (m_name == name) return this;
    for (auto& child : m_children)
        if (C3dNode* found = child->FindByName(name)) return found;
    return nullptr;
}

void C3dNode::GetBound(C3dVector& mn, C3dVector& mx, const C3dMatrix& parent) const {
    C3dMatrix m;
    // The node's own matrix comes first, then the parent's. A node without a mesh still passes the
    // product on to its children.
    m.MakeProduct(m_animMatrix, parent);
    if (m_mesh) {
        for (const C3dVector& point : m_mesh->points) WidenBox(mn, mx, m.TransformPoint(point));
    }
    for (const auto& child : m_children) child->GetBound(mn, mx, m);
}

// Version 1.

void C3dNodeV1::Create(const C3dNodeRes& base) {
    TakeResource(base);
    // A resource of another type gives null here: the tracks then stay as they are, but name, mesh
    // and children are still taken.
    const auto* res = dynamic_cast<const C3dNodeResV1*>(&base);
    if (res) {
        if (m_scaleKeys.empty())
            AddScaleKey(m_scaleKeys, 0, res->scale.x, res->scale.y, res->scale.z, 1.0f, 0.0f, 0.0f, 0.0f);
        m_rotKeys = res->rotKeys;
        // Without a rotation track, the resource's fixed rotation becomes a single key at time 0;
        // position works the same way.
        if (m_rotKeys.empty())
            AddRotKeyAxisAngle(m_rotKeys, 0, res->rotationAxis.x, res->rotationAxis.y, res->rotationAxis.z,
                               res->rotationAngle);
        m_posKeys = res->posKeys;
        if (m_posKeys.empty()) AddPosKey(m_posKeys, 0, res->position.x, res->position.y, res->position.z);
    }
    for (const C3dNodeRes* childRes : base.children) {
        auto child = std::make_unique<C3dNodeV1>(m_owner, this);
        child->Create(*childRes);
        m_children.push_back(std::move(child));
    }
    SizeFaceRecords();
}

void C3dNodeV1::Animate(double t) {
    const int32_t ti = TruncToInt32(t);
    C3dMatrix p, r, s;
    EvalPositionV1(m_posKeys, ti, p);
    EvalRotationV1(m_rotKeys, ti, r);
    EvalScaleV1(m_scaleKeys, ti, s);
    // Scale, then rotation, then position, so the position is neither scaled nor turned: with
    // scale 2 and position 5, x = 1 goes to 7, whereas moving first would give 12.
    m_animMatrix.MakeProduct(s, r);
    m_animMatrix.MakeProduct(m_animMatrix, p);
    for (auto& child : m_children) child->Animate(t);
}

// Version 2.

void C3dNodeV2::Create(const C3dNodeRes& base) {
    m_name = base.name;
    const auto* res = dynamic_cast<const C3dNodeResV2*>(&base);
    if (res) m_fileMatrix = res->transform;
    // Taking out the parent's file matrix makes the base matrix relative to the parent: a parent
    // at tx = 10 and a child at tx = 12 give 2. The parent sets its m_fileMatrix before creating
    // its children, which this relies on.
    if (const auto* parent = dynamic_cast<const C3dNodeV2*>(m_parent)) {
        C3dMatrix inverse;
        inverse.MakeInverse(parent->m_fileMatrix);
        m_baseMatrix.MakeProduct(m_fileMatrix, inverse);
    } else {
        m_baseMatrix = m_fileMatrix;
    }
    if (res) {
        m_scaleKeys = res->scaleKeys;
        m_rotKeys = res->rotKeys;
        m_posKeys = res->posKeys;
        m_texChannels = res->texAnims;
    }
    m_texTransforms.clear();
    // One transform per channel entry, in the same order, because Animate pairs the two by
    // position.
    for (const auto& entry : m_texChannels) m_texTransforms.emplace_back(entry.first, C3dTexTransform{});
    for (const C3dNodeRes* childRes : base.children) {
        auto child = std::make_unique<C3dNodeV2>(m_owner, this);
        child->Create(*childRes);
        m_children.push_back(std::move(child));
    }
    TakeResource(base);
    SizeFaceRecords();
}

void C3dNodeV2::Animate(double t) {
    const float tf = static_cast<float>(t);
    // The order of these steps matters: the rotation multiplies what the scale left, and the
    // position replaces only the translation.
    m_animMatrix.MakeIdentity();
    EvalScaleV2(m_scaleKeys, tf, m_animMatrix);
    EvalRotationV2(m_rotKeys, tf, m_baseMatrix, m_animMatrix);
    EvalPositionV2(m_posKeys, tf, m_baseMatrix, m_animMatrix);
    // m_texTransforms follows m_texChannels entry for entry (both ascending).
    size_t i = 0;
    for (const auto& [index, channels] : m_texChannels) {
        C3dTexTransform& x = m_texTransforms[i++].second;
        // Channels without keys keep these defaults: with only channel 0 at 0.25, the result is
        // 0.25, 0, 1, 1, 0.
        float values[kTexChannelCount] = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
        EvalTexChannels(channels, tf, values);
        x = {values[0], values[1], values[2], values[3], values[4]};
    }
    for (auto& child : m_children) child->Animate(t);
}
