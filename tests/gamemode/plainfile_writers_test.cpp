// Writers of the program, each handed a named pipe (read by no one, or read
// by someone), a device or a folder in place of its file: each gives up at
// once, writes nothing into what stands there and leaves it as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actor/mercenaryai.h"
#include "app/pinglog.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "clientdata/clientdata.h"
#include "clientdata/replaychunk.h"
#include "gamemode/commandacts.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "platform/registry.h"
#include "support/handlerbench.h"
#include "support/not_a_file.h"
#include "support/temp_dir.h"
#include "ui/controls/uichathisbox.h"

namespace {

namespace fs = std::filesystem;

// The first test is a table: each row pairs a writer with the path it will open, and each row runs
// against four obstacles placed at that path, which must still stand there afterwards. The rows'
// callbacks borrow the test's local history and the bench's game mode by reference, so they are
// valid only inside that test's body. The second test calls the plain-file functions directly in a
// folder of its own and shows what the three write modes do to ordinary files.
struct PlainFileWriterRow {
    const char* what;
    std::string file;  // where it writes, relative to the working folder
    // Writers that work out their own path ignore the argument. For them the row's file has to
    // name the same path, or the obstacle stands where nothing is written and the row proves
    // nothing.
    std::function<void(const std::string& file)> write;
};

// What stands at the path is what was put there: the pipe, the link to the
// device, the empty folder.
bool StillWhatWasPlaced(const fs::path& path, const std::string& kind) {
    // The error_code overloads make a path that has vanished answer false here instead of throwing
    // out of the test.
    std::error_code error;
    // symlink_status looks at the link itself. Following it would report the character device
    // behind the link, and the "device" kind would never match.
    const fs::file_status status = fs::symlink_status(path, error);
    if (kind == "device") return fs::is_symlink(status) && fs::read_symlink(path, error) == "/dev/zero";
    if (kind == "folder") return fs::is_directory(status) && fs::is_empty(path, error);
    return fs::is_fifo(status);
}

// The bench supplies the game mode, the client data and the temporary folder in which the rows'
// relative paths are placed.
class PlainFileWritersTest : public testsupport::HandlerBench {};

TEST_F(PlainFileWritersTest, APipeADeviceOrAFolderInPlaceOfTheFileIsNotWrittenInto) {
    UIChatHisBox history;
    history.CreateAt(10, 10, 300, 140, 1);
    history.AddLine("a line of the history", 0xFFFFFF, nullptr);
    // The admin list is global to the process, so it is copied here and put back after the loop.
    const std::vector<int32_t> savedAdmins = g_adminAids;
    g_adminAids = {static_cast<int32_t>(data_->m_accountId)};  // the chat log needs privilege 7
    // The settings are saved through a temporary name that carries the process id, so the path can
    // only be built at run time. The obstacle stands at that temporary name, not at registry.json.
    const std::string registryTemp = (dir_.Path() / "registry.json").string() + ".tmp." + std::to_string(::getpid());
    const PlainFileWriterRow writers[] = {
        {"replaced file", "out/replaced.bin",
         [](const std::string& f) { platform::WritePlainFile(f, "bytes", platform::PlainWrite::kReplace); }},
        {"file added to", "out/added.bin",
         [](const std::string& f) { platform::WritePlainFile(f, "bytes", platform::PlainWrite::kAppend); }},
        {"new file", "out/new.bin",
         [](const std::string& f) { platform::WritePlainFile(f, "bytes", platform::PlainWrite::kCreateNew); }},
        {"data file written", "data/written.bin",
         [](const std::string& f) {
             CFile file;
             // A refused Open ends the row here, since the write runs only on a file that opened.
             if (file.Open(f, CFile::MODE_WRITE, false)) file.Write("bytes", 5);
         }},
        {"chat history", "history.txt", [&](const std::string& f) { history.SaveToFile(f.c_str()); }},
        {"chat log", "Chat/Chat001.txt",
         [&](const std::string& f) {
             mode_.m_chatLogPath = f;
             mode_.WriteChatLog("a logged line");
         }},
        {"ping log", "PingLog.txt", [](const std::string&) { WriteTickPingLog(1000, 1250); }},
        {"AI trace", fs::path(CMercenaryAI::TraceFilePath()).filename().string(),
         [](const std::string&) {
             // The toggle flips the flag, so it is cleared first to make sure the call turns the
             // trace on. It is cleared again afterwards so that the next obstacle starts from the
             // same state.
             CMercenaryAI::s_shared.traceOn = 0;
             commandacts::ToggleAiTrace();  // on: the trace starts empty
             CMercenaryAI::s_shared.traceOn = 0;
         }},
        {"emblem from a replay", "_tmpEmblem/G7.ebm",
         [&](const std::string&) {
             // The payload is a 4-byte name length (6 for "G7.ebm"), the name and then the
             // emblem's bytes, 16 bytes in all.
             const std::string name = "G7.ebm", bytes = "emblem";
             ByteWriter emblem;
             emblem.U32(static_cast<uint32_t>(name.size())).Bytes(name.data(), name.size());
             emblem.Bytes(bytes.data(), bytes.size());
             ReplayChunkWriter chunk(13000);
             chunk.Payload(13002, emblem.Take());
             mode_.RestoreNameAndEmblemChunk(chunk.Finish());
         }},
        {"settings store's new file", fs::path(registryTemp).filename().string(),
         [](const std::string&) {
             platform::HKEY key = 0;
             ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_CURRENT_USER, "Software\\Writers", &key), 0);
             // The store gets a value so that it has something to save. The flush must then report
             // failure, because its temporary name is taken.
             const uint32_t value = 7;
             platform::RegSetValueExA(key, "value", platform::REG_DWORD, &value, sizeof value);
             platform::RegCloseKey(key);
             EXPECT_FALSE(platform::FlushRegistry());
         }},
    };
    for (const PlainFileWriterRow& writer : writers) {
        for (const std::string kind : {"pipe", "pipe being read", "device", "folder"}) {
            SCOPED_TRACE(std::string(writer.what) + " with a " + kind);
            const fs::path path = dir_.Path() / writer.file;
            ASSERT_TRUE(testsupport::PlaceNotAFile(path, kind == "pipe being read" ? "pipe" : kind));
            // The obstacle was put there without the path cache knowing, so a lookup remembered
            // from an earlier round must not decide this one.
            platform::ClearPathCache();
            const auto write = [&] { writer.write(writer.file); };
            // The two pipes fail in different ways. With no reader, a blocking open for writing
            // would wait for ever, so the answer's promptness is tested. With a reader the open
            // can succeed, so the bytes that arrive are counted.
            if (kind == "pipe being read") {
                EXPECT_EQ(testsupport::BytesWrittenIntoPipe(path, write), 0);
            } else {
                EXPECT_TRUE(testsupport::WriterAnswersAtOnce(path, write));
            }
            EXPECT_TRUE(StillWhatWasPlaced(path, kind == "pipe being read" ? "pipe" : kind));
            // remove_all takes away the link and not the device it points to, and it clears the
            // path for the next kind.
            fs::remove_all(path);
        }
    }
    g_adminAids = savedAdmins;
    mode_.m_chatLogPath.clear();
    platform::ClearPathCache();
}

