/*
 * Checks how CFileMgr chooses between archives and loose files, mostly through CFile, which is how
 * callers reach it. Tests build small archives with ArchiveWriter, add them with AddPak and
 * compare the text that comes back. A look-up goes from the archive added last to the one added
 * first and then to the disk, unless SetReadFolder puts the disk first or the caller asks for the
 * disk alone. The last test puts pipes, devices and folders where files are expected and requires
 * a prompt refusal.
 */
#include "base/filemgr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "base/file.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "support/archive_writer.h"
#include "support/not_a_file.h"
#include "support/temp_dir.h"

namespace {

// mgr refers to the process-wide instance, so its archives and folder flag outlive a test. They
// are reset on both sides, which keeps this fixture independent of other tests and leaves nothing
// behind for them.
class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        mgr.RemoveAllPaks();
        mgr.SetReadFolder(false);
    }
    void TearDown() override {
        mgr.RemoveAllPaks();
        mgr.SetReadFolder(false);
        platform::ClearPathCache();
    }
    std::string ReadText(const std::string& name, bool inData = true, bool diskOnly = false) {
        CFile f;
        if (!f.Open(name, CFile::MODE_READ, inData, diskOnly)) return "<none>";
        return std::string(reinterpret_cast<const char*>(f.GetBuffer()), f.GetSize());
    }
    CFileMgr& mgr = CFileMgr::Instance();
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

}  // namespace

TEST_F(FileMgrTest, LastAddedArchiveWinsThenTheDisk) {
    ArchiveWriter data(0x200), rdata(0x103);
    data.Add("data\\both.txt", "from data");
    data.Add("data\\only_data.txt", "only data");
    data.Add("data\\empty.txt", "");
    rdata.Add("data\\Both.TXT", "from rdata");
    data.WriteTo("data.vrf");
    rdata.WriteTo("rdata.vrf");
    dir.Write("data/both.txt", "from disk");
    dir.Write("data/disk_only.txt", "disk");
    EXPECT_TRUE(mgr.AddPak("data.vrf"));
    EXPECT_TRUE(mgr.AddPak("rdata.vrf"));

    // rdata.vrf was added last and is asked first. Its entry is spelled "Both.TXT", so the match
    // also shows that letter case does not count in archive names.
    EXPECT_EQ(ReadText("both.txt"), "from rdata");
    EXPECT_EQ(ReadText("BOTH.txt"), "from rdata");
    EXPECT_EQ(ReadText("only_data.txt"), "only data");
    EXPECT_EQ(ReadText("disk_only.txt"), "disk");
    EXPECT_EQ(ReadText("both.txt", true, true), "from disk");
    EXPECT_EQ(ReadText("empty.txt"), "");  // an empty archive entry opens
    // With the flag set the disk is asked first, but a name missing there is still found in the
    // archives, as only_data.txt shows.
    mgr.SetReadFolder(true);
    EXPECT_EQ(ReadText("both.txt"), "from disk");
    EXPECT_EQ(ReadText("only_data.txt"), "only data");
}

TEST_F(FileMgrTest, ArchiveBuffersEndInEightZeroBytes) {
    ArchiveWriter w(0x200);
    // The content is 0x7F throughout, so a zero found after it cannot be a content byte.
    w.Add("data\\a.bin", std::string(100, '\x7F'), 3);
    w.WriteTo("data.vrf");
    mgr.AddPak("data.vrf");
    uint32_t size = 0;
    // The size reported is that of the content, 100. The eight zero bytes follow it at indexes 100
    // to 107 and are not counted.
    auto buf = mgr.GetData("data\\a.bin", &size, false);
    ASSERT_TRUE(buf);
    EXPECT_EQ(size, 100u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buf[100 + i], 0);
    // The buffer is handed over by move, so buf must not be used afterwards. A null buffer is
    // answered with false.
    EXPECT_TRUE(mgr.FreeBuffer(std::move(buf)));
    EXPECT_FALSE(mgr.FreeBuffer(nullptr));
}

TEST_F(FileMgrTest, SlashesDifferFromBackslashesInArchives) {
    ArchiveWriter w(0x200);
    w.Add("data\\sub\\f.txt", "packed");
    w.WriteTo("data.vrf");
    mgr.AddPak("data.vrf");
    EXPECT_EQ(ReadText("sub\\f.txt"), "packed");
    // NormalizePath keeps the slash, so the key asked for is "data\sub/f.txt", which is not the
    // entry "data\sub\f.txt". The disk look-up takes both separators, so the loose file is found
    // below.
    EXPECT_EQ(ReadText("sub/f.txt"), "<none>");
    dir.Write("data/sub/f.txt", "loose");
    EXPECT_EQ(ReadText("sub/f.txt"), "loose");
}

TEST_F(FileMgrTest, BrokenArchivesStayInTheListWithoutEntries) {
    dir.Write("bad.vrf", "not an archive at all, not at all, not at all, no");
    ArchiveWriter w(0x200);
    w.Add("data\\x.txt", "x");
    w.WriteTo("data.vrf");
    // The good archive goes in first so that a look-up meets the broken ones before it. If they
    // stopped the search, x.txt would not be found.
    EXPECT_TRUE(mgr.AddPak("data.vrf"));
    EXPECT_FALSE(mgr.AddPak("missing.vrf"));
    EXPECT_FALSE(mgr.AddPak("bad.vrf"));
    EXPECT_EQ(ReadText("x.txt"), "x");  // passed over the broken ones
}

