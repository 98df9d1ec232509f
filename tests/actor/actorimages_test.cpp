// Hallucination copies of a player character made from a character or from a
// look alone: what they copy, how they fade and end, their messages.
#include <memory>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/actorcopies.h"
#include "actor/actorimages.h"
#include "actor/skill.h"
#include "effect/teveffect.h"
#include "resource/actres.h"

namespace {

constexpr int32_t kHalluEndEffect = 793;

class HalluPcTest : public ActorTest {
protected:
    // One action file and one sprite of a single picture for the layer.
    void Dress(CPc& pc, int32_t layer) {
        const std::string stem = "hallu_layer" + std::to_string(layer);
        SprFile spr;
        SprPicture picture;
        picture.width = picture.height = 4;
        picture.indices.assign(16, 1);
        spr.palettePictures.push_back(picture);
        WriteSprite(stem + ".spr", WriteSpr(spr));
        ActFile act;
        act.actions.assign(8, std::vector<ActMotion>(1, ActMotion{}));
        WriteSprite(stem + ".act", WriteAct(act));
        pc.SetLayerAct(layer, stem + ".act");
        pc.SetLayerSpr(layer, stem + ".spr");
    }
};

TEST_F(HalluPcTest, ACopyTakesTheLooksButNeverTheHeadgear) {
    CPc source;
    source.m_serverId = 4400;
    source.SetSex(1);
    source.SetJob(4054);
    source.m_optionWord = 1 << 19;  // mounted: the copy shows the mounted job
    source.m_pos = {3.0f, 1.0f, 9.0f};
    source.m_baseAction = 16;
    source.m_curMotion = 2;
    source.m_guildId = 12;
    for (int32_t layer : {0, 2, 3, 4, 5}) Dress(source, layer);
    ASSERT_NE(source.GetLayerAct(2), nullptr);

    CHalluPC copy(source);
    EXPECT_EQ(copy.GetSex(), 1);
    EXPECT_EQ(copy.GetJob(), 4054);  // the mounted job stored as its base
    EXPECT_EQ(copy.m_pos.z, 9.0f);
    EXPECT_EQ(copy.m_baseAction, 16);
    EXPECT_EQ(copy.m_curMotion, 2);
    EXPECT_EQ(copy.GetGuildId(), 12);
    EXPECT_EQ(copy.GetAID(), 4400);
    EXPECT_NE(copy.GetLayerAct(5), nullptr);
    for (int32_t layer : {2, 3, 4}) EXPECT_EQ(copy.GetLayerAct(layer), nullptr) << layer;
}

TEST_F(HalluPcTest, TheCopyShowsItsEffectAndFadesUntilItsAlphaIsBelowTheStep) {
    CHalluPC* copy = SpawnPlayerImage(1, 0, 2, C3dVector{5.0f, 0.0f, 6.0f}, -1, 0, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_color, 0xFFFFFFFFu);
    EXPECT_EQ(copy->m_pos.x, 5.0f);
    EXPECT_EQ(copy->GetJob(), 1);
    int frames = 0;
    while (copy->OnProcess()) {
        ++frames;
        if (frames == 107) {
            EXPECT_EQ(copy->GetAlpha(), 255);
        }
        if (frames == 109) {
            EXPECT_FALSE(copy->HasEffect(kHalluEndEffect));
        }
        if (frames == 110) {
            EXPECT_TRUE(copy->HasEffect(kHalluEndEffect));
        }
        ASSERT_LT(frames, 400);
    }
    // Fifteen steps of 16 from frame 108 on every fourth frame leave 15.
    EXPECT_EQ(frames, 164);
    EXPECT_EQ(copy->GetAlpha(), 15);
}

TEST_F(HalluPcTest, MessagesTintSetTheFadeAndFreeze) {
    CHalluPC* copy = SpawnPlayerImage(1, 0, 2, C3dVector{}, 100, 0, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAlpha(), 100);
    copy->SendMsg(nullptr, 0, 10, 20, 30);
    EXPECT_EQ(copy->m_color, 0xB40A141Eu);
    EXPECT_EQ(copy->m_fadeStep, (8u << 24));
    copy->SendMsg(nullptr, 1, 0x0F, 3);
    EXPECT_EQ(copy->GetAlpha(), 0xB4 & 0x0F);
    EXPECT_EQ(copy->m_fadeStep, 3u << 24);
    copy->SendMsg(nullptr, 2, 77);
    EXPECT_EQ(copy->m_value, 77);
    copy->SendMsg(nullptr, 3);
    EXPECT_EQ(copy->m_motionFrozen, 1);

    // Without a world there is nowhere to put an image.
    world_.ClearObjects();
    mode_.m_world = nullptr;
    EXPECT_EQ(SpawnPlayerImage(1, 0, 2, C3dVector{}, -1, 0, 0, 0), nullptr);
    mode_.m_world = &world_;
}

TEST_F(HalluPcTest, AUnitOfJob209CopiesItsOwnersLooksWhereItStands) {
    auto* owner = static_cast<CPc*>(world_.AddActor(std::make_unique<CPc>()));
    owner->m_serverId = 5100;
    owner->SetJob(7);
    world_.CreatePlayer();
    world_.m_player->SetJob(12);
    InstanceCClientData()->m_accountId = 4242;
    const auto copies = [this]() {
        std::vector<const CHalluPC*> found;
        for (const auto& object : world_.m_gameObjectList)
            if (auto* copy = dynamic_cast<const CHalluPC*>(object.get())) found.push_back(copy);
        return found;
    };
    // Another's unit copies the actor that placed it (its creator id), also
    // where the unit's owner field was left alone (the text-carrying packet).
    CSkill unit;
    unit.m_ownerId = 0;
    SkillUnitRecord record;
    record.unitId = 1;
    record.ownerId = 5100;
    record.unitJob = 209;
    record.cellX = 3;
    record.cellY = 4;
    unit.SendMsg(nullptr, CSkill::MSG_SET_UP, reinterpret_cast<intptr_t>(&record));
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(copies()[0]->GetJob(), 7);
    EXPECT_EQ(copies()[0]->m_pos.x, unit.m_pos.x);
    EXPECT_EQ(copies()[0]->m_pos.z, unit.m_pos.z);

    // The player's own unit copies the player.
    record.ownerId = 4242;
    unit.SendMsg(nullptr, CSkill::MSG_SET_UP, reinterpret_cast<intptr_t>(&record));
    ASSERT_EQ(copies().size(), 2u);
    EXPECT_EQ(copies()[1]->GetJob(), 12);

    // A placer out of sight: no copy.
    record.ownerId = 5999;
    unit.m_ownerId = 5100;
    unit.SendMsg(nullptr, CSkill::MSG_SET_UP, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(copies().size(), 2u);
}

}  // namespace
