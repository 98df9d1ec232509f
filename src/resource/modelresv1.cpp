#include "resource/modelresv1.h"

#include <cstring>

#include "base/bytereader.h"
#include "base/clippedread.h"
#include "base/errormsg.h"
#include "resource/vectorread.h"

namespace {

// "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다" (unsupported version)
constexpr const char* kUnsupportedVersion =
    "\xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xB9\xF6\xC1\xAF\xC0\xD4\xB4\xCF\xB4\xD9. "
    "\xB3\xBB\xBF\xEB\xB9\xB0\xC0\xCC \xB1\xFA\xC1\xAE\xC0\xD6\xC0\xBB \xBC\xF6 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9";

constexpr size_t kV1NameSize = 40;

}  // namespace

bool C3dModelResV1::Parse(std::span<const uint8_t> data) {
    Reset();
    ByteReader r(data);
    char magic[4];
    if (!r.Bytes(magic, 4) || std::memcmp(magic, "VRSM", 4) != 0) {
        LoadErrorMsg(kNotAModelFile);
        return false;
    }
    // A file that ends early is read as far as it goes: a field past the end
    // keeps its value (counts there are 0), a list keeps the records that
    // begin before the end, and the load keeps what was read.
    const uint8_t major = r.U8();
    const uint8_t minor = r.U8();
    majorVersion = major;
    if (major != 1 || minor > kMaxMinorVersion) {
        LoadErrorMsg(kUnsupportedVersion);
        return false;
    }
    ReadKept(r, animLength);
    ReadKept(r, shadeType);
    if (minor >= 4)
        ReadKept(r, alpha);
    else
        alpha = 255;
    r.Skip(16);

    int32_t textureCount = r.I32();
    if (!ClipCountToData(r, textureCount, kV1NameSize)) return false;
    std::vector<std::string> textures;
    textures.reserve(static_cast<size_t>(textureCount));
    for (int32_t i = 0; i < textureCount; ++i) {
        textures.push_back(r.FixedString(kV1NameSize));
        if (textures.back().find(".bik") != std::string::npos) videoTextureNames.push_back(textures.back());
    }
    const std::string mainNode = r.FixedString(kV1NameSize);

    const int32_t nodeCount = r.I32();
    if (nodeCount < 0) return false;
    // Nodes past the end of the file are not there (a huge count would make
    // nodes without end); the node in which the file ends is kept as read.
    for (int32_t n = 0; n < nodeCount && r.Ok(); ++n) {
        auto node = std::make_unique<C3dNodeResV1>();
        node->alpha = alpha;
        node->name = r.FixedString(kV1NameSize);
        node->parentName = r.FixedString(kV1NameSize);
        int32_t nodeTextureCount = r.I32();
        if (!ClipCountToData(r, nodeTextureCount, 4)) return false;
        for (int32_t i = 0; i < nodeTextureCount; ++i) {
            const int32_t index = r.I32();
            if (index < 0 || static_cast<size_t>(index) >= textures.size()) return false;
            node->AddTexture(textures[static_cast<size_t>(index)]);
        }
        float elements[12];
        for (float& e : elements) e = r.F32();
        C3dMatrix nodeMatrix;
        nodeMatrix.SetElements(elements);
        node->position = ReadVector(r);
        node->rotationAngle = r.F32();
        node->rotationAxis = ReadVector(r);
        node->scale = ReadVector(r);

        node->mesh = std::make_unique<C3dMesh>();
        C3dMesh& mesh = *node->mesh;
        if (!ReadPoints(r, mesh)) return false;
        // Placed once here, so the instances never apply the node matrix.
        for (C3dVector& p : mesh.points) p = nodeMatrix.TransformPoint(p);
        if (!ReadTVerts(r, mesh, minor != 1)) return false;
        int32_t faceCount = r.I32();
        const size_t faceSize = minor == 1 ? 20 : 24;
        if (!ClipCountToData(r, faceCount, faceSize)) return false;
        mesh.faces.resize(static_cast<size_t>(faceCount));
        for (C3dFace& face : mesh.faces) ReadFixedFace(r, face, minor != 1);
        if (!ReadRotKeysV1(r, node->rotKeys)) return false;
        if (!AddNode(std::move(node))) return false;
    }
    LinkTree();
    rootNames.push_back(mainNode);

    int32_t boxCount = r.I32();
    if (boxCount < 0) return false;
    if (minor >= 2) {
        const size_t boxSize = minor >= 3 ? 40 : 36;
        if (!ClipCountToData(r, boxCount, boxSize)) return false;
        volumeBoxes.resize(static_cast<size_t>(boxCount));
        for (C3dVolumeBox& box : volumeBoxes) {
            for (float& s : box.halfSize) s = r.F32();
            box.position = ReadVector(r);
            for (float& a : box.rotation) a = r.F32();
            if (minor >= 3) {
                box.flag = r.I32();
                if (box.flag == 0) {
                    box.halfSize[0] += 3.0f;
                    box.halfSize[2] += 3.0f;
                }
            }
        }
    }
    return true;
}
