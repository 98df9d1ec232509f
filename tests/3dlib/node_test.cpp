// Model nodes: building from resource nodes, lighting, and what a frame's
// draw hands to the renderer (no device: the renderer's lists are read).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "3dlib/instance.h"
#include "3dlib/mesh.h"
#include "3dlib/node.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/blindflag.h"
#include "effect/weathermgr.h"
#include "support/modelres_builder.h"
#include "support/recording_renderer.h"

namespace {

// Serves as direction, diffuse and ambient alike in the tests that care about geometry or texture
// coordinates and not about colour.
const C3dVector kNoLight{0, 0, 0};

// Corner colour channels of a vertex.
int Red(const TLVertex& v) { return static_cast<int>(v.diffuse >> 16 & 0xFF); }
int Green(const TLVertex& v) { return static_cast<int>(v.diffuse >> 8 & 0xFF); }
int Blue(const TLVertex& v) { return static_cast<int>(v.diffuse & 0xFF); }

// Gives each test a recording renderer, a weather manager, four opaque 64 by 64 textures and a
// resource model per version. A test adds resource nodes to a model, builds scene nodes from them,
// then runs Animate, SetLight and Render and reads the primitives back from the renderer's lists.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // The blind flag is a global that changes the colours Render writes, so it is cleared
        // before and after each test to keep one test's setting out of the next.
        PlayerBlindFlag = 0;
        ASSERT_TRUE(CWeatherMgr::CreateInstance());
        g_weatherMgr->lightMapOff = false;
        for (auto& t : textures_) t = std::make_unique<CTexture>(64, 64, 0);
    }
    void TearDown() override {
        PlayerBlindFlag = 0;
        CWeatherMgr::DestroyInstance();
    }

    // A triangle in front of the camera (view = identity) facing it, and the
    // same triangle wound the other way.
    static std::vector<C3dVector> Points() { return {{0, 0, 100}, {10, 0, 100}, {0, 10, 100}}; }

    C3dModelResV1& ModelV1() {
        // The model is made on first use and kept until the fixture goes, so the resource nodes a
        // test takes from it outlive the local scene nodes built from them.
        if (!v1_) v1_ = MakeModelResV1();
        return *v1_;
    }
    C3dModelResV2& ModelV2() {
        if (!v2_) v2_ = MakeModelResV2();
        return *v2_;
    }
    void GiveTextures(C3dNodeRes& res, int count) {
        // The resource gets plain pointers and the fixture keeps ownership. On a resource without
        // textures, index i in a face then means textures_[i]; count may be at most 4, the size of
        // that array.
        for (int i = 0; i < count; ++i) res.textures.push_back(textures_[i].get());
    }

    // Every primitive the renderer holds, in the lists a model uses.
    std::vector<const RenderPrim*> Prims(RenderList list) const {
        std::vector<const RenderPrim*> out;
        for (const KeyedPrim& k : renderer_->GetList(list)) out.push_back(k.prim);
        return out;
    }
    size_t Triangles() const {
        size_t n = 0;
        // The list depends on the texture's alpha and on whether its coordinates wrap, so the four
        // are summed to count triangles wherever they went. The division by 3 relies on primitives
        // being plain triangle lists.
        for (RenderList list : {RenderList::Opaque, RenderList::OpaqueWrap, RenderList::Sprite, RenderList::SpriteWrap})
            for (const KeyedPrim& k : renderer_->GetList(list)) n += static_cast<size_t>(k.prim->vertexCount) / 3;
        return n;
    }

    // Members are destroyed in reverse order: the models go first, then the textures their nodes
    // point to, and the renderer last.
    ScopedRecordingRenderer renderer_{640, 480};
    std::unique_ptr<CTexture> textures_[4];
    std::unique_ptr<C3dModelResV1> v1_;
    std::unique_ptr<C3dModelResV2> v2_;
};

