#include "ui/skinmgr.h"

#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <cstdio>
#include <memory>
#include <system_error>

#include "base/file.h"
#include "base/folderutil.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/scriptlinks.h"
#include "platform/plainfile.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSkinFolder = "skin";
constexpr const char* kTempFolder = "_tmpskin_";
// Paths of the skins relative to the texture folder (data\texture\).
constexpr const char* kFolderSkinPrefix = kSkinFolderPath;
constexpr const char* kArchiveSkinPrefix = kUnpackedSkinFolderPath;
// The unzip arguments were built in buffers of this size; a longer
// "_tmpskin_/" + name is not unpacked.
constexpr size_t kArgumentBufferSize = 128;

// Skin names become parts of paths: a name holding a separator would point
// the resolver at folders outside the skin's own.
bool IsUsableSkinName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos;
}

// The extension from the last '.', ASCII letters lowered (trail bytes kept).
std::string LowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::string();
    std::string ext = name.substr(dot);
    for (size_t i = 0; i < ext.size(); ++i) {
        const auto c = static_cast<unsigned char>(ext[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < ext.size()) {
            ++i;  // the trail byte of a double-byte character stays
        } else if (c >= 'A' && c <= 'Z') {
            ext[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ext;
}

bool IsSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

bool UnpackSkinArchive(const std::string& archivePath, const std::string& folder) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive) return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive.get(), index, 0);
        if (!rawName) continue;
        const std::string name(rawName);
        if (name.empty() || !CFile::IsSafeDataName(name) || IsSymlinkEntry(archive.get(), index)) continue;
        std::string relative = name;
        for (char& c : relative)
            if (c == '\\') c = '/';
        const fs::path target = fs::path(folder) / relative;
        std::error_code ec;
        if (relative.back() == '/') {
            fs::create_directories(target, ec);
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        if (fs::exists(fs::symlink_status(target, ec))) continue;  // never overwrite
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry) continue;
        // Made new: nothing that stands there is written into or through.
        const platform::PlainFileStream out =
            platform::CreatePlainFileStream(target.string(), platform::PlainWrite::kCreateNew);
        if (!out) continue;
        zip_int64_t got = 0;
        while ((got = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
            written += static_cast<uint64_t>(got);
            if (written > kMaxUnpackedBytes) return true;  // the rest is not unpacked
            std::fwrite(buffer.data(), 1, static_cast<size_t>(got), out.get());
        }
    }
    return true;
}

CSkinMgr::~CSkinMgr() {
    // The unpacked skins go with the program; a link in their place is
    // removed as a link, never followed.
    const fs::path temp = TempFolder();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(temp, ec);
    if (ec || !fs::exists(status)) return;
    if (fs::is_symlink(status)) {
        fs::remove(temp, ec);
        return;
    }
    if (fs::is_directory(status)) DeleteFolderTree(temp.string());
}

std::string CSkinMgr::TempFolder() const { return (fs::path(m_programFolder) / kTempFolder).string(); }

void CSkinMgr::ScanSkins() {
    m_names.clear();
    m_paths.clear();
    m_unpacked.clear();
    m_archive.clear();
    m_current = -1;
    std::error_code ec;
    fs::directory_iterator it(fs::path(m_programFolder) / kSkinFolder, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        std::error_code statError;
        const bool folder = entry.is_directory(statError);
        if (folder) {
            if (!IsUsableSkinName(name)) continue;
            m_names.push_back(name);
            m_paths.push_back(kFolderSkinPrefix + name + "\\");
            m_archive.push_back(0);
        } else {
            if (LowerExtension(name) != ".zip") continue;
            name.resize(name.size() - 4);
            if (!IsUsableSkinName(name)) continue;
            m_names.push_back(name);
            m_paths.push_back(kArchiveSkinPrefix + name + "\\");
            m_archive.push_back(1);
        }
        m_unpacked.push_back(0);
        // A later entry of the same name wins.
        if (m_names.back() == m_selectedName) m_current = static_cast<int32_t>(m_names.size()) - 1;
    }
}

std::string CSkinMgr::GetSkinName() const { return GetSkinNameAt(m_current); }

