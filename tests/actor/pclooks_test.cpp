// A player character's looks: the operator accounts' files, the layer
// resources held while the character lives, dual wielding, the sexes some
// jobs force, the attack speed cap, the armour form's scale and files, the
// weapon's item file with its type file behind it, and the garment kept by
// the keep flag.
#include <string>
#include <vector>

#include "actor/attach_fixture.h"
#include "base/clientinfo.h"
#include "clientdata/itemtables.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "support/data_script.h"

namespace {

// Fixture that adds the look path builders to the attach fixture. The tests write layer files
// under names taken from those builders, dress a local CPc, and read its layers back by name and
// by loaded resource. The builder manager, the operator ids and the item descriptions are global,
// so TearDown has to undo what a test put there.
class PcLooksTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        // The path builders of the looks.
        if (!InstanceCUIResourceMgr()) {
            // A failed assertion leaves SetUp here, before the flag is set, so TearDown destroys
            // the manager only if this fixture really made it.
            ASSERT_TRUE(CUIResourceMgr::CreateInstance());
            madeBuilder_ = true;
        }
        InstanceCClientData()->InitJobResourceNameTables();
    }
    void TearDown() override {
        // The id list outlives the test. An id left in it would dress a later character with the
        // same AID as an operator.
        g_yellowAids.clear();
        // Tests add rows for these two ids through operator[]. A test that adds another id must
        // have it erased here as well.
        for (int32_t item : {1101, 1599}) ItemDescTable().erase(item);
        if (madeBuilder_) CUIResourceMgr::DestroyInstance();
        AttachTest::TearDown();
    }
    // The pair of files a builder's action name stands for.
    void WriteBuilderPair(const std::string& actName) {
        // An ASSERT in a helper ends only the helper, and the calling test goes on. The length
        // check keeps size() - 4 from wrapping round, since the size is unsigned.
        ASSERT_GT(actName.size(), 4u);
        WriteLayerPair(actName.substr(0, actName.size() - 4));
    }
    // The layer number indexes the names array without a check, so pass only layers that exist.
    // Out-of-range numbers belong to GetLayerAct, which is tested with -1.
    static std::string LayerAct(const CPc& pc, int32_t layer) {
        CPc::LayerNames names;
        pc.GetLayerActNames(names);
        return names[static_cast<size_t>(layer)];
    }
    // Whether a layer holds the files a name (with or without its ending)
    // stands for.
    static bool Holds(const CPc& pc, int32_t layer, std::string name) {
        // Cuts a three-letter ending, found by a dot four characters from the end: "held.act"
        // becomes "held", while "plain" has an 'l' there and stays whole.
        if (name.size() > 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
        for (char& c : name)
            if (c == '\\') c = '/';
        std::string held = LayerAct(pc, layer);
        for (char& c : held)
            if (c == '\\') c = '/';
        // Three conditions together: an empty name would be found in any string, the held path may
        // carry a folder in front so a part match is enough, and the resource pointer shows that
        // the file was loaded and not merely named.
        return !name.empty() && held.find(name) != std::string::npos && pc.GetLayerAct(layer) != nullptr;
    }
    bool madeBuilder_ = false;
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
    // All four layers get the same plain files, so any difference read back comes from the
    // operator rule: layer 0 turns into the body, 5 into the sword, 6 becomes empty and 7 stays
    // plain.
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

TEST_F(PcLooksTest, TheSecondOperatorListWearsTheSecondOperatorFilesOfItsSex) {
    // "운영자2_남" / "운영자2_여" bodies, "운영자2_남_검" / "운영자2_여_검" swords.
    const std::string op2 = "\xBF\xEE\xBF\xB5\xC0\xDA" "2_";
    const std::string male = "\xB3\xB2", female = "\xBF\xA9";
    const std::string human = "\xC0\xCE\xB0\xA3\xC1\xB7\\";
    const std::string bodyFolder = human + "\xB8\xF6\xC5\xEB\\";
    const std::string swordFolder = human + "\xBF\xEE\xBF\xB5\xC0\xDA\\";
    const std::string sword = "_\xB0\xCB";
    struct Case {
        int32_t sex;
        std::string body, sword;
    };
    const Case cases[] = {
        {1, bodyFolder + male + "\\" + op2 + male, swordFolder + op2 + male + sword},
        {0, bodyFolder + female + "\\" + op2 + female, swordFolder + op2 + female + sword},
    };
    WriteLayerPair("plain");
    // The service type is global and is put back on the last line of the test. The checks in
    // between are EXPECTs, which do not leave the test; an ASSERT here could skip the restore.
    const int32_t savedService = g_serviceType;
    g_serviceType = kServiceKorea;
    constexpr int32_t kSpecialOperator = 2000001;  // in the second list too
    // The id is put in the first list too, so the test also settles which list wins: the expected
    // files are those with the 2 in their names.
    g_yellowAids = {kSpecialOperator};
    for (const Case& c : cases) {
        WriteLayerPair(c.body);
        WriteLayerPair(c.sword);
        CPc pc;
        pc.SetAID(kSpecialOperator);
        pc.SetSex(c.sex);
        for (int32_t layer : {0, 5, 6}) {
            pc.SetLayerAct(layer, "plain.act");
            pc.SetLayerSpr(layer, "plain.spr");
        }
        CPc::LayerNames sprs;
        pc.GetLayerSprNames(sprs);
        EXPECT_TRUE(Holds(pc, 0, c.body)) << "sex " << c.sex << ": " << LayerAct(pc, 0);
        // Compares only the part after the last backslash, because this sprite name is searched as
        // it stands, without the slash folding that Holds does.
        EXPECT_NE(sprs[0].find(c.body.substr(c.body.rfind('\\') + 1)), std::string::npos) << sprs[0];
        EXPECT_TRUE(Holds(pc, 5, c.sword)) << LayerAct(pc, 5);
        EXPECT_EQ(LayerAct(pc, 6), "");
    }
    g_serviceType = savedService;
}

TEST_F(PcLooksTest, AWeaponWithoutItsOwnFileTakesItsTypeFileButItem1599TakesNone) {
    CClientData& data = *InstanceCClientData();
    // Every item of class 2 names the files "_relic"; class 2 itself has its
    // own name from the tables.
    ASSERT_EQ(testsupport::InstallDataScript(data, "function ReqWeaponNameByClassNum(c) return '_relic' end"), "");
    // Both items get view number 2, so they share one type file and one item file. Any difference
    // between them then comes from the item id alone.
    ItemDescTable()[1101].viewNumber = 2;
    ItemDescTable()[1599].viewNumber = 2;
    constexpr int32_t kJob = 1, kSex = 1;
    // An item id of -1 asks for the type's own name, while 1101 asks for the name the script
    // gives. The test needs the two to differ, or it could not tell which file was taken.
    const std::string typeAct = data.GetResPathA0(kJob, kSex, 2, -1);
    const std::string typeGlow = data.GetResPathB0(kJob, kSex, 2, -1, 0);
    const std::string itemAct = data.GetResPathA0(kJob, kSex, 2, 1101);
    ASSERT_NE(typeAct, itemAct);
    WriteBuilderPair(typeAct);
    WriteBuilderPair(typeGlow);

    CPc pc;
    pc.SetSex(kSex);
    pc.m_job = kJob;
    pc.SetWeapon(1101, 0);
    EXPECT_TRUE(Holds(pc, 5, typeAct)) << LayerAct(pc, 5);
    EXPECT_TRUE(Holds(pc, 6, typeGlow)) << "the type's glow behind the item's: " << LayerAct(pc, 6);
    // The same character still wears the type's files from item 1101, so the empty layers show
    // that SetWeapon clears old files when it finds none to use.
    pc.SetWeapon(1599, 0);
    EXPECT_EQ(LayerAct(pc, 5), "");
    EXPECT_EQ(LayerAct(pc, 6), "");

    // With the item's own file both items take it (1599 included).
    WriteBuilderPair(itemAct);
    // The weapon is set again after the item file is written, as the choice between item file and
    // type file is made inside SetWeapon.
    pc.SetWeapon(1101, 0);
    EXPECT_TRUE(Holds(pc, 5, itemAct)) << LayerAct(pc, 5);
    pc.SetWeapon(1599, 0);
    EXPECT_TRUE(Holds(pc, 5, itemAct)) << LayerAct(pc, 5);
}

TEST_F(PcLooksTest, AWeaponTypeIsDrawnOnlyWhereTheJobHasItsSprite) {
    CClientData& data = *InstanceCClientData();
    constexpr int32_t kJob = 0, kSex = 1;  // a novice draws types 1, 2, 6, 8, 10 and 23
    // Files are written for type 3 as well, so its empty layers further down come from the job's
    // rule and not from a missing file.
    for (int32_t type : {2, 3}) {
        WriteBuilderPair(data.GetResPathA0(kJob, kSex, type, -1));
        WriteBuilderPair(data.GetResPathB0(kJob, kSex, type, -1, 0));
    }
    CPc pc;
    pc.SetSex(kSex);
    pc.m_job = kJob;
    pc.SetWeaponByType(2, 0);
    EXPECT_TRUE(Holds(pc, 5, data.GetResPathA0(kJob, kSex, 2, -1))) << LayerAct(pc, 5);
    EXPECT_TRUE(Holds(pc, 6, data.GetResPathB0(kJob, kSex, 2, -1, 0))) << LayerAct(pc, 6);
    struct Case {
        int32_t type, leftHand;
    } cleared[] = {{3, 0}, {2, 1201}};  // no type-3 sprite; a left-hand item
    for (const Case& c : cleared) {
        // Each case first puts type 2 back on. Without that, the layers would still be empty from
        // the case before and the check would prove nothing.
        pc.SetWeaponByType(2, 0);
        pc.SetWeaponByType(c.type, c.leftHand);
        EXPECT_EQ(LayerAct(pc, 5), "") << c.type << " " << c.leftHand;
        EXPECT_EQ(LayerAct(pc, 6), "") << c.type << " " << c.leftHand;
    }
}

TEST_F(PcLooksTest, TheArmourFormOfTheGearJobsWearsTheArmourGlowFiles) {
    const CClientData& data = *InstanceCClientData();
    const std::string gear = "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE_", armour = "\xB8\xB6\xB5\xB5\xBE\xC6\xB8\xD3_";
    int32_t armoured = 0;
    for (int32_t job : {4086, 4087, 4112}) {
        SCOPED_TRACE(job);
        // The builder is asked with the job number less 3950, so 4086 becomes 136, while the
        // character itself keeps the full number in m_job.
        std::string glow = data.GetResPathB0(job - 3950, 1, 0, -1, 0);
        const size_t at = glow.find(gear);
        if (at == std::string::npos) continue;  // a name without the gear form keeps its files
        ++armoured;
        const std::string gearGlow = glow;
        // Only the armour spelling of the path is written to disk. The gear spelling has no files,
        // which is why variant 0 must end with an empty glow layer.
        glow.replace(at, gear.size(), armour);
        WriteBuilderPair(glow);
        CPc pc;
        pc.SetSex(1);
        pc.m_job = job;
        pc.SetMountVariant(2);
        pc.SetWeapon(0, 0);
        EXPECT_TRUE(Holds(pc, 6, glow)) << LayerAct(pc, 6);
        pc.SetMountVariant(0);
        // A new variant shows in the glow layer once the weapon is set again, so each
        // SetMountVariant is followed by SetWeapon.
        pc.SetWeapon(0, 0);
        EXPECT_EQ(LayerAct(pc, 6), "") << "the gear form's files " << gearGlow << " do not exist";
    }
    // The loop skips jobs whose path lacks the gear form. Without this count it could skip all
    // three and pass without checking a thing.
    EXPECT_GE(armoured, 1) << "the gear job's glow names the gear form";
}

TEST_F(PcLooksTest, LayerResourcesAreHeldWhileTheCharacterLives) {
    WriteLayerPair("held");
    CRes* act = InstanceCResMgr()->Get(std::string("held.act"));
    ASSERT_NE(act, nullptr);
    // Counts are compared with this starting value, so it does not matter whether Get itself adds
    // a reference.
    const int start = act->GetRefCount();
    {
        CPc pc;
        pc.SetLayerAct(2, "held.act");
        pc.SetLayerAct(3, "held.act");
        EXPECT_EQ(act->GetRefCount(), start + 2);
        // An empty name releases the layer's reference. Each layer holds its own, even on the same
        // file: two layers give start + 2, and clearing one gives start + 1.
        pc.SetLayerAct(3, "");
        EXPECT_EQ(act->GetRefCount(), start + 1);
        // The copy receives names, not pointers, and takes a reference of its own, so the count is
        // start + 2 again. Both characters end with this block, which must bring the count back to
        // start.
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
    // The order of the hands can matter: 1101 with 1301 gives 30, but 1301 with 1101 gives 6. The
    // pair 1101 and 1201 gives 28 either way round. With one hand empty the other item's own type
    // comes back, as in 0 and 1201 giving 1.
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
    // Render job 20 turns the sex from 1 to 0, and job 19 turns it back to 1, so the sex given to
    // SetSex does not survive a job that forces one.
    pc.SetRenderJob(20);
    EXPECT_EQ(pc.GetSex(), 0);
    pc.SetRenderJob(19);
    EXPECT_EQ(pc.GetSex(), 1);

    pc.m_weapon = 1;
    pc.SetAttackMotionSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackSpeedFactor, 1.0f);
    // The weapon must be set before the speed. The same 864 gives a factor of 1.0 with weapon 1
    // and 2.0 with weapon 11, which is free of the cap.
    pc.m_weapon = 11;
    pc.SetAttackMotionSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackSpeedFactor, 2.0f);

    pc.m_job = 4086;
    // The variant and m_job are in place before SetRenderJob, after which the scale is expected to
    // be 1.5.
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
    // A costume is stored in the same field as a garment, so with a keep flag of 0 it replaces the
    // id 5 by 7.
    pc.SetCostume(7, 0);
    EXPECT_EQ(pc.m_garmentId, 7);
}

