#pragma once
// The nodes of a placed model: a named transform relative to its parent with
// the mesh and textures of its resource node, its keyframe tracks and the
// colours of its face corners after lighting. Every frame a node projects its
// triangles and hands them to the renderer. C3dNodeV1 serves models of file
// version 1, C3dNodeV2 those of version 2.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/keytrack.h"
#include "3dlib/matrix.h"

class C3dActor;
class C3dMesh;
class C3dNodeRes;
class CTexture;
struct TLVertex;

// The most points and faces a node mesh may have: the projected-vertex
// buffers hold this many points. Larger meshes are refused.
inline constexpr int32_t kMaxNodePoints = 30000;
inline constexpr int32_t kMaxNodeFaces = 30000;

// The ground colour under a world point (x, y, z) as three bytes, red, green,
// blue; (255, 255, 255) outside the ground. The world passes its ground's
// cell colour lookup when it lights a model; without one every corner counts
// as outside the ground.
using GroundColourFn = std::function<void(float x, float y, float z, int32_t (&rgb)[3])>;

// Unit length, or the zero vector for a vector without direction (the
// normal of a zero-area face, an axis scaled to nothing).
C3dVector NormalizeOrZero(const C3dVector& v);
// Widens the box [mn, mx] to hold p.
void WidenBox(C3dVector& mn, C3dVector& mx, const C3dVector& p);

// What drawing does with one face, worked out once when the node is lit.
struct C3dFaceDraw {
    uint32_t color[3] = {0, 0, 0};  // ARGB per corner
    float uv[3][2] = {};            // (u, v) per corner
};

struct C3dTexTransform {
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    float rotation = 0.0f;  // radians about (0.5, 0.5)
};

class C3dNode {
public:
    C3dNode(C3dActor* owner, C3dNode* parent);
    virtual ~C3dNode();
    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;

    virtual void Create(const C3dNodeRes& res) { (void)res; }
    virtual void Animate(double t) { (void)t; }
    virtual void Render(const C3dMatrix& parent, bool mirrored, bool cull) {
        (void)parent, (void)mirrored, (void)cull;
    }

    // This node or the first match below it, depth first, children in order.
    C3dNode* FindByName(const std::string& name);
    // Widens [min, max] by every mesh point of this subtree.
    void GetBound(C3dVector& min, C3dVector& max, const C3dMatrix& parent) const;
    // Corner colours and texture coordinates of every face of the subtree,
    // and their sums with the ground colour under each corner.
    void SetLight(const C3dMatrix& parent, const C3dVector& direction, const C3dVector& diffuse,
                  const C3dVector& ambient, int32_t shadeType, const GroundColourFn& ground);
    void AddGroundColour(const C3dMatrix& node, const GroundColourFn& ground);

    // True when the node has faces to draw: a mesh within the limits and at
    // least one texture (a face's texture index is taken modulo their count).
    bool Drawable() const;

    std::string m_name;
    C3dActor* m_owner = nullptr;
    C3dNode* m_parent = nullptr;
    std::vector<std::unique_ptr<C3dNode>> m_children;
    const C3dMesh* m_mesh = nullptr;  // the resource's; null when refused
    C3dMatrix m_animMatrix;           // relative to the parent, at the current time
    std::vector<CTexture*> m_textures;
    float m_opacity = 1.0f;
    std::vector<C3dFaceDraw> m_faces;
    std::vector<int32_t> m_groundColours;  // nine per face: rgb of corners 0, 1, 2

protected:
    // Takes the resource node's name, mesh (unless past the limits),
    // textures and opacity, and sizes the per-face records.
    void TakeResource(const C3dNodeRes& res);
    void SizeFaceRecords();
    // The texture a face's index draws with; the node must be drawable.
    CTexture* TextureOf(uint16_t index) const { return m_textures[index % m_textures.size()]; }

    // The shared drawing walk: projects into `buffer`, reserves vertices,
    // culls, copies, colours and submits the runs. Version 2 passes its
    // texture transforms.
    struct DrawStyle {
        bool frontIsNegative = false;  // version 2 winding
        bool twoSidedOnlyAtOne = false;  // version 2: two-sided when the flag is exactly 1
    };
    void DrawFaces(const C3dMatrix& m, bool mirrored, bool cull, TLVertex* buffer, const DrawStyle& style,
                   const std::vector<std::pair<int32_t, C3dTexTransform>>* texTransforms) const;
};

class C3dNodeV1 : public C3dNode {
public:
    using C3dNode::C3dNode;
    void Create(const C3dNodeRes& res) override;
    void Animate(double t) override;
    void Render(const C3dMatrix& parent, bool mirrored, bool cull) override;

    std::vector<C3dScaleKey> m_scaleKeys;
    std::vector<C3dRotKey> m_rotKeys;
    std::vector<C3dPosKey> m_posKeys;
};

class C3dNodeV2 : public C3dNode {
public:
    using C3dNode::C3dNode;
    void Create(const C3dNodeRes& res) override;
    void Animate(double t) override;
    void Render(const C3dMatrix& parent, bool mirrored, bool cull) override;

    C3dMatrix m_fileMatrix;
    C3dMatrix m_baseMatrix;  // the file matrix relative to the parent's
    std::vector<C3dVecKey> m_scaleKeys;
    std::vector<C3dRotKey> m_rotKeys;
    std::vector<C3dVecKey> m_posKeys;
    std::map<int32_t, C3dTexChannelMap> m_texChannels;  // by texture index
    // The transforms at the current time, by ascending texture index: one
    // entry per entry of m_texChannels, made once so animating allocates
    // nothing.
    std::vector<std::pair<int32_t, C3dTexTransform>> m_texTransforms;
};

// The version's shared projected-vertex buffer of kMaxNodePoints entries,
// made on first use; drawing on the main thread only.
TLVertex* NodeVertexBufferV1();
TLVertex* NodeVertexBufferV2();
