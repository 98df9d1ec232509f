// Footprint trails: a character with the footprint mark leaves a left and
// then a right footprint every 12th draw while it walks (every 7th for the
// render-flag mark, while its alternating accessory shows), each turned by
// the way walked since the last one.
#include <utility>
#include <vector>

#include "3dlib/trig.h"
#include "actor/skilleffects_fixture.h"

namespace {

class FootprintTest : public SkillEffectsTest {
protected:
    void SetUp() override {
        SkillEffectsTest::SetUp();
        InitTrigTables();  // the start-up fills the degree tables
    }
    // The footprints on the ground, in order: effect id and the direction
    // the launcher handed on as the effect's target x.
    std::vector<std::pair<int32_t, int32_t>> Prints() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& object : world_.m_gameObjectList)
            if (const auto* launcher = dynamic_cast<const CDummyEffectLauncher*>(object.get()))
                for (const CTevEffect* e : launcher->GetAttachedEffects())
                    out.emplace_back(e->GetEffectId(), static_cast<int32_t>(e->m_targetPos.x));
        return out;
    }
    void WalkAndDraw(int draws, float dx, float dz) {
        for (int i = 0; i < draws; ++i) {
            caster_->m_pos.x += dx;
            caster_->m_pos.z += dz;
            caster_->Render(C3dMatrix::Identity());
        }
    }
};

TEST_F(FootprintTest, AMarkedCharacterWalkingLeavesLeftThenRightPrints) {
    caster_->m_optionWord = 1 << 14;
    WalkAndDraw(11, 1.0f, 0.0f);
    EXPECT_TRUE(Prints().empty());
    WalkAndDraw(1, 1.0f, 0.0f);
    WalkAndDraw(12, 1.0f, 0.0f);
    EXPECT_EQ(Prints(), (std::vector<std::pair<int32_t, int32_t>>{{326, 135}, {327, 135}}));
    // The count starts over after the right foot; standing still leaves none.
    EXPECT_EQ(caster_->m_footprintStep, 24);
    WalkAndDraw(1, 0.0f, 0.0f);
    EXPECT_EQ(caster_->m_footprintStep, 1);
    WalkAndDraw(23, 0.0f, 0.0f);
    EXPECT_EQ(Prints().size(), 2u);
    EXPECT_FLOAT_EQ(caster_->m_footprintPos.x, caster_->m_pos.x);

    caster_->m_optionWord = 0;
    WalkAndDraw(30, 1.0f, 0.0f);
    EXPECT_EQ(Prints().size(), 2u) << "no mark, no trail";
}

TEST_F(FootprintTest, APrintIsTurnedByTheWayWalkedAsTheDegreeTableReadsIt) {
    struct Case {
        float dx, dz;
        int32_t angle;
    };
    // Straight along +z the first qualifying degree is 91: the table's
    // cosine of 90 degrees lies just above zero.
    const Case cases[] = {{3.0f, 0.0f, 135}, {-3.0f, 0.0f, 315}, {0.0f, 3.0f, 226},
                          {0.0f, -3.0f, 44},  {2.0f, 2.0f, 181}};
    for (const Case& c : cases) {
        world_.ClearObjects();
        caster_ = static_cast<LoggingActor*>(world_.AddActor(std::make_unique<LoggingActor>()));
        caster_->m_footprintStep = 11;
        caster_->m_footprintPos = caster_->m_pos;
        caster_->m_pos.x += c.dx;
        caster_->m_pos.z += c.dz;
        caster_->LeaveFootprints(1);
        EXPECT_EQ(Prints(), (std::vector<std::pair<int32_t, int32_t>>{{326, c.angle}})) << c.dx << " " << c.dz;
    }
}

TEST_F(FootprintTest, TheRenderFlagTrailFollowsItsAlternatingAccessory) {
    caster_->m_renderFlags = 0x8000;
    // The accessory counts 1 to 7 in the first seven draws: the left print
    // of the 7th is not left, the right one of the 14th is.
    WalkAndDraw(14, 0.0f, 1.0f);
    EXPECT_EQ(Prints(), (std::vector<std::pair<int32_t, int32_t>>{{448, 226}}));
    EXPECT_EQ(caster_->m_accessoryCycle, 14);
    WalkAndDraw(26, 0.0f, 1.0f);
    EXPECT_EQ(caster_->m_accessoryCycle, 0) << "one turn is 40 draws";
    // Draws 21, 28 and 35 leave theirs.
    EXPECT_EQ(Prints().size(), 4u);
}

}  // namespace
