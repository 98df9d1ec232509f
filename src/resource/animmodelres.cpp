#include "resource/animmodelres.h"

#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "resource/nodetree.h"

namespace {
constexpr size_t kNameSize = 40;
constexpr size_t kRecordSize = 12;  // a vertex or a texture coordinate
constexpr size_t kFaceSize = 24;

// A count whose records (multiplier of them for each) fit in the rest of the
// data; past the end of the data a count reads as 0. A count that promises
// more records than remain is refused: honouring it would take memory for
// records that are not there.
bool ReadCountFor(ByteReader& r, uint64_t multiplier, size_t recordSize, int32_t& count) {
    count = r.I32();
    return count >= 0 && r.CountFits(static_cast<int64_t>(static_cast<uint64_t>(count) * multiplier), recordSize);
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
    auto corrupt = [] {
        ErrorMsg("data corrupt");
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

    const int32_t textureCount = r.I32();
    if (!r.CountFits(textureCount, kNameSize)) return corrupt();
    std::vector<std::string> textures(static_cast<size_t>(textureCount));
    for (std::string& t : textures) t = r.FixedString(kNameSize);
    // Loaded now, used by the nodes below.
    if (g_texMgr)
        for (const std::string& t : textures) g_texMgr->GetTexture(t.c_str(), false, false);
    const std::string mainNode = r.FixedString(kNameSize);

    const int32_t nodeCount = r.I32();
    if (nodeCount < 0) return corrupt();
    const uint64_t frames = static_cast<uint64_t>(frameCount);
    for (int32_t n = 0; n < nodeCount; ++n) {
        if (r.U32() != kNodeMarker) return corrupt();
        auto node = std::make_unique<C3dAnimNodeRes>();
        node->model = this;
        node->frameCount_ = frameCount;
        node->name = r.FixedString(kNameSize);
        node->parentName = r.FixedString(kNameSize);
        int32_t nodeTextures;
        if (!ReadCountFor(r, 1, 4, nodeTextures)) return corrupt();
        for (int32_t i = 0; i < nodeTextures; ++i) {
            const int32_t index = r.I32();
            if (index < 0 || index >= textureCount) return corrupt();
            const std::string& name = textures[static_cast<size_t>(index)];
            node->textureNames.push_back(name);
            if (g_texMgr) {
                CTexture* texture = g_texMgr->GetTexture(name.c_str(), false, false);
                texture->AddRef();
                node->textures.push_back(texture);
            }
        }
        if (!ReadCountFor(r, frames, kRecordSize, node->vertexCount)) return corrupt();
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
        if (node->tvertCount < 0 ||
            !r.CountFits(static_cast<int64_t>(static_cast<uint64_t>(node->tvertCount) * arrays), kRecordSize))
            return corrupt();
        node->tverts.resize(static_cast<size_t>(node->tvertCount) * static_cast<size_t>(arrays));
        for (C3dTVert& t : node->tverts) {
            t.color = r.U32();
            t.u = r.F32();
            t.v = r.F32();
        }
        int32_t faceCount;
        if (!ReadCountFor(r, 1, kFaceSize, faceCount)) return corrupt();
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
