// The sample world's sprites and their actions: the mouse cursor, the shadow
// under every actor, two players' bodies and heads, a monster and an NPC.
#include <string>
#include <vector>

#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sprite_writer.h"

namespace sample {
namespace {

std::string SampleBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The mouse cursor: one white arrow with a dark outline, the same for every
// cursor type (32-bit picture, so the screen draws it without a palette).
void AddSampleCursor(ArchiveWriter& archive) {
    constexpr int kW = 12, kH = 18, kTypes = 16;
    SprPicture arrow;
    arrow.width = kW;
    arrow.height = kH;
    arrow.argb.assign(kW * kH, 0x00000000u);  // clear around the arrow
    for (int y = 0; y < kH; ++y) {
        const int width = y < 12 ? y + 1 : (y < 16 ? 4 : 2);
        for (int x = 0; x < width && x < kW; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == kH - 1 || (y == 11 && x > 3);
            arrow.argb[static_cast<size_t>(y) * kW + x] = edge ? 0xFF202020u : 0xFFFFFFFFu;
        }
    }
    SprFile spr;
    spr.argbPictures.push_back(arrow);
    ActClip clip;
    clip.sprIndex = 0;
    clip.sprType = 1;
    ActMotion motion;
    motion.clips.push_back(clip);
    ActFile act;
    act.actions.assign(kTypes, std::vector<ActMotion>{motion});
    archive.Add("data\\sprite\\cursors.spr", SampleBytes(WriteSpr(spr)));
    archive.Add("data\\sprite\\cursors.act", SampleBytes(WriteAct(act)));
}

}  // namespace

void AddSampleSprites(ArchiveWriter& archive) { AddSampleCursor(archive); }

}  // namespace sample
