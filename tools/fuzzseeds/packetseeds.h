#pragma once
// The starting inputs of the packet targets: one packet of every game-mode id
// that has a routine and of every id the login mode reads, each with a body
// its handler takes, and the dictionaries of the ids.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

void WriteGamePacketSeeds();
// The packets of a game-mode id as its seeds hold them: its fixed length, or
// for a variable one the least length that holds what its row reads (an id
// done in place, without a row, gets a second, longer one).
std::vector<std::string> TypicalGamePackets(uint16_t id);
void WriteLoginPacketSeeds();

// How many game-mode ids with a routine the inputs in the folders reach, framed
// the way the connection frames them and read the way the dispatcher reads
// them; prints the count and the total.
int CountReachedGamePacketIds(const std::vector<std::filesystem::path>& folders);
