#pragma once
// Gives the client data a script state of its own, as the data scripts would have
// left it, for tests of the code that asks the scripts.
#include <string>

class CClientData;
struct lua_State;

namespace testsupport {
// Runs `code` in a fresh script state and hands that state to `data`. Answers an
// empty text when the code ran, else the script's error, so a test can write
// ASSERT_EQ(InstallDataScript(data, code), "").
std::string InstallDataScript(CClientData& data, const std::string& code);
// The script state `data` now asks (null when it has none).
lua_State* DataScriptState(const CClientData& data);
}  // namespace testsupport
