// A player character drawn layer by layer on the recording renderer: the
// order of its layers for each facing and .imf answer, the headgears held
// back until the head is drawn and flushed in script order, the orc face, the
// headgear frame stepping, the Doram offsets, the draw flags and the
// transformed body.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "actor/actor_fixture.h"
#include "actor/funcrenderbodylayer.h"
#include "actor/gameactor.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/imfres.h"
#include "resource/sprres.h"
#include "support/data_script.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"

namespace {

// The picture width of each layer's sprite tells the layers apart.
int LayerWidth(int32_t layer) { return 4 + 2 * layer; }
constexpr int kOrcFaceWidth = 40;
constexpr int kPictureHeight = 10;

struct SpriteCall {
    int32_t layer;  // by picture width; -1 for the orc face
    int32_t clipX;  // the clip's own x (the motion drawn)
    float offsetX, offsetY;
    int32_t layerCounter;
    float width;  // on screen
    float topDepth;
    float top;  // on screen, before the layer's effects
};

class RecordingPc : public CPc {
public:
    bool RenderSprite(int32_t layerNumber, int32_t layerNumber2, float scale, const CSprClip& clip, float screenX,
                      float screenY, const C3dVector& cameraPos, float offsetH, float& bottomDepth, float& topDepth,
                      const CSprImage* image, LayerQuad& quad, uint32_t& color, LayerBox& box, float extraX,
                      float extraY, bool steep) override {
        const bool drawn = CPc::RenderSprite(layerNumber, layerNumber2, scale, clip, screenX, screenY, cameraPos,
                                             offsetH, bottomDepth, topDepth, image, quad, color, box, extraX, extraY,
                                             steep);
        if (drawn) {
            offsets.push_back(offsetH);
            const int32_t w = image->m_width;
            calls.push_back({w == kOrcFaceWidth ? -1 : (w - 4) / 2, clip.x, extraX, extraY, layerNumber,
                             quad.right - quad.left, quad.topDepth, quad.top});
        }
        return drawn;
    }
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                 int64_t arg4) override {
        messages.push_back(message);
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    std::vector<SpriteCall> calls;
    std::vector<float> offsets;  // the size handed with each drawn sprite
    std::vector<int64_t> messages;
};

class PcLayersTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        pc_ = std::make_unique<RecordingPc>();
        pc_->m_hasShadow = 0;
        pc_->m_pickable = 1;
        pc_->m_pos = {0.0f, 0.0f, 100.0f};
        pc_->m_imfName = "order.imf";
        Order(1, 0);
    }
    void TearDown() override {
        pc_.reset();
        ActorTest::TearDown();
    }
    // A layer of `actions` actions of `motions` motions; motion m places the
    // picture at x = 10 m. The head's picture is its second clip.
    void Dress(int32_t layer, int32_t motions = 1, int32_t actions = 40, const std::vector<ActAttach>& attach = {},
               int width = 0) {
        const std::string stem = "layer" + std::to_string(layer) + "_" + std::to_string(width);
        SprFile spr;
        SprPicture picture;
        picture.width = width ? width : LayerWidth(layer);
        picture.height = kPictureHeight;
        picture.indices.assign(static_cast<size_t>(picture.width * kPictureHeight), 1);
        spr.palettePictures.push_back(picture);
        WriteSprite(stem + ".spr", WriteSpr(spr));
        WriteSprite(stem + ".act", WriteAct(Act(layer, motions, actions, attach)));
        pc_->SetLayerAct(layer, stem + ".act");
        pc_->SetLayerSpr(layer, stem + ".spr");
    }
    static ActFile Act(int32_t layer, int32_t motions, int32_t actions, const std::vector<ActAttach>& attach) {
        ActFile act;
        for (int32_t a = 0; a < actions; ++a) {
            std::vector<ActMotion> action;
            for (int32_t m = 0; m < motions; ++m) {
                ActMotion motion;
                ActClip clip;
                clip.x = 10 * m;
                clip.sprIndex = 0;
                if (layer == 1) motion.clips.push_back(ActClip{});  // the head's first clip has no picture
                motion.clips.push_back(clip);
                motion.attach = attach;
                action.push_back(motion);
            }
            act.actions.push_back(action);
        }
        return act;
    }
    // The .imf priorities of body and head for every action and motion.
    void Order(int32_t bodyPriority, int32_t headPriority) {
        const auto layer = [](int32_t priority) {
            return std::vector<std::vector<ImfMotion>>(40, std::vector<ImfMotion>(4, ImfMotion{priority, 0, 0}));
        };
        const std::vector<uint8_t> bytes = WriteImf(1.01f, {layer(bodyPriority), layer(headPriority)});
        static int serial = 0;
        pc_->m_imfName = "order" + std::to_string(++serial) + ".imf";
        dir_.Write("data/imf/" + pc_->m_imfName, std::string(bytes.begin(), bytes.end()));
    }
    void Scripts(const std::string& code) {
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), code), "");
    }
    void Face(int32_t base, int32_t direction, int32_t motion = 0) {
        pc_->m_baseAction = base;
        pc_->m_curAction = base + direction;
        pc_->m_curMotion = motion;
    }
    void Draw(int32_t drawMode = 0, uint8_t subMode = 0) {
        pc_->calls.clear();
        renderer_->ResetLists();
        pc_->RenderLayers(C3dMatrix::Identity(), drawMode, subMode);
    }
    std::vector<int32_t> DrawnLayers() const {
        std::vector<int32_t> layers;
        for (const SpriteCall& call : pc_->calls) layers.push_back(call.layer);
        return layers;
    }
    const SpriteCall* CallOf(int32_t layer) const {
        for (const SpriteCall& call : pc_->calls)
            if (call.layer == layer) return &call;
        return nullptr;
    }
    // The layers whose quads went to a list, in submission order, told
    // apart by their width on screen.
    std::vector<int32_t> Submitted(RenderList list) const {
        std::vector<int32_t> layers;
        for (const KeyedPrim& keyed : renderer_->GetList(list)) {
            const float width = keyed.prim->vertices[1].x - keyed.prim->vertices[0].x;
            for (const SpriteCall& call : pc_->calls)
                if (std::fabs(call.width - width) < 0.01f) {
                    layers.push_back(call.layer);
                    break;
                }
        }
        return layers;
    }

    ScopedRecordingRenderer renderer_{640, 480};
    std::unique_ptr<RecordingPc> pc_;
};

