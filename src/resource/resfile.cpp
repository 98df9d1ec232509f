/*
 * Copies an opened file's buffer into the caller's vector, which stays untouched when opening
 * fails.
 */
#include "resource/resfile.h"

#include "base/file.h"

bool ReadResourceFile(const char* path, std::vector<uint8_t>& out) {
    CFile file;
    if (!path || !file.Open(path, CFile::MODE_READ, true, false)) return false;
    out.assign(file.GetBuffer(), file.GetBuffer() + file.GetSize());
    file.Close();
    return true;
}
