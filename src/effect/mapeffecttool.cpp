#include "effect/mapeffecttool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/modemgr.h"
#include "base/drawworker.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/emittereffect.h"
#include "effect/flooreffects.h"
#include "gamemode/gamemode.h"

namespace {

constexpr const char* kEffectToolFolder = "Lua Files\\EffectTool\\";
// An instance map's name: digits, an at sign at index 4 or later.
constexpr size_t kInstanceAtSignMin = 4;
constexpr size_t kInstanceDigitsDropped = 3;
// The script format versions the readers know.
constexpr int32_t kEffectToolVersion1 = 1;
constexpr int32_t kEffectToolVersion2 = 2;
constexpr int32_t kColourMax = 255;

// Whether the first `count` values are numbers: a value missing or given as
// a text leaves the property as it was.
bool HasNumbers(std::span<const ScriptValue> values, size_t count) {
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i)
        if (values[i].isText) return false;
    return true;
}

// How many numbers an emitter code takes (0: a text or nothing).
size_t EmitterNumbers(int32_t code) {
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 46: return 3;
    case 6: return 4;
    case 7: case 8: case 9: return 2;
    case 11: case 12: case 13: case 14: case 43: case 45: return 1;
    default: return 0;
    }
}

double NumberAt(std::span<const ScriptValue> values, size_t i) {
    return i < values.size() && !values[i].isText ? values[i].number : 0.0;
}
float FloatAt(std::span<const ScriptValue> values, size_t i) { return static_cast<float>(NumberAt(values, i)); }
int32_t IntAt(std::span<const ScriptValue> values, size_t i) { return LuaNumberToInt(NumberAt(values, i)); }
C3dVector VectorAt(std::span<const ScriptValue> values) {
    return C3dVector{FloatAt(values, 0), FloatAt(values, 1), FloatAt(values, 2)};
}
// A text value, or nothing when the value is a number or missing.
const std::string* TextAt(std::span<const ScriptValue> values, size_t i) {
    return i < values.size() && values[i].isText ? &values[i].text : nullptr;
}

