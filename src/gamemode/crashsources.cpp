/*
 * Keeps the names in fixed buffers; the getters answer null while one is empty.
 */
#include "gamemode/crashsources.h"

#include <cstring>

#include "base/crashinfo.h"

namespace {
char g_crashMapName[40] = {};
char g_crashJobName[64] = {};

void CopyCrashText(char* to, size_t size, const char* from) {
    // Filling first leaves the last byte zero, since strncpy adds no terminator to a cut name.
    std::memset(to, 0, size);
    if (from) std::strncpy(to, from, size - 1);
}
}  // namespace

void NoteCrashMapEntry(const char* worldName, const char* jobSpriteName, int mapX, int mapY) {
    CopyCrashText(g_crashMapName, sizeof g_crashMapName, worldName);
    CopyCrashText(g_crashJobName, sizeof g_crashJobName, jobSpriteName);
    g_mapEntryX = mapX;
    g_mapEntryY = mapY;
}

void NoteCrashJob(const char* jobSpriteName) {
    const char* name = jobSpriteName ? jobSpriteName : "";
    // Compares just the 63 characters the buffer can hold, so a longer unchanged name is not
    // rewritten.
    if (std::strncmp(g_crashJobName, name, sizeof g_crashJobName - 1) == 0) return;
    CopyCrashText(g_crashJobName, sizeof g_crashJobName, name);
}

// The job name stays readable after this.
void ClearCrashMapEntry() { g_crashMapName[0] = '\0'; }

const char* CrashReportMapName() { return g_crashMapName[0] ? g_crashMapName : nullptr; }

const char* CrashReportJobName() { return g_crashJobName[0] ? g_crashJobName : nullptr; }
