#pragma once
// "MapInfoTable.scp": the map property matrix read at start-up, 30 map types
// (rows) of 27 property kinds (columns), decimal values separated by blanks,
// tabs and line ends, with "//" and "/* */" comments.
#include <string_view>

class CMapPropertyMgr;

inline constexpr const char* kMapInfoTableFile = "MapInfoTable.scp";

// Sets the cells of the text in reading order; values after the 810th are ignored.
void ParseMapInfoTable(std::string_view text, CMapPropertyMgr& properties);
// Reads the file into the map property manager. A missing file is an error
// box for the home service and an emptied table otherwise. Always true: the
// start-up chain goes on either way.
bool LoadMapInfoTable();
