// One frame with a primitive in every list, drawn into the recording device:
// the exact order of state changes and draws.
#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "3dlib/displayoptions.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "device_fixture.h"
#include "platform/clock.h"
#include "platform/d3ddevice.h"

using namespace platform;

namespace {

// Device textures behind the fake CTexture handles of these tests.
Texture* g_deviceTextures[3] = {};
CTexture* Handle(int i) { return reinterpret_cast<CTexture*>(static_cast<uintptr_t>(0x1000 * (i + 1))); }
Texture* Resolve(CTexture* t) {
    for (int i = 0; i < 3; ++i)
        if (t == Handle(i)) return g_deviceTextures[i];
    return nullptr;
}

const std::map<uint32_t, std::string> kRenderStates = {
    {D3DRENDERSTATE_ZENABLE, "ZENABLE"},         {D3DRENDERSTATE_ZWRITEENABLE, "ZWRITE"},
    {D3DRENDERSTATE_ALPHATESTENABLE, "ATEST"},   {D3DRENDERSTATE_SRCBLEND, "SRC"},
    {D3DRENDERSTATE_DESTBLEND, "DEST"},          {D3DRENDERSTATE_CULLMODE, "CULL"},
    {D3DRENDERSTATE_ALPHAREF, "AREF"},           {D3DRENDERSTATE_ALPHAFUNC, "AFUNC"},
    {D3DRENDERSTATE_ALPHABLENDENABLE, "BLEND"},  {D3DRENDERSTATE_FOGENABLE, "FOG"},
    {D3DRENDERSTATE_COLORKEYENABLE, "CKEY"},     {D3DRENDERSTATE_AMBIENT, "AMBIENT"},
};
const std::map<uint32_t, std::string> kStageStates = {
    {D3DTSS_COLOROP, "COP"},   {D3DTSS_COLORARG1, "CA1"}, {D3DTSS_COLORARG2, "CA2"},   {D3DTSS_ALPHAOP, "AOP"},
    {D3DTSS_ALPHAARG1, "AA1"}, {D3DTSS_ALPHAARG2, "AA2"}, {D3DTSS_ADDRESS, "ADDRESS"}, {D3DTSS_MIPFILTER, "MIP"},
};

class RendererFrameTest : public RecordingDeviceTest {
protected:
    void SetUp() override {
        RecordingDeviceTest::SetUp();
        ASSERT_EQ(Open(), 0);
        renderer_ = device_.CreateRenderer();
        renderer_->SetDeviceTextureSource(Resolve);
        for (int i = 0; i < 3; ++i) {
            textures_[i] = std::make_unique<Texture>(4, 4, ArgbPixelFormat());
            g_deviceTextures[i] = textures_[i].get();
        }
        labels_[textures_[0].get()] = "A";
        labels_[textures_[1].get()] = "L";
        labels_[textures_[2].get()] = "B";
        labels_[nullptr] = "none";
        savedLightmap_ = g_lightmapOption;
        savedModulate_ = g_modulateAlphaAddColor;
    }
    void TearDown() override {
        g_lightmapOption = savedLightmap_;
        g_modulateAlphaAddColor = savedModulate_;
        device_.DeleteRenderer(renderer_);
        for (auto*& t : g_deviceTextures) t = nullptr;
        RecordingDeviceTest::TearDown();
    }

