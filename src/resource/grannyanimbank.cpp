/*
 * Fills a fixed table of animation pointers that point into loaded files, and keeps those files
 * alive for as long as the table uses them. LoadAnimation checks the version and the slot, probes
 * the file, then lets ReadSingleAnimation read it again and store its handle; GetAnimation only
 * looks the slot up. Clear drops pointers and files together.
 */
#include "resource/grannyanimbank.h"

#include <vector>

#include "base/errormsg.h"
#include "base/file.h"
#include "platform/granny.h"
#include "resource/grannyfileread.h"

constinit C3dGrannyAnimBank g_grannyAnimBank;

// Defined here, so the destructor, which needs the full type for its unique_ptr, has to stay in
// this source file too.
struct C3dGrannyAnimBank::FileList {
    std::vector<GrannyFileHandle> files;
};

C3dGrannyAnimBank::~C3dGrannyAnimBank() { Clear(); }

void C3dGrannyAnimBank::Clear() {
    for (auto& row : m_slots)
        for (auto& slot : row) slot = nullptr;
    m_files.reset();
}

platform::GrannyAnimation* C3dGrannyAnimBank::GetAnimation(int modelId, int motion) const {
    if (modelId < 0 || modelId >= kModelIds || motion < 0 || motion >= kMotions) return nullptr;
    return m_slots[modelId][motion];
}

platform::GrannyAnimation* C3dGrannyAnimBank::ReadSingleAnimation(const std::string& path) {
    // Cuts at the first dot anywhere in the path: "a.b.gr2" becomes "a.gr2", and a path without a
    // dot just gains ".gr2".
    const std::string name = path.substr(0, path.find('.')) + ".gr2";
    bool opened = false;
    GrannyFileHandle file = ReadGrannyFile(name, &opened);
    if (!opened) {
        ErrorMsg("Cannot find File : " + name);
        return nullptr;
    }
    if (!file) return nullptr;
    platform::GrannyFileInfo* info = platform::GrannyGetFileInfo(file.get());
    if (!info || info->Animations.size() != 1) {
        ErrorMsg("This sample only supports single-animation files");
        return nullptr;
    }
    platform::GrannyAnimation* animation = info->Animations[0];
    FreeCopiedSections(file.get());
    if (!m_files) m_files = std::make_unique<FileList>();
    m_files->files.push_back(std::move(file));
    return animation;
}

bool C3dGrannyAnimBank::LoadAnimation(const std::string& path, int modelId, int motion) {
    if (!GrannyVersionOk()) return false;
    if (modelId < 0 || modelId >= kModelIds || motion < 0 || motion >= kMotions) return false;
    // This read only tells whether the file holds animations; it is freed
    // here, the animation comes from ReadSingleAnimation's own read.
    GrannyFileHandle file = ReadGrannyFile(path, nullptr);
    if (!file) return false;
    platform::GrannyFileInfo* info = platform::GrannyGetFileInfo(file.get());
    if (!info) {
        ErrorMsg("Unable to access file data .gr2");
        return false;
    }
    if (!info->Animations.empty()) {
        platform::GrannyAnimation* animation = ReadSingleAnimation(path);
        if (!animation) return false;
        // A slot loaded twice takes the new animation; the earlier file stays in m_files, so
        // controls still playing from it keep valid data.
        m_slots[modelId][motion] = animation;
    }
    return true;
}