TEST_F(NodeTest, Version1TakesOneKeyFromTheResourcePlacementWhenItHasNone) {
    C3dNodeResV1& res = AddModelNodeV1(ModelV1(), "n", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}));
    res.position = {1, 2, 3};
    res.scale = {2, 2, 2};
    res.rotationAxis = {0, 0, 1};
    // A quarter turn about z, which the node has to turn into a single rotation key, since the
    // resource has none.
    res.rotationAngle = 3.141592f / 2;
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    ASSERT_EQ(node.m_rotKeys.size(), 1u);
    ASSERT_EQ(node.m_posKeys.size(), 1u);
    ASSERT_EQ(node.m_scaleKeys.size(), 1u);
    node.Animate(0);
    // Scale first, then rotation, then position.
    C3dMatrix rotation;
    rotation.MakeFromQuat(node.m_rotKeys[0].q);
    const C3dVector moved = node.m_animMatrix.TransformPoint({1, 0, 0});
    // The point (1, 0, 0) scales to (2, 0, 0), turns onto the y axis and then moves by (1, 2, 3).
    // The expected value uses the node's own key, so it proves the order of the steps; the check
    // on y below proves the angle, with y at 4 or 0 depending on the sense of the turn.
    const C3dVector expected = rotation.TransformPoint({2, 0, 0}) + C3dVector{1, 2, 3};
    EXPECT_NEAR(moved.x, expected.x, 1e-4f);
    EXPECT_NEAR(moved.y, expected.y, 1e-4f);
    EXPECT_NEAR(std::fabs(moved.y - 2.0f), 2.0f, 1e-4f);  // a quarter turn about z

    // With keys the rotation follows them; position and scale stay the node's.
    C3dNodeResV1& keyed = AddModelNodeV1(ModelV1(), "k", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}));
    keyed.position = {5, 0, 0};
    keyed.rotKeys = {C3dRotKey{0, {0, 0, 0, 1}}, C3dRotKey{100, {0, 0, 1, 0}}};  // half a turn about z at 100
    C3dNodeV1 animated(nullptr, nullptr);
    animated.Create(keyed);
    animated.Animate(100);
    const C3dVector p = animated.m_animMatrix.TransformPoint({1, 0, 0});
    // Half a turn sends (1, 0, 0) to (-1, 0, 0), and the node's position of 5 brings it to 4.
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(NodeTest, Version2BaseMatrixIsRelativeToTheParentsFileMatrix) {
    auto mesh = [] { return MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}); };
    C3dNodeResV2& parent = AddModelNodeV2(ModelV2(), "p", nullptr, mesh());
    C3dNodeResV2& same = AddModelNodeV2(ModelV2(), "same", &parent, mesh());
    C3dNodeResV2& moved = AddModelNodeV2(ModelV2(), "moved", &parent, mesh());
    parent.transform.MakeZRotation(0.7f);
    parent.transform.AppendTranslate({3, 4, 5});
    same.transform = parent.transform;
    moved.transform.MakeTranslate(1, 0, 0);  // one unit along the parent's own x axis
    // The product applies its left operand first, so the unit step happens in the parent's space
    // before the parent's own turn and move. Taking the parent's matrix out again must leave
    // exactly that step, (1, 0, 0), whatever the parent's rotation is.
    moved.transform.MakeProduct(moved.transform, parent.transform);
    C3dNodeV2 root(nullptr, nullptr);
    root.Create(parent);
    // Creating the root builds its children as well, in the order their resources were added,
    // which is what the indices 0 and 1 below rely on.
    ASSERT_EQ(root.m_children.size(), 2u);
    const auto& sameNode = static_cast<const C3dNodeV2&>(*root.m_children[0]);
    const auto& movedNode = static_cast<const C3dNodeV2&>(*root.m_children[1]);
    EXPECT_TRUE(sameNode.m_baseMatrix.IsIdentity());
    const C3dVector t = movedNode.m_baseMatrix.TransformPoint({0, 0, 0});
    EXPECT_NEAR(t.x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.y, 0.0f, 1e-4f);
    EXPECT_NEAR(t.z, 0.0f, 1e-4f);
    EXPECT_EQ(root.m_baseMatrix.tx, 3.0f);  // a root keeps its file matrix
}

