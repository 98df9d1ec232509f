#pragma once
// Animated models (".rsx"): a tree of nodes whose vertices, and optionally
// texture coordinates, are stored once per animation frame.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/mesh.h"
#include "resource/res.h"

class C3dAnimModelRes;
class CTexture;

struct C3dAnimNodeRes {
    C3dAnimNodeRes() = default;
    // Gives back the node's texture uses.
    ~C3dAnimNodeRes();
    C3dAnimNodeRes(const C3dAnimNodeRes&) = delete;
    C3dAnimNodeRes& operator=(const C3dAnimNodeRes&) = delete;

    std::string name;
    std::string parentName;  // empty for a root
    C3dAnimModelRes* model = nullptr;
    C3dAnimNodeRes* parent = nullptr;
    std::vector<C3dAnimNodeRes*> children;  // owned by the model's node list
    int32_t vertexCount = 0;                // per frame
    int32_t tvertCount = 0;                 // per texture-coordinate array
    int32_t sharedTVerts = 0;               // non-zero: only frame 0 has texture coordinates
    std::vector<C3dVector> vertices;        // frame after frame, vertexCount each
    std::vector<C3dTVert> tverts;           // one array, or one per frame
    std::vector<std::array<uint8_t, 24>> faces;  // stored as read
    std::vector<std::string> textureNames;
    // The texture manager's textures of the names, one use held on each
    // (empty without a texture manager).
    std::vector<CTexture*> textures;

    int32_t FaceCount() const { return static_cast<int32_t>(faces.size()); }
    int32_t TextureCount() const { return static_cast<int32_t>(textureNames.size()); }
    // The vertices of a frame (empty outside the frames).
    std::span<const C3dVector> FrameVertices(int32_t frame) const;
    // The texture coordinates of a frame: with shared coordinates only frame
    // 0 has them.
    std::span<const C3dTVert> FrameTVerts(int32_t frame) const;

private:
    friend class C3dAnimModelRes;
    int32_t frameCount_ = 0;
};

class C3dAnimModelRes : public CResOf<C3dAnimModelRes> {
public:
    static constexpr uint32_t kNodeMarker = 0x12345678;

    C3dAnimModelRes();
    ~C3dAnimModelRes();

    std::vector<std::unique_ptr<C3dAnimNodeRes>> nodes;
    std::vector<std::string> rootNames;
    int32_t headerA = 2;
    int32_t frameCount = 0;
    int32_t headerB = 0;
    float headerC = 1.0f;
    float headerD[3] = {0, 0, 0};
    int32_t headerE = 255;

    // Reads an animated model. A node record not framed by its two markers,
    // or cut short, shows "data corrupt" and fails the load; the nodes read
    // before it stay until Reset.
    bool Load(const char* path) override;
    bool Parse(std::span<const uint8_t> data);
    void Reset() override;
};
