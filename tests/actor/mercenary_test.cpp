// Mercenaries drawn on the recording renderer from their layer groups: which
// groups a job has, where the head and accessories sit, which motion each
// group shows, and the pick record each drawn group leaves.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "actor/actor_fixture.h"
#include "actor/mercenarylooks.h"
#include "actor/npc.h"
#include "support/recording_renderer.h"

namespace {

// Remembers the pick boxes it is given, one per drawn group.
class RecordingMercenary : public CNpc {
public:
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override { boxes.push_back(box); }
    std::vector<PickBox> boxes;
};

constexpr int kHeight = 10;
// Each group's picture has its own width, so a pick box tells its group.
int GroupWidth(int32_t group) { return 4 + 2 * group; }

class MercenaryTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        merc_.m_pickable = 1;
        merc_.m_hasShadow = 0;
        merc_.m_pos = {0.0f, 0.0f, 100.0f};
    }
    void TearDown() override {
        merc_.SetSprName(nullptr);
        merc_.SetActName(nullptr);
        ActorTest::TearDown();
    }
    // A one-picture sprite and an action file of one action (of `motions`
    // motions) whose motion m places the picture at x = 10 m, with an attach
    // point when `attach` holds one.
    void WriteGroup(std::string stem, int32_t group, int32_t motions, const ActAttach* attach) {
        std::replace(stem.begin(), stem.end(), '\\', '/');
        SprFile spr;
        SprPicture picture;
        picture.width = GroupWidth(group);
        picture.height = kHeight;
        picture.indices.assign(static_cast<size_t>(picture.width * kHeight), 1);
        spr.palettePictures.push_back(picture);
        WriteSprite(stem + ".spr", WriteSpr(spr));
        ActFile act;
        std::vector<ActMotion> action;
        for (int32_t m = 0; m < motions; ++m) {
            ActMotion motion;
            ActClip clip;
            clip.x = 10 * m;
            clip.sprIndex = 0;
            motion.clips = {clip};
            if (attach) motion.attach = {*attach};
            action.push_back(motion);
        }
        act.actions = {action};
        WriteSprite(stem + ".act", WriteAct(act));
    }
    // Every group file of the job, each with the attach point its slot in
    // `attach` gives (kind 0 at the origin when not given).
    void Dress(int32_t job, int32_t motions = 1, std::vector<ActAttach> attach = {}) {
        attach.resize(mercenary::kGroupCount);
        WriteGroup("body", 0, motions, &attach[0]);
        for (int32_t g = 1; g < mercenary::kGroupCount; ++g) {
            const std::string stem = mercenary::GroupFileStem(job, g);
            if (!stem.empty()) WriteGroup(stem, g, motions, &attach[static_cast<size_t>(g)]);
        }
        SetJobWearingBody(job);
    }
    // The job gives the actor its own body pair; the written body stands in for it.
    void SetJobWearingBody(int32_t job) {
        merc_.SetJob(job);
        merc_.SetSprName("body.spr");
        merc_.SetActName("body.act");
    }
    void Draw() {
        merc_.boxes.clear();
        merc_.Render(C3dMatrix::Identity());
    }
    int32_t GroupOf(const PickBox& box) const {
        const float s = renderer_->GetScreenScale(0.01f);
        for (int32_t g = 0; g < mercenary::kGroupCount; ++g)
            if (std::abs((box.maxX - box.minX) - (GroupWidth(g) * s + 1.0f)) < 0.01f) return g;
        return -1;
    }
    std::vector<int32_t> DrawnGroups() const {
        std::vector<int32_t> groups;
        for (const PickBox& box : merc_.boxes) groups.push_back(GroupOf(box));
        return groups;
    }
    // The picture's left edge of a box in unscaled pixels from the anchor.
    float PixelX(const PickBox& box) const { return (box.minX - 320.0f) / renderer_->GetScreenScale(0.01f); }
    float PixelY(const PickBox& box) const { return (box.minY - 240.0f) / renderer_->GetScreenScale(0.01f); }

    ScopedRecordingRenderer renderer_{640, 480};
    RecordingMercenary merc_;
};

TEST_F(MercenaryTest, HeadNumbersAndFileNamesFollowTheJob) {
    EXPECT_EQ(mercenary::HeadNumber(6017), 15);
    EXPECT_EQ(mercenary::HeadNumber(6025), 23);
    EXPECT_EQ(mercenary::HeadNumber(6026), 1);
    EXPECT_EQ(mercenary::HeadNumber(6027), 2);
    EXPECT_EQ(mercenary::HeadNumber(6046), 21);
    // "인간족\머리통\여\1_여", "인간족\머리통\남\2_남"
    EXPECT_EQ(mercenary::GroupFileStem(6026, 1),
              "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\1_\xBF\xA9");
    EXPECT_EQ(mercenary::GroupFileStem(6027, 1),
              "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\2_\xB3\xB2");
    // "악세사리\남\남_고블린가면4호"
    EXPECT_EQ(mercenary::GroupFileStem(6029, 4),
              "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xB3\xB2\\\xB3\xB2_\xB0\xED\xBA\xED\xB8\xB0\xB0\xA1\xB8\xE9"
              "4\xC8\xA3");
    EXPECT_TRUE(mercenary::GroupFileStem(6020, 3).empty());
    EXPECT_TRUE(mercenary::GroupFileStem(6046, 5).empty());
    EXPECT_FALSE(mercenary::GroupFileStem(6046, 6).empty());
    EXPECT_TRUE(mercenary::GroupFileStem(6045, 5).empty());
    EXPECT_TRUE(mercenary::GroupFileStem(6047, 1).empty());
}

