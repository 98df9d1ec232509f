#pragma once
// Opening a host path for reading only when it is a plain file. A named pipe
// in place of a file would hold a plain open until something writes to it,
// and a device or a folder is nothing a reader of files can use: all three
// are refused at once, like a file that cannot be read.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A blocking descriptor of the plain file at hostPath, or -1.
int OpenPlainFileDescriptor(const std::string& hostPath);

struct PlainFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using PlainFileStream = std::unique_ptr<std::FILE, PlainFileCloser>;

// The plain file at hostPath as a binary read stream; null when it is not one.
PlainFileStream OpenPlainFileStream(const std::string& hostPath);

// The file at hostPath as a binary write stream, emptied first or appended
// to; created when missing. Null when something other than a plain file
// stands there (writing into a pipe would wait for a reader).
PlainFileStream CreatePlainFileStream(const std::string& hostPath, bool append);

// The first maxBytes bytes of the plain file at hostPath (all of it when
// shorter); nothing when it cannot be opened as one or a read fails.
std::optional<std::string> ReadPlainFile(const std::string& hostPath, size_t maxBytes);

// Whether hostPath names a plain file (looked at without opening it), for
// readers that hand the path to a library that opens it.
bool IsPlainFile(const std::string& hostPath);

}  // namespace platform
