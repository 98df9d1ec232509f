#include "resource/modelresv2.h"

#include <cstring>

#include "base/bytereader.h"
#include "base/clippedread.h"
#include "base/errormsg.h"
#include "resource/vectorread.h"

namespace {

constexpr size_t kVolumeBoxSize = 232;
constexpr size_t kVolumeBoxUnused = 192;  // filled by the instances, not by the file
constexpr int32_t kFixedFaceBytes = 20;    // a variable face record without groups

// A length-prefixed name: an int32 length, then that many bytes; the text
// ends at the first zero byte. False for a negative length. A name past the
// end of the data reads as empty.
bool ReadName(ByteReader& r, std::string& out) {
    const int32_t length = r.I32();
    if (length < 0) {
        r.Fail();
        return false;
    }
    out = r.FixedString(static_cast<size_t>(length));
    return true;
}

// A variable face record: its byte count L (20 + 4 per smoothing group),
// then the fixed fields and the groups. Bytes beyond the last whole group
// are skipped.
bool ReadVariableFace(ByteReader& r, C3dFace& face) {
    const int32_t length = r.I32();
    if (r.Failed()) return true;  // past the end of the data: nothing read
    if (length < kFixedFaceBytes) return false;
    // A record running past the end of the data: the file ends here and
    // nothing more is read (its groups would take memory for bytes that are
    // not there).
    if (!r.CanRead(static_cast<size_t>(length))) {
        r.Fail();
        return true;
    }
    for (uint16_t& v : face.vertex) v = r.U16();
    for (uint16_t& t : face.tvertex) t = r.U16();
    face.textureIndex = r.U16();
    r.Skip(2);
    face.twoSided = r.I32();
    const int32_t groups = (length - kFixedFaceBytes) / 4;
    face.smoothGroups.resize(static_cast<size_t>(groups));
    for (int32_t& g : face.smoothGroups) g = r.I32();
    r.Skip(static_cast<size_t>((length - kFixedFaceBytes) % 4));
    return true;
}

}  // namespace

bool C3dModelResV2::Parse(std::span<const uint8_t> data) {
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
    majorVersion = r.U8();
    const uint8_t minor = r.U8();
    // Another minor version is a model without nodes.
    if (minor < 1 || minor > 3) return true;

    ReadKept(r, animLength);
    ReadKept(r, shadeType);
    ReadKept(r, alpha);
    ReadKept(r, framesPerSecond);

    std::vector<std::string> textures;
    if (minor <= 2) {
        int32_t count = r.I32();
        if (!ClipCountToData(r, count, 4)) return false;
        textures.resize(static_cast<size_t>(count));
        for (std::string& t : textures)
            if (!ReadName(r, t)) return false;
    }

    int32_t rootCount = r.I32();
    if (!ClipCountToData(r, rootCount, 4)) return false;
    rootNames.resize(static_cast<size_t>(rootCount));
    for (std::string& root : rootNames)
        if (!ReadName(r, root)) return false;

    const int32_t nodeCount = r.I32();
    if (nodeCount < 0) return false;
    // Nodes past the end of the file are not there (a huge count would make
    // nodes without end); the node in which the file ends is kept as read.
    for (int32_t n = 0; n < nodeCount && r.Ok(); ++n) {
        auto node = std::make_unique<C3dNodeResV2>();
        if (!ReadName(r, node->name)) return false;
        const int32_t parentLength = r.I32();  // 0 or less: a root
        if (parentLength > 0) node->parentName = r.FixedString(static_cast<size_t>(parentLength));
        int32_t textureCount = r.I32();
        if (!ClipCountToData(r, textureCount, 4)) return false;
        for (int32_t i = 0; i < textureCount; ++i) {
            if (minor <= 2) {
                const int32_t index = r.I32();
                if (index < 0 || static_cast<size_t>(index) >= textures.size()) return false;
                node->AddTexture(textures[static_cast<size_t>(index)]);
            } else {
                std::string name;
                if (!ReadName(r, name)) return false;
                node->AddTexture(name);
            }
        }
        float elements[12];
        for (float& e : elements) e = r.F32();
        node->transform.SetElements(elements);

        node->mesh = std::make_unique<C3dMesh>();
        C3dMesh& mesh = *node->mesh;
        if (!ReadPoints(r, mesh) || !ReadTVerts(r, mesh, true)) return false;
        int32_t faceCount = r.I32();
        // Every face record takes at least 24 bytes in both forms.
        if (!ClipCountToData(r, faceCount, 24)) return false;
        mesh.faces.resize(static_cast<size_t>(faceCount));
        for (C3dFace& face : mesh.faces) {
            if (minor == 1)
                ReadFixedFace(r, face, true);
            else if (!ReadVariableFace(r, face))
                return false;
        }
        if (!ReadVecKeys(r, node->scaleKeys) || !ReadRotKeys(r, node->rotKeys) || !ReadVecKeys(r, node->posKeys))
            return false;
        if (minor == 3) {
            int32_t animCount = r.I32();
            if (!ClipCountToData(r, animCount, 8)) return false;
            for (int32_t a = 0; a < animCount; ++a) {
                const int32_t textureIndex = r.I32();
                C3dTexChannelMap channels;
                if (!ReadTexChannels(r, channels)) return false;
                node->texAnims[textureIndex] = std::move(channels);  // a repeated index keeps the later one
            }
        }
        if (!AddNode(std::move(node))) return false;
    }
    LinkTree();

    int32_t boxCount = r.I32();
    if (!ClipCountToData(r, boxCount, kVolumeBoxSize)) return false;
    volumeBoxes.resize(static_cast<size_t>(boxCount));
    for (C3dVolumeBox& box : volumeBoxes) {
        for (float& s : box.halfSize) s = r.F32();
        box.position = ReadVector(r);
        for (float& a : box.rotation) a = r.F32();
        r.Skip(kVolumeBoxUnused);
        box.flag = r.I32();
    }
    return true;
}
