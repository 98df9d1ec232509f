#pragma once
// The world map's teleport-service routes as the data scripts declare them:
// from a service map file name to its destination map names, and the
// mini-map position exceptions by map name. Both live until the program ends.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct lua_State;

std::map<std::string, std::vector<std::string>>& ServiceMapList();
std::map<std::string, std::pair<float, float>>& ExceptionMiniMapPosList();

// Registers the two script functions that fill the stores.
void RegisterMapServiceLuaFunctions(lua_State* L);
// AddItmeTozovidServiceMapList (service map, destination map)
int AddItmeTozovidServiceMapList(lua_State* L);
// AddItmeToExceptionMiniMapPosList (map, x, y)
int AddItmeToExceptionMiniMapPosList(lua_State* L);
