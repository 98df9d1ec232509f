// The effect-file effect in the running game mode: the file each id plays,
// its life, its sounds and flags, hats on heads and their scripts, the map
// effect's own file and the enchanting screen tint.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectallocator.h"
#include "effect/effectregistry.h"
#include "effect/ez2streffect.h"
#include "effect/ez2strparticle.h"
#include "effect_fixture.h"
#include "gamemode/actorappearlayouts.h"
#include "support/appearpacket.h"
#include "platform/messagebox.h"
#include "support/data_script.h"
#include "support/image_writer.h"
#include "support/media_writer.h"

namespace effecttest {
namespace {

// "빨간포션.str", the red potion.
constexpr const char* kRedPotion = "\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str";
// Actor id of the monster that wears the hats. As the effect's owner id it also serves to find the
// hat again in the manager.
constexpr uint32_t kWearer = 330007;

// Bench for effects that play an effect file. The tests write small files of their own into the
// bench's data directory, so frame counts, positions and colours follow from what WriteStr put
// there. Write a file before making the effect that plays it, because the effect loads it when it
// is made.
class StrEffectTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the rest would run on a half-built bench.
        if (HasFatalFailure()) return;
        // One grey 2 by 2 picture serves every file the tests write. SparkQuads finds it by name,
        // so both must change together.
        const auto bmp = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x808080));
        dir_.Write("data/texture/effect/spark.bmp",
                   std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    }
    // A file of `frames` frames whose layer 1 moves from its first key to
    // its last (a keyless layer 0, as the files have).
    void WriteStr(const std::string& slashedName, int32_t frames) {
        // The two keys of layer 1 stand on the first and the last frame: 6 frames give keys at 0
        // and 5, with x going from 320 to 330. The size stays the same.
        const std::vector<uint8_t> bytes = WriteStrKeys(
            frames, {{{}, {}},
                     {{"spark"}, {StrSquareKey(0, 320.0f, 240.0f, 8.0f), StrSquareKey(frames - 1, 330.0f, 240.0f, 8.0f)}}});
        dir_.Write("data/texture/effect/" + slashedName,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The path cache is dropped after every write, so that a name looked up before its file
        // existed is looked for again.
        platform::ClearPathCache();
    }
    // Gives null both when the manager makes nothing and when it makes an effect of another class,
    // so one null check in the caller covers both.
    CEZ2STREffect* Make(int32_t id, int32_t owner, const C3dVector& at) {
        return dynamic_cast<CEZ2STREffect*>(g_effectMgr->CreateEffect(owner, id, at.x, at.y, at.z));
    }
    // Runs frames until the effect is retired; the frames it lived (limit: never).
    int FramesUntilRetired(int32_t owner, int32_t id, int limit = 400) {
        // The count is of whole frames, ticked and drawn. The tick that retires the effect is not
        // counted, so 0 means it was gone at the first tick. A result equal to the limit means it
        // was still there.
        for (int frame = 0; frame < limit; ++frame) {
            Tick();
            if (!g_effectMgr->HasEffect(owner, id)) return frame;
            DrawPass();
            EndFrame();
        }
        return limit;
    }
    // The layer quads of the test files queued this frame, by their texture.
    size_t SparkQuads(uint32_t diffuse = 0xFFFFFFFFu) const {
        // Matches the colour of the first vertex only. The default is opaque white; a faded effect
        // needs its own colour passed in. Primitives without a texture, such as a screen cover,
        // are skipped before the name is read.
        size_t count = 0;
        for (const RenderPrim* prim : Queued())
            if (prim->texture && prim->texture->m_name == "effect\\spark.bmp" && prim->vertices[0].diffuse == diffuse)
                ++count;
        return count;
    }
    // Hats are lifted along the camera's y axis, not the world's, so head and feet are compared
    // after this transform.
    C3dVector InCamera(const C3dVector& world) const { return mode_.m_view->m_viewMatrix.TransformPoint(world); }
};

