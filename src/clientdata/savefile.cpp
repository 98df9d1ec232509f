/*
 * Writes the bytes to a ".tmp" file beside the target and renames it over the target only when
 * both the write and the close succeeded.
 */
#include "clientdata/savefile.h"

#include "base/file.h"
#include "platform/folderops.h"
#include "platform/hostfile.h"
#include "platform/pathrename.h"

bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes, bool reportFailure) {
    const std::string temporary = path + ".tmp";
    bool written = false;
    if (reportFailure) {
        CFile file;
        if (!file.Open(temporary, CFile::MODE_WRITE, false, true)) return false;
        written = bytes.empty() || file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Close stands first so that it runs even after a failed write; the file must be closed
        // before it is renamed or removed.
        written = file.Close() && written;
    } else {
        platform::HostFile file;
        if (!file.CreateAlways(temporary)) return false;
        written = bytes.empty() || file.Write(bytes.data(), bytes.size());
        written = file.CloseChecked() && written;
    }
    if (!written || !platform::RenamePath(temporary, path)) {
        platform::UnlinkFile(temporary);
        return false;
    }
    return true;
}
