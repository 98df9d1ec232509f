/*
 * Writes small action files with WriteAct, loads them through CActRes and compares what comes back
 * with what went in. Most tests load straight from memory and cover the fields of each version,
 * the origin correction, the layer limit, the accessors' fallbacks and damaged files. The last one
 * goes through the resource manager and files on disk, because there the picture sizes come from a
 * sprite next to the action file. Where a load may report an error, RecordingMessageBoxes is set
 * up first and collects the boxes.
 */
#include "resource/actres.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "resource/spritequality.h"
#include "support/temp_dir.h"
#include "support/sprite_writer.h"

namespace {
// Keeps the first n bytes; n must not be larger than the vector.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& bytes, size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

// Fills the event, sounds, delay and attach point whatever the version, so a test can tell fields
// that were read from fields that fell back to their defaults.
ActFile OneLayer(uint16_t version, const ActClip& clip) {
    ActFile file;
    file.version = version;
    ActMotion m;
    m.clips.push_back(clip);
    m.eventId = 2;
    m.attach.push_back({5, 6, 7});
    file.actions.push_back({m});
    file.sounds = {"atk", "step.wav"};
    file.delays = {2.5f};
    return file;
}
}  // namespace

TEST(ActFile, ReadsEachVersionsFields) {
    ActClip clip;
    // With sprIndex -1 the layer has no picture and its position is not corrected, so x and y must
    // come back unchanged.
    clip.x = 10, clip.y = -4, clip.sprIndex = -1, clip.mirror = 1;
    clip.r = 1, clip.g = 2, clip.b = 3, clip.a = 4;
    clip.zoomX = 1.5f, clip.zoomY = 2.5f, clip.angle = 90, clip.sprType = 1;
    struct Case {
        uint16_t version;
        int32_t event;
        size_t sounds;
        float delay;
        size_t attach;
    };
    // The table shows when fields arrive: event and sounds with 0x201, delays with 0x202, attach
    // points with 0x203. Before that the loader must give -1, no sounds, 4.0 and no attach points.
    for (const Case c : {Case{0x101, -1, 0, 4.0f, 0}, Case{0x200, -1, 0, 4.0f, 0}, Case{0x201, 2, 2, 4.0f, 0},
                         Case{0x202, 2, 2, 2.5f, 0}, Case{0x203, 2, 2, 2.5f, 1}, Case{0x204, 2, 2, 2.5f, 1},
                         Case{0x205, 2, 2, 2.5f, 1}}) {
        SCOPED_TRACE(c.version);
        CActRes act;
        ASSERT_TRUE(act.LoadFromMemory("sprite\\npc\\a.act", WriteAct(OneLayer(c.version, clip))));
        // The directory part of the name is dropped.
        EXPECT_EQ(act.m_fileName, "a.act");
        const CMotion& m = act.GetMotion(0, 0);
        EXPECT_EQ(m.m_eventId, c.event);
        EXPECT_EQ(m.m_attachInfo.size(), c.attach);
        if (c.attach) {
            EXPECT_EQ(m.m_attachInfo[0].attribute, 7);
        }
        EXPECT_EQ(act.m_sounds.size(), c.sounds);
        EXPECT_EQ(act.GetDelay(0), c.delay);
        const CSprClip& l = m.GetClip(0);
        EXPECT_EQ(l.x, 10);
        EXPECT_EQ(l.y, -4);
        EXPECT_EQ(l.mirror, 1);
        // Version 0x101 has no colour, zoom, angle or sprite type, so the layer must be opaque
        // white, unscaled and unrotated.
        if (c.version < 0x200) {
            EXPECT_EQ(l.r, 0xFF);
            EXPECT_EQ(l.a, 0xFF);
            EXPECT_EQ(l.zoomX, 1.0f);
            EXPECT_EQ(l.zoomY, 1.0f);
            EXPECT_EQ(l.angle, 0);
            EXPECT_EQ(l.sprType, 0);
        } else {
            EXPECT_EQ(l.r, 1);
            EXPECT_EQ(l.a, 4);
            EXPECT_EQ(l.zoomX, 1.5f);
            // Before 0x204 a single zoom serves both axes, so zoomY repeats the 1.5 of zoomX.
            EXPECT_EQ(l.zoomY, c.version >= 0x204 ? 2.5f : 1.5f);
            EXPECT_EQ(l.angle, 90);
            EXPECT_EQ(l.sprType, 1);
        }
    }
}