TEST_F(StrEffectTest, EveryEffectFileIdHasItsName) {
    // Names are given byte by byte. Where a digit follows an escaped byte the literal is split in
    // two, because a hex escape takes in every hex digit after it: b3 and 3 would otherwise be
    // read as one escape.
    struct Case {
        int32_t id;
        const char* name;
    } cases[] = {
        {204, kRedPotion},
        {209, "\xc3\xca\xb7\xcf\xc6\xf7\xbc\xc7.str"},  // 초록포션.str
        {992, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "3.str"},  // 술식전개3.str
        {1010, "\xc3\xca\xbd\xc2\xb4\xde" "2.str"},  // 초승달2.str
        {210, "fruit.str"},
        {1062, "RL_HAMER_GOD\\hogg2.str"},
        {1244, "test_effect\\00\\00.str"},
        {1253, "test_effect\\09\\09.str"},
        {1413, "new_comet\\new_comet\\new_comet.str"},
        {1490, "mineffect\\new_armscannon\\new_armscannon_explosion\\armscannon_explosion.str"},
        {1616, "red_wave\\ef_mon_explodngwave3.str"},
        {1412, "chosen_by_the_map.str"},
        {1000, ""},  // no file
        {1862, ""},  // hats are named by the scripts
    };
    // Every id is offered the map's file name, but just 1412 may return it. Id 1000 must still
    // give an empty name, so the argument is no general fallback.
    for (const Case& c : cases) EXPECT_EQ(EffectStrFileName(c.id, "chosen_by_the_map.str"), c.name) << c.id;

    // The setting is read at each call, so the same id changes its name without a new effect. It
    // belongs to the shared client data and is put back to 0 below.
    InstanceCClientData()->m_minimalEffects = 1;
    EXPECT_EQ(EffectStrFileName(1593, ""),
              "mineffect\\new_reverberation\\new_reverberation_hit\\new_reverberation_hit.str");
    InstanceCClientData()->m_minimalEffects = 0;
    EXPECT_EQ(EffectStrFileName(1593, ""), "new_reverberation\\new_reverberation_hit\\new_reverberation_hit.str");

    // The variants come from the client's random source, one draw a name.
    for (uint32_t seed : {1u, 2u, 3u, 77u}) {
        // The seed is set twice: first to work out the two draws here, then to let the function
        // make them. The second name matches only if the first took exactly one draw, so the order
        // of the two calls matters.
        ClientSrand(seed);
        const int pneuma = 1 + ClientRand() % 3;
        const int meteor = 1 + ClientRand() % 3;
        ClientSrand(seed);
        EXPECT_EQ(EffectStrFileName(141, ""), "Pneuma" + std::to_string(pneuma) + ".str");
        EXPECT_EQ(EffectStrFileName(1163, ""), "MeteorStorm\\meteor" + std::to_string(meteor) + ".str");
    }

    // Every id the class is registered for (and the spare ids) names a
    // relative .str path with single backslashes.
    int named = 0;
    for (const EffectClassEntry& entry : EffectClassTable()) {
        if (std::string(entry.className) != "CEZ2STREffect") continue;
        for (const EffectIdRange& range : entry.ids) {
            // The ranges include their last id.
            for (int32_t id = range.first; id <= range.last; ++id) {
                // A real map file name is passed, because an id that returns this argument as it
                // is, like 1412 above, would otherwise come out empty.
                const std::string name = EffectStrFileName(id, kDefaultMapStrFile);
                // This has to stop the test: with fewer than four characters the subtraction below
                // would wrap around and substr would throw.
                ASSERT_GT(name.size(), 4u) << id;
                EXPECT_EQ(name.substr(name.size() - 4), ".str") << id;
                EXPECT_EQ(name.find("\\\\"), std::string::npos) << id;
                EXPECT_NE(name.front(), '\\') << id;
                ++named;
            }
        }
    }
    // The map name is empty here, so a spare id must have a name of its own. The loop header adds
    // these ids to the same count.
    for (int32_t id = kFirstSpareStrEffectId; id <= kLastSpareStrEffectId; ++id, ++named)
        EXPECT_FALSE(EffectStrFileName(id, "").empty()) << id;
    // The total of both loops. Registering or removing an id of this class, or changing the spare
    // range, changes this number.
    EXPECT_EQ(named, 347);
}

