#include <gtest/gtest.h>

#include <memory>

#include "3dlib/texture.h"
#include "platform/messagebox.h"
#include "resource/animmodelres.h"
#include "support/modelfiles.h"
#include "support/temp_dir.h"

namespace {

RsxFixtureNode Node(const char* name, const char* parent, int32_t frames, bool shared) {
    RsxFixtureNode n;
    n.name = name;
    n.parent = parent;
    n.textureIndices = {1, 0};
    n.vertexCount = 2;
    for (int32_t f = 0; f < frames; ++f) {
        n.vertices.push_back({static_cast<float>(f), 0, 0});
        n.vertices.push_back({0, static_cast<float>(f), 0});
    }
    n.tvertCount = 1;
    n.shared = shared ? 1 : 0;
    for (int32_t f = 0; f < (shared ? 1 : frames); ++f) n.tverts.push_back({0xFF, static_cast<float>(f), 0.5f});
    n.faces.resize(2);
    n.faces[1][23] = 0xAB;
    return n;
}

RsxFixture Model(uint8_t major, uint8_t minor) {
    RsxFixture f;
    f.major = major;
    f.minor = minor;
    f.frameCount = 3;
    f.textures = {"a.bmp", "b.bmp"};
    f.mainNode = "body";
    f.nodes = {Node("head", "body", 3, true), Node("body", "", 3, false)};
    return f;
}

TEST(C3dAnimModelResTest, HeaderValuesByVersion) {
    struct Case {
        uint8_t major, minor;
        bool cd, e;
    } cases[] = {{1, 1, false, false}, {1, 2, true, false}, {1, 3, true, true}, {2, 3, false, false}};
    for (const Case& c : cases) {
        C3dAnimModelRes m;
        ASSERT_TRUE(m.Parse(Model(c.major, c.minor).Build())) << int(c.major) << "." << int(c.minor);
        EXPECT_EQ(m.headerC, c.cd ? 2.0f : 1.0f);
        EXPECT_EQ(m.headerD[2], c.cd ? 5.0f : 0.0f);
        EXPECT_EQ(m.headerE, c.e ? 128 : 255);
        EXPECT_EQ(m.headerA, 7);
        EXPECT_EQ(m.frameCount, 3);
        EXPECT_EQ(m.headerB, 9);
    }
}

TEST(C3dAnimModelResTest, FramesSharedCoordinatesAndTree) {
    C3dAnimModelRes m;
    ASSERT_TRUE(m.Parse(Model(1, 3).Build()));
    ASSERT_EQ(m.nodes.size(), 2u);
    const C3dAnimNodeRes& head = *m.nodes[0];
    const C3dAnimNodeRes& body = *m.nodes[1];
    EXPECT_EQ(head.textureNames, (std::vector<std::string>{"b.bmp", "a.bmp"}));
    for (int32_t f = 0; f < 3; ++f) {
        ASSERT_EQ(head.FrameVertices(f).size(), 2u);
        EXPECT_EQ(head.FrameVertices(f)[0].x, static_cast<float>(f));
        EXPECT_EQ(head.FrameVertices(f)[1].y, static_cast<float>(f));
        ASSERT_EQ(body.FrameTVerts(f).size(), 1u);
        EXPECT_EQ(body.FrameTVerts(f)[0].u, static_cast<float>(f));
    }
    // Shared coordinates: only frame 0 has them.
    EXPECT_EQ(head.FrameTVerts(0).size(), 1u);
    EXPECT_TRUE(head.FrameTVerts(1).empty());
    EXPECT_TRUE(head.FrameTVerts(2).empty());
    EXPECT_TRUE(head.FrameVertices(3).empty());
    ASSERT_EQ(head.FaceCount(), 2);
    EXPECT_EQ(head.faces[1][23], 0xAB);
    // A parent that comes later in the file.
    EXPECT_EQ(head.parent, &body);
    ASSERT_EQ(body.children.size(), 1u);
    EXPECT_EQ(m.rootNames, std::vector<std::string>{"body"});
}

TEST(C3dAnimModelResTest, BadMarkersReportDataCorrupt) {
    platform::RecordingMessageBoxes boxes;
    RsxFixture f = Model(1, 3);
    f.nodes[0].closeMarker = 0x12345679;
    C3dAnimModelRes m;
    EXPECT_FALSE(m.Parse(f.Build()));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "data corrupt");
    ASSERT_EQ(m.nodes.size(), 1u);  // the node is already listed
    EXPECT_EQ(m.nodes[0]->name, "head");

    f = Model(1, 3);
    f.nodes[1].openMarker = 0;
    C3dAnimModelRes m2;
    EXPECT_FALSE(m2.Parse(f.Build()));
    EXPECT_EQ(m2.nodes.size(), 1u);
    EXPECT_EQ(boxes.Count(), 2u);
}

