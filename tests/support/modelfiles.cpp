/*
 * Turns in-memory model descriptions into the bytes of three file formats. The small helpers write
 * the pieces that the formats share, and each Build() walks its fixture from the header through
 * textures and nodes to the end of the file, choosing fields by version. Most counts come from the
 * vectors, but some come from fields of their own, so a caller can write a count that disagrees
 * with its data. The Triangle() functions return filled fixtures that can be altered before
 * Build(), which changes nothing in the fixture.
 */
#include "support/modelfiles.h"

#include "base/bytewriter.h"

namespace {

// An empty list still writes its count, so a node without keys takes four zero bytes here.
void WriteKeys(ByteWriter& w, const std::vector<ModelFixtureKey>& keys) {
    w.I32(static_cast<int32_t>(keys.size()));
    for (const ModelFixtureKey& k : keys) {
        w.I32(k.time);
        for (float v : k.value) w.F32(v);
    }
}

void WritePoints(ByteWriter& w, const std::vector<std::array<float, 3>>& points) {
    w.I32(static_cast<int32_t>(points.size()));
    for (const auto& p : points)
        for (float v : p) w.F32(v);
}

// An entry takes 12 bytes with its colour and 8 without.
void WriteTVerts(ByteWriter& w, const std::vector<ModelFixtureTVert>& tverts, bool withColor) {
    w.I32(static_cast<int32_t>(tverts.size()));
    for (const ModelFixtureTVert& t : tverts) {
        if (withColor) w.U32(t.color);
        w.F32(t.u).F32(t.v);
    }
}

// Writes 20 bytes: six for the vertices, six for the texture vertices, two for the texture, two of
// padding and four for the two-sided flag. The face length that Rsm2Fixture::Build() computes
// counts on this size.
void WriteFaceFields(ByteWriter& w, const ModelFixtureFace& f) {
    for (uint16_t v : f.vertex) w.U16(v);
    for (uint16_t t : f.tvertex) w.U16(t);
    w.U16(f.textureIndex).U16(0).I32(f.twoSided);
}

// The length goes first and no terminator is counted, unlike the 40-byte names of the other two
// formats.
void WriteName(ByteWriter& w, const std::string& name) {
    w.I32(static_cast<int32_t>(name.size())).Bytes(name);
}

std::vector<std::array<float, 3>> TrianglePoints() { return {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}; }
std::vector<ModelFixtureTVert> TriangleTVerts() {
    return {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
}
// The vertex indices are already 0, 1, 2 by default, but the texture indices default to zero and
// must be set to give each corner its own texture vertex.
ModelFixtureFace TriangleFace() {
    ModelFixtureFace f;
    f.tvertex[0] = 0;
    f.tvertex[1] = 1;
    f.tvertex[2] = 2;
    return f;
}

}  // namespace

// The node keeps its default name, which is also the default mainNode, and its texture index 0
// points at the one texture.
RsmFixture RsmFixture::Triangle(uint8_t minor) {
    RsmFixture f;
    f.minor = minor;
    f.textures = {"wall.bmp"};
    RsmFixtureNode node;
    node.textureIndices = {0};
    node.points = TrianglePoints();
    node.tverts = TriangleTVerts();
    node.faces = {TriangleFace()};
    f.nodes.push_back(node);
    return f;
}

std::vector<uint8_t> RsmFixture::Build() const {
    ByteWriter w;
    w.Bytes("VRSM").U8(major).U8(minor).I32(animLength).I32(shadeType);
    // The alpha byte exists from minor 4 on; writing it earlier would shift every later field by
    // one byte.
    if (minor >= 4) w.U8(alpha);
    w.Zeros(16);
    w.I32(static_cast<int32_t>(textures.size()));
    for (const std::string& t : textures) w.FixedString(t, 40);
    w.FixedString(mainNode, 40);
    w.I32(static_cast<int32_t>(nodes.size()));
    for (const RsmFixtureNode& n : nodes) {
        w.FixedString(n.name, 40).FixedString(n.parent, 40);
        w.I32(static_cast<int32_t>(n.textureIndices.size()));
        for (int32_t i : n.textureIndices) w.I32(i);
        for (float m : n.matrix) w.F32(m);
        for (float v : n.position) w.F32(v);
        w.F32(n.angle);
        for (float v : n.axis) w.F32(v);
        for (float v : n.scale) w.F32(v);
        WritePoints(w, n.points);
        WriteTVerts(w, n.tverts, minor != 1);
        w.I32(static_cast<int32_t>(n.faces.size()));
        for (const ModelFixtureFace& f : n.faces) {
            WriteFaceFields(w, f);
            // One group number is written whatever the list holds, zero when it is empty, so the
            // face has a fixed size: 24 bytes, or 20 at minor 1.
            if (minor != 1) w.I32(f.groups.empty() ? 0 : f.groups[0]);
        }
        WriteKeys(w, n.rotKeys);
    }
    // The count is written at every minor, the box bodies from minor 2 on (36 bytes each) and the
    // flag from minor 3 on (40 bytes each).
    w.I32(static_cast<int32_t>(boxes.size()));
    if (minor >= 2)
        for (const ModelFixtureBox& b : boxes) {
            for (float v : b.size) w.F32(v);
            for (float v : b.position) w.F32(v);
            for (float v : b.rotation) w.F32(v);
            if (minor >= 3) w.I32(b.flag);
        }
    return w.Take();
}

Rsm2Fixture Rsm2Fixture::Triangle(uint8_t minor) {
    Rsm2Fixture f;
    f.minor = minor;
    Rsm2FixtureNode node;
    // Minor 3 keeps texture names in the node itself; the other minors keep them in the model and
    // give the node indices into that list.
    if (minor == 3) {
        node.textureNames = {"wall.bmp"};
    } else {
        f.textures = {"wall.bmp"};
        node.textureIndices = {0};
    }
    node.points = TrianglePoints();
    node.tverts = TriangleTVerts();
    node.faces = {TriangleFace()};
    f.nodes.push_back(node);
    return f;
}

std::vector<uint8_t> Rsm2Fixture::Build() const {
    ByteWriter w;
    w.Bytes("VRSM").U8(major).U8(minor).I32(animLength).I32(shadeType).U8(alpha).F32(fps);
    if (minor <= 2) {
        w.I32(static_cast<int32_t>(textures.size()));
        for (const std::string& t : textures) WriteName(w, t);
    }
    w.I32(static_cast<int32_t>(roots.size()));
    for (const std::string& r : roots) WriteName(w, r);
    w.I32(static_cast<int32_t>(nodes.size()));
    for (const Rsm2FixtureNode& n : nodes) {
        WriteName(w, n.name);
        // Any parentLength but -1 is written as it stands, while the name's bytes stay the same.
        // With parent "root" and parentLength 100, the file says 100 and holds four bytes; with 0
        // the name is left out.
        const int32_t parentLength = n.parentLength == -1 ? static_cast<int32_t>(n.parent.size()) : n.parentLength;
        w.I32(parentLength);
        if (parentLength > 0) w.Bytes(n.parent);
        if (minor <= 2) {
            w.I32(static_cast<int32_t>(n.textureIndices.size()));
            for (int32_t i : n.textureIndices) w.I32(i);
        } else {
            w.I32(static_cast<int32_t>(n.textureNames.size()));
            for (const std::string& t : n.textureNames) WriteName(w, t);
        }
        for (float m : n.transform) w.F32(m);
        WritePoints(w, n.points);
        WriteTVerts(w, n.tverts, true);
        w.I32(static_cast<int32_t>(n.faces.size()));
        for (const ModelFixtureFace& f : n.faces) {
            if (minor == 1) {
                WriteFaceFields(w, f);
                w.I32(f.groups.empty() ? 0 : f.groups[0]);
            } else {
                // The length counts the fixed 20 bytes and four for each group: two groups give
                // 28. An override changes only the number written, not the bytes that follow, and
                // since zero means no override, a length of zero cannot be forced.
                const int32_t length = n.faceLengthOverride ? n.faceLengthOverride
                                                            : 20 + 4 * static_cast<int32_t>(f.groups.size());
                w.I32(length);
                WriteFaceFields(w, f);
                for (int32_t g : f.groups) w.I32(g);
            }
        }
        WriteKeys(w, n.scaleKeys);
        WriteKeys(w, n.rotKeys);
        WriteKeys(w, n.posKeys);
        // Texture animations close the node at minor 3 only; at other minors the list is ignored,
        // even when filled.
        if (minor == 3) {
            w.I32(static_cast<int32_t>(n.texAnims.size()));
            for (const Rsm2FixtureTexAnim& a : n.texAnims) {
                w.I32(a.textureIndex).I32(static_cast<int32_t>(a.channels.size()));
                for (const auto& c : a.channels) {
                    w.I32(c.type).I32(static_cast<int32_t>(c.keys.size()));
                    for (const auto& [time, value] : c.keys) w.I32(time).F32(value);
                }
            }
        }
    }
    w.I32(static_cast<int32_t>(boxes.size()));
    for (const ModelFixtureBox& b : boxes) {
        for (float v : b.size) w.F32(v);
        for (float v : b.position) w.F32(v);
        for (float v : b.rotation) w.F32(v);
        // The zeros stand between the rotation and the flag, so a box takes 232 bytes here: 36 +
        // 192 + 4.
        w.Zeros(192).I32(b.flag);
    }
    return w.Take();
}

std::vector<uint8_t> RsxFixture::Build() const {
    ByteWriter w;
    w.Bytes("GRSX").U8(major).U8(minor);
    // The header grows with the minor version: 16 bytes more from 1.2 on, and headerE besides at
    // 1.3.
    if (major == 1 && minor >= 2) {
        w.F32(headerC);
        for (float d : headerD) w.F32(d);
    }
    if (major == 1 && minor == 3) w.I32(headerE);
    w.I32(headerA).I32(frameCount).I32(headerB).Zeros(16);
    w.I32(static_cast<int32_t>(textures.size()));
    for (const std::string& t : textures) w.FixedString(t, 40);
    w.FixedString(mainNode, 40);
    w.I32(static_cast<int32_t>(nodes.size()));
    for (const RsxFixtureNode& n : nodes) {
        w.U32(n.openMarker).FixedString(n.name, 40).FixedString(n.parent, 40);
        w.I32(static_cast<int32_t>(n.textureIndices.size()));
        for (int32_t i : n.textureIndices) w.I32(i);
        // The count is written as given and not taken from the vector, which holds the vertices of
        // all frames: three vertices over two frames mean a count of 3 and six entries.
        w.I32(n.vertexCount);
        for (const auto& v : n.vertices)
            for (float f : v) w.F32(f);
        w.I32(n.tvertCount).I32(n.shared);
        for (const ModelFixtureTVert& t : n.tverts) w.U32(t.color).F32(t.u).F32(t.v);
        w.I32(static_cast<int32_t>(n.faces.size()));
        for (const auto& f : n.faces) w.Bytes(f.data(), f.size());
        w.U32(n.closeMarker);
    }
    return w.Take();
}
