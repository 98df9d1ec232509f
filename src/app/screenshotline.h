#pragma once
// The chat line that tells where a screenshot went: the file's name as the
// screenshot was saved under it, the working folder + "\ScreenShot\" + file.
#include <string>

std::string ScreenShotSavedLine(const std::string& workingFolder, const std::string& fileName);
