#pragma once
// User-interface skins: each folder of the program's "skin" folder is one
// skin, and each zip archive there is one skin unpacked on first use into the
// temporary folder "_tmpskin_", which goes when the manager goes. The active
// skin's folder takes the place of the user-interface folder while the game
// mode runs (the path resolver asks). The colour chip, a small bitmap of the
// user-interface folder, gives the colours the windows paint with.
#include <cstdint>
#include <string>
#include <vector>

#include "base/singleton.h"

class CResMgr;

// The name of the built-in skin (no skin at all).
inline constexpr const char* kBasicSkinName = "<Basic Skin>";

class CSkinMgr : public CSingleton<CSkinMgr> {
public:
    // The colour chip, in the user-interface folder ("유저인터페이스\colorchip.bmp").
    static constexpr const char* kChipPath =
        "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\colorchip.bmp";
    // The colour of a chip pixel outside the chip, and of every pixel when
    // there is no chip: pure red.
    static constexpr uint32_t kMissingChipColor = 0xFF0000u;

    virtual ~CSkinMgr();

    // The folder that holds "skin" and "_tmpskin_" (the working folder).
    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }
    // The saved "SkinName" option, read before the scan.
    void SetSelectedSkinName(const std::string& name) { m_selectedName = name; }

    // Lists the skins of the "skin" folder and finds the selected one.
    void ScanSkins();
    std::string GetSkinName() const;
    std::string GetSkinNameAt(int32_t index) const;
    // The active skin's folder relative to the texture folder, or the basic
    // skin's name when no skin is active.
    std::string GetSkinPath() const;
    int32_t GetSkinCount() const { return static_cast<int32_t>(m_names.size()); }
    int32_t GetCurrentIndex() const { return m_current; }
    // Makes a skin (or -1, the basic skin) active; a change unloads the
    // unreferenced bitmaps so they are loaded again through the new skin.
    void SetSkinIndex(int32_t index);
    // Unpacks the active archive skin once per run.
    void UnpackCurrentSkin();
    bool IsUnpacked(int32_t index) const;
    // The colour of the chip pixel at (x, y), 0..255 each.
    void GetChipColor(int32_t x, int32_t y, int32_t& red, int32_t& green, int32_t& blue);

private:
    friend class CSingleton<CSkinMgr>;
    CSkinMgr() = default;

    std::string TempFolder() const;
    // Reads the chip's pixels again when what they were read for changed.
    void LoadChip();

    std::string m_selectedName = kBasicSkinName;
    int32_t m_current = -1;
    std::vector<std::string> m_names;
    std::vector<std::string> m_paths;
    std::vector<int32_t> m_unpacked;
    std::vector<int32_t> m_archive;
    std::string m_programFolder = ".";

    // The chip's pixels and what they were read for: the skin, whether the
    // game mode ran (the resolver looks in the skin's folder only then), the
    // service type (which picks the localized folders), and the resource
    // manager with its count of drops (a chip it dropped and loads again
    // may have changed).
    bool m_chipLoaded = false;
    int32_t m_chipSkin = -2;
    bool m_chipGameMode = false;
    int32_t m_chipService = -1;
    const CResMgr* m_chipResources = nullptr;
    uint64_t m_chipDrops = 0;
    int32_t m_chipWidth = 0, m_chipHeight = 0;
    std::vector<uint32_t> m_chip;
};

inline CSkinMgr* InstanceCSkinMgr() { return CSkinMgr::Instance(); }

// The chip pixel at (x, y) as an opaque fill colour (0xAABBGGRR); the
// missing-chip colour's rules apply.
uint32_t SkinChipFill(int32_t chipX, int32_t chipY);

// Extracts a zip archive into a folder that exists, never overwriting a file
// and never writing outside the folder: entries whose names leave it and
// symbolic-link entries are skipped, and the extraction stops after a total
// of kMaxUnpackedBytes. False when the archive cannot be read.
inline constexpr uint64_t kMaxUnpackedBytes = 256ull * 1024 * 1024;
bool UnpackSkinArchive(const std::string& archive, const std::string& folder);
