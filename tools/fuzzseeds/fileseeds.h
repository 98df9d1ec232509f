#pragma once
// The starting inputs of the targets for the files, replies and texts the
// client reads besides its game data: web service replies, saved files, text
// data tables, chat mark-up, AI script names, sound, video, the embedded fonts and
// skin archives. A selector byte leads where a target reads several kinds.
void WriteFileSeeds();
