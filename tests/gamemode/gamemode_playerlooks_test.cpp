// The player after map entry: it stands on the start cell with the body,
// head and headgear of the client data's looks, and is drawn there.
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "base/clientinfo.h"
#include "gamemode_fixture.h"
#include "support/data_script.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"

namespace gamemodetest {
namespace {

class PlayerLooksEntryTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // The path builders of the looks, as the start-up makes them.
        if (!InstanceCUIResourceMgr()) {
            ASSERT_TRUE(CUIResourceMgr::CreateInstance());
            madeBuilder_ = true;
        }
        data_->InitJobResourceNameTables();
    }
    void TearDown() override {
        if (entered_) mode_.OnExit();
        if (madeBuilder_) CUIResourceMgr::DestroyInstance();
        GameModeFixture::TearDown();
    }
    // A layer file pair whose picture is `width` pixels wide, in every
    // standing direction, all on one attach point; the head shows the second
    // clip of its motion.
    void WriteLayer(const std::string& actName, int width, bool head) {
        std::string stem = actName.substr(0, actName.size() - 4);
        for (char& c : stem)
            if (c == '\\') c = '/';
        SprFile spr;
        SprPicture picture;
        picture.width = width;
        picture.height = 10;
        picture.indices.assign(static_cast<size_t>(width) * 10, 1);
        spr.palettePictures.push_back(picture);
        ActMotion motion;
        if (head) motion.clips.push_back(ActClip{});
        ActClip clip;
        clip.sprIndex = 0;
        motion.clips.push_back(clip);
        motion.attach = {ActAttach{0, -20, 1}};  // the head and headgear sit on the body's point
        ActFile act;
        act.actions.assign(40, {motion});
        dir_.Write("data/sprite/" + stem + ".spr", Str(WriteSpr(spr)));
        dir_.Write("data/sprite/" + stem + ".act", Str(WriteAct(act)));
    }

    CGameMode mode_;
    bool entered_ = false;
    bool madeBuilder_ = false;
};

TEST_F(PlayerLooksEntryTest, ThePlayerEntersWithTheClientDatasLooksOnItsStartCell) {
    data_->m_sex = 1;
    data_->m_hairStyle = 2;
    data_->m_headTop = 5;
    int32_t hair = 2;
    WriteLayer(data_->GetBodyActName(0, 1, 0, 0), 4, false);
    WriteLayer(data_->GetHeadActName(0, 1, hair), 6, true);
    WriteLayer(data_->GetAccessoryActName(0, 1, 5, hair), 8, false);
    // The character's layer order (body below the head) and the headgears'
    // priorities, as the data folder gives them.
    const auto order = [](int32_t priority) {
        return std::vector<std::vector<ImfMotion>>(40, std::vector<ImfMotion>(1, ImfMotion{priority, 0, 0}));
    };
    dir_.Write("data/imf/" + data_->GetImfName(0, 1), Str(WriteImf(1.01f, {order(0), order(1)})));
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "function GetLayerPriority(d, layer, id) return 10 + layer end"),
              "");

    ScopedRecordingRenderer renderer(640, 480);
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    mode_.OnInit("small.rsw");
    entered_ = true;
    ASSERT_NE(mode_.m_world, nullptr);
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    float x = 0.0f, z = 0.0f;
    mode_.CellToWorld(40, 41, x, z);
    EXPECT_FLOAT_EQ(player->m_pos.x, x);
    EXPECT_FLOAT_EQ(player->m_pos.z, z);

    // The looks of the client data: body, head and the upper headgear.
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::Body)), nullptr);
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::Head)), nullptr);
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::AccessoryTop)), nullptr);
    EXPECT_EQ(player->m_accessoryTop, 5);

    // Drawn at the start cell's screen point: body and head in the layer
    // file's order, then the headgear queued by its priority, each picture
    // placed from the player's screen point (the clips sit at x = 0).
    ASSERT_NE(mode_.m_view, nullptr);
    mode_.m_view->BuildViewMatrix();
    const C3dMatrix& view = mode_.m_view->m_viewMatrix;
    // The fixture's account id is one the Korean service draws as a special
    // operator (body only): another service draws the whole character.
    const int32_t savedService = g_serviceType;
    g_serviceType = kServiceAmerica;
    player->Render(view);
    g_serviceType = savedService;
    float anchorX = 0.0f, anchorY = 0.0f, rhw = 0.0f;
    renderer->ProjectPoint(player->m_pos, view, &anchorX, &anchorY, &rhw);
    ASSERT_GT(rhw, 0.0f) << "the player is in front of the camera";
    // The pictures are 4, 6 and 8 pixels wide.
    std::vector<float> widths;
    for (RenderList list : {RenderList::Alpha, RenderList::Sprite}) {
        for (const auto& keyed : renderer->GetList(list)) {
            const float left = keyed.prim->vertices[0].x, right = keyed.prim->vertices[1].x;
            widths.push_back(right - left);
            EXPECT_NEAR(left, anchorX, 1.0f) << "picture " << widths.size();
        }
    }
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_GT(widths[2], widths[0]) << "the headgear comes last";
    EXPECT_GT(widths[2], widths[1]);
    EXPECT_NE(widths[0], widths[1]) << "body and head both drawn";
}

}  // namespace
}  // namespace gamemodetest