// A number as the unsigned integer the render flags take (NaN and negatives
// give 0, values too large the largest).
uint32_t UnsignedOf(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// Emitters and animated emitters. The base's own values (a new start, the
// position) reach any effect; the rest need the emitter class.
void SetEmitterValue(CEffect& effect, int32_t code, std::span<const ScriptValue> values, bool ownRotation) {
    if (code == 0) {
        effect.OnInfoChanged();
        return;
    }
    if (!HasNumbers(values, EmitterNumbers(code))) return;
    if (code == 4) {
        effect.m_pos = VectorAt(values);
        return;
    }
    auto* emitter = dynamic_cast<CEmitterEffect*>(&effect);
    if (!emitter) return;
    switch (code) {
    case 1: emitter->m_velocityMin = VectorAt(values); break;
    case 2: emitter->m_velocityMax = VectorAt(values); break;
    case 3: emitter->m_accel = VectorAt(values); break;
    case 5: emitter->m_spawnExtent = VectorAt(values); break;
    case 6:
        for (size_t i = 0; i < emitter->m_color.size(); ++i)
            emitter->m_color[i] = std::min(IntAt(values, i), kColourMax);
        break;
    case 7: emitter->m_rateMin = FloatAt(values, 0), emitter->m_rateMax = FloatAt(values, 1); break;
    case 8: emitter->m_sizeMin = FloatAt(values, 0), emitter->m_sizeMax = FloatAt(values, 1); break;
    case 9: emitter->m_lifeMin = FloatAt(values, 0), emitter->m_lifeMax = FloatAt(values, 1); break;
    case 10:
        if (const std::string* name = TextAt(values, 0)) emitter->SetTextureFileName(*name);
        break;
    case 11: emitter->SetSpeed(FloatAt(values, 0)); break;
    case 12: emitter->m_particleSrcBlend = IntAt(values, 0); break;
    case 13: emitter->m_particleDestBlend = IntAt(values, 0); break;
    case 14: emitter->SetParticleCount(IntAt(values, 0)); break;
    case 43: emitter->m_useDepth = IntAt(values, 0) != 0; break;
    case 45:
        if (ownRotation) emitter->m_ownRotation = IntAt(values, 0) != 0;
        break;
    case 46:
        if (ownRotation) emitter->m_rotationAngles = VectorAt(values);
        break;
    default: break;
    }
}

// Magic floors and the other-effect setter: the base's info block.
void SetInfoValue(CEffect& effect, int32_t code, std::span<const ScriptValue> values) {
    const double value = NumberAt(values, 0);
    if (code == 0) {
        effect.OnInfoChanged();
    } else if (!HasNumbers(values, 1)) {
        return;
    } else if (code == 16 || code == 42) {
        effect.SetInfoFloat(code, static_cast<float>(value));
    } else if (code == 17 || code == 19 || code == 20) {
        effect.SetInfoInt(code, LuaNumberToInt(value));
    } else if (code == 18 || (code >= 21 && code <= 41)) {
        effect.SetInfoFloat(code, static_cast<float>(LuaNumberToInt(value)));
    }
}

// Evil's paws: size, picture time and offset; a new start reaches any
// effect.
void SetEvilsPawValue(CEffect& effect, int32_t code, std::span<const ScriptValue> values) {
    if (code == 0) {
        effect.OnInfoChanged();
        return;
    }
    auto* paw = dynamic_cast<CEvilsPawEffect*>(&effect);
    if (!paw) return;
    switch (code) {
    case 8:
        if (HasNumbers(values, 1)) paw->m_pawSize = IntAt(values, 0);
        break;
    case 11:
        if (HasNumbers(values, 1)) paw->m_frameDelay = IntAt(values, 0);
        break;
    case 44:
        if (HasNumbers(values, 3)) paw->m_pawOffset = VectorAt(values);
        break;
    default: break;
    }
}

void SetEZ2STRValue(CEffect& effect, int32_t code, std::span<const ScriptValue> values) {
    if (code != 47 && !HasNumbers(values, 1)) return;
    switch (code) {
    case 47:
        if (const std::string* name = TextAt(values, 0)) effect.SetStrFileName(*name);
        break;
    case 48: effect.SetIntParam(static_cast<int32_t>(UnsignedOf(NumberAt(values, 0)))); break;
    case 49: effect.SetScale(FloatAt(values, 0)); break;
    case 50: {
        const double alpha = NumberAt(values, 0);
        effect.SetAlpha(std::isnan(alpha) ? 0.0f : static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
        break;
    }
    default: break;
    }
}

bool ScriptHas(CLuaBridge& lua, const std::string& global) {
    bool exists = false;
    return lua.Call("IsExistValue", "s>b", global.c_str(), &exists) && exists;
}

}  // namespace

namespace {

// The name CurrentEffectMapName copies; null for none.
const std::string* FindEffectMapName() {
    // A drawing worker sends the game mode no message: it reads the name the
    // effect manager asked for before the pass was split. Without one the
    // pass is drawn again on the main thread, which asks itself.
    if (draw_worker::Current() >= 0) {
        const std::string* noted = g_effectMgr ? g_effectMgr->DrawPassMapName() : nullptr;
        if (!noted) draw_worker::Refuse();
        return noted;
    }
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    if (!game) return nullptr;
    return reinterpret_cast<const std::string*>(game->SendMsg(CGameMode::MSG_GET_WORLD_NAME));
}

}  // namespace

std::string CurrentEffectMapName() {
    const std::string* name = FindEffectMapName();
    return name ? *name : std::string();
}

bool IsCurrentEffectMap(std::string_view mapName) {
    const std::string* name = FindEffectMapName();
    return name ? *name == mapName : mapName.empty();
}

bool IsEffectToolMapNameSafe(const std::string& mapName) {
    if (mapName.find("..") != std::string::npos) return false;
    for (const char c : mapName) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || c == ':' || byte < 0x20 || byte == 0x7f) return false;
    }
    return !GetEffectToolMapKey(mapName).empty();
}