// The same writers with nothing in the way write their files.
TEST(PlainFileWriters, PlainFilesAreReplacedAddedToAndMadeNewOnly) {
    TempDir dir;
    const std::string file = (dir.Path() / "out.txt").string();
    // Adding to a file that does not exist yet makes it, so the two calls leave "onetwo".
    EXPECT_TRUE(platform::WritePlainFile(file, "one", platform::PlainWrite::kAppend));
    EXPECT_TRUE(platform::WritePlainFile(file, "two", platform::PlainWrite::kAppend));
    EXPECT_EQ(platform::ReadPlainFile(file, 100), "onetwo");
    EXPECT_TRUE(platform::WritePlainFile(file, "three", platform::PlainWrite::kReplace));
    EXPECT_EQ(platform::ReadPlainFile(file, 100), "three");
    EXPECT_FALSE(platform::WritePlainFile(file, "four", platform::PlainWrite::kCreateNew));
    EXPECT_EQ(platform::ReadPlainFile(file, 100), "three");
    // A link is not followed to make a new file.
    const fs::path link = dir.Path() / "link.txt";
    // The link's target does not exist. A writer that followed the link would create
    // elsewhere.txt, which the check below looks for.
    fs::create_symlink(dir.Path() / "elsewhere.txt", link);
    EXPECT_FALSE(platform::WritePlainFile(link.string(), "x", platform::PlainWrite::kCreateNew));
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere.txt"));
    // Replacing makes the file but not the folders above it.
    EXPECT_FALSE(platform::WritePlainFile((dir.Path() / "no/folder/x").string(), "x", platform::PlainWrite::kReplace));
    const platform::PlainFileStream stream = platform::CreatePlainFileStream(file, platform::PlainWrite::kAppend);
    ASSERT_NE(stream, nullptr);
    std::fputs("!", stream.get());
}

}  // namespace
