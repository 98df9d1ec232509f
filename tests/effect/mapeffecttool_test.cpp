// The map's effect script: its name from the map, its loading once per map,
// its version's readers, and the values it sets on the placed effects through
// the script functions.
#include <array>
#include <filesystem>
#include <string>

#include <lua5.1/lua.hpp>

#include "app/programlinks.h"
#include "clientdata/clientdata.h"
#include "effect/emittereffect.h"
#include "effect/flooreffects.h"
#include "effect/ez2streffect.h"
#include "effect/ez2strparticle.h"
#include "effect/mapeffecttool.h"
#include "effect_fixture.h"
#include "support/data_script.h"
#include "support/worldfiles.h"

namespace effecttest {
namespace {

TEST(EffectToolNames, MapKeysAndGlobalNames) {
    struct Case {
        const char* map;
        const char* key;
        const char* version;
        const char* emitters;
    };
    const Case cases[] = {
        {"0011@town.rsw", "1@town", "_1town_effect_version", "_1town_emitterInfo"},
        {"harbour.rsw", "harbour", "_harbour_effect_version", "_harbour_emitterInfo"},
        {"ab@c.rsw", "ab@c", "_abc_effect_version", "_abc_emitterInfo"},
        {"plain", "plain", "_plain_effect_version", "_plain_emitterInfo"},
        {"", "", "__effect_version", "__emitterInfo"},
        // Only the part before the first dot names the script.
        {"..\\..\\secret.rsw", "", "__effect_version", "__emitterInfo"},
    };
    for (const Case& c : cases) {
        const std::string key = GetEffectToolMapKey(c.map);
        EXPECT_EQ(key, c.key) << c.map;
        EXPECT_EQ(MakeEffectToolName(key, "effect_version"), c.version) << c.map;
        EXPECT_EQ(MakeEffectToolEmitterName(key), c.emitters) << c.map;
    }
    EXPECT_EQ(MakeEffectToolEffectName("harbour"), "_harbour_Effect");
}

// The data scripts' side: each reader walks its table of entries, each entry
// a list of {code, values...} for the effect of that index.
constexpr const char* kToolHelpers = R"(
function IsForceRenderEffect(id) return false end
function IsExistValue(name) return rawget(_G, name) ~= nil end
function GetValue(name) return rawget(_G, name) end
local function walk(name, set)
  local t = rawget(_G, name)
  if type(t) ~= "table" then return end
  for index, entry in ipairs(t) do
    for _, row in ipairs(entry) do set(index - 1, unpack(row)) end
  end
end
reads = {}
local function reader(kind, set)
  return function(name) reads[#reads + 1] = kind .. ":" .. name; walk(name, set) end
end
ReadEmitterInfoz = reader("emitter", SetEmitterInfo)
ReadEmitterInfoz_ver_1_0 = reader("emitter1", SetEmitterInfo)
ReadMagicFloorInfoz = reader("floor", SetMagicFloorInfo)
ReadEvilsPawInfoz = reader("paw", SetEvilsPawInfo)
ReadAnimatedEmitterInfoz = reader("animated", SetAnimatedEmitterInfo)
ReadEZ2STRInfoz = reader("ez2str", SetEZ2STRInfo)
ReadEffectInfoz = reader("effect", function(index, id, code, value) SetOtherEffectInfo(id, index, code, value) end)
)";

class MapEffectScriptTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        // The script functions reach the effects through the program's links,
        // which must be in place when the script state registers them.
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), kToolHelpers), "");
        mode_.SetWorldName("0011@town.rsw");
        emitter_ = dynamic_cast<CEmitterEffect*>(g_effectMgr->CreateEffect(0, CEmitterEffect::kEffectId, 0, 0, 0));
        g_effectMgr->CreateEffect(0, kMapStrEffectId, 0, 0, 0);
        glow_ = dynamic_cast<CEZ2STREffect*>(g_effectMgr->CreateEffect(0, kMapStrEffectId, 0, 0, 0));
        floor_ = g_effectMgr->CreateEffect(0, 1025, 0, 0, 0);
        ASSERT_NE(emitter_, nullptr);
        ASSERT_NE(glow_, nullptr);
        ASSERT_NE(floor_, nullptr);
        ASSERT_NE(glow_->m_strParticle, nullptr);
    }
    void WriteScript(const std::string& text) {
        dir_.Write("data/LuaFiles514/Lua Files/EffectTool/1@town.lua", text);
        platform::ClearPathCache();
    }
    // Runs a line in the data scripts' state; its first result as a text.
    std::string RunInScripts(const char* code) {
        std::string text;
        lua_State* L = testsupport::DataScriptState(*InstanceCClientData());
        luaL_dostring(L, code);
        if (const char* s = lua_tostring(L, -1)) text = s;
        lua_settop(L, 0);
        return text;
    }
    std::string Reads() { return RunInScripts("return table.concat(reads, ' ')"); }

    ScopedProgramScriptLinks links_;
    CEmitterEffect* emitter_ = nullptr;
    CEZ2STREffect* glow_ = nullptr;
    CEffect* floor_ = nullptr;
};

