// The sample world's pictures of the skill, mini-map, memo and illustration
// windows: the skill tree's icons, the mini-map's buttons and marks and the
// NPC's portrait; and the highest levels the basic information window knows.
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

// The service's settings script: the highest base and job level of each kind
// of job. The basic information window shows an experience gauge only below
// them (with none given, every level counts as the highest, and the job
// level's gauge never shows), and a party booking's level must lie between 1
// and the third jobs' cap (with none, no booking could be registered).
void AddSampleLevelCaps(ArchiveWriter& archive) {
    archive.Add("data\\LuaFiles514\\Lua Files\\service_usa\\ExternalSettings_usa.lua",
                "-- Tervalon sample data: the highest levels.\n"
                "MaxLevelTable = { BaseLevel = 99, BaseLevel3rd = 175, BaseLevelExtend2 = 175, BaseLevelUpperJob = 99,\n"
                "  BaseLevelHomun = 99, BaseLevelDoram = 175, JobLevelNovice = 10, JobLevelSuperNovice = 99,\n"
                "  JobLevelBase = 50, JobLevel2nd = 50, JobLevel3rd = 60, JobLevelExtend2 = 70, JobLevelUpperJob = 70,\n"
                "  JobLevelDoram = 60 }\n");
}

}  // namespace sample