TEST(ActFile, CorrectsTheOriginFromThePictureCentre) {
    struct Case {
        int32_t x, width;
        float zoom;
        int32_t expected;
    };
    // At zoom 1 a width of 21 moves 10 to -1, half the width rounded up to 11, and a width of 20
    // moves it to 0. At zoom 2 the shift is 16, not twice 11. A zoom of 0 leaves the position
    // alone.
    for (const Case c : {Case{10, 21, 1.0f, -1}, Case{10, 21, 2.0f, -6}, Case{10, 20, 1.0f, 0}, Case{10, 21, 0.0f, 10}}) {
        ActClip clip;
        // Version 0x205 carries the picture size in the layer, so no sprite is needed here.
        clip.x = c.x, clip.y = c.x, clip.sprIndex = 0, clip.width = c.width, clip.height = c.width;
        clip.zoomX = clip.zoomY = c.zoom;
        CActRes act;
        ASSERT_TRUE(act.LoadFromMemory("a.act", WriteAct(OneLayer(0x205, clip))));
        EXPECT_EQ(act.GetMotion(0, 0).GetClip(0).x, c.expected) << c.width << " " << c.zoom;
        EXPECT_EQ(act.GetMotion(0, 0).GetClip(0).y, c.expected);
    }
    // Layers without a picture keep their place in every version.
    for (uint16_t version : {uint16_t{0x101}, uint16_t{0x204}, uint16_t{0x205}}) {
        ActClip clip;
        clip.x = 10, clip.sprIndex = -1, clip.width = 21;
        CActRes act;
        ASSERT_TRUE(act.LoadFromMemory("a.act", WriteAct(OneLayer(version, clip))));
        EXPECT_EQ(act.GetMotion(0, 0).GetClip(0).x, 10);
    }
}

TEST(ActFile, KeepsAtMost1000LayersAndReadsPastTheRest) {
    ActFile file;
    file.version = 0x205;
    ActMotion m;
    m.clips.resize(1500);
    // The angle holds the layer's index, which shows later that the first 1000 were kept in order.
    for (size_t i = 0; i < m.clips.size(); ++i) m.clips[i].angle = static_cast<int32_t>(i);
    m.eventId = 0;
    // The second frame can be read correctly only if the loader has stepped over the 500 surplus
    // layers of the first.
    file.actions.push_back({m, m});
    file.sounds = {std::string(39, 'a')};
    CActRes act;
    ASSERT_TRUE(act.LoadFromMemory("a.act", WriteAct(file)));
    // m_numClips keeps the count from the file while m_sprClips stops at 1000, so the count is no
    // bound for indexing the vector.
    EXPECT_EQ(act.GetMotion(0, 1).m_numClips, 1500);
    EXPECT_EQ(act.GetMotion(0, 1).m_sprClips.size(), 1000u);
    EXPECT_EQ(act.GetMotion(0, 1).GetClip(999).angle, 999);
    EXPECT_EQ(act.GetSoundName(0), std::string(39, 'a'));
}