TEST_F(MapEffectScriptTest, VersionTwoTunesEachKindByIndex) {
    WriteScript(R"(
_1town_effect_version = 2
_1town_emitterInfo = { { {6, 300, 20, -5, 255}, {10, "mist.bmp"}, {14, 25}, {46, 10, 20, 30}, {99, 1} } }
_1town_magicfloorInfo = { { {42, 2.5}, {17, 3.9}, {30, 7.8} } }
_1town_ez2strInfo = { {}, { {47, "lantern.str"}, {48, 13}, {49, 2.0}, {50, 1.7} } }
)");
    const int32_t loadsBefore = g_effectMgr->MapEffectLoads();
    g_effectMgr->LoadMapEffects(1);
    EXPECT_EQ(Reads(),
              "emitter:_1town_emitterInfo floor:_1town_magicfloorInfo paw:_1town_evilsPawInfo "
              "animated:_1town_animatedEmitterInfo ez2str:_1town_ez2strInfo");
    // Colours keep only their upper bound.
    EXPECT_EQ(emitter_->m_color, (std::array<int32_t, 4>{255, 20, -5, 255}));
    EXPECT_EQ(emitter_->m_textureName, "mist.bmp");
    EXPECT_EQ(emitter_->m_particleCount, 25);
    EXPECT_EQ(emitter_->m_rotationAngles.y, 20.0f);
    EXPECT_EQ(floor_->GetInfoFloat(42), 2.5f);
    EXPECT_EQ(floor_->GetInfoInt(17), 3);
    EXPECT_EQ(floor_->GetInfoFloat(30), 7.0f);
    // The second effect-file effect of the map; its alpha is held to 1.
    EXPECT_EQ(glow_->m_strFileName, "lantern.str");
    ASSERT_NE(glow_->m_strParticle, nullptr);
    EXPECT_EQ(glow_->m_strParticle->m_renderFlags, 13);
    EXPECT_EQ(glow_->m_strParticle->m_scaleFactor, 2.0f);
    EXPECT_EQ(glow_->m_strParticle->m_alphaFactor, 1.0f);
    EXPECT_EQ(g_effectMgr->MapEffectLoads(), loadsBefore + 1);
}

TEST_F(MapEffectScriptTest, VersionOneReadsTheOlderTablesAndAMapVisitedAgainIsNotLoadedAgain) {
    WriteScript(R"(
_1town_effect_version = 1
_1town_emitterInfo = { { {11, 4} } }
_1town_Effect = { { {974, 17, 3.9} } }
)");
    g_effectMgr->LoadMapEffects(1);
    EXPECT_EQ(Reads(), "emitter1:_1town_emitterInfo effect:_1town_Effect");
    EXPECT_EQ(emitter_->m_speed, 4.0f);
    EXPECT_EQ(emitter_->GetInfoInt(17), 3);
    // The state keeps the map's globals: the readers run again on them even
    // with the file gone.
    emitter_->m_speed = 1.0f;
    std::filesystem::remove(dir_.Path() / "data/LuaFiles514/Lua Files/EffectTool/1@town.lua");
    platform::ClearPathCache();
    g_effectMgr->LoadMapEffects(1);
    EXPECT_EQ(emitter_->m_speed, 4.0f);
}