    // A quad filed under `name` with the flags; rhw picks its sort key. Its
    // preset and factors are given before it is queued: the lists drawn in
    // the order their primitives came take them then.
    RenderQuadPrim* Quad(const std::string& name, uint32_t flags, uint8_t kind = 1, uint32_t preset = 0,
                         uint32_t srcBlend = D3DBLEND_ONE, uint32_t destBlend = D3DBLEND_ONE) {
        RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
        for (auto& v : q->quad) v.rhw = 0.01f;
        q->texture = Handle(0);
        q->kind = kind;
        q->stagePreset = preset;
        q->srcBlend = srcBlend;
        q->destBlend = destBlend;
        labels_[q->vertices] = name;
        renderer_->AddPrimitive(q, flags);
        return q;
    }
    void AddEveryList() {
        Quad("Opaque", 0);
        Quad("GroundBase", 0x800);
        Quad("GroundLight", 0x1000);
        Quad("OpaqueWrap", 0x20);
        Quad("BlendFirst", 0xD);
        Quad("Blend", 0x5);
        Quad("AdditiveFirst", 0x103);
        Quad("AdditiveNoDepth", 0x203);
        Quad("Additive", 0x3);
        Quad("AlphaTest", 0x31);
        Quad("Alpha", 0x101);
        Quad("NoDepth", 0x209);
        Quad("Overlay", 0x201);
        Quad("SpriteWrap", 0x21);
        Quad("Sprite", 0x1);
        Quad("SpriteSecond", 0x1, 0);
        RenderMultiTexPrim* lit = renderer_->BorrowMultiTexQuad();
        lit->texture0 = Handle(0);
        lit->texture1 = Handle(1);
        labels_[lit->vertices] = "Lightmapped";
        renderer_->AddLightmapPrim(lit);
        RenderMultiTexPrim* multi = renderer_->BorrowMultiTexQuad();
        multi->texture0 = Handle(0);
        multi->texture1 = Handle(2);
        labels_[multi->vertices] = "MultiTex";
        renderer_->AddMultiTexPrim(multi);
    }
    std::vector<std::string> DrawFrame() {
        std::vector<DeviceCall> log;
        device_.m_device->SetCallLog(&log);
        EXPECT_TRUE(renderer_->DrawScene());
        device_.m_device->SetCallLog(nullptr);
        std::vector<std::string> out;
        for (const DeviceCall& c : log) out.push_back(Format(c));
        return out;
    }
    std::string Format(const DeviceCall& c) {
        using K = DeviceCall::Kind;
        switch (c.kind) {
            case K::RenderState: {
                auto it = kRenderStates.find(c.a);
                return "RS " + (it != kRenderStates.end() ? it->second : std::to_string(c.a)) + " " + std::to_string(c.b);
            }
            case K::StageState: {
                auto it = kStageStates.find(c.b);
                return "TSS" + std::to_string(c.a) + " " + (it != kStageStates.end() ? it->second : std::to_string(c.b)) +
                       " " + std::to_string(c.c);
            }
            case K::SetTexture: return "TEX" + std::to_string(c.a) + " " + labels_[c.texture];
            case K::Draw: return "DRAW " + labels_[c.vertices];
            case K::DrawIndexed: return "DRAWI " + labels_[c.vertices];
            default: return c.ToString();
        }
    }

