#pragma once
// The arguments of a map-server change: where the player goes and which
// server holds that map.
#include <cstdint>
#include <string>

struct ZoneChangeArgs {
    std::string mapFileName;  // as the server sends it, with its 4-character extension
    int32_t x = 0;
    int32_t y = 0;
    uint32_t address = 0;     // IPv4, network byte order
    int32_t port = 0;
    std::string hostName;     // empty when the address alone names the server
};

