// The sample world's pictures of the HUD's launchers: the menu button bar's
// sixteen buttons in their three looks, and the skill icons of the shortcut
// bar (the sample skill's and the one drawn for a skill without an icon).
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string LauncherUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// The menu bar's buttons: 27 x 22 with a short label.
constexpr int kMenuButtonW = 27, kMenuButtonH = 22;

void AddMenuBarButtons(ArchiveWriter& archive) {
    const struct {
        const char* base;
        const char* looks[3];
        const char* label;
    } buttons[] = {
        {"basic_interface\\info", {"1", "2", "3"}, "EQ"},
        {"basic_interface\\skill", {"1", "2", "3"}, "SK"},
        {"basic_interface\\item", {"1", "2", "3"}, "IT"},
        {"basic_interface\\map", {"1", "2", "3"}, "MP"},
        {"basic_interface\\party", {"1", "2", "3"}, "PT"},
        {"basic_interface\\guild", {"1", "2", "3"}, "GD"},
        {"basic_interface\\quest", {"1", "2", "3"}, "QS"},
        {"basic_interface\\option", {"1", "2", "3"}, "OP"},
        {"basic_interface\\booking", {"1", "2", "3"}, "BK"},
        {"replay_interface\\rec", {"1", "2", "3"}, "RC"},
        {"basic_interface\\btn_battle_field", {"1", "2", "3"}, "BF"},
        {"navigation_interface\\btn_Navigation", {"_a", "_b", "_c"}, "NV"},
        {"basic_interface\\btn_bank", {"_a", "_b", "_c"}, "BN"},
        {"basic_interface\\btn_status", {"_a", "_b", "_c"}, "ST"},
        {"basic_interface\\vumalsystem\\vessara\\mail", {"_1", "_2", "_3"}, "ML"},
        {"QO_menu_icon\\achievement", {"_1", "_2", "_3"}, "AC"},
    };
    const SampleButtonState states[3] = {SampleButtonState::Normal, SampleButtonState::Over,
                                         SampleButtonState::Pressed};
    for (const auto& b : buttons)
        for (int look = 0; look < 3; ++look)
            archive.Add(LauncherUiPath(std::string(b.base) + b.looks[look] + ".bmp"),
                        SampleButton(kMenuButtonW, kMenuButtonH, b.label, states[look]).Bmp());
}

// A skill icon: 24 x 24 of the fill inside a frame of the edge colour.
SamplePicture FramedSkillIcon(uint32_t fill, uint32_t edge) {
    SamplePicture icon(24, 24, fill);
    icon.Frame(0, 0, 24, 24, edge);
    return icon;
}

// The icon under the name the skill's identifier gives it.
void AddSkillIcon(ArchiveWriter& archive, const std::string& idName, const SamplePicture& icon) {
    archive.Add(LauncherUiPath("item\\" + idName + ".bmp"), icon.Bmp());
}

void AddSkillIcons(ArchiveWriter& archive) {
    SamplePicture heal = FramedSkillIcon(0xFFF4F0E0u, 0xFF806040u);
    heal.Fill(10, 4, 4, 16, 0xFF30A040u);
    heal.Fill(4, 10, 16, 4, 0xFF30A040u);
    AddSkillIcon(archive, kSampleSkillIdName, heal);
    // The striking skill: a blade on red.
    SamplePicture strike = FramedSkillIcon(0xFFC04030u, 0xFF602018u);
    strike.Fill(11, 3, 3, 14, 0xFFE0E0E8u);
    strike.Fill(7, 16, 11, 2, 0xFF806040u);
    strike.Fill(11, 18, 3, 4, 0xFF806040u);
    AddSkillIcon(archive, kSampleStrikeSkillIdName, strike);
    // The guild's skills: a banner on blue, a roof on brown.
    SamplePicture banner = FramedSkillIcon(0xFF3050A0u, 0xFF182850u);
    banner.Fill(6, 3, 2, 18, 0xFF806040u);
    banner.Fill(8, 4, 10, 8, 0xFFE0C040u);
    AddSkillIcon(archive, kSampleGuildBannerSkillIdName, banner);
    SamplePicture hall = FramedSkillIcon(0xFF906848u, 0xFF483424u);
    hall.Fill(4, 12, 16, 9, 0xFFD8C8A8u);
    hall.Fill(6, 6, 12, 6, 0xFFA03828u);
    AddSkillIcon(archive, kSampleGuildHallSkillIdName, hall);
    SamplePicture unknown = FramedSkillIcon(0xFFD0D0D0u, 0xFF606060u);
    unknown.Text(9, 8, "?", 0xFF303030u);
    AddSkillIcon(archive, "am_berserkpitcher", unknown);
}

}  // namespace

void AddSampleLauncherPictures(ArchiveWriter& archive) {
    AddMenuBarButtons(archive);
    AddSkillIcons(archive);
    AddSampleHudBarPictures(archive);
    AddSampleItemToolFiles(archive);
}

}  // namespace sample