    CRenderer* renderer_ = nullptr;
    std::unique_ptr<Texture> textures_[3];
    std::map<const void*, std::string> labels_;
    int savedLightmap_ = 1;
    uint8_t savedModulate_ = 1;
};

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines kModulate0 = {"TSS0 COP 4", "TSS0 CA1 2", "TSS0 CA2 0", "TSS0 AOP 4", "TSS0 AA1 2", "TSS0 AA2 0"};
const Lines kStage1Off = {"TSS1 COP 1", "TSS1 AOP 1"};
const Lines kPreset0 = kModulate0 + kStage1Off;

// Whether `run` appears in `lines` as one contiguous piece.
bool ContainsRun(const Lines& lines, const Lines& run) {
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST_F(RendererFrameTest, EveryListDrawsInTheFixedOrderWithItsStates) {
    g_lightmapOption = 1;
    g_modulateAlphaAddColor = 1;
    renderer_->m_twoPassSprites = 0;
    AddEveryList();
    const Lines expected =
        Lines{"BEGIN", "TSS0 MIP 3"} + kModulate0 + kStage1Off +
        Lines{"RS FOG 0", "RS AREF 207", "RS ATEST 1", "RS BLEND 0", "RS ZENABLE 1", "RS ZWRITE 1",
              // opaque geometry
              "TSS0 ADDRESS 3", "TEX0 A", "DRAW Opaque", "TSS0 ADDRESS 1", "DRAW OpaqueWrap", "TSS0 ADDRESS 3",
              "RS AMBIENT 4294967295", "RS CULL 2",
              // ground through the second stage
              "RS CKEY 0", "TSS1 COP 18", "TSS1 CA1 2", "TSS1 CA2 1", "TEX1 L", "DRAW Lightmapped", "RS CKEY 1",
              "TSS1 COP 1",
              // translucent states
              "RS CKEY 0", "RS AMBIENT 0", "RS CULL 1", "RS AREF 1", "RS BLEND 1",
              // two-texture primitives
              "TSS0 COP 2", "TSS0 CA1 2", "TSS0 CA2 0", "TSS0 AOP 2", "TSS0 AA1 2", "TSS0 AA2 0", "TSS1 COP 4",
              "TSS1 CA1 2", "TSS1 CA2 1", "TSS1 AOP 4", "TSS1 AA1 2", "TSS1 AA2 1", "TSS2 COP 1", "TSS0 ADDRESS 1",
              "TSS1 ADDRESS 3", "TEX1 B", "DRAW MultiTex"} +
        kModulate0 + kStage1Off + Lines{"TSS0 ADDRESS 3", "TSS1 ADDRESS 4", "TEX1 none"} +
        // blended layers drawn first
        Lines{"RS FOG 0", "RS ZWRITE 0", "RS SRC 2", "RS DEST 2"} + kPreset0 +
        Lines{"RS SRC 2", "RS DEST 2", "DRAW BlendFirst"} + kPreset0 +
        Lines{"RS FOG 0", "RS ZWRITE 1", "RS SRC 5", "RS DEST 6", "RS ZENABLE 0", "DRAW NoDepth", "RS ZENABLE 1",
              "DRAW Alpha", "RS SRC 2", "RS DEST 2", "DRAW AdditiveFirst", "RS ZWRITE 0", "RS SRC 5", "RS DEST 6",
              // one sprite pass; the second sprite layer is not drawn
              "TSS0 ADDRESS 3", "DRAW Sprite", "TSS0 ADDRESS 1", "DRAW SpriteWrap", "TSS0 ADDRESS 3",
              "RS AREF 207", "DRAW AlphaTest", "RS AREF 1", "RS FOG 0", "RS SRC 2", "RS DEST 2", "DRAW Additive",
              "TSS0 ADDRESS 1"} +
        kPreset0 + Lines{"RS SRC 2", "RS DEST 2", "DRAW Blend"} + kPreset0 +
        Lines{"TSS0 ADDRESS 3", "RS ZENABLE 0", "RS SRC 2", "RS DEST 2", "DRAW AdditiveNoDepth", "RS SRC 5",
              // the overlay quad carries ONE / ONE, and is alpha blended all the same
              "RS DEST 6", "DRAW Overlay", "RS SRC 5", "RS DEST 6", "TSS0 MIP 1", "END"};
    EXPECT_EQ(DrawFrame(), expected);
    // The lists were emptied for the next frame.
    EXPECT_TRUE(renderer_->GetList(RenderList::Opaque).empty());
    EXPECT_TRUE(renderer_->GetMultiTexList(RenderList::MultiTex).empty());
}

TEST_F(RendererFrameTest, TwoPassSpritesDrawTheSecondLayer) {
    renderer_->m_twoPassSprites = 1;
    AddEveryList();
    const Lines frame = DrawFrame();
    const Lines sprites = {"RS ATEST 1",     "RS ZWRITE 1",     "RS AREF 240",    "RS AFUNC 7",       "TSS0 ADDRESS 3",
                           "DRAW Sprite",    "TSS0 ADDRESS 1",  "DRAW SpriteWrap", "TSS0 ADDRESS 3",  "RS ZWRITE 0",
                           "RS AREF 240",    "RS AFUNC 2",      "TSS0 ADDRESS 3", "DRAW Sprite",      "TSS0 ADDRESS 1",
                           "DRAW SpriteWrap", "TSS0 ADDRESS 3", "RS AREF 1",      "RS AFUNC 7",       "DRAW SpriteSecond",
                           // the kept states come back
                           "RS ZWRITE 0",    "RS ATEST 1",      "RS AREF 1",      "RS AFUNC 7",       "RS AREF 207"};
    EXPECT_TRUE(ContainsRun(frame, sprites));
}

TEST_F(RendererFrameTest, GroundLightmapsWithoutTheStageOperation) {
    g_lightmapOption = 1;
    g_modulateAlphaAddColor = 0;
    AddEveryList();
    const Lines frame = DrawFrame();
    const Lines ground = Lines{"RS CULL 2", "DRAW GroundBase", "RS CKEY 0", "TSS0 COP 2", "TSS0 CA1 2", "TSS0 CA2 0",
                               "TSS0 AOP 2", "TSS0 AA1 2", "TSS0 AA2 0", "RS BLEND 1", "RS AREF 1", "RS SRC 2",
                               "RS DEST 5", "DRAW GroundLight", "RS CKEY 1"} +
                         kModulate0 + Lines{"RS BLEND 0", "RS AREF 207", "RS CKEY 0"};
    EXPECT_TRUE(ContainsRun(frame, ground));
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "DRAW Lightmapped"), 0);