TEST_F(MapEffectScriptTest, MissingScriptsOtherVersionsAndUnknownTargetsChangeNothing) {
    struct Case {
        const char* name;
        const char* script;  // null: no file
    };
    const Case cases[] = {
        {"no script", nullptr},
        {"version 3", "_1town_effect_version = 3\n_1town_emitterInfo = { { {11, 4} } }\n"},
        // Index 5 has no emitter; codes the kind does not know; a text where
        // a number is meant, a number where a name is, values missing.
        {"bad entries", "_1town_effect_version = 2\n"
                        "_1town_emitterInfo = { { {99, 1}, {11, 'fast'}, {6, 1, 2} }, {}, {}, {}, {}, { {11, 4} } }\n"
                        "_1town_ez2strInfo = { { {47, 12}, {51, 1}, {49} } }\n"},
    };
    const size_t boxesBefore = boxes_.Boxes().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map was never visited before.
        RunInScripts("_1town_effect_version = nil; _1town_emitterInfo = nil; _1town_ez2strInfo = nil");
        if (c.script) WriteScript(c.script);
        g_effectMgr->LoadMapEffects(1);
        EXPECT_EQ(emitter_->m_speed, 1.0f);
        EXPECT_EQ(emitter_->m_color, (std::array<int32_t, 4>{255, 255, 255, 255}));
        EXPECT_EQ(glow_->m_strFileName, kDefaultMapStrFile);
        EXPECT_EQ(glow_->m_strParticle->m_scaleFactor, 1.0f);
    }
    // Nothing of it is reported beyond what the effects reported when made.
    const auto& boxes = boxes_.Boxes();
    for (size_t i = boxesBefore; i < boxes.size(); ++i) ADD_FAILURE() << boxes[i].caption << ": " << boxes[i].text;
}

TEST_F(MapEffectScriptTest, AMapNameThatCouldNameAnotherFolderLoadsNoScript) {
    const char* const unsafe[] = {"sub/1@town.rsw", "sub\\1@town.rsw", "c:1@town.rsw", "..1@town.rsw", ".rsw", ""};
    for (const char* name : unsafe) EXPECT_FALSE(IsEffectToolMapNameSafe(name)) << name;
    for (const char* name : {"0011@town.rsw", "harbour.rsw", "ab@c.rsw"}) EXPECT_TRUE(IsEffectToolMapNameSafe(name)) << name;
    // The script such a name would reach is never read.
    dir_.Write("data/LuaFiles514/Lua Files/EffectTool/sub/1@town.lua", "SetEmitterInfo(0, 11, 4)\n");
    platform::ClearPathCache();
    mode_.SetWorldName("sub/1@town.rsw");
    g_effectMgr->LoadMapEffects(1);
    EXPECT_EQ(emitter_->m_speed, 1.0f);
}

TEST_F(MapEffectScriptTest, ThePawTakesItsSizeDelayAndOffset) {
    auto* paw = dynamic_cast<CEvilsPawEffect*>(g_effectMgr->CreateEffect(0, CEvilsPawEffect::kEffectId, 0, 0, 0));
    ASSERT_NE(paw, nullptr);
    WriteScript(R"(
_1town_effect_version = 2
_1town_evilsPawInfo = { { {8, 30.7}, {11, 2}, {44, 1, -20, 2}, {44, 5}, {7, 99}, {0} } }
)");
    g_effectMgr->LoadMapEffects(1);
    EXPECT_EQ(paw->m_pawSize, 30);
    EXPECT_EQ(paw->m_frameDelay, 2);
    EXPECT_EQ(paw->m_pawOffset, (C3dVector{1.0f, -20.0f, 2.0f}));  // a short offset changes nothing
    ASSERT_EQ(paw->GetParticles().size(), 1u);
    EXPECT_EQ(paw->GetParticles()[0]->m_size, 30.0f);
    // Each picture now shows three updates.
    for (int i = 0; i < 3; ++i) paw->Update();
    EXPECT_EQ(paw->GetTextureIndex(), 1);
}

