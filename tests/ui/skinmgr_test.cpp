// Skins in a temporary folder: the scan and the selection, archives unpacked
// with libzip (never outside their folder), the colour chip and the clean-up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"
#include "ui/skinmgr.h"

namespace fs = std::filesystem;

namespace {

// For a symlink entry the bytes are the link's target, not file contents.
struct ZipEntry {
    std::string name;
    std::string bytes;
    bool symlink = false;
};

// Writes a zip archive with libzip.
void WriteZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        // The final 0 leaves the bytes owned by the caller. libzip reads them only when the
        // archive is closed, so the entries must live until zip_close returns.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift.
        // Without it the entry would be an ordinary file holding the target's name.
        if (entry.symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The archive is written here, so an error in reading the sources or writing the file shows up
    // only in this result.
    ASSERT_EQ(zip_close(archive), 0);
}

// Makes a grey bitmap with one pixel of the given colour at column 2, row 2, which is index 66 at
// the default width of 32. Reading the chip at (2, 2) therefore tells which file the colour came
// from; the top byte is forced to 0xFF, so callers pass plain RGB.
std::string Bmp(uint32_t pixelAt22, int width = 32, int height = 8) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF808080u);
    pixels[static_cast<size_t>(2) * width + 2] = 0xFF000000u | pixelAt22;
    const std::vector<uint8_t> bytes = WriteBmp24(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

// The program's links with the game mode taken as running.
class GameModeLinks : public CProgramScriptLinks {
public:
    // Tests install and remove these links with SetScriptLinks to switch the game mode on and off,
    // which decides whether the selected skin or the interface folder supplies a file.
    bool IsGameModeRunning() override { return true; }
};

// Gives each test an empty working folder, a new resource manager and a new skin manager. The skin
// manager is made last and destroyed first, while the resource manager still exists.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service type is a global, so its old value is kept for TearDown to put back.
        savedService_ = g_serviceType;
        g_serviceType = kServiceKorea;
        ASSERT_TRUE(MakeFreshResourceManager());
        ASSERT_TRUE(CSkinMgr::CreateInstance());
        skins = InstanceCSkinMgr();
    }
    void TearDown() override {
        // The tests install the address of a local links object, which is gone by the time
        // TearDown runs, so the pointer is dropped before the managers are destroyed.
        SetScriptLinks(nullptr);
        // Some tests have already destroyed the manager themselves, so this call relies on a
        // second one being accepted.
        CSkinMgr::DestroyInstance();
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
        g_serviceType = savedService_;
    }
    // Finds a skin's index by name, because the order in which a folder is listed is not fixed.
    // The result is -1 for an absent name, the same value GetCurrentIndex gives when nothing is
    // selected.
    int32_t IndexOf(const std::string& name) {
        for (int32_t i = 0; i < skins->GetSkinCount(); ++i)
            if (skins->GetSkinNameAt(i) == name) return i;
        return -1;
    }
    // The name has to be set before the scan, since the scan is what turns the saved name into an
    // index.
    void Scan(const std::string& selected) {
        skins->SetSelectedSkinName(selected);
        skins->ScanSkins();
    }

    TempDir dir;
    // Declared after dir, so it is destroyed first and the process has left the folder before the
    // folder is removed.
    ScopedWorkingDir cwd{dir.Path()};
    CSkinMgr* skins = nullptr;
    int savedService_ = 0;
};

}  // namespace

TEST_F(SkinTest, ScanFindsFolderAndArchiveSkinsAndTheSavedOne) {
    fs::create_directories(dir.Path() / "skin" / "blue");
    fs::create_directories(dir.Path() / "skin" / "bad\"name");
    // The extension counts in any case and is cut from the name. The contents are no zip at all,
    // so a scan that opened the archive could not list it.
    dir.Write("skin/Green.ZIP", "not read while scanning");
    dir.Write("skin/notes.txt", "x");
    dir.Write("skin/readme", "x");
    dir.Write("skin/sl\\ash.zip", "x");

    Scan("Green");
    std::set<std::string> names;
    for (int32_t i = 0; i < skins->GetSkinCount(); ++i) names.insert(skins->GetSkinNameAt(i));
    EXPECT_EQ(names, (std::set<std::string>{"blue", "Green", "bad\"name"}));  // a separator keeps "sl\\ash" out
    EXPECT_EQ(skins->GetCurrentIndex(), IndexOf("Green"));
    EXPECT_EQ(skins->GetSkinName(), "Green");
    // An archive skin's path names its place under _tmpskin_ even though nothing is unpacked yet,
    // while a folder skin is used where it lies under skin.
    EXPECT_EQ(skins->GetSkinPath(), "..\\..\\_tmpskin_\\Green\\");
    skins->SetSkinIndex(IndexOf("blue"));
    EXPECT_EQ(skins->GetSkinPath(), "..\\..\\skin\\blue\\");

    Scan("green");  // names match with their case
    // With no match the index is -1, and both the name and the path fall back to the basic skin's
    // name, as they do for an index out of range.
    EXPECT_EQ(skins->GetCurrentIndex(), -1);
    EXPECT_EQ(skins->GetSkinName(), kBasicSkinName);
    EXPECT_EQ(skins->GetSkinPath(), kBasicSkinName);
    EXPECT_EQ(skins->GetSkinNameAt(-1), kBasicSkinName);

    fs::remove_all(dir.Path() / "skin");
    Scan("Green");  // no skin folder at all
    EXPECT_EQ(skins->GetSkinCount(), 0);
    EXPECT_EQ(skins->GetCurrentIndex(), -1);
}

