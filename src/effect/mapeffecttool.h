#pragma once
// The per-map effect scripts: a map's script (the effect tool's format,
// "Lua Files\EffectTool\<map key>") tunes the emitters, animated emitters,
// magic floors, evil's paws and effect-file effects the map's world file
// placed. Its readers report each value through the six map-effect script
// functions, which land in SetMapEffectInfo.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/scriptlinks.h"

class CEffectMgr;

// The world file name the game mode holds; empty outside the game mode.
std::string CurrentEffectMapName();
// Whether CurrentEffectMapName is `mapName`, without copying the name: some
// primitives ask it at every step and drawing.
bool IsCurrentEffectMap(std::string_view mapName);
// False for a map name that holds a path separator, a drive colon, ".." or a
// control character, or whose key is empty: no script is loaded for it.
bool IsEffectToolMapNameSafe(const std::string& mapName);
// The map key of a world file name: an instance name (four digits, an at
// sign, a name) loses its first three digits; the key ends before the first
// dot.
std::string GetEffectToolMapKey(const std::string& mapName);
// "_" + key + "_" + suffix, without its first at sign.
std::string MakeEffectToolName(const std::string& mapKey, const char* suffix);
std::string MakeEffectToolEmitterName(const std::string& mapKey);
std::string MakeEffectToolEffectName(const std::string& mapKey);

// One value of a map script for the index-th map effect of the setter's id
// (`SetOtherEffectInfo` names the id); nothing happens without that effect
// or for a code the setter does not know.
void SetMapEffectInfo(CEffectMgr& manager, MapEffectSetter setter, int32_t effectId, int32_t index, int32_t code,
                      std::span<const ScriptValue> values);
