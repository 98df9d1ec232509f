#pragma once
// Frame counts and delays of the actions by file name. For now only its life cycle.
#include "base/singleton.h"

class CSpriteDataInfoMgr : public CSingleton<CSpriteDataInfoMgr> {
public:
    bool Init() { return true; }

private:
    friend class CSingleton<CSpriteDataInfoMgr>;
    CSpriteDataInfoMgr() = default;
};

inline CSpriteDataInfoMgr* InstanceCSpriteDataInfoMgr() { return CSpriteDataInfoMgr::Instance(); }
