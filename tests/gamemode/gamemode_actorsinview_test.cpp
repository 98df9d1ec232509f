// Actors coming into view on a running map, end to end: after map entry the
// map listener sends a player, a walking monster, a ground item and a trap;
// each stands in the world on its cell and is drawn by the next frame (the
// trap as its model), and the monster leaves again.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/skill.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/actorappearlayouts.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "support/modelfiles.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;

constexpr uint32_t kViewPc = 810001, kViewPcGid = 820001, kViewMonster = 810002, kViewItem = 810003;
constexpr uint32_t kViewTrap = 810004;
constexpr uint8_t kViewTrapUnit = 145;  // a trap shown by its model

std::string ActorsInViewText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The trap's model: one triangle lying flat on the ground with its face up,
// as a trap lies, so the camera looking down on the player sees its front.
RsmFixture ActorsInViewTrapModel() {
    RsmFixture model = RsmFixture::Triangle();
    model.nodes[0].points = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}};
    return model;
}

class ActorsInViewTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        // The shadow under every actor and item, and the trap's model.
        SprPicture spot;
        spot.width = 4;
        spot.height = 2;
        spot.argb.assign(8, 0x80000000u);
        SprFile shadow;
        shadow.argbPictures.push_back(spot);
        ActClip clip;
        clip.sprIndex = 0;
        clip.sprType = 1;
        ActMotion motion;
        motion.clips.push_back(clip);
        ActFile shadowAct;
        shadowAct.actions.push_back({motion});
        dir_.Write("data/sprite/shadow.spr", ActorsInViewText(WriteSpr(shadow)));
        dir_.Write("data/sprite/shadow.act", ActorsInViewText(WriteAct(shadowAct)));
        dir_.Write("data/model/\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0/\xC6\xAE\xB7\xA6" "01.rsm",
                   ActorsInViewText(ActorsInViewTrapModel().Build()));
        dir_.Write("data/texture/wall.bmp", ActorsInViewText(WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF808080u))));
        platform::ClearPathCache();
    }

    // The primitives the world's view queues for one frame (the frame itself
    // hands them on to the device and empties the lists).
    size_t DrawnPrims() {
        renderer_->ResetLists();
        mode_.m_view->BuildViewMatrix();
        mode_.m_view->OnProcess();
        size_t n = 0;
        for (int list = 0; list <= static_cast<int>(RenderList::NoDepth); ++list)
            n += renderer_->GetList(static_cast<RenderList>(list)).size();
        return n;
    }
    // Whether hiding the object takes primitives out of the frame.
    bool IsDrawn(CRenderObject& object) {
        const size_t all = DrawnPrims();
        const uint8_t visible = object.m_isVisible;
        object.m_isVisible = 0;
        const size_t without = DrawnPrims();
        object.m_isVisible = visible;
        return without < all;
    }

    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(ActorsInViewTest, APlayerAMonsterAnItemAndATrapStandOnTheirCellsAreDrawnAndTheMonsterLeaves) {
    ActorAppearFields pc;
    pc.actorId = kViewPc;
    pc.charId = kViewPcGid;
    pc.job = 4;
    pc.speed = 150;
    pc.sexByte = 1;
    pc.maxHp = 100;
    pc.hp = 90;
    pc.name = "Ilsa";
    testsupport::PackCell(pc.position, kPlayerX + 2, kPlayerY, 2);
    ActorAppearFields monster;
    monster.objectType = 5;
    monster.actorId = kViewMonster;
    monster.job = 1002;
    monster.speed = 200;
    monster.maxHp = 50;
    monster.hp = 50;
    monster.moveStartTime = data_->GetServerTime();
    testsupport::PackMove(monster.position, kPlayerX - 2, kPlayerY, kPlayerX - 2, kPlayerY + 3);
    Feed({BuildAppearPacket(0x09FF, pc), BuildAppearPacket(0x09FD, monster),
          testsupport::GroundItemPacket(0x009D, kViewItem, 512, kPlayerX, kPlayerY + 2, 1),
          testsupport::GroundSkillOldPacket(kViewTrap, kViewPc, kPlayerX + 1, kPlayerY - 2, kViewTrapUnit)});

    CGameActor* player = Actor(kViewPc);
    CGameActor* walker = Actor(kViewMonster);
    CItem* item = World().GetItem(kViewItem);
    auto trap = std::find_if(World().m_skillList.begin(), World().m_skillList.end(),
                             [](CSkill* s) { return s->m_serverId == static_cast<int32_t>(kViewTrap); });
    ASSERT_TRUE(player && walker && item);
    ASSERT_NE(trap, World().m_skillList.end());
    int32_t x = 0, y = 0;
    CellOf(*player, x, y);
    EXPECT_EQ(x, kPlayerX + 2);
    EXPECT_EQ(y, kPlayerY);
    CellOf(*walker, x, y);
    EXPECT_EQ(x, kPlayerX - 2) << "starts its walk on its source cell";
    EXPECT_EQ(y, kPlayerY);
    EXPECT_EQ(walker->m_serverCellY, kPlayerY + 3);
    mode_.WorldToCell(item->m_pos.x, item->m_pos.z, x, y);
    EXPECT_EQ(x, kPlayerX);
    EXPECT_EQ(y, kPlayerY + 2);
    mode_.WorldToCell((*trap)->m_pos.x, (*trap)->m_pos.z, x, y);
    EXPECT_EQ(x, kPlayerX + 1);
    EXPECT_EQ(y, kPlayerY - 2);
    // The player's name reaches the dictionary and its name card.
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetName(kViewPcGid), "Ilsa");
    EXPECT_EQ(mode_.GetNameCards().GetName(kViewPc), "Ilsa");

    EXPECT_TRUE(IsDrawn(*player));
    EXPECT_TRUE(IsDrawn(*walker));
    EXPECT_TRUE(IsDrawn(*item));
    // The trap stands as its model, placed, visible and drawn.
    EXPECT_EQ((*trap)->m_isVisible, 1);
    ASSERT_NE((*trap)->m_model, nullptr);
    EXPECT_TRUE(IsDrawn(**trap));

    // Vanishing (type 0) takes the monster out of view; it fades out and
    // leaves the world.
    ByteWriter vanish;
    vanish.U16(0x0080).U32(kViewMonster).U8(0);
    Feed(vanish.Take());
    EXPECT_EQ(Actor(kViewMonster), nullptr);
    const auto inWorld = [this, walker] {
        const auto& actors = World().m_actorList;
        return std::find(actors.begin(), actors.end(), walker) != actors.end();
    };
    for (int frame = 0; frame < 200 && inWorld(); ++frame) {
        clock_.Advance(50);
        mode_.OnUpdate();
    }
    EXPECT_FALSE(inWorld());
    EXPECT_EQ(Actor(kViewPc), player);
}

}  // namespace