TEST_F(MercenaryTest, EachJobDrawsItsGroupsInOrderWithOnePickRecordEach) {
    struct Case {
        int32_t job;
        std::vector<int32_t> groups;
    };
    const Case cases[] = {
        {6026, {0, 1, 2, 4, 5, 6, 7}},  // eight groups, no glow for archers
        {6025, {0, 1, 2, 4}},           // five groups
        {6020, {0, 1, 2, 4}},           // no weapon glow
        {6030, {0, 1, 2, 3, 4}},        // spearmen have it
        {6046, {0, 1, 2, 3, 4, 6, 7}},  // group 5 of 6046 draws nothing
    };
    for (const Case& c : cases) {
        Dress(c.job);
        Draw();
        EXPECT_EQ(DrawnGroups(), c.groups) << c.job;
        // The body in the alpha list; accessories are drawn blended.
        EXPECT_GE(renderer_->GetList(RenderList::Alpha).size(), 1u);
        renderer_->ResetLists();
    }
}

TEST_F(MercenaryTest, HeadAndAccessoriesSitOnTheAttachPoints) {
    // Body anchor (0, -30); head (0, 0); accessory 4 at (3, 5): the head is
    // raised by 30 and the accessory by 30 + 5, shifted left by 3.
    Dress(6025, 1, {{0, -30, 1}, {0, 0, 1}, {}, {}, {3, 5, 1}});
    Draw();
    ASSERT_EQ(DrawnGroups(), (std::vector<int32_t>{0, 1, 2, 4}));
    EXPECT_NEAR(PixelY(merc_.boxes[0]), 0.0f, 0.01f);
    EXPECT_NEAR(PixelY(merc_.boxes[1]), -30.0f, 0.01f);
    EXPECT_NEAR(PixelY(merc_.boxes[2]), 0.0f, 0.01f);
    EXPECT_NEAR(PixelX(merc_.boxes[3]), -3.0f, 0.01f);
    EXPECT_NEAR(PixelY(merc_.boxes[3]), -35.0f, 0.01f);

    // A head whose attach kind differs from the body's stays at the body's
    // origin; its accessory keeps only its own shift.
    // (Another job: the resources read above stay cached.)
    Dress(6024, 1, {{0, -30, 1}, {0, 0, 2}, {}, {}, {3, 5, 2}});
    Draw();
    ASSERT_EQ(merc_.boxes.size(), 4u);
    EXPECT_NEAR(PixelY(merc_.boxes[1]), 0.0f, 0.01f);
    EXPECT_NEAR(PixelX(merc_.boxes[3]), -3.0f, 0.01f);
    EXPECT_NEAR(PixelY(merc_.boxes[3]), -5.0f, 0.01f);
}

TEST_F(MercenaryTest, StandingHoldsTheFirstFrameWhileTheWeaponFollowsTheMotion) {
    Dress(6030, 3);
    merc_.m_curAction = 0;  // standing
    merc_.m_curMotion = 2;
    Draw();
    ASSERT_EQ(DrawnGroups(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(PixelX(merc_.boxes[0]), 0.0f, 0.01f);   // body motion 0
    EXPECT_NEAR(PixelX(merc_.boxes[1]), 0.0f, 0.01f);   // head motion 0
    EXPECT_NEAR(PixelX(merc_.boxes[2]), 20.0f, 0.01f);  // weapon motion 2
    EXPECT_NEAR(PixelX(merc_.boxes[3]), 20.0f, 0.01f);  // glow motion 2
    EXPECT_NEAR(PixelX(merc_.boxes[4]), 0.0f, 0.01f);   // accessory motion 0
}

TEST_F(MercenaryTest, MissingFilesSkipTheirGroupAndOffScreenKeepsTheAnchor) {
    Dress(6025);
    SetJobWearingBody(6021);  // another head and accessory, whose files are missing
    Draw();
    EXPECT_EQ(DrawnGroups(), (std::vector<int32_t>{0, 2}));

    merc_.m_pos = {100000.0f, 0.0f, 100.0f};
    Draw();
    EXPECT_TRUE(merc_.boxes.empty());
}

TEST_F(MercenaryTest, OtherJobsKeepTheSingleSpriteBody) {
    Dress(6025);
    SetJobWearingBody(1002);
    Draw();
    EXPECT_EQ(DrawnGroups(), (std::vector<int32_t>{0}));
}

}  // namespace
