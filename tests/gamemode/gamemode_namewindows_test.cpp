// The name balloons of the game mode on the handler bench: the hover
// balloon's second-call rule, warp portals, the colours by level, hidden
// names on player-fight maps and the placement within the screen.
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "chat_bench.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "support/appearpacket.h"
#include "ui/controls/uinameballoontext.h"

namespace chattest {
namespace {

class NameWindowTest : public ChatBench {
protected:
    CGameActor* Stand(uint32_t id, uint8_t objectType, int32_t job, int16_t level, const std::string& name) {
        ActorAppearFields fields;
        fields.objectType = objectType;
        fields.actorId = id;
        fields.job = job;
        Feed(testsupport::BuildAppearPacket(0x09FF, fields));
        CGameActor* actor = Actor(id);
        if (!actor) return nullptr;
        actor->m_baseLevel = level;
        mode_.GetNameCards().SetCard(id, name, "", "", "", "", "", 0);
        return actor;
    }
    // The hover balloon's name line after the two calls a new actor needs.
    std::string Hover(uint32_t id) {
        mode_.ShowActorName(id);
        mode_.ShowActorName(id);
        if (!mode_.m_nameWindow || mode_.m_nameWindow->GetLines().empty()) return std::string();
        return mode_.m_nameWindow->GetLines().front();
    }
};

TEST_F(NameWindowTest, ANewActorShowsAtItsSecondCallAndPortalsNever) {
    Stand(2000101, 0, 1, 10, "Ann");
    Stand(2000102, 0, 1, 10, "Bob");
    Stand(2000103, 6, 45, 1, "Portal");
    mode_.ShowActorName(2000101);
    ASSERT_NE(mode_.m_nameWindow, nullptr);
    const auto nameOf = [this] { return mode_.m_nameWindow->GetLines(); };
    const auto annLines = nameOf();
    mode_.ShowActorName(2000102);
    EXPECT_EQ(mode_.m_balloonFlags[0], 1) << "the new actor waits";
    EXPECT_EQ(nameOf(), annLines);
    mode_.ShowActorName(2000102);
    EXPECT_EQ(mode_.m_balloonFlags[0], 0);
    EXPECT_NE(nameOf(), annLines);
    const auto bobLines = nameOf();
    Hover(2000103);
    EXPECT_EQ(nameOf(), bobLines) << "a warp portal leaves the balloon as it was";
}

// An NPC dressed as a player character (an NPC object class with a player
// job) shows its plain name, cut at '#', in both balloons.
TEST_F(NameWindowTest, AnNpcWithAPlayerJobShowsItsPlainName) {
    CGameActor* guide = Stand(2000401, 6, 1, 1, "Ferry Guide#3");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Hover(2000401), "Ferry Guide");
    mode_.ShowTargetName(*guide);
    ASSERT_NE(mode_.m_nameWindow2, nullptr);
    ASSERT_FALSE(mode_.m_nameWindow2->GetLines().empty());
    EXPECT_EQ(mode_.m_nameWindow2->GetLines().front(), "Ferry Guide");
}

TEST_F(NameWindowTest, MonsterColoursFollowTheLevelGap) {
    data_->m_baseLevel = 50;
    struct Case {
        int16_t level;
        uint32_t colour;
    };
    const Case cases[] = {{61, 0xFF}, {60, 0xC3C3FF}, {35, 0xC3C3FF}, {34, 0x9B9B9B}};
    uint32_t id = 2000200;
    for (const Case& c : cases) {
        ASSERT_NE(Stand(++id, 5, 1002, c.level, "Thornhopper"), nullptr);
        Hover(id);
        ASSERT_NE(mode_.m_nameWindow, nullptr);
        EXPECT_EQ(mode_.m_nameWindow->m_textColor, c.colour) << c.level;
    }
}

TEST_F(NameWindowTest, HiddenNamesOnPlayerFightMapsAndTheScreenEdge) {
    CGameActor* ann = Stand(2000301, 0, 1, 10, "Ann");
    ASSERT_NE(ann, nullptr);
    ann->m_nameHidden = 1;
    World().m_mapModeFlags[0] = 1;
    EXPECT_EQ(Hover(2000301), "??????");
    World().m_mapModeFlags[0] = 0;
    ASSERT_NE(mode_.m_nameWindow, nullptr);

    // Near the right and bottom edges the balloon stays on the screen.
    const int32_t w = g_renderer ? g_renderer->m_width : 640, h = g_renderer ? g_renderer->m_height : 480;
    ann->m_screenAnchorX = w + 500;
    ann->m_screenAnchorY = h + 500;
    mode_.PlaceNameBalloon(*mode_.m_nameWindow, *ann);
    EXPECT_EQ(mode_.m_nameWindow->GetX(), w - mode_.m_nameWindow->GetWidth() + 3);
    EXPECT_EQ(mode_.m_nameWindow->GetY(), h - mode_.m_nameWindow->GetHeight() + 3);
    ann->m_screenAnchorX = -500;
    mode_.PlaceNameBalloon(*mode_.m_nameWindow, *ann);
    EXPECT_EQ(mode_.m_nameWindow->GetX(), -3);
}

}  // namespace
}  // namespace chattest