TEST_F(StrEffectTest, APotionPlaysItsFileOnceWithItsSoundAndEnds) {
    WriteStr(kRedPotion, 6);
    const int32_t player = static_cast<int32_t>(InstanceCClientData()->m_accountId);
    CEZ2STREffect* potion = Make(204, player, PlayerPos());
    ASSERT_NE(potion, nullptr);
    ASSERT_NE(potion->m_strParticle, nullptr);
    EXPECT_EQ(potion->m_strParticle->m_strFileName, kRedPotion);
    // The file is already loaded before the first tick.
    ASSERT_NE(potion->m_strParticle->m_strRes, nullptr);
    ASSERT_EQ(potion->m_sounds.size(), 1u);
    EXPECT_EQ(potion->m_sounds[0].wavName, "_heal_effect.wav");
    EXPECT_EQ(potion->m_sounds[0].frame, 0);

    // The first frame is run by hand to look at its picture. It is missing from the count below,
    // which gives 6 here where a potion counted from its first tick gives 7.
    Tick();
    DrawPass();
    EXPECT_EQ(SparkQuads(), 1u) << "layer 1 drawn, layer 0 never";
    // The picture stands 80 pixels above the projected effect position.
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(potion->m_strParticle->m_pos, mode_.m_view->m_viewMatrix, &x, &y, &rhw);
    EXPECT_FLOAT_EQ(potion->m_strParticle->m_anchor[1], y - 80.0f);
    EndFrame();
    EXPECT_EQ(FramesUntilRetired(player, 204), 6) << "six frames of play, retired at the next check";
}

TEST_F(StrEffectTest, RepeatCountAndMissingFiles) {
    WriteStr(kRedPotion, 6);
    const int32_t player = static_cast<int32_t>(InstanceCClientData()->m_accountId);
    // Each play takes the file's 6 frames, and one more frame follows the last play, not each one:
    // 1 * 6 + 1 = 7 and 3 * 6 + 1 = 19.
    for (const auto& [repeats, frames] : {std::pair{1, 7}, std::pair{3, 19}}) {
        // The potion before this one has been retired by now, so the same owner and id stand for
        // the new one alone.
        CEZ2STREffect* potion = Make(204, player, PlayerPos());
        ASSERT_NE(potion, nullptr);
        potion->SetRepeatCount(repeats);
        EXPECT_EQ(FramesUntilRetired(player, 204), frames) << repeats;
    }
    // A file that is not there: nothing is drawn, and an effect that lives by
    // its play lives on until the manager removes it; one bound to its owner
    // lives with the owner.
    ASSERT_NE(Make(205, player, PlayerPos()), nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        Tick();
        ASSERT_TRUE(g_effectMgr->HasEffect(player, 205)) << frame;
        DrawPass();
        EXPECT_EQ(SparkQuads(), 0u) << frame;
        EndFrame();
    }
    g_effectMgr->DeleteEffectById(player, 205);
    // The removal shows at the very next tick, before another frame is counted.
    EXPECT_EQ(FramesUntilRetired(player, 205), 0);
    ASSERT_NE(Make(998, player, PlayerPos()), nullptr);
    // Here 20 is the limit handed in, so the effect was still there at the end.
    EXPECT_EQ(FramesUntilRetired(player, 998, 20), 20);
}

TEST_F(StrEffectTest, AHatSitsOnItsWearersHeadLoopsAndGoesWithIt) {
    // Four frames of play against the 30 frames run below: the hat must start over several times
    // to be drawn in each of them.
    WriteStr("cloudh.str", 4);
    CGameActor* wearer = AddMonster(kWearer, PlayerPos() + C3dVector{10.0f, 0.0f, 0.0f});
    ASSERT_NE(wearer, nullptr);
    CEZ2STREffect* hat = Make(1012, kWearer, wearer->m_pos);
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->m_unique);
    ASSERT_NE(hat->m_strParticle, nullptr);
    EXPECT_TRUE(hat->m_strParticle->m_loopForever);
    // A second request with the same owner and id returns the hat already there. The zero position
    // passed with it must not move the hat, as the loop below shows.
    EXPECT_EQ(g_effectMgr->CreateEffect(kWearer, 1012, 0.0f, 0.0f, 0.0f), hat) << "one hat of a kind";

    for (int frame = 0; frame < 30; ++frame) {
        Tick();
        ASSERT_TRUE(g_effectMgr->HasEffect(kWearer, 1012)) << frame;
        // Head height 18, less 7: the picture sits 11 up the camera's y axis.
        const C3dVector head = InCamera(hat->m_strParticle->m_pos), feet = InCamera(wearer->m_pos);
        // The camera's y grows downwards, so a head above the feet has the smaller y. The x and z
        // must agree, or the hat would slide off as the camera turns.
        EXPECT_NEAR(head.x, feet.x, 1e-3f);
        EXPECT_NEAR(head.y, feet.y - 11.0f, 1e-3f);
        EXPECT_NEAR(head.z, feet.z, 1e-3f);
        DrawPass();
        EXPECT_EQ(SparkQuads(), 1u) << frame;
        EndFrame();
    }
    wearer->m_isVisible = 0;
    Tick();
    DrawPass();
    EXPECT_EQ(SparkQuads(), 0u) << "a hat hides with its wearer";
    EndFrame();

    // From here on the hat is looked up by id. The wearer and hat pointers must not be used after
    // the removal and the tick.
    ASSERT_TRUE(World().RemoveActor(kWearer));
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kWearer, 1012)) << "the hat goes with its wearer";
}

