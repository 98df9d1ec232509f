#pragma once
// Installed fonts for the text tests (the fixture fonts are the system's own:
// scripts/install-deps installs fonts-nanum and fonts-dejavu-core).
#include <string>

// Whether fontconfig knows at least one font.
bool HaveAnyFont();
// The file of an installed family (exact family name), or "".
std::string InstalledFontFile(const char* family);
// The whole content of a host file ("" when unreadable).
std::string ReadWholeFile(const std::string& path);

// The font manager for a scope, when none was made yet (the one found is
// left as it is).
class ScopedFontMgr {
public:
    ScopedFontMgr();
    ~ScopedFontMgr();
    ScopedFontMgr(const ScopedFontMgr&) = delete;
    ScopedFontMgr& operator=(const ScopedFontMgr&) = delete;

private:
    bool made_;
};