constexpr const char* kAllPriorities = "function GetLayerPriority(d, layer, id) return 10 + layer end\n";

TEST_F(PcLayersTest, ShieldGoesBehindForFacingsTwoToFiveAndInFrontOtherwise) {
    Scripts(kAllPriorities);
    for (int32_t layer : {0, 1, 2, 5, 6, 7}) Dress(layer);
    pc_->m_accessoryBottom = 50;
    for (int32_t d = 0; d < 8; ++d) {
        Face(32, d);  // an attack: weapons are shown
        Draw();
        const std::vector<int32_t> expected = d >= 2 && d <= 5 ? std::vector<int32_t>{7, 0, 1, 2, 5, 6}
                                                               : std::vector<int32_t>{0, 1, 2, 5, 6, 7};
        EXPECT_EQ(DrawnLayers(), expected) << "facing " << d;
    }
    // Standing shows no weapon, glow or shield; the outfit hides weapon and
    // glow; display job 4086 shows no shield.
    Face(0, 4);
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0, 1, 2}));
    Face(32, 0);
    pc_->m_outfit = 1;
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0, 1, 2, 7}));
    pc_->m_outfit = 0;
    pc_->m_job = 4086;
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0, 1, 2, 5, 6}));
}

TEST_F(PcLayersTest, HeadBeforeBodyDrawsTheBodyInTheLowerHeadgearSlotAndHoldsHeadgearsForTheHead) {
    Scripts(kAllPriorities);
    Order(0, 1);  // the head at priority 1: drawn first
    for (int32_t layer : {0, 1, 2, 3, 4}) Dress(layer);
    pc_->m_accessoryBottom = 50;
    pc_->m_accessoryTop = 51;
    pc_->m_accessoryMid = 52;
    Face(0, 0);
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{1, 4, 0, 3, 2}));
    // The headgears wait in the priority map and come after the others.
    EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(Submitted(RenderList::Sprite), (std::vector<int32_t>{2, 3, 4}));

    // Without a head no headgear is drawn.
    pc_->SetLayerAct(1, "");
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0}));
}

