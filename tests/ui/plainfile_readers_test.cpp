// Readers that open files of their own, each handed a named pipe, a device or
// a folder in place of its file: each must give its answer for an unreadable
// file at once instead of waiting on the pipe for a writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "platform/font.h"
#include "platform/hostfile.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "support/not_a_file.h"
#include "support/temp_dir.h"
#include "ui/embedfont.h"
#include "ui/windows/minimapmemo.h"

namespace {

using testsupport::AnswersAtOnce;

// One row of the table in the first test. The relative path serves twice: joined to the temporary
// folder it is where the pipe, device or folder is placed, and as it stands it is what the reader
// gets, which works because that folder is the working folder.
struct Reader {
    const char* what;
    const char* file;  // relative to the working folder
    // Runs the reader; true when it gave its unreadable-file answer.
    std::function<bool(const std::string& file)> refused;
};

}  // namespace

TEST(PlainFileReaders, APipeADeviceOrAFolderInPlaceOfTheFileIsRefusedAtOnce) {
    TempDir dir;
    ScopedWorkingDir work{dir.Path()};
    // The embedded font row calls LoadFont through g_embedFont, so the instance must exist before
    // the loop runs.
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    const Reader readers[] = {
        {"whole-file read", "notice.txt",
         [](const std::string& f) { return !platform::ReadPlainFile(f, 1u << 20).has_value(); }},
        {"line stream", "Navigation/route.txt",
         [](const std::string& f) { return platform::OpenPlainFileStream(f) == nullptr; }},
        {"data-path file", "data/plain.bin",
         [](const std::string& f) {
             platform::HostFile file;
             return !file.OpenRead(f);
         }},
        {"map memo", "memo/prt_fild01.txt",
         [](const std::string& f) { return minimapmemo::Load(f, 256, 256).empty(); }},
        {"map memo added to", "memo/prt_fild02.txt",
         [](const std::string& f) { return !minimapmemo::Append(f, 1, 2, "note"); }},
        {"write stream", "notice_check.txt",
         [](const std::string& f) { return platform::CreatePlainFileStream(f, platform::PlainWrite::kReplace) == nullptr; }},
        {"embedded font", "System/Font/RixKid_10.eot",
         [](const std::string& f) {
             // Starts at 1 so that finding 0 afterwards proves the failed call wrote the
             // reference.
             uintptr_t ref = 1;
             return g_embedFont->LoadFont(&ref, "RixKid_10.eot", f) == -2 && ref == 0;
         }},
        {"font resource", "System/Font/face.ttf",
         [](const std::string& f) { return platform::AddFontResourceExA(f.c_str(), 0, nullptr) == 0; }},
    };
    // Eight readers meet three kinds each, 24 rounds in all, and the trace names the round that
    // fails.
    for (const Reader& reader : readers) {
        for (const char* kind : {"pipe", "device", "folder"}) {
            SCOPED_TRACE(std::string(reader.what) + " with a " + kind);
            const std::filesystem::path path = dir.Path() / reader.file;
            ASSERT_TRUE(testsupport::PlaceNotAFile(path, kind));
            // The same path holds another kind of object in each round, so a lookup kept from the
            // round before must not answer for this one.
            platform::ClearPathCache();
            // Set only by the callback, so a reader that never returns its answer fails this check
            // as well as the timing one.
            bool refused = false;
            EXPECT_TRUE(AnswersAtOnce(path, [&] { refused = reader.refused(reader.file); }));
            EXPECT_TRUE(refused);
            // remove_all also takes the folder kind; the path has to be free before the next kind
            // is placed there.
            std::filesystem::remove_all(path);
        }
    }
    CEmbedFont::Release();
    platform::ClearPathCache();
}

TEST(PlainFileReaders, APlainFileIsReadUpToTheLimit) {
    TempDir dir;
    const std::string file = dir.Write("notice.txt", "0123456789").string();
    EXPECT_EQ(platform::ReadPlainFile(file, 100), "0123456789");
    // The limit cuts the text instead of failing: 4 of the ten bytes give "0123", and 0 gives an
    // empty string that still counts as a value. Only the absent file gives no value.
    EXPECT_EQ(platform::ReadPlainFile(file, 4), "0123");
    EXPECT_EQ(platform::ReadPlainFile(file, 0), "");
    EXPECT_FALSE(platform::ReadPlainFile((dir.Path() / "absent.txt").string(), 100).has_value());
    EXPECT_TRUE(platform::IsPlainFile(file));
    EXPECT_FALSE(platform::IsPlainFile(dir.Path().string()));
    platform::PlainFileStream stream = platform::OpenPlainFileStream(file);
    ASSERT_NE(stream, nullptr);
    // Room for the ten digits and the terminator; the file has no newline, so fgets stops at its
    // end.
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream.get()), nullptr);
    EXPECT_STREQ(line, "0123456789");
}
