// Overhead status marks, auras and layered rings of the classic effects on
// the handler bench: a status packet puts its mark over the actor and the
// status's end takes it away; the rows set their shapes up on their frames
// with the values of their variants, followed by the effect trace.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "effect/classic/statusmarks.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/effect_trace.h"

namespace effecttest {
namespace {

using testsupport::EffectTrace;
using testsupport::RunEffect;
using testsupport::TraceEffect;

constexpr int16_t kVenomStatus = 328, kFrozenStatus = 351;
constexpr int32_t kVenomMark = 788, kFrozenMark = 789;

class StatusMarkTest : public SkillBench {
protected:
    void ChangeStatus(int16_t status, uint8_t on) {
        ByteWriter w;
        w.U16(0x0983).I16(status).U32(kStruck).U8(on).I32(60000).I32(60000).I32(0).I32(0).I32(0);
        Feed(w.Take());
    }
    // The mark records of a trace's primitives launched on `frame`.
    static std::vector<PrimImage> MarksOn(const EffectTrace& trace, int32_t frame) {
        std::vector<PrimImage> marks;
        for (const testsupport::TracedPrim& prim : trace.prims)
            if (prim.frame == frame) marks.push_back(prim.images[0]);
        return marks;
    }
    // Runs an id on the struck monster with a height in its message values.
    EffectTrace RunWithHeight(int32_t effectId, float height, int32_t passes) {
        CTevEffect* effect = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return {};
        effect->m_params[0] = height;
        return TraceEffect(*mode_.m_world, effect, passes);
    }
};

TEST_F(StatusMarkTest, AStatusPutsItsMarkOverTheActorByItsSpriteAndItsEndTakesItAway) {
    // The venom mark stands by the monster's sprite: 0.29 of its first
    // layer's y, less 4, above its feet.
    ActClip clip;
    clip.y = -100;
    clip.sprIndex = 0;
    WriteBall(1, "mark_owner", clip);
    struck_->SetActName("mark_owner.act");
    ASSERT_NE(struck_->GetActRes(), nullptr);

    ChangeStatus(kVenomStatus, 1);
    CTevEffect* venom = struck_->FindEffect(kVenomMark);
    ASSERT_NE(venom, nullptr) << "the status puts its mark on the monster";
    Pass();
    const std::vector<CEffectPrim*> prims = Prims(*venom);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 82);
    const PrimImage& mark = prims[0]->m_images[0];
    EXPECT_EQ(mark.active, 1);
    EXPECT_FLOAT_EQ(mark.reach, 4.0f);
    EXPECT_EQ(mark.marks[2], 16) << "the billboard style in front of everything";
    EXPECT_EQ(mark.marks[4], 22);
    EXPECT_EQ(mark.spin, 135);
    EXPECT_FLOAT_EQ(mark.points[0].x, struck_->m_pos.x);
    EXPECT_FLOAT_EQ(mark.points[0].z, struck_->m_pos.z);
    EXPECT_FLOAT_EQ(mark.points[2].y, struck_->m_pos.y + (0.29f * -100.0f - 4.0f));

    // It stands on the monster at that height, fades in, and is drawn as
    // one white quad in front of everything, about the monster on screen.
    Pass();
    EXPECT_FLOAT_EQ(mark.points[0].y, mark.points[2].y);
    EXPECT_FLOAT_EQ(mark.points[0].x, struck_->m_pos.x);
    ASSERT_GT(mark.alpha, 0);
    DrawPass();
    const uint32_t white = static_cast<uint32_t>(mark.alpha) << 24 | 0x00FFFFFFu;
    std::vector<const RenderPrim*> quad;
    for (const RenderPrim* prim : Queued())
        if (prim->vertexCount == 3 && prim->vertices[0].diffuse == white) quad.push_back(prim);
    ASSERT_EQ(quad.size(), 2u);
    ScreenVertex feet;
    MakeScreenVertex(&feet, &mode_.m_view->m_viewMatrix, struck_->m_pos);
    float left = quad[0]->vertices[0].x, right = left;
    for (const RenderPrim* triangle : quad)
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(triangle->vertices[i].rhw, 1.0f);
            left = std::min(left, triangle->vertices[i].x);
            right = std::max(right, triangle->vertices[i].x);
        }
    EXPECT_NEAR((left + right) / 2.0f, feet.x, 1.0f);
    EXPECT_GT(right - left, 0.0f);
    EndFrame();

    ChangeStatus(kVenomStatus, 0);
    EXPECT_EQ(struck_->FindEffect(kVenomMark), nullptr) << "the status's end takes the mark away";
    Pass();
    Pass();
    EXPECT_EQ(PrimsInWorld(), 0u);

    // Without a sprite the mark stands 30 above.
    struck_->SetActName(nullptr);
    ChangeStatus(kFrozenStatus, 1);
    CTevEffect* frozen = struck_->FindEffect(kFrozenMark);
    ASSERT_NE(frozen, nullptr);
    Pass();
    ASSERT_EQ(Prims(*frozen).size(), 1u);
    EXPECT_FLOAT_EQ(Prims(*frozen)[0]->m_images[0].points[2].y, struck_->m_pos.y - 30.0f);
}

