#pragma once
// The folder the client believes it started in (CurrentDir), set for one
// scope and restored after it.
#include <cstdio>
#include <string>

#include "app/shellglobals.h"

namespace testsupport {

class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& path) : saved_(CurrentDir) {
        std::snprintf(CurrentDir, sizeof CurrentDir, "%s", path.c_str());
    }
    ~ScopedCurrentDir() { std::snprintf(CurrentDir, sizeof CurrentDir, "%s", saved_.c_str()); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::string saved_;
};

}  // namespace testsupport
