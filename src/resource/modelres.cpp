/*
 * Holds the parts of model loading that do not depend on the file version, plus the texture
 * bookkeeping of nodes. Load passes the file's buffer to the derived Parse, which reads records
 * through the static readers here, hands each finished node to AddNode and calls LinkTree once the
 * nodes are in the list. Nodes own their meshes, and meshByName only points at them.
 */
#include "resource/modelres.h"

#include <algorithm>

#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "base/clippedread.h"
#include "base/file.h"
#include "resource/nodetree.h"
#include "resource/videoplayer.h"

// Gives back the use taken in AddTexture before the manager is asked to destroy the texture; with
// the manager already gone, only the use is returned.
C3dNodeRes::~C3dNodeRes() {
    for (CTexture* texture : textures) {
        texture->Release();
        if (g_texMgr) g_texMgr->DestroyTexture(texture);
    }
}

void C3dNodeRes::AddTexture(const std::string& textureName) {
    textureNames.push_back(textureName);
    // Without a manager the name is still kept, so textures can be shorter than textureNames.
    if (!g_texMgr) return;
    CTexture* texture = g_texMgr->GetTexture(textureName.c_str(), false, false);
    texture->AddRef();
    textures.push_back(texture);
}

void C3dModelRes::RegisterVideoPositions(CVideoCache& cache, float x, float y, float z) const {
    for (const std::string& video : videoTextureNames)
        if (CVideoObject* object = cache.Get(video, 1)) object->AddSoundPosition(x, y, z);
}

C3dModelRes::C3dModelRes() = default;
C3dModelRes::~C3dModelRes() = default;

bool C3dModelRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::MODE_READ)) return false;
    if (!Parse(std::span<const uint8_t>(file.GetBuffer(), file.GetSize()))) return false;
    name = path;
    return true;
}

// Clearing the nodes frees the meshes that meshByName points at, so both must be emptied together.
void C3dModelRes::Reset() {
    nodes.clear();
    rootNames.clear();
    meshByName.clear();
    volumeBoxes.clear();
    videoTextureNames.clear();
}

C3dNodeRes* C3dModelRes::FindNode(const std::string& nodeName) const {
    for (const auto& node : nodes)
        if (node->name == nodeName) return node.get();
    return nullptr;
}

void C3dModelRes::ForEachRootName(const std::function<void(const std::string&)>& fn) const {
    for (const std::string& root : rootNames) fn(root);
}

void C3dModelRes::LinkTree() { LinkNodeTree(nodes); }

bool C3dModelRes::AddNode(std::unique_ptr<C3dNodeRes> node) {
    C3dMesh& mesh = *node->mesh;
    if (!mesh.IndicesValid()) return false;
    // Faces of one texture are drawn as one run.
    std::stable_sort(mesh.faces.begin(), mesh.faces.end(),
                     [](const C3dFace& a, const C3dFace& b) { return a.textureIndex < b.textureIndex; });
    mesh.ComputeNormals();
    node->model = this;
    // Taken before the move below empties node; the mesh stays at its address, so the pointer
    // remains good.
    meshByName[node->name] = node->mesh.get();
    nodes.push_back(std::move(node));
    return true;
}

bool C3dModelRes::ReadPoints(ByteReader& r, C3dMesh& mesh) {
    int32_t count = r.I32();
    if (!ClipCountToData(r, count, 12)) return false;
    mesh.points.resize(static_cast<size_t>(count));
    for (C3dVector& p : mesh.points) {
        p.x = r.F32();
        p.y = r.F32();
        p.z = r.F32();
    }
    return true;
}

bool C3dModelRes::ReadTVerts(ByteReader& r, C3dMesh& mesh, bool withColor) {
    int32_t count = r.I32();
    if (!ClipCountToData(r, count, withColor ? 12 : 8)) return false;
    mesh.tverts.resize(static_cast<size_t>(count));
    for (C3dTVert& t : mesh.tverts) {
        t.color = withColor ? r.U32() : 0xFFFFFFFFu;
        t.u = r.F32();
        t.v = r.F32();
    }
    return true;
}

void C3dModelRes::ReadFixedFace(ByteReader& r, C3dFace& face, bool withGroup) {
    for (uint16_t& v : face.vertex) v = r.U16();
    for (uint16_t& t : face.tvertex) t = r.U16();
    face.textureIndex = r.U16();
    // The seven 16-bit indices take 14 bytes; these 2 put twoSided at offset 16 and end the short
    // record at 20.
    r.Skip(2);
    face.twoSided = r.I32();
    face.smoothGroups.assign(1, withGroup ? r.I32() : 0);
}