// Winding: a face and its reverse, each version, mirrored or not, one- or
// two-sided. The version-1 rule keeps w > 0 unless mirrored, version 2 the
// opposite sign; two-sided faces always draw.
TEST_F(NodeTest, BackFacesAreSkippedUnlessTwoSidedAndMirroringSwapsThem) {
    TLVertex p[3];
    const auto points = Points();
    // The corners go through the same renderer projection as the node's own, so the sign of w and
    // the x values compared below match what Render works with.
    for (int i = 0; i < 3; ++i) renderer_->ProjectVertex(points[i], C3dMatrix::Identity(), &p[i]);
    // Twice the signed area of the triangle on screen. Its sign gives the winding, and swapping
    // corners 1 and 2, as the second face does, negates it. A zero would mean the triangle is seen
    // edge on and the test could tell nothing.
    const float w = (p[1].y - p[0].y) * (p[2].x - p[0].x) - (p[2].y - p[0].y) * (p[1].x - p[0].x);
    ASSERT_NE(w, 0.0f);
    for (int version : {1, 2}) {
        for (bool mirrored : {false, true}) {
            for (int32_t twoSided : {0, 1, 2}) {
                auto faces = std::vector<C3dFace>{MakeModelFace(0, 1, 2, 0, twoSided), MakeModelFace(0, 2, 1, 0, twoSided)};
                // Drops the previous combination's primitives; without this the check for exactly
                // one primitive would fail from the second round on.
                renderer_->ResetLists();
                std::unique_ptr<C3dNode> node;
                if (version == 1) {
                    C3dNodeResV1& res = AddModelNodeV1(ModelV1(), "n", nullptr, MakeModelMesh(Points(), faces));
                    GiveTextures(res, 1);
                    node = std::make_unique<C3dNodeV1>(nullptr, nullptr);
                    node->Create(res);
                } else {
                    C3dNodeResV2& res = AddModelNodeV2(ModelV2(), "n", nullptr, MakeModelMesh(Points(), faces));
                    GiveTextures(res, 1);
                    node = std::make_unique<C3dNodeV2>(nullptr, nullptr);
                    node->Create(res);
                }
                node->Animate(0);
                node->SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
                node->Render(C3dMatrix::Identity(), mirrored, true);
                // The value 2 is where the versions part: version 1 takes a value other than 0 as
                // two-sided, version 2 takes just 1, so there a 2 still skips back faces.
                const bool drawsAllSides = version == 1 ? twoSided != 0 : twoSided == 1;
                // Comparing with mirrored flips the answer when it is set. For version 1 with w >
                // 0 the first face is the front one, and with mirroring the second is.
                const bool firstIsFront = ((version == 1) ? (w > 0) : (w < 0)) != mirrored;
                const auto prims = Prims(RenderList::Opaque);
                ASSERT_EQ(prims.size(), 1u);
                const RenderPrim& prim = *prims[0];
                SCOPED_TRACE(::testing::Message() << "version " << version << " mirrored " << mirrored
                                                  << " two-sided " << twoSided);
                if (drawsAllSides) {
                    // Both faces use texture 0, so they share one primitive of 2 x 3 vertices.
                    EXPECT_EQ(prim.vertexCount, 6);
                } else {
                    ASSERT_EQ(prim.vertexCount, 3);
                    // The second corner tells the two faces apart.
                    EXPECT_EQ(prim.vertices[1].x, firstIsFront ? p[1].x : p[2].x);
                }
            }
        }
    }
}

TEST_F(NodeTest, RunsOfOneTextureBecomeOnePrimitiveAndIndicesWrap) {
    // The texture indices run 1, 1, 5, 5 over three textures, which gives two runs. The last face
    // is one-sided, so its winding decides whether it joins the second run, and that run's vertex
    // count is not checked.
    auto mesh = MakeModelMesh(Points(), {MakeModelFace(0, 1, 2, 1, 1), MakeModelFace(0, 1, 2, 1, 1),
                                         MakeModelFace(0, 1, 2, 5, 1), MakeModelFace(0, 2, 1, 5, 0)});
    C3dNodeResV1& res = AddModelNodeV1(ModelV1(), "n", nullptr, std::move(mesh));
    GiveTextures(res, 3);
    textures_[2]->m_format = 1;  // with alpha: the translucent list
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    node.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
    node.Render(C3dMatrix::Identity(), false, true);
    const auto opaque = Prims(RenderList::Opaque);
    const auto translucent = Prims(RenderList::Sprite);
    ASSERT_EQ(opaque.size(), 1u);
    ASSERT_EQ(translucent.size(), 1u);
    EXPECT_EQ(opaque[0]->texture, textures_[1].get());
    EXPECT_EQ(opaque[0]->vertexCount, 6);
    EXPECT_EQ(translucent[0]->texture, textures_[2].get());  // 5 modulo 3
    // The runs share one reserved block, the second right after the first.
    EXPECT_EQ(translucent[0]->vertices, opaque[0]->vertices + 6);
}

