// The generated per-action tables of the sprite data manager. No action file
// has rows yet: every body and mercenary takes its frame counts and delays
// from its own action file until the generated tables are filled.
#include "clientdata/spritedatainfomgr.h"

void CSpriteDataInfoMgr::BuildFrameCountTable() {}

void CSpriteDataInfoMgr::BuildFrameDelayTable() {}
