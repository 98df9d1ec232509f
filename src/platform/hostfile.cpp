#include "platform/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/path.h"
#include "platform/plainfile.h"

namespace platform {

HostFile::~HostFile() { Close(); }

bool HostFile::OpenRead(std::string_view dataPath) {
    Close();
    std::string host = ResolveDataPath(dataPath);
    if (host.empty()) return false;
    // Opened without waiting: a named pipe or a device in place of the file
    // would otherwise hold the open until someone writes to it. Only a plain
    // file is read (a folder opens on POSIX too), and it is read blocking.
    fd_ = OpenPlainFileDescriptor(host);
    return fd_ >= 0;
}

namespace {

// Why a file could not be made, from the open's error and what stands at the
// path: the words a player can act on (a folder or a pipe in the file's place,
// no right to write, a full disk).
std::string DescribeCreateFailure(const std::string& host, int openError) {
    struct stat st;
    if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return "a folder of that name is in the file's place";
        if (S_ISFIFO(st.st_mode)) return "a named pipe is in the file's place";
        return "something that is not a file (a device or a socket) is in the file's place";
    }
    if (openError == 0) return "the file could not be opened";
    return std::strerror(openError);
}

}  // namespace

bool HostFile::CreateAlways(std::string_view dataPath) {
    Close();
    createFailure_.clear();
    std::string host = ResolveDataPathForWrite(dataPath);
    if (host.empty()) {
        // Only an empty name or a folder on the way that is not there give
        // no path to write to.
        createFailure_ = dataPath.empty() ? "the file has no name" : "a folder on its way does not exist";
        return false;
    }
    // A named pipe, a device or a folder of that name is not a file to
    // replace: writing into it could wait for ever or reach a device.
    errno = 0;
    fd_ = CreatePlainFileDescriptor(host, PlainWrite::kReplace, true);
    if (fd_ < 0) createFailure_ = DescribeCreateFailure(host, errno);
    return fd_ >= 0;
}

void HostFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool HostFile::CloseChecked() {
    if (fd_ < 0) return false;
    int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
}

uint64_t HostFile::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

int64_t HostFile::Read(void* dst, size_t n) {
    if (fd_ < 0) return -1;
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::read(fd_, static_cast<char*>(dst) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<int64_t>(done);
}

bool HostFile::ReadAt(uint64_t offset, void* dst, size_t n) const {
    if (fd_ < 0) return false;
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::pread(fd_, static_cast<char*>(dst) + done, n - done,
                            static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<size_t>(r);
    }
    return true;
}

bool HostFile::Write(const void* src, size_t n) {
    if (fd_ < 0) return false;
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::write(fd_, static_cast<const char*>(src) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<size_t>(r);
    }
    return true;
}

bool HostFile::Seek(int64_t distance, int method) {
    if (fd_ < 0) return false;
    int whence = method == 0 ? SEEK_SET : method == 1 ? SEEK_CUR : method == 2 ? SEEK_END : -1;
    if (whence < 0) return false;
    return ::lseek(fd_, static_cast<off_t>(distance), whence) >= 0;
}

}  // namespace platform