    g_lightmapOption = 0;
    AddEveryList();
    const Lines off = DrawFrame();
    EXPECT_TRUE(ContainsRun(off, {"RS CULL 2", "DRAW GroundBase", "RS CKEY 0", "RS AMBIENT 0"}));
    EXPECT_EQ(std::count(off.begin(), off.end(), "DRAW GroundLight"), 0);
}

TEST_F(RendererFrameTest, EmptyMultiTexListLeavesStagesAlone) {
    Quad("Overlay", 0x201);
    const Lines frame = DrawFrame();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "TSS2 COP 1"), 0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "TSS1 ADDRESS 4"), 0);
}

TEST_F(RendererFrameTest, FailedBeginSceneDropsTheLists) {
    Quad("Overlay", 0x201);
    ASSERT_EQ(device_.m_device->BeginScene(), 0);  // a scene already open makes the next begin fail
    const uint64_t drawsBefore = Backend().DrawCount();
    EXPECT_FALSE(renderer_->DrawScene());
    EXPECT_TRUE(renderer_->GetList(RenderList::Overlay).empty());
    device_.m_device->EndScene();
    EXPECT_EQ(Backend().DrawCount(), drawsBefore);
}

TEST_F(RendererFrameTest, OwnBlendListsUseTheirPresetAndFactors) {
    Quad("Blend", 0x205, 1, 11, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO);
    const Lines frame = DrawFrame();
    EXPECT_TRUE(ContainsRun(frame, {"TSS1 COP 7", "TSS1 CA1 2", "TSS1 CA2 1", "TSS1 AOP 2", "TSS1 AA1 2",
                                    "TSS1 AA2 1", "RS SRC 9", "RS DEST 1", "TEX0 A", "DRAW Blend"}));
}

// The screen overlay draws in submission order and alpha blended, whatever
// factors its quads carry (the world map's route quads carry ONE /
// INVSRCCOLOR, which only the blended lists would read).
TEST_F(RendererFrameTest, OverlayQuadsDrawAlphaBlendedWhateverTheyCarry) {
    CRenderer* const saved = g_renderer;
    g_renderer = renderer_;
    // A lent record keeps the factors its last borrower left.
    RenderQuadPrim* lent = renderer_->BorrowQuadPrimitive();
    lent->srcBlend = D3DBLEND_DESTCOLOR;
    lent->destBlend = D3DBLEND_ZERO;
    RenderPrim* plain = renderer_->BorrowPrimitive();
    plain->srcBlend = D3DBLEND_DESTCOLOR;
    plain->indexCount = 3;
    renderer_->ResetLists();
    RenderQuadPrim* again = renderer_->BorrowQuadPrimitive();
    EXPECT_EQ(again, lent);
    EXPECT_EQ(again->srcBlend, static_cast<uint32_t>(D3DBLEND_DESTCOLOR));
    EXPECT_EQ(again->destBlend, static_cast<uint32_t>(D3DBLEND_ZERO));
    RenderPrim* plainAgain = renderer_->BorrowPrimitive();
    EXPECT_EQ(plainAgain->srcBlend, static_cast<uint32_t>(D3DBLEND_DESTCOLOR));
    EXPECT_EQ(plainAgain->indexCount, 0) << "a plain record comes back without indices";
    renderer_->ResetLists();
    FillRect2D(0, 0, 10, 10, 0x80FF0000u);
    DrawTexturedQuad2D(0, 0, 10, 0, 0, 10, 10, 10, Handle(0), 0xFFFFFFFFu);
    DrawTexturedQuad2D(20, 0, 30, 0, 20, 10, 30, 10, Handle(0), 0xFFFFFFFFu);
    FillRect2D(0, 20, 10, 10, 0x8000FF00u);
    g_renderer = saved;
    const auto& overlay = renderer_->GetList(RenderList::Overlay);
    ASSERT_EQ(overlay.size(), 4u);
    EXPECT_EQ(overlay[1].prim->srcBlend, static_cast<uint32_t>(D3DBLEND_ONE));
    const char* names[] = {"fill", "route", "route2", "fill2"};
    for (size_t i = 0; i < overlay.size(); ++i) labels_[overlay[i].prim->vertices] = names[i];
    // The blend states and draws from the overlay's own states on.
    Lines blends;
    for (const std::string& line : DrawFrame())
        if (line.starts_with("RS SRC") || line.starts_with("RS DEST") || line.starts_with("DRAW")) blends.push_back(line);
    ASSERT_GE(blends.size(), 8u);
    EXPECT_EQ(Lines(blends.end() - 8, blends.end()),
              (Lines{"RS SRC 5", "RS DEST 6", "DRAW fill", "DRAW route", "DRAW route2", "DRAW fill2", "RS SRC 5",
                     "RS DEST 6"}));
}