TEST_F(PcLooksTest, TheWeddingBodyTakesTheRaceFolderOfTheGivenJob) {
    const CClientData& data = *InstanceCClientData();
    constexpr int32_t kDoramJob = 4218;
    const std::string act = data.GetBodyResNameEx(0, kDoramJob, 22, 1, 0);
    ASSERT_NE(act.find(CUIResourceMgr::GetRaceName(kDoramJob)), std::string::npos) << act;
    // The path must differ from the plain builder's path for body 22, or a character that ignored
    // the race folder would pass too.
    ASSERT_NE(act, data.GetBodyActName(22, 1, 0, 0));
    WriteBuilderPair(act);
    for (const bool byOption : {true, false}) {
        SCOPED_TRACE(byOption ? "option bit 12" : "display job 22");
        CPc pc;
        pc.SetSex(1);
        pc.m_appearanceJob = kDoramJob;
        // Two ways lead to the same body: bit 12 (4096) with the character's own job displayed, or
        // display job 22 with no option. Job and option are set first because SetRenderJob chooses
        // the body from them.
        pc.m_optionWord = byOption ? 1 << 12 : 0;
        pc.SetRenderJob(byOption ? kDoramJob : 22);
        EXPECT_TRUE(Holds(pc, 0, act)) << LayerAct(pc, 0);
    }
}