std::string GetEffectToolMapKey(const std::string& mapName) {
    std::string key = mapName;
    const size_t at = key.rfind('@');
    if (at != std::string::npos && at >= kInstanceAtSignMin) key.erase(at - kInstanceAtSignMin, kInstanceDigitsDropped);
    return key.substr(0, key.find('.'));
}

std::string MakeEffectToolName(const std::string& mapKey, const char* suffix) {
    std::string name = "_" + mapKey + "_" + suffix;
    if (const size_t at = name.find('@'); at != std::string::npos) name.erase(at, 1);
    return name;
}

std::string MakeEffectToolEmitterName(const std::string& mapKey) { return MakeEffectToolName(mapKey, "emitterInfo"); }
std::string MakeEffectToolEffectName(const std::string& mapKey) { return MakeEffectToolName(mapKey, "Effect"); }

void SetMapEffectInfo(CEffectMgr& manager, MapEffectSetter setter, int32_t effectId, int32_t index, int32_t code,
                      std::span<const ScriptValue> values) {
    if (index < 0) return;
    CEffect* effect = manager.GetMapEffect(effectId, static_cast<uint32_t>(index));
    if (!effect) return;
    switch (setter) {
    case MapEffectSetter::Emitter: SetEmitterValue(*effect, code, values, true); break;
    case MapEffectSetter::AnimatedEmitter: SetEmitterValue(*effect, code, values, false); break;
    case MapEffectSetter::MagicFloor:
    case MapEffectSetter::Other: SetInfoValue(*effect, code, values); break;
    case MapEffectSetter::EvilsPaw: SetEvilsPawValue(*effect, code, values); break;
    case MapEffectSetter::EZ2STR: SetEZ2STRValue(*effect, code, values); break;
    }
}

void CEffectMgr::LoadMapEffects(int32_t) {
    // The script tunes the map's effects: as one thread leaves them.
    JoinSplitSteps();
    ++m_mapEffectLoads;
    if (m_mapEffects.empty()) return;
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    if (!lua) return;
    // The map name comes from the server and becomes a script path: a name
    // that could name another folder loads no script.
    const std::string mapName = CurrentEffectMapName();
    if (!IsEffectToolMapNameSafe(mapName)) return;
    const std::string key = GetEffectToolMapKey(mapName);
    const std::string version = MakeEffectToolName(key, "effect_version");
    // A map visited before left its script's globals in the state.
    const bool loaded = ScriptHas(*lua, version) || ScriptHas(*lua, MakeEffectToolEmitterName(key));
    if (!loaded && !lua->LoadFile((kEffectToolFolder + key).c_str(), true, false)) return;
    int32_t format = 0;
    if (!lua->Call("GetValue", "s>d", version.c_str(), &format)) format = 0;
    if (format == 0 || format == kEffectToolVersion1) {
        lua->Call("ReadEmitterInfoz_ver_1_0", "s", MakeEffectToolEmitterName(key).c_str());
        lua->Call("ReadEffectInfoz", "s", MakeEffectToolEffectName(key).c_str());
    } else if (format == kEffectToolVersion2) {
        static constexpr std::pair<const char*, const char*> kReaders[] = {
            {"ReadEmitterInfoz", "emitterInfo"},
            {"ReadMagicFloorInfoz", "magicfloorInfo"},
            {"ReadEvilsPawInfoz", "evilsPawInfo"},
            {"ReadAnimatedEmitterInfoz", "animatedEmitterInfo"},
            {"ReadEZ2STRInfoz", "ez2strInfo"},
        };
        for (const auto& [reader, suffix] : kReaders) lua->Call(reader, "s", MakeEffectToolName(key, suffix).c_str());
    }
}
