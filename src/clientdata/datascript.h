#pragma once
// Calls into the client data's script state. A call that cannot run (no
// state, a missing function, an error) answers false and leaves the outputs
// as the caller set them.
#include <string>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

template <typename... A>
bool CallDataScript(const CClientData& data, const char* function, const char* signature, const A&... args) {
    CLuaBridge* bridge = data.GetLuaBridge();
    return bridge && bridge->Call(function, signature, args...);
}

// A "d>s" call: true, with the text copied, only when the script answered a
// text (nil counts as no answer).
inline bool CallDataScriptText(const CClientData& data, const char* function, int32_t value, std::string& text) {
    const char* answer = nullptr;
    if (!CallDataScript(data, function, "d>s", value, &answer) || !answer) return false;
    text = answer;
    return true;
}
