#pragma once
// Plain files on disk, named by data paths (see path.h): the read and write
// handles the client's file object and archive reader use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class HostFile {
public:
    HostFile() = default;
    ~HostFile();
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    // Opens an existing file for reading.
    bool OpenRead(std::string_view dataPath);
    // Creates the file, or empties an existing one, for reading and writing.
    // On failure CreateFailure says why, in words for a box.
    bool CreateAlways(std::string_view dataPath);
    const std::string& CreateFailure() const { return createFailure_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // Closes and reports whether the close succeeded.
    bool CloseChecked();

    uint64_t Size() const;
    // Reads up to n bytes at the file position; the count read, or -1.
    int64_t Read(void* dst, size_t n);
    // Reads exactly n bytes at an offset (not moving the file position).
    bool ReadAt(uint64_t offset, void* dst, size_t n) const;
    bool Write(const void* src, size_t n);
    // Moves the file position: method 0 from the start, 1 from the position, 2 from the end.
    bool Seek(int64_t distance, int method);
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    std::string createFailure_;
};

}  // namespace platform
