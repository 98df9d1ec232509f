// Falling sprites, spoken lines, orbiting spheres and the ambience around
// the player on the handler bench: the player's joke line sent to the map
// listener, the petals and the angel, the items scattered around the
// player, the sphere counts, the mark's quarter, and the clouds, fog and
// stars of the ambience.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "effect/classic/aimedstrokes.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "resource/attr.h"

namespace effecttest {
namespace {

// Effects are launched on the player or on struck_, run for some frames, and then judged by the
// primitives they have launched, which PrimsOf picks by kind number. Many of these effects place
// things around the player whoever owns them, so several tests launch on struck_ and measure from
// PlayerPos().
class FallingSpriteTest : public SkillBench {
protected:
    CTevEffect* OnPlayer(int32_t effectId) {
        return mode_.m_world->m_player->LaunchEffect(effectId, C3dVector{}, 0.0f);
    }
    // Launches an effect and gives it its target before any frame runs, so frame 0 already sees
    // it. Returns null if the launch fails.
    CTevEffect* Aimed(CGameActor& owner, int32_t effectId, const C3dVector& target) {
        CTevEffect* effect = owner.LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        const float xyz[3] = {target.x, target.y, target.z};
        // The message carries the address of three floats in an integer argument. The array is
        // local, so that address is good only until this function returns.
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(xyz));
        return effect;
    }
    // The map's height at a spot, or the player's own y when the world has no height data. Smaller
    // y is higher up, so "above the ground" means less than this value.
    float GroundAt(float x, float z) {
        const CWorld* world = mode_.m_world;
        return world->m_attr ? world->m_attr->GetHeight(x, z) : PlayerPos().y;
    }
};

TEST_F(FallingSpriteTest, TheJokeEffectOnThePlayerSaysOneLineOfTheFileToTheServer) {
    std::string file;
    for (int i = 0; i <= 120; ++i) file += "joke " + std::to_string(i) + "\r\n";
    // A line longer than a chat line is cut, never read past.
    file += std::string(400, 'x') + "\r\n";
    dir_.Write("data/BA_frostjoke.txt", file);
    // The file has only just been written, so path lookups remembered from before are dropped
    // first.
    platform::ClearPathCache();
    CPlayer* player = mode_.m_world->m_player;
    ByteWriter packet;
    // A 16-bit packet id, the account id of the actor that gets the effect, and the effect number.
    packet.U16(0x01F3).U32(static_cast<uint32_t>(player->GetAID())).I32(295);
    Feed(packet.Take());
    CTevEffect* joke = player->FindEffect(295);
    ASSERT_NE(joke, nullptr) << "the effect packet puts the joke on the player";
    for (int32_t i = 0; i < 5; ++i) Pass();
    const std::vector<testsupport::Bytes> sent = Requests(0x00F3, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The first four bytes are the packet's header; the rest is the text, whose closing zeros are
    // stripped next.
    std::string text(sent[0].begin() + 4, sent[0].end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    // The text is the speaker's name, " : " and the line, so the joke starts three characters
    // after this position.
    const size_t colon = text.find(" : ");
    ASSERT_NE(colon, std::string::npos) << text;
    bool fromFile = false;
    for (int i = 1; i <= 117; ++i) {
        std::string line = "joke " + std::to_string(i);
        // Changes the line in place. The sent joke is compared with this changed form, not with
        // the file's plain words.
        MirrorLetters(line);
        fromFile = fromFile || text.substr(colon + 3) == line;
    }
    EXPECT_TRUE(fromFile) << text;
    for (int32_t i = 0; i < 5; ++i) Pass();
    // Counts everything sent since the start, so a second line during the five extra passes would
    // make it 2.
    EXPECT_EQ(Requests(0x00F3, 1).size(), 1u) << "one line only";
}

TEST_F(FallingSpriteTest, PetalsFallAroundTheOwnerEveryOtherFrameForThreeHundredFrames) {
    ClientSrand(3);
    CTevEffect* petals = OnPlayer(163);
    ASSERT_NE(petals, nullptr);
    // Without this the effect's own duration could stop the fall before the 320 frames are over.
    petals->SetDuration(CTevEffect::kEndless);
    Frames(petals, 320);
    const std::vector<CEffectPrim*> fallen = PrimsOf(*petals, 40);
    // One petal on every second of 300 frames gives 150; the 20 frames after that must add none.
    ASSERT_EQ(fallen.size(), 150u);
    const C3dVector at = PlayerPos();
    for (const CEffectPrim* petal : fallen) {
        const C3dVector& from = petal->m_images[0].points[2];
        EXPECT_LE(std::fabs(from.x - at.x), 150.0f);
        EXPECT_LE(std::fabs(from.z - at.z), 150.0f);
        // 200 units above the player, since y shrinks upward.
        EXPECT_FLOAT_EQ(from.y, at.y - 200.0f);
        // The small margins allow for float rounding at both ends of the random size.
        EXPECT_GE(petal->m_size, 0.22f - 1e-6f);
        EXPECT_LE(petal->m_size, 0.27f + 1e-6f);
        EXPECT_EQ(petal->m_alpha, 200.0f);
    }
    // Started over from outside, the fall begins again.
    petals->m_frame = 99999998;
    Frames(petals);
    // One frame after the jump adds exactly one petal to the 150 already there.
    EXPECT_EQ(PrimsOf(*petals, 40).size(), 151u);
}

TEST_F(FallingSpriteTest, EveryValentineKindPlaysItsOwnSprite) {
    struct Case {
        // 363 and 364 share one sprite and expect the same values. 545 differs from the rest in
        // its flags: it has the bit 0x200 on top of 1.
        int32_t id;
        const char* stem;
        int32_t frameDelay;
        int32_t renderFlags;
    };
    const Case cases[] = {
        {363, "\xc0\xcc\xc6\xd1\xc6\xae\\vallentine", 2, 1},
        {364, "\xc0\xcc\xc6\xd1\xc6\xae\\vallentine", 2, 1},
        {509, "\xc0\xcc\xc6\xd1\xc6\xae\\05vallentine", 2, 1},
        {519, "\xc0\xcc\xc6\xd1\xc6\xae\\fast", 4, 1},
        {545, "\xc0\xcc\xc6\xd1\xc6\xae\\vallentine4", 4, 0x201},
    };
    // Every sprite is written before the first launch, so each effect finds its files and both
    // resource checks below can hold.
    for (const Case& c : cases) WriteBall(1, c.stem);
    for (const Case& c : cases) {
        CTevEffect* effect = OnPlayer(c.id);
        ASSERT_NE(effect, nullptr) << c.id;
        Frames(effect, 1);
        const std::vector<CEffectPrim*> sprites = PrimsOf(*effect, 5);
        ASSERT_EQ(sprites.size(), 1u) << c.id;
        EXPECT_NE(sprites[0]->GetSprRes(), nullptr) << c.id;
        EXPECT_NE(sprites[0]->GetActRes(), nullptr) << c.id;
        EXPECT_EQ(sprites[0]->m_primFrameDelay, c.frameDelay) << c.id;
        EXPECT_EQ(sprites[0]->m_primRenderFlags, c.renderFlags) << c.id;
        EXPECT_EQ(sprites[0]->m_loop, 0) << c.id;
    }
}

TEST_F(FallingSpriteTest, TheAngelComesWithItsWingsFeathersAndTwoRings) {
    struct Case {
        int32_t id;
        size_t firstFrame;  // sprites on frame 0
    } cases[] = {{338, 4}, {582, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* angel = OnPlayer(c.id);
        ASSERT_NE(angel, nullptr);
        // Longer than the 71 passes below, so the effect is still alive when its last rings are
        // counted.
        angel->SetDuration(200);
        std::vector<size_t> sprites;
        // One pass is one frame, so sprites[f] is the running total after frame f. The loop goes
        // to 70 to get past the rings of frames 65 and 66.
        for (int32_t f = 0; f <= 70; ++f) {
            Pass();
            sprites.push_back(PrimsOf(*angel, 85).size());
        }
        EXPECT_EQ(sprites[0], c.firstFrame);
        // Unchanged from frame 0, so frames 1 and 2 add nothing.
        EXPECT_EQ(sprites[2], c.firstFrame);
        EXPECT_EQ(sprites[3], c.firstFrame + 1) << "wings again on frame 3";
        // Six more than at the start, one for each third frame up to 18, and none in the 52 frames
        // after that.
        EXPECT_EQ(sprites[70], c.firstFrame + 6) << "wings on 3, 6, ..., 18";
        EXPECT_EQ(PrimsOf(*angel, 75).size(), 2u) << "the rings of frames 65 and 66";
    }
}

TEST_F(FallingSpriteTest, ItemsLieAroundThePlayerWhereverTheirOwnerStands) {
    // 900 units is far outside the 80 allowed below, so a scatter around the owner instead of the
    // player would fail.
    struck_->m_pos.x += 900.0f;
    CTevEffect* items = struck_->LaunchEffect(573, C3dVector{}, 0.0f);
    ASSERT_NE(items, nullptr);
    Frames(items);
    const std::vector<CEffectPrim*> launched = PrimsOf(*items, 123);
    ASSERT_EQ(launched.size(), 80u);
    const C3dVector at = PlayerPos();
    size_t count = 0;
    for (const CEffectPrim* prim : launched)
        for (const PrimImage& item : prim->m_images) {
            ASSERT_EQ(item.active, 1);
            ++count;
            EXPECT_LE(std::fabs(item.points[0].x - at.x), 80.0f);
            EXPECT_LE(std::fabs(item.points[0].z - at.z), 80.0f);
            const float ground = GroundAt(item.points[0].x, item.points[0].z);
            // Each item is measured against the ground at its own x and z, not the player's: it
            // hangs 5 to 70 units above it.
            EXPECT_LE(item.points[0].y, ground - 5.0f);
            EXPECT_GE(item.points[0].y, ground - 70.0f);
        }
    // 80 primitives with four items each.
    EXPECT_EQ(count, 320u);
    Frames(items);
    EXPECT_EQ(PrimsOf(*items, 123).size(), 80u) << "on frame 0 only";
}

TEST_F(FallingSpriteTest, SpheresAreCountedByTheTargetsX) {
    struct Case {
        int32_t id;
        float x;
        // One code per sphere, and at most five spheres. Past five, x raises codes from the first
        // sphere on: 7 is 5 + 2, so two spheres go to 20; 12 is 5 + 5 + 2, so all reach 20 and two
        // go on to 21. A huge x stops at 21 for all five, while zero, negative and NaN give none.
        std::vector<int32_t> codes;
    } cases[] = {
        {228, 3.0f, {0, 0, 0}},
        {228, 0.0f, {}},
        {228, -4.0f, {}},
        {228, 12.0f, {21, 21, 20, 20, 20}},
        {228, 7.0f, {20, 20, 0, 0, 0}},
        {228, std::numeric_limits<float>::quiet_NaN(), {}},
        {228, 1e30f, {21, 21, 21, 21, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CTevEffect* spheres = Aimed(*struck_, c.id, C3dVector{c.x, 0.0f, 0.0f});
        ASSERT_NE(spheres, nullptr);
        Frames(spheres);
        const std::vector<CEffectPrim*> launched = PrimsOf(*spheres, 32);
        // Has to stop the test on a mismatch, because the loop below uses the launched index on
        // the list of codes.
        ASSERT_EQ(launched.size(), c.codes.size());
        for (size_t i = 0; i < launched.size(); ++i) {
            EXPECT_EQ(launched[i]->m_images[0].marks[0], c.codes[i]);
            // The places are fixed at 360 / 5 = 72 degrees however many spheres there are: three
            // stand at 0, 72 and 144, not 120 apart.
            EXPECT_EQ(launched[i]->m_images[0].values[6], static_cast<float>(72 * i));
        }
    }
    // The coin spheres share the circle among four.
    CTevEffect* four = Aimed(*struck_, 629, C3dVector{4.0f, 0.0f, 0.0f});
    ASSERT_NE(four, nullptr);
    Frames(four);
    const std::vector<CEffectPrim*> launched = PrimsOf(*four, 32);
    ASSERT_EQ(launched.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // 360 / 4 = 90 degrees between neighbours.
        EXPECT_FLOAT_EQ(launched[i]->m_images[0].values[6], 90.0f * static_cast<float>(i));
        EXPECT_EQ(launched[i]->m_images[0].marks[0], 1);
    }
}

TEST_F(FallingSpriteTest, TheMarkAtTheTargetTakesTheActionOfItsQuarter) {
    ASSERT_NE(mode_.m_view, nullptr);
    // The target 10 units to -x: the effect is seen from 0 degrees, so the
    // camera's turn alone makes the quarter.
    const C3dVector target = struck_->m_pos - C3dVector{10.0f, 0.0f, 0.0f};
    struct Case {
        // The four rotations fall into four different quarters, and 269 and 270 lie on either side
        // of a border. The action goes down as the camera turns up: 2 at 0, 1 at 100, 0 at 269,
        // then round to 3 at 270.
        float rotation;
        int32_t action;
    } cases[] = {{269.0f, 0}, {270.0f, 3}, {0.0f, 2}, {100.0f, 1}};
    for (const Case& c : cases) {
        // Set before the launch, so the first pass already picks its action from this turn.
        mode_.m_view->m_rotation = c.rotation;
        CTevEffect* mark = Aimed(*struck_, 267, target);
        ASSERT_NE(mark, nullptr);
        Pass();
        ASSERT_EQ(PrimsOf(*mark, 46).size(), 1u);
        const CEffectPrim& sprite = *PrimsOf(*mark, 46)[0];
        EXPECT_EQ(sprite.m_baseAction, c.action) << c.rotation;
        // The mark stands at the target and not at its owner, who is 10 units away in x.
        EXPECT_FLOAT_EQ(sprite.m_images[0].points[2].x, target.x);
    }
}

TEST_F(FallingSpriteTest, TheAmbienceScattersItsCloudsFogAndStarsAroundThePlayer) {
    const C3dVector at = PlayerPos();
    // The fog lies under the ground where it stands.
    CTevEffect* fog = struck_->LaunchEffect(515, C3dVector{}, 0.0f);
    ASSERT_NE(fog, nullptr);
    Frames(fog);
    const std::vector<CEffectPrim*> banks = PrimsOf(*fog, 33);
    ASSERT_EQ(banks.size(), 80u);
    for (const CEffectPrim* bank : banks)
        for (const PrimImage& cloud : bank->m_images) {
            const C3dVector& p = cloud.points[0];
            EXPECT_LE(std::fabs(p.x - at.x), 150.0f);
            // Taken at the bank's own x and z, so on uneven ground each bank follows the height
            // where it lies, within a band 4 units deep.
            const float ground = GroundAt(p.x, p.z);
            EXPECT_LE(p.y, ground - 20.0f);
            EXPECT_GE(p.y, ground - 24.0f);
            EXPECT_EQ(cloud.marks[2], 12);
        }
    // The high clouds wait while the player stands low.
    CTevEffect* high = struck_->LaunchEffect(229, C3dVector{}, 0.0f);
    ASSERT_NE(high, nullptr);
    Frames(high);
    // A y greater than -152 is low ground, where the clouds hold a counter of 300; higher up it is
    // 0. The value comes from where the bench puts the player, so the check fits either height.
    const int32_t expectedAge = at.y > -152.0f ? 300 : 0;
    for (const CEffectPrim* bank : PrimsOf(*high, 33)) EXPECT_EQ(bank->m_images[0].counter, expectedAge);
    // The stars spread twice as far on the wide field.
    const auto farthest = [&](const std::string& map) {
        mode_.SetWorldName(map);
        CTevEffect* stars = struck_->LaunchEffect(945, C3dVector{}, 0.0f);
        float most = 0.0f;
        if (!stars) return most;
        Frames(stars);
        for (const CEffectPrim* sky : PrimsOf(*stars, 33)) {
            EXPECT_EQ(sky->GetTextureCount(), 6);
            for (const PrimImage& star : sky->m_images)
                most = std::max({most, std::fabs(star.points[0].x - at.x), std::fabs(star.points[0].z - at.z)});
        }
        return most;
    };
    // A fixed seed makes the scatter repeatable. The wide check needs at least one star beyond
    // 225, which would otherwise be left to chance.
    ClientSrand(5);
    const float wide = farthest(tevroutines::kWideStarMap);
    const float plain = farthest("plain_field.rsw");
    EXPECT_LT(plain, 225.0f);
    EXPECT_GT(wide, 225.0f);
    EXPECT_LT(wide, 425.0f);
}

}  // namespace
}  // namespace effecttest
