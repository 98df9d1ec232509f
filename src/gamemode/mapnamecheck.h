#pragma once
// The map name a server sends becomes the file names the game mode loads
// ("<name>.rsw", "<name>.gat" ...): the check every path that takes a map
// name from the network or a saved file applies before anything is loaded,
// and the text that tells the player why the name was refused.
#include <string>
#include <string_view>

// True for a map name (without its extension) that names one map file of the
// data folders: not empty, no folder separator, no drive or stream colon and
// no control character.
bool IsLoadableMapName(std::string_view map);

// The box text for a refused map name: says that the server's map name was
// refused (not that the server refused the login) and shows the name as it
// came, its control characters made visible.
std::string RefusedMapNameText(std::string_view mapFileName);
