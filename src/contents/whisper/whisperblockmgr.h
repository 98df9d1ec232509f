#pragma once
// Blocked whisper senders. For now only its life cycle.
#include "base/singleton.h"

class CWhisperBlockMgr : public CSingleton<CWhisperBlockMgr> {
private:
    friend class CSingleton<CWhisperBlockMgr>;
    CWhisperBlockMgr() = default;
};

inline CWhisperBlockMgr* InstanceCWhisperBlockMgr() { return CWhisperBlockMgr::Instance(); }
