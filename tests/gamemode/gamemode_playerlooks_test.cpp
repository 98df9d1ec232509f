// The player after map entry: its looks come from the client data, and its
// body, head and headgear are drawn over the start cell.
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode_fixture.h"
#include "support/recording_renderer.h"

namespace gamemodetest {
namespace {

class PlayerLooksEntryTest : public GameModeFixture {
protected:
    void TearDown() override {
        if (entered_) mode_.OnExit();
        GameModeFixture::TearDown();
    }
    // A layer file pair whose picture is `width` pixels wide, in every
    // standing direction; the head shows the second clip of its motion.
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
        ActFile act;
        act.actions.assign(40, {motion});
        dir_.Write("data/sprite/" + stem + ".spr", Str(WriteSpr(spr)));
        dir_.Write("data/sprite/" + stem + ".act", Str(WriteAct(act)));
    }

    CGameMode mode_;
    bool entered_ = false;
};

TEST_F(PlayerLooksEntryTest, ThePlayerIsDrawnWithBodyHeadAndHeadgearOnItsStartCell) {
    data_->m_sex = 1;
    data_->m_hairStyle = 2;
    data_->m_headTop = 5;
    int32_t hair = 2;
    WriteLayer(data_->GetBodyActName(0, 1, 0, 0), 4, false);
    WriteLayer(data_->GetHeadActName(0, 1, hair), 6, true);
    WriteLayer(data_->GetAccessoryActName(0, 1, 5, hair), 8, false);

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

    renderer->ResetLists();
    const C3dMatrix& view = mode_.m_view->m_viewMatrix;
    player->Render(view);
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    renderer->ProjectPoint(player->m_pos, view, &sx, &sy, &rhw);
    // The layers told apart by their width relative to the body's.
    std::vector<float> widths;
    for (RenderList list : {RenderList::Alpha, RenderList::Sprite}) {
        for (const KeyedPrim& keyed : renderer->GetList(list)) {
            const TLVertex* v = keyed.prim->vertices;
            widths.push_back(v[1].x - v[0].x);
            EXPECT_NEAR((v[0].x + v[1].x) / 2.0f, sx, 8.0f);
        }
    }
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[1] / widths[0], 6.0f / 4.0f, 0.01f);  // body, then head
    EXPECT_NEAR(widths[2] / widths[0], 8.0f / 4.0f, 0.01f);  // the headgear
}

}  // namespace
}  // namespace gamemodetest