// A map as the world loads it: its world file places two emitters, a magic
// floor, an evil's paw and an effect-file effect near the player, and its
// script tunes them by index.
class PlacedMapEffectsTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), kToolHelpers), "");
        RswFixture rsw;
        rsw.minor = 0;
        rsw.waterLevel = 50.0f;
        rsw.waveHeight = 0.0f;
        const C3dVector at = PlayerPos();
        float step = 0.0f;
        for (int32_t id : {974, 1025, 974, 1039, kMapStrEffectId}) {
            RswFixtureObject placed;
            placed.type = 4;
            placed.effectId = id;
            placed.position[0] = at.x + step;
            placed.position[1] = at.y;
            placed.position[2] = at.z - step;
            step += 4.0f;
            rsw.objects.push_back(placed);
        }
        const std::vector<uint8_t> bytes = rsw.Build();
        dir_.Write("data/fxfield.rsw", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        dir_.Write("data/LuaFiles514/Lua Files/EffectTool/fxfield.lua", R"(
_fxfield_effect_version = 2
_fxfield_emitterInfo = { { {1, -1, 2, -1}, {6, 200, 100, 50, 255}, {7, 60, 60}, {0} }, { {11, 2.5}, {14, 12} } }
_fxfield_magicfloorInfo = { { {42, 6}, {17, 45}, {19, 150}, {0} } }
_fxfield_evilsPawInfo = { { {8, 30}, {44, 1, -20, 2}, {0} } }
_fxfield_ez2strInfo = { { {47, "lantern.str"}, {50, 0.5} } }
)");
        platform::ClearPathCache();
        mode_.SetWorldName("fxfield.rsw");
    }
    // Leaving the map and entering it as a map change does.
    void EnterMap() {
        mode_.m_world->ClearObjects();
        mode_.m_world->CreatePlayer();
        mode_.m_world->m_player->m_pos = playerAt_;
        mode_.m_world->CreateMapObjects();
    }
    void CheckTuned() {
        auto* first = dynamic_cast<CEmitterEffect*>(g_effectMgr->GetMapEffect(974, 0));
        auto* second = dynamic_cast<CEmitterEffect*>(g_effectMgr->GetMapEffect(974, 1));
        auto* floor = dynamic_cast<CMagicFloorEffect*>(g_effectMgr->GetMapEffect(1025, 0));
        auto* paw = dynamic_cast<CEvilsPawEffect*>(g_effectMgr->GetMapEffect(1039, 0));
        auto* glow = dynamic_cast<CEZ2STREffect*>(g_effectMgr->GetMapEffect(kMapStrEffectId, 0));
        ASSERT_TRUE(first && second && floor && paw && glow);
        EXPECT_EQ(first->m_velocityMin, (C3dVector{-1.0f, 2.0f, -1.0f}));
        EXPECT_EQ(first->m_color, (std::array<int32_t, 4>{200, 100, 50, 255}));
        EXPECT_EQ(second->m_speed, 2.5f);
        ASSERT_EQ(second->GetParticles().size(), 12u);
        EXPECT_EQ(second->GetParticles()[11]->m_speed, 2.5f);
        for (const CParticle* disc : floor->GetCircle()) {
            EXPECT_EQ(disc->m_size, 6.0f);
            EXPECT_EQ(disc->m_angle, 45.0f);
            EXPECT_EQ(disc->m_alpha, 150);
            EXPECT_EQ(disc->m_destBlend, 7);
        }
        EXPECT_EQ(paw->m_pawOffset, (C3dVector{1.0f, -20.0f, 2.0f}));
        EXPECT_EQ(paw->GetParticles()[0]->m_size, 30.0f);
        EXPECT_EQ(glow->m_strFileName, "lantern.str");
        ASSERT_NE(glow->m_strParticle, nullptr);
        EXPECT_EQ(glow->m_strParticle->m_alphaFactor, 0.5f);
    }

    ScopedProgramScriptLinks links_;
    C3dVector playerAt_;
};

TEST_F(PlacedMapEffectsTest, TheWorldPlacesTheEffectsAndTheScriptTunesThemOnEveryVisit) {
    playerAt_ = PlayerPos();
    EnterMap();
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(0), 5u);
    CheckTuned();
    // The first emitter's particles fly and reach the renderer in its colour.
    auto* emitter = dynamic_cast<CEmitterEffect*>(g_effectMgr->GetMapEffect(974, 0));
    ASSERT_NE(emitter, nullptr);
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_EQ(emitter->GetActivity().ActiveCount(), 30u);
    MarkQuads(emitter->GetParticles());
    DrawPass();
    size_t drawn = 0;
    for (const CParticle* p : emitter->GetParticles())
        if (WasQueued(p)) ++drawn;
    EXPECT_EQ(drawn, emitter->GetParticles().size());
    EXPECT_EQ(emitter->GetParticles()[0]->PackedColor() & 0x00FFFFFFu, 0xC86432u);
    EndFrame();

    // A second visit: the readers run again on the script already loaded.
    const int32_t loads = g_effectMgr->MapEffectLoads();
    std::filesystem::remove(dir_.Path() / "data/LuaFiles514/Lua Files/EffectTool/fxfield.lua");
    platform::ClearPathCache();
    EnterMap();
    EXPECT_EQ(g_effectMgr->MapEffectLoads(), loads + 1);
    CheckTuned();

    // Leaving the map gives every particle back.
    mode_.m_world->ClearObjects();
    for (int32_t pool = 0; pool < CEffectMemoryMgr::POOL_COUNT; ++pool)
        EXPECT_EQ(g_effectMemoryMgr->InUseCount(pool), 0u) << "pool " << pool;
}

}  // namespace
}  // namespace effecttest
