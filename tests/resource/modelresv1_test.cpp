/*
 * Builds version 1 model files in memory from RsmFixture, parses them with C3dModelResV1 and
 * checks the nodes, meshes, boxes and name lists that result. The tests alter one valid triangle
 * model, or the bytes built from it, so a failure points at the field that was changed. The
 * refusal test separates three outcomes: refusal with a message box for a wrong signature or
 * version, silent refusal for an index out of range, and acceptance of a file cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/messagebox.h"
#include "resource/modelresv1.h"
#include "support/modelfiles.h"

namespace {

// Turns a refused parse into a null pointer, so tests can assert on the result both ways. A test
// that needs cut or patched bytes calls Parse itself.
std::unique_ptr<C3dModelResV1> Load(const RsmFixture& f) {
    auto m = std::make_unique<C3dModelResV1>();
    if (!m->Parse(f.Build())) return nullptr;
    return m;
}

// The cast is not checked at run time, so m must come from the version 1 reader and i must be
// below m.nodes.size().
const C3dNodeResV1& NodeV1(const C3dModelRes& m, size_t i) { return static_cast<const C3dNodeResV1&>(*m.nodes[i]); }

TEST(C3dModelResV1Test, RecordSizesAndBoxesByVersion) {
    struct Case {
        uint8_t minor;
        uint8_t alpha;        // the model's (and every node's) alpha
        uint32_t tvertColor;  // 1.1 stores none
        int32_t group;        // 1.1 stores none: group 0
        size_t boxes;
        float boxSizeX;       // flag 0 boxes grow by 3 from 1.3 on
    } cases[] = {
        {0, 255, 0x11223344, 6, 0, 0},   {1, 255, 0xFFFFFFFF, 0, 0, 0}, {2, 255, 0x11223344, 6, 2, 1},
        {3, 255, 0x11223344, 6, 2, 4},   {4, 77, 0x11223344, 6, 2, 4},  {5, 77, 0x11223344, 6, 2, 4},
    };
    for (const Case& c : cases) {
        RsmFixture f = RsmFixture::Triangle(c.minor);
        // Each version's fixture asks for alpha 77, yet up to 1.3 the parse is expected to give
        // 255; 1.4 is the first case that returns the 77.
        f.alpha = 77;
        f.nodes[0].tverts[1].color = 0x11223344;
        f.nodes[0].faces[0].groups = {6};
        f.boxes = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 0}, {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 1}};
        auto m = Load(f);
        ASSERT_TRUE(m) << int(c.minor);
        EXPECT_EQ(m->majorVersion, 1);
        EXPECT_EQ(m->alpha, c.alpha) << int(c.minor);
        EXPECT_EQ(NodeV1(*m, 0).alpha, c.alpha) << int(c.minor);
        const C3dMesh& mesh = *NodeV1(*m, 0).mesh;
        ASSERT_EQ(mesh.TVertCount(), 3);
        EXPECT_EQ(mesh.tverts[1].color, c.tvertColor) << int(c.minor);
        EXPECT_EQ(mesh.tverts[1].u, 1.0f);
        ASSERT_EQ(mesh.faces[0].smoothGroups.size(), 1u);
        EXPECT_EQ(mesh.faces[0].smoothGroups[0], c.group) << int(c.minor);
        ASSERT_EQ(m->volumeBoxes.size(), c.boxes) << int(c.minor);
        if (c.boxes) {
            // Growth touches x and z but not y: the size {1, 2, 3} stays as it is in 1.2 and
            // becomes {4, 2, 6} in 1.3, so z is x + 2 in both.
            EXPECT_EQ(m->volumeBoxes[0].halfSize[0], c.boxSizeX) << int(c.minor);
            EXPECT_EQ(m->volumeBoxes[0].halfSize[1], 2.0f);
            EXPECT_EQ(m->volumeBoxes[0].halfSize[2], c.boxSizeX + 2.0f) << int(c.minor);
            EXPECT_EQ(m->volumeBoxes[0].rotation[2], 9.0f);
            EXPECT_EQ(m->volumeBoxes[1].halfSize[0], 1.0f);  // flag 1 keeps its size
            EXPECT_EQ(m->volumeBoxes[1].flag, c.minor >= 3 ? 1 : 0);
        }
    }
}

TEST(C3dModelResV1Test, VerticesPlacedByTheNodeMatrix) {
    RsmFixture f = RsmFixture::Triangle();
    // A quarter turn about z, then a shift by (10, 20, 30).
    const float matrix[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};
    std::copy(std::begin(matrix), std::end(matrix), f.nodes[0].matrix);
    // The points checked below show the effect of the matrix alone: position, angle, axis and
    // scale are kept on the node and not worked into the mesh.
    f.nodes[0].position[0] = 5;
    f.nodes[0].angle = 0.5f;
    f.nodes[0].axis[2] = 1;
    f.nodes[0].scale[1] = 3;
    f.nodes[0].rotKeys = {{0, {0, 0, 0, 1}}, {10, {0, 0, 0.5f, 0.8f}}};
    auto m = Load(f);
    ASSERT_TRUE(m);
    const C3dNodeResV1& n = NodeV1(*m, 0);
    const C3dMesh& mesh = *n.mesh;
    // Each coordinate weights one row of three and the last three numbers are added: (0, 1, 0)
    // picks the second row (-1, 0, 0), and the shift takes it to (9, 20, 30).
    EXPECT_EQ(mesh.points[0], (C3dVector{10, 20, 30}));  // (0, 0, 0)
    EXPECT_EQ(mesh.points[1], (C3dVector{10, 21, 30}));  // (1, 0, 0)
    EXPECT_EQ(mesh.points[2], (C3dVector{9, 20, 30}));   // (0, 1, 0)
    EXPECT_EQ(n.position.x, 5);
    EXPECT_EQ(n.rotationAngle, 0.5f);
    EXPECT_EQ(n.rotationAxis.z, 1);
    EXPECT_EQ(n.scale.y, 3);
    ASSERT_EQ(n.rotKeys.size(), 2u);
    EXPECT_EQ(n.rotKeys[1].q.z, 0.5f);
    EXPECT_TRUE(n.posKeys.empty());
    // Normals come from the placed points: still facing -z.
    EXPECT_NEAR(mesh.faceNormals[0].z, -1.0f, 1e-6f);
}

TEST(C3dModelResV1Test, FacesSortedByTexture) {
    RsmFixture f = RsmFixture::Triangle();
    f.textures = {"a.bmp", "b.bmp", "c.bmp"};
    // A node's list maps its own texture numbers to the model's: 0 is "c.bmp", 1 is "a.bmp" and 2
    // is "b.bmp". The faces keep the node's numbers.
    f.nodes[0].textureIndices = {2, 0, 1};
    // Copied before the edits to the first face. The file then holds the faces with textures 2, 0
    // and the parse must give 0, 2, with twoSided still on the face it was set for.
    ModelFixtureFace second = f.nodes[0].faces[0];
    f.nodes[0].faces[0].textureIndex = 2;
    f.nodes[0].faces[0].twoSided = 1;
    second.textureIndex = 0;
    f.nodes[0].faces.push_back(second);
    auto m = Load(f);
    ASSERT_TRUE(m);
    const C3dNodeResV1& n = NodeV1(*m, 0);
    EXPECT_EQ(n.textureNames, (std::vector<std::string>{"c.bmp", "a.bmp", "b.bmp"}));
    ASSERT_EQ(n.mesh->FaceCount(), 2);
    EXPECT_EQ(n.mesh->faces[0].textureIndex, 0);
    EXPECT_EQ(n.mesh->faces[1].textureIndex, 2);
    EXPECT_EQ(n.mesh->faces[1].twoSided, 1);
}

TEST(C3dModelResV1Test, NodeTreeAndDuplicateNames) {
    RsmFixture f = RsmFixture::Triangle();
    RsmFixtureNode base = f.nodes[0];
    f.mainNode = "root";
    f.nodes.clear();
    // The first "arm" stands before its parent "root", so parents can be linked only once the
    // nodes are read. A parent name without a node, such as "nobody", leaves the parent null and
    // is no error.
    const char* names[][2] = {{"arm", "root"}, {"root", ""}, {"arm", "root"}, {"hand", "arm"}, {"lost", "nobody"}};
    for (auto& [name, parent] : names) {
        RsmFixtureNode n = base;
        n.name = name;
        n.parent = parent;
        f.nodes.push_back(n);
    }
    f.nodes[2].points.push_back({7, 7, 7});  // tell the two "arm" meshes apart
    auto m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rootNames, std::vector<std::string>{"root"});
    EXPECT_EQ(m->FindNode("arm"), m->nodes[0].get());
    EXPECT_EQ(m->FindNode("ARM"), nullptr);
    // The two lookups settle a repeated name differently: FindNode gives the first "arm",
    // nodes[0], while meshByName holds the mesh of the last, nodes[2].
    EXPECT_EQ(m->meshByName.at("arm"), m->nodes[2]->mesh.get());
    const C3dNodeRes* root = m->FindNode("root");
    ASSERT_EQ(root->children.size(), 2u);  // both arms, in link order
    EXPECT_EQ(root->children[0], m->nodes[0].get());
    EXPECT_EQ(root->children[1], m->nodes[2].get());
    EXPECT_EQ(m->nodes[3]->parent, m->nodes[0].get());  // the first "arm"
    EXPECT_EQ(m->nodes[4]->parent, nullptr);
    EXPECT_EQ(m->nodes[1]->model, m.get());
    std::vector<std::string> visited;
    m->ForEachRootName([&](const std::string& s) { visited.push_back(s); });
    EXPECT_EQ(visited, m->rootNames);
}

TEST(C3dModelResV1Test, NodeNameFillingItsField) {
    RsmFixture f = RsmFixture::Triangle();
    // Forty characters fill the field with no room for a closing zero, so the reader must stop at
    // the field's width.
    f.nodes[0].name = std::string(40, 'n');
    auto m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->nodes[0]->name, std::string(40, 'n'));
}

TEST(C3dModelResV1Test, VideoTextureNames) {
    RsmFixture f = RsmFixture::Triangle();
    f.textures = {"screen.bik", "wall.bmp", "movie.bik.bmp", "LOUD.BIK", "screen.bik"};
    auto m = Load(f);
    ASSERT_TRUE(m);
    // A name is listed when it contains ".bik" in lower case, not just at its end: "movie.bik.bmp"
    // counts and "LOUD.BIK" does not. File order and repeats are kept.
    EXPECT_EQ(m->videoTextureNames, (std::vector<std::string>{"screen.bik", "movie.bik.bmp", "screen.bik"}));
}

TEST(C3dModelResV1Test, ResetKeepsHeaderValues) {
    RsmFixture f = RsmFixture::Triangle();
    f.textures = {"a.bik"};
    f.shadeType = 1;
    f.alpha = 9;
    f.boxes.resize(1);
    auto m = Load(f);
    ASSERT_TRUE(m);
    m->Reset();
    EXPECT_TRUE(m->nodes.empty());
    EXPECT_TRUE(m->rootNames.empty());
    EXPECT_TRUE(m->meshByName.empty());
    EXPECT_TRUE(m->volumeBoxes.empty());
    EXPECT_TRUE(m->videoTextureNames.empty());
    // Reset empties the lists but leaves header values, so an object used again still shows the
    // previous file's until a parse overwrites them.
    EXPECT_EQ(m->shadeType, 1);
    EXPECT_EQ(m->alpha, 9);
}

TEST(C3dModelResV1Test, RefusedFiles) {
    platform::RecordingMessageBoxes boxes;
    RsmFixture f = RsmFixture::Triangle();
    f.minor = 6;
    EXPECT_FALSE(Load(f));
    f = RsmFixture::Triangle();
    f.major = 2;
    EXPECT_FALSE(Load(f));
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, boxes.Boxes()[1].text);  // the unsupported-version box
    EXPECT_NE(boxes.Boxes()[0].text, kNotAModelFile);
    std::vector<uint8_t> bytes = RsmFixture::Triangle().Build();
    bytes[3] = 'X';
    C3dModelResV1 bad;
    EXPECT_FALSE(bad.Parse(bytes));
    EXPECT_EQ(boxes.Boxes()[2].text, kNotAModelFile);
    // Emptied so that the zero count further down covers just the index errors, which refuse
    // without a box.
    boxes.Clear();

    auto refuse = [](RsmFixture fx, const char* what) { EXPECT_FALSE(Load(fx)) << what; };
    f = RsmFixture::Triangle();
    f.nodes[0].faces[0].vertex[2] = 3;
    refuse(f, "vertex index past the points");
    f = RsmFixture::Triangle();
    f.nodes[0].faces[0].tvertex[0] = 3;
    refuse(f, "texture-vertex index past the texture vertices");
    f = RsmFixture::Triangle();
    f.nodes[0].textureIndices = {1};
    refuse(f, "texture index past the textures");
    f = RsmFixture::Triangle();
    f.nodes[0].textureIndices = {-1};
    refuse(f, "negative texture index");
    EXPECT_EQ(boxes.Count(), 0u);

    // A mesh without texture vertices never reads their indices.
    f = RsmFixture::Triangle();
    f.nodes[0].tverts.clear();
    EXPECT_TRUE(Load(f));

    // A file that ends early loads what it holds: a field past the end keeps
    // its value, a list keeps the records that begin before the end.
    const std::vector<uint8_t> good = RsmFixture::Triangle().Build();
    const std::span<const uint8_t> whole(good);
    {
        C3dModelResV1 header;
        ASSERT_TRUE(header.Parse(whole.first(6))) << "cut after the version";
        EXPECT_TRUE(header.nodes.empty());
        EXPECT_EQ(header.alpha, 255) << "the alpha lies past the end and keeps its value";
        C3dModelResV1 noBoxes;
        ASSERT_TRUE(noBoxes.Parse(whole.first(good.size() - 2))) << "cut in the volume box count";
        ASSERT_EQ(noBoxes.nodes.size(), 1u);
        EXPECT_EQ(noBoxes.rootNames.size(), 1u);
        C3dModelResV1 inList;
        // The texture count lies at 31 and takes 4 bytes, so 20 more end the file within the first
        // name.
        EXPECT_TRUE(inList.Parse(whole.first(31 + 4 + 20))) << "cut inside the texture names";
        EXPECT_TRUE(inList.nodes.empty());
        EXPECT_EQ(inList.rootNames.size(), 1u);
        // Cut inside the volume boxes: the boxes that begin before the end stay.
        C3dModelResV1 inBoxes;
        ASSERT_TRUE(inBoxes.Parse(whole.first(good.size() - 10))) << "cut inside the boxes";
        EXPECT_EQ(inBoxes.nodes.size(), 1u);
    }
    // Results are ignored: the loop asks only that Parse returns for each length past the version.
    for (size_t cut = 6; cut < good.size(); ++cut) C3dModelResV1().Parse(whole.first(cut));
    // Huge and negative counts.
    // A negative count is refused; a huge one reads the names the file holds.
    for (const auto& [count, ok] : {std::pair{-1, false}, std::pair{0x7FFFFFFF, true}}) {
        std::vector<uint8_t> b = good;
        // A count of 0x7FFFFFFF must still load, so the list has to grow with the names actually
        // read and cannot be sized from the count up front.
        std::memcpy(b.data() + 31, &count, 4);  // the texture count (after the alpha and 16 bytes)
        C3dModelResV1 m;
        EXPECT_EQ(m.Parse(b), ok) << count;
    }
}

}  // namespace