TEST_F(StrEffectTest, AStatusPutsAHatOnAPlayerCharacterUntilItLeaves) {
    WriteStr("cloudh.str", 4);
    // The scripts send the status's hat to the effect manager as it is.
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), "function GetHatEffectID(i) return -1 end"), "");
    constexpr uint32_t kCharacter = 110007;
    ActorAppearFields fields;
    fields.objectType = 0;
    fields.actorId = kCharacter;
    fields.job = 0;
    fields.position[0] = 41 >> 2;  // cell (41, 42), beside the player
    // The cell is packed as two 10-bit numbers, high bits first. For (41, 42) the bytes are 10,
    // then 1 << 6 | 2 = 66, then 10 << 4 = 160; the low four bits of the last byte stay zero.
    fields.position[1] = static_cast<uint8_t>((41 & 3) << 6 | (42 >> 4));
    fields.position[2] = static_cast<uint8_t>((42 & 15) << 4);
    Feed(testsupport::BuildAppearPacket(0x09FF, fields));
    CGameActor* pc = Actor(kCharacter);
    ASSERT_NE(pc, nullptr);
    ByteWriter status;
    // Field order and widths are the packet's layout: 2 + 2 + 4 + 1 + 5 * 4 = 29 bytes. The single
    // byte of 1 switches status 674 on for the character.
    status.U16(0x0983).I16(674).U32(kCharacter).U8(1).I32(0).I32(0).I32(0).I32(0).I32(0);
    Feed(status.Take());
    // The packet handler made this hat, so the test has no pointer to it and asks the manager by
    // owner and id. It must be there before any tick.
    auto* hat = dynamic_cast<CEZ2STREffect*>(g_effectMgr->FindEffect(static_cast<int32_t>(kCharacter), 1012));
    ASSERT_NE(hat, nullptr) << "status 674 wears hat 1012";
    EndFrame();
    for (int frame = 0; frame < 8; ++frame) {
        Tick();
        const C3dVector head = InCamera(hat->m_strParticle->m_pos), feet = InCamera(pc->m_pos);
        EXPECT_NEAR(head.y, feet.y - 11.0f, 1e-3f) << "above the head";
        DrawPass();
        EXPECT_EQ(SparkQuads(), 1u) << frame;
        EndFrame();
    }
    ByteWriter vanish;
    vanish.U16(0x0080).U32(kCharacter).U8(0);
    Feed(vanish.Take());
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(static_cast<int32_t>(kCharacter), 1012)) << "gone with the character";
    DrawPass();
    EXPECT_EQ(SparkQuads(), 0u);
    EndFrame();
}

