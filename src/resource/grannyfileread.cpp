/*
 * Turns a path into an owned runtime file, with the version check and the section clean-up that go
 * with it; callers copy what they need before calling FreeCopiedSections.
 */
#include "resource/grannyfileread.h"

#include "base/errormsg.h"
#include "base/file.h"
#include "platform/granny.h"

void GrannyFileDeleter::operator()(platform::GrannyFile* file) const { platform::GrannyFreeFile(file); }

bool GrannyVersionOk() {
    if (platform::GrannyVersionsMatch_(2, 1, 0, 5)) return true;
    ErrorMsg("doesn't match the .h file used during compilation", 0);
    return false;
}

GrannyFileHandle ReadGrannyFile(const std::string& path, bool* opened) {
    CFile file;
    const bool ok = file.Open(path, CFile::MODE_READ);
    // Both failures return null, so this flag is what tells a file that did not open from one the
    // runtime could not read.
    if (opened) *opened = ok;
    if (!ok) return nullptr;
    GrannyFileHandle result(platform::GrannyReadEntireFileFromMemory(file.GetSize(), file.GetBuffer()));
    file.Close();
    return result;
}

void FreeCopiedSections(platform::GrannyFile* file) {
    for (int32_t section :
         {platform::GrannyStandardRigidVertexSection, platform::GrannyStandardRigidIndexSection,
          platform::GrannyStandardDeformableIndexSection, platform::GrannyStandardTextureSection})
        platform::GrannyFreeFileSection(file, section);
}
