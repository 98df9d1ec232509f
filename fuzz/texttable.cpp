// Cuts fuzzed bytes as a text table in each of its modes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/commonobject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int mode = 0; mode < 3; ++mode) {
        // The reader's buffer: the bytes and a terminating zero.
        auto buffer = std::make_unique<char[]>(size + 1);
        if (size) std::memcpy(buffer.get(), data, size);
        buffer[size] = '\0';
        std::vector<char*> fields;
        CCommonObject::CutTextTable(buffer.get(), size, mode, fields);
        for (char* field : fields)
            if (field) (void)std::strlen(field);
    }
    return 0;
}
