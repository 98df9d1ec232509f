#pragma once
// Seeds of the Lua data target: one small script a reader, each behind the
// byte that picks its reader, and a dictionary of the names they call.
void WriteLuaDataSeeds();
