// The sprites every mode draws (shadow, cursors, damage numbers) are held
// from the login on; a login mode started again must not hold them twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/tables_fixture.h"
#include "resource/res.h"
#include "resource/resmgr.h"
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

TEST_F(CommonSpritesTest, EveryLoginStartHoldsTheCommonSpritesOnce) {
    ActFile act;
    act.actions = {{ActMotion{}}};
    Data("sprite/shadow.act", Bytes(WriteAct(act)));
    Data("sprite/shadow.spr", Bytes(WriteSpr(SprFile{})));
    data->PreloadCommonSprites();
    data->PreloadCommonSprites();
    for (const char* name : {"shadow.act", "shadow.spr"}) {
        CRes* res = InstanceCResMgr()->Get(name);
        ASSERT_NE(res, nullptr) << name;
        EXPECT_EQ(res->GetRefCount(), 1) << name;
        res->Release();  // the hold of the program's lifetime, given back for the test's end
    }
}

}  // namespace
