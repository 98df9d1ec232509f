// What the tests put in place of a file a reader opens: a named pipe, a
// device or a folder, and a watchdog that tells whether the reader answered
// at once instead of waiting on the pipe for a writer.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace testsupport {

// Puts a "pipe", a "device" (a link to an endless one) or a "folder" at
// `path`, its parent folders made; false when it cannot be made.
bool PlaceNotAFile(const std::filesystem::path& path, std::string_view kind);

// Whether `open` answers within a few seconds. When it waits on the pipe at
// `pipe` instead, the pipe is given a writer so that the open ends and the
// test fails rather than hangs.
bool AnswersAtOnce(const std::filesystem::path& pipe, const std::function<void()>& open);

// The same for a writer: when `write` waits on the pipe at `pipe` for a
// reader, the pipe is read (and what comes drained) until it ends.
bool WriterAnswersAtOnce(const std::filesystem::path& pipe, const std::function<void()>& write);

// What a writer put into the pipe at `pipe` while a reader held it open
// (read without waiting); -1 when the pipe cannot be opened.
long BytesWrittenIntoPipe(const std::filesystem::path& pipe, const std::function<void()>& write);

}  // namespace testsupport