TEST_F(StrEffectTest, HeadHeightsByBodyRidingAndId) {
    CGameActor* player = mode_.m_world->m_player;
    auto* pc = dynamic_cast<CPc*>(player);
    ASSERT_NE(pc, nullptr);
    // Made directly, without the manager or a file: the offsets depend on the id, the actor and
    // the file name handed in.
    CEZ2STREffect effect;
    struct Case {
        int32_t job;
        bool riding;
        int32_t id;
        int32_t expected;
    } cases[] = {
        {0, false, 1012, 11},     // 18 - 7
        {0, true, 1012, 16},      // riding: 23 - 7
        {4023, false, 1012, 9},   // a baby: 16 - 7
        {4023, true, 1012, 14},   // a riding baby: 21 - 7
        {4218, true, 1012, 11},   // a riding Doram: 18 - 7
        {4220, true, 1012, 10},   // a riding Doram baby: 17 - 7
        {0, false, 1035, 16},     // the id's own +5
        {0, false, 1228, -5},     // the id's own -16
    };
    // The expected height is the body's, plus the id's own shift, less 7. For 1035 that is 18 + 5
    // - 7 = 16 and for 1228 it is 18 - 16 - 7 = -5. Riding adds 5 to the human bodies, grown or
    // baby.
    for (const Case& c : cases) {
        pc->SetJob(c.job);
        pc->m_altForm = c.riding ? 1 : 0;
        EXPECT_EQ(effect.GetHatOffsetY(c.id, pc), c.expected) << c.job << " " << c.riding << " " << c.id;
    }
    // A null actor is allowed and counts as height 0, which leaves only the 7 taken off.
    EXPECT_EQ(effect.GetHatOffsetY(1012, nullptr), -7) << "no wearer: no head";
    pc->m_altForm = 0;

    // The name x.str has no offset of its own, so these three lines show the offset by id.
    EXPECT_EQ(effect.GetHatOffsetX(1086, "x.str"), 8.0f);
    EXPECT_EQ(effect.GetHatOffsetX(1229, "x.str"), 1.0f);
    EXPECT_EQ(effect.GetHatOffsetX(1351, "x.str"), -1.0f);
    EXPECT_EQ(effect.GetHatOffsetX(1351, "efst_ljosalfar\\ljosalfar.str"), 8.0f) << "the file's name wins";
    EXPECT_EQ(effect.GetHatOffsetX(1012, "superstar.str"), 5.0f);
}

TEST_F(StrEffectTest, ScriptedHatsAskTheScriptsAndFallBackOnce) {
    WriteStr("scripted/crown.str", 4);
    // The scripts are asked by hat number, not by effect id: 1862 is number 1 and gets the crown,
    // while 1863 gets nil. The doubled backslash is the script language's escape for a single one.
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), R"(
        function GetHatEfResName(i) if i == 1 then return "scripted\\crown.str" end return nil end
        function GetHatEfPosX(i) return 2.5 end
        function GetHatEfPos(i) return 3 end
        function IsIgnoredRidingState(i) return true end
        function IsAdjustSizeWhenShrinkState(i) return i == 1 end
        function IsAdjustPositionWhenShrinkState(i) return false end
        function IsRenderBeforeCharacter(i) return true end
    )"),
              "");
    // Both ids need an allocator before Make can create them through the manager.
    g_effectMgr->RegisterAllocator(1862, MakeEffectFileAllocator());
    g_effectMgr->RegisterAllocator(1863, MakeEffectFileAllocator());
    CGameActor* wearer = AddMonster(kWearer, PlayerPos());
    ASSERT_NE(wearer, nullptr);
    CEZ2STREffect* hat = Make(1862, kWearer, wearer->m_pos);
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(hat->m_strParticle, nullptr);
    EXPECT_EQ(hat->m_strParticle->m_strFileName, "scripted\\crown.str");
    EXPECT_NE(hat->m_strParticle->m_strRes, nullptr);
    EXPECT_TRUE(hat->m_strParticle->m_adjustSizeWhenShrink);
    EXPECT_EQ(hat->m_strParticle->m_renderFlags & 0xFF, 13) << "drawn before the characters";
    EXPECT_EQ(hat->GetHatOffsetX(1862, "scripted\\crown.str"), 2.5f);
    // The scripts' 3 is added to the monster's head height of 18 before the 7 comes off, giving
    // 14.
    EXPECT_EQ(hat->GetHatOffsetY(1862, wearer), 18 + 3 - 7);

    // The particle is made even without a name; just its resource stays null, so code using the
    // particle must check the resource by itself.
    CEZ2STREffect* nameless = Make(1863, kWearer, wearer->m_pos);
    ASSERT_NE(nameless, nullptr);
    ASSERT_NE(nameless->m_strParticle, nullptr);
    EXPECT_EQ(nameless->m_strParticle->m_strRes, nullptr) << "no name from the scripts: nothing loaded";

    // Missing and failing functions: the defaults, and one report each.
    platform::RecordingMessageBoxes boxes;
    // This script replaces the first one whole: GetHatEfPosX and IsIgnoredRidingState are now
    // missing, and GetHatEfPos fails when called. The recorder above must exist before the first
    // failing call.
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), R"(
        function GetHatEfPos(i) error("broken") end
    )"),
              "");
    // Five rounds call each of the three functions again and again, so a report made per call
    // would show up as repeated captions below.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hat->GetHatOffsetX(1862, "a.str"), 0.0f);
        EXPECT_EQ(hat->GetHatOffsetY(1862, wearer), 18 - 7);
    }
    std::vector<std::string> captions;
    for (const platform::MessageBoxRecord& box : boxes.Boxes()) captions.push_back(box.caption);
    // Sorted because the order of the reports does not matter, only that each function is named
    // once.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"GetHatEfPos", "GetHatEfPosX", "IsIgnoredRidingState"}));
}

