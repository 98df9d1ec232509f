/*
 * Runs a script in a new Lua bridge and hands the bridge to the client data only after the script
 * succeeded, so a failing script leaves the data's earlier bridge in place.
 */
#include "support/data_script.h"

#include <lua5.1/lua.hpp>

#include <memory>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"


namespace testsupport {

std::string InstallDataScript(CClientData& data, const std::string& code) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    lua_State* state = bridge->GetState();
    if (luaL_dostring(state, code.c_str()) != 0) {
        // Null when the error value is neither a string nor a number, hence the fixed text. The
        // returned string copies the message before the bridge goes.
        const char* error = lua_tostring(state, -1);
        return error ? error : "the script failed";
    }
    // Drops whatever the script returned, so the state is handed over with an empty stack.
    lua_settop(state, 0);
    data.SetLuaBridge(std::move(bridge));
    return {};
}

lua_State* DataScriptState(const CClientData& data) {
    CLuaBridge* bridge = data.GetLuaBridge();
    return bridge ? bridge->GetState() : nullptr;
}

}  // namespace testsupport