TEST_F(StatusMarkTest, MarksTakeTheirVariantsRiseOrTheMessagesHeight) {
    // 681: four marks on the first frame in the table's order.
    const EffectTrace spheres = RunEffect(*mode_.m_world, *struck_, 681, 3, 7);
    ASSERT_EQ(spheres.PrimIdsOn(0), (std::vector<int32_t>{82, 82, 82, 82}));
    EXPECT_EQ(spheres.LaunchFrames(), std::vector<int32_t>{0});
    const std::vector<PrimImage> plain = MarksOn(spheres, 0);
    const int8_t variants[4] = {12, 13, 11, 10};
    const float rises[4] = {120.0f, 300.0f, 70.0f, 70.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plain[i].marks[4], variants[i]) << i;
        EXPECT_FLOAT_EQ(plain[i].reach, rises[i]) << i;
    }
    EXPECT_EQ(tevroutines::StatusMarksOf(681)[0].texture, std::string("effect\\\xb1\xb8\xc3\xbc" "2.bmp"));
    EXPECT_EQ(tevroutines::StatusMarksOf(702)[0].texture, std::string("effect\\glow12b .bmp")) << "byte-exact";
    EXPECT_TRUE(tevroutines::StatusMarksOf(682).empty());

    struct Case {
        float height;
        float variant13Rise;
    } cases[] = {{10.0f, 30.0f}, {0.0f, 300.0f}, {-4.0f, 300.0f}, {NAN, 300.0f}, {INFINITY, 300.0f}};
    for (const Case& c : cases) {
        const std::vector<PrimImage> marks = MarksOn(RunWithHeight(681, c.height, 2), 0);
        ASSERT_EQ(marks.size(), 4u) << c.height;
        EXPECT_FLOAT_EQ(marks[1].reach, c.variant13Rise) << c.height;
    }

    // 665: a height of 1 or less counts as 50.
    for (float height : {0.5f, 80.0f}) {
        const std::vector<PrimImage> spark = MarksOn(RunWithHeight(665, height, 2), 0);
        ASSERT_EQ(spark.size(), 1u);
        const float used = height <= 1.0f ? 50.0f : height;
        EXPECT_FLOAT_EQ(spark[0].points[2].y, -used);
        EXPECT_EQ(static_cast<uint8_t>(spark[0].marks[4]), static_cast<uint8_t>(used));
    }
}

TEST_F(StatusMarkTest, LayersRingsAndEndlessShocksLaunchOnTheirFrames) {
    // The soul layers: the row's arcing light on frame 0, the two stages on
    // 1 and 21, the records starting 20 frames apart.
    const EffectTrace soul = RunEffect(*mode_.m_world, *struck_, 503, 30, 1);
    EXPECT_EQ(soul.LaunchFrames(), (std::vector<int32_t>{0, 1, 21}));
    ASSERT_GE(soul.prims.size(), 2u);
    for (const testsupport::TracedPrim& layer : soul.prims) {
        if (layer.primId != 68) continue;
        EXPECT_EQ(layer.textureCount, 4);
        EXPECT_EQ(layer.images[0].counter + 20, layer.images[1].counter);
    }

    // The asura layers: 350 frames whatever the shorter duration.
    const EffectTrace asura = RunEffect(*mode_.m_world, *struck_, 328, 400, 2, nullptr, nullptr, 100);
    EXPECT_TRUE(asura.ended);
    EXPECT_EQ(asura.passes, 350);
    EXPECT_EQ(asura.PrimIdsOn(1), std::vector<int32_t>{68});
    EXPECT_EQ(asura.PrimIdsOn(21), std::vector<int32_t>{68});

    // 318's ring is small on the maps that keep rings small.
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    for (int32_t kind : {3, 0}) {
        data->m_mapKind = kind;
        const std::vector<PrimImage> ring = MarksOn(RunEffect(*mode_.m_world, *struck_, 318, 2, 4), 0);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_FLOAT_EQ(ring[0].scale, kind == 3 ? 10.0f : 50.0f);
    }
    data->m_mapKind = 0;

    // 757 launches on 0 and 10 only, and starts over at 99999998.
    CTevEffect* shock = struck_->LaunchEffect(757, C3dVector{}, 0.0f);
    ASSERT_NE(shock, nullptr);
    shock->SetDuration(100);
    const EffectTrace first = TraceEffect(*mode_.m_world, shock, 30);
    EXPECT_EQ(first.LaunchFrames(), (std::vector<int32_t>{0, 10}));
    ASSERT_FALSE(first.ended);
    shock->m_frame = 99999998;
    const EffectTrace again = TraceEffect(*mode_.m_world, shock, 3);
    EXPECT_EQ(again.LaunchFrames(), std::vector<int32_t>{0});
    EXPECT_GT(shock->GetDuration(), 99999990) << "endless from then on";
}

}  // namespace
}  // namespace effecttest
