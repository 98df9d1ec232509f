#include "platform/registryfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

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

std::filesystem::path RegistryTempFile(const std::filesystem::path& file, long pid) {
    std::filesystem::path temp = file;
    temp += ".tmp." + std::to_string(pid);
    return temp;
}

void RemoveStaleRegistryTemps(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* digits = name.data() + prefix.size();
        const char* end = name.data() + name.size();
        long pid = 0;
        const auto [stop, error] = std::from_chars(digits, end, pid);
        if (error != std::errc() || stop != end || pid <= 0) continue;
        // kill(pid, 0) answers whether the process exists; one of another
        // user answers EPERM and is left alone like any running one.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code kind;
        if (!std::filesystem::is_regular_file(entries->symlink_status(kind)) || kind) continue;
        std::error_code removed;
        if (std::filesystem::remove(entries->path(), removed))
            std::fprintf(stderr, "registry: removed %s, left by an ended writer\n", entries->path().c_str());
    }
}

RegistryFileWriter::RegistryFileWriter(const std::filesystem::path& file, uint64_t maxBytes)
    : file_(file), temp_(RegistryTempFile(file, ::getpid())), maxBytes_(maxBytes) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    PlainFileStream stream = CreatePlainFileStream(temp_.string(), PlainWrite::kReplace);
    if (!stream) return;
    out_ = stream.release();
    // Large pieces go to the disk a few at a time, not a page at a time.
    std::setvbuf(out_, nullptr, _IOFBF, 1 << 16);
}

RegistryFileWriter::~RegistryFileWriter() { Discard(); }

void RegistryFileWriter::Put(std::string_view bytes) {
    if (!out_ || failed_ || tooLarge_) return;
    if (written_ + bytes.size() > maxBytes_) {
        tooLarge_ = true;
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) failed_ = true;
    written_ += bytes.size();
}

bool RegistryFileWriter::Commit() {
    if (!out_ || failed_ || tooLarge_) {
        Discard();
        return false;
    }
    std::FILE* out = out_;
    out_ = nullptr;
    bool ok = std::fflush(out) == 0;
    ok = ::fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp_, file_, ec);
    if (!ok || ec) {
        Discard();
        return false;
    }
    committed_ = true;
    return true;
}

void RegistryFileWriter::Discard() noexcept {
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
    }
    if (committed_) return;
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

}  // namespace platform
