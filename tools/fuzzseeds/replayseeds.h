#pragma once
// The replay target's starting inputs: a file with every state chunk the
// playback reads and records of packets for the dispatcher.
void WriteReplaySeeds();