TEST(ActFile, AccessorsFallBack) {
    ActFile file;
    file.version = 0x205;
    ActMotion first;
    first.eventId = 3;
    first.clips.resize(1);
    // Action 0 has two frames, action 1 has none; after the resize there are eight actions, and
    // just 0 and 2 have frames.
    file.actions = {{first, ActMotion()}, {}};
    file.actions.resize(8);
    file.actions[2] = {first};
    file.sounds = {"x.wav"};
    CActRes act;
    ASSERT_TRUE(act.LoadFromMemory("a.act", WriteAct(file)));
    EXPECT_EQ(act.GetMotion(0, 7).m_eventId, 3) << "past the end: the first frame";
    EXPECT_EQ(act.GetMotion(1, 0).m_eventId, 0) << "an action without frames: the empty motion";
    EXPECT_EQ(act.GetMotion(100, 0).m_eventId, 0);
    EXPECT_EQ(act.GetMotionCount(0), 2);
    // An action without frames still counts as one, in line with the empty motion that GetMotion
    // returns for it.
    EXPECT_EQ(act.GetMotionCount(1), 1);
    // As an unsigned index -1 is the largest value and must be treated as past the end.
    EXPECT_EQ(act.GetMotionCount(static_cast<uint32_t>(-1)), 1);
    EXPECT_EQ(act.GetDelay(1000), 4.0f);
    EXPECT_EQ(act.GetSoundName(1), "");
    EXPECT_EQ(act.GetSoundName(static_cast<uint32_t>(-1)), "");
    EXPECT_TRUE(act.GetAction(9).empty());
    const CSprClip& empty = act.GetMotion(0, 0).GetClip(5);
    EXPECT_EQ(empty.sprIndex, -1);
    EXPECT_EQ(empty.r, 0xFF);
    EXPECT_EQ(empty.zoomX, 1.0f);
}

TEST(ActFile, RefusesBadFiles) {
    platform::RecordingMessageBoxes boxes;
    ActClip clip;
    clip.sprIndex = 0;
    const auto bytes = WriteAct(OneLayer(0x205, clip));
    auto bad = bytes;
    bad[1] = 'X';
    EXPECT_FALSE(CActRes().LoadFromMemory("p.act", bad));
    // A wrong magic gives two boxes, first the message and then the file name.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Illegal file format");
    EXPECT_EQ(boxes.Boxes()[1].text, "p.act");
    boxes.Clear();
    bad = bytes;
    // Byte 2 is the low byte of the version, so 0x205 becomes 0x206.
    bad[2] = 0x06;
    EXPECT_FALSE(CActRes().LoadFromMemory("p.act", bad));
    EXPECT_EQ(boxes.Boxes().at(0).text, "Unsupported Version. Content may be corrupted");

    // A file cut short: too short for its magic it is no action file; cut
    // inside the delays it loads what it holds and the delays past the end
    // stay 4.0; cut where a count promises more records than remain it is
    // refused.
    for (size_t n : {size_t{0}, size_t{1}}) EXPECT_FALSE(CActRes().LoadFromMemory("p.act", Cut(bytes, n))) << n;
    {
        CActRes cut;
        // The file ends with its single 4-byte delay. Cutting 2 bytes leaves half of it, which is
        // not used.
        ASSERT_TRUE(cut.LoadFromMemory("p.act", Cut(bytes, bytes.size() - 2)));
        EXPECT_EQ(cut.GetDelay(0), 4.0f);
        EXPECT_EQ(cut.GetSoundName(1), "step.wav");
        EXPECT_EQ(cut.GetMotion(0, 0).m_attachCnt, 1);
        CActRes header;
        // Four bytes hold just the magic and the version.
        ASSERT_TRUE(header.LoadFromMemory("p.act", Cut(bytes, 4)));
        EXPECT_TRUE(header.GetAction(0).empty()) << "the action count lies past the end: 0";
    }
    // Takes off the delay and 40 bytes more, so the two promised names no longer fit.
    EXPECT_FALSE(CActRes().LoadFromMemory("p.act", Cut(bytes, bytes.size() - 4 - 40))) << "inside the sound names";
    EXPECT_FALSE(CActRes().LoadFromMemory("p.act", Cut(bytes, 16 + 4 + 30))) << "inside the only frame";

    // Negative and huge counts of frames, layers, attach points and sounds.
    for (size_t at : {size_t{16}, size_t{16 + 4 + 32}}) {
        for (int32_t count : {-1, 0x7FFFFFFF}) {
            // Starts from the good bytes each time, so one count alone is wrong. Offset 16 is the
            // frame count of the action, offset 52 the layer count of its frame.
            bad = bytes;
            std::memcpy(bad.data() + at, &count, 4);
            EXPECT_FALSE(CActRes().LoadFromMemory("p.act", bad)) << at << " " << count;
        }
    }
}

