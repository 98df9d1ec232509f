// The sample world's pictures of the skill, mini-map, memo and illustration
// windows: the skill tree's icons, the mini-map's buttons and marks and the
// NPC's portrait.
#include "support/archive_writer.h"
#include "support/hudwindowpictures.h"
#include "support/sampleserver.h"
#include "support/sampleworld_parts.h"

#include "base/msgstringtable.h"

namespace sample {

void AddSampleHudWindowPictures(ArchiveWriter& archive) {
    for (const auto& [path, picture] :
         testsupport::HudWindowPictures({"tv_firststeps", "tv_strike", "tv_mending"}, SampleServer::kNpcPortrait))
        archive.Add(std::string("data\\texture\\") + kUIFolder + path, picture.Bmp());
}

}  // namespace sample
