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
#include <string_view>

namespace platform {

// A blocking descriptor of the plain file at hostPath, or -1.
int OpenPlainFileDescriptor(const std::string& hostPath);

struct PlainFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using PlainFileStream = std::unique_ptr<std::FILE, PlainFileCloser>;

// The plain file at hostPath as a binary read stream; null when it is not one.
PlainFileStream OpenPlainFileStream(const std::string& hostPath);

// How a writer opens its file. Every writer of the program opens through
// these: a named pipe in place of the file would hold the open (or the
// writes) until something reads it, and a device or a folder is no file to
// write; each is refused at once, as a file that cannot be written.
enum class PlainWrite {
    kReplace,    // emptied first; made when missing
    kAppend,     // written at its end; made when missing
    kCreateNew,  // made; refused when anything stands at the path already
};

// A blocking descriptor of the plain file at hostPath open for writing (and
// reading, with readBack), or -1; a file it makes gets the permissions. The
// form on a C string is safe to call in a signal handler (the crash report is
// written there).
int CreatePlainFileDescriptor(const char* hostPath, PlainWrite how, bool readBack = false, unsigned permissions = 0644);
int CreatePlainFileDescriptor(const std::string& hostPath, PlainWrite how, bool readBack = false);

// The plain file at hostPath as a binary write stream; null when it cannot
// be opened as one.
PlainFileStream CreatePlainFileStream(const std::string& hostPath, PlainWrite how);

// Writes bytes to the plain file at hostPath; false when it cannot be opened
// as one or a write fails.
bool WritePlainFile(const std::string& hostPath, std::string_view bytes, PlainWrite how);

// The first maxBytes bytes of the plain file at hostPath (all of it when
// shorter); nothing when it cannot be opened as one or a read fails.
std::optional<std::string> ReadPlainFile(const std::string& hostPath, size_t maxBytes);

// Whether hostPath names a plain file (looked at without opening it), for
// readers that hand the path to a library that opens it.
bool IsPlainFile(const std::string& hostPath);

}  // namespace platform
