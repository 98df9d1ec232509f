// FormatTemp and the per-thread buffers behind it.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/format.h"

namespace {

// One zero-filled buffer per thread, kept until process exit so a text
// returned to a thread stays valid however long the thread keeps it.
class ThreadSafeBuffer {
public:
    virtual ~ThreadSafeBuffer() = default;

    char* Get() {
        std::lock_guard lock(mutex_);
        auto& slot = buffers_[std::this_thread::get_id()];
        if (!slot) slot = std::make_unique<std::array<char, kFormatTempBufferSize>>();
        return slot->data();
    }

private:
    std::mutex mutex_;
    std::map<std::thread::id, std::unique_ptr<std::array<char, kFormatTempBufferSize>>> buffers_;
};

}  // namespace

const char* FormatTemp(const char* format, ...) {
    // Made on the first call (safe against concurrent first calls) and kept to
    // the very end of the process: a thread still running at exit may hold its text.
    static ThreadSafeBuffer* const buffers = new ThreadSafeBuffer();
    char* buffer = buffers->Get();
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, kFormatTempBufferSize, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    return buffer;
}
