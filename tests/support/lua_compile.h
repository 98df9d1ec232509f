#pragma once
// Compiles Lua source to a native chunk with the luac5.1 program, for tests
// that need compiled scripts.
#include <string>

std::string CompileLua(const std::string& source);