TEST_F(StrEffectTest, TheMapEffectPlaysItsOwnFileWhereItStands) {
    WriteStr(kRedPotion, 4);
    WriteStr("fruit.str", 4);
    const C3dVector at = PlayerPos() + C3dVector{5.0f, 0.0f, 5.0f};
    CEZ2STREffect* placed = Make(kMapStrEffectId, CEffectMgr::kNoOwner, at);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->m_strParticle, nullptr);
    EXPECT_EQ(placed->m_strParticle->m_strFileName, kRedPotion) << "a fresh map effect";
    placed->SetStrFileName("fruit.str");
    // The particle is read from the effect again after the change of file, so the test does not
    // depend on whether the old one was kept.
    ASSERT_NE(placed->m_strParticle, nullptr);
    EXPECT_EQ(placed->m_strParticle->m_strFileName, "fruit.str");
    placed->SetScale(2.0f);
    placed->SetAlpha(0.5f);
    EXPECT_EQ(placed->m_strParticle->m_scaleFactor, 2.0f);
    for (int frame = 0; frame < 20; ++frame) {
        Tick();
        ASSERT_TRUE(g_effectMgr->HasEffect(CEffectMgr::kNoOwner, kMapStrEffectId)) << "it loops";
        float x = 0.0f, y = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(at, mode_.m_view->m_viewMatrix, &x, &y, &rhw);
        // Unlike the potion, this effect gets no lift of 80 pixels.
        EXPECT_FLOAT_EQ(placed->m_strParticle->m_anchor[1], y) << "anchored at its place";
        DrawPass();
        // Half alpha on white: 0.5 * 255 = 127.5, cut to 127, which is 7F in the top byte.
        EXPECT_EQ(SparkQuads(0x7FFFFFFFu), 1u) << frame;
        EndFrame();
    }
}

TEST_F(StrEffectTest, TheEnchantingIntroDarkensTheScreenTo170) {
    // The file is longer than the 100 frames run below, so the intro cannot end while the tint is
    // being checked.
    WriteStr("grade_enchant/new_intro/new_intro.str", 200);
    const int32_t player = static_cast<int32_t>(InstanceCClientData()->m_accountId);
    CEZ2STREffect* intro = Make(1607, player, PlayerPos());
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->m_strParticle, nullptr);
    EXPECT_EQ(intro->m_strParticle->m_renderFlags & 0xFFFF, 517);
    // Frames count from 1 because the first tick already adds 2. The tint reaches 170 at frame 85
    // and must hold there for the last 15 frames.
    for (int frame = 1; frame <= 100; ++frame) {
        Tick();
        DrawPass();
        const uint32_t alpha = static_cast<uint32_t>(std::min(2 * frame, 170));
        ASSERT_EQ(intro->m_screenTint, alpha << 24) << frame;
        size_t covers = 0;
        // The cover is black with the tint as its alpha, at frame 85 AA000000. It is told from
        // other quads by its colour and by spanning the whole screen width from vertex 0 to vertex
        // 3.
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount == 4 && prim->vertices[0].diffuse == alpha << 24 &&
                prim->vertices[3].x - prim->vertices[0].x == static_cast<float>(g_renderer->m_width))
                ++covers;
        EXPECT_EQ(covers, 1u) << frame;
        EndFrame();
    }
}

}  // namespace
}  // namespace effecttest
