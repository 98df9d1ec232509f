/*
 * Puts a pipe, a device link or a folder at a path, and runs callbacks on a second thread to see
 * whether they block on a pipe. The three watchdogs share one pattern: std::async starts the
 * callback, wait_for watches its future, and this thread opens the pipe's other end with
 * O_NONBLOCK so that it does not block itself.
 */
#include "support/not_a_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <system_error>

namespace testsupport {

bool PlaceNotAFile(const std::filesystem::path& path, std::string_view kind) {
    std::error_code error;
    // Whatever stood at the path goes first, because mkfifo, create_symlink and create_directory
    // do not replace an existing entry.
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path.parent_path(), error);
    if (kind == "pipe") return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "device") {
        std::filesystem::create_symlink("/dev/zero", path, error);
        return !error;
    }
    if (kind == "folder") return std::filesystem::create_directory(path, error);
    return false;
}

bool AnswersAtOnce(const std::filesystem::path& pipe, const std::function<void()>& open) {
    auto answer = std::async(std::launch::async, open);
    if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    answer.wait();
    if (writer >= 0) ::close(writer);
    return false;
}

bool WriterAnswersAtOnce(const std::filesystem::path& pipe, const std::function<void()>& write) {
    auto answer = std::async(std::launch::async, write);
    if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    char sink[4096];
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (reader >= 0)
            while (::read(reader, sink, sizeof sink) > 0) {
            }
    if (reader >= 0) ::close(reader);
    return false;
}

long BytesWrittenIntoPipe(const std::filesystem::path& pipe, const std::function<void()>& write) {
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return -1;
    long total = 0;
    char sink[4096];
    // Started only once the reader is open, so a writer's open finds its other end at once.
    auto answer = std::async(std::launch::async, write);
    for (;;) {
        // Taken before the drain, so bytes written just before the callback ended are still
        // counted in the last pass.
        const bool done = answer.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
        ssize_t got = 0;
        while ((got = ::read(reader, sink, sizeof sink)) > 0) total += got;
        if (done) break;
    }
    ::close(reader);
    return total;
}

}  // namespace testsupport
