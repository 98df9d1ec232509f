#pragma once
// The settings store's file on disk: reading it within its size limit,
// writing a new one piece by piece through a temporary file beside it,
// moving a refused file aside, and clearing away the temporary files of
// writers that were killed mid-write.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class RegistryRead {
    kRead,        // bytes hold the whole file
    kMissing,     // no file there: a first start
    kNotPlain,    // a pipe, a device or a folder in its place, or a read failed
    kTooLarge,    // larger than the limit; nothing of it was kept in memory
};

// Reads the store's file whole when it is at most maxBytes long. A named
// pipe, a device or a folder in its place is refused at once (the open does
// not wait for a writer).
RegistryRead ReadRegistryFileBytes(const std::filesystem::path& file, uint64_t maxBytes, std::string& bytes);

// Renames a file the store refuses to "<file>.bad", or "<file>.bad.2" up to
// "<file>.bad.9" when those are taken: a file set aside before is never
// replaced. Empty when no free name was found or the rename failed.
std::filesystem::path SetRegistryFileAside(const std::filesystem::path& file);

// "<file>.tmp.<pid>": where the process writes the next version of the file.
std::filesystem::path RegistryTempFile(const std::filesystem::path& file, long pid);

// Removes the temporary files beside `file` that writers which no longer run
// left behind (killed during a write). A writer holds a lock on its
// temporary file until the file is in place, so one still locked stays
// whatever its process id says (a client on another machine sharing the
// folder, or in another process namespace); so do those of processes that
// run, this one's included.
void RemoveStaleRegistryTemps(const std::filesystem::path& file);

// One new version of the file, written as it is made: the text goes to the
// temporary file as it comes, and Commit puts the finished file in place of
// the old one. Until then the old file stays as it was; a writer that ends
// without Commit (a failure, an exception) removes its temporary file.
class RegistryFileWriter {
public:
    RegistryFileWriter(const std::filesystem::path& file, uint64_t maxBytes);
    ~RegistryFileWriter();
    RegistryFileWriter(const RegistryFileWriter&) = delete;
    RegistryFileWriter& operator=(const RegistryFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Past maxBytes nothing more is written and the file is not committed.
    void Put(std::string_view bytes) {
        if (bytes.size() <= kBufferBytes - used_) {
            std::char_traits<char>::copy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            PutSlow(bytes);
        }
    }
    bool TooLarge() const { return tooLarge_ || written_ + used_ > maxBytes_; }
    uint64_t Written() const { return written_ + used_; }
    // Writes what is buffered, syncs and renames the temporary file over the
    // file; false (and the temporary file gone) when any step failed or it
    // grew too large.
    bool Commit();

private:
    static constexpr size_t kBufferBytes = size_t{1} << 16;

    void PutSlow(std::string_view bytes);
    // Writes the buffer out; false once any write has failed.
    bool Drain();
    void Discard() noexcept;

    std::filesystem::path file_;
    std::filesystem::path temp_;
    uint64_t maxBytes_;
    uint64_t written_ = 0;  // bytes handed to the file, the buffer's not counted
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    int fd_ = -1;
    bool failed_ = false;
    bool tooLarge_ = false;
    bool committed_ = false;
};

}  // namespace platform
