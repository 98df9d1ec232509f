// The character compositor drawing test-built sprites: the shadow first, then
// body and head in the order the layer file gives, each a quad of its own
// picture's width; actor drawing flags; job 22's own body files in windows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "actor/actor_fixture.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "gamemode/gamecamera.h"
#include "resource/sprres.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/characterrender.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uinewmakecharwnd.h"

namespace {

// Picture widths tell the layers apart.
constexpr int kBodyWidth = 6, kHeadWidth = 8, kShadowWidth = 20, kJob22BodyWidth = 12, kArmourBodyWidth = 14;

class CharacterDrawTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        InstanceCClientData()->InitJobResourceNameTables();
        windows_.SetScreenSize(800, 600);
        old_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    void TearDown() override {
        UIWindowMgr::ReplaceInstance(old_);
        CUIResourceMgr::DestroyInstance();
        ActorTest::TearDown();
    }
    // A sprite of one picture and its action file: every action's motion 0
    // shows the picture as clip `clip` (the head's first clip is empty).
    void Layer(const std::string& actName, const std::string& sprName, int width, int clip = 0) {
        const OnePictureLayer layer = WriteOnePictureLayer(width, 10, clip);
        Write("data/sprite/" + actName, layer.act);
        Write("data/sprite/" + sprName, layer.spr);
    }
    void Write(std::string path, const std::vector<uint8_t>& bytes) {
        std::replace(path.begin(), path.end(), '\\', '/');
        dir_.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // The layer order file: body before head, or the head first (the higher
    // draw position is drawn first).
    void Order(int32_t job, int32_t sex, bool headFirst) {
        const auto layer = [](int32_t priority) {
            return std::vector<std::vector<ImfMotion>>(8, std::vector<ImfMotion>(1, ImfMotion{priority, 0, 0}));
        };
        Write("data/imf/" + InstanceCClientData()->GetImfName(job, sex),
              WriteImf(1.01f, {layer(headFirst ? 0 : 1), layer(headFirst ? 1 : 0)}));
    }
    void Dress(int32_t job, int32_t sex) {
        CClientData* data = InstanceCClientData();
        Layer(data->GetBodyActName(job, sex, 0, 0), data->GetBodySprName(job, sex, 0, 0), kBodyWidth);
        int32_t hair = 1;
        Layer(data->GetHeadActName(job, sex, hair), data->GetHeadSprName(job, sex, hair), kHeadWidth, 1);
        Layer("shadow.act", "shadow.spr", kShadowWidth);
    }
    static std::vector<int> Widths(const std::vector<RenderQuadPrim*>& prims, float scale) {
        std::vector<int> widths;
        for (const RenderQuadPrim* prim : prims)
            widths.push_back(static_cast<int>((prim->quad[1].x - prim->quad[0].x - 1.0f) / scale + 0.5f));
        return widths;
    }

    ScopedRecordingRenderer renderer_{800, 600};
    UIWindowMgr windows_;
    UIWindowMgr* old_ = nullptr;
};

CCharacterRender WindowCharacter(int32_t job) {
    CCharacterRender render(200, 150);
    render.m_renderJob = job;
    render.m_headJob = 0;
    render.m_sex = 1;
    render.m_hairStyle = 1;
    return render;
}

TEST_F(CharacterDrawTest, WindowDrawingStacksShadowBodyAndHeadInTheFilesOrder) {
    Dress(0, 1);
    Order(0, 1, false);
    CCharacterRender render = WindowCharacter(0);
    std::vector<RenderQuadPrim*> prims;
    render.RenderForWindow(prims);
    ASSERT_EQ(prims.size(), 3u);
    // All three share one scale; the shadow's factor is the job's (1 here).
    const float scale = (prims[1]->quad[1].x - prims[1]->quad[0].x - 1.0f) / kBodyWidth;
    EXPECT_GT(scale, 0.0f);
    EXPECT_EQ(Widths(prims, scale), (std::vector<int>{kShadowWidth, kBodyWidth, kHeadWidth}));
    // The head is in front of the body, both in front of the ground shadow's rows.
    EXPECT_GT(prims[2]->quad[0].rhw, prims[1]->quad[0].rhw);

    // The layer file puts the head first: the head is drawn before the body
    // (a woman's file, so the man's stays cached as it was).
    Dress(0, 0);
    Order(0, 0, true);
    CCharacterRender headFirst = WindowCharacter(0);
    headFirst.m_sex = 0;
    headFirst.RenderForWindow(prims);
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_EQ(Widths(prims, scale), (std::vector<int>{kShadowWidth, kHeadWidth, kBodyWidth}));

    // Without the shadow flag there is no shadow.
    render.m_shadow = 0;
    render.RenderForWindow(prims);
    EXPECT_EQ(Widths(prims, scale), (std::vector<int>{kBodyWidth, kHeadWidth}));
}

// The head's near correction follows the game camera's zoom distance: below
// 320 the head comes nearer, from 320 on it keeps its place; the body never moves.
TEST_F(CharacterDrawTest, TheHeadsNearCorrectionFollowsTheGameCamerasZoom) {
    Dress(0, 1);
    Order(0, 1, false);
    const float saved = g_gameCamera.distance;
    auto headOverBody = [](float distance) {
        g_gameCamera.distance = distance;
        CCharacterRender render = WindowCharacter(0);
        render.m_shadow = 0;
        std::vector<RenderQuadPrim*> prims;
        render.RenderForWindow(prims);
        EXPECT_EQ(prims.size(), 2u);
        if (prims.size() != 2u) return std::pair<float, float>{0.0f, 0.0f};
        return std::pair<float, float>{prims[1]->quad[0].rhw - prims[0]->quad[0].rhw, prims[0]->quad[0].rhw};
    };
    const auto [nearGap, nearBody] = headOverBody(300.0f);
    const auto [edgeGap, edgeBody] = headOverBody(320.0f);
    const auto [farGap, farBody] = headOverBody(400.0f);
    g_gameCamera.distance = saved;
    EXPECT_NEAR(nearGap - farGap, 0.000025f, 0.000002f);
    EXPECT_NEAR(edgeGap, farGap, 0.000002f);
    EXPECT_FLOAT_EQ(nearBody, farBody);
    EXPECT_FLOAT_EQ(edgeBody, farBody);
}

TEST_F(CharacterDrawTest, ActorDrawingMarksShadowBodyAndHeadAsPicked) {
    Dress(0, 1);
    Order(0, 1, false);
    CCharacterRender render(0, 0);
    render.m_sex = 1;
    render.m_hairStyle = 1;
    render.m_z = 100.0f;
    std::vector<std::pair<uint32_t, RenderPrim*>> pairs;
    int32_t drawn = 0;
    render.RenderForActor(pairs, true, drawn);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(drawn, 1);
    for (const auto& [flags, prim] : pairs) EXPECT_EQ(flags, 257u);
    EXPECT_GT(render.m_pickRect.right, render.m_pickRect.left);
}

// The compositor's quads of an actor are object sprites: on a map drawn with
// two sprite passes they are the second sprite layer.
TEST_F(CharacterDrawTest, ActorQuadsOnATwoPassMapAreTheSecondSpriteLayer) {
    Dress(0, 1);
    Order(0, 1, false);
    for (const uint8_t twoPass : {uint8_t{0}, uint8_t{1}}) {
        renderer_->ResetLists();
        renderer_->m_twoPassSprites = twoPass;
        CCharacterRender render(0, 0);
        render.m_sex = 1;
        render.m_hairStyle = 1;
        render.m_z = 100.0f;
        std::vector<std::pair<uint32_t, RenderPrim*>> pairs;
        int32_t drawn = 0;
        render.RenderForActor(pairs, true, drawn);
        ASSERT_EQ(pairs.size(), 3u);
        for (const auto& [flags, prim] : pairs) {
            EXPECT_EQ(prim->kind, twoPass == 1 ? 0 : 1) << int{twoPass};
            EXPECT_EQ(CRenderer::SelectList(1, prim->kind),
                      twoPass == 1 ? RenderList::SpriteSecond : RenderList::Sprite);
        }
    }
}

TEST_F(CharacterDrawTest, Job22InAWindowWearsItsOwnBodyFiles) {
    Dress(0, 1);
    Order(0, 1, false);
    const CUIResourceMgr* names = InstanceCUIResourceMgr();
    Layer(names->GetBodyResNameEx(0, 0, 22, 1, 0), names->GetBodyResNameEx(1, 0, 22, 1, 0), kJob22BodyWidth);
    CCharacterRender render = WindowCharacter(22);
    render.m_shadow = 0;
    std::vector<RenderQuadPrim*> prims;
    render.RenderForWindow(prims);
    ASSERT_EQ(prims.size(), 2u);
    const float scale = (prims[1]->quad[1].x - prims[1]->quad[0].x - 1.0f) / kHeadWidth;
    EXPECT_EQ(Widths(prims, scale), (std::vector<int>{kJob22BodyWidth, kHeadWidth}));
}

// A window draws the player's own mado form (the body mode status 1149 keeps):
// with form 2 the armour body files; actor drawing keeps the plain form.
TEST_F(CharacterDrawTest, WindowDrawingWearsThePlayersMadoForm) {
    constexpr int32_t kMadoJob = 4086;
    CClientData* data = InstanceCClientData();
    Dress(kMadoJob, 1);
    Order(kMadoJob, 1, false);
    ASSERT_NE(data->GetBodyActName(kMadoJob, 1, 0, 2), data->GetBodyActName(kMadoJob, 1, 0, 0));
    Layer(data->GetBodyActName(kMadoJob, 1, 0, 2), data->GetBodySprName(kMadoJob, 1, 0, 2), kArmourBodyWidth);
    const auto bodyWidth = [](const std::vector<RenderQuadPrim*>& prims) {
        return prims.size() == 2u ? Widths(prims, (prims[1]->quad[1].x - prims[1]->quad[0].x - 1.0f) / kHeadWidth)
                                  : std::vector<int>{};
    };
    const struct {
        int32_t bodyMode;
        int width;
    } cases[] = {{0, kBodyWidth}, {1, kBodyWidth}, {2, kArmourBodyWidth}};
    for (const auto& c : cases) {
        data->m_playerBodyMode = c.bodyMode;
        CCharacterRender render = WindowCharacter(kMadoJob);
        render.m_headJob = kMadoJob;
        render.m_shadow = 0;
        std::vector<RenderQuadPrim*> prims;
        render.RenderForWindow(prims);
        EXPECT_EQ(bodyWidth(prims), (std::vector<int>{c.width, kHeadWidth})) << c.bodyMode;
    }
    data->m_playerBodyMode = 0;
}

// A window's character wearing top headgear 200 is lifted by 4 while the
// logged-in character is female, whatever the drawn character's sex.
TEST_F(CharacterDrawTest, TheLoggedInCharactersSexLiftsTopHeadgear200) {
    constexpr int16_t kLifted = 200;
    CClientData* data = InstanceCClientData();
    Dress(0, 1);
    int32_t hair = 1;
    Layer(data->GetAccessoryActName(0, 1, kLifted, hair), data->GetAccessorySprName(0, 1, kLifted, hair), 4);
    const auto headgearY = [&](uint8_t loggedInSex) {
        data->m_sex = loggedInSex;
        FuncDrawWNDChar drawer(nullptr, 50, 100, 1, 0, 0, 1, 0, kLifted, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (const auto& placed : drawer.PlaceLayers())
            if (placed.layer == FuncDrawWNDChar::kTopHeadgear) return placed.y;
        return -1000;
    };
    const int32_t male = headgearY(1), female = headgearY(0);
    ASSERT_NE(male, -1000);
    EXPECT_EQ(female, male - 4);
}

// The make-character preview puts body and head where the layer file says,
// from the origin (500, 228).
TEST_F(CharacterDrawTest, TheMakeCharacterPreviewStandsWhereTheLayerFilePutsIt) {
    CClientData* data = InstanceCClientData();
    UINewMakeCharWnd wnd;
    const CHARACTER_INFO& record = wnd.GetRecord();
    const int32_t sex = record.sex;
    int32_t hair = record.hairStyle;
    Layer(data->GetBodyActName(0, sex, 0, 0), data->GetBodySprName(0, sex, 0, 0), kBodyWidth);
    const std::string headAct = data->GetHeadActName(0, sex, hair), headSpr = data->GetHeadSprName(0, sex, hair);
    Layer(headAct, headSpr, kHeadWidth, 1);
    const auto at = [](int32_t x, int32_t y) {
        return std::vector<std::vector<ImfMotion>>(8, std::vector<ImfMotion>(1, ImfMotion{0, x, y}));
    };
    Write("data/imf/" + data->GetImfName(0, sex), WriteImf(1.01f, {at(3, -2), at(5, 1)}));
    wnd.RefreshPreviewNames();
    const auto placed = wnd.PlacePreview();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].layer, 0);
    EXPECT_EQ(placed[0].x, 503);
    EXPECT_EQ(placed[0].y, 226);
    EXPECT_EQ(placed[1].layer, 1);
    EXPECT_EQ(placed[1].image->m_width, kHeadWidth);
}

}  // namespace
