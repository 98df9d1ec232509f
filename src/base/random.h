#pragma once
// The one random source of the client. Every draw goes through it, with the
// 15-bit range (0 to 32767) that the client's arithmetic assumes; tests and
// replays seed it to repeat a run.
#include <cstdint>

constexpr int kClientRandMax = 32767;

// A value from 0 to 32767.
int ClientRand();
// Restarts the sequence.
void ClientSrand(uint32_t seed);
