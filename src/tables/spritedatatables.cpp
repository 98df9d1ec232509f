// The builders of the sprite data manager's two built-in tables: each row of
// spritedatarows.h goes in with a unique insert, so a name offered twice keeps
// its first row and a second build changes nothing.
#include "clientdata/spritedatainfomgr.h"
#include "tables/spritedatarows.h"

void CSpriteDataInfoMgr::BuildFrameCountTable() {
    for (const spritedata::FrameCountRow& row : spritedata::FrameCountRows())
        InsertFrameCounts(std::string(row.file), std::vector<int32_t>(row.counts.begin(), row.counts.end()));
}

void CSpriteDataInfoMgr::BuildFrameDelayTable() {
    for (const spritedata::FrameDelayRow& row : spritedata::FrameDelayRows())
        InsertFrameDelays(std::string(row.file), std::vector<float>(row.delays.begin(), row.delays.end()));
}
