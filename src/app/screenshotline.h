#pragma once
// The chat line that tells where a screenshot went: the working folder as
// the system writes it, and the folders below it with the same separator.
#include <string>

std::string ScreenShotSavedLine(const std::string& workingFolder, const std::string& fileName);
