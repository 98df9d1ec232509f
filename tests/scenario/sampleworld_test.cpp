// The sample world read back through the client's own loaders: what
// makesampledata writes must carry a new user from the login window to
// standing on the sample map, with nothing the client reports missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/programlinks.h"
#include "support/buildpaths.h"
#include "support/message_ids.h"
#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/tipboxmgr.h"
#include "clientdata/towninfomgr.h"
#include "clientdata/partybooking.h"
#include "contents/achievement/achievementmgr.h"
#include "contents/signboard/signboardmgr.h"
#include "contents/signboard/signboardobjects.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "platform/messagebox.h"
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "resource/actres.h"
#include "resource/attr.h"
#include "resource/bitmapres.h"
#include "resource/ezeffectres.h"
#include "resource/gndres.h"
#include "resource/imfres.h"
#include "resource/modelres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "resource/wave.h"
#include "resource/worldres.h"
#include "support/clientinfo_reset.h"
#include "support/fresh_resources.h"
#include "effect/ez2streffect.h"
#include "support/sample_setup.h"
#include "support/sampleworld.h"
#include "support/temp_dir.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/agencycontrols.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uilcashwnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uiserachstoreinfownd.h"
#include "ui/windows/uiselectcartwnd.h"
#include "ui/windows/uivumalwnds.h"
#include "ui/windows/uiseekpartywnd.h"

namespace {

class SampleWorldTest : public ::testing::Test {
protected:
    // The sample world is written once for the suite: its tests only read it,
    // and writing it takes seconds.
    static void SetUpTestSuite() {
        world_ = std::make_unique<TempDir>();
        writeError_.clear();
        if (!sample::WriteSampleWorld(world_->Path(), kPort, &writeError_) && writeError_.empty())
            writeError_ = "the sample world was not written";
    }
    static void TearDownTestSuite() { world_.reset(); }

    void SetUp() override {
        ASSERT_EQ(writeError_, "");
        cwd_ = std::make_unique<ScopedWorkingDir>(world_->Path());
        ASSERT_TRUE(MakeFreshResourceManager());
        ASSERT_TRUE(CFileMgr::Instance().AddPak("data.vrf"));
    }
    void TearDown() override {
        ResetClientInfoSettings();
        CResMgr::DestroyInstance();
        CFileMgr::Instance().RemoveAllPaks();
    }

    // The ids among these whose text in the sample's message table is still
    // a placeholder, each followed by a space; empty when every one is written.
    static std::string PlaceholderTexts(const std::vector<int32_t>& ids) {
        LoadMsgStringTable();
        std::string placeholders;
        for (int32_t id : ids)
            if (sample::IsPlaceholderText(MsgStr(id))) placeholders += std::to_string(id) + " ";
        return placeholders;
    }
    // The sample's texts put away again: the next tests read none of them.
    static void ForgetSampleTexts() {
        CFileMgr::Instance().RemoveAllPaks();
        LoadMsgStringTable();
    }

    template <typename T>
    T* Load(const std::string& name) {
        return dynamic_cast<T*>(InstanceCResMgr()->Get(name.c_str()));
    }
    // The pictures among these that do not load from the folder, each
    // followed by a space; empty when every one loads.
    std::string MissingPictures(const std::string& folder, const std::vector<std::string>& names) {
        std::string missing;
        for (const std::string& name : names)
            if (!Load<CBitmapRes>(folder + name)) missing += name + " ";
        return missing;
    }

    static constexpr uint16_t kPort = 17345;
    static inline std::unique_ptr<TempDir> world_;
    static inline std::string writeError_;
    std::unique_ptr<ScopedWorkingDir> cwd_;
    platform::RecordingMessageBoxes boxes;
};

// "인간족\몸통\<sex>\초보자_<sex>" and "인간족\머리통\<sex>\2_<sex>" (남 male, 여 female).
const std::string kHuman = "sprite\\\xc0\xce\xb0\xa3\xc1\xb7\\";
const std::string kNovice = "\xc3\xca\xba\xb8\xc0\xda_";
const char* const kSexes[] = {"\xb3\xb2", "\xbf\xa9"};

}  // namespace

TEST_F(SampleWorldTest, TheConfigurationPointsAtTheLoopbackServerOnTheGivenPort) {
    LoadClientInfo("sclientinfo.xml");
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_NE(g_loginAddress, nullptr);
    ASSERT_NE(g_loginPort, nullptr);
    EXPECT_STREQ(g_loginAddress, sample::kHost);
    EXPECT_EQ(std::string(g_loginPort), std::to_string(kPort));
    EXPECT_TRUE(g_hideAccountList);
}

// Both players' bodies and heads hold the eight directions of standing,
// walking, sitting and attacking, with a picture behind the clip each draws
// (the head its second), and the body's layer positions cover every action.
TEST_F(SampleWorldTest, BothPlayersHaveEveryDirectionOfTheRoadsActions) {
    for (const char* sex : kSexes) {
        const std::string body = kHuman + "\xb8\xf6\xc5\xeb\\" + sex + "\\" + kNovice + sex;
        const std::string head = kHuman + "\xb8\xd3\xb8\xae\xc5\xeb\\" + sex + "\\2_" + sex;
        for (const std::string& name : {body, head}) {
            SCOPED_TRACE(name);
            // A head's picture is the second clip of its motions, a body's the first.
            const size_t clip = name == head ? 1 : 0;
            auto* spr = Load<CSprRes>(name + ".spr");
            auto* act = Load<CActRes>(name + ".act");
            ASSERT_NE(spr, nullptr);
            ASSERT_NE(act, nullptr);
            const int pictures = spr->m_paletteImageCount;
            EXPECT_GT(pictures, 0);
            // stand 0, walk 1, sit 2, attack 5; eight directions each.
            for (int kind : {0, 1, 2, 5}) {
                for (int direction = 0; direction < 8; ++direction) {
                    const uint32_t action = static_cast<uint32_t>(kind * 8 + direction);
                    ASSERT_GE(act->GetMotionCount(action), kind == 1 ? 2 : 1) << action;
                    for (int m = 0; m < act->GetMotionCount(action); ++m) {
                        const CMotion& motion = act->GetMotion(action, static_cast<uint32_t>(m));
                        ASSERT_EQ(motion.m_sprClips.size(), clip + 1);
                        EXPECT_GE(motion.m_sprClips[clip].sprIndex, 0);
                        EXPECT_LT(motion.m_sprClips[clip].sprIndex, pictures);
                        EXPECT_EQ(motion.m_attachInfo.size(), 1u);
                    }
                }
            }
        }
        auto* imf = Load<CImfRes>(std::string("imf\\") + kNovice + sex + ".imf");
        ASSERT_NE(imf, nullptr);
        EXPECT_EQ(imf->GetLayerByPriority(1, 5 * 8, 0), 1);
        // The body palette a worn tunic dyes the clothes with ("몸\초보자_<sex>_<n>.pal").
        auto* dyed = Load<CPaletteRes>("palette\\\xb8\xf6\\" + kNovice + sex + "_" +
                                       std::to_string(sample::kWornTunicPalette) + ".pal");
        ASSERT_NE(dyed, nullptr);
        const uint8_t* raw = dyed->m_rawPalette;
        bool hasDye = false;
        for (size_t i = 0; i < sizeof dyed->m_rawPalette; i += 4)
            hasDye = hasDye || static_cast<uint32_t>(raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2]) == sample::kWornTunic;
        EXPECT_TRUE(hasDye);
    }
}

// Each headgear of the sample, for both sexes, follows its wearer's head:
// as many motions as the head in every action, its picture in the first clip
// tied on by an attach point of the head's kind; only glasses turned away
// from the viewer show nothing.
TEST_F(SampleWorldTest, EveryHeadgearMovesWithTheHeadInEveryDirection) {
    const std::string folder = "sprite\\\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\";  // the headgear folder
    for (const char* sex : kSexes) {
        auto* head = Load<CActRes>(kHuman + "\xb8\xd3\xb8\xae\xc5\xeb\\" + sex + "\\2_" + sex + ".act");
        ASSERT_NE(head, nullptr);
        for (const char* name : {sample::kCapName, sample::kGlassesName, sample::kFlowerBandName}) {
            const std::string path = folder + sex + "\\" + sex + name;
            SCOPED_TRACE(path);
            auto* spr = Load<CSprRes>(path + ".spr");
            auto* act = Load<CActRes>(path + ".act");
            ASSERT_NE(spr, nullptr);
            ASSERT_NE(act, nullptr);
            ASSERT_EQ(act->m_actions.size(), head->m_actions.size());
            for (uint32_t action = 0; action < act->m_actions.size(); ++action) {
                ASSERT_EQ(act->GetMotionCount(action), head->GetMotionCount(action)) << action;
                const int direction = static_cast<int>(action % 8);
                const bool hidden = std::string(name) == sample::kGlassesName && direction >= 3 && direction <= 5;
                for (int m = 0; m < act->GetMotionCount(action); ++m) {
                    const CMotion& motion = act->GetMotion(action, static_cast<uint32_t>(m));
                    const CMotion& headMotion = head->GetMotion(action, static_cast<uint32_t>(m));
                    ASSERT_FALSE(motion.m_sprClips.empty());
                    ASSERT_EQ(motion.m_attachInfo.size(), 1u);
                    EXPECT_EQ(motion.m_attachInfo[0].attribute, headMotion.m_attachInfo[0].attribute);
                    if (hidden) {
                        EXPECT_EQ(motion.m_sprClips[0].sprIndex, -1) << action;
                    } else {
                        EXPECT_GE(motion.m_sprClips[0].sprIndex, 0) << action;
                        EXPECT_LT(motion.m_sprClips[0].sprIndex, spr->m_paletteImageCount) << action;
                    }
                }
            }
        }
    }
}

TEST_F(SampleWorldTest, TheMonsterTheNpcAndTheSharedSpritesLoad) {
    const std::vector<std::string> names = {
        "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\" + std::string(sample::kMonsterSprite),  // the monster folder
        "sprite\\npc\\" + std::string(sample::kNpcSprite), "sprite\\npc\\zadiro", "sprite\\shadow",
        "sprite\\cursors", "sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda"};  // the damage digits
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto* act = Load<CActRes>(name + ".act");
        ASSERT_NE(act, nullptr);
        EXPECT_GE(act->GetMotionCount(0), 1);
        EXPECT_NE(Load<CSprRes>(name + ".spr"), nullptr);
    }
}

