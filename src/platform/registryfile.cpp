#include "platform/registryfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/plainfile.h"

namespace platform {

RegistryRead ReadRegistryFileBytes(const std::filesystem::path& file, uint64_t maxBytes, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? RegistryRead::kMissing : RegistryRead::kNotPlain;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const int flags = ok ? ::fcntl(fd, F_GETFL) : -1;
    ok = ok && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    // The size is looked at before anything is read, and the count kept while
    // reading for a file that grows meanwhile: a store too large to hold is
    // never taken into memory at all.
    bool tooLarge = ok && static_cast<uint64_t>(st.st_size) > maxBytes;
    char chunk[1 << 16];
    while (ok && !tooLarge) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) tooLarge = true;
        else bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (tooLarge) {
        bytes.clear();
        bytes.shrink_to_fit();
        return RegistryRead::kTooLarge;
    }
    if (!ok) {
        bytes.clear();
        return RegistryRead::kNotPlain;
    }
    return RegistryRead::kRead;
}

std::filesystem::path SetRegistryFileAside(const std::filesystem::path& file) {
    for (int n = 1; n <= 9; ++n) {
        std::filesystem::path kept = file;
        kept += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) return kept;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system that cannot rename without replacing: looked at first.
        std::error_code ec;
        if (std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found) continue;
        if (::rename(file.c_str(), kept.c_str()) == 0) return kept;
        return {};
    }
    return {};
}

std::filesystem::path RegistryTempFile(const std::filesystem::path& file, long pid) {
    std::filesystem::path temp = file;
    temp += ".tmp." + std::to_string(pid);
    return temp;
}

namespace {

// True when a writer holds the temporary file's lock now. A file that cannot
// be looked at counts as held: only what is surely left over goes.
bool TempFileInUse(const std::filesystem::path& temp) {
    // Looked at before it is opened: no device is ever opened here.
    struct stat link;
    if (::lstat(temp.c_str(), &link) != 0) return errno != ENOENT;
    if (!S_ISREG(link.st_mode)) return true;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) return errno != ENOENT;
    struct stat st;
    const bool held = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

}  // namespace

void RemoveStaleRegistryTemps(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* digits = name.data() + prefix.size();
        const char* end = name.data() + name.size();
        pid_t pid = 0;
        const auto [stop, error] = std::from_chars(digits, end, pid);
        if (error != std::errc() || stop != end || pid <= 0) continue;
        // kill(pid, 0) answers whether the process exists; one of another
        // user answers EPERM and is left alone like any running one.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (TempFileInUse(entries->path())) continue;
        std::error_code removed;
        if (std::filesystem::remove(entries->path(), removed))
            std::fprintf(stderr, "registry: removed %s, left by an ended writer\n", entries->path().c_str());
    }
}

RegistryFileWriter::RegistryFileWriter(const std::filesystem::path& file, uint64_t maxBytes)
    : file_(file), temp_(RegistryTempFile(file, ::getpid())), maxBytes_(maxBytes), buffer_(new char[kBufferBytes]) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // A plain temporary file of this process id is one an ended process left
    // (this process removes its own), unless a writer elsewhere that has the
    // same id holds it. The file is made anew, so that nothing else put in
    // its place (a link, a pipe, a device, a folder) is written through: it
    // stays, and the write fails on it.
    if (std::filesystem::symlink_status(temp_, ec).type() == std::filesystem::file_type::regular &&
        !TempFileInUse(temp_))
        std::filesystem::remove(temp_, ec);
    fd_ = CreatePlainFileDescriptor(temp_.string(), PlainWrite::kCreateNew);
    if (fd_ < 0) return;
    // Held until the file is in place: the start of another client leaves a
    // locked temporary file alone (see RemoveStaleRegistryTemps).
    (void)::flock(fd_, LOCK_EX | LOCK_NB);
}

RegistryFileWriter::~RegistryFileWriter() { Discard(); }

void RegistryFileWriter::PutSlow(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == kBufferBytes && !Drain()) return;
        const size_t take = std::min(bytes.size(), kBufferBytes - used_);
        std::char_traits<char>::copy(buffer_.get() + used_, bytes.data(), take);
        used_ += take;
        bytes.remove_prefix(take);
    }
}

bool RegistryFileWriter::Drain() {
    if (TooLarge()) tooLarge_ = true;
    if (fd_ < 0 || failed_ || tooLarge_) {
        // Nothing more goes to the file; what comes is counted no more.
        used_ = 0;
        return false;
    }
    size_t done = 0;
    while (done < used_) {
        const ssize_t wrote = ::write(fd_, buffer_.get() + done, used_ - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            failed_ = true;
            used_ = 0;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    written_ += used_;
    used_ = 0;
    return true;
}

bool RegistryFileWriter::Commit() {
    if (!Drain()) {
        Discard();
        return false;
    }
    // Renamed while still open and locked, then closed: at no moment is the
    // temporary file an unlocked one that another start may take for left over.
    bool ok = ::fsync(fd_) == 0;
    if (ok) ok = ::rename(temp_.c_str(), file_.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    committed_ = true;
    // The file is in place; a failed close cannot take that back.
    Discard();
    return true;
}

void RegistryFileWriter::Discard() noexcept {
    // Only a temporary file this writer made is removed: one it could not
    // make was never its own.
    if (fd_ < 0) return;
    // Removed while still locked, then closed.
    std::error_code ec;
    if (!committed_) std::filesystem::remove(temp_, ec);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