TEST_F(SkinTest, ArchiveSkinsUnpackOnceAndStayInTheirFolder) {
    fs::create_directories(dir.Path() / "skin");
    // Two entries belong in the skin's folder. The others try to leave it with a slash, with a
    // backslash, by an absolute path and through a link.
    WriteZip(dir.Path() / "skin" / "Green.zip", {{"colorchip.bmp", Bmp(0x00FF00)},
                                                 {"sub/a.txt", "inside"},
                                                 {"../escape.txt", "outside"},
                                                 {"..\\escape2.txt", "outside"},
                                                 {"/abs.txt", "outside"},
                                                 {"link", "/etc/passwd", true}});
    WriteZip(dir.Path() / "skin" / "Old.zip", {{"new.txt", "new"}});
    fs::create_directories(dir.Path() / "_tmpskin_" / "Old");  // left by a run that did not end normally
    Scan("Green");
    ASSERT_NE(skins->GetCurrentIndex(), -1);

    GameModeLinks links;
    SetScriptLinks(&links);
    std::string path;
    ASSERT_TRUE(links.GetActiveSkinPath(path));  // the resolver's call unpacks
    EXPECT_EQ(path, "..\\..\\_tmpskin_\\Green\\");
    const fs::path unpacked = dir.Path() / "_tmpskin_" / "Green";
    EXPECT_TRUE(fs::exists(unpacked / "colorchip.bmp"));
    EXPECT_TRUE(fs::exists(unpacked / "sub" / "a.txt"));
    EXPECT_FALSE(fs::exists(unpacked / "link"));
    // From _tmpskin_/Green, one step up would put the file directly in _tmpskin_; the next check
    // covers a climb one level further.
    EXPECT_FALSE(fs::exists(dir.Path() / "_tmpskin_" / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "abs.txt"));
    EXPECT_TRUE(skins->IsUnpacked(skins->GetCurrentIndex()));

    // The skin's chip recolours while the game mode runs.
    dir.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
              "colorchip.bmp",
              Bmp(0x123456));
    // The interface folder's chip would give 18, 52, 86 here, so pure green shows that the
    // unpacked skin's chip was taken.
    int32_t r = 0, g = 0, b = 0;
    skins->GetChipColor(2, 2, r, g, b);
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{0, 255, 0}));

    // Old's folder was there before this run, so its archive is left alone: new.txt does not
    // appear and the skin does not count as unpacked.
    skins->SetSkinIndex(IndexOf("Old"));
    skins->UnpackCurrentSkin();
    EXPECT_FALSE(skins->IsUnpacked(IndexOf("Old")));
    EXPECT_FALSE(fs::exists(dir.Path() / "_tmpskin_" / "Old" / "new.txt"));

    CSkinMgr::DestroyInstance();  // the end of the program removes the unpacked skins
    // The whole temporary folder goes, including Old, which this run did not unpack; the archives
    // under skin stay.
    EXPECT_FALSE(fs::exists(dir.Path() / "_tmpskin_"));
    EXPECT_TRUE(fs::exists(dir.Path() / "skin" / "Green.zip"));
}

