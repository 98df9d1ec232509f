#include "platform/plainfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

int OpenPlainFileDescriptor(const std::string& hostPath) {
    if (hostPath.empty()) return -1;
    // Opened without waiting, then checked: a folder opens for reading on
    // POSIX too, and a pipe's open returns at once only this way.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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

PlainFileStream OpenPlainFileStream(const std::string& hostPath) {
    const int fd = OpenPlainFileDescriptor(hostPath);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return PlainFileStream(file);
}

PlainFileStream CreatePlainFileStream(const std::string& hostPath, bool append) {
    if (hostPath.empty()) return nullptr;
    struct stat before;
    if (::stat(hostPath.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return nullptr;
    const int fd = ::open(hostPath.c_str(),
                          O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (!file) ::close(fd);
    return PlainFileStream(file);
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