// On a map that draws sprites in two passes, the character's sprite quads
// are the second sprite layer: the headgears filed as sprites move there,
// and the rest stays where its flags file it.
TEST_F(PcLayersTest, OnATwoPassMapTheSpriteQuadsAreTheSecondSpriteLayer) {
    Scripts(kAllPriorities);
    for (int32_t layer : {0, 1, 2, 3}) Dress(layer);
    pc_->m_accessoryBottom = 50;
    pc_->m_accessoryTop = 51;
    Face(0, 0);
    struct Case {
        uint8_t twoPass;
        std::vector<int32_t> sprite, second;
    };
    for (const Case& c : {Case{0, {2, 3}, {}}, Case{1, {}, {2, 3}}}) {
        renderer_->m_twoPassSprites = c.twoPass;
        Draw();
        EXPECT_EQ(Submitted(RenderList::Sprite), c.sprite) << int{c.twoPass};
        EXPECT_EQ(Submitted(RenderList::SpriteSecond), c.second) << int{c.twoPass};
        EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{0, 1})) << int{c.twoPass};
    }
}

TEST_F(PcLayersTest, OrcFaceReplacesTheHeadUnderOptionBit11) {
    Dress(0);
    Dress(1);
    // "이팩트\orcface": a picture of its own width.
    const std::string stem = "\xC0\xCC\xC6\xD1\xC6\xAE/orcface";
    SprFile spr;
    SprPicture picture;
    picture.width = kOrcFaceWidth;
    picture.height = kPictureHeight;
    picture.indices.assign(static_cast<size_t>(kOrcFaceWidth * kPictureHeight), 1);
    spr.palettePictures.push_back(picture);
    WriteSprite(stem + ".spr", WriteSpr(spr));
    WriteSprite(stem + ".act", WriteAct(Act(1, 1, 40, {})));
    Face(0, 0);
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0, 1}));
    pc_->m_optionWord = 1 << 11;
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0, -1}));
}

TEST_F(PcLayersTest, HeadgearWithTwiceTheHeadsMotionsShowsMotionTwoM) {
    Scripts(kAllPriorities);
    Dress(0, 2);
    Dress(1, 2);
    Dress(3, 4);
    pc_->m_accessoryTop = 51;
    Face(0, 0, 1);
    pc_->m_motionStartTime = platform::timeGetTime();
    Draw();
    ASSERT_NE(CallOf(3), nullptr);
    EXPECT_EQ(CallOf(3)->clipX, 20);  // motion 2 of the headgear
    EXPECT_EQ(CallOf(1)->clipX, 10);  // motion 1 of the head
}

TEST_F(PcLayersTest, HeadgearsShareAPriorityOnlyOnceAndFlushAtTheNearestDepthInScriptOrder) {
    Dress(0);
    Dress(1);
    Dress(2);
    Dress(3);
    Dress(4);
    pc_->m_accessoryBottom = 50;
    pc_->m_accessoryTop = 51;
    pc_->m_accessoryMid = 52;
    Face(0, 0);
    // Top (walked before the bottom) and bottom share 5; middle at 1.
    Scripts("function GetLayerPriority(d, layer, id) if layer == 4 then return 1 end return 5 end\n");
    Draw();
    const auto& sprites = renderer_->GetList(RenderList::Sprite);
    EXPECT_EQ(Submitted(RenderList::Sprite), (std::vector<int32_t>{4, 3}));
    ASSERT_EQ(sprites.size(), 2u);
    float nearest = 0.0f;
    for (const SpriteCall& call : pc_->calls)
        if (call.layer >= 2) nearest = std::max(nearest, call.topDepth);
    const float first = sprites[0].prim->vertices[0].rhw;
    const float second = sprites[1].prim->vertices[0].rhw;
    EXPECT_GE(first, nearest);
    EXPECT_NEAR(second - first, FuncRenderBodyLayer::kPriorityDepthStep, 1e-7f);

    // A script that fails leaves every headgear without a priority: none drawn.
    Scripts("function GetLayerPriority(d, layer, id) error('broken') end\n");
    Draw();
    EXPECT_TRUE(renderer_->GetList(RenderList::Sprite).empty());
    EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{0, 1}));
}

