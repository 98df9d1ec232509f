#pragma once
// The program's side of the links the foundation calls through: whether the
// game mode runs, and the active skin's folder for the path resolver.
#include "base/scriptlinks.h"

class CProgramScriptLinks : public CScriptLinks {
public:
    bool IsGameModeRunning() override;
    // The active skin's folder, unpacked first when it is an archive skin.
    bool GetActiveSkinPath(std::string& path) override;
};

// Installs the links for its lifetime.
class ScopedProgramScriptLinks {
public:
    ScopedProgramScriptLinks() { SetScriptLinks(&links_); }
    ~ScopedProgramScriptLinks() { SetScriptLinks(nullptr); }
    ScopedProgramScriptLinks(const ScopedProgramScriptLinks&) = delete;
    ScopedProgramScriptLinks& operator=(const ScopedProgramScriptLinks&) = delete;

private:
    CProgramScriptLinks links_;
};
