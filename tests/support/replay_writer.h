#pragma once
// Replay files made in code: the info items, state chunks and packet records
// laid out and scrambled as the recorder writes them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "contents/replay/replayformat.h"

struct ReplayRecord {
    uint32_t frames = 0, ms = 0;
    std::vector<uint8_t> payload;
};

struct ReplayFileContent {
    uint32_t headerMagic = replay::kMagic;
    uint32_t dateWord = 2026u | (12u << 16) | (13u << 24);
    uint32_t timeWord = (17u << 8) | (5u << 16) | (42u << 24);
    replay::Info info;
    std::map<int, std::vector<uint8_t>> chunks;  // id 3..24
    std::vector<ReplayRecord> records;
    bool writeInfo = true;
};

// The file's bytes.
std::vector<uint8_t> WriteReplayFile(const ReplayFileContent& content);
// An info record with a character on a map.
replay::Info ReplayInfo(int32_t serviceType, const std::string& name, const std::string& map, int32_t sex);