TEST_F(NodeTest, Version2TextureChannelsRotateAboutTheCentreAndWrap) {
    std::vector<C3dTVert> tverts = {{0, 1.0f, 0.5f}, {0, 0.5f, 0.5f}, {0, 0.5f, 1.0f}};
    C3dNodeResV2& res =
        AddModelNodeV2(ModelV2(), "n", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2, 0, 1)}, tverts));
    GiveTextures(res, 1);
    // The key holds time 0 and a quarter turn in radians. The other channels stay without keys and
    // must leave the coordinates as they are.
    res.texAnims[0][4] = {C3dTexKey{0, 3.141592f / 2}};  // only the rotation channel
    C3dNodeV2 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    node.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
    node.Render(C3dMatrix::Identity(), false, true);
    // An animated texture sends the primitive to the wrapping list, even though the turned
    // coordinates here all stay within 0 to 1.
    EXPECT_TRUE(Prims(RenderList::Opaque).empty());
    const auto prims = Prims(RenderList::OpaqueWrap);
    ASSERT_EQ(prims.size(), 1u);
    const TLVertex* v = prims[0]->vertices;
    // (1, 0.5) turns a quarter about (0.5, 0.5) to (0.5, 1); the centre stays.
    EXPECT_NEAR(v[0].u, 0.5f, 1e-5f);
    EXPECT_NEAR(v[0].v, 1.0f, 1e-5f);
    EXPECT_NEAR(v[1].u, 0.5f, 1e-5f);
    EXPECT_NEAR(v[1].v, 0.5f, 1e-5f);
    // The offset from the centre, (0, 0.5), turns to (-0.5, 0), which gives (0, 0.5).
    EXPECT_NEAR(v[2].u, 0.0f, 1e-5f);
    EXPECT_NEAR(v[2].v, 0.5f, 1e-5f);
}

TEST_F(NodeTest, TextureCoordinatesScaleToTheUsedArea) {
    textures_[0]->m_usedWidth = 48;  // 0.75 of 64
    textures_[0]->m_usedHeight = 16;  // 0.25
    // Without texture vertices every corner sits at the used area's corner.
    C3dNodeResV1& bare = AddModelNodeV1(ModelV1(), "bare", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}));
    GiveTextures(bare, 1);
    C3dNodeV1 a(nullptr, nullptr);
    a.Create(bare);
    a.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
    for (int c = 0; c < 3; ++c) {
        // The same result as a texture vertex at (1, 1) would give: 48 / 64 and 16 / 64.
        EXPECT_FLOAT_EQ(a.m_faces[0].uv[c][0], 0.75f);
        EXPECT_FLOAT_EQ(a.m_faces[0].uv[c][1], 0.25f);
    }
    std::vector<C3dTVert> tverts = {{0, 0.0f, 0.0f}, {0, 1.0f, 0.0f}, {0, 0.5f, 1.0f}};
    C3dNodeResV1& mapped =
        AddModelNodeV1(ModelV1(), "mapped", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}, tverts));
    GiveTextures(mapped, 1);
    C3dNodeV1 b(nullptr, nullptr);
    b.Create(mapped);
    b.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
    EXPECT_FLOAT_EQ(b.m_faces[0].uv[1][0], 0.75f);
    // A half across the used width is 0.5 x 0.75 = 0.375.
    EXPECT_FLOAT_EQ(b.m_faces[0].uv[2][0], 0.375f);
    EXPECT_FLOAT_EQ(b.m_faces[0].uv[2][1], 0.25f);
}

