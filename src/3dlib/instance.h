#pragma once
// A model instance: one placed copy of a static or animated model (buildings,
// trees, props). The model resource holds the shared data; the instance holds
// the placement, the world matrix and its inverse and the bounds the world's
// tree and the camera use. C3dActorV1 serves model resources of version 1,
// C3dActorV2 those of version 2.
//
// Life: construct, CopyVolumeBoxes, SetAnimSpeed, set the mode and the
// placement (SetPosition, SetRotation, SetScale), Create, SetLight.
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/geometry.h"
#include "3dlib/matrix.h"
#include "3dlib/volumebox.h"

class C3dModelRes;

class C3dActor {
public:
    enum : int32_t { ANIM_ONCE = 1, ANIM_LOOP = 2 };

    C3dActor();
    virtual ~C3dActor();
    C3dActor(const C3dActor&) = delete;
    C3dActor& operator=(const C3dActor&) = delete;

    // Computes the bounds from the resource's meshes. False when the resource
    // is not of the instance's version.
    virtual bool Create(C3dModelRes* res);
    virtual void UpdateMatrix();
    virtual void UpdateBound();
    virtual void SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient);
    virtual void SetAnimSpeed(float speed);

    // Appends a copy of each of the resource's volume boxes; before Create.
    void CopyVolumeBoxes(const std::vector<C3dVolumeBox>& boxes);

    // Placement by the creator; each marks the world matrix for rebuilding.
    void SetPosition(const C3dVector& position);
    void SetRotation(float x, float y, float z);  // degrees
    void SetScale(float x, float y, float z);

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
    int32_t m_lastDrawnFrame = 0;
    uint8_t m_fade = 0;
    std::vector<C3dVolumeBox> m_volumeBoxes;
    int32_t m_animMode = ANIM_LOOP;
    float m_animSpeed = 0.0f;
    int32_t m_shadeType = 0;

protected:
    virtual int32_t Version() const = 0;
    // World matrix steps before the placement.
    virtual void StartWorldMatrix();
    void BuildWorldMatrix();
    const C3dModelRes* m_res = nullptr;
};

class C3dActorV1 : public C3dActor {
protected:
    int32_t Version() const override { return 1; }
};

class C3dActorV2 : public C3dActor {
public:
    void SetAnimSpeed(float speed) override { m_animSpeed = speed; }

protected:
    int32_t Version() const override { return 2; }
    void StartWorldMatrix() override;
};

// A new instance of the resource's version (1 or 2), else null.
std::unique_ptr<C3dActor> MakeModelInstance(const C3dModelRes& res);