TEST_F(SkinTest, ChipColoursAndUnloadingOnAChange) {
    const std::string chip = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4"
                             "\xEC\x8A\xA4/colorchip.bmp";
    int32_t r = 0, g = 0, b = 0;
    skins->GetChipColor(2, 2, r, g, b);  // no chip: pure red
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{255, 0, 0}));

    fs::create_directories(dir.Path() / "skin" / "a");
    fs::create_directories(dir.Path() / "skin" / "b");
    Scan(kBasicSkinName);
    dir.Write(chip, Bmp(0x123456));
    // The call above already looked for the chip and missed it, so remembered lookups are dropped
    // before the new file is expected to be found.
    platform::ClearPathCache();
    // No links are installed here, so the colours come from the interface folder's chip whichever
    // skin is selected.
    skins->SetSkinIndex(0);
    skins->GetChipColor(2, 2, r, g, b);
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{0x12, 0x34, 0x56}));
    skins->GetChipColor(40, 2, r, g, b);  // outside the 32-pixel chip
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{255, 0, 0}));
    // The skins keep no copy: a chip the resources load again gives its new colours.
    dir.Write(chip, Bmp(0x654321));
    // Rewriting the file does not change a bitmap already loaded. Unloading the type makes the
    // next GetChipColor read the file again.
    InstanceCResMgr()->UnloadType("bmp");
    skins->GetChipColor(2, 2, r, g, b);
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{0x65, 0x43, 0x21}));

    CResMgr* resources = InstanceCResMgr();
    const int bmp = resources->GetTypeIndex("bmp");
    const size_t cached = resources->GetCachedCount(bmp);
    // At least one bitmap must be cached, or the drop to 0 below would prove nothing.
    ASSERT_GE(cached, 1u);
    skins->SetSkinIndex(0);  // the active skin again: nothing is unloaded
    EXPECT_EQ(resources->GetCachedCount(bmp), cached);
    // A real change of skin empties the bitmap cache, because the same resource name can now lead
    // to another file.
    skins->SetSkinIndex(1);
    EXPECT_EQ(resources->GetCachedCount(bmp), 0u);
}

TEST_F(SkinTest, TheChipFollowsTheGameModeAndTheSkinAcrossCalls) {
    // The chip is resolved once and kept: each change that moves the
    // resolver elsewhere must still give the other chip's colours.
    dir.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
              "colorchip.bmp",
              Bmp(0x123456));
    dir.Write("skin/blue/colorchip.bmp", Bmp(0x0000AA));
    dir.Write("skin/teal/colorchip.bmp", Bmp(0x00AAAA));
    Scan("blue");
    ASSERT_EQ(skins->GetCurrentIndex(), IndexOf("blue"));
    GameModeLinks links;
    const auto chipAt22 = [&] {
        int32_t r = 0, g = 0, b = 0;
        skins->GetChipColor(2, 2, r, g, b);
        return std::vector<int32_t>{r, g, b};
    };
    // All three colours differ, so each result identifies the one file it came from.
    const std::vector<int32_t> ui{0x12, 0x34, 0x56}, blue{0, 0, 0xAA}, teal{0, 0xAA, 0xAA};
    EXPECT_EQ(chipAt22(), ui);  // no game mode: the interface folder's chip
    // The repeated call goes through the kept chip and must agree with the first.
    EXPECT_EQ(chipAt22(), ui);
    // Nothing is unloaded or cleared here: the change of links alone must make the kept chip be
    // resolved again.
    SetScriptLinks(&links);
    EXPECT_EQ(chipAt22(), blue);  // the game mode runs: the skin's
    skins->SetSkinIndex(IndexOf("teal"));
    EXPECT_EQ(chipAt22(), teal);
    SetScriptLinks(nullptr);
    EXPECT_EQ(chipAt22(), ui);  // and back when it ends
    SetScriptLinks(&links);
    EXPECT_EQ(chipAt22(), teal);
    CResMgr::DestroyInstance();  // the held chip outlives its manager safely
    ASSERT_TRUE(MakeFreshResourceManager());
    platform::ClearPathCache();
    dir.Write("skin/teal/colorchip.bmp", Bmp(0x00BBBB));
    // The skin manager was not replaced, so teal is still selected; 0xBB instead of 0xAA shows
    // that the chip came from the new resource manager and not from the one held before.
    EXPECT_EQ(chipAt22(), (std::vector<int32_t>{0, 0xBB, 0xBB}));
}

TEST_F(SkinTest, ALinkInPlaceOfTheTemporaryFolderIsNotFollowed) {
    fs::create_directories(dir.Path() / "kept");
    dir.Write("kept/file.txt", "x");
    fs::create_directory_symlink(dir.Path() / "kept", dir.Path() / "_tmpskin_");
    // No skin was scanned or unpacked, yet the clean-up still deals with whatever stands at the
    // temporary folder's name.
    CSkinMgr::DestroyInstance();
    // symlink_status looks at the link itself. A plain exists would follow it and could miss a
    // link left behind with its target gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "_tmpskin_")));
    EXPECT_TRUE(fs::exists(dir.Path() / "kept" / "file.txt"));
}