std::string CSkinMgr::GetSkinNameAt(int32_t index) const {
    if (index < 0 || index >= GetSkinCount()) return kBasicSkinName;
    return m_names[static_cast<size_t>(index)];
}

std::string CSkinMgr::GetSkinPath() const {
    if (m_current < 0 || m_current >= GetSkinCount()) return kBasicSkinName;
    return m_paths[static_cast<size_t>(m_current)];
}

void CSkinMgr::SetSkinIndex(int32_t index) {
    if (index < -1 || index >= GetSkinCount()) index = -1;
    const int32_t old = m_current;
    m_current = index;
    if (old == index) return;
    if (CResMgr* resources = InstanceCResMgr()) resources->UnloadType("bmp");
}

bool CSkinMgr::IsUnpacked(int32_t index) const {
    return index >= 0 && index < GetSkinCount() && m_unpacked[static_cast<size_t>(index)] != 0;
}

void CSkinMgr::UnpackCurrentSkin() {
    if (m_current < 0 || m_current >= GetSkinCount()) return;
    const auto i = static_cast<size_t>(m_current);
    if (!m_archive[i] || m_unpacked[i]) return;
    const std::string& name = m_names[i];
    if (std::string(kTempFolder).size() + 1 + name.size() >= kArgumentBufferSize) return;
    const fs::path temp = TempFolder();
    const fs::path folder = temp / name;
    std::error_code ec;
    // Left by an earlier run that did not end normally: used as it is.
    if (fs::exists(fs::symlink_status(folder, ec))) return;
    if (!fs::exists(temp, ec) && !fs::create_directory(temp, ec)) return;
    if (!fs::create_directory(folder, ec)) return;
    UnpackSkinArchive((fs::path(m_programFolder) / kSkinFolder / (name + ".zip")).string(), folder.string());
    m_unpacked[i] = 1;
}

void CSkinMgr::LoadChip() {
    // Read once per skin and mode, not per call (the windows ask for chip
    // colours many times a frame): resolving the path and looking it up cost
    // far more than the pixel. A copy, not the resource, is kept: the
    // resources may drop the chip at any time, and a chip they drop and
    // load again gives its new colours.
    CResMgr* resources = InstanceCResMgr();
    const bool gameMode = ScriptLinks().IsGameModeRunning();
    if (m_chipLoaded && m_chipSkin == m_current && m_chipGameMode == gameMode && m_chipService == g_serviceType &&
        m_chipResources == resources && resources && m_chipDrops == resources->DropCount())
        return;
    m_chipLoaded = false;
    m_chipWidth = m_chipHeight = 0;
    m_chip.clear();
    if (!resources) return;
    const uint64_t drops = resources->DropCount();
    const auto* chip = dynamic_cast<CBitmapRes*>(resources->Get(ResolveUIPath(kChipPath)));
    // A missing chip is not kept: the next call looks again, as the
    // resources do for any file that failed (it may appear later).
    if (!chip || !chip->m_pixels || chip->m_width <= 0 || chip->m_height <= 0) return;
    m_chipWidth = chip->m_width;
    m_chipHeight = chip->m_height;
    m_chip.assign(chip->m_pixels, chip->m_pixels + static_cast<size_t>(m_chipWidth) * static_cast<size_t>(m_chipHeight));
    m_chipLoaded = true;
    m_chipSkin = m_current;
    m_chipGameMode = gameMode;
    m_chipService = g_serviceType;
    m_chipResources = resources;
    m_chipDrops = drops;
}

void CSkinMgr::GetChipColor(int32_t x, int32_t y, int32_t& red, int32_t& green, int32_t& blue) {
    LoadChip();
    uint32_t colour = kMissingChipColor;
    if (x >= 0 && y >= 0 && x < m_chipWidth && y < m_chipHeight)
        colour = m_chip[static_cast<size_t>(y) * static_cast<size_t>(m_chipWidth) + static_cast<size_t>(x)];
    red = static_cast<int32_t>(colour >> 16 & 0xFF);
    green = static_cast<int32_t>(colour >> 8 & 0xFF);
    blue = static_cast<int32_t>(colour & 0xFF);
}

uint32_t SkinChipFill(int32_t chipX, int32_t chipY) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(chipX, chipY, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}
