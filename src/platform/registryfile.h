#pragma once
// The settings store's file on disk: reading it within its size limit,
// writing a new one piece by piece through a temporary file beside it, and
// clearing away the temporary files of writers that were killed mid-write.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/plainfile.h"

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

// "<file>.tmp.<pid>": where the process writes the next version of the file.
std::filesystem::path RegistryTempFile(const std::filesystem::path& file, long pid);

// Removes the temporary files beside `file` that processes which no longer
// run left behind (killed during a write); those of running processes, this
// one's included, are theirs to finish.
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

    bool IsOpen() const { return out_ != nullptr; }
    // Past maxBytes nothing more is written and the file is not committed.
    void Put(std::string_view bytes);
    bool TooLarge() const { return tooLarge_; }
    uint64_t Written() const { return written_; }
    // Flushes, syncs and renames the temporary file over the file; false
    // (and the temporary file gone) when any step failed or it grew too large.
    bool Commit();

private:
    void Discard() noexcept;

    std::filesystem::path file_;
    std::filesystem::path temp_;
    uint64_t maxBytes_;
    uint64_t written_ = 0;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    bool tooLarge_ = false;
    bool committed_ = false;
};

}  // namespace platform
