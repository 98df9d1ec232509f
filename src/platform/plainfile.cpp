#include "platform/plainfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// A descriptor opened without waiting is kept only when it names a regular
// file, and then made blocking again for the reads and writes that follow.
// Plain system calls only: the crash report writes through this too.
int KeepIfPlainFile(int fd) {
    if (fd < 0) return -1;
    struct stat st;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int OpenPlainFileDescriptor(const std::string& hostPath) {
    if (hostPath.empty()) return -1;
    // Opened without waiting, then checked: a folder opens for reading on
    // POSIX too, and a pipe's open returns at once only this way.
    return KeepIfPlainFile(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
}

PlainFileStream OpenPlainFileStream(const std::string& hostPath) {
    const int fd = OpenPlainFileDescriptor(hostPath);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return PlainFileStream(file);
}

int CreatePlainFileDescriptor(const std::string& hostPath, PlainWrite how, bool readBack) {
    return CreatePlainFileDescriptor(hostPath.c_str(), how, readBack);
}

int CreatePlainFileDescriptor(const char* hostPath, PlainWrite how, bool readBack, unsigned permissions) {
    if (!hostPath || !*hostPath) return -1;
    // Looked at first, so that no device is even opened; then opened without
    // waiting (a pipe's write open would wait for a reader) and checked again,
    // for whatever was put there in between.
    struct stat before;
    if (how != PlainWrite::kCreateNew && ::stat(hostPath, &before) == 0 && !S_ISREG(before.st_mode))
        return -1;
    int flags = (readBack ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (how == PlainWrite::kReplace) flags |= O_TRUNC;
    if (how == PlainWrite::kAppend) flags |= O_APPEND;
    // A new file only: no link is followed either.
    if (how == PlainWrite::kCreateNew) flags |= O_EXCL;
    return KeepIfPlainFile(::open(hostPath, flags, static_cast<mode_t>(permissions)));
}

PlainFileStream CreatePlainFileStream(const std::string& hostPath, PlainWrite how) {
    const int fd = CreatePlainFileDescriptor(hostPath, how);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, how == PlainWrite::kAppend ? "ab" : "wb");
    if (!file) ::close(fd);
    return PlainFileStream(file);
}

bool WritePlainFile(const std::string& hostPath, std::string_view bytes, PlainWrite how) {
    const int fd = CreatePlainFileDescriptor(hostPath, how);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

std::optional<std::string> ReadPlainFile(const std::string& hostPath, size_t maxBytes) {
    const int fd = OpenPlainFileDescriptor(hostPath);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool IsPlainFile(const std::string& hostPath) {
    struct stat st;
    return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace platform
