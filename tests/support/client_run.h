#pragma once
// A run of the whole client in a folder of its own, with its own registry
// file and recorded message boxes, drawing into memory (no display needed).
#include <string>
#include <vector>

#include "platform/directdraw.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

class ArchiveWriter;

// The device draws into memory for the life of this object.
struct RecordingGraphics {
    RecordingGraphics();
    ~RecordingGraphics();
    RecordingGraphics(const RecordingGraphics&) = delete;
    RecordingGraphics& operator=(const RecordingGraphics&) = delete;
};

struct ClientRun {
    ClientRun();
    ~ClientRun();
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    // "data.vrf" with the login's warning wallpaper (8 x 4).
    void WriteArchive() const;
    // The nine embedded font files of an installation, under "System/Font"
    // (placeholder bytes: their loads fail quietly), without which the home
    // service's start-up ends.
    static void WriteFonts(const TempDir& folder);
    static const std::vector<std::string>& FontNames();
    static std::string ArchiveBytes();
    // The social posting service's addresses, without which start-up stops
    // (loopback: nothing is ever sent there), in the shared data script.
    static void AddPostingAddresses(ArchiveWriter& archive);
    // The program's failure boxes (captioned "ERROR"), as their texts. The
    // "Error" boxes of data the small archive lacks are not among them.
    std::vector<std::string> ErrorBoxes() const;
    // The stored choice of the tip box at the first map ("SHOWTIPSATSTARTUP"
    // in the client's key), as the player left it in an earlier run.
    void SetTipsAtStartup(bool on) const;

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedRegistryFile registry{dir.Path() / "cfg" / "registry.json"};
    platform::RecordingMessageBoxes boxes;
};