TEST_F(NodeTest, ShadingTypesAndTextureVertexColours) {
    // Corner 0's texture vertex has a colour: its corner takes half scale.
    std::vector<C3dTVert> tverts = {{0xFF00FF00u, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    auto mesh = MakeModelMesh(Points(), {MakeModelFace(0, 1, 2)}, tverts);
    // Copied out here because the mesh is moved into the resource on the next line. Used as the
    // light direction it gives full diffuse light, and negated it gives none.
    const C3dVector normal = mesh->faceNormals[0];
    C3dNodeResV1& res = AddModelNodeV1(ModelV1(), "n", nullptr, std::move(mesh));
    GiveTextures(res, 1);
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    const C3dVector diffuse{0.5f, 1.0f, 0.0f}, ambient{0.25f, 0.5f, 0.1f};
    const struct {
        int32_t shade;
        C3dVector light;
        uint32_t corner0, corner1;
    } cases[] = {
        // Lit straight on: min(1, D + A) per channel.
        {1, normal, 0xFF000000u | 96u << 16 | 128u << 8 | 12u, 0xFF000000u | 191u << 16 | 255u << 8 | 25u},
        // From behind: ambient only.
        {1, normal * -1.0f, 0xFF000000u | 32u << 16 | 64u << 8 | 12u, 0xFF000000u | 63u << 16 | 127u << 8 | 25u},
        {2, normal, 0xFF000000u | 96u << 16 | 128u << 8 | 12u, 0xFF000000u | 191u << 16 | 255u << 8 | 25u},
        {0, normal, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {7, normal, 0xFFFFFFFFu, 0xFFFFFFFFu},  // unknown types draw unlit
    };
    for (const auto& c : cases) {
        // Red is 0.5 + 0.25 = 0.75, which times 255 is cut to 191; green's 1.5 is capped at 1 and
        // gives 255. Corner 0 scales by 128 instead, so its red is 96. The texture vertex's colour
        // chooses the scale but does not tint the corner, and the unlit types ignore it and stay
        // white.
        node.SetLight(C3dMatrix::Identity(), c.light, diffuse, ambient, c.shade, {});
        EXPECT_EQ(node.m_faces[0].color[0], c.corner0) << std::hex << "shade " << c.shade;
        EXPECT_EQ(node.m_faces[0].color[1], c.corner1) << std::hex << "shade " << c.shade;
    }
}

TEST_F(NodeTest, ZeroAreaFacesLightWithTheAmbientColour) {
    C3dNodeResV1& res = AddModelNodeV1(
        ModelV1(), "n", nullptr, MakeModelMesh({{0, 0, 100}, {0, 0, 100}, {0, 0, 100}}, {MakeModelFace(0, 1, 2)}));
    GiveTextures(res, 1);
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    for (int32_t shade : {1, 2}) {
        // The three points coincide, so the face has no direction to light. Diffuse is at full
        // strength, yet the corners must show ambient alone: 0.2 x 255 = 51, or 0x33.
        node.SetLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}, shade, {});
        for (int c = 0; c < 3; ++c) EXPECT_EQ(node.m_faces[0].color[c], 0xFF333333u) << "shade " << shade;
    }
}

TEST_F(NodeTest, GroundColoursAddToTheCornersAndDrawWithLightmapsOff) {
    C3dNodeResV1& res =
        AddModelNodeV1(ModelV1(), "n", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2, 0, 1)}));
    GiveTextures(res, 1);
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    C3dMatrix place;
    place.MakeTranslate(1000, 0, 0);
    std::vector<C3dVector> asked;
    // Records the positions it is asked about. They must be world positions: corner 1 is at x = 10
    // in the model and is looked up at 1010 after the placement.
    const GroundColourFn ground = [&](float x, float y, float z, int32_t (&rgb)[3]) {
        asked.push_back({x, y, z});
        rgb[0] = x > 1005 ? 255 : 10;  // corner 1 lies over a white cell
        rgb[1] = 20;
        rgb[2] = 300;  // out of range: still one byte
    };
    // Ambient 0.2 only: every corner 51.
    node.SetLight(place, kNoLight, kNoLight, {0.2f, 0.2f, 0.2f}, 1, ground);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].x, 1010.0f);
    EXPECT_EQ(asked[1].z, 100.0f);
    // The array holds three channels per corner, so index 3 is corner 1's red. Corner 0 gets 51 +
    // 10 = 61 and 51 + 20 = 71; its blue, 51 + 300, and corner 1's red, 51 + 255, stop at 255.
    EXPECT_EQ(node.m_groundColours[0], 61);
    EXPECT_EQ(node.m_groundColours[1], 71);
    EXPECT_EQ(node.m_groundColours[2], 255);
    EXPECT_EQ(node.m_groundColours[3], 255);

    g_weatherMgr->lightFactor[0] = 0.5f;
    g_weatherMgr->lightFactor[1] = 2.0f;
    g_weatherMgr->lightFactor[2] = 2.0f;  // a product above 255 saturates
    // With the factors 0.5, 2 and 2, corner 0's ground-lit 61, 71 and 255 become 30, 142 and a
    // capped 255, and the plain lit 51 becomes 25, 102 and 102. In the last row the blind flag
    // wins although lightMapOff is set: 51 x 0.25 is cut to 12 and 51 x 0.5 to 25.
    const struct {
        bool lightMapOff;
        int32_t blind;
        int red0, green0, blue0, red1;
    } cases[] = {
        {true, 0, 30, 142, 255, 127},  // ground-lit colours times the light factors
        {false, 0, 25, 102, 102, 25},  // the lit colours times the light factors
        {true, 1, 12, 25, 0, 12},      // blind: lit colours times the map colour
    };
    // Only red and green are set. The blind case expects a blue of 0, so it rests on the third
    // component being 0 after CreateInstance.
    g_weatherMgr->ambientColour[0] = 0.25f;
    g_weatherMgr->ambientColour[1] = 0.5f;
    for (const auto& c : cases) {
        renderer_->ResetLists();
        g_weatherMgr->lightMapOff = c.lightMapOff;
        PlayerBlindFlag = c.blind;
        // SetLight is not repeated in this loop. The node keeps both sets of colours, and Render
        // chooses between them and applies the factors at draw time, so a change of the globals
        // shows on the next draw.
        node.Render(C3dMatrix::Identity(), false, false);
        const auto prims = Prims(RenderList::Opaque);
        ASSERT_EQ(prims.size(), 1u);
        const TLVertex* v = prims[0]->vertices;
        SCOPED_TRACE(::testing::Message() << "lightmap off " << c.lightMapOff << " blind " << c.blind);
        EXPECT_EQ(v[0].diffuse >> 24, 0xFFu);
        EXPECT_EQ(Red(v[0]), c.red0);
        EXPECT_EQ(Green(v[0]), c.green0);
        EXPECT_EQ(Blue(v[0]), c.blue0);
        EXPECT_EQ(Red(v[1]), c.red1);
    }
    // Without a ground lookup every corner counts as outside the ground.
    node.SetLight(place, kNoLight, kNoLight, {0.2f, 0.2f, 0.2f}, 1, {});
    // The corner reads 255 here, not the ambient 51, so colours kept from the earlier lookup would
    // be noticed too.
    EXPECT_EQ(node.m_groundColours[0], 255);
}

