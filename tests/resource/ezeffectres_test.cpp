/*
 * Checks the loading of .str effects from bytes built in memory and, at the end, by name through
 * the resource manager. A loaded effect holds layers with texture names and animation keys;
 * textures are fetched on request from the texture manager, cached in the effect and released by
 * Reset. The fixture sets up both managers and a temporary data folder with small bitmaps, and
 * records message boxes so that tests can check their text.
 */
#include "resource/ezeffectres.h"

#include <gtest/gtest.h>

#include <cstring>

#include "3dlib/texture.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/image_writer.h"
#include "support/media_writer.h"
#include "support/temp_dir.h"

namespace {
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        CResMgr::CreateInstance();
        RegisterResourceTypes();
        CTexMgr::CreateInstance();
        // The lambda runs at once and turns the encoded bytes into a string, the form in which the
        // pictures are written to disk.
        const std::string bmp = [] {
            const auto b = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x808080));
            return std::string(b.begin(), b.end());
        }();
        dir.Write("data/texture/effect/spark.bmp", bmp);
        dir.Write("data/texture/effect/ring.bmp", bmp);
        // The same file name exists in a subfolder too, so the folder lookup can be told from the
        // plain one by the texture's full name.
        dir.Write("data/texture/effect/fire/spark.bmp", bmp);
    }
    void TearDown() override {
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    TempDir dir;
    // Declared after dir because it needs the path, and therefore destroyed before it.
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};
}  // namespace

TEST_F(EffectTest, ReadsLayersAndCompletesTextureNames) {
    CEZeffectRes str;
    // The first layer has two texture names and three keys, the second has neither. With -1 in the
    // middle the layer reports as many textures as names were given.
    ASSERT_TRUE(str.LoadFromMemory(WriteStr(0x94, 30, {StrLayer{{"spark", "ring.bmp"}, -1, 3}, StrLayer{{}, -1, 0}})));
    EXPECT_EQ(str.m_maxKey, 30);
    EXPECT_EQ(str.m_firstValue, 7);
    ASSERT_EQ(str.m_layerCount, 2);
    const auto& layer = str.m_layers[0];
    EXPECT_EQ(layer.texCnt, 2);
    // The name is kept as the file has it; the folder and the .bmp ending are added only when the
    // texture is fetched.
    EXPECT_EQ(layer.texName[0], "spark");
    // Slots past the given names are filled with "1.bmp" up to the last one, index 109.
    EXPECT_EQ(layer.texName[2], "1.bmp");
    EXPECT_EQ(layer.texName[109], "1.bmp");
    ASSERT_EQ(layer.aniKeyCnt, 3);
    EXPECT_EQ(layer.aniKeys[2].frame, 2);
    EXPECT_EQ(layer.aniKeys[2].kind, 1);
    EXPECT_EQ(layer.aniKeys[2].x, 200.0f);
    EXPECT_EQ(layer.aniKeys[2].crA, 225.0f);
    EXPECT_EQ(layer.aniKeys[2].mtpreset, 2);
    EXPECT_TRUE(str.m_layers[1].aniKeys.empty());

    CTexture* spark = str.GetTexture(0, 0);
    EXPECT_EQ(spark->m_name, "effect\\spark.bmp") << "a name without a dot gets .bmp";
    EXPECT_EQ(spark->m_width, 2);
    // The second request returns the cached pointer without adding a use, so one release on reset
    // balances the count.
    EXPECT_EQ(str.GetTexture(0, 0), spark);
    EXPECT_EQ(spark->m_useCount, 1) << "one use per cached texture";
    EXPECT_EQ(str.GetTexture(0, 1)->m_name, "effect\\ring.bmp");
    // Slot 2 holds the filler name, but it lies beyond the layer's two textures, so the default
    // texture is returned without a lookup by that name.
    EXPECT_EQ(str.GetTexture(0, 2), g_defaultTexture);
    EXPECT_EQ(str.GetTexture(5, 0), g_defaultTexture);
    EXPECT_EQ(str.GetTexture(0, -1), g_defaultTexture);

    str.Reset();
    // The texture belongs to the texture manager, so spark can still be read after the effect has
    // let go of it.
    EXPECT_EQ(spark->m_useCount, 0) << "released on reset";
    EXPECT_EQ(str.m_layerCount, 0);
}

TEST_F(EffectTest, FolderTexturesAndMissingOnes) {
    CEZeffectRes str;
    ASSERT_TRUE(str.LoadFromMemory(WriteStr(0x94, 1, {StrLayer{{"spark", "nothing"}, -1, 0}})));
    // The folder is placed between "effect\\" and the name as it stands, so it needs its own
    // trailing backslash.
    EXPECT_EQ(str.GetTextureInFolder(0, 0, "fire\\")->m_name, "effect\\fire\\spark.bmp");
    CTexture* missing = str.GetTexture(0, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_useCount, 1) << "a missing picture is cached like any other";
}

TEST_F(EffectTest, RefusesWrongVersionsAndBadCounts) {
    for (uint32_t version : {0x93u, 0x95u}) {
        boxes.Clear();
        EXPECT_FALSE(CEZeffectRes().LoadFromMemory(WriteStr(version, 1, {})));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "LoadAniClip: Version is incorrect");
    }
    EXPECT_FALSE(CEZeffectRes().LoadFromMemory(WriteStr(0x94, 1, std::vector<StrLayer>(61))));
    EXPECT_FALSE(CEZeffectRes().LoadFromMemory(WriteStr(0x94, 1, {}, 3))) << "layers past the data";
    // A layer has 110 name slots, so a count of 111 is one too many. The next case claims 5
    // textures, which is in range, but supplies no names.
    EXPECT_FALSE(CEZeffectRes().LoadFromMemory(WriteStr(0x94, 1, {StrLayer{{}, 111, 0}})));
    EXPECT_FALSE(CEZeffectRes().LoadFromMemory(WriteStr(0x94, 1, {StrLayer{{}, 5, 0}})));
    auto negative = WriteStr(0x94, 1, {StrLayer{{}, -1, 0}});
    const int32_t minusOne = -1;
    std::memcpy(negative.data() + 16, &minusOne, 4);
    EXPECT_FALSE(CEZeffectRes().LoadFromMemory(negative));
    const auto good = WriteStr(0x94, 1, {StrLayer{{"a"}, -1, 2}});
    // Every shorter prefix must fail, wherever the cut falls: in the header, the names or the
    // keys.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(CEZeffectRes().LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
}

TEST_F(EffectTest, LoadsThroughTheResourceManager) {
    const auto bytes = WriteStr(0x94, 4, {StrLayer{{"spark"}, -1, 1}});
    dir.Write("data/texture/effect/boom.str", std::string(bytes.begin(), bytes.end()));
    // The file was written as boom.str, so the lookup has to ignore case, and the bare name has to
    // be resolved to the texture\effect folder.
    auto* str = dynamic_cast<CEZeffectRes*>(InstanceCResMgr()->Get("BOOM.str"));
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(str->m_maxKey, 4);
    EXPECT_EQ(InstanceCResMgr()->Get("missing.str"), nullptr);
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Str::Cannot find File : texture\\effect\\missing.str");
}
