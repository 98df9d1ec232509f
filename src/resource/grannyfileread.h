#pragma once
// Reading of skinned-model files, shared by the model resource and the
// animation bank.
#include <memory>
#include <string>

namespace platform {
struct GrannyFile;
}

// Owns a runtime object and frees it with the runtime's own free function.
template <auto Free>
struct GrannyFreeWith {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};

struct GrannyFileDeleter {
    void operator()(platform::GrannyFile* file) const;
};
using GrannyFileHandle = std::unique_ptr<platform::GrannyFile, GrannyFileDeleter>;

// The runtime version test; on a mismatch shows the mismatch box and answers false.
bool GrannyVersionOk();
// Reads the whole file through CFile and the runtime; null when it cannot be
// opened (then *opened is false) or not read.
GrannyFileHandle ReadGrannyFile(const std::string& path, bool* opened);
// Frees the sections whose data the readers copy (rigid vertices, all
// indices, texture images); the structures and deformable vertices stay.
void FreeCopiedSections(platform::GrannyFile* file);
