/*
 * Edits the set of blocked names; while tracking is on the count follows calls, so adding one name
 * twice counts two but stores one.
 */
#include "contents/whisper/whisperblockmgr.h"

void CWhisperBlockMgr::Add(const std::string& name) {
    if (trackChanges) ++changeCount;
    blockedNames.insert(name);
}

void CWhisperBlockMgr::Remove(const std::string& name) {
    if (trackChanges) ++changeCount;
    blockedNames.erase(name);
}

void CWhisperBlockMgr::RemoveAll() {
    if (trackChanges) ++changeCount;
    blockedNames.clear();
}

void CWhisperBlockMgr::Reset() {
    blockedNames.clear();
    trackChanges = false;
    changeCount = 0;
}
