#pragma once
// The pictures the skill, mini-map, memo and illustration windows load, drawn
// in code: the sample world puts them into its archive and the window tests
// write them beside the program, so every picture those windows ask for is
// found (a missing one would show the resource failure box).
#include <string>
#include <utility>
#include <vector>

#include "support/sampleworld_picture.h"

class TempDir;

namespace testsupport {

// (path under the interface folder with "\" between folders, picture). The
// skill icons are those of `skillIcons` (resource names without ".bmp");
// the illustration is "Illust\<illustration>.bmp".
std::vector<std::pair<std::string, sample::SamplePicture>> HudWindowPictures(
    const std::vector<std::string>& skillIcons, const std::string& illustration);

// The frame pieces those windows share with the others (title bar, system
// buttons, check boxes, the resize grip, the stand-in skill icon), which the
// sample world has already.
std::vector<std::pair<std::string, sample::SamplePicture>> HudFramePictures();

// Writes both lists as loose files under data/texture/<interface folder>/.
void WriteHudWindowPictures(const TempDir& dir, const std::vector<std::string>& skillIcons,
                            const std::string& illustration);

}  // namespace testsupport
