// Formats a fuzzed message text with fuzzed arguments, as message-table texts
// are filled with what a server sends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/msgformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Layout: one byte argument count, then per argument a kind byte and eight
    // value bytes (a text argument takes the next 0-terminated run), then the format.
    size_t at = 0;
    auto take = [&](void* out, size_t n) {
        std::memset(out, 0, n);
        const size_t k = at < size ? std::min(n, size - at) : 0;
        if (k) std::memcpy(out, data + at, k);
        at += n;
    };
    uint8_t count = 0;
    take(&count, 1);
    count %= 8;
    std::vector<std::string> texts;
    texts.reserve(count);
    std::vector<MsgArg> args;
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        take(&kind, 1);
        uint64_t value = 0;
        take(&value, 8);
        switch (kind % 4) {
            case 0: args.emplace_back(static_cast<int64_t>(value)); break;
            case 1: args.emplace_back(static_cast<uint32_t>(value)); break;
            case 2: {
                double d;
                std::memcpy(&d, &value, 8);
                args.emplace_back(d);
                break;
            }
            default: {
                const size_t start = std::min(at, size);
                size_t end = start;
                while (end < size && data[end] != 0) ++end;
                texts.emplace_back(reinterpret_cast<const char*>(data) + start, end - start);
                at = end + 1;
                args.emplace_back(std::string_view(texts.back()));
            }
        }
    }
    const size_t start = std::min(at, size);
    std::string_view format(reinterpret_cast<const char*>(data) + start, size - start);
    FormatMsgArgs(format, args);
    FormatMsgArgs(format, args, 16);
    return 0;
}