TEST_F(PcLayersTest, DrawFlagsFollowTheLayerAndTheDrawMode) {
    Scripts(kAllPriorities);
    for (int32_t layer : {0, 1, 4, 5}) Dress(layer);
    pc_->m_accessoryMid = 185;
    Face(32, 0);
    Draw();
    EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{0, 1, 5}));     // 0x101
    EXPECT_EQ(Submitted(RenderList::AlphaTest), (std::vector<int32_t>{4}));       // 0x11
    Draw(1, 1);
    EXPECT_EQ(Submitted(RenderList::Blend), (std::vector<int32_t>{5}));           // 5
    EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{0, 1}));
    Draw(1, 2);
    EXPECT_EQ(Submitted(RenderList::AlphaTest), (std::vector<int32_t>{0, 1, 4}));  // body and head 0x11
    EXPECT_EQ(Submitted(RenderList::Alpha), (std::vector<int32_t>{5}));
}

TEST_F(PcLayersTest, DoramLayersTakeTheScriptsOffsetAndAFailingScriptLeavesZero) {
    Scripts(kAllPriorities +
            std::string("function OffsetItemPos_GetOffsetForDoram(id, dir, sex) return id + dir, 10 * sex + 1 end\n"));
    Dress(0);
    Dress(1);
    Dress(2);
    pc_->m_accessoryBottom = 5;
    pc_->SetSex(1);
    pc_->m_job = 4218;
    Face(0, 7);
    pc_->m_headDirection = 1;  // the head turned: direction 7 + 1 wraps to 0
    Draw();
    ASSERT_EQ(DrawnLayers(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(CallOf(0)->offsetX, 0.0f);
    EXPECT_FLOAT_EQ(CallOf(0)->offsetY, 11.0f);
    EXPECT_FLOAT_EQ(CallOf(2)->offsetX, 5.0f);

    // Not a Doram job: no offset.
    pc_->m_job = 4217 - 1;
    Draw();
    EXPECT_FLOAT_EQ(CallOf(0)->offsetY, 0.0f);
}

TEST_F(PcLayersTest, HeadAndHeadgearsSitOnTheAttachPoints) {
    Scripts(kAllPriorities);
    Dress(0, 1, 40, {{0, -30, 1}});
    Dress(1, 1, 40, {{2, 4, 1}});
    Dress(3, 1, 40, {{5, -3, 1}});
    pc_->m_accessoryTop = 51;
    Face(0, 0);
    Draw();
    // Head: body anchor - head anchor; headgear: head anchor - its own, plus
    // the head's shift.
    EXPECT_FLOAT_EQ(CallOf(1)->offsetX, -2.0f);
    EXPECT_FLOAT_EQ(CallOf(1)->offsetY, -34.0f);
    EXPECT_FLOAT_EQ(CallOf(3)->offsetX, -3.0f - 2.0f);
    EXPECT_FLOAT_EQ(CallOf(3)->offsetY, 7.0f - 34.0f);
}

TEST_F(PcLayersTest, TransformedCharacterSkipsTheLayerSlots) {
    Scripts(kAllPriorities);
    for (int32_t layer : {0, 1, 2}) Dress(layer);
    pc_->m_accessoryBottom = 50;
    pc_->m_transformIds[0] = 1002;
    Face(0, 0);
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{0}));
}

TEST_F(PcLayersTest, MissingFilesAndFramesOutOfRangeSkipOnlyTheirLayer) {
    Scripts(kAllPriorities);
    Dress(0, 1, 8);  // only eight actions
    Dress(1);
    pc_->SetLayerSpr(2, "missing.spr");
    pc_->SetLayerAct(2, "missing.act");
    pc_->m_accessoryBottom = 50;
    Face(16, 0);
    Draw();
    EXPECT_EQ(DrawnLayers(), (std::vector<int32_t>{1}));
    Face(0, 0, 3);  // motion 3 of one-motion actions
    Draw();
    EXPECT_TRUE(DrawnLayers().empty());
    // No .imf: body and head draw nothing.
    pc_->m_imfName = "none.imf";
    Face(0, 0);
    Draw();
    EXPECT_TRUE(DrawnLayers().empty());
}

TEST_F(PcLayersTest, TheGlowFlagDrawsTwoWhiteCopiesGrowingWithThePulse) {
    Dress(0);
    Face(0, 0);
    pc_->m_renderFlags = 0x8;
    Draw();
    const auto& copies = renderer_->GetList(RenderList::Blend);
    ASSERT_EQ(copies.size(), 2u);
    const auto width = [](const KeyedPrim& keyed) { return keyed.prim->vertices[1].x - keyed.prim->vertices[0].x; };
    EXPECT_EQ(copies[0].prim->vertices[0].diffuse, 0x64FFFFFFu);
    EXPECT_EQ(copies[1].prim->vertices[0].diffuse, 0x78FFFFFFu);
    ASSERT_NE(CallOf(0), nullptr);
    EXPECT_GT(width(copies[0]), CallOf(0)->width);
    EXPECT_GT(width(copies[1]), width(copies[0]));
    // Both lie behind the layer.
    const auto& layer = renderer_->GetList(RenderList::Alpha);
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_LT(copies[0].prim->vertices[0].rhw, layer[0].prim->vertices[0].rhw);
}

