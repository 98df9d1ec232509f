#include "platform/eotfont.h"

#include "platform/eotexpand.h"
#include "platform/font.h"

namespace platform {
namespace {

// Header fields: total size at 0, font data size at 4, flags at 12, magic at 34.
constexpr size_t kEotFixedHeader = 36;
constexpr uint16_t kEotMagic = 0x504C;
constexpr uint32_t kEotFlagCompressed = 0x00000004;
constexpr uint32_t kEotFlagObscured = 0x10000000;
constexpr uint8_t kEotObscureKey = 0x50;

uint32_t EotRead32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

EotResult ReadEmbeddedFont(std::span<const uint8_t> eot, std::vector<uint8_t>& fontData) {
    fontData.clear();
    if (eot.size() < kEotFixedHeader) return EotResult::Truncated;
    const uint32_t total = EotRead32(eot, 0);
    const uint32_t dataSize = EotRead32(eot, 4);
    const uint32_t flags = EotRead32(eot, 12);
    const uint16_t magic = static_cast<uint16_t>(eot[34] | eot[35] << 8);
    if (magic != kEotMagic) return EotResult::BadMagic;
    if (total > eot.size()) return EotResult::Truncated;
    // The font data closes the structure, after the variable name fields.
    if (dataSize == 0 || dataSize > total || total - dataSize < kEotFixedHeader) return EotResult::BadSizes;
    if (flags & kEotFlagCompressed) {
        // The expander reads the header itself and undoes the obscuring too.
        return ExpandCompressedEot(eot.first(total), fontData) ? EotResult::Ok : EotResult::Unexpandable;
    }
    const auto data = eot.subspan(total - dataSize, dataSize);
    fontData.assign(data.begin(), data.end());
    if (flags & kEotFlagObscured) {
        for (uint8_t& b : fontData) b ^= kEotObscureKey;
    }
    return EotResult::Ok;
}

void* AddEmbeddedFontResource(std::span<const uint8_t> eot, uint32_t* count, EotResult* why) {
    std::vector<uint8_t> font;
    const EotResult result = ReadEmbeddedFont(eot, font);
    if (why) *why = result;
    if (result != EotResult::Ok) return nullptr;
    if (font.size() > UINT32_MAX) return nullptr;
    const auto size = static_cast<uint32_t>(font.size());
    // A second file of a face already loaded adds nothing.
    if (IsFontFaceAdded(font.data(), size)) {
        if (count) *count = 0;
        if (why) *why = EotResult::FaceLoaded;
        return nullptr;
    }
    return AddFontMemResourceEx(font.data(), size, nullptr, count);
}

}  // namespace platform
