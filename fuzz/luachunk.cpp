// Loads fuzzed bytes as a script: compiled chunks of either layout are walked
// (and translated) before Lua's own loader sees them; nothing is run.
#include <lua5.1/lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/luachunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string native, error;
    bool converted = false;
    if (!PrepareLuaChunk(bytes, native, converted, error)) return 0;
    if (converted) bytes = native;
    // Text is compiled by Lua itself; only chunks are of interest here.
    if (!IsCompiledLuaChunk(bytes)) return 0;
    lua_State* L = luaL_newstate();
    if (!L) return 0;
    luaL_loadbuffer(L, bytes.data(), bytes.size(), "fuzz");
    lua_close(L);
    return 0;
}
