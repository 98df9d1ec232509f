#include "gamemode/mapnamecheck.h"

#include <cstdio>

#include "base/file.h"

bool IsLoadableMapName(std::string_view map) {
    if (map.empty() || !CFile::IsSafeDataName(map)) return false;
    // A subfolder name would load another folder's map files ("a/b.gat"
    // ends in the world loader's own boxes), so one plain file name only.
    for (const char c : map) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string RefusedMapNameText(std::string_view mapFileName) {
    std::string shown;
    for (const char c : mapFileName) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    if (shown.empty()) return "The server sent an empty map name: the map cannot be entered.";
    return "The server sent a map name that cannot be used: \"" + shown + "\".";
}
