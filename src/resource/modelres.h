#pragma once
// Static 3D models: a tree of nodes, each with one triangle mesh, its own
// texture list and its placement. The base class holds what both file
// versions share; C3dModelResV1 (".rsm") and C3dModelResV2 (".rsm2") read
// the two formats.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/keytrack.h"
#include "3dlib/mesh.h"
#include "3dlib/volumebox.h"
#include "resource/res.h"

class ByteReader;
class C3dModelRes;
class CTexture;
class CVideoCache;

class C3dNodeRes {
public:
    virtual ~C3dNodeRes();

    std::string name;
    std::string parentName;  // empty for a root
    C3dModelRes* model = nullptr;
    C3dNodeRes* parent = nullptr;
    std::vector<C3dNodeRes*> children;  // owned by the model's node list
    std::vector<std::string> textureNames;
    // One use of each texture, given back when the node goes; empty while
    // no texture manager exists.
    std::vector<CTexture*> textures;
    std::unique_ptr<C3dMesh> mesh;

    // Appends a texture name and, with a texture manager, its texture.
    void AddTexture(const std::string& textureName);
    uint8_t alpha = 255;
};

class C3dNodeResV1 : public C3dNodeRes {
public:
    C3dVector position;
    C3dVector rotationAxis;
    float rotationAngle = 0.0f;  // radians
    C3dVector scale;
    std::vector<C3dPosKey> posKeys;  // no file fills it
    std::vector<C3dRotKey> rotKeys;
};

class C3dNodeResV2 : public C3dNodeRes {
public:
    C3dMatrix transform;  // stored, not applied to the vertices
    std::vector<C3dVecKey> scaleKeys;
    std::vector<C3dRotKey> rotKeys;
    std::vector<C3dVecKey> posKeys;
    std::map<int32_t, C3dTexChannelMap> texAnims;  // by texture index
};

class C3dModelRes : public CRes {
public:
    C3dModelRes();
    virtual ~C3dModelRes();

    int32_t majorVersion = 0;
    std::vector<std::unique_ptr<C3dNodeRes>> nodes;  // file order
    std::vector<std::string> rootNames;
    std::map<std::string, C3dMesh*> meshByName;  // a later node of a name wins
    std::vector<C3dVolumeBox> volumeBoxes;
    std::string name;
    int32_t shadeType = 0;  // 0 unlit, 1 flat, 2 smooth
    uint8_t alpha = 255;
    std::vector<std::string> videoTextureNames;  // names holding ".bik", texture order

    // Reads the file and keeps the path as the model's name.
    bool Load(const char* path) override;
    virtual bool Parse(std::span<const uint8_t> data) = 0;
    void Reset() override;

    // The first node of that exact name, or null.
    C3dNodeRes* FindNode(const std::string& nodeName) const;
    void ForEachRootName(const std::function<void(const std::string&)>& fn) const;
    // Adds the position of a placed model to every video that its textures
    // show, opening the videos in the world's cache as needed.
    void RegisterVideoPositions(CVideoCache& cache, float x, float y, float z) const;

protected:
    // Links every node to the first node named as its parent; a parent name
    // that matches nothing leaves the node a root.
    void LinkTree();
    // Appends a finished node: sorts the faces by texture index, checks the
    // face indices, computes the normals and records the mesh by name.
    // False (and the node is dropped) when a face names a missing point.
    bool AddNode(std::unique_ptr<C3dNodeRes> node);

    static bool ReadPoints(ByteReader& r, C3dMesh& mesh);
    static bool ReadTVerts(ByteReader& r, C3dMesh& mesh, bool withColor);
    // One face of the fixed record (20 bytes, or 24 with the smoothing group).
    static void ReadFixedFace(ByteReader& r, C3dFace& face, bool withGroup);
};

// "모델파일이 아닙니다. 형식을 다시한번 확인해주세요." (not a model file)
inline constexpr const char* kNotAModelFile =
    "\xB8\xF0\xB5\xA8\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9. \xC7\xFC\xBD\xC4\xC0\xBB "
    "\xB4\xD9\xBD\xC3\xC7\xD1\xB9\xF8 \xC8\xAE\xC0\xCE\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4.";