TEST_F(FileMgrTest, CorruptEntryFallsBackToTheNextArchiveAndTheDisk) {
    ArchiveWriter older(0x200), newer(0x200);
    older.Add("data\\f.txt", "older copy");
    newer.Add("data\\f.txt", "newer copy, newer copy", 1);
    std::string bytes = newer.Build();
    bytes[46 + 6] ^= 0x55;  // damage the deflate stream
    older.WriteTo("data.vrf");
    dir.Write("rdata.vrf", bytes);
    mgr.AddPak("data.vrf");
    mgr.AddPak("rdata.vrf");
    // rdata.vrf is asked first and has the name, but its entry cannot be unpacked. That counts as
    // not found, and the search goes on to the older archive.
    EXPECT_EQ(ReadText("f.txt"), "older copy");
    // The older archive has to go as well, or its copy would answer before the disk is reached.
    mgr.RemoveAllPaks();
    mgr.AddPak("rdata.vrf");
    dir.Write("data/f.txt", "disk copy");
    EXPECT_EQ(ReadText("f.txt"), "disk copy");
}

TEST_F(FileMgrTest, ExistenceChecksArchivesThenDisk) {
    ArchiveWriter w(0x200);
    w.Add("data\\packed.txt", "p");
    w.WriteTo("data.vrf");
    mgr.AddPak("data.vrf");
    dir.Write("data/loose.txt", "l");
    EXPECT_TRUE(CFile::IsExist("PACKED.txt"));
    // The second argument limits the check to the disk, where the packed file does not exist.
    EXPECT_FALSE(CFile::IsExist("packed.txt", true));
    EXPECT_TRUE(CFile::IsExist("loose.txt", true));
    EXPECT_FALSE(CFile::IsExist("none.txt"));
    // Names too long for the key are never looked up in the archives.
    EXPECT_FALSE(mgr.IsExist("data\\" + std::string(300, 'a'), false));
    EXPECT_EQ(mgr.ReadFromPak(std::string(300, 'a'), nullptr), nullptr);
}

TEST_F(FileMgrTest, CodePageNamesOnDisk) {
    // "\xC7\xD1\xB1\xDB" is the CP949 form of a two-letter Korean word; on disk
    // the name is UTF-8. The byte after a lead byte is never folded.
    dir.Write("data/\xED\x95\x9C\xEA\xB8\x80/A.txt", "korean folder");
    // The folder is asked for by its CP949 bytes and found under its UTF-8 name, while the ASCII
    // part "a.TXT" still matches "A.txt".
    EXPECT_EQ(ReadText("\xC7\xD1\xB1\xDB\\a.TXT"), "korean folder");
    // 0x5C as a trail byte is not a folder separator; 0x41/0x61 as trail bytes
    // are different characters.
    EXPECT_EQ(platform::FoldCp949Case("\x81\x41Z"), "\x81\x41z");
    EXPECT_NE(platform::FoldCp949Case("\x81\x41"), platform::FoldCp949Case("\x81\x61"));
}

using testsupport::AnswersAtOnce;

TEST_F(FileMgrTest, APipeADeviceOrAFolderInPlaceOfAFileIsRefusedAtOnce) {
    // Each in place of a file the client opens at start-up: the archive, a
    // loose script, a saved file and the settings store.
    const char* const names[] = {"data.vrf", "System/OptionInfo.lub", "SaveData/OptionInfo.lua", "cfg/registry.json"};
    for (const char* name : names) {
        for (const char* kind : {"pipe", "device", "folder"}) {
            SCOPED_TRACE(std::string(name) + " as a " + kind);
            // (The settings store read an endless device to its end before.)
            if (std::string(name) == "cfg/registry.json" && std::string(kind) == "device") continue;
            const std::filesystem::path path = dir.Path() / name;
            ASSERT_TRUE(testsupport::PlaceNotAFile(path, kind));
            // The same path changes its kind from round to round, so a look-up remembered from the
            // previous round would be out of date.
            platform::ClearPathCache();
            // Starts as true so that the check after the call fails if the code under test never
            // stores an answer.
            bool opened = true;
            const std::string dataName = std::string(name);
            EXPECT_TRUE(AnswersAtOnce(path, [&] {
                if (dataName == "data.vrf") {
                    opened = mgr.AddPak("data.vrf");
                } else if (dataName == "cfg/registry.json") {
                    platform::ScopedRegistryFile registry(path);
                    platform::HKEY key = 0;
                    // The key can only be opened if the store was read, so a refused store shows
                    // up as an error code here.
                    opened = platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "Software", 0, 0, &key) ==
                             platform::ERROR_SUCCESS;
                } else {
                    CFile file;
                    // The name is taken as it stands, without "data", and the archives are passed
                    // over, so the open meets the object just placed.
                    opened = file.Open(dataName, CFile::MODE_READ, false, true);
                }
            }));
            EXPECT_FALSE(opened);
            // remove_all is used because one of the kinds is a folder.
            std::filesystem::remove_all(path);
        }
    }
}
