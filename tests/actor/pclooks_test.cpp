// A player character's looks: the operator accounts' files, the layer
// resources held while the character lives, dual wielding, the sexes some
// jobs force, the attack speed cap, the armour form's scale and the garment
// kept by the keep flag.
#include <string>
#include <vector>

#include "actor/attach_fixture.h"
#include "base/clientinfo.h"
#include "resource/actres.h"
#include "resource/resmgr.h"

namespace {

class PcLooksTest : public AttachTest {
protected:
    void TearDown() override {
        g_yellowAids.clear();
        AttachTest::TearDown();
    }
};

TEST_F(PcLooksTest, OperatorsWearTheOperatorBodyAndSwordAndNoGlow) {
    // "인간족\몸통\남\운영자_남" and "인간족\운영자\운영자_남_검"
    const std::string body = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2";
    const std::string sword =
        "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2_\xB0\xCB";
    WriteLayerPair(body);
    WriteLayerPair(sword);
    WriteLayerPair("plain");
    g_yellowAids = {777};
    CPc pc;
    pc.SetAID(777);
    pc.SetSex(1);
    for (int32_t layer : {0, 5, 6, 7}) {
        pc.SetLayerAct(layer, "plain.act");
        pc.SetLayerSpr(layer, "plain.spr");
    }
    CPc::LayerNames acts;
    pc.GetLayerActNames(acts);
    EXPECT_NE(acts[0].find("\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2"), std::string::npos) << acts[0];
    EXPECT_NE(acts[5].find("_\xB0\xCB"), std::string::npos) << acts[5];
    EXPECT_EQ(acts[6], "");
    EXPECT_NE(acts[7].find("plain"), std::string::npos);
    EXPECT_EQ(pc.GetLayerSpr(6), nullptr);
    EXPECT_EQ(pc.GetLayerAct(9), nullptr);
    EXPECT_EQ(pc.GetLayerAct(-1), nullptr);
}

TEST_F(PcLooksTest, LayerResourcesAreHeldWhileTheCharacterLives) {
    WriteLayerPair("held");
    CRes* act = InstanceCResMgr()->Get(std::string("held.act"));
    ASSERT_NE(act, nullptr);
    const int start = act->GetRefCount();
    {
        CPc pc;
        pc.SetLayerAct(2, "held.act");
        pc.SetLayerAct(3, "held.act");
        EXPECT_EQ(act->GetRefCount(), start + 2);
        pc.SetLayerAct(3, "");
        EXPECT_EQ(act->GetRefCount(), start + 1);
        CPc copy;
        CPc::LayerNames names;
        pc.GetLayerActNames(names);
        copy.SetLayerActs(names);
        EXPECT_EQ(act->GetRefCount(), start + 2);
    }
    EXPECT_EQ(act->GetRefCount(), start);
}

TEST_F(PcLooksTest, DualWieldTypesAndWeaponTypesByJob) {
    struct Case {
        int32_t right, left, type;
    };
    const Case cases[] = {
        {1101, 1201, 28}, {1201, 1101, 28}, {1301, 1101, 6},  {1101, 1101, 26}, {1201, 1201, 25},
        {1301, 1301, 27}, {1201, 1301, 29}, {1101, 1301, 30}, {0, 1201, 1},     {0, 0, 0},
        {1101, 0, 2},     {1501, 1101, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CPc::GetDualWieldType(c.right, c.left), c.type) << c.right << " " << c.left;
    CPc pc;
    pc.m_job = 2;
    EXPECT_EQ(pc.AdjustWeaponType(5), 10);
    pc.m_job = 17;
    EXPECT_EQ(pc.AdjustWeaponType(6), 1);
    EXPECT_EQ(pc.AdjustWeaponType(8), 2);
    pc.m_job = 1;
    EXPECT_EQ(pc.AdjustWeaponType(6), 6);
}

TEST_F(PcLooksTest, SexIsForcedByJobAndAttackSpeedIsCappedButForView11) {
    CPc pc;
    pc.SetSex(1);
    pc.SetRenderJob(20);
    EXPECT_EQ(pc.GetSex(), 0);
    pc.SetRenderJob(19);
    EXPECT_EQ(pc.GetSex(), 1);

    pc.m_weapon = 1;
    pc.SetAttackMotionSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackSpeedFactor, 1.0f);
    pc.m_weapon = 11;
    pc.SetAttackMotionSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackSpeedFactor, 2.0f);

    pc.m_job = 4086;
    pc.SetMountVariant(2);
    pc.SetRenderJob(4086);
    EXPECT_FLOAT_EQ(pc.m_scale, 1.5f);
}

TEST_F(PcLooksTest, GarmentKeepsItsIdWithTheKeepFlagOrTheSameId) {
    CPc pc;
    pc.SetGarment(5, 0);
    EXPECT_EQ(pc.m_garmentId, 5);
    pc.SetGarment(6, 1);
    EXPECT_EQ(pc.m_garmentId, 5);
    pc.SetCostume(7, 0);
    EXPECT_EQ(pc.m_garmentId, 7);
}

}  // namespace