// The field: 40 x 40 attribute cells with the pond blocked and sunk under
// the water, the ground with its texture and the models of the world file;
// and the cove its portal leads to.
TEST_F(SampleWorldTest, BothMapsLoadWithTheirWaterModelsAndPortals) {
    const std::string map = sample::kMapName;
    auto* world = Load<C3dWorldRes>(map + ".rsw");
    ASSERT_NE(world, nullptr);
    auto* attr = Load<C3dAttr>(map + ".gat");
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->width, sample::kMapWidth);
    EXPECT_EQ(attr->height, sample::kMapHeight);
    EXPECT_TRUE(attr->IsWalkable(sample::kStartX, sample::kStartY));
    EXPECT_FALSE(attr->IsWalkable(8, 8));
    EXPECT_GT(attr->GetCell(8, 8)->height[0], world->waterLevel);  // heights grow downwards
    EXPECT_LT(attr->GetCell(sample::kStartX, sample::kStartY)->height[0], world->waterLevel);
    auto* ground = Load<CGndRes>(map + ".gnd");
    ASSERT_NE(ground, nullptr);
    ASSERT_FALSE(ground->textureNames.empty());
    EXPECT_NE(Load<CBitmapRes>("texture\\" + ground->textureNames[0]), nullptr);
    // The hut, the pillar and the two pillars beside the portal: each
    // stands in the middle of a cell that a character cannot walk onto, so
    // that it walks around them; the portal's cell between the pillars and
    // the hut's neighbours stay open.
    ASSERT_EQ(world->models.size(), 4u);
    const auto cellOf = [](const CRswModel& model, int width, int height) {
        return std::pair{static_cast<int>(std::floor(model.position.x / 5.0f + width / 2.0f)),
                         static_cast<int>(std::floor(model.position.z / 5.0f + height / 2.0f))};
    };
    for (const auto& model : world->models) {
        SCOPED_TRACE(model->modelFileName);
        EXPECT_NE(Load<C3dModelRes>("model\\" + model->modelFileName), nullptr);
        const auto [x, y] = cellOf(*model, sample::kMapWidth, sample::kMapHeight);
        EXPECT_FLOAT_EQ(model->position.x, (x - sample::kMapWidth / 2.0f) * 5.0f + 2.5f) << "in the cell's middle";
        EXPECT_FALSE(attr->IsWalkable(x, y)) << x << "," << y;
    }
    const auto hut = std::find_if(world->models.begin(), world->models.end(),
                                  [](const auto& model) { return model->modelFileName == "sample\\hut.rsm"; });
    ASSERT_NE(hut, world->models.end());
    const auto [hutX, hutY] = cellOf(**hut, sample::kMapWidth, sample::kMapHeight);
    for (const auto& [dx, dy, walkable] : {std::tuple{1, 1, false}, std::tuple{-1, 0, false}, std::tuple{2, 0, true},
                                           std::tuple{0, -2, true}})
        EXPECT_EQ(attr->IsWalkable(hutX + dx, hutY + dy), walkable) << dx << "," << dy;
    EXPECT_TRUE(attr->IsWalkable(sample::kFieldPortalX, sample::kFieldPortalY));
    EXPECT_TRUE(attr->IsWalkable(sample::kMonsterX, sample::kMonsterY));

    // The cove the field's portal leads to: its own smaller ground, walkable
    // from the arrival cell to the portal, the sea along its northern edge.
    const std::string cove = sample::kCoveMapName;
    auto* coveWorld = Load<C3dWorldRes>(cove + ".rsw");
    ASSERT_NE(coveWorld, nullptr);
    auto* coveAttr = Load<C3dAttr>(cove + ".gat");
    ASSERT_NE(coveAttr, nullptr);
    EXPECT_EQ(coveAttr->width, sample::kCoveWidth);
    EXPECT_EQ(coveAttr->height, sample::kCoveHeight);
    EXPECT_TRUE(coveAttr->IsWalkable(sample::kCoveArrivalX, sample::kCoveArrivalY));
    for (int y = sample::kCovePortalY - 3; y <= sample::kCovePortalY + 3; ++y)
        EXPECT_TRUE(coveAttr->IsWalkable(sample::kCovePortalX, y)) << y;
    EXPECT_FALSE(coveAttr->IsWalkable(sample::kCovePortalX, sample::kCoveHeight - 1));
    auto* coveGround = Load<CGndRes>(cove + ".gnd");
    ASSERT_NE(coveGround, nullptr);
    ASSERT_FALSE(coveGround->textureNames.empty());
    EXPECT_NE(Load<CBitmapRes>("texture\\" + coveGround->textureNames[0]), nullptr);
    ASSERT_EQ(coveWorld->models.size(), 2u);
    for (const auto& model : coveWorld->models) {
        const auto [x, y] = cellOf(*model, sample::kCoveWidth, sample::kCoveHeight);
        EXPECT_FALSE(coveAttr->IsWalkable(x, y)) << "a cove pillar's cell " << x << "," << y;
        EXPECT_EQ(y, sample::kCovePortalY);
    }
    EXPECT_NE(Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "map\\" + cove + ".bmp"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// Each map's mini-map picture is drawn by the mini-map window at its own
// size into a 512 x 512 area, whose marks are placed for a picture that
// fills it: each picture is that size, and the portal's cell is where the
// window places the portal's mark.
TEST_F(SampleWorldTest, EachMiniMapPictureFillsTheMiniMapsArea) {
    const struct {
        std::string map;
        int width, height, portalX, portalY;
    } maps[] = {{sample::kMapName, sample::kMapWidth, sample::kMapHeight, sample::kFieldPortalX, sample::kFieldPortalY},
                {sample::kCoveMapName, sample::kCoveWidth, sample::kCoveHeight, sample::kCovePortalX,
                 sample::kCovePortalY}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.map);
        auto* picture = Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "map\\" + m.map + ".bmp");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->m_width, 512);
        EXPECT_EQ(picture->m_height, 512);
        // The window's mapping (the area's own corner taken off): x grows
        // right, y up from the bottom edge, 512 / side pixels a cell.
        const float scale = 512.0f / static_cast<float>(std::max(m.width, m.height));
        const int px = static_cast<int>((static_cast<float>(m.portalX) + 0.5f) * scale);
        const int py = static_cast<int>(512.0f - (static_cast<float>(m.portalY) + 0.5f) * scale);
        EXPECT_EQ(picture->GetPixel(px, py) & 0xFFFFFFu, 0xC040E0u) << px << ", " << py;
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The map effect near the entry cell and the file it plays by default.
TEST_F(SampleWorldTest, TheMapsPotionGlowAndItsFileLoad) {
    auto* world = Load<C3dWorldRes>(std::string(sample::kMapName) + ".rsw");
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->effects.size(), 3u);
    EXPECT_EQ(world->effects[0]->effectId, kMapStrEffectId);
    EXPECT_FLOAT_EQ(world->effects[0]->position.x, (sample::kGlowCellX - sample::kMapWidth / 2.0f) * 5.0f + 2.5f);
    // The smoke column and the magic floor off the road, and their pictures.
    EXPECT_EQ(world->effects[1]->effectId, 974);
    EXPECT_FLOAT_EQ(world->effects[1]->position.x, (sample::kSmokeCellX - sample::kMapWidth / 2.0f) * 5.0f + 2.5f);
    EXPECT_EQ(world->effects[2]->effectId, 1025);
    for (const char* picture : {"texture\\smoke2.bmp", "texture\\effect\\hero_011.tga", "texture\\effect\\hero_003.tga",
                                "texture\\effect\\cloud11.tga"})
        EXPECT_NE(Load<CBitmapRes>(picture), nullptr) << picture;
    auto* glow = Load<CEZeffectRes>(kDefaultMapStrFile);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->m_layerCount, 2);
    EXPECT_EQ(glow->m_maxKey, 64);
    ASSERT_EQ(glow->m_layers[1].aniKeys.size(), 3u);
    EXPECT_NE(Load<CBitmapRes>(std::string("texture\\effect\\") + sample::kSampleGlowTexture + ".bmp"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The flash the sample's scripts show on what the striking skill hits (the
// classic effect's own animation file and its picture), and the pictures of
// the casting glow every skill shows on its user.
TEST_F(SampleWorldTest, TheStrikingSkillsFlashAndTheCastingGlowLoad) {
    for (const char* name : {"alpha_down.tga", "alpha_center.tga", "lens1.tga", "lens2.tga", "magic_red.tga",
                             sample::kSampleStrikeStarTexture})
        EXPECT_NE(Load<CBitmapRes>(std::string("texture\\effect\\") + name), nullptr) << name;
    EXPECT_EQ(CTevEffect::GetStrFileName(sample::kSampleStrikeEffect), sample::kSampleStrikeEffectFile);
    auto* flash = Load<CEZeffectRes>(sample::kSampleStrikeEffectFile);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->m_layerCount, 2);
    EXPECT_EQ(flash->m_maxKey, 24);
    EXPECT_NE(Load<CBitmapRes>(std::string("texture\\effect\\") + sample::kSampleStrikeFlashTexture + ".bmp"),
              nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The pictures of the login, server and character windows are there.
TEST_F(SampleWorldTest, TheLoginAndCharacterWindowPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    for (const char* name :
         {"login_interface\\login_bg.bmp", "login_interface\\bg_login.tga", "login_interface\\bt_start_normal.bmp",
          "login_interface\\checkbox_on.bmp", "win_msgbox.bmp", "btn_ok.bmp", "btn_cancel_b.bmp",
          "select_character_ver3\\bg_back1.tga", "select_character_ver3\\img_slot_normal.bmp",
          "select_character_ver3\\bt_gameStart_off.bmp", "basic_interface\\dialscr_up.bmp",
          "basic_interface\\dialscr_down.bmp"}) {
        EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    }
    EXPECT_NE(Load<CBitmapRes>("texture\\scr_logo.bmp"), nullptr);  // the screenshots' mark
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

TEST_F(SampleWorldTest, EveryPictureOfTheCharacterMakingWindowLoads) {
    const std::string folder = std::string("texture\\") + kUIFolder + "make_character_ver2\\";
    std::vector<std::string> names = {
        "bg_makeBg.bmp",          "bt_close_normal.bmp",       "bt_close_over.bmp",        "bt_close_press.bmp",
        "bt_make_normal.bmp",     "bt_make_over.bmp",          "bt_make_press.bmp",        "img_human_off.bmp",
        "img_human_on.bmp",       "img_doram_off.bmp",         "img_doram_on.bmp",         "img_doram_comingSoon.bmp",
        "bt_male_on.bmp",         "bt_male_off.bmp",           "bt_male_over.bmp",         "bt_male_press.bmp",
        "bt_female_on.bmp",       "bt_female_off.bmp",         "bt_female_over.bmp",       "bt_female_press.bmp",
        "bt_leftTurn_normal.bmp", "bt_leftTurn_over.bmp",      "bt_leftTurn_press.bmp",    "bt_rightTurn_normal.bmp",
        "bt_rightTurn_over.bmp",  "bt_rightTurn_press.bmp",    "bt_hairStyle_normal.bmp",  "bt_hairStyle_over.bmp",
        "bt_hairStyle_select.bmp", "img_hairStyle_none.bmp"};
    // The backdrop behind it; every hair style a race offers (23 human, 6 Doram).
    EXPECT_NE(Load<CBitmapRes>(folder + "bg_back2.tga"), nullptr);
    const struct {
        const char* format;
        int count;
    } numbered[] = {{"img_hairStyle%02d.bmp", 23},          {"img_hairStyle_girl%02d.bmp", 23},
                    {"img_hairStyle_doramBoy%02d.bmp", 6},  {"img_hairStyle_doramGirl%02d.bmp", 6},
                    {"color%02d_off.bmp", 9},               {"color%02d_over.bmp", 9},
                    {"color%02d_on.bmp", 9}};
    for (const auto& set : numbered) {
        for (int i = 1; i <= set.count; ++i) {
            char name[48];
            std::snprintf(name, sizeof name, set.format, i);
            names.emplace_back(name);
        }
    }
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(folder + name), nullptr) << name;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
    // Its title, race texts, labels, captions and tool tips.
    EXPECT_EQ(PlaceholderTexts({3355, 3016, 3018, 3020, 3021, 3345, 3351, 3346, 3347, 2174, 2175}), "");
    ForgetSampleTexts();
}

// The texts met off the road: a whisper's partner away or refusing, a chat
// room's kind before its title, a quest reward's count.
TEST_F(SampleWorldTest, TheWhisperResultsRoomTitlesAndRewardCountsHaveTexts) {
    EXPECT_EQ(PlaceholderTexts({148, 149, 150, 89, 90, 182}), "");
    ForgetSampleTexts();
}

// The sample server's items: each icon, the sprite the pointer carries while
// it is dragged, and the pieces of the item windows and the count box.
TEST_F(SampleWorldTest, TheItemPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    // "아이템\" (the item sprite folder)
    const std::string sprites = "sprite\\\xbe\xc6\xc0\xcc\xc5\xdb\\";
    for (const char* resource : {sample::kPotionResource, sample::kSwordResource, sample::kTunicResource,
                                 sample::kRingUnknownResource, sample::kRingResource}) {
        SCOPED_TRACE(resource);
        EXPECT_NE(Load<CBitmapRes>(ui + "item\\" + resource + ".bmp"), nullptr);
        auto* act = Load<CActRes>(sprites + resource + ".act");
        ASSERT_NE(act, nullptr);
        EXPECT_GE(act->GetMotionCount(0), 1);
        EXPECT_NE(Load<CSprRes>(sprites + resource + ".spr"), nullptr);
    }
    for (const char* name : {"basic_interface\\itemwin_mid.bmp", "basic_interface\\new_item.bmp",
                             "basic_interface\\sys_close_off.bmp", "basic_interface\\sys_mini_on.bmp",
                             "basic_interface\\btn_out_left.bmp", "basic_interface\\btn_over_mid.bmp",
                             "basic_interface\\btn_press_right.bmp", "sysbox_lu.bmp", "sysbox_rd.bmp"})
        EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    // The inventory's and the cart's pictures.
    for (const char* name :
         {"basic_interface\\itemwin_left.bmp", "basic_interface\\itemwin_right.bmp", "btn_resize.bmp", "btn_ok.bmp",
          "inventory\\item_drop_lock_on.bmp", "inventory\\item_drop_lock_off.bmp", "inventory\\item_compare_on.bmp",
          "inventory\\item_compare_off.bmp", "inventory\\icon_num.bmp", "inventory\\icon_weight.bmp",
          "inventory\\bt_itemDeal_lock_on.bmp", "inventory\\bt_itemDeal_lock_on_over.bmp",
          "inventory\\bt_itemDeal_lock_on_press.bmp", "inventory\\bt_itemDeal_lock_off.bmp",
          "inventory\\bt_itemDeal_lock_over.bmp", "inventory\\bt_itemDeal_lock_press.bmp", "inventory\\bt_sort.bmp",
          "inventory\\bt_sort_over.bmp", "inventory\\bt_sort_press.bmp", "inventory\\bt_close.bmp",
          "inventory\\popup_itemDeal_lock.bmp", "inventory\\itemwin_mid_lock.bmp", "inventory\\itemwin_new_lock.bmp",
          "swap_equipment\\bg_change.bmp", "swap_equipment\\ico_change.bmp"})
        EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The barter market the NPC opens: the item window's sides and cells, the
// grip, the buy and cancel buttons, and every title, balloon and refusal.
TEST_F(SampleWorldTest, TheBarterMarketsPicturesAndTextsAreThere) {
    std::string missing;
    const std::string ui = std::string("texture\\") + kUIFolder;
    for (const std::string name :
         {"basic_interface\\itemwin_left.bmp", "basic_interface\\itemwin_right.bmp", "basic_interface\\itemwin_mid.bmp",
          "btn_resize.bmp", "btn_buy.bmp", "btn_buy_a.bmp", "btn_buy_b.bmp", "btn_cancel.bmp", "btn_cancel_a.bmp",
          "btn_cancel_b.bmp"})
        if (!Load<CBitmapRes>(ui + name)) missing += name + " ";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(PlaceholderTexts({186, 3689, 3553, 3699, 3554, 3556, 3557, 3567, 3568, 3569, 3665, 3691, 3692, 55, 56,
                                119, 807, 1704}), "");
    ForgetSampleTexts();
}

// The players' shops: the set-up, mirror, own-shop, browsed-shop and pick
// windows' pictures, the sale's ring, and every title, question and refusal.
TEST_F(SampleWorldTest, ThePlayerShopsPicturesSoundAndTextsAreThere) {
    std::string missing;
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> pictures = {"basic_interface\\bt_shopinfo.bmp", "basic_interface\\itemwin_left.bmp",
                                         "basic_interface\\itemwin_right.bmp", "checkbox_0.bmp", "checkbox_1.bmp",
                                         "btn_resize.bmp"};
    for (const char* stem : {"btn_ok", "btn_cancel", "btn_buy", "btn_sell", "btn_close"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) pictures.push_back(std::string(stem) + look);
    for (const std::string& name : pictures)
        if (!Load<CBitmapRes>(ui + name)) missing += name + " ";
    if (!Load<CWave>("effect\\ef_steal.wav")) missing += "effect\\ef_steal.wav";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(PlaceholderTexts({14, 224, 225, 226, 227, 228, 231, 232, 282, 311, 369, 587, 602, 603, 604, 694, 1705,
                                1706, 1720, 1721, 1722, 1723, 1724, 1725, 1726, 1727, 1728, 1729, 1732, 1733, 1734,
                                1735, 1736, 1737, 1738, 1739, 1740, 1870, 2326, 2327, 2328, 2329, 2467, 2473, 2474,
                                2475, 2476, 2477, 2478, 2479, 2494, 2639, 2642, 2698, 2756, 2757, 2915, 2925, 2926,
                                2927, 2930, 3222, 3223, 3224, 3229, 3237, 3637, 3638, 3683}), "");
    ForgetSampleTexts();
}

// The game screen's own pictures: the basic information panel with its HP
// and SP bars, the status window, the frame windows' close and fold buttons,
// the shortcut bar's row, the map's mini-map picture and the mini-map marks.
TEST_F(SampleWorldTest, TheGameScreensWindowsAndMiniMapPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {
        "basic_interface\\basewin_bg2.bmp",  "basic_interface\\titlebar_fix.bmp", "basic_interface\\statwin_bg.bmp",
        "basic_interface\\arw_right.bmp",    "basic_interface\\sys_close_off.bmp", "basic_interface\\sys_close_on.bmp",
        "basic_interface\\sys_mini_off.bmp", "basic_interface\\sys_mini_on.bmp",  "basic_interface\\gze_bg1.bmp",
        "Shortcut\\shortcut_frame.bmp",      "map\\map_arrow.bmp",                "map\\bossmonster.bmp",
        "basic_interface\\search_store.bmp", "map\\" + std::string(sample::kMapName) + ".bmp"};
    for (const char* colour : {"gzeblue", "gzered"})
        for (const char* end : {"_left.bmp", "_mid.bmp", "_right.bmp"})
            names.push_back(std::string("basic_interface\\") + colour + end);
    for (int side = 1; side <= 4; ++side) names.push_back("basic_interface\\quest_arrow" + std::to_string(side) + ".bmp");
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    // The mini-map picture keeps the map's proportions: the mini-map fits it
    // into its square by the larger side.
    if (auto* miniMap = Load<CBitmapRes>(ui + "map\\" + sample::kMapName + ".bmp")) {
        EXPECT_EQ(miniMap->m_width * sample::kMapHeight, miniMap->m_height * sample::kMapWidth);
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// Every cell of the colour chip a window asks lies inside the sample's chip:
// a cell outside it reads as pure red, which would fill list backgrounds,
// grids, tab strips and text views in red.
TEST_F(SampleWorldTest, TheColourChipHoldsEveryCellTheWindowsAsk) {
    auto* chip = Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "colorchip.bmp");
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(chip->m_pixels, nullptr);
    const std::pair<int, int> cells[] = {{2, 2},  {6, 1},  {6, 2},  {10, 2}, {14, 2}, {18, 2}, {22, 2}, {26, 2},
                                         {30, 2}, {2, 6},  {6, 6},  {10, 6}, {14, 6}, {20, 6}, {30, 6}, {0, 8}};
    for (const auto& [x, y] : cells) {
        ASSERT_LT(x, chip->m_width) << x << "," << y;
        ASSERT_LT(y, chip->m_height) << x << "," << y;
        const uint32_t colour = chip->m_pixels[static_cast<size_t>(y) * static_cast<size_t>(chip->m_width) + x] & 0xFFFFFFu;
        EXPECT_NE(colour, 0xFF0000u) << x << "," << y;
    }
    // The body stays white, and a selection shows on it.
    EXPECT_EQ(chip->m_pixels[2 * chip->m_width + 2] & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NE(chip->m_pixels[2 * chip->m_width + 6] & 0xFFFFFFu, 0xFFFFFFu);
}

// The character's notices and small dialogs: the level-up and quest icons,
// the check boxes, the dialogs' OK and Cancel buttons, the system box the
// item strip and the parameter strip are framed with and the pop-up menu's
// corners; their texts; the data script describes the sample's skills.
TEST_F(SampleWorldTest, TheTokenLoginsTimeOutAndRefusalBoxHasItsText) {
    EXPECT_EQ(PlaceholderTexts({3440}), "");
    ForgetSampleTexts();
}

TEST_F(SampleWorldTest, TheHudNoticesAndDialogsPicturesAndTextsAreThere) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"checkbox_0.bmp", "checkbox_1.bmp"};
    for (const char* stem : {"lv_up", "quest"})
        for (const char* look : {"_off.bmp", "_on.bmp"}) names.push_back(std::string("basic_interface\\") + stem + look);
    for (const char* stem : {"btn_ok", "btn_cancel"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) names.push_back(std::string(stem) + look);
    for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"})
        names.push_back(std::string("sysbox_") + piece + ".bmp");
    for (const char* corner : {"lu", "ld", "ru", "rd"})
        names.push_back(std::string("basic_interface\\sysboxs_") + corner + ".bmp");
    EXPECT_EQ(MissingPictures(ui, names), "");
    EXPECT_EQ(PlaceholderTexts({105, 153, 238, 269, 270, 581, 696, 3112, 3113, 3114, 3115, 3116, 3117, 3118, 3119, 3120,
                                3121, 3122, 3123, 3124, 3125, 3126, 3127}), "");
    ForgetSampleTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

TEST_F(SampleWorldTest, TheMenuBarAndShortcutSkillPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {std::string("item\\") + sample::kSampleSkillIdName + ".bmp",
                                      std::string("item\\") + sample::kSampleStrikeSkillIdName + ".bmp",
                                      "item\\am_berserkpitcher.bmp"};
    for (const char* stem : {"info", "skill", "item", "map", "party", "guild", "quest", "option", "booking",
                             "btn_battle_field"})
        for (const char* look : {"1.bmp", "2.bmp", "3.bmp"}) names.push_back(std::string("basic_interface\\") + stem + look);
    for (const char* look : {"1.bmp", "2.bmp", "3.bmp"}) names.push_back(std::string("replay_interface\\rec") + look);
    for (const std::string stem : {"navigation_interface\\btn_Navigation", "basic_interface\\btn_bank",
                                   "basic_interface\\btn_status"})
        for (const char* look : {"_a.bmp", "_b.bmp", "_c.bmp"}) names.push_back(stem + look);
    for (const std::string stem : {"basic_interface\\vumalsystem\\vessara\\mail", "QO_menu_icon\\achievement"})
        for (const char* look : {"_1.bmp", "_2.bmp", "_3.bmp"}) names.push_back(stem + look);
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The HUD bars' pictures and the slot machine; every picture the refining station draws in any
// state and frame, its sounds, and the pictures of the companion skill lists and the equipment preview.
TEST_F(SampleWorldTest, TheHudBarAndItemToolPicturesSoundsAndTheSlotMachineLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"Shortcut\\btn_plus_disable.bmp", "shortcut_1_bts.bmp", "shortcut_2_bts.bmp",
                                      "basic_interface\\quickslot.bmp", "btn_reset.bmp", "btn_reset_a.bmp",
                                      "btn_reset_b.bmp", "checkbox_0.bmp", "checkbox_1.bmp",
                                      "basic_interface\\arw_left.bmp", "basic_interface\\arw_right.bmp"};
    for (const char* button : {"minus", "plus"})
        for (const char* look : {"normal", "over", "press"})
            names.push_back(std::string("Shortcut\\btn_") + button + "_" + look + ".bmp");
    for (const char* stem : {"btn_start_", "btn_stop_", "btn_save_", "btn_setup_", "btn_close_", "btn_ListOn_",
                             "btn_ListOff_"})
        for (const char* look : {"a.bmp", "b.bmp"}) names.push_back(std::string("replay_interface\\") + stem + look);
    for (const char* guide : {"bg_shortcuts", "bt_keyboard", "bt_enter2", "bt_left", "bt_mid", "bt_right",
                              "bt_keysettings_normal", "bt_keysettings_over", "bt_keysettings_press"})
        names.push_back(std::string("hotkey_guide\\") + guide + ".bmp");
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    auto* reels = Load<CActRes>("collection_slotmachine.act");
    ASSERT_NE(reels, nullptr);
    EXPECT_EQ(reels->GetMotionCount(0), 10);
    EXPECT_EQ(reels->GetMotionCount(1), 10);
    EXPECT_NE(Load<CSprRes>("collection_slotmachine.spr"), nullptr);
    const std::string folder = std::string("texture\\") + kUIFolder + "refining_vessara\\";
    std::vector<std::string> refine = {"bt_refining_normal.bmp", "bt_refining_press.bmp", "bt_refining_disable.bmp",
                                      "slot_select_red.bmp", "ico_notice.bmp"};
    for (const char* kind : {"return", "again"})
        for (const char* result : {"success", "fail"})
            for (const char* look : {"_normal.bmp", "_press.bmp"})
                refine.push_back(std::string("bt_refining_") + kind + "_" + result + look);
    char name[64];
    const auto frames = [&](const char* format, int first, int count) {
        for (int frame = first; frame < count; ++frame) {
            std::snprintf(name, sizeof name, format, frame);
            refine.push_back(name);
        }
    };
    frames("slot_select_blue%d.bmp", 0, 5);
    frames("bg_refining_wait_%02d.bmp", 0, 4);
    for (const char* format : {"bg_refiningA_ready_%02d.bmp", "bg_refiningB_ready_%02d.bmp"}) frames(format, 0, 3);
    for (const char* format : {"bg_refiningA_process_%02d.bmp", "bg_refiningB_process_%02d.bmp"}) frames(format, 0, 9);
    frames("bg_refining_process_%02d.bmp", 9, 14);
    frames("bg_refining_success_%02d.bmp", 0, 17);
    frames("bg_refining_fail_%02d.bmp", 0, 20);
    for (const std::string& picture : refine) EXPECT_NE(Load<CBitmapRes>(folder + picture), nullptr) << picture;
    // The companion skill lists' and the equipment preview's pictures.
    std::vector<std::string> others = {"btn_use.bmp", "btn_use_a.bmp", "btn_use_b.bmp", "btn_close.bmp",
                                       "btn_close_a.bmp", "btn_close_b.bmp", "btn_resize.bmp",
                                       "equip_preview\\bg_mounting2.bmp"};
    for (const char* piece : {"skill_up_a", "skill_up_b", "skill_up_c", "arw_left", "arw_right", "titlebar_left2",
                              "titlebar_right2", "titlebar_mid2"})
        others.push_back(std::string("basic_interface\\") + piece + ".bmp");
    for (const char* side : {"l", "r"})
        for (const char* look : {"out", "over", "press"})
            others.push_back(std::string("equip_preview\\chr_arrow_rotate_") + side + "_" + look + ".bmp");
    for (const std::string& picture : others) EXPECT_NE(Load<CBitmapRes>(ui + picture), nullptr) << picture;
    for (const char* sound : {"bs_refine_1.wav", "bs_refine_2.wav", "bs_refine_success.wav", "bs_refine_failed.wav"})
        EXPECT_NE(Load<CWave>(std::string("effect\\refine\\") + sound), nullptr) << sound;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The battleground queues: the data script declares both sample queues, and
// every picture, sound and text of the entry, help, stand-by and call windows
// is there.
TEST_F(SampleWorldTest, TheEntryQueueScriptPicturesSoundsAndTextsAreThere) {
    EntryQueueMap().clear();
    {
        ScopedProgramScriptLinks links;
        CLuaBridge lua;
        lua.Init();
        ASSERT_TRUE(lua.LoadFile("Lua Files\\EntryQueue\\EntryQueueList", true, false));
        ASSERT_TRUE(lua.Call("ReadEntryQueueList", ""));
    }
    std::vector<std::string> pictures;
    std::vector<std::string> displays;
    for (const auto& [id, queue] : EntryQueueMap()) {
        pictures.push_back(std::string("battle_field\\") + queue->ImageName);
        displays.push_back(queue->DisplayName);
    }
    EXPECT_EQ(displays, (std::vector<std::string>{sample::kQueueFirstDisplay, sample::kQueueSecondDisplay}));
    EntryQueueMap().clear();
    for (const char* stem : {"battle_field\\apply_individual", "battle_field\\apply_party", "battle_field\\apply_guild",
                             "battle_field\\btn_help", "btn_ok", "btn_cancel", "cancel_waiting", "btn_close"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) pictures.push_back(std::string(stem) + look);
    std::string missing;
    for (const std::string& picture : pictures)
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + picture)) missing += picture + " ";
    for (const char* sound : {"se_btg_request.wav", "se_btg_ready.wav", "se_btg_forward.wav"})
        if (!Load<CWave>(sound)) missing += std::string(sound) + " ";
    EXPECT_EQ(missing, "");
    std::vector<int32_t> ids;
    for (int32_t id = 2099; id <= 2162; ++id) ids.push_back(id);
    ids.push_back(1539);
    EXPECT_EQ(PlaceholderTexts(ids), "");
    ForgetSampleTexts();
}

TEST_F(SampleWorldTest, ThePartyAndFriendsWindowAndMiniPartyPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    const std::string job = "vessaraparty\\icon_jobs_" + std::to_string(sample::kCharacterJob);
    std::vector<std::string> names = {job + ".bmp", job + "_die.bmp", "vessaraparty\\icon_jobs_4046.bmp",
                                      "btn_resize.bmp", "basic_interface\\grp_online.bmp",
                                      "basic_interface\\mesbtn_01_disable.bmp", "basic_interface\\mesbtn_03_disable.bmp"};
    for (const char* name : {"ico_partyCrown", "icon_party_on", "icon_party_me", "icon_party_off", "bg_partymember",
                             "img_friend1", "img_friend2", "btn_titlebar_maximum_out", "btn_titlebar_maximum_over",
                             "btn_titlebar_maximum_press"})
        names.push_back(std::string("vessaraparty\\") + name + ".bmp");
    for (const char* piece : {"left", "right", "mid"}) names.push_back(std::string("basic_interface\\mesbtn_") + piece + ".bmp");
    for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) {
        names.push_back(std::string("basic_interface\\mesbtn_partymaster_01") + look);
        for (int i = 1; i <= 10; ++i) names.push_back("basic_interface\\mesbtn_0" + std::to_string(i) + look);
    }
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    EXPECT_NE(Load<CBitmapRes>(ui + "vessaraparty\\img_partymini_bg.tga"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

TEST_F(SampleWorldTest, EveryPictureAndTextOfTheGuildWindowsIsThere) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"basic_interface\\grp_online.bmp", "guild\\guild_arrow_up.bmp",
                                      "guild\\guild_arrow_down.bmp", "checkbox_0.bmp", "checkbox_1.bmp",
                                      "btn_ok_dis.bmp", "basic_interface\\sysboxs_lu.bmp",
                                      "basic_interface\\sysboxs_ld.bmp", "basic_interface\\sysboxs_ru.bmp",
                                      "basic_interface\\sysboxs_rd.bmp"};
    for (const char* stem : {"btn_edit", "btn_disBand", "btn_send", "btn_ok", "btn_cancel", "btn_close", "btn_use",
                             "guild_helper\\btn_help", "guild_helper\\create_guild", "guild_helper\\btn_ok"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) names.push_back(std::string(stem) + look);
    for (const char* look : {"a", "b", "c"}) {
        names.push_back(std::string("basic_interface\\txtbox_btn_") + look + ".bmp");
        names.push_back(std::string("basic_interface\\skill_up_") + look + ".bmp");
    }
    // The sample guild's skills, drawn by their identifier names.
    for (const char* skill : {sample::kSampleGuildBannerSkillIdName, sample::kSampleGuildHallSkillIdName})
        names.push_back(std::string("item\\") + skill + ".bmp");
    EXPECT_EQ(MissingPictures(ui, names), "");
    EXPECT_EQ(PlaceholderTexts({328, 329, 330, 331, 332, 333, 335, 336, 338, 339, 340, 341, 342, 343, 344, 345, 351,
                                407, 408, 462, 503, 504, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516, 2499,
                                523, 524, 581, 2074, 2075, 2076, 2077, 2078, 2080, 2088, 2089, 2564, 2864, 2923, 2924,
                                3011, 3012, 3037, 3041, 3486, 3586, 3587, 3629, 3630, 3631, 3633, 3640}), "");
    ForgetSampleTexts();
    std::ifstream tips(world_->Path() / "GuildTip.txt");
    EXPECT_TRUE(tips.good()) << "the guild tip file";
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

TEST_F(SampleWorldTest, EveryPictureOfTheMailWindowsLoads) {
    const std::string folder = std::string("texture\\") + kUIFolder + kVumalPictureFolder;
    std::vector<std::string> names = {"bg_vumal_list.bmp", "bg_vumal_read.bmp", "bg_id_balloon.bmp", "bg_tax.bmp",
                                      "bg_weight.bmp", "img_notice.bmp", "checkbox_on.bmp", "checkbox_off.bmp",
                                      "checkbox_search_on.bmp", "checkbox_search_off.bmp",
                                      "icon_status_mail_received.bmp", "icon_status_mail_read.bmp",
                                      "icon_status_mail_returned.bmp", "icon_dude.bmp", "icon_item.bmp",
                                      "icon_dude_n_item.bmp", "shadow_item_on.bmp", "shadow_item_off.bmp",
                                      "scrollbar_arrow_upper.bmp", "scrollbar_arrow_down.bmp"};
    for (const char* stem : {"btn_listtab_empty", "btn_next", "btn_prev", "btn_refresh", "btn_search", "btn_write",
                             "btn_receive", "btn_confirm_id_empty"})
        for (const char* look : {"_out.bmp", "_over.bmp", "_press.bmp"}) names.push_back(std::string(stem) + look);
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(folder + name), nullptr) << name;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

TEST_F(SampleWorldTest, TheSessionMenusPinKeypadAndLoadingPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"win_msgbox1.bmp",          "btn_big_change_c.bmp", "loading00.jpg",
                                      "loading01.jpg",            "loading_airplane.jpg",
                                      "basic_interface\\2ndpassword_bg.bmp"};
    for (const std::string stem : {"esc_01", "esc_02", "esc_03", "esc_04", "esc_05", "esc_001", "esc_08", "esc_09",
                                   "esc_10"})
        for (const char* look : {"a", "b", "c"}) names.push_back(stem + look + ".bmp");
    for (const char* stem : {"btn_big_ok", "btn_big_change", "btn_big_next", "btn_big_cancel"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) names.push_back(stem + std::string(look));
    for (const std::string key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "reset"})
        for (const char* look : {"-a.bmp", "-b.bmp", "-c.bmp"}) names.push_back("basic_interface\\" + key + look);
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The world map, the strip over the mini-map and the tip box find every
// picture they load, and the managers' scripts beside the program give the
// sample map its name and facilities and the tip box its tips.
TEST_F(SampleWorldTest, TheWorldMapStripAndTipPicturesAndDataLoad) {
    const std::string ui = kUIFolder;
    std::vector<std::string> pictures = {
        "basic_interface\\world_close_off.bmp", "basic_interface\\world_close_on.bmp", "scroll0down.bmp",
        "scroll0up.bmp", "scroll0bar_mid.bmp", "basic_interface\\txtbox_btn_a.bmp", "basic_interface\\sysboxs_rd.bmp",
        "navigation_interface\\NaviSearch_A.bmp", "navigation_interface\\NaviSearch_B.bmp",
        "navigation_interface\\NaviSearch_C.bmp", std::string("worldview_interface\\") + sample::kSampleWorldPicture,
        "map\\" + std::string(sample::kMapName) + ".bmp", "tipbox\\" + std::string(sample::kSampleTipPicture) + ".bmp"};
    for (const char* name : {"wv_Select", "wv_End", "wv_face", "wv_face1", "wv_dunPos", "wv_dunSelect", "wv_Airf",
                             "wv_Airf2", "wv_Airf3", "wv_airplen32", "wv_SreachMap", "wv_SreachMob1", "wv_SreachMob5",
                             "wv_SreachNpc", "wv_SreachNpc_Mob3", "wv_SreachNoImage"})
        pictures.push_back(std::string("worldview_interface\\") + name + ".bmp");
    for (const char* name : {"object", "plus", "minus", "mini", "viewon"})
        for (int look = 1; look <= 3; ++look)
            pictures.push_back(std::string("minimap\\i_") + name + "_" + std::to_string(look) + ".bmp");
    for (const char* name : {"Information\\Store.bmp", "Information\\Inn.bmp", "Information\\warp.bmp", "minimap\\Quest.bmp"})
        pictures.push_back(name);
    for (const char* name :
         {"TipboxBG", "bg_tipbox", "btnbar_bottom", "img_loading", "img_NoSearchResults", "img_noImage",
          "btn_searchbar_normal", "btn_searchbar_over", "btn_searchbar_press", "btn_close_normal", "btn_close_over",
          "btn_close_press", "bt_arrowL_on", "bt_arrowL_off", "bt_arrowR_on", "bt_arrowR_off", "checkBox",
          "checkBox_check", "ico_effect1", "ico_effect6"})
        pictures.push_back(std::string("tipbox\\") + name + ".bmp");
    for (const std::string& name : pictures) EXPECT_NE(Load<CBitmapRes>("texture\\" + ui + name), nullptr) << name;
    for (const char* name : {"texture\\mapArrow_body.bmp", "texture\\mapArrow_head.bmp"})
        EXPECT_NE(Load<CBitmapRes>(name), nullptr) << name;
    EXPECT_NE(Load<CSprRes>("sprite\\npc\\4_f_zovid6.spr"), nullptr);
    EXPECT_NE(Load<CActRes>("sprite\\npc\\4_f_zovid6.act"), nullptr);

    const std::string map = std::string(sample::kMapName) + ".rsw";
    CMapInfoMgr names;
    ASSERT_TRUE(names.Load());
    EXPECT_EQ(names.GetMapDisplayName(map), sample::kSampleMapDisplayName);
    CTownInfoMgr towns;
    ASSERT_TRUE(towns.Load());
    EXPECT_EQ(towns.GetTownInfo(map, 0).name, sample::kSampleShopName);
    EXPECT_FALSE(towns.GetTownInfo(map, 1).icon.empty());
    CTipBoxMgr tips;
    ASSERT_TRUE(tips.Load());
    tips.SelectTip(1);
    EXPECT_EQ(tips.m_pictureKind, CTipBoxMgr::PICTURE_BITMAP);
    EXPECT_EQ(tips.CurrentTip().pages.size(), 2u);
    EXPECT_EQ(tips.CurrentTip().marks.size(), 2u);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The map's boards: the data scripts list one row of each kind on the sample
// map, and every picture and sprite those rows name loads. A suite of its
// own, so that it runs beside the others.
class SampleWorldBoardsTest : public SampleWorldTest {};

TEST_F(SampleWorldBoardsTest, TheMapsBoardsAndEveryPictureTheyShowLoad) {
    CLuaBridge lua;
    lua.Init();
    for (const char* script : {"Lua Files\\Common", "Lua Files\\SignBoardList_F", "Lua Files\\SignBoardList"})
        ASSERT_TRUE(lua.LoadFile(script, true, false)) << script;
    ASSERT_TRUE(CSignBoardMgr::CreateInstance());
    CSignBoardMgr& boards = *InstanceCSignBoardMgr();
    EXPECT_TRUE(boards.LoadSignBoardList(lua));
    std::vector<int32_t> kinds;
    for (const SignBoardEntry& entry : boards.GetEntries()) {
        EXPECT_EQ(entry.mapName, sample::kMapName);
        kinds.push_back(entry.kind);
        if (entry.kind == SignBoardEntry::KIND_ICON) {
            const std::string base = entry.image.substr(0, entry.image.find('.'));
            EXPECT_NE(Load<CSprRes>(base + ".spr"), nullptr) << base;
            EXPECT_NE(Load<CActRes>(base + ".act"), nullptr) << base;
        } else {
            EXPECT_NE(Load<CBitmapRes>(CSignBoardMgr::BoardImagePath(entry.image)), nullptr) << entry.image;
        }
        if (entry.kind == SignBoardEntry::KIND_SIGNBOARD) {
            EXPECT_EQ(entry.caption, sample::kSignBoardCaption);
            EXPECT_FALSE(sample::IsPlaceholderText(entry.caption));
        }
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_NE(Load<CBitmapRes>(CSignBoardWnd::kBackground), nullptr) << "signboard background";
    CSignBoardMgr::DestroyInstance();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The party finder's board and registration window: every picture they
// load and every text they show.
TEST_F(SampleWorldBoardsTest, ThePartyFinderWindowsPicturesAndTextsAreThere) {
    std::string missing;
    std::vector<std::string> names = {"basic_interface\\big_sys_close_off.bmp", "basic_interface\\big_sys_close_on.bmp",
                                      "basic_interface\\btn_close.bmp", "basic_interface\\btn_close_a.bmp",
                                      "basic_interface\\btn_close_b.bmp", "checkbox_0.bmp", "checkbox_1.bmp"};
    for (const char* name : {"btn_refresh.bmp", "btn_refresh_over.bmp", "btn_refresh_press.bmp",
                             "btn_refresh_disable.bmp", "btn_list_left.bmp", "btn_list_left_disable.bmp",
                             "btn_list_right.bmp", "btn_list_right_disable.bmp", "btn_dropdown_out.bmp",
                             "btn_dropdown_over.bmp", "btn_dropdown_press.bmp", "btn_search.bmp",
                             "btn_search_over.bmp", "btn_search_press.bmp", "btn_search_disable.bmp",
                             "btn_initialize.bmp", "btn_initialize_over.bmp", "btn_initialize_press.bmp",
                             "btn_initialize_disable.bmp"})
        names.push_back(std::string("UIadventurerAgency\\") + name);
    for (const std::string& name : names)
        if (!Load<CBitmapRes>(std::string(kUIFolder) + name)) missing += name + " ";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(PlaceholderTexts({3504, 3356, 3357, 3366, 3367, 3419, 3375, 3371, 3376, 3415, 408, 3369, 504, 3359, 3370,
                                3377, 3360, 3361, 3362, 3363, 3364, 3365, 3420, 3491, 3444, 3508, 3417, 3418, 3459,
                                3507, 3506, 3372, 3516}), "");
    ForgetSampleTexts();
}

// Every picture the menu icon bar loads, named from its own icon table, and
// the quest data script's quests with readable texts.
TEST_F(SampleWorldTest, EveryPictureOfTheMenuIconBarAndTheQuestScriptLoad) {
    const std::string folder = std::string("texture\\") + kUIFolder + "menu_icon\\";
    std::vector<std::string> names = {"bg_menu.tga"};
    for (const UIMenuIconWnd::IconEntry& icon : UIMenuIconWnd::IconTable()) {
        if (icon.cell < 0) continue;
        std::vector<std::string> stems = {icon.name};
        if (icon.id == 176) stems.push_back("status_doram");
        for (const std::string& stem : stems) {
            names.push_back("bt_" + stem + ".bmp");
            names.push_back("bt_" + stem + "_press.bmp");
            if (!icon.markable) continue;
            names.push_back("bt_" + stem + "_new.bmp");
            names.push_back("bt_" + stem + "_new_press.bmp");
        }
    }
    for (const char* header : {"", "new_", "close_"})
        for (const char* look : {"normal", "over", "press"}) names.push_back(std::string("bt_menu_") + header + look + ".bmp");
    for (const std::string& name : names) EXPECT_NE(Load<CBitmapRes>(folder + name), nullptr) << name;
    // The quest windows', their close buttons' and the small icons' pictures.
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> quest = {
        "basic_interface\\btn_close.bmp", "basic_interface\\btn_close_a.bmp", "basic_interface\\btn_close_b.bmp",
        "basic_interface\\vumalsystem\\vessara\\icon_noti_gotmail.bmp",
        "basic_interface\\roullette\\RoulletteIcon.bmp", "basic_interface\\LC_CashShop.bmp"};
    for (const char* name :
         {"bg_quest1.bmp", "bg_quest2.bmp", "bg_quest3.bmp", "bg_questList.bmp", "bg_questList_check.bmp",
          "bg_questList_press.bmp", "checkbox_on.bmp", "checkbox_off.bmp", "bt_check_on.bmp", "bt_check_off.bmp",
          "bt_lock_open.bmp", "bt_lock.bmp", "ico_nq.bmp", "ico_dq_01.bmp", "ico_ep_01.bmp", "ico_gq_01.bmp",
          "ico_ev_01.bmp", "bt_scrollbar_arrow_upper.bmp", "bt_scrollbar_arrow_down.bmp", "bt_scrollBar_up.bmp",
          "bt_scrollBar_down.bmp", "bg_questSub.bmp", "bg_questSub2.bmp", "img_zadiro.bmp", "img_line.bmp",
          "img_questIocn.bmp", "bg_quest01.bmp", "bg_quest02.bmp"})
        quest.push_back(std::string("vessa_questui\\") + name);
    for (const std::string& name : quest) EXPECT_NE(Load<CBitmapRes>(ui + name), nullptr) << name;

    CLuaBridge lua;
    lua.Init();
    ASSERT_TRUE(lua.LoadFile("Lua Files\\DataInfo\\QuestInfo_f", true, false));
    bool view = false;
    std::string title, icon, subtitle, sprite, map, info1, info2;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(lua.Call("GetOngoingQuestInfoByID", "d>bsssssssdd", 1001, &view, &title, &icon, &subtitle, &sprite,
                         &map, &info1, &info2, &x, &y));
    EXPECT_TRUE(view);
    EXPECT_FALSE(title.empty());
    EXPECT_FALSE(sample::IsPlaceholderText(title));
    EXPECT_EQ(map, sample::kMapName);
    EXPECT_EQ(sprite, sample::kNpcSprite);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The captcha, bot report and social posting windows: every picture they
// load and every message text they show is in the sample.
TEST_F(SampleWorldBoardsTest, TheAntiMacroAndPostingWindowsPicturesAndTextsAreThere) {
    std::string missing;
    for (const char* name : {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp", "btn_ok_dis.bmp", "btn_ok_c.bmp",
                             "btn_get.bmp", "btn_get_a.bmp", "btn_get_b.bmp", "btn_q_active.bmp",
                             "btn_q_active_a.bmp", "basic_interface\\que_close_on.bmp",
                             "basic_interface\\que_close_off.bmp", "sns\\btn_capture_normal.bmp",
                             "sns\\btn_capture_over.bmp", "sns\\btn_capture_press.bmp",
                             "sns\\btn_capturePart_normal.bmp", "sns\\btn_capturePart_over.bmp",
                             "sns\\btn_capturePart_press.bmp", "sns\\btn_send_normal.bmp", "sns\\btn_send_over.bmp",
                             "sns\\btn_send_press.bmp", "sns\\img_zadiro1.bmp", "sns\\img_zadiro2.bmp",
                             "sns\\ico_caution.bmp", "checkbox_0.bmp", "checkbox_1.bmp"})
        if (!Load<CBitmapRes>(std::string(kUIFolder) + name)) missing += std::string(name) + " ";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(PlaceholderTexts({2869, 2870, 2871, 2872, 2873, 2874, 2875, 2876, 2880, 2881, 2882, 2883, 2884, 2885,
                                2886, 2887, 2888, 2889, 2890, 2891, 2844, 2845, 2901, 2954, 2955, 2956, 2961, 3038,
                                3039, 3234, 3235}), "");
    ForgetSampleTexts();
}

// The roulette board, the clan information window, the guild storage log and
// the emotion windows: every picture and sprite they load, every text they
// show, and the emotion functions of the data scripts.
TEST_F(SampleWorldBoardsTest, TheRouletteClanStorageLogAndEmotionPicturesAndTextsAreThere) {
    std::string missing;
    std::vector<std::string> pictures = {"clan_system\\clan_emblem01.bmp", "clan_system\\clan_illust01.bmp",
                                         "illust\\\xc6\xea_voz.bmp", "basic_interface\\grp_online.bmp",
                                         "basic_interface\\in.bmp", "basic_interface\\out.bmp", "btn_view.bmp",
                                         "btn_view_a.bmp", "btn_view_b.bmp"};
    for (const char* name : {"roulletteBG.bmp", "stageArrow.bmp", "StartRoullette_a.bmp", "StartRoullette_b.bmp",
                             "GetWinPrize_a.bmp", "GetWinPrize_b.bmp", "RoulletteIcon.bmp"})
        pictures.push_back(std::string("basic_interface\\roullette\\") + name);
    for (const char* stem : {"stickon", "stickoff", "btn_close"})
        for (const char* look : {"", "_a", "_b"}) pictures.push_back(std::string("basic_interface\\") + stem + look + ".bmp");
    for (const std::string& name : pictures)
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + name)) missing += name + " ";
    for (const char* sprite : {"roullette\\Start", "roullette\\GetWinPrize", "roullette\\stageArrow",
                               "\xc0\xcc\xc6\xd1\xc6\xae\\emotion"})
        if (!Load<CSprRes>(std::string("sprite\\") + sprite + ".spr") ||
            !Load<CActRes>(std::string("sprite\\") + sprite + ".act"))
            missing += std::string(sprite) + " ";
    EXPECT_EQ(missing, "");
    auto* emotions = Load<CActRes>("sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\emotion.act");
    ASSERT_NE(emotions, nullptr);

    CLuaBridge lua;
    lua.Init();
    ASSERT_TRUE(lua.LoadFile("Lua Files\\Common", true, false));
    int32_t count = 0, action = -1;
    std::string text;
    ASSERT_TRUE(lua.Call("GetEmotionOrderListSize", ">d", &count));
    EXPECT_EQ(count, static_cast<int32_t>(emotions->m_actions.size())) << "one action for each emotion";
    ASSERT_TRUE(lua.Call("GetEmotionActionByWndIdx", "d>d", count - 1, &action));
    EXPECT_EQ(action, count - 1);
    ASSERT_TRUE(lua.Call("GetEmotionMsg", "d>s", 0, &text));
    EXPECT_EQ(text, "/hi");

    EXPECT_EQ(PlaceholderTexts({2600, 2632, 2633, 2634, 2635, 2636, 2637, 2638, 2640, 2641, 2683, 2684, 2693, 2700,
                                2355, 2356, 2357, 2358, 2359, 2360, 2362, 2363, 2364, 2538, 2539, 2540, 2541, 2542,
                                2543, 2544, 2545, 2546, 2547, 2548, 1816, 542, 574, 1053, 1054}), "");
    ForgetSampleTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The windows an NPC or a skill opens with a list or a picture: the cart
// choice's every look and its corners, the taming machine's reels with the
// frames it stops on, the lists' buttons and the sample skill's icon, and
// the titles these windows show.
TEST_F(SampleWorldTest, TheCartChoiceTamingMachineAndListWindowsPicturesAndTitlesAreThere) {
    std::string missing;
    for (int32_t type = 0; type <= UISelectCartWnd::kLastType; ++type) {
        const std::string stem = UISelectCartWnd::LookStem(type);
        if (!Load<CSprRes>(stem + ".spr") || !Load<CActRes>(stem + ".act"))
            missing += "cart " + std::to_string(type) + " ";
    }
    const std::string ui = std::string("texture\\") + kUIFolder;
    for (const std::string name : {"sysboxs_ld.bmp", "sysboxs_rd.bmp", "btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp",
                                   "btn_cancel.bmp", "btn_cancel_a.bmp", "btn_cancel_b.bmp"})
        if (!Load<CBitmapRes>(ui + name)) missing += name + " ";
    const std::string skillIcon = std::string("item\\") + sample::kSampleSkillIdName + ".bmp";
    if (!Load<CBitmapRes>(ui + skillIcon)) missing += skillIcon + " ";
    EXPECT_EQ(missing, "");
    ASSERT_NE(Load<CSprRes>(UIPetTamingDeceiveWnd::kSprite), nullptr);
    auto* reels = Load<CActRes>(UIPetTamingDeceiveWnd::kActions);
    ASSERT_NE(reels, nullptr);
    // Both actions reach the stop frames 7 (caught) and 3 (missed).
    for (uint32_t action : {0u, 1u}) EXPECT_GT(reels->GetMotionCount(action), 7) << action;
    EXPECT_EQ(PlaceholderTexts({212, 213, 218, 521, 522, 599, 659, 697}), "");
    ForgetSampleTexts();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The item information window of every sample item and the trade window.
TEST_F(SampleWorldTest, TheItemInformationAndTradeWindowsPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"basic_interface\\collection_bg.bmp", "btn_view.bmp", "btn_view_a.bmp",
                                      "btn_view_b.bmp", "empty_card_slot.bmp", "disable_card_slot.bmp",
                                      "sysbox_bg.bmp", "btn_resize.bmp", "basic_interface\\titlebar_fix2.bmp",
                                      "basic_interface\\exchange_bg2.bmp", "btn_ok_dis.bmp", "checkbox_0.bmp",
                                      "checkbox_1.bmp"};
    for (const char* resource : {sample::kPotionResource, sample::kSwordResource, sample::kTunicResource,
                                 sample::kRingUnknownResource, sample::kRingResource, sample::kLapineBoxResource})
        names.push_back(std::string("collection\\") + resource + ".bmp");
    for (const char* stem : {"btn_ok", "btn_exchange", "btn_cancel"})
        for (const char* look : {"", "_a", "_b"}) names.push_back(std::string(stem) + look + ".bmp");
    names.push_back("btn_exchange_dis.bmp");
    for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd", "bg"})
        names.push_back(std::string("basic_interface\\sysbox_comparison_") + piece + ".bmp");
    for (const char* name : {"collection_Comparison_bg.bmp", "comparison_empty_card_slot.bmp",
                             "comparison_disable_card_slot.bmp", "btn_comparison_resize.bmp", "btn_off.bmp",
                             "btn_items_off.bmp", "btn_items_on.bmp", "item_invert.bmp", "equipwin_bg.bmp",
                             "equipwin_bg2.bmp", "equipwin_special.bmp"})
        names.push_back(std::string("basic_interface\\") + name);
    std::string missing;
    for (const std::string& name : names)
        if (!Load<CBitmapRes>(ui + name)) missing += name + " ";
    // The quest's hunted monster in the monster display.
    const std::string hunted = std::string("npc\\") + sample::kMonsterSprite;
    if (!Load<CSprRes>(hunted + ".spr") || !Load<CActRes>(hunted + ".act")) missing += hunted + " ";
    // The read buttons and the book reader's buttons.
    for (const char* sprite : {"\xc3\xa5\xc0\xd0\xb1\xe2", "\xc3\xa5\xb0\xa5\xc7\xc7", "\xc3\xa5\xbf\xde\xc2\xca",
                               "\xc3\xa5\xbf\xc0\xb8\xa5\xc2\xca", "\xc3\xa5\xb4\xdd\xb1\xe2"}) {
        const std::string stem = std::string("book\\") + sprite;
        if (!Load<CSprRes>(stem + ".spr") || !Load<CActRes>(stem + ".act")) missing += stem + " ";
    }
    EXPECT_EQ(missing, "");
}

// The words a trade between the two sample players shows, its money named
// by the sample's one currency word: the request box,
// the trade window, the answers and refusals the chat prints, and the skill
// aim's banner a skill waiting for a target shows over the field.
TEST_F(SampleWorldTest, TheTradeAndTheSkillAimTextsAreThere) {
    EXPECT_EQ(PlaceholderTexts({93, 206, 1831, 1832, 602, 2467, 2600, 69, 70, 71, 72, 73, 74, 75, 76, 1708, 1938, 1939,
                                234}), "");
    // The trade's money and every other price of the sample's texts are in
    // Dude: the texts that name the money say Dude, and no text names it by a
    // letter (the shop lists' fixed letter "Z" is the windows' own, not the
    // table's).
    for (const int32_t id : {3699, 1722, 1732, 1735, 2328, 2478})
        EXPECT_NE(std::string(MsgStr(id)).find("Dude"), std::string::npos) << id << ": " << MsgStr(id);
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        const std::string text = MsgStr(id);
        const size_t z = text.find(" Z");
        const bool letter = z != std::string::npos && (z + 2 == text.size() || text[z + 2] == ' ' || text[z + 2] == '.');
        EXPECT_FALSE(letter) << id << ": " << text;
    }
    ForgetSampleTexts();
}

TEST_F(SampleWorldTest, TheStorageKindTabsAndSearchPicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names = {"bg_search.bmp", "bt_search_normal.bmp", "bt_search_over.bmp",
                                      "bt_search_press.bmp", "btn_resize.bmp"};
    for (int tab = 1; tab <= 8; ++tab) names.push_back("basic_interface\\tab_item_0" + std::to_string(tab) + ".bmp");
    // The kind boxes' pictures, checked and unchecked, and the waiting notice's.
    for (const char* name : {"notice_zadiro.bmp", "bg_setting.bmp", "combo_btn_a.bmp", "combo_btn_b.bmp",
                             "combo_btn_c.bmp", "combobox_blue0.bmp", "combobox_blue1.bmp", "combobox_blue2.bmp"})
        names.push_back(std::string("basic_interface\\") + name);
    for (const char* kind : {"\xbc\xd2\xba\xf1", "\xc4\xb3\xbd\xc3", "\xb9\xe6\xbe\xee\xb1\xb8",
                             "\xb9\xab\xb1\xe2", "\xc0\xc7\xbb\xf3", "\xc5\xf5\xbb\xe7\xc3\xbc",
                             "\xc4\xab\xb5\xe5", "\xb1\xe2\xc5\xb8"})
        for (const char* look : {"-1.bmp", "-2.bmp"}) names.push_back(std::string("basic_interface\\") + kind + look);
    EXPECT_EQ(MissingPictures(ui, names), "");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The achievement list draws its completed badge at (250, 5) of a row over
// the score it wrote from (258, 14): the badge is see-through there, so the
// score reads within it. The detail view's stamp at (264, 3) ends above the
// description, which starts at y 34.
TEST_F(SampleWorldTest, TheAchievementBadgeAndStampLeaveTheTextsReadable) {
    const std::string folder = std::string("texture\\") + kUIFolder + "achievement_qx\\";
    const CBitmapRes* badge = Load<CBitmapRes>(folder + "badge_complete.bmp");
    const CBitmapRes* stamp = Load<CBitmapRes>(folder + "detail_stamp.bmp");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(stamp, nullptr);
    auto seeThrough = [](uint32_t pixel) { return (pixel >> 24) == 0 || (pixel & 0xFFFFFF) == 0xFF00FF; };
    for (int32_t y = 14 - 5 + 2; y < 29 - 5; ++y)
        for (int32_t x = 258 - 250 + 4; x < 298 - 250 - 4; ++x)
            EXPECT_TRUE(seeThrough(badge->GetPixel(x, y))) << "the badge hides the score at (" << x << ", " << y << ")";
    EXPECT_LE(3 + stamp->m_height, 34) << "the stamp runs over the description";
}

// The achievement, attendance and mileage windows: every picture they draw
// loads, with the icons the sample achievement script names, and both
// scripts give their managers something to show.
TEST_F(SampleWorldTest, TheAchievementAttendanceAndMileagePicturesLoad) {
    const std::string ui = std::string("texture\\") + kUIFolder;
    std::vector<std::string> names;
    for (const char* name :
         {"bg_tab.bmp", "tab_press.bmp", "tab_over.bmp", "tab_out.bmp", "tab_sub_press.bmp", "tab_sub_over.bmp",
          "tab_sub_out.bmp", "tab_subarrow.bmp", "scroll_v_bg_mid.bmp", "scroll_v_bg_down.bmp",
          "scroll_v_arrow_up.bmp", "scroll_v_arrow_down.bmp", "scroll_v_thumb_up.bmp", "scroll_v_thumb_mid.bmp",
          "scroll_v_thumb_down.bmp", "bg_upper.bmp", "upper_trophy.bmp", "bg_list.bmp", "list_press.bmp",
          "list_out.bmp", "list_complete_press.bmp", "list_complete_out.bmp", "list_pin.bmp", "badge_complete.bmp",
          "list_rewardbox_not_receive.bmp", "list_rewardbox_default.bmp", "bg_detail.bmp", "detail_stamp.bmp",
          "detail_bullet.bmp", "btn_receive_out.bmp", "btn_receive_over.bmp", "btn_receive_press.bmp",
          "btn_receive_disable.bmp", "reward_title.bmp", "reward_buff.bmp", "reward_item.bmp", "bg_summary.bmp"})
        names.push_back(std::string("achievement_qx\\") + name);
    for (const char* name : {"attendance_bg.bmp", "bt_slot_a.bmp", "bt_slot_b.bmp", "bt_slot_press.bmp",
                             "bt_slot_off.tga", "bt_slot_complete.tga", "bt_ok_normal.bmp", "bt_ok_press.bmp"})
        names.push_back(std::string("check_attendance\\") + name);
    for (const char* name : {"mileage_bg1.bmp", "mileage_bg2.bmp"}) names.push_back(std::string("basic_interface\\") + name);

    ASSERT_TRUE(CAchievementMgr::CreateInstance());
    CAchievementMgr& achievements = *InstanceCAchievementMgr();
    EXPECT_GT(achievements.CountAchievements(0, -1), 0);
    for (int32_t tab = 1; tab <= 6; ++tab)
        for (int32_t sub = 0; sub < 10; ++sub)
            for (int32_t id : achievements.GetTabIds(tab * CAchievementMgr::kTabFactor + sub))
                names.push_back("achievement_qx\\icon_" + achievements.GetIconName(id) + ".bmp");
    CAchievementMgr::DestroyInstance();
    ASSERT_TRUE(CCheckAttendanceMgr::CreateInstance());
    EXPECT_GT(CCheckAttendanceMgr::GetInstance()->m_rewards.size(), 0u);
    CCheckAttendanceMgr::DestroyInstance();

    EXPECT_EQ(MissingPictures(ui, names), "");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The Lapine synthesis and upgrade boxes: every picture they draw loads
// (backgrounds, buttons in their four looks, the notice icon, the row marks
// and every piece of their lists' bar); the missing ones are named.
TEST_F(SampleWorldTest, TheLapineBoxPicturesLoad) {
    std::vector<std::string> names = {"bg_lapine.bmp", "bg_lapineUpgrade.bmp", "icon_notify.bmp",
                                      "list_selected_item.bmp", "shadow_item_off.bmp"};
    for (const char* button : {"cancel", "make", "moveitem"})
        for (const char* look : {"out", "over", "press", "dis"})
            names.push_back(std::string("btn_") + button + "_" + look + ".bmp");
    for (const char* piece : {"top", "mid", "btm"}) {
        names.push_back(std::string("scrollbar_bg_") + piece + ".bmp");
        for (const char* state : {"out", "over", "press"})
            names.push_back(std::string("scrollbar_thumb_") + state + "_" + piece + ".bmp");
    }
    EXPECT_EQ(MissingPictures(std::string("texture\\") + kUIFolder + "lapine\\", names), "");
}

// The equipment swap panel: both backgrounds and every look of its swap
// button load; the missing ones are named.
TEST_F(SampleWorldTest, TheSwapPanelPicturesLoad) {
    std::string missing;
    for (const char* name : {"equipwin_bg2_change.bmp", "equipwin_special_change.bmp", "btn_change2_normal.bmp",
                             "btn_change2_over.bmp", "btn_change2_press.bmp", "btn_change2_disable.bmp"})
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "swap_equipment\\" + name))
            missing += std::string(name) + " ";
    EXPECT_EQ(missing, "");
}

// The cash shop window (318): every picture it, its cells, cart, rows and
// banner draw loads, and the banner script's pictures; the missing ones are named.
TEST_F(SampleWorldTest, TheCashShopWindowPicturesLoad) {
    std::vector<std::string> names = {"img_shop_bg.bmp", "img_shop_itemBg.bmp", "img_shop_itemBg2.bmp",
                                      "img_shop_cart_bg.bmp", "btn_searchbar_normal.bmp", "btn_searchbar_over.bmp",
                                      "btn_searchbar_press.bmp", "btn_add_disable.bmp", "btn_close.bmp",
                                      "btn_ad_off.bmp", "btn_ad_on.bmp", "shop_scroll_up.bmp",
                                      "shop_scroll_down.bmp", "shop_bar_up.bmp", "shop_bar_mid.bmp",
                                      "shop_bar_down.bmp", sample::kSampleBannerPotions, sample::kSampleBannerBlades};
    for (int tab = 0; tab < 9; ++tab)
        for (const char* look : {"off", "on", "disable"})
            names.push_back("img_shop_tap" + std::to_string(tab) + "_" + look + ".bmp");
    for (const char* arrow : {"bt_arrowL2", "bt_arrowL", "bt_arrowR", "bt_arrowR2"})
        for (const char* look : {"_off.bmp", "_on.bmp"}) names.push_back(std::string(arrow) + look);
    for (const char* button : {"btn_charge", "btn_refresh", "btn_buy", "btn_add"})
        for (const char* look : {"_normal.bmp", "_press.bmp"}) names.push_back(std::string(button) + look);
    for (const char* sign : {"btn_plus", "btn_minus"})
        for (const char* look : {"_normal.bmp", "_over.bmp", "_press.bmp"}) names.push_back(std::string(sign) + look);
    std::string missing = MissingPictures(std::string("texture\\") + kUIFolder + "cashshop\\", names);
    EXPECT_EQ(missing, "");
    // The icons of the sample's cash-shop items.
    for (const char* icon : {sample::kPotionResource, sample::kSwordResource, sample::kTunicResource})
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "collection\\" + icon + ".bmp"))
            missing += std::string(icon) + " ";
    EXPECT_EQ(missing, "");
}

// The cash shop, its call button and the store search made over the sample
// world: every button of theirs has its pictures, and the shop's background
// loads.
TEST_F(SampleWorldTest, TheCashShopCallButtonAndStoreSearchPicturesLoad) {
    UILCashWnd shop;
    shop.Create(640, 540);
    std::string missing;
    auto check = [&missing](const UIBitmapButton* button, int32_t id, int32_t looks) {
        for (int32_t look = 0; look < looks; ++look)
            if (!button || button->GetBitmapName(look).empty()) missing += std::to_string(id) + "/" + std::to_string(look) + " ";
    };
    for (int32_t id = UILCashWnd::kFirstTab; id < UILCashWnd::kFirstTab + UILCashWnd::kCategories; ++id)
        check(shop.GetButton(id), id, 4);
    for (int32_t id : {UILCashWnd::kFirstPage, UILCashWnd::kPrevPage, UILCashWnd::kNextPage, UILCashWnd::kLastPage,
                       UILCashWnd::kBuyButton, UILCashWnd::kCancelButton, UILCashWnd::kCloseButton,
                       UILCashWnd::kFindButton, UILCashWnd::kRefreshButton})
        check(shop.GetButton(id), id, 4);
    EXPECT_NE(Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "basic_interface\\LC_BackGround3.bmp"), nullptr);

    UILCash_CallWnd call;
    call.Create(43, 43);
    ASSERT_FALSE(call.Children().empty());
    check(dynamic_cast<const UIBitmapButton*>(call.Children().front().get()), UILCash_CallWnd::kIconButton, 3);

    UISerachStoreInfoWnd search;
    search.Create(445, 400);
    check(search.GetFindButton(), UISerachStoreInfoWnd::kFindButton, 3);
    for (const char* name : {"checkbox_1.bmp", "checkbox_0.bmp", "basic_interface\\search_store.bmp"})
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + name)) missing += std::string(name) + " ";
    EXPECT_EQ(missing, "");
}

// The crafting, repair, refine, para shop, trade log and pet evolution
// windows: every picture they load, the crafting lines and their texts.
TEST_F(SampleWorldTest, TheItemListCraftingParaShopTradeLogAndPetEvolutionPicturesAndTextsAreThere) {
    std::string missing;
    const std::string ui = std::string("texture\\") + kUIFolder;
    for (const std::string stem : {"btn_ok", "btn_cancel", "btn_big_ok", "btn_big_cancel", "btn_close"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"})
            if (!Load<CBitmapRes>(ui + stem + look)) missing += stem + look + " ";
    for (const std::string name : {"btn_resize.bmp", "img_next.bmp", "basic_interface\\itemwin_left.bmp",
                                   "basic_interface\\itemwin_right.bmp", "basic_interface\\itemwin_mid.bmp",
                                   "basic_interface\\btnbar_right2.bmp"})
        if (!Load<CBitmapRes>(ui + name)) missing += name + " ";
    if (!Load<CBitmapRes>("texture\\userinterface\\illust\\pet_noimage.bmp")) missing += "pet_noimage ";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(PlaceholderTexts({424, 812, 425, 910, 426, 427, 428, 429, 430, 431, 2530, 2531, 2536, 2559, 2560, 2567,
                                2569, 2570, 2574, 2576, 2607, 55, 119, 1704, 183, 2551, 581}), "");
    ForgetSampleTexts();
}

// Every picture, the sound, the place and help scripts and the texts of the
// party booking windows, the party finder's rows and the join request.
TEST_F(SampleWorldTest, ThePartyBookingWindowsPicturesSoundScriptsAndTextsAreThere) {
    std::vector<std::string> pictures = {"basic_interface\\more_info.bmp", "basic_interface\\direct_chat.bmp",
                                         "basic_interface\\grp_online.bmp", "basic_interface\\grp_offline.bmp",
                                         "checkbox_0.bmp", "checkbox_1.bmp",
                                         "uiadventureragency\\btn_block_on.bmp", "uiadventureragency\\btn_block_off.bmp",
                                         "vessaraparty\\icon_jobs_4046.bmp"};
    for (const char* stem : {"btn_ok", "btn_find", "btn_cancel", "btn_rewrite", "battle_field\\btn_help"})
        for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) pictures.push_back(std::string(stem) + look);
    for (int type = 0; type < 5; ++type)
        for (int frame = 0; frame <= 5; ++frame) {
            const std::string path = UISeekPartyWnd::PicturePath(type, frame);
            pictures.push_back(path.substr(std::string(kUIFolder).size()));
        }
    for (size_t role = 0; role < 4; ++role)
        for (bool on : {false, true}) pictures.push_back(AgencyRolePicture(role, on).substr(std::string(kUIFolder).size()));
    // The backgrounds as the board, registration, application and join request windows load them.
    for (const char* background : {kAgencyListBackground, kAgencyRegisterBackground, kAgencyAdmitBackground})
        pictures.push_back(background);
    for (const char* name :
         {"btn_list.bmp", "btn_list_over.bmp", "btn_list_press.bmp", "btn_list_disable.bmp", "btn_recruit.bmp",
          "btn_recruit_on.bmp", "btn_recruit_press.bmp", "btn_recruit_disable.bmp"})
        pictures.push_back(std::string("UIadventurerAgency\\") + name);
    std::string missing;
    for (const std::string& picture : pictures)
        if (!Load<CBitmapRes>(std::string("texture\\") + kUIFolder + picture)) missing += picture + " ";
    if (!Load<CWave>("party_alarm.wav")) missing += "party_alarm.wav";
    EXPECT_EQ(missing, "");

    CLuaBridge lua;
    lua.Init();
    for (const char* script : {"lua files\\seekparty\\party_booking_config", "lua files\\seekparty\\party_booking_function"})
        ASSERT_TRUE(lua.LoadFile(script, true, false)) << script;
    CPartyBookingList booking;
    booking.PartyBookingLoadMapList(lua);
    EXPECT_EQ(booking.regionNames, std::vector<std::string>{"Halvern"});
    ASSERT_EQ(booking.mapsByRegion.at(2).size(), 2u);
    const char* help = nullptr;
    ASSERT_TRUE(lua.Call("GetPartyBookingHelp", "d>s", -1, &help));
    EXPECT_NE(help, nullptr);

    std::vector<int32_t> ids = {407,  408,  1688, 1689, 1694, 1697, 1698, 1716, 1753, 1754, 1763, 1764, 1765, 1766,
                                1767, 1768, 1769, 1770, 1826, 1827, 1828, 1829, 1834, 1941, 1949, 2601, 3368, 3373,
                                3374, 3045, 3378, 3416, 79,   3489, 3490, 3505, 3518, 102};
    for (int32_t id = 1711; id <= 1715; ++id) ids.push_back(id);
    for (int32_t id = 1629; id <= 1687; ++id) ids.push_back(id);
    for (int32_t id = 1755; id <= 1762; ++id) ids.push_back(id);
    EXPECT_EQ(PlaceholderTexts(ids), "");
    ForgetSampleTexts();
}

// The cove's weather: "etcinfo.txt" names it a snow map as the start-up reads
// the file, and the flakes' sprite is there.
TEST_F(SampleWorldTest, TheCoveIsASnowMapAndTheFlakeLoads) {
    const bool ownWeather = CWeatherMgr::CreateInstance();
    ASSERT_NE(g_weatherMgr, nullptr);
    g_weatherMgr->weatherList.clear();
    {
        ScopedProgramScriptLinks links;
        ReadClientInfo();
    }
    const std::pair<std::string, std::string> snow{std::string(sample::kCoveMapName) + ".rsw",
                                                   sample::kSampleSnowWeather};
    EXPECT_EQ(g_weatherMgr->weatherList, (std::vector<std::pair<std::string, std::string>>{snow}));
    if (ownWeather) CWeatherMgr::DestroyInstance();
    const std::string flake = std::string("sprite\\") + sample::kSampleSnowSprite;
    auto* act = Load<CActRes>(flake + ".act");
    ASSERT_NE(act, nullptr);
    EXPECT_GE(act->GetMotionCount(0), 1);
    EXPECT_NE(Load<CSprRes>(flake + ".spr"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
}

// The character list writes the selected character's values in black from x
// 59 of its information panel and draws no labels of its own: the panel's
// picture names each row on its left, and the values stand on a light ground.
TEST_F(SampleWorldTest, TheCharacterInfoPanelNamesEachRowOnALightGround) {
    auto* panel = Load<CBitmapRes>(std::string("texture\\") + kUIFolder + "select_character_ver3\\img_info.bmp");
    ASSERT_NE(panel, nullptr);
    constexpr int kValuesX = 59, kRowHeight = 15;
    auto light = [](uint32_t argb) {
        const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return r * 299 + g * 587 + b * 114 >= 160 * 1000;
    };
    for (size_t row = 0; row < sample::kSampleInfoLabels.size(); ++row) {
        SCOPED_TRACE(sample::kSampleInfoLabels[row]);
        const int top = sample::SampleInfoRowTop(static_cast<int>(row));
        const uint32_t ground = panel->GetPixel(kValuesX + 2, top + 1);
        EXPECT_TRUE(light(ground)) << std::hex << ground;
        int labelInk = 0, valueInk = 0;
        for (int y = top; y < top + kRowHeight; ++y) {
            for (int x = 2; x < kValuesX; ++x) labelInk += panel->GetPixel(x, y) != ground;
            for (int x = kValuesX; x < kValuesX + 100; ++x) valueInk += panel->GetPixel(x, y) != ground;
        }
        EXPECT_GT(labelInk, 10);
        EXPECT_EQ(valueInk, 0);
    }
}

// The character list writes each name in dark blue 168 pixels below the top
// of its slot, and the deletion buttons 296 pixels below the panel's top: the
// slots in each look give the name a light plate, and the panel ends above
// the buttons.
TEST_F(SampleWorldTest, TheSlotsGiveTheNamesALightPlateAndThePanelEndsAboveTheButtons) {
    const std::string folder = std::string("texture\\") + kUIFolder + "select_character_ver3\\";
    for (const char* look : {"img_slot2_normal.bmp", "img_slot2_over.bmp", "img_slot2_press.bmp",
                             "img_slot_select0.bmp"}) {
        SCOPED_TRACE(look);
        auto* slot = Load<CBitmapRes>(folder + look);
        ASSERT_NE(slot, nullptr);
        for (int x : {40, 80, 120})
            for (int y : {170, 176, 182}) {
                const uint32_t p = slot->GetPixel(x, y);
                EXPECT_GE(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF), 3u * 160) << x << "," << y;
            }
    }
    auto* panel = Load<CBitmapRes>(folder + "img_info.bmp");
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->m_height, 296);
}

// The sample's message table answers what the client asks: no player meets
// "Message " and a number where a text belongs.
TEST_F(SampleWorldTest, TheMessageTableHoldsEveryTextTheClientAsksFor) {
    const std::set<int32_t> asked = testsupport::MessageIdsInTree(std::string(testsupport::SourceDir()) + "/src");
    ASSERT_GT(asked.size(), 500u);  // the scan found the client's calls
    EXPECT_TRUE(asked.count(760) && asked.count(176)) << "the help tip and the tip window's label";
    const std::vector<int32_t> ids(asked.begin(), asked.end());
    EXPECT_EQ(PlaceholderTexts(ids), "");
    ForgetSampleTexts();
}