TEST_F(PcLooksTest, AHairStyleWithoutFilesIsReplacedForTheHeadgearAndHairColourToo) {
    const CClientData& data = *InstanceCClientData();
    CPc pc;
    pc.SetSex(1);
    pc.m_appearanceJob = 1;
    int32_t drawn = 40;
    // The style is passed by reference and comes back changed when the builder replaces it. The
    // test takes the expected number from there, so it does not depend on which style is
    // substituted.
    const std::string act = data.GetHeadActName(1, 1, drawn);
    ASSERT_NE(drawn, 40) << "the builder replaces a style it has no files for";
    pc.SetHead(40);
    EXPECT_EQ(pc.m_head, drawn);
    pc.SetHeadPalette(3);
    EXPECT_EQ(pc.GetHeadPaletteName(), data.GetHeadPaletteName(drawn, 1, 1, 3));
}

TEST_F(PcLooksTest, TheExtendedLooksLeaveWeaponAndShieldUnderEverySpecialBody) {
    WriteLayerPair("held");
    struct Case {
        const char* name;
        int32_t givenOption, ownOption, specialBody;
    };
    constexpr int32_t kRiding = 1 << 15;
    // The riding bit may come with the new looks or already be on the character. The first two
    // rows send it in the record, the third has it in m_optionWord and sends an option of 0.
    const Case cases[] = {
        {"bit 16 while riding", (1 << 16) | kRiding, 0, 0},
        {"bit 28 while riding", (1 << 28) | kRiding, 0, 0},
        {"special body while riding", 0, kRiding, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPc pc;
        pc.m_optionWord = c.ownOption;
        pc.m_specialCostume = c.specialBody;
        for (int32_t layer : {5, 7}) {
            pc.SetLayerAct(layer, "held.act");
            pc.SetLayerSpr(layer, "held.spr");
        }
        // The last value is the option word. The record also carries item 1101, yet layers 5 and 7
        // must keep the "held" files they were given above.
        pc.SetAppearance2({1, 1, 1, 1101, 0, 0, 0, 0, 0, 0, c.givenOption});
        EXPECT_NE(LayerAct(pc, 5).find("held"), std::string::npos) << LayerAct(pc, 5);
        EXPECT_NE(LayerAct(pc, 7).find("held"), std::string::npos) << LayerAct(pc, 7);
    }
}

}  // namespace