TEST_F(NodeTest, CullingDropsFacesOffTheScreen) {
    // x = 1000 at depth 100 projects far right of a 640-wide screen.
    C3dNodeResV1& res = AddModelNodeV1(ModelV1(), "n", nullptr,
                                       MakeModelMesh({{1000, 0, 100}, {1010, 0, 100}, {1000, 10, 100}},
                                                     {MakeModelFace(0, 1, 2, 0, 1)}));
    GiveTextures(res, 1);
    C3dNodeV1 node(nullptr, nullptr);
    node.Create(res);
    node.Animate(0);
    node.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 0, {});
    node.Render(C3dMatrix::Identity(), false, true);
    EXPECT_EQ(Triangles(), 0u);
    // The last argument turns the screen test on or off. The face is two-sided, so winding cannot
    // be what dropped it above, and as that call added nothing, the lists need no reset before
    // this count.
    node.Render(C3dMatrix::Identity(), false, false);
    EXPECT_EQ(Triangles(), 1u);
}

TEST_F(NodeTest, NodesWithoutTexturesOrWithTooBigMeshesDrawNothingButTheirChildren) {
    C3dNodeResV1& bare = AddModelNodeV1(ModelV1(), "bare", nullptr, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2, 0, 1)}));
    C3dNodeResV1& child = AddModelNodeV1(ModelV1(), "child", &bare, MakeModelMesh(Points(), {MakeModelFace(0, 1, 2, 0, 1)}));
    GiveTextures(child, 1);
    // One point over the limit is enough for the whole mesh to be refused, although its only face
    // uses just the first three points.
    std::vector<C3dVector> many(kMaxNodePoints + 1, C3dVector{0, 0, 100});
    many[1] = {10, 0, 100};
    many[2] = {0, 10, 100};
    // No face uses this point. It is there for the bounds: if the refused mesh were still counted,
    // the box would reach x = 500 and not 10.
    many[3] = {500, 0, 100};
    C3dNodeResV1& big = AddModelNodeV1(ModelV1(), "big", &bare, MakeModelMesh(many, {MakeModelFace(0, 1, 2, 0, 1)}));
    GiveTextures(big, 1);
    // Built without normals: they would cost a long time on 30,001 faces
    // sharing three points, and a refused mesh never reads them.
    auto crowded = std::make_unique<C3dMesh>();
    crowded->points = Points();
    crowded->faces.assign(kMaxNodeFaces + 1, MakeModelFace(0, 1, 2, 0, 1));
    C3dNodeResV1& busy = AddModelNodeV1(ModelV1(), "busy", &bare, std::move(crowded));
    GiveTextures(busy, 1);

    C3dNodeV1 node(nullptr, nullptr);
    node.Create(bare);
    ASSERT_EQ(node.m_children.size(), 3u);
    // This node has a mesh but no textures, so it draws nothing itself; Animate, SetLight and
    // Render must still pass through it to reach the textured child.
    EXPECT_FALSE(node.Drawable());
    EXPECT_TRUE(node.m_children[0]->Drawable());
    EXPECT_EQ(node.m_children[1]->m_mesh, nullptr);
    EXPECT_EQ(node.m_children[2]->m_mesh, nullptr);
    EXPECT_TRUE(node.m_children[2]->m_faces.empty());
    node.Animate(0);
    node.SetLight(C3dMatrix::Identity(), kNoLight, kNoLight, kNoLight, 1, {});
    node.Render(C3dMatrix::Identity(), false, true);
    EXPECT_EQ(Triangles(), 1u);  // the textured child only
    // The box starts inside out, so the first point that GetBound adds sets both ends. Starting
    // from zero would pull the origin into the box.
    C3dVector mn{1e5f, 1e5f, 1e5f}, mx{-1e5f, -1e5f, -1e5f};
    node.GetBound(mn, mx, C3dMatrix::Identity());
    EXPECT_EQ(mx.x, 10.0f);  // refused meshes add no points
}

