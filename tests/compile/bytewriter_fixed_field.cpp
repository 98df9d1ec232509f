// Must compile without a use-after-free warning in an optimised build: a
// request with a fixed text field grows the writer's buffer between the text's
// address check and its copy, as the character and queue requests do.
#include "base/bytewriter.h"

#include <string_view>
#include <vector>

std::vector<uint8_t> FixedFieldRequest(std::string_view name, uint8_t slot) {
    ByteWriter w;
    w.U16(0x0A39).FixedString(name, 24).U8(slot).U16(1).U16(2);
    return w.Take();
}
