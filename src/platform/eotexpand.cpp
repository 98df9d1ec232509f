#include "platform/eotexpand.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libeot/libeot.h>
}

namespace platform {
namespace {

// No font the client embeds comes near this.
constexpr uint32_t kMaxExpandedFont = 64u << 20;
// An expansion that runs longer than this has been sent round in circles.
constexpr unsigned kExpandSeconds = 10;

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads up to `size` bytes; the count read (less at the end of the pipe).
size_t ReadUpTo(int fd, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// In the child: expands and writes the size (4 bytes) and the font to the pipe.
[[noreturn]] void ExpandInChild(std::span<const uint8_t> eot, int out) {
    ::alarm(kExpandSeconds);
    EOTMetadata metadata{};
    uint8_t* expanded = nullptr;
    unsigned size = 0;
    const EOTError result = EOT2ttf_buffer(eot.data(), static_cast<unsigned>(eot.size()), &metadata, &expanded, &size);
    // Warnings (a table with less room than it claims and the like) still
    // give a whole font; FreeType checks what it is handed.
    const bool whole = (result == EOT_SUCCESS || result >= EOT_WARN) && expanded && size > 0 && size <= kMaxExpandedFont;
    if (!whole) ::_exit(1);
    const uint32_t length = size;
    uint8_t header[4];
    std::memcpy(header, &length, sizeof header);
    ::_exit(WriteAll(out, header, sizeof header) && WriteAll(out, expanded, size) ? 0 : 1);
}

}  // namespace

// The expander trusts its input: a damaged compressed stream makes it read
// outside its buffers. It runs in a child process, so that a file that
// throws it off ends only the child (and a loop in it, the child's alarm);
// the font comes back through a pipe, its size bounded.
bool ExpandCompressedEot(std::span<const uint8_t> eot, std::vector<uint8_t>& font) {
    font.clear();
    if (eot.empty() || eot.size() > std::numeric_limits<unsigned>::max()) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        ExpandInChild(eot, fds[1]);
    }
    ::close(fds[1]);
    uint8_t header[4];
    bool whole = false;
    if (ReadUpTo(fds[0], header, sizeof header) == sizeof header) {
        uint32_t length = 0;
        std::memcpy(&length, header, sizeof length);
        if (length > 0 && length <= kMaxExpandedFont) {
            font.resize(length);
            whole = ReadUpTo(fds[0], font.data(), length) == length;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        font.clear();
        return false;
    }
    return true;
}

}  // namespace platform
