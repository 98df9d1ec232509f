// The world: loading a map from world, attribute, ground and model files, the
// near models at once and the far ones on the loader thread, its object lists
// and look-ups, and its quad tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/instance.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/mapemitters.h"
#include "actor/skill.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/overlaystate.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "platform/thread.h"
#include "resource/attr.h"
#include "resource/gndres.h"
#include "resource/modelres.h"
#include "resource/resmgr.h"
#include "resource/worldres.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "resource/videoplayer.h"
#include "support/fresh_resources.h"
#include "support/media_writer.h"
#include "support/modelfiles.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"
#include "ui/uiwindowmgr.h"
#include "support/effect_allocators.h"

namespace {

std::string Str(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool RefusingStarter(std::thread&, CWorld*) { return false; }

// Records what the loading screen asks of the window manager.
class LoadingScreenWindows : public UIWindowMgr {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        if (message != 4) return 0;
        events.push_back("percent " + std::to_string(value1));
        if (onPercent) onPercent();
        return 0;
    }
    void RenderWallpaper() override { events.push_back("wallpaper"); }
    void Render() override { events.push_back("windows"); }
    std::vector<std::string> events;
    std::function<void()> onPercent;
};

const char* const kWorldTexts[] = {CWorld::kNoWorldText,      CWorld::kNoAttrNameText, CWorld::kAttrLoadText,
                                   CWorld::kNoGroundNameText, CWorld::kNoGroundText,   CWorld::kOldMapText};

// The map: ground 60 x 60 cells of 10 units, attributes 120 x 120 cells of 5,
// both centred on the origin. The player starts at attribute cell (60, 60),
// whose centre is (2.5, 0, 2.5).
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeFreshResourceManager());
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        InstanceCClientData()->m_playerX = 60;
        InstanceCClientData()->m_playerY = 60;
        InstanceCClientData()->m_accountId = 2000001;
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        savedSoundMode = SetupSettings.soundMode;
        SetupSettings.soundMode = 0;

        mode.SetWorldName("test.rsw");
        world.m_gameMode = &mode;
        mode.m_world = &world;
        rsw.major = 2;
        rsw.minor = 0;  // no stored quad tree
        dir.Write("data/map.gat", Str(GatFixture::Flat(120, 120, -2.0f).Build()));
        GndFixture gnd = GndFixture::Grid(60, 60);
        for (auto& cube : gnd.cubes)
            for (float& h : cube.height) h = -1.0f;
        dir.Write("data/map.gnd", Str(gnd.Build()));
        dir.Write("data/model/box.rsm", Str(Box(4).Build()));
    }
    void TearDown() override {
        world.Release();
        CWorld::SetThreadStarter(nullptr);
        SetupSettings.soundMode = savedSoundMode;
        CEffectMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
    }

    // A version 1 model of one node: a cube of the given size whose base
    // centre sits on the model's origin.
    static RsmFixture Box(float size) {
        RsmFixture f = RsmFixture::Triangle();
        auto& points = f.nodes[0].points;
        points.clear();
        for (int i = 0; i < 8; ++i)
            points.push_back({(i & 1) ? size : 0.0f, (i & 2) ? size : 0.0f, (i & 4) ? size : 0.0f});
        return f;
    }

    void AddModel(float x, float z, const std::string& file = "box.rsm") {
        RswFixtureObject o;
        o.type = 1;
        o.fileName = file;
        o.nodeName = "node";
        o.position[0] = x;
        o.position[2] = z;
        rsw.objects.push_back(o);
    }

    void WriteWorld() { dir.Write("data/test.rsw", Str(rsw.Build())); }

    std::vector<std::string> WorldTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes())
            for (const char* t : kWorldTexts)
                if (box.text == t) texts.push_back(box.text);
        return texts;
    }

    void WaitForPending(int32_t count) {
        // The loader runs on its own; wait (without a limit on its speed)
        // until it has published the expected number of models.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (world.GetPendingModelCount() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(world.GetPendingModelCount(), count);
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    int32_t savedSoundMode = 0;
    RswFixture rsw;
    CGameMode mode;
    CWorld world;
};

