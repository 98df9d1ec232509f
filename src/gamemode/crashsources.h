#pragma once
// What the crash report names of the running game: the current map and the
// player's job sprite name, kept in plain buffers the report reads without
// locks (set at every map entry, cleared when the game mode ends; the job is
// taken again after every frame, so the report names the job of the moment).
void NoteCrashMapEntry(const char* worldName, const char* jobSpriteName, int mapX, int mapY);
void NoteCrashJob(const char* jobSpriteName);
void ClearCrashMapEntry();
const char* CrashReportMapName();
const char* CrashReportJobName();