TEST_F(RendererFrameTest, FlipNotesTheBackBufferWithoutReadingIt) {
    const uint32_t readsBefore = Backend().ReadBacks();
    const uint32_t writesBefore = Backend().WriteBacks();
    const int frame = renderer_->m_frameCounter;
    renderer_->Flip(0);
    EXPECT_EQ(renderer_->m_frameCounter, frame + 1);
    EXPECT_NE(renderer_->m_backBufferPixels, nullptr);
    EXPECT_EQ(renderer_->m_backBufferBpp, 32);
    EXPECT_EQ(renderer_->m_backBufferPitch, 640 * 4);
    EXPECT_EQ(Backend().ReadBacks(), readsBefore);
    EXPECT_EQ(Backend().WriteBacks(), writesBefore);
    EXPECT_GE(Backend().Presents(), 1u);
    // A real lock reads the cleared frame back.
    renderer_->ClearBackground();
    renderer_->m_backgroundColor = 0xFF336699u;
    renderer_->ClearBackground();
    ASSERT_TRUE(renderer_->LockBackBuffer());
    EXPECT_EQ(*static_cast<uint32_t*>(renderer_->m_backBufferPixels), 0xFF336699u);
    device_.m_backBuffer->Unlock();
    EXPECT_EQ(Backend().ReadBacks(), readsBefore + 1);
}