TEST_F(WorldTest, InitStopsAtTheFirstFailingCheckWithItsText) {
    struct Case {
        const char* what;
        std::string attr, ground;
        bool writeWorld;
        bool oldGround;
        const char* text;
    };
    const Case cases[] = {
        {"no world file", "map.gat", "map.gnd", false, false, CWorld::kNoWorldText},
        {"neither name", "", "", true, false, CWorld::kNoAttrNameText},
        {"attribute file missing", "none.gat", "map.gnd", true, false, CWorld::kAttrLoadText},
        {"no ground name", "map.gat", "", true, false, CWorld::kNoGroundNameText},
        {"ground file missing", "map.gat", "none.gnd", true, false, CWorld::kNoGroundText},
        {"old ground", "map.gat", "map.gnd", true, true, CWorld::kOldMapText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingMessageBoxes caseBoxes;
        ASSERT_TRUE(MakeFreshResourceManager());
        std::filesystem::remove(dir.Path() / "data/test.rsw");
        rsw.attrFile = c.attr;
        rsw.groundFile = c.ground;
        if (c.writeWorld) WriteWorld();
        if (c.oldGround) {
            auto* gnd = dynamic_cast<CGndRes*>(InstanceCResMgr()->Get("map.gnd"));
            ASSERT_NE(gnd, nullptr);
            gnd->loaded = 0;
        }
        CWorld failed;
        failed.m_gameMode = &mode;
        failed.Init();
        std::vector<std::string> texts;
        for (const auto& box : caseBoxes.Boxes())
            if (std::find(std::begin(kWorldTexts), std::end(kWorldTexts), box.text) != std::end(kWorldTexts) ||
                box.text == c.text)
                texts.push_back(box.text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.text);
        for (const auto& box : caseBoxes.Boxes())
            if (box.text == c.text) {
                EXPECT_EQ(box.caption, "Error");
            }
        EXPECT_EQ(failed.m_ground, nullptr);
        EXPECT_EQ(failed.m_player, nullptr);
        EXPECT_TRUE(failed.m_gameObjectList.empty());
        failed.Release();
    }
}

TEST_F(WorldTest, NearModelsAreBuiltAtOnceFarOnesByTheLoaderAndPlacedLater) {
    AddModel(2.5f + 200.0f, 2.5f);     // exactly at the limit: near
    AddModel(2.5f + 200.0001f, 2.5f);  // just beyond: deferred
    AddModel(2.5f, 2.5f);              // at the start point
    AddModel(-200.0f, 2.5f + 199.0f);  // beyond the limit in x and z together
    WriteWorld();
    world.Init();
    ASSERT_NE(world.m_ground, nullptr);
    ASSERT_NE(world.m_player, nullptr);
    EXPECT_TRUE(WorldTexts().empty());
    EXPECT_EQ(world.GetPlacedModelCount(), 2);
    EXPECT_FLOAT_EQ(world.GetStartPoint().x, 2.5f);
    EXPECT_FLOAT_EQ(world.GetStartPoint().z, 2.5f);
    EXPECT_EQ(world.GetStartPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(world.m_models[0]->m_position.x, 202.5f);
    EXPECT_FLOAT_EQ(world.m_models[1]->m_position.x, 2.5f);

    WaitForPending(2);
    EXPECT_EQ(world.GetPlacedModelCount(), 2);
    world.ProcessActors();
    EXPECT_EQ(world.GetPlacedModelCount(), 4);
    EXPECT_EQ(world.GetPendingModelCount(), 0);
    // Nearest first: the one just past the limit, then the one farther away.
    EXPECT_NEAR(world.m_models[2]->m_position.x, 202.5001f, 1e-3f);
    EXPECT_FLOAT_EQ(world.m_models[3]->m_position.x, -200.0f);

    // The far model inside the map joined the tree: some leaf holds it.
    const C3dActor* far = world.m_models[3].get();
    int leaves = 0;
    std::function<void(const CWorldTreeNode&)> walk = [&](const CWorldTreeNode& n) {
        if (n.IsLeaf()) {
            leaves += static_cast<int>(std::count(n.models.begin(), n.models.end(), far));
            return;
        }
        for (const auto& c : n.children) walk(*c);
    };
    walk(world.m_rootNode);
    EXPECT_GE(leaves, 1);
}

TEST_F(WorldTest, EveryNewPercentIsSentAndTheLoadingScreenDrawn) {
    // Two hundred records: most percentages come twice but are sent once.
    for (int i = 0; i < 200; ++i) AddModel(2.5f + static_cast<float>(i % 3), 2.5f);
    WriteWorld();
    platform::ScopedFakeClock clock;
    LoadingScreenWindows windows;
    windows.onPercent = [&clock] { clock.Advance(5); };  // a step every 5 ms
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    world.Init();
    UIWindowMgr::ReplaceInstance(previous);

    // 100 * i / 200 for i = 1..200 takes the values 0..100 once each; the
    // screen is drawn after each of them, however fast they come.
    std::vector<int> drawn;
    int sent = 0;
    for (size_t k = 0; k < windows.events.size(); ++k) {
        if (windows.events[k].rfind("percent ", 0) == 0) {
            EXPECT_EQ(windows.events[k], "percent " + std::to_string(sent));
            ++sent;
        } else if (windows.events[k] == "wallpaper") {
            ASSERT_LT(k + 1, windows.events.size());
            EXPECT_EQ(windows.events[k + 1], "windows");
            drawn.push_back(sent - 1);
        }
    }
    EXPECT_EQ(sent, 101);
    std::vector<int> every(101);
    for (int p = 0; p <= 100; ++p) every[static_cast<size_t>(p)] = p;
    EXPECT_EQ(drawn, every);
}

TEST_F(WorldTest, ANewWorldHidesTheScoreboard) {
    g_scoreboardScoreA = 3;
    g_scoreboardScoreB = 4;
    CWorld fresh;
    EXPECT_EQ(g_scoreboardScoreA, -1);
    EXPECT_EQ(g_scoreboardScoreB, -1);
}

TEST_F(WorldTest, WithoutALoaderThreadAllModelsExistWhenInitReturns) {
    CWorld::SetThreadStarter(RefusingStarter);
    AddModel(2.5f, 2.5f);
    AddModel(-90.0f, -90.0f);  // 130 away: near
    AddModel(250.0f, 2.5f);    // far
    AddModel(2.5f, -250.0f);   // far
    WriteWorld();
    world.Init();
    ASSERT_EQ(world.m_models.size(), 4u);
    EXPECT_EQ(world.GetPlacedModelCount(), 2);
    EXPECT_EQ(world.GetPendingModelCount(), 2);
    EXPECT_EQ(world.GetDeferredModelCount(), 0u);
    EXPECT_FALSE(world.IsLoaderRunning());
    // Nearest first: (250, 2.5) is 247.5 away, (2.5, -250) 252.5.
    EXPECT_FLOAT_EQ(world.m_models[2]->m_position.x, 250.0f);
    EXPECT_FLOAT_EQ(world.m_models[3]->m_position.z, -250.0f);
    world.ProcessActors();
    EXPECT_EQ(world.GetPlacedModelCount(), 4);
    EXPECT_EQ(world.GetPendingModelCount(), 0);
}

// The loader raises its own thread to the highest priority; when no thread
// could be made and the main thread loads the far models itself, it keeps
// its own priority afterwards.
namespace {
std::atomic<int32_t> g_loaderPriority{-99};

bool RecordingStarter(std::thread& thread, CWorld* world) {
    thread = std::thread([world] {
        CWorld::ModelLoadThread(world);
        g_loaderPriority = platform::GetCurrentThreadPriority();
    });
    return true;
}
}  // namespace

TEST_F(WorldTest, TheLoaderThreadRunsAtTheHighestPriority) {
    for (const bool ownThread : {true, false}) {
        CWorld::SetThreadStarter(ownThread ? RecordingStarter : RefusingStarter);
        g_loaderPriority = -99;
        AddModel(250.0f, 2.5f);  // far: the loader builds it
        WriteWorld();
        world.Init();
        world.WaitForLoader();
        if (ownThread) {
            EXPECT_EQ(g_loaderPriority.load(), platform::THREAD_PRIORITY_HIGHEST);
        }
        EXPECT_EQ(platform::GetCurrentThreadPriority(), platform::THREAD_PRIORITY_NORMAL) << ownThread;
        world.Release();
    }
}

TEST_F(WorldTest, DeferredModelsAtEqualDistanceLoadInRecordOrder) {
    CWorld::SetThreadStarter(RefusingStarter);
    // Four records exactly 300 away from the start point.
    AddModel(302.5f, 2.5f);
    AddModel(-297.5f, 2.5f);
    AddModel(2.5f, 302.5f);
    AddModel(2.5f, -297.5f);
    WriteWorld();
    world.Init();
    auto* res = dynamic_cast<C3dWorldRes*>(InstanceCResMgr()->Get("test.rsw"));
    ASSERT_NE(res, nullptr);
    std::vector<const CRswModel*> records;
    for (const auto& m : res->models) records.push_back(m.get());
    std::sort(records.begin(), records.end(), std::less<const CRswModel*>());
    ASSERT_EQ(world.m_models.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(world.m_models[i]->m_position.x, records[i]->position.x) << i;
        EXPECT_EQ(world.m_models[i]->m_position.z, records[i]->position.z) << i;
    }
}

TEST_F(WorldTest, UnusableModelRecordsAreSkipped) {
    CWorld::SetThreadStarter(RefusingStarter);
    dir.Write("data/model/odd.rsm", Str(Box(2).Build()));
    AddModel(2.5f, 2.5f, "missing.rsm");
    AddModel(2.5f, 2.5f, "odd.rsm");
    AddModel(2.5f, 2.5f);
    AddModel(400.0f, 2.5f, "odd.rsm");
    WriteWorld();
    // A model file of a version that has no instance class.
    auto* odd = dynamic_cast<C3dModelRes*>(InstanceCResMgr()->Get("odd.rsm"));
    ASSERT_NE(odd, nullptr);
    odd->majorVersion = 3;
    world.Init();
    ASSERT_NE(world.m_ground, nullptr);
    EXPECT_EQ(world.m_models.size(), 1u);
    EXPECT_EQ(world.GetPlacedModelCount(), 1);
    EXPECT_EQ(world.GetPendingModelCount(), 0);
}

TEST_F(WorldTest, TreeHeightsComeFromGroundAttributesAndNearModels) {
    CWorld::SetThreadStarter(RefusingStarter);
    AddModel(2.5f, 2.5f);  // a cube 4 high standing at y 0 (its top at -4)
    WriteWorld();
    world.Init();
    ASSERT_NE(world.m_ground, nullptr);
    const CWorldTreeNode& root = world.m_rootNode;
    EXPECT_EQ(root.boxMin.x, -300.0f);
    EXPECT_EQ(root.boxMax.x, 299.0f);
    EXPECT_EQ(root.boxMin.z, -300.0f);
    EXPECT_EQ(root.boxMax.z, 299.0f);

    // Walk to the leaf that holds the model: its range spans the ground (-1),
    // the attributes (-2) and the model (0 .. -4).
    const CWorldTreeNode* withModel = nullptr;
    const CWorldTreeNode* plain = nullptr;
    std::function<void(const CWorldTreeNode&)> walk = [&](const CWorldTreeNode& n) {
        if (n.IsLeaf()) {
            if (!n.models.empty() && !withModel) withModel = &n;
            if (n.models.empty() && !plain) plain = &n;
            return;
        }
        for (const auto& c : n.children) walk(*c);
    };
    walk(root);
    ASSERT_NE(withModel, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(withModel->boxMin.y, -4.0f);
    EXPECT_FLOAT_EQ(withModel->boxMax.y, 0.0f);
    EXPECT_FLOAT_EQ(plain->boxMin.y, -2.0f);
    EXPECT_FLOAT_EQ(plain->boxMax.y, -1.0f);
    EXPECT_FLOAT_EQ(plain->centre.y, -1.5f);
    EXPECT_FLOAT_EQ(plain->halfExtent.y, 0.5f);
    EXPECT_EQ(plain->dirty, 0);
    // Above the leaves the range stays open.
    EXPECT_EQ(root.boxMin.y, -999999.0f);
    EXPECT_EQ(root.boxMax.y, 999999.0f);
}

TEST_F(WorldTest, AStoredTreeGivesTheBoxesUnchanged) {
    rsw.minor = 1;  // stores a tree: node i gets the floats 12 i .. 12 i + 11
    AddModel(2.5f, 2.5f);
    WriteWorld();
    world.Init();
    ASSERT_NE(world.m_fileTree, nullptr);
    const CWorldTreeNode& leaf = *world.m_rootNode.children[0]->children[0]->children[0]->children[0]->children[0];
    const CWorldTreeNode& stored = *world.m_fileTree->children[0]->children[0]->children[0]->children[0]->children[0];
    EXPECT_EQ(leaf.boxMax.x, stored.boxMax.x);
    EXPECT_EQ(leaf.boxMin.y, stored.boxMin.y);
    EXPECT_EQ(leaf.centre.z, stored.centre.z);
    EXPECT_EQ(leaf.dirty, 0);
    EXPECT_EQ(world.m_rootNode.boxMax.x, 0.0f);  // node 0's first float
}

// ---- objects ----

class ScriptedActor : public CGameActor {
public:
    bool OnProcess() override { return alive; }
    void SendMsg(CGameObject* sender, int64_t message, int64_t a1, int64_t a2, int64_t a3, int64_t a4) override {
        lastMessage = message;
        args = {a1, a2, a3, a4};
        lastSender = sender;
    }
    bool alive = true;
    int64_t lastMessage = -1;
    std::vector<int64_t> args;
    CGameObject* lastSender = nullptr;
};

class ScriptedItem : public CItem {
public:
    bool OnProcess() override { return alive; }
    bool alive = true;
};

class ScriptedSkill : public CSkill {
public:
    bool OnProcess() override { return alive; }
    bool alive = true;
};

// An actor whose step does what the test gives it.
class SteppingActor : public CGameActor {
public:
    bool OnProcess() override {
        if (onStep) onStep();
        ++steps;
        return true;
    }
    std::function<void()> onStep;
    int steps = 0;
};

class WorldObjectsTest : public WorldTest {
protected:
    template <class T>
    T* Add(int32_t id) {
        auto object = std::make_unique<T>();
        object->m_serverId = id;
        T* raw = object.get();
        if constexpr (std::is_base_of_v<CSkill, T>)
            world.AddSkill(std::move(object));
        else if constexpr (std::is_base_of_v<CGameActor, T>)
            world.AddActor(std::move(object));
        else
            world.AddItem(std::move(object));
        return raw;
    }
};

TEST_F(WorldObjectsTest, LookUpsByIdAcrossTheLists) {
    world.CreatePlayer();
    world.m_player->SetAID(2000001);
    ScriptedActor* monster = Add<ScriptedActor>(1001);
    ScriptedActor* pc = Add<ScriptedActor>(2000002);
    pc->m_objectType = 0;  // its appearance names a player character
    pc->m_gid = 150001;
    ScriptedActor* npc = Add<ScriptedActor>(2000003);
    npc->m_gid = 150001;  // same number, not a player character
    npc->m_objectType = 6;
    ScriptedItem* item = Add<ScriptedItem>(77);
    ScriptedSkill* skill = Add<ScriptedSkill>(88);

    // The own account id finds the player, who is in no actor list.
    EXPECT_EQ(world.GetActor(2000001), world.m_player);
    EXPECT_EQ(world.GetGameActorByAID(2000001), nullptr);
    EXPECT_EQ(world.GetActor(1001), monster);
    EXPECT_EQ(world.GetPcByGID(150001), pc);
    EXPECT_EQ(world.GetItem(77), item);
    EXPECT_EQ(world.GetItem(1001), nullptr);
    EXPECT_EQ(world.GetSkill(88), skill);
    // A ground skill is an actor too, but only its own list finds it.
    EXPECT_EQ(world.GetGameActorByAID(88), nullptr);
    EXPECT_EQ(world.GetActor(5), nullptr);
}

TEST_F(WorldObjectsTest, LookUpsFollowIdsSetAfterAddingAndFindTheFirstListed) {
    ScriptedActor* first = Add<ScriptedActor>(10);
    ScriptedActor* second = Add<ScriptedActor>(10);
    EXPECT_EQ(world.GetGameActorByAID(10), first);
    world.RemoveGameObject(first);
    EXPECT_EQ(world.GetGameActorByAID(10), second);
    second->SetAID(11);
    EXPECT_EQ(world.GetGameActorByAID(10), nullptr);
    EXPECT_EQ(world.GetGameActorByAID(11), second);
    ScriptedItem* item = Add<ScriptedItem>(5);
    item->m_serverId = 6;
    EXPECT_EQ(world.GetItem(5), nullptr);
    EXPECT_EQ(world.GetItem(6), item);
    world.ClearObjects();
    EXPECT_EQ(world.GetGameActorByAID(11), nullptr);
    EXPECT_EQ(world.GetItem(6), nullptr);
}

// An id asked for and not found is answered from the index alone; an
// object that takes that id afterwards (its id changed while listed) must
// still be found by it.
TEST_F(WorldObjectsTest, AnIdFoundAbsentIsFoundOnceAnObjectTakesIt) {
    ScriptedActor* actor = Add<ScriptedActor>(10);
    ScriptedActor* pc = Add<ScriptedActor>(20);
    pc->m_objectType = 0;
    pc->m_gid = 5;
    ScriptedItem* item = Add<ScriptedItem>(30);
    ScriptedSkill* skill = Add<ScriptedSkill>(40);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int32_t step = round + 1;
        EXPECT_EQ(world.GetGameActorByAID(static_cast<uint32_t>(10 + step)), nullptr);
        EXPECT_EQ(world.GetPcByGID(static_cast<uint32_t>(5 + step)), nullptr);
        EXPECT_EQ(world.GetItem(static_cast<uint32_t>(30 + step)), nullptr);
        EXPECT_EQ(world.GetSkill(static_cast<uint32_t>(40 + step)), nullptr);
        actor->SetAID(10 + step);
        pc->m_gid = 5 + step;
        item->m_serverId = 30 + step;
        skill->m_serverId = 40 + step;
        EXPECT_EQ(world.GetGameActorByAID(static_cast<uint32_t>(10 + step)), actor);
        EXPECT_EQ(world.GetPcByGID(static_cast<uint32_t>(5 + step)), pc);
        EXPECT_EQ(world.GetItem(static_cast<uint32_t>(30 + step)), item);
        EXPECT_EQ(world.GetSkill(static_cast<uint32_t>(40 + step)), skill);
    }
    // A vanished actor's id (-1) leaves its old one free.
    actor->SetAID(-1);
    EXPECT_EQ(world.GetGameActorByAID(12), nullptr);
    world.ClearObjects();
}

namespace {
// The objects of one of the world's lists, in list order.
template <class List>
std::vector<const CGameObject*> ObjectsListed(const List& list) {
    std::vector<const CGameObject*> out;
    for (const auto& entry : list) out.push_back(&*entry);
    return out;
}
}  // namespace

TEST_F(WorldObjectsTest, RemovalsKeepTheOrderOfTheRestAndLeaveNoEntryBehind) {
    ScriptedActor* a1 = Add<ScriptedActor>(1);
    ScriptedActor* a2 = Add<ScriptedActor>(2);
    ScriptedItem* i1 = Add<ScriptedItem>(10);
    ScriptedActor* a3 = Add<ScriptedActor>(3);
    Add<ScriptedItem>(11);
    ScriptedSkill* s1 = Add<ScriptedSkill>(20);
    ScriptedItem* i3 = Add<ScriptedItem>(12);
    ScriptedSkill* s2 = Add<ScriptedSkill>(21);
    // Found under a new id, a2 is filed under both; removing it leaves
    // neither entry behind (ASan would see a look-up reach the freed actor).
    a2->SetAID(5);
    ASSERT_EQ(world.GetGameActorByAID(5), a2);
    EXPECT_TRUE(world.RemoveActor(5));
    EXPECT_EQ(world.GetGameActorByAID(2), nullptr);
    EXPECT_EQ(world.GetGameActorByAID(5), nullptr);
    EXPECT_TRUE(world.RemoveItem(11));
    world.RemoveGameObject(s1);
    world.RemoveGameObject(s1);  // no longer listed: left alone
    using V = std::vector<const CGameObject*>;
    EXPECT_EQ(ObjectsListed(world.m_gameObjectList), (V{a1, i1, a3, i3, s2}));
    EXPECT_EQ(ObjectsListed(world.m_actorList), (V{a1, a3}));
    EXPECT_EQ(ObjectsListed(world.m_itemList), (V{i1, i3}));
    EXPECT_EQ(ObjectsListed(world.m_skillList), (V{s2}));
    // A later actor with a freed id is found, appended at the end.
    ScriptedActor* a4 = Add<ScriptedActor>(2);
    EXPECT_EQ(world.GetGameActorByAID(2), a4);
    EXPECT_EQ(ObjectsListed(world.m_actorList), (V{a1, a3, a4}));

    // Two actors under one id: when the first takes another id the second
    // is filed in its place, and each removal takes only its own entries.
    ScriptedActor* b1 = Add<ScriptedActor>(7);
    ScriptedActor* b2 = Add<ScriptedActor>(7);
    b1->SetAID(8);
    EXPECT_EQ(world.GetGameActorByAID(7), b2);
    EXPECT_EQ(world.GetGameActorByAID(8), b1);
    EXPECT_TRUE(world.RemoveActor(7));
    EXPECT_EQ(world.GetGameActorByAID(7), nullptr);
    EXPECT_EQ(world.GetGameActorByAID(8), b1);
    b2 = Add<ScriptedActor>(7);
    world.ProcessActors();
    b1->alive = false;
    world.ProcessActors();
    EXPECT_EQ(world.GetGameActorByAID(8), nullptr);
    EXPECT_EQ(world.GetGameActorByAID(7), b2);
    EXPECT_EQ(ObjectsListed(world.m_actorList), (V{a1, a3, a4, b2}));
}

// A map's video is heard at the sound manager's effect volume, fading with
// the player's distance from its sound position.
TEST_F(WorldObjectsTest, MapVideosAreHeardAtTheEffectVolume) {
    const std::vector<uint8_t> clip = MakeVideoClip(16, 8, 5, 10);
    dir.Write("data/video/screen.bik", std::string(clip.begin(), clip.end()));
    CSoundMgr::DestroyInstance();
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    InstanceCSoundMgr()->SetEffectVolume(127);
    world.CreatePlayer();
    world.m_player->m_pos = {0.0f, 0.0f, 0.0f};
    world.m_videoSet = std::make_unique<CVideoCache>();
    CVideoObject* screen = world.m_videoSet->Get("screen.bik", CVideoPlayer::LOOP_REPEAT);
    ASSERT_NE(screen, nullptr);
    screen->AddSoundPosition(100.0f, 0.0f, 0.0f);
    world.ProcessActors();
    EXPECT_EQ(screen->m_player->GetVideo()->Volume(), 42 * 256);
    InstanceCSoundMgr()->SetEffectVolume(0);
    world.ProcessActors();
    EXPECT_EQ(screen->m_player->GetVideo()->Volume(), 0);
    world.m_videoSet->Clear();
    CSoundMgr::DestroyInstance();
}

TEST_F(WorldObjectsTest, AStepMayRemoveTheObjectsRightAfterIt) {
    SteppingActor* remover = Add<SteppingActor>(1);
    Add<SteppingActor>(2);
    Add<SteppingActor>(3);
    SteppingActor* last = Add<SteppingActor>(4);
    remover->onStep = [&] {
        world.RemoveActor(2);
        world.RemoveActor(3);
    };
    world.ProcessActors();
    EXPECT_EQ(remover->steps, 1);
    EXPECT_EQ(last->steps, 1);
    EXPECT_EQ(world.m_gameObjectList.size(), 2u);
    EXPECT_EQ(world.GetActor(2), nullptr);
    EXPECT_EQ(world.GetActor(3), nullptr);
}

TEST_F(WorldObjectsTest, ObjectsThatEndAreGoneFromEveryListInTheSameStep) {
    ScriptedActor* stays = Add<ScriptedActor>(1);
    ScriptedActor* ends = Add<ScriptedActor>(2);
    ScriptedItem* item = Add<ScriptedItem>(3);
    ScriptedSkill* skill = Add<ScriptedSkill>(4);
    ends->alive = false;
    item->alive = false;
    skill->alive = false;
    world.ProcessActors();
    EXPECT_EQ(world.GetActor(1), stays);
    EXPECT_EQ(world.GetActor(2), nullptr);
    EXPECT_EQ(world.GetItem(3), nullptr);
    EXPECT_EQ(world.GetSkill(4), nullptr);
    EXPECT_EQ(world.m_gameObjectList.size(), 1u);
    EXPECT_EQ(world.m_actorList.size(), 1u);
    EXPECT_TRUE(world.m_itemList.empty());
    EXPECT_TRUE(world.m_skillList.empty());
    // Removal by id afterwards finds nothing (and touches nothing freed).
    EXPECT_FALSE(world.RemoveItem(3));
    EXPECT_FALSE(world.RemoveSkill(4));
    EXPECT_TRUE(world.RemoveActor(1));
    EXPECT_TRUE(world.m_gameObjectList.empty());
}

TEST_F(WorldObjectsTest, ACharacterFiledUnderManyIdsLeavesNoneBehind) {
    ScriptedActor* pc = Add<ScriptedActor>(30);
    pc->m_objectType = 0;  // its appearance names a player character
    pc->m_gid = 900;
    ASSERT_EQ(world.GetPcByGID(900), pc);
    // Each new id is filed beside the old ones, which stay until looked up:
    // more ids than an object keeps inline.
    for (int32_t id = 31; id <= 35; ++id) {
        pc->SetAID(id);
        ASSERT_EQ(world.GetGameActorByAID(static_cast<uint32_t>(id)), pc);
    }
    ScriptedActor* other = Add<ScriptedActor>(36);
    EXPECT_TRUE(world.RemoveActor(35));
    // No entry reaches the freed actor (ASan would see it).
    for (uint32_t id = 30; id <= 35; ++id) EXPECT_EQ(world.GetGameActorByAID(id), nullptr) << id;
    EXPECT_EQ(world.GetPcByGID(900), nullptr);
    EXPECT_EQ(world.GetGameActorByAID(36), other);
    ScriptedActor* again = Add<ScriptedActor>(31);
    EXPECT_EQ(world.GetGameActorByAID(31), again);
}

namespace {
// Removes another object of its world while it is deleted.
class RemovingActor : public ScriptedActor {
public:
    ~RemovingActor() override {
        if (world && other) world->RemoveGameObject(other);
    }
    CWorld* world = nullptr;
    CGameObject* other = nullptr;
};
}  // namespace

TEST_F(WorldObjectsTest, AnObjectRemovingAnotherAsTheWorldClearsFindsNothingToRemove) {
    for (const bool byRelease : {false, true}) {
        SCOPED_TRACE(byRelease ? "the world deleted" : "ClearObjects");
        auto owned = std::make_unique<CWorld>();
        CWorld& w = *owned;
        auto actor = std::make_unique<RemovingActor>();
        RemovingActor* remover = actor.get();
        w.AddActor(std::move(actor));
        remover->world = &w;
        remover->other = w.AddActor(std::make_unique<ScriptedActor>());
        if (byRelease) {
            owned.reset();
            continue;
        }
        w.ClearObjects();
        EXPECT_TRUE(w.m_gameObjectList.empty());
        EXPECT_TRUE(w.m_actorList.empty());
    }
}

TEST_F(WorldObjectsTest, ABusySkillWaitsAndGoesOnceFree) {
    ScriptedSkill* skill = Add<ScriptedSkill>(40);
    skill->m_busy = 1;
    EXPECT_FALSE(world.RemoveSkill(40));
    EXPECT_FALSE(world.RemoveSkill(40));
    EXPECT_EQ(world.m_lingeringSkillIds.size(), 1u);
    world.ProcessActors();
    EXPECT_EQ(world.GetSkill(40), skill);
    skill->m_busy = 0;
    world.ProcessActors();
    EXPECT_EQ(world.GetSkill(40), nullptr);
    EXPECT_TRUE(world.m_gameObjectList.empty());
    EXPECT_TRUE(world.m_lingeringSkillIds.empty());
    // A new skill that gets the same id later is left alone.
    Add<ScriptedSkill>(40);
    world.ProcessActors();
    EXPECT_NE(world.GetSkill(40), nullptr);
    // A free skill goes at once.
    EXPECT_TRUE(world.RemoveSkill(40));
    EXPECT_EQ(world.GetSkill(40), nullptr);
}

TEST_F(WorldObjectsTest, HomunculusTargetsFollowTheFlagAndTheActors) {
    Add<ScriptedActor>(10);
    world.AddTargetId(10);
    EXPECT_FALSE(world.IsTargetId(10));
    mode.m_homunculusFlag = 1;
    world.AddTargetId(10);
    world.AddTargetId(10);
    world.AddTargetId(11);
    EXPECT_EQ(world.m_targetIds.size(), 2u);
    world.PruneTargetIds();
    EXPECT_TRUE(world.IsTargetId(10));
    EXPECT_FALSE(world.IsTargetId(11));
    mode.m_homunculusFlag = 0;
    world.PruneTargetIds();
    EXPECT_TRUE(world.m_targetIds.empty());
}

TEST_F(WorldObjectsTest, MessagesReachTheObjectOfA64BitId) {
    ScriptedActor* a = Add<ScriptedActor>(1);
    ScriptedActor* b = Add<ScriptedActor>(2);
    CWorld::SendMsgToObject(nullptr, a, b->GetObjectIdLow(), b->GetObjectIdHigh(), 24, -1, 2, 3, 4);
    CWorld::SendMsgToObject(&world, a, 0, 0, 24, 1, 2, 3, 4);
    EXPECT_EQ(b->lastMessage, -1);
    CWorld::SendMsgToObject(&world, a, b->GetObjectIdLow(), b->GetObjectIdHigh(), 24, -1, 2, 3, 4);
    EXPECT_EQ(b->lastMessage, 24);
    EXPECT_EQ(b->lastSender, a);
    EXPECT_EQ(b->args, (std::vector<int64_t>{-1, 2, 3, 4}));
    EXPECT_EQ(a->lastMessage, -1);
}

TEST_F(WorldObjectsTest, MapEmittersAndTheLifeCycle) {
    CWorld::SetThreadStarter(RefusingStarter);
    SetupSettings.soundMode = 1;
    testsupport::PlaceEffectClass(*InstanceCEffectMgr(), 60, [] { return std::make_unique<CEffect>(); });
    RswFixtureObject known;
    known.type = 4;
    known.effectId = 60;
    known.position[0] = 7;
    RswFixtureObject unknown = known;
    unknown.effectId = 61;
    unknown.emitSpeed = 100;
    RswFixtureObject sound;
    sound.type = 3;
    sound.fileName = "wind.wav";
    rsw.objects = {known, unknown, sound};
    AddModel(2.5f, 2.5f);
    WriteWorld();
    world.Init();
    ASSERT_NE(world.m_player, nullptr);
    EXPECT_EQ(InstanceCEffectMgr()->EffectCount(), 1u);
    EXPECT_EQ(InstanceCEffectMgr()->MapEffectLoads(), 1);
    // An effect maker, a sound maker and the player.
    ASSERT_EQ(world.m_gameObjectList.size(), 3u);
    auto it = world.m_gameObjectList.begin();
    auto* maker = dynamic_cast<CEffectMaker*>(it->get());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->m_effectId, 61);
    EXPECT_EQ(maker->m_pos.x, 7.0f);
    auto* soundMaker = dynamic_cast<CSoundMaker*>((++it)->get());
    ASSERT_NE(soundMaker, nullptr);
    EXPECT_EQ(soundMaker->m_waveName, "wind.wav");
    EXPECT_EQ((++it)->get(), world.m_player);

    // Entering the same map again: objects anew, models and ground stay.
    Add<ScriptedActor>(5);
    world.ClearObjects();
    EXPECT_TRUE(world.m_gameObjectList.empty());
    EXPECT_EQ(world.m_player, nullptr);
    EXPECT_EQ(world.GetActor(5), nullptr);
    EXPECT_EQ(InstanceCEffectMgr()->EffectCount(), 0u);
    EXPECT_EQ(world.m_models.size(), 1u);
    world.CreatePlayer();
    world.CreateMapObjects();
    EXPECT_EQ(world.m_gameObjectList.size(), 3u);

    world.Release();
    EXPECT_TRUE(world.m_gameObjectList.empty());
    EXPECT_TRUE(world.m_models.empty());
    EXPECT_EQ(world.m_ground, nullptr);
    EXPECT_EQ(world.m_player, nullptr);
    EXPECT_TRUE(world.m_rootNode.IsLeaf());
}

TEST_F(WorldObjectsTest, WithSoundOffNoSoundSourcesAreMade) {
    RswFixtureObject sound;
    sound.type = 3;
    sound.fileName = "wind.wav";
    rsw.objects = {sound};
    WriteWorld();
    world.Init();
    ASSERT_EQ(world.m_gameObjectList.size(), 1u);
    EXPECT_EQ(world.m_gameObjectList.front().get(), world.m_player);
}

}  // namespace
