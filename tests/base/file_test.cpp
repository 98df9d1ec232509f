/*
 * Runs CFile against a real temporary folder and checks what callers see: which name is opened,
 * how many bytes come back, where the position ends up and what a refusal looks like. The static
 * name helpers are tested alone, while the other tests share a fixture that makes the temporary
 * folder the working folder and resets the file manager first. Reads look under "data" by default,
 * whereas the write tests place their files directly in the working folder. Failed writes are
 * observed through recorded message boxes.
 */
#include "base/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/filemgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

// cwd is initialised from dir.Path(), so dir has to stay declared before it. Destruction runs in
// reverse order, which ends cwd before the folder object goes.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        // The manager is one instance for the whole process, so archives or the folder flag left
        // by another test would change which copy of a file opens here.
        CFileMgr::Instance().RemoveAllPaks();
        CFileMgr::Instance().SetReadFolder(false);
    }
    void TearDown() override { platform::ClearPathCache(); }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces make a default iterator, which stands for the end of the stream.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(FileNormalizePath, Cases) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"sprite\\a.spr", "data\\sprite\\a.spr"},
        {"a//b//c", "data\\a/b/c"},
        {"a///b", "data\\a/b"},
        {"c:\\dir\\f.txt", "c:\\dir\\f.txt"},
        {"", "data\\"},
        {"Mixed\\CASE.txt", "data\\Mixed\\CASE.txt"},
    };
    // "data\" is put in front unless the name has a drive. A run of slashes shrinks to one, so
    // "a///b" gives "data\a/b", but slashes are not turned into backslashes and letter case stays.
    for (const auto& c : cases) EXPECT_EQ(CFile::NormalizePath(c.in), c.out) << c.in;
}

TEST(FileSafeName, RefusesNamesLeavingTheDataFolder) {
    // Two dots count only as a whole path component: "a..b.spr" and "...\a" pass, and so does the
    // empty name.
    for (const char* ok : {"a.spr", "sprite\\x\\a.spr", "a..b.spr", "...\\a", "x/y.txt", ""})
        EXPECT_TRUE(CFile::IsSafeDataName(ok)) << ok;
    for (const char* bad : {"..\\a.spr", "x\\..\\..\\a", "x/../a", "..", "\\etc\\passwd", "/etc/passwd", "c:\\a.txt"})
        EXPECT_FALSE(CFile::IsSafeDataName(bad)) << bad;
}

TEST_F(FileTest, ReadsDiskFileWithAnyCaseAndBackslashes) {
    dir.Write("data/Sprite/Shadow.SPR", "hello");
    CFile f;
    ASSERT_TRUE(f.Open("SPRITE\\shadow.spr", CFile::MODE_READ));
    EXPECT_EQ(f.GetSize(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.GetBuffer()), 5), "hello");
    // The name reported keeps the caller's spelling, not the spelling found on disk.
    EXPECT_EQ(f.GetName(), "data\\SPRITE\\shadow.spr");
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Close());
}

TEST_F(FileTest, MissingAndEmptyFilesDoNotOpen) {
    dir.Write("data/empty.txt", "");
    CFile f;
    EXPECT_FALSE(f.Open("missing.txt", CFile::MODE_READ));
    EXPECT_FALSE(f.Open("empty.txt", CFile::MODE_READ));
    EXPECT_EQ(f.GetBuffer(), nullptr);
    EXPECT_FALSE(f.Open("x.txt", 2));  // a mode that neither reads nor writes
}

TEST_F(FileTest, ReadAndSeekEdges) {
    dir.Write("data/ten.bin", "0123456789");
    CFile f;
    ASSERT_TRUE(f.Open("ten.bin", CFile::MODE_READ));
    char buf[16] = {};
    EXPECT_TRUE(f.Read(buf, 4));
    EXPECT_EQ(std::string(buf, 4), "0123");
    // A read that cannot be met in full takes nothing: 4 + 7 passes the size of 10, so the
    // position stays at 4.
    EXPECT_FALSE(f.Read(buf, 7));  // one more than remains
    EXPECT_EQ(f.GetPosition(), 4u);
    EXPECT_TRUE(f.Read(buf, 6));  // exactly what remains
    EXPECT_EQ(f.GetPosition(), 10u);
    // The offset is added with 32-bit wrap-around, so it acts as a negative one: 10 + 0xFFFFFFFC
    // gives 6.
    EXPECT_TRUE(f.Seek(0xFFFFFFFCu, CFile::FILE_END));  // 4 before the end
    EXPECT_EQ(f.GetPosition(), 6u);
    // Seeking past the end answers false but still moves, stopping at the size, 10.
    EXPECT_FALSE(f.Seek(11, CFile::FILE_BEGIN));
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_TRUE(f.Seek(2, CFile::FILE_BEGIN));
    EXPECT_TRUE(f.Seek(3, CFile::FILE_CURRENT));
    EXPECT_EQ(f.GetPosition(), 5u);
    EXPECT_TRUE(f.Seek(5, 7));  // an unknown method leaves the position
    EXPECT_EQ(f.GetPosition(), 5u);
    const uint8_t* p = f.ReadPtr(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, '5');
    EXPECT_EQ(f.ReadPtr(1), nullptr);
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_FALSE(f.Write("x", 1));
}

TEST_F(FileTest, ClosedFileRefusesEverything) {
    CFile f;
    char c;
    EXPECT_FALSE(f.Read(&c, 1));
    EXPECT_FALSE(f.Seek(0, CFile::FILE_BEGIN));
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_EQ(f.ReadPtr(0), nullptr);
}

TEST_F(FileTest, WriteModeEmptiesAndWrites) {
    // The file lies beside "data", not in it, because a write-mode name is taken from the working
    // folder.
    auto target = dir.Write("Saved.txt", "old contents");
    CFile f;
    ASSERT_TRUE(f.Open("saved.txt", CFile::MODE_WRITE));  // found without regard to case
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_TRUE(f.Write("new", 3));
    EXPECT_TRUE(f.Seek(0, CFile::FILE_BEGIN));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadAll(target), "new");
}

// A file that cannot be written shows one box that names the file, says that
// writing it failed and why: the box held the bare path alone.
TEST_F(FileTest, WriteFailureSaysWhatFailedAndWhy) {
    dir.Write("Taken/inside.txt", "x");
    // Opening a pipe for writing normally waits for a reader, so the open has to notice the pipe
    // instead of blocking on it.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.lua").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"no\\such\\folder\\x.txt", "a folder on its way does not exist"},
        {"Taken", "a folder of that name is in the file's place"},
        {"pipe.lua", "a named pipe is in the file's place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingMessageBoxes boxes;
        CFile f;
        EXPECT_FALSE(f.Open(c.name, CFile::MODE_WRITE));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, std::string("Cannot write the file ") + c.name + ":\n" + c.why);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    }
}

TEST_F(FileTest, ExistenceIsADirectorySearch) {
    dir.Write("data/Folder/One.txt", "1");
    EXPECT_TRUE(CFile::IsExist("folder\\one.TXT"));
    EXPECT_TRUE(CFile::IsExist("folder"));
    // Wildcards are accepted in the last part of the name, and one matching entry is enough.
    EXPECT_TRUE(CFile::IsExist("folder\\*.txt"));
    EXPECT_TRUE(CFile::IsExist("folder\\o?e.txt"));
    EXPECT_FALSE(CFile::IsExist("folder\\*.bmp"));
    EXPECT_FALSE(CFile::IsExist("folder\\two.txt"));
}
