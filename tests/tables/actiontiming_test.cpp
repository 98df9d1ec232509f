// The built-in tables at work: a body loaded from an archive through the
// resource manager walks and attacks with the tables' timing, whatever its
// action file carries; and the sample world's bodies carry the frames the
// tables count.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/gameactor.h"
#include "base/filemgr.h"
#include "clientdata/spritedatainfomgr.h"
#include "resource/actres.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "tables/spritedatarows.h"

namespace {

// "검사_남.act" (the swordsman's male body) and the name asked with its
// extension in capitals.
const std::string kStoredBody = "\xB0\xCB\xBB\xE7_\xB3\xB2.act";
const std::string kAskedBody = "\xB0\xCB\xBB\xE7_\xB3\xB2.ACT";

class Swordsman : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

class ActionTimingTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        ASSERT_TRUE(InstanceCSpriteDataInfoMgr()->Init());
    }
    void TearDown() override {
        CFileMgr::Instance().RemoveAllPaks();
        ActorTest::TearDown();
        CSpriteDataInfoMgr::DestroyInstance();
    }
    // The archive goes in front of the loose files.
    void MountArchive(const ArchiveWriter& archive) {
        archive.WriteTo((dir_.Path() / "data.vrf").string());
        ASSERT_TRUE(CFileMgr::Instance().AddPak("data.vrf"));
    }
    int32_t MotionAt(CGameActor& actor, uint32_t ms) {
        clock_.Set(actor.m_motionStartTime + ms);
        actor.ProcessMotion();
        return actor.m_curMotion;
    }
};

}  // namespace

TEST_F(ActionTimingTest, ABodyFromAnArchiveTakesTheTablesTiming) {
    // 13 action groups of 8 directions; walking (group 1) has 8 frames, the
    // first attack (group 10) 12; every delay of the file is 4.0.
    ActFile act;
    act.actions.assign(104, std::vector<ActMotion>(1));
    for (int d = 0; d < 8; ++d) {
        act.actions[static_cast<size_t>(8 + d)].assign(8, ActMotion{});
        act.actions[static_cast<size_t>(80 + d)].assign(12, ActMotion{});
    }
    act.delays.assign(104, 4.0f);
    const std::vector<uint8_t> bytes = WriteAct(act);
    ArchiveWriter archive;
    archive.Add("data\\sprite\\" + kStoredBody, std::string(bytes.begin(), bytes.end()));
    MountArchive(archive);

    auto* actor = static_cast<Swordsman*>(world_.AddGameObject(std::make_unique<Swordsman>()));
    actor->SetActName(kAskedBody.c_str());
    ASSERT_NE(actor->GetActRes(), nullptr);
    EXPECT_EQ(actor->GetActRes()->GetFileName(), kStoredBody);

    // Walking: a frame every 3.0 ticks of 24 ms, round the file's 8 frames.
    actor->SetState(1, 1);
    ASSERT_EQ(actor->m_baseAction, 8);
    EXPECT_FLOAT_EQ(actor->m_frameDelay, 3.0f);
    struct Step {
        uint32_t ms;
        int32_t motion;
    } walk[] = {{0, 0}, {71, 0}, {72, 1}, {143, 1}, {144, 2}, {575, 7}, {576, 0}};
    for (const Step& s : walk) EXPECT_EQ(MotionAt(*actor, s.ms), s.motion) << s.ms;

    // The attack plays once: 9 frames of 96 ms, not the file's 12.
    actor->SetState(2, 1);
    ASSERT_EQ(actor->m_baseAction, 80);
    EXPECT_FLOAT_EQ(actor->m_frameDelay, 4.0f);
    EXPECT_EQ(MotionAt(*actor, 767), 7);
    EXPECT_EQ(MotionAt(*actor, 863), 8);
    EXPECT_FALSE(actor->m_motionFinished);
    EXPECT_EQ(MotionAt(*actor, 864), 8);
    EXPECT_TRUE(actor->m_motionFinished);
    EXPECT_EQ(MotionAt(*actor, 2000), 8);
    actor->SetActName(nullptr);
}

TEST_F(ActionTimingTest, TheSampleWorldsBodiesCarryTheFramesTheTablesCount) {
    ArchiveWriter archive;
    sample::AddSampleSprites(archive);
    MountArchive(archive);
    int bodies = 0;
    for (const spritedata::FrameCountRow& row : spritedata::FrameCountRows()) {
        // The sample keeps its bodies in folders; the tables know the bare names.
        for (const std::string& folder : {std::string("\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\"),
                                         std::string("\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\"),
                                         std::string("npc\\")}) {
            // "인간족\몸통\남\", "인간족\몸통\여\" (the human bodies by sex), "npc\".
            const std::string name = folder + std::string(row.file);
            if (!InstanceCResMgr()->IsExistString(name)) continue;
            auto* act = dynamic_cast<CActRes*>(InstanceCResMgr()->Get(name.c_str()));
            ASSERT_NE(act, nullptr) << name;
            ++bodies;
            for (size_t i = 0; i < row.counts.size(); i += 8)
                EXPECT_GE(act->GetMotionCount(static_cast<uint32_t>(i)), row.counts[i]) << name << " action " << i;
            EXPECT_GT(InstanceCSpriteDataInfoMgr()->GetFrameDelay(act->GetFileName(), 0), 0.0f);
        }
    }
    EXPECT_EQ(bodies, 3);  // the two novices and the default NPC
}
