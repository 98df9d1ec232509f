/*
 * Writes zlib-compressed pictures to a temporary folder and loads them by name through the
 * resource manager, as still or animated emblems. An emblem that cannot be decoded turns into a
 * blank white one, and its path is recorded in the guild manager, which later loads consult before
 * the file. Both managers must therefore exist while emblems load.
 */
#include "resource/emblemres.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "contents/guild/guildmgr.h"
#include "platform/clock.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"

namespace {
// compressBound gives the largest size the stream can need. compress then stores the real length
// in size, and the string is cut to it so that no padding follows the stream.
std::string Compress(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

std::vector<uint8_t> Bmp(int side) { return WriteBmp24(side, side, std::vector<uint32_t>(side * side, 0x336699)); }

std::vector<uint8_t> TwoFrameGif() {
    GifFile file;
    file.width = 24, file.height = 24;
    file.globalTable = {0x000000, 0xFF0000};
    for (uint8_t i : {0, 1}) {
        GifFrame f;
        // Each frame covers the whole 24 x 24 picture with one table index, black and then red, so
        // a single pixel tells which frame is showing. The delay is in hundredths of a second, so
        // 10 means 100 ms.
        f.width = 24, f.height = 24, f.control = true, f.delay = 10;
        f.indices.assign(576, i);
        file.frames.push_back(f);
    }
    return WriteGif(file);
}

// Emblems live in "_tmpEmblem" beside the data folder.
class EmblemTest : public ::testing::Test {
protected:
    void SetUp() override {
        CGuildMgr::CreateInstance();
        CResMgr::CreateInstance();
        RegisterResourceTypes();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp, so the guild manager outlives the resource
        // manager.
        CResMgr::DestroyInstance();
        CGuildMgr::DestroyInstance();
    }
    void Put(const std::string& name, const std::string& bytes) { dir.Write("_tmpEmblem/" + name, bytes); }
    CEmblemRes* Get(const std::string& name) {
        // The result is null for a missing resource and also for one of another type.
        return dynamic_cast<CEmblemRes*>(InstanceCResMgr()->Get(name.c_str()));
    }

    TempDir dir;
    // The comma expression first writes a file so that the data folder exists, then passes on the
    // path. dir must be declared before cwd, which uses it here and is destroyed first.
    ScopedWorkingDir cwd{(dir.Write("data/.keep", ""), dir.Path())};
};
}  // namespace

TEST_F(EmblemTest, StillAndAnimatedEmblems) {
    // The fake clock is installed before the GIF is loaded, so its frame timing starts at 5000 and
    // not at the real time.
    platform::ScopedFakeClock clock(5000);
    Put("still.ebm", Compress(Bmp(24)));
    Put("moving.ebm", Compress(TwoFrameGif()));
    CEmblemRes* still = Get("still.ebm");
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->IsAnimated());
    EXPECT_EQ(still->m_image.GetPixel(0, 0), 0xFF336699u);

    CEmblemRes* moving = Get("moving.ebm");
    ASSERT_NE(moving, nullptr);
    EXPECT_TRUE(moving->IsAnimated());
    EXPECT_EQ(InstanceCResMgr()->GetAnimatedCount(), 1u);
    EXPECT_EQ(moving->m_image.GetPixel(0, 0), 0xFF000000u);
    // Moves the time to 5100, exactly when the first frame's 100 ms are over.
    clock.Advance(100);
    InstanceCResMgr()->UpdateAnimations();
    EXPECT_TRUE(moving->m_image.m_frameChanged);
    EXPECT_EQ(moving->m_image.GetPixel(0, 0), 0xFFFF0000u);
}

TEST_F(EmblemTest, UndecodableEmblemsAreBlankAndRemembered) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<uint8_t> png = WritePngRgba(24, 24, std::vector<uint32_t>(576, 0xFF000000));
    // The cases are a wrong size, a stream that is not zlib, a format other than the accepted two,
    // and 70000 bytes of zeros.
    for (const Case& c : {Case{"big.ebm", Compress(Bmp(32))}, Case{"junk.ebm", "not a zlib stream"},
                          Case{"png.ebm", Compress(png)},
                          Case{"huge.ebm", Compress(std::vector<uint8_t>(70000, 0))}}) {
        SCOPED_TRACE(c.name);
        Put(c.name, c.bytes);
        CEmblemRes* emblem = Get(c.name);
        ASSERT_NE(emblem, nullptr) << "an existing emblem always loads";
        EXPECT_FALSE(emblem->IsAnimated());
        EXPECT_EQ(emblem->m_image.m_width, 24);
        EXPECT_EQ(emblem->m_image.GetPixel(5, 5), 0xFFFFFFFFu);
        EXPECT_TRUE(g_guildMgr->IsFailedEmblem(std::string("..\\_tmpEmblem\\") + c.name));
    }
    // Once failed, the name stays blank without the file being read.
    InstanceCResMgr()->UnloadAll();
    // The file on disk is now valid and would give 0xFF336699. White shows that the recorded
    // failure wins over the new contents, even after the cached resource was unloaded.
    Put("big.ebm", Compress(Bmp(24)));
    CEmblemRes* again = Get("big.ebm");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_image.GetPixel(0, 0), 0xFFFFFFFFu);

    EXPECT_EQ(Get("missing.ebm"), nullptr);
}
