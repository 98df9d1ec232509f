// The sprites every mode draws (shadow, cursors, damage numbers) are held
// from the login on, once more by every login start, the cursor and the
// damage numbers at full size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/tables_fixture.h"
#include "resource/res.h"
#include "resource/resmgr.h"
#include "resource/spritequality.h"
#include "resource/sprres.h"
#include "support/fresh_resources.h"
#include "support/sprite_writer.h"

namespace {

class CommonSpritesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_TRUE(MakeFreshResourceManager());
    }
    void TearDown() override {
        CResMgr::DestroyInstance();
        TablesTest::TearDown();
    }
    static std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

TEST_F(CommonSpritesTest, EveryLoginStartHoldsTheCommonSpritesOnceMore) {
    ActFile act;
    act.actions = {{ActMotion{}}};
    Data("sprite/shadow.act", Bytes(WriteAct(act)));
    Data("sprite/shadow.spr", Bytes(WriteSpr(SprFile{})));
    data->PreloadCommonSprites();
    data->PreloadCommonSprites();
    for (const char* name : {"shadow.act", "shadow.spr"}) {
        CRes* res = InstanceCResMgr()->Get(name);
        ASSERT_NE(res, nullptr) << name;
        EXPECT_EQ(res->GetRefCount(), 2) << name;
        // The holds of the program's lifetime, given back for the test's end.
        res->Release();
        res->Release();
    }
}

TEST_F(CommonSpritesTest, TheCursorIsLoadedFullSizeWhateverTheSpriteDetail) {
    SprPicture picture;
    picture.width = 8;
    picture.height = 6;
    picture.indices.assign(48, 1);
    SprFile spr;
    spr.palettePictures = {picture};
    Data("sprite/cursors.spr", Bytes(WriteSpr(spr)));
    g_sprHalveWidth = g_sprHalveHeight = 1;  // sprite mode 0: half-size sprites
    data->PreloadCommonSprites();
    EXPECT_EQ(g_sprHalveWidth, 1);  // the setting itself is given back
    EXPECT_EQ(g_sprHalveHeight, 1);
    g_sprHalveWidth = g_sprHalveHeight = 0;
    auto* cursor = dynamic_cast<CSprRes*>(InstanceCResMgr()->Get("cursors.spr"));
    ASSERT_NE(cursor, nullptr);
    const CSprImage* image = cursor->GetImage(0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_width, 8);
    EXPECT_EQ(image->m_height, 6);
    cursor->Release();
}

}  // namespace
