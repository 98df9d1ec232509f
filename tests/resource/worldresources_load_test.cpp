// The 3D world resources loaded by name through the resource manager, from
// files on disk under the data folder.
#include <gtest/gtest.h>

#include <string>

#include "base/filemgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/animmodelres.h"
#include "resource/attr.h"
#include "resource/gndres.h"
#include "resource/modelresv1.h"
#include "resource/modelresv2.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "resource/rmares.h"
#include "resource/worldres.h"
#include "support/modelfiles.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"

namespace {

// Builds the string from a range, so zero bytes inside the file are kept.
std::string WorldFileText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Gives each test a fresh resource manager and an empty temporary folder as working directory.
// Members are built before SetUp runs, so the folder is already current there. The cwd member must
// stay below dir: it is initialised from dir's path and destroyed before it.
class WorldResourcesLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        // With no archives mounted, names can be found only on disk. The cleared path cache
        // likewise forgets what an earlier test looked up.
        CFileMgr::Instance().RemoveAllPaks();
        CResMgr::DestroyInstance();
        ASSERT_TRUE(CResMgr::CreateInstance());
        RegisterResourceTypes();
        mgr = InstanceCResMgr();
    }
    void TearDown() override {
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
    }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    // Not owned: the instance is destroyed through CResMgr in TearDown.
    CResMgr* mgr = nullptr;
};

TEST_F(WorldResourcesLoadTest, EachTypeLoadsByName) {
    dir.Write("data/velmoran.gat", WorldFileText(GatFixture::Flat(4, 4, 1.5f).Build()));
    dir.Write("data/velmoran.gnd", WorldFileText(GndFixture::Grid(3, 3).Build()));
    dir.Write("data/velmoran.rsw", WorldFileText(RswFixture().Build()));
    dir.Write("data/model/house.rsm", WorldFileText(RsmFixture::Triangle().Build()));
    dir.Write("data/model/tower.rsm2", WorldFileText(Rsm2Fixture::Triangle(3).Build()));
    RsxFixture rsx;
    rsx.nodes.resize(1);
    dir.Write("data/model/flag.rsx", WorldFileText(rsx.Build()));
    dir.Write("data/model/flag.rma", "#rsxname flag.rsx\n#action 0 4 1 2\n");

    // Names are requested without a folder, and the extension selects both the resource class and
    // where to look: map files lie in data, model files in data/model. The casts check the class
    // that was created.
    auto* attr = dynamic_cast<C3dAttr*>(mgr->Get("velmoran.gat"));
    ASSERT_NE(attr, nullptr);
    EXPECT_FLOAT_EQ(attr->GetHeight(0, 0), 1.5f);
    auto* gnd = dynamic_cast<CGndRes*>(mgr->Get("velmoran.gnd"));
    ASSERT_NE(gnd, nullptr);
    EXPECT_EQ(gnd->width, 3);
    auto* world = dynamic_cast<C3dWorldRes*>(mgr->Get("velmoran.rsw"));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->groundFileName, "map.gnd");
    auto* v1 = dynamic_cast<C3dModelResV1*>(mgr->Get("house.rsm"));
    ASSERT_NE(v1, nullptr);
    // The resource is named with its type's folder and a backslash, although the request was just
    // "house.rsm".
    EXPECT_EQ(v1->name, "model\\house.rsm");
    auto* v2 = dynamic_cast<C3dModelResV2*>(mgr->Get("tower.rsm2"));
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(v2->majorVersion, 2);
    auto* anim = dynamic_cast<C3dAnimModelRes*>(mgr->Get("flag.rsx"));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->nodes.size(), 1u);
    auto* rma = dynamic_cast<CRmaRes*>(mgr->Get("flag.rma"));
    ASSERT_NE(rma, nullptr);
    EXPECT_EQ(rma->modelIndex[0], 0);
}

TEST_F(WorldResourcesLoadTest, MissingAndBadFiles) {
    platform::RecordingMessageBoxes boxes;
    // A missing model script is an empty script.
    auto* rma = dynamic_cast<CRmaRes*>(mgr->Get("none.rma"));
    ASSERT_NE(rma, nullptr);
    EXPECT_TRUE(rma->actions.empty());
    // Checked before the other requests, because those failures are reported.
    EXPECT_EQ(boxes.Count(), 0u);
    // The others fail like a missing file: not cached, reported by the manager.
    EXPECT_EQ(mgr->Get("none.gnd"), nullptr);
    EXPECT_EQ(mgr->Get("none.rsw"), nullptr);
    EXPECT_EQ(mgr->Get("none.rsm"), nullptr);
    std::vector<uint8_t> cut = GatFixture::Flat(4, 4).Build();
    // One missing byte is enough for a .gat to be refused, unlike a world file, which loads what
    // it holds.
    cut.resize(cut.size() - 1);
    dir.Write("data/short.gat", WorldFileText(cut));
    EXPECT_EQ(mgr->Get("short.gat"), nullptr);
}

}  // namespace

#include "3dlib/texture.h"

namespace {

TEST_F(WorldResourcesLoadTest, ModelNodesHoldTheirTextures) {
    platform::RecordingMessageBoxes boxes;
    // Must exist before Parse, which fetches the node textures through it.
    ASSERT_TRUE(CTexMgr::CreateInstance());
    {
        // The inner block ends the model's life before the texture manager is destroyed, since its
        // nodes hold textures from that manager.
        Rsm2Fixture f = Rsm2Fixture::Triangle(3);
        f.nodes[0].textureNames = {"wall.bmp", "floor.bmp"};
        C3dModelResV2 model;
        ASSERT_TRUE(model.Parse(f.Build()));
        const C3dNodeRes& node = *model.nodes[0];
        ASSERT_EQ(node.textures.size(), 2u);
        // No image file was written, so a texture object is expected even for a missing picture.
        EXPECT_NE(node.textures[0], nullptr);
        EXPECT_EQ(node.textures[0], g_texMgr->GetTexture("wall.bmp", false, false));
        // Each node takes one use; giving it back lets the manager drop the texture.
        EXPECT_EQ(node.textures[0]->AddRef(), 2);
        node.textures[0]->Release();
        model.Reset();
    }
    CTexMgr::DestroyInstance();
}

}  // namespace
