#pragma once
// The program-wide cache of skinned-model animations: one animation per model
// id and motion slot, read on first use and kept, with the file it lives in,
// until the program ends (controls of every model with that id share it).
#include <memory>
#include <string>

namespace platform {
struct GrannyAnimation;
struct GrannyFile;
}

class C3dGrannyAnimBank {
public:
    static constexpr int kModelIds = 100;
    static constexpr int kMotions = 20;

    constexpr C3dGrannyAnimBank() = default;
    ~C3dGrannyAnimBank();
    C3dGrannyAnimBank(const C3dGrannyAnimBank&) = delete;
    C3dGrannyAnimBank& operator=(const C3dGrannyAnimBank&) = delete;

    // Reads the one animation of the file into the slot; false when the file
    // or its animation cannot be read (a file without animations leaves the
    // slot empty and answers true). Ids and motions outside the table answer false.
    bool LoadAnimation(const std::string& path, int modelId, int motion);
    // The slot's animation; null when empty or outside the table.
    platform::GrannyAnimation* GetAnimation(int modelId, int motion) const;
    // Empties every slot and frees the files (at shutdown, and between tests).
    void Clear();

private:
    // The file's single animation, read again from the path up to its first
    // "." followed by ".gr2"; the file that holds it goes to m_files.
    platform::GrannyAnimation* ReadSingleAnimation(const std::string& path);

    struct FileList;
    platform::GrannyAnimation* m_slots[kModelIds][kMotions] = {};
    // Files that hold the animations in the slots (never freed before Clear).
    std::unique_ptr<FileList> m_files;
};

// The one bank, zero at start and alive for the whole run.
extern C3dGrannyAnimBank g_grannyAnimBank;