namespace {
// Built from a range and not from a C string, so zero bytes in the file do not end it.
std::string ActFixtureText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
}  // namespace

TEST(ActFile, TakesPictureSizesFromTheCompanionSprite) {
    TempDir dir;
    // The manager looks up paths relative to the working directory, so data/sprite must lie below
    // the temporary one.
    ScopedWorkingDir cwd(dir.Path());
    platform::RecordingMessageBoxes boxes;
    CResMgr::CreateInstance();
    RegisterResourceTypes();
    SprFile spr;
    spr.palettePictures.push_back({21, 9, std::vector<uint8_t>(21 * 9, 1), {}, {}});
    spr.argbPictures.push_back({5, 5, {}, std::vector<uint32_t>(25, 0xFFFFFFFF), {}});
    dir.Write("data/sprite/mob.spr", ActFixtureText(WriteSpr(spr)));
    ActFile act;
    // Version 0x204 stores no picture sizes, which forces the loader to ask the sprite.
    act.version = 0x204;
    ActMotion m;
    ActClip palettePicture, argbPicture, missing;
    palettePicture.x = 10, palettePicture.y = 10, palettePicture.sprIndex = 0;
    // sprType 1 selects the list of ARGB pictures, so index 0 here is the 5 by 5 picture and not
    // the 21 by 9 one.
    argbPicture.x = 10, argbPicture.y = 10, argbPicture.sprIndex = 0, argbPicture.sprType = 1;
    missing.x = 10, missing.y = 10, missing.sprIndex = 7;
    m.clips = {palettePicture, argbPicture, missing};
    act.actions.push_back({m});
    dir.Write("data/sprite/mob.act", ActFixtureText(WriteAct(act)));

    // The flag is global and has to be set while Get loads the files; it is cleared straight
    // afterwards.
    g_sprHalveWidth = 1;  // the action doubles halved sizes back
    // The lookup ignores case. The manager owns the result, so the pointer is good until
    // DestroyInstance at the latest.
    auto* res = dynamic_cast<CActRes*>(InstanceCResMgr()->Get("MOB.ACT"));
    g_sprHalveWidth = 0;
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_fileName, "mob.act");
    const CMotion& motion = res->GetMotion(0, 0);
    EXPECT_EQ(motion.GetClip(0).x, 10 - 10) << "21 halves to 10, doubled to 20";
    // Heights are not halved: half of 9 is 4.5, rounded up to 5. In the same way the other
    // picture's 5 gives 3.
    EXPECT_EQ(motion.GetClip(0).y, 10 - 5);
    EXPECT_EQ(motion.GetClip(1).x, 10 - 2) << "5 halves to 2, doubled to 4";
    EXPECT_EQ(motion.GetClip(1).y, 10 - 3);
    EXPECT_EQ(motion.GetClip(2).x, 10) << "no such picture: left as read";

    // Without a companion sprite the layers stay as read.
    dir.Write("data/sprite/lone.act", ActFixtureText(WriteAct(act)));
    auto* lone = dynamic_cast<CActRes*>(InstanceCResMgr()->Get("lone.act"));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetMotion(0, 0).GetClip(0).x, 10);
    CResMgr::DestroyInstance();
}