TEST(C3dAnimModelResTest, BadCountsAndTruncation) {
    platform::RecordingMessageBoxes boxes;
    auto refuse = [](RsxFixture f, const char* what) {
        C3dAnimModelRes m;
        EXPECT_FALSE(m.Parse(f.Build())) << what;
    };
    RsxFixture f = Model(1, 3);
    f.nodes[0].textureIndices = {2};
    refuse(f, "texture index past the names");
    f = Model(1, 3);
    f.nodes[0].vertexCount = 0x7FFFFFFF;
    refuse(f, "huge vertex count");
    f = Model(1, 3);
    f.frameCount = 0x7FFFFFFF;
    refuse(f, "huge frame count");
    f = Model(1, 3);
    f.frameCount = -2;
    refuse(f, "negative frame count");
    f = Model(1, 3);
    f.nodes[1].tvertCount = -1;
    refuse(f, "negative texture-coordinate count");

    // A field past the end of the file reads as 0: a file that ends in its
    // header is a model without nodes; a node record cut off fails its
    // closing marker with the node already listed.
    const std::vector<uint8_t> good = Model(1, 2).Build();
    const std::span<const uint8_t> all(good);
    boxes.Clear();
    for (size_t cut : {size_t{0}, size_t{6}, size_t{20}}) {
        C3dAnimModelRes m;
        EXPECT_TRUE(m.Parse(all.first(cut))) << cut;
        EXPECT_TRUE(m.nodes.empty()) << cut;
    }
    EXPECT_EQ(boxes.Count(), 0u);
    C3dAnimModelRes cut;
    EXPECT_FALSE(cut.Parse(all.first(good.size() - 2)));
    EXPECT_EQ(cut.nodes.size(), 2u) << "the cut node is listed";
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "data corrupt");
    for (size_t n = 0; n < good.size(); ++n) C3dAnimModelRes().Parse(all.first(n));

    // Offsets of this 1.2 file: texture count at 50, the two names from 54,
    // the main node name from 134, the node count at 174, the first node's
    // opening marker at 178.
    boxes.Clear();
    C3dAnimModelRes inNames;
    EXPECT_TRUE(inNames.Parse(all.first(54 + 40 + 20))) << "cut inside the texture names";
    EXPECT_TRUE(inNames.nodes.empty());
    EXPECT_EQ(boxes.Count(), 0u);
    // A cut anywhere after a node's opening marker lists that node and fails.
    for (size_t n = 182; n < good.size(); ++n) {
        C3dAnimModelRes m;
        EXPECT_FALSE(m.Parse(all.first(n))) << n;
        EXPECT_GE(m.nodes.size(), 1u) << n;
    }

    // A shared texture-coordinate array is stored once, also with no frames.
    f = Model(1, 3);
    f.frameCount = 0;
    for (auto& n : f.nodes) {
        n.vertices.clear();
        n.shared = 1;
        n.tverts.assign(1, {0xFF, 0.25f, 0.5f});
    }
    C3dAnimModelRes noFrames;
    EXPECT_TRUE(noFrames.Parse(f.Build()));
    EXPECT_EQ(noFrames.nodes.size(), 2u);
    // No frames and no vertices: nothing to allocate.
    f = Model(1, 3);
    f.frameCount = 0;
    for (auto& n : f.nodes) {
        n.vertices.clear();
        n.tverts.clear();
        n.tvertCount = 0;
    }
    C3dAnimModelRes empty;
    EXPECT_TRUE(empty.Parse(f.Build()));
}

}  // namespace

// Each node holds one use of each of its textures through the texture
// manager; Reset gives them back and the unused textures go.
TEST(C3dAnimModelResTest, NodesHoldTheirTexturesUntilReset) {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    ASSERT_TRUE(CTexMgr::CreateInstance());
    const size_t before = g_texMgr->Count();
    {
        C3dAnimModelRes m;
        ASSERT_TRUE(m.Parse(Model(1, 3).Build()));
        EXPECT_EQ(g_texMgr->Count(), before + 2);
        ASSERT_EQ(m.nodes[0]->textures.size(), 2u);
        CTexture* b = m.nodes[0]->textures[0];
        CTexture* a = m.nodes[0]->textures[1];
        EXPECT_EQ(b->m_name, "b.bmp");
        EXPECT_EQ(a->m_name, "a.bmp");
        EXPECT_EQ(m.nodes[1]->textures, (std::vector<CTexture*>{b, a}));
        EXPECT_EQ(a->m_useCount, 2) << "one use per node";
        m.Reset();
        EXPECT_EQ(g_texMgr->Count(), before);

        // A load that fails part-way gives back what it took, too.
        RsxFixture bad = Model(1, 3);
        bad.nodes[1].closeMarker = 0;
        EXPECT_FALSE(m.Parse(bad.Build()));
    }
    EXPECT_EQ(g_texMgr->Count(), before);
    CTexMgr::DestroyInstance();
}
