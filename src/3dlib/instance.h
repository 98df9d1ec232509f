#pragma once
// A model instance: one placed copy of a static or animated model (buildings,
// trees, props, the sky box). The model resource holds the shared data; the
// instance holds the placement, the world matrix and its inverse, the bounds
// the world's tree and the camera use, the tree of nodes with their animated
// matrices and lit colours, and the animation clock. C3dActorV1 serves model
// resources of version 1, C3dActorV2 those of version 2.
//
// Life: construct, CopyVolumeBoxes, SetAnimSpeed, set the mode and the
// placement (SetPosition, SetRotation, SetScale), Create, SetLight; then
// every frame it is seen AnimateFrame and Render.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/geometry.h"
#include "3dlib/matrix.h"
#include "3dlib/node.h"
#include "3dlib/volumebox.h"

class C3dModelRes;

class C3dActor {
public:
    enum : int32_t { ANIM_ONCE = 1, ANIM_LOOP = 2 };

    C3dActor();
    virtual ~C3dActor();
    C3dActor(const C3dActor&) = delete;
    C3dActor& operator=(const C3dActor&) = delete;

    // Builds the nodes from the resource, sets the time to 0 and computes the
    // bounds. False when the resource is not of the instance's version (the
    // instance is then left without nodes).
    virtual bool Create(C3dModelRes* res) {
        (void)res;
        return false;
    }
    virtual void UpdateMatrix();
    virtual void UpdateBound() {}
    // Lights every node once with the map light; `ground` gives the ground
    // colour under a point (see GroundColourFn).
    virtual void SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient,
                          const GroundColourFn& ground = {});
    virtual void SetAnimTime(double t) { (void)t; }
    virtual void AnimateFrame() {}
    // Draws every root node under the world matrix (mirrored when the
    // placement mirrors).
    virtual void Render(const C3dMatrix& view, bool cull);
    // The first node of the name, root by root.
    virtual C3dNode* FindNode(const std::string& name);
    virtual void Pick(const C3dRay& ray);
    virtual void SetAnimSpeed(float speed);

    // Appends a copy of each of the resource's volume boxes; before Create.
    void CopyVolumeBoxes(const std::vector<C3dVolumeBox>& boxes);

    // Placement by the creator; each marks the world matrix for rebuilding.
    void SetPosition(const C3dVector& position);
    void SetRotation(float x, float y, float z);  // degrees
    void SetScale(float x, float y, float z);

    // An odd number of negative scale components: the model draws mirrored.
    bool IsMirrored() const;

    C3dVector m_position;
    float m_rotation[3] = {0.0f, 0.0f, 0.0f};  // degrees about x, y, z
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
    C3dVector m_centreOffset;  // version 1: puts the model's base centre on its origin
    C3dMatrix m_worldMatrix;
    C3dMatrix m_inverseWorldMatrix;
    bool m_matrixDirty = true;
    C3dOBB m_obb;
    C3dVector m_worldCorners[8];  // bit 0 of the index: max x, bit 1: max y, bit 2: max z
    C3dVector m_boundMin;
    C3dVector m_boundMax;
    int32_t m_lastDrawnFrame = 0;  // the renderer frame that drew it last
    uint8_t m_fade = 0;
    std::vector<C3dVolumeBox> m_volumeBoxes;
    int32_t m_animMode = ANIM_LOOP;  // 1 play once and hold, 2 loop, else still
    float m_animSpeed = 0.0f;
    int32_t m_shadeType = 0;  // 0 unlit, 1 flat, 2 smooth

protected:
    // The root nodes of the instance's version, in order.
    virtual size_t RootCount() const { return 0; }
    virtual C3dNode* Root(size_t i) const {
        (void)i;
        return nullptr;
    }
    // World matrix steps before the placement: the centring offset
    // (version 1) or the model's mirrored y axis (version 2).
    virtual void StartWorldMatrix();
    // The world matrix from the placement, without the inverse.
    void BuildWorldMatrix();
    // The model box over every root, then the world corners, the world box,
    // the oriented box and the volume boxes; `centre` computes the centring
    // offset first.
    void ComputeBound(bool centre);
};

class C3dActorV1 : public C3dActor {
public:
    C3dActorV1();
    ~C3dActorV1() override;

    bool Create(C3dModelRes* res) override;
    void UpdateBound() override;
    void SetAnimTime(double t) override;
    void AnimateFrame() override;

    std::unique_ptr<C3dNodeV1> m_root;
    int32_t m_animTime = 0;
    int32_t m_animLength = 0;
    uint32_t m_lastTick = 0;

protected:
    size_t RootCount() const override { return m_root ? 1 : 0; }
    C3dNode* Root(size_t) const override { return m_root.get(); }
};

class C3dActorV2 : public C3dActor {
public:
    C3dActorV2();  // records the start tick
    ~C3dActorV2() override;

    bool Create(C3dModelRes* res) override;
    void UpdateBound() override;
    void SetAnimTime(double t) override;
    void AnimateFrame() override;
    void SetAnimSpeed(float speed) override { m_animSpeed = speed; }

    std::vector<std::unique_ptr<C3dNodeV2>> m_roots;
    float m_framesPerSecond = 0.0f;
    double m_animLengthMs = 0.0;
    uint32_t m_startTick = 0;

protected:
    size_t RootCount() const override { return m_roots.size(); }
    C3dNode* Root(size_t i) const override { return m_roots[i].get(); }
    void StartWorldMatrix() override;
};

// A new instance of the resource's version (1 or 2), else null.
std::unique_ptr<C3dActor> MakeModelInstance(const C3dModelRes& res);
