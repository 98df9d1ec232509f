/*
 * Parses version 2 model files built by Rsm2Fixture with C3dModelResV2 and checks the header,
 * transforms, key tracks, faces, texture animations and node tree. Triangle takes the minor
 * version, and 1, 2 and 3 differ in how faces and textures are stored. In contrast to the version
 * 1 tests, node matrices stay unapplied and an unknown minor version yields an empty model with no
 * message box. Cut files load up to their end, and the last test checks this within a single key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/messagebox.h"
#include "resource/modelresv2.h"
#include "support/modelfiles.h"

namespace {

// Null means that the parse refused the file. Tests that cut or patch the bytes call Parse on
// their own object.
std::unique_ptr<C3dModelResV2> Load(const Rsm2Fixture& f) {
    auto m = std::make_unique<C3dModelResV2>();
    if (!m->Parse(f.Build())) return nullptr;
    return m;
}

// Valid only for models from the version 2 reader, as the cast is unchecked.
const C3dNodeResV2& NodeV2(const C3dModelRes& m, size_t i) { return static_cast<const C3dNodeResV2&>(*m.nodes[i]); }

TEST(C3dModelResV2Test, HeaderTransformAndTracks) {
    Rsm2Fixture f = Rsm2Fixture::Triangle(2);
    f.major = 2;
    f.animLength = 120;
    f.shadeType = 1;
    f.alpha = 40;
    f.fps = 24;
    Rsm2FixtureNode& n = f.nodes[0];
    // Nine matrix numbers, here a doubling, then the shift (7, 8, 9). Point 1 still reads (1, 0,
    // 0) below, where applying the transform would give (9, 8, 9).
    const float transform[12] = {2, 0, 0, 0, 2, 0, 0, 0, 2, 7, 8, 9};
    std::copy(std::begin(transform), std::end(transform), n.transform);
    // A scale key is a time, then x, y and z, then a fourth number that the reader keeps in extra.
    n.scaleKeys = {{5, {1, 2, 3, 99}}};
    n.rotKeys = {{0, {0, 0, 0, 1}}, {10, {0, 1, 0, 0}}};
    n.posKeys = {{3, {4, 5, 6, 0}}};
    f.boxes = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 5}};
    auto m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->majorVersion, 2);
    EXPECT_EQ(m->animLength, 120);
    EXPECT_EQ(m->shadeType, 1);
    EXPECT_EQ(m->alpha, 40);
    EXPECT_EQ(m->framesPerSecond, 24.0f);
    const C3dNodeResV2& node = NodeV2(*m, 0);
    EXPECT_EQ(node.alpha, 255);  // version 2 nodes keep their own
    EXPECT_EQ(node.transform.m00, 2);
    EXPECT_EQ(node.transform.tz, 9);
    EXPECT_EQ(node.mesh->points[1], (C3dVector{1, 0, 0}));  // not transformed
    ASSERT_EQ(node.scaleKeys.size(), 1u);
    EXPECT_EQ(node.scaleKeys[0].time, 5);
    EXPECT_EQ(node.scaleKeys[0].z, 3);
    EXPECT_EQ(node.scaleKeys[0].extra, 99);
    ASSERT_EQ(node.rotKeys.size(), 2u);
    EXPECT_EQ(node.rotKeys[1].q.y, 1);
    ASSERT_EQ(node.posKeys.size(), 1u);
    EXPECT_EQ(node.posKeys[0].y, 5);
    ASSERT_EQ(m->volumeBoxes.size(), 1u);
    EXPECT_EQ(m->volumeBoxes[0].halfSize[0], 1);  // never enlarged
    EXPECT_EQ(m->volumeBoxes[0].rotation[2], 9);
    EXPECT_EQ(m->volumeBoxes[0].flag, 5);
}

TEST(C3dModelResV2Test, FixedAndVariableFacesGiveTheSameModel) {
    Rsm2Fixture a = Rsm2Fixture::Triangle(1);
    Rsm2Fixture b = Rsm2Fixture::Triangle(2);
    // Both fixtures get the same group and side flag, so a difference between the models can come
    // only from the face layout, which is fixed at minor 1 and variable at minor 2.
    a.nodes[0].faces[0].groups = b.nodes[0].faces[0].groups = {4};
    a.nodes[0].faces[0].twoSided = b.nodes[0].faces[0].twoSided = 1;
    auto ma = Load(a), mb = Load(b);
    ASSERT_TRUE(ma && mb);
    const C3dFace& fa = ma->nodes[0]->mesh->faces[0];
    const C3dFace& fb = mb->nodes[0]->mesh->faces[0];
    EXPECT_EQ(fa.smoothGroups, fb.smoothGroups);
    EXPECT_EQ(fa.twoSided, fb.twoSided);
    EXPECT_EQ(fa.tvertex[2], fb.tvertex[2]);
    EXPECT_EQ(ma->nodes[0]->mesh->cornerNormals[0], mb->nodes[0]->mesh->cornerNormals[0]);
}

TEST(C3dModelResV2Test, FaceRecordLengthsAndSmoothingGroups) {
    struct Case {
        std::vector<int32_t> groups;
        int32_t length;  // 0: 20 + 4 per group
        bool ok;
        size_t readGroups;
    } cases[] = {
        {{}, 0, true, 0},         // L = 20: no group
        {{1, 2, 3}, 0, true, 3},  // L = 32
        {{}, 16, false, 0},       // shorter than the fixed fields
    };
    // The record length goes with the number of groups: (32 - 20) / 4 = 3, and 20 leaves none.
    // Below 20 the fixed fields do not fit, so 16 refuses the whole file.
    for (const Case& c : cases) {
        Rsm2Fixture f = Rsm2Fixture::Triangle(3);
        f.nodes[0].faces[0].groups = c.groups;
        f.nodes[0].faceLengthOverride = c.length;
        auto m = Load(f);
        ASSERT_EQ(m != nullptr, c.ok) << c.length;
        if (!m) continue;
        const C3dMesh& mesh = *m->nodes[0]->mesh;
        EXPECT_EQ(mesh.faces[0].smoothGroups.size(), c.readGroups);
        // EXPECT_NEAR fails for a NaN too, so this also catches a zero vector that was normalised.
        for (const C3dVector& n : mesh.cornerNormals)  // a face without a group: its own normal, never NaN
            EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    }
    // A record running past the end: the file ends there, the face reads
    // nothing and the model keeps what was read.
    Rsm2Fixture f = Rsm2Fixture::Triangle(3);
    // This length passes the lower limit of 20, so it is the end of the file that stops the
    // reader, not the length check that refuses 16.
    f.nodes[0].faceLengthOverride = 1 << 30;
    auto m = Load(f);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nodes.size(), 1u);
    EXPECT_TRUE(m->nodes[0]->mesh->faces[0].smoothGroups.empty());
}

TEST(C3dModelResV2Test, Version23NamesTexturesAndAnimations) {
    Rsm2Fixture f = Rsm2Fixture::Triangle(3);
    f.textures = {"never.bmp"};  // not written: 2.3 has no model texture list
    Rsm2FixtureNode& n = f.nodes[0];
    n.textureNames = {"screen.bik", "b.bmp"};
    // Each record names a texture, then holds lists of keys by type. Texture 1 comes twice: the
    // third record replaces the first whole, so types 0 and 4 vanish and only type 2 is left.
    n.texAnims = {
        {1, {{0, {{0, 0.0f}, {10, 1.0f}}}, {4, {{0, 0.5f}}}, {0, {{20, 2.0f}}}}},
        {0, {{1, {{0, 3.0f}}}}},
        {1, {{2, {{5, 7.0f}}}}},  // the same texture again: the later record wins
    };
    auto m = Load(f);
    ASSERT_TRUE(m);
    const C3dNodeResV2& node = NodeV2(*m, 0);
    EXPECT_EQ(node.textureNames, (std::vector<std::string>{"screen.bik", "b.bmp"}));
    EXPECT_TRUE(m->videoTextureNames.empty());  // version 2 never lists videos
    ASSERT_EQ(node.texAnims.size(), 2u);
    EXPECT_EQ(node.texAnims.at(0).at(1)[0].value, 3.0f);
    const C3dTexChannelMap& later = node.texAnims.at(1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later.at(2)[0].value, 7.0f);

    // Repeated types inside one record append in file order.
    f.nodes[0].texAnims.pop_back();
    // The assignment frees the first model, so node and later must not be used from here on. The
    // two type 0 lists of one record now join: keys at 0 and 10, then 20.
    m = Load(f);
    ASSERT_TRUE(m);
    const C3dTexChannelMap& merged = NodeV2(*m, 0).texAnims.at(1);
    ASSERT_EQ(merged.at(0).size(), 3u);
    EXPECT_EQ(merged.at(0)[2].time, 20);
    EXPECT_EQ(merged.at(4)[0].value, 0.5f);
}

TEST(C3dModelResV2Test, RootsAndParents) {
    Rsm2Fixture f = Rsm2Fixture::Triangle(2);
    Rsm2FixtureNode base = f.nodes[0];
    f.roots = {"a", "b"};
    f.nodes.clear();
    for (auto [name, parent, length] : {std::tuple{"a", "", 0}, {"b", "", -5}, {"c", "b", -1}, {"d", "zz", -1}}) {
        Rsm2FixtureNode n = base;
        n.name = name;
        n.parent = parent;
        // With -1 the fixture writes the name's true length, as "c" does find its parent "b"; -5
        // reaches the reader as it is.
        n.parentLength = length;
        f.nodes.push_back(n);
    }
    auto m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rootNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->nodes[1]->parentName, "");  // a negative length reads no name
    EXPECT_EQ(m->nodes[2]->parent, m->nodes[1].get());
    EXPECT_EQ(m->nodes[3]->parent, nullptr);
    int roots = 0;
    // Counts the root names that belong to a node; both "a" and "b" must be found.
    m->ForEachRootName([&](const std::string& name) { roots += m->FindNode(name) != nullptr; });
    EXPECT_EQ(roots, 2);
}

TEST(C3dModelResV2Test, ParentLoopsAreCut) {
    Rsm2Fixture f = Rsm2Fixture::Triangle(2);
    Rsm2FixtureNode base = f.nodes[0];
    f.nodes.clear();
    // a, b and c name each other in a ring and self names itself. Each parent exists, so linking
    // by name alone would make endless chains.
    for (auto [name, parent] : {std::pair{"a", "b"}, {"b", "c"}, {"c", "a"}, {"self", "self"}}) {
        Rsm2FixtureNode n = base;
        n.name = name;
        n.parent = parent;
        f.nodes.push_back(n);
    }
    auto m = Load(f);
    ASSERT_TRUE(m);
    // Every walk up ends at a root.
    for (const auto& node : m->nodes) {
        // Four nodes allow a chain of at most 4, so 10 steps mean a loop, and the limit keeps the
        // test itself from hanging. Which link of the ring is dropped is not checked.
        int steps = 0;
        for (const C3dNodeRes* p = node.get(); p && steps < 10; p = p->parent) ++steps;
        EXPECT_LT(steps, 10) << node->name;
    }
    EXPECT_EQ(m->nodes[3]->parent, nullptr);
}

TEST(C3dModelResV2Test, RefusedFiles) {
    platform::RecordingMessageBoxes boxes;
    // Another minor version is a model without nodes.
    for (uint8_t minor : {0, 4, 9}) {
        Rsm2Fixture f = Rsm2Fixture::Triangle(2);
        f.minor = minor;
        C3dModelResV2 m;
        EXPECT_TRUE(m.Parse(f.Build())) << int(minor);
        EXPECT_TRUE(m.nodes.empty()) << int(minor);
        EXPECT_TRUE(m.rootNames.empty()) << int(minor);
    }
    EXPECT_EQ(boxes.Count(), 0u);
    std::vector<uint8_t> bytes = Rsm2Fixture::Triangle().Build();
    bytes[0] = 'W';
    C3dModelResV2 bad;
    EXPECT_FALSE(bad.Parse(bytes));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kNotAModelFile);

    Rsm2Fixture f = Rsm2Fixture::Triangle(2);
    f.nodes[0].textureIndices = {1};
    EXPECT_FALSE(Load(f)) << "texture index past the list";
    f = Rsm2Fixture::Triangle(2);
    f.nodes[0].faces[0].vertex[0] = 40;
    EXPECT_FALSE(Load(f)) << "vertex index past the points";

    for (uint8_t minor : {1, 2, 3}) {
        Rsm2Fixture g = Rsm2Fixture::Triangle(minor);
        // A key, an animation and a box are added so that there are more kinds of record for the
        // cuts below to fall into.
        g.nodes[0].rotKeys = {{0, {0, 0, 0, 1}}};
        g.nodes[0].texAnims = {{0, {{0, {{0, 1.0f}}}}}};
        g.boxes.resize(1);
        const std::vector<uint8_t> good = g.Build();
        C3dModelResV2 whole;
        ASSERT_TRUE(whole.Parse(good));
        // A file that ends early loads what it holds; a list cut off keeps the
        // records that begin before the end.
        const std::span<const uint8_t> all(good);
        C3dModelResV2 header;
        EXPECT_TRUE(header.Parse(all.first(9))) << int(minor);
        EXPECT_TRUE(header.nodes.empty());
        C3dModelResV2 noBoxes;
        // One box takes the last 232 bytes and its count the 4 bytes before it, so this leaves
        // half of the count.
        ASSERT_TRUE(noBoxes.Parse(all.first(good.size() - 232 - 2))) << int(minor) << " cut in the box count";
        EXPECT_EQ(noBoxes.nodes.size(), 1u);
        EXPECT_TRUE(noBoxes.volumeBoxes.empty());
        C3dModelResV2 inBoxes;
        // Taking off 100 bytes leaves 132 of the box's 232. It begins before the end and therefore
        // stays in the list.
        EXPECT_TRUE(inBoxes.Parse(all.first(good.size() - 100))) << int(minor) << " cut inside the boxes";
        EXPECT_EQ(inBoxes.nodes.size(), 1u);
        EXPECT_EQ(inBoxes.volumeBoxes.size(), 1u);
        // Only the return of Parse is tested here, at each length, and not its result.
        for (size_t cut = 5; cut < good.size(); ++cut) C3dModelResV2().Parse(all.first(cut));
    }
}

// A rotation key the file ends in keeps the identity where it was not read:
// here its time and x are in the file, y, z and w are not.
TEST(C3dModelResV2Test, ARotationKeyCutOffStaysTheIdentityPastTheEnd) {
    Rsm2Fixture bare = Rsm2Fixture::Triangle(2);
    bare.nodes[0].scaleKeys.clear();
    bare.nodes[0].rotKeys.clear();
    bare.nodes[0].posKeys.clear();
    bare.boxes.clear();
    // Rotation key count, position key count and box count end the file.
    const size_t rotCountAt = bare.Build().size() - 12;
    // Adding a key changes nothing in front of the rotation count, so the offset found in bare
    // holds for one as well.
    Rsm2Fixture one = bare;
    one.nodes[0].rotKeys = {{5, {0.5f, 0.25f, 0.125f, 0.75f}}};
    const std::vector<uint8_t> bytes = one.Build();
    C3dModelResV2 whole;
    ASSERT_TRUE(whole.Parse(bytes));
    ASSERT_EQ(whole.nodes.size(), 1u);
    auto* node = static_cast<C3dNodeResV2*>(whole.nodes[0].get());
    ASSERT_EQ(node->rotKeys.size(), 1u);
    // Checked on the whole file first, as a wrong offset would make the cut below prove nothing.
    ASSERT_EQ(node->rotKeys[0].q.w, 0.75f) << "the key lies where the count says";

    C3dModelResV2 cut;
    // After the count (4 bytes) come the key's time (4) and x (4), and there the file ends, 12
    // bytes short of the whole 20-byte key.
    ASSERT_TRUE(cut.Parse(std::span<const uint8_t>(bytes).first(rotCountAt + 4 + 4 + 4)));
    ASSERT_EQ(cut.nodes.size(), 1u);
    node = static_cast<C3dNodeResV2*>(cut.nodes[0].get());
    ASSERT_EQ(node->rotKeys.size(), 1u);
    EXPECT_EQ(node->rotKeys[0].time, 5);
    EXPECT_EQ(node->rotKeys[0].q.x, 0.5f);
    EXPECT_EQ(node->rotKeys[0].q.y, 0.0f);
    EXPECT_EQ(node->rotKeys[0].q.z, 0.0f);
    EXPECT_EQ(node->rotKeys[0].q.w, 1.0f);
}

}  // namespace
