#include "resource/animmodelres.h"

#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "base/clippedread.h"
#include "base/file.h"
#include "resource/nodetree.h"

namespace {
constexpr size_t kNameSize = 40;
constexpr size_t kRecordSize = 12;  // a vertex or a texture coordinate
constexpr size_t kFaceSize = 24;

// Whether the records of a count (multiplier of them for each) lie in the
// rest of the data; past the end of the data a count reads as 0.
bool CountInData(const ByteReader& r, int32_t count, uint64_t multiplier, size_t recordSize) {
    return r.CountFits(static_cast<int64_t>(static_cast<uint64_t>(count) * multiplier), recordSize);
}
}  // namespace

C3dAnimNodeRes::~C3dAnimNodeRes() {
    for (CTexture* texture : textures) {
        texture->Release();
        if (g_texMgr) g_texMgr->DestroyTexture(texture);
    }
}

std::span<const C3dVector> C3dAnimNodeRes::FrameVertices(int32_t frame) const {
    if (frame < 0 || frame >= frameCount_) return {};
    const size_t n = static_cast<size_t>(vertexCount);
    return std::span<const C3dVector>(vertices).subspan(static_cast<size_t>(frame) * n, n);
}

std::span<const C3dTVert> C3dAnimNodeRes::FrameTVerts(int32_t frame) const {
    if (frame < 0 || frame >= frameCount_ || (sharedTVerts && frame != 0)) return {};
    const size_t n = static_cast<size_t>(tvertCount);
    return std::span<const C3dTVert>(tverts).subspan(static_cast<size_t>(frame) * n, n);
}

C3dAnimModelRes::C3dAnimModelRes() = default;
C3dAnimModelRes::~C3dAnimModelRes() = default;

bool C3dAnimModelRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::MODE_READ)) return false;
    return Parse(std::span<const uint8_t>(file.GetBuffer(), file.GetSize()));
}

void C3dAnimModelRes::Reset() { nodes.clear(); }

bool C3dAnimModelRes::Parse(std::span<const uint8_t> data) {
    Reset();
    // Through the loader's texts: under the manager a second corrupt model
    // goes to the log instead of another box.
    auto corrupt = [this] {
        LoadErrorMsg("data corrupt");
        return false;
    };
    ByteReader r(data);
    r.Skip(4);  // the signature is not tested
    const uint8_t major = r.U8();
    const uint8_t minor = r.U8();
    if (major == 1 && minor >= 2) {
        headerC = r.F32();
        for (float& d : headerD) d = r.F32();
    }
    if (major == 1 && minor == 3) headerE = r.I32();
    headerA = r.I32();
    frameCount = r.I32();
    headerB = r.I32();
    r.Skip(16);
    // A field past the end of the file reads as 0: a file that ends in its
    // header is a model without nodes, and a node record that is cut off
    // fails its closing marker.
    if (frameCount < 0) return corrupt();

    // A file cut inside the names keeps the names that begin before its end;
    // the fields after them read as nothing.
    int32_t textureCount = r.I32();
    if (!ClipCountToData(r, textureCount, kNameSize)) return corrupt();
    std::vector<std::string> textures(static_cast<size_t>(textureCount));
    for (std::string& t : textures) t = r.FixedString(kNameSize);
    // Loaded now, used by the nodes below.
    if (g_texMgr)
        for (const std::string& t : textures) g_texMgr->GetTexture(t.c_str(), false, false);
    const std::string mainNode = r.FixedString(kNameSize);

    const int32_t nodeCount = r.I32();
    if (nodeCount < 0) return corrupt();
    const uint64_t frames = static_cast<uint64_t>(frameCount);
    // A node whose lists run past the end of the file is listed without them
    // (they would take memory for records that are not there) and the load
    // fails, as at the closing marker it could not read.
    const auto cutOff = [&](std::unique_ptr<C3dAnimNodeRes> node) {
        node->vertexCount = node->tvertCount = 0;
        node->vertices.clear();
        node->tverts.clear();
        node->faces.clear();
        nodes.push_back(std::move(node));
        return corrupt();
    };
    for (int32_t n = 0; n < nodeCount; ++n) {
        if (r.U32() != kNodeMarker) return corrupt();
        auto node = std::make_unique<C3dAnimNodeRes>();
        node->model = this;
        node->frameCount_ = frameCount;
        node->name = r.FixedString(kNameSize);
        node->parentName = r.FixedString(kNameSize);
        const int32_t nodeTextures = r.I32();
        if (nodeTextures < 0) return corrupt();
        if (!CountInData(r, nodeTextures, 1, 4)) return cutOff(std::move(node));
        for (int32_t i = 0; i < nodeTextures; ++i) {
            const int32_t index = r.I32();
            if (index < 0 || static_cast<size_t>(index) >= textures.size()) return corrupt();
            const std::string& name = textures[static_cast<size_t>(index)];
            node->textureNames.push_back(name);
            if (g_texMgr) {
                CTexture* texture = g_texMgr->GetTexture(name.c_str(), false, false);
                texture->AddRef();
                node->textures.push_back(texture);
            }
        }
        node->vertexCount = r.I32();
        if (node->vertexCount < 0) return corrupt();
        if (!CountInData(r, node->vertexCount, frames, kRecordSize)) return cutOff(std::move(node));
        node->vertices.resize(static_cast<size_t>(node->vertexCount) * static_cast<size_t>(frames));
        for (C3dVector& v : node->vertices) {
            v.x = r.F32();
            v.y = r.F32();
            v.z = r.F32();
        }
        node->tvertCount = r.I32();
        node->sharedTVerts = r.I32();
        // A shared array is stored once, whatever the frame count.
        const uint64_t arrays = node->sharedTVerts ? 1 : frames;
        if (node->tvertCount < 0) return corrupt();
        if (!CountInData(r, node->tvertCount, arrays, kRecordSize)) return cutOff(std::move(node));
        node->tverts.resize(static_cast<size_t>(node->tvertCount) * static_cast<size_t>(arrays));
        for (C3dTVert& t : node->tverts) {
            t.color = r.U32();
            t.u = r.F32();
            t.v = r.F32();
        }
        const int32_t faceCount = r.I32();
        if (faceCount < 0) return corrupt();
        if (!CountInData(r, faceCount, 1, kFaceSize)) return cutOff(std::move(node));
        node->faces.resize(static_cast<size_t>(faceCount));
        for (auto& face : node->faces) r.Bytes(face.data(), face.size());
        nodes.push_back(std::move(node));
        // A wrong closing marker fails the load with the node already listed.
        if (r.U32() != kNodeMarker) return corrupt();
    }
    LinkNodeTree(nodes);
    rootNames.push_back(mainNode);
    return true;
}