// Negative scales turn the model's winding over on screen and the mirrored
// flag turns the test back: a mirrored instance shows the same faces. The
// version 2 y mirror and its opposite winding rule cancel the same way, so
// both versions show the same faces of the same model.
TEST_F(NodeTest, MirroredInstancesOfBothVersionsShowTheSameFaces) {
    C3dMatrix view;
    view.MakeTranslate(0, 0, 200);
    size_t facing = 0;
    for (int order : {0, 1}) {
        // The face has to be one-sided: a two-sided one would draw in both orders, and the equal
        // counts below would say nothing about winding.
        const C3dFace face = order == 0 ? MakeModelFace(0, 1, 2) : MakeModelFace(0, 2, 1);
        auto v1model = MakeModelResV1(0);
        GiveTextures(AddModelNodeV1(*v1model, "n", nullptr, MakeModelMesh(Points(), {face})), 1);
        auto v2model = MakeModelResV2(0);
        GiveTextures(AddModelNodeV2(*v2model, "n", nullptr, MakeModelMesh(Points(), {face})), 1);
        size_t drawn[2][2] = {};  // [flip][version 1, 2]
        for (int flip : {0, 1}) {
            C3dActorV1 a;
            C3dActorV2 b;
            if (flip) {
                // Negating one axis turns the model inside out, which reverses the faces' winding
                // on screen. The scale is set before Create, like the position in other uses of
                // these actors.
                a.SetScale(-1, 1, 1);
                b.SetScale(-1, 1, 1);
            }
            ASSERT_TRUE(a.Create(v1model.get()));
            ASSERT_TRUE(b.Create(v2model.get()));
            a.SetLight({0, 0, 1}, kNoLight, kNoLight);
            b.SetLight({0, 0, 1}, kNoLight, kNoLight);
            // The lists are emptied before each actor's draw, so that Triangles counts that actor
            // alone.
            renderer_->ResetLists();
            a.Render(view, true);
            drawn[flip][0] = Triangles();
            renderer_->ResetLists();
            b.Render(view, true);
            drawn[flip][1] = Triangles();
        }
        SCOPED_TRACE(::testing::Message() << "face order " << order);
        for (int flip : {0, 1}) {
            // The unflipped version 1 count is the yardstick for all four draws of this face
            // order.
            EXPECT_EQ(drawn[flip][0], drawn[0][0]);
            EXPECT_EQ(drawn[flip][1], drawn[0][0]);
        }
        // Equal counts alone would also pass if nothing were drawn at all. Summing the yardstick
        // over both orders and asking for 1 rules that out, and rules out drawing both windings as
        // well.
        facing += drawn[0][0];
    }
    EXPECT_EQ(facing, 1u);  // exactly one of the two orders faces the camera
}

}  // namespace