TEST_F(PcLayersTest, AHoveringMountLiftsTheLayersByTheFloatOffset) {
    Dress(0);
    Face(0, 0);
    const auto drawnTop = [this] {
        Draw();
        const auto& layer = renderer_->GetList(RenderList::Alpha);
        return layer.empty() ? 0.0f : layer[0].prim->vertices[0].y - 0.5f;
    };
    const float still = drawnTop();
    ASSERT_NE(CallOf(0), nullptr);
    EXPECT_FLOAT_EQ(still, CallOf(0)->top);
    pc_->m_optionWord = 1 << 15;
    float lowest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float top = drawnTop();
        ASSERT_NE(CallOf(0), nullptr);
        lowest = std::min(lowest, top - CallOf(0)->top);
    }
    EXPECT_LT(lowest, -1.0f) << "the float offset raises the quad";
}

TEST_F(PcLayersTest, ATransformedBodyShowsTheHitFlash) {
    Dress(0);
    pc_->m_transformIds[0] = 1002;
    Face(0, 0);
    pc_->m_renderFlags = 0x100;
    pc_->m_effectStep = 3;
    Draw();
    const auto& flashes = renderer_->GetList(RenderList::Blend);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].prim->vertices[0].diffuse, 0x96FFFFFFu);
    // The drawn motion's clip count is recorded with each clip.
    EXPECT_EQ(pc_->GetClipCount(), 1);
}

TEST_F(PcLayersTest, TheBodyOnlyDrawTellsTheCharacterOfEachClip) {
    Dress(0);
    Face(0, 0);
    pc_->messages.clear();
    pc_->RenderBodyOnly(C3dMatrix::Identity());
    EXPECT_EQ(std::count(pc_->messages.begin(), pc_->messages.end(), 120), 1);
    // Its size is the scale at the attack speed on the 640-wide screen.
    pc_->m_scale = 2.0f;
    pc_->m_attackSpeedFactor = 0.5f;
    pc_->m_offsetH = 3;
    pc_->offsets.clear();
    pc_->RenderBodyOnly(C3dMatrix::Identity());
    ASSERT_EQ(pc_->offsets.size(), 1u);
    EXPECT_FLOAT_EQ(pc_->offsets[0], 1.0f);
}

TEST_F(PcLayersTest, ALayerThatIsNoHeadgearReadsTheLowerHeadgearWhileRiding) {
    Scripts("TB_Layer_Priority = { IsIgnoredRidingState = function(id) return id == 50 end }\n");
    pc_->m_altForm = 1;
    pc_->m_baseAction = 0;
    pc_->m_accessoryBottom = 50;
    for (const int32_t layer : {1, 2, 8}) EXPECT_TRUE(pc_->IsHeadgearIgnoringRiding(layer)) << layer;
    EXPECT_FALSE(pc_->IsHeadgearIgnoringRiding(3));
    pc_->m_baseAction = 32;
    EXPECT_FALSE(pc_->IsHeadgearIgnoringRiding(2));
}

TEST_F(PcLayersTest, UnderStatus184AHiddenCharacterIsDrawnAsABlackSilhouette) {
    Dress(0);
    Face(0, 0);
    pc_->m_isVisible = 1;
    pc_->m_notHidden = 0;
    pc_->calls.clear();
    pc_->Render(C3dMatrix::Identity());
    EXPECT_TRUE(pc_->calls.empty()) << "hidden without the status";

    g_statusIconList.push_back({184, StatusIconEntry::kNoEnd, 0, 0, 0});
    renderer_->ResetLists();
    pc_->Render(C3dMatrix::Identity());
    g_statusIconList.clear();
    EXPECT_EQ(DrawnLayers(), std::vector<int32_t>{0});
    const auto& drawn = renderer_->GetList(RenderList::Alpha);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].prim->vertices[0].diffuse & 0x00FFFFFFu, 0u);
}

}  // namespace