// Fog switched on is applied once, by the next frame: the fixed transforms,
// the colour and the linear range-based vertex fog over the map's fraction
// of the depth range; later frames only switch it on again.
TEST_F(RendererFrameTest, FogIsAppliedOnceByTheNextFrame) {
    const float savedStart = g_fogStart, savedEnd = g_fogEnd, savedDensity = g_fogDensity;
    const uint32_t savedColor = g_fogColor;
    g_fogStart = 0.25f;
    g_fogEnd = 0.75f;
    g_fogDensity = 0.5f;
    g_fogColor = 0xFF808080u;
    std::vector<DeviceCall> log;
    device_.m_device->SetCallLog(&log);
    renderer_->SetFog(true);
    device_.m_device->SetCallLog(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(Format(log[0]), "RS FOG 1");
    const auto bits = [](float f) { return std::to_string(std::bit_cast<uint32_t>(f)); };
    const Lines applied = {"BEGIN", "TSS0 MIP 3", "XFORM 1", "XFORM 2", "XFORM 3", "RS 34 4286611584",
                           "RS 36 " + bits(0.25f * 1490.0f + 10.0f), "RS 37 " + bits(0.75f * 1490.0f + 10.0f),
                           "RS 38 " + bits(0.5f), "RS 35 0", "RS 140 3", "RS 48 1"};
    const Lines first = DrawFrame();
    ASSERT_GE(first.size(), applied.size());
    EXPECT_EQ(Lines(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(applied.size())), applied);
    EXPECT_TRUE(ContainsRun(first, {"RS FOG 1", "RS AREF 207"}));
    const Lines second = DrawFrame();
    EXPECT_EQ(Lines(second.begin(), second.begin() + 3), (Lines{"BEGIN", "TSS0 MIP 3", "TSS0 COP 4"}));
    EXPECT_TRUE(ContainsRun(second, {"RS FOG 1", "RS AREF 207"}));
    // Switched off, the next frame sets no fog states and draws without fog.
    renderer_->SetFog(false);
    const Lines off = DrawFrame();
    EXPECT_EQ(std::count(off.begin(), off.end(), "XFORM 3"), 0);
    EXPECT_TRUE(ContainsRun(off, {"RS FOG 0", "RS AREF 207"}));
    g_fogStart = savedStart;
    g_fogEnd = savedEnd;
    g_fogDensity = savedDensity;
    g_fogColor = savedColor;
}

// Window code draws single primitives outside the lists: a draw without
// indices yields the processor once after it (a sleep of no length), an
// indexed draw does not, and a primitive without vertices draws nothing.
TEST_F(RendererFrameTest, DrawNowDrawsAtOnceAndYieldsAfterADrawWithoutIndices) {
    std::vector<uint32_t> sleeps;
    platform::SetSleepFunction([&](uint32_t ms) { sleeps.push_back(ms); });
    RenderQuadPrim quad;
    labels_[quad.vertices] = "quad";
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    struct Case {
        int32_t vertexCount, indexCount;
        Lines draws;
        std::vector<uint32_t> sleeps;
    };
    for (const Case& c : {Case{4, 0, {"DRAW quad"}, {0}}, Case{4, 6, {"DRAWI quad"}, {}}, Case{0, 0, {}, {}}}) {
        quad.vertexCount = c.vertexCount;
        quad.indexCount = c.indexCount;
        quad.indices = c.indexCount ? indices : nullptr;
        sleeps.clear();
        std::vector<DeviceCall> log;
        device_.m_device->SetCallLog(&log);
        quad.DrawNow(device_.m_device);
        device_.m_device->SetCallLog(nullptr);
        Lines draws;
        for (const DeviceCall& call : log) draws.push_back(Format(call));
        EXPECT_EQ(draws, c.draws) << c.vertexCount << " " << c.indexCount;
        EXPECT_EQ(sleeps, c.sleeps) << c.vertexCount << " " << c.indexCount;
    }
    platform::SetSleepFunction(nullptr);
}

// The lists' draws, unlike a primitive drawn at once, never yield: a busy
// frame draws too many of them for a system call each.
TEST_F(RendererFrameTest, ListDrawsDoNotYieldAfterTheirDraws) {
    g_lightmapOption = 1;
    g_modulateAlphaAddColor = 1;
    renderer_->m_twoPassSprites = 0;
    AddEveryList();
    std::vector<DeviceCall> log;
    size_t sleeps = 0;
    platform::SetSleepFunction([&](uint32_t) { ++sleeps; });
    device_.m_device->SetCallLog(&log);
    EXPECT_TRUE(renderer_->DrawScene());
    device_.m_device->SetCallLog(nullptr);
    platform::SetSleepFunction(nullptr);
    size_t draws = 0;
    for (const DeviceCall& c : log)
        if (c.kind == DeviceCall::Kind::Draw) ++draws;
    EXPECT_GT(draws, 10u);
    EXPECT_EQ(sleeps, 0u);
}

TEST_F(RendererFrameTest, AlikeSpritesThatDoNotOverlapAreDrawnTogetherAndOverlappingOnesKeepTheirDepthOrder) {
    renderer_->m_twoPassSprites = 0;
    // A 10 x 10 sprite of a texture at (x, y); a smaller rhw is farther and drawn first.
    const auto sprite = [&](const std::string& name, int texture, float x, float y, float rhw) {
        RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
        for (int i = 0; i < 4; ++i) {
            q->quad[i].x = x + static_cast<float>(i % 2) * 10.0f;
            q->quad[i].y = y + static_cast<float>(i / 2) * 10.0f;
            q->quad[i].rhw = rhw;
        }
        q->texture = Handle(texture);
        q->kind = 1;
        labels_[q->vertices] = name;
        renderer_->AddPrimitive(q, 0x1);
    };
    struct Case {
        const char* what;
        float bX;               // where the sprite of texture B stands
        float lastX;            // where the last sprite of texture A stands
        Lines draws;            // in the order drawn
        size_t backendDraws;
    };
    const Case cases[] = {
        {"apart from the B sprite: drawn with the first A", 40.0f, 100.0f, {"DRAW A1", "DRAW A2", "DRAW B1"}, 2},
        {"over the B sprite: after it", 40.0f, 45.0f, {"DRAW A1", "DRAW B1", "DRAW A2"}, 3},
        {"over the B sprite left of the screen: after it", -200.0f, -195.0f, {"DRAW A1", "DRAW B1", "DRAW A2"}, 3},
        {"over it far right of the screen: after it", 1e30f, 1e30f, {"DRAW A1", "DRAW B1", "DRAW A2"}, 3},
        {"at no number: anywhere, so after B", 40.0f, NAN, {"DRAW A1", "DRAW B1", "DRAW A2"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite("A1", 0, 0.0f, 0.0f, 0.001f);
        sprite("B1", 2, c.bX, 0.0f, 0.002f);
        sprite("A2", 0, c.lastX, 0.0f, 0.003f);
        const size_t before = Backend().Draws().size();
        const Lines frame = DrawFrame();
        Lines draws;
        for (const std::string& line : frame)
            if (line.rfind("DRAW ", 0) == 0) draws.push_back(line);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(Backend().Draws().size() - before, c.backendDraws);
    }
}

// Effects file thousands of quads a frame into the blended lists: a run of
// alike quads reaches the back end as one draw of all their triangles, in
// the order they were filed, and a quad that differs in texture, stage
// preset or blend factor (where the list draws with each primitive's own)
// starts a draw of its own.
TEST_F(RendererFrameTest, ARunOfAlikeEffectQuadsIsOneDrawAndAChangeOfTextureOrBlendSplitsIt) {
    enum class Differs { Nothing, Texture, Preset, SrcBlend, DestBlend };
    struct Case {
        const char* what;
        uint32_t flags;
        Differs middle;  // how the middle one of five quads differs from the rest
        size_t backendDraws;
    };
    const Case cases[] = {
        {"own blend, all alike", 0x5, Differs::Nothing, 1},
        {"own blend, another texture", 0x5, Differs::Texture, 3},
        {"own blend, another preset", 0x5, Differs::Preset, 3},
        {"own blend, another source factor", 0x5, Differs::SrcBlend, 3},
        {"own blend, another destination factor", 0x5, Differs::DestBlend, 3},
        {"additive, all alike", 0x3, Differs::Nothing, 1},
        {"additive, another texture", 0x3, Differs::Texture, 3},
    };
    constexpr int kQuads = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kQuads; ++i) {
            RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
            // Overlapping, nearer each time: the depth-sorted list keeps the filing order.
            for (int k = 0; k < 4; ++k) {
                q->quad[k].x = static_cast<float>(k % 2) * 20.0f;
                q->quad[k].y = static_cast<float>(k / 2) * 20.0f;
                q->quad[k].rhw = 0.01f + 0.001f * static_cast<float>(i);
            }
            const bool odd = i == kQuads / 2;
            q->texture = Handle(odd && c.middle == Differs::Texture ? 2 : 0);
            q->kind = 1;
            q->stagePreset = odd && c.middle == Differs::Preset ? 11 : 0;
            q->srcBlend = odd && c.middle == Differs::SrcBlend ? D3DBLEND_SRCALPHA : D3DBLEND_ONE;
            q->destBlend = odd && c.middle == Differs::DestBlend ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE;
            renderer_->AddPrimitive(q, c.flags);
        }
        const size_t before = Backend().Draws().size();
        DrawFrame();
        const auto& draws = Backend().Draws();
        ASSERT_EQ(draws.size() - before, c.backendDraws);
        // Two triangles a quad, the quads of each draw as filed around the odd one.
        const uint32_t expectedCalls[][3] = {{kQuads, 0, 0}, {kQuads / 2, 1, kQuads / 2}};
        const uint32_t* calls = expectedCalls[c.backendDraws == 1 ? 0 : 1];
        for (size_t d = 0; d < c.backendDraws; ++d) {
            const auto& draw = draws[before + d];
            EXPECT_EQ(draw.kind, PrimitiveClass::Triangles);
            EXPECT_EQ(draw.primitiveCalls, calls[d]);
            EXPECT_EQ(draw.vertexCount, 4 * calls[d]);
            EXPECT_EQ(draw.indexCount, 6 * calls[d]);
        }
    }
}

}  // namespace
