#pragma once
// Little-endian writer into a growing byte buffer: requests, saved files and
// the test fixtures are built with it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    ByteWriter& U8(uint8_t v) { return Scalar(v); }
    ByteWriter& I8(int8_t v) { return Scalar(v); }
    ByteWriter& U16(uint16_t v) { return Scalar(v); }
    ByteWriter& I16(int16_t v) { return Scalar(v); }
    ByteWriter& U32(uint32_t v) { return Scalar(v); }
    ByteWriter& I32(int32_t v) { return Scalar(v); }
    ByteWriter& U64(uint64_t v) { return Scalar(v); }
    ByteWriter& I64(int64_t v) { return Scalar(v); }
    ByteWriter& F32(float v) { return Scalar(v); }
    ByteWriter& F64(double v) { return Scalar(v); }

    ByteWriter& Bytes(const void* src, size_t n) {
        if (n == 0) return *this;
        // Bytes of this writer's own buffer move with it when it grows: they
        // are found by address and kept as an offset taken before the growth,
        // so that no pointer into the old buffer outlives it. (Kept as pointers,
        // g++ 12 at -O2 and above folds the offset's subtraction past the
        // growth's free and warns of a use after free that the source has not.)
        const auto from = OffsetInBuffer(src);
        if (from < bytes_.size()) {
            uint8_t* to = Grow(n);
            std::memmove(to, bytes_.data() + from, n);
            return *this;
        }
        std::memcpy(Grow(n), src, n);
        return *this;
    }
    ByteWriter& Bytes(std::string_view s) { return Bytes(s.data(), s.size()); }
    ByteWriter& Zeros(size_t n) {
        bytes_.resize(bytes_.size() + n);
        return *this;
    }
    // Room for n more bytes without moving the buffer again (a writer that
    // knows its size, such as a picture's rows).
    ByteWriter& Reserve(size_t n) {
        bytes_.reserve(bytes_.size() + n);
        return *this;
    }
    // A text in a fixed field of n bytes: cut to n bytes, zero-padded.
    ByteWriter& FixedString(std::string_view s, size_t n) {
        size_t len = s.size() < n ? s.size() : n;
        Bytes(s.data(), len);
        return Zeros(n - len);
    }
    // A text followed by its zero byte.
    ByteWriter& CString(std::string_view s) {
        Bytes(s);
        return U8(0);
    }

    // Overwrite earlier bytes (length fields written after the body).
    void PatchU16(size_t at, uint16_t v) { Patch(at, v); }
    void PatchU32(size_t at, uint32_t v) { Patch(at, v); }

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    std::string Str() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    template <typename T>
    ByteWriter& Scalar(T v) {
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(Grow(sizeof(T)), &v, sizeof(T));
        return *this;
    }
    // The buffer grown by n bytes, doubling its room when it runs out, and
    // where the new bytes go. One call per value: fixtures write pictures a
    // byte at a time, and a range insert per byte was most of their cost.
    uint8_t* Grow(size_t n) {
        const size_t at = bytes_.size();
        if (bytes_.capacity() - at < n) bytes_.reserve(at + n > 2 * at ? at + n : 2 * at);
        bytes_.resize(at + n);
        return bytes_.data() + at;
    }
    // Where src lies in the buffer, or the buffer's size when it lies outside.
    // Compared as addresses: pointers into different objects cannot be ordered.
    size_t OffsetInBuffer(const void* src) const {
        const auto at = reinterpret_cast<uintptr_t>(src);
        const auto begin = reinterpret_cast<uintptr_t>(bytes_.data());
        if (bytes_.empty() || at < begin || at - begin >= bytes_.size()) return bytes_.size();
        return static_cast<size_t>(at - begin);
    }
    template <typename T>
    void Patch(size_t at, T v) {
        if (at + sizeof(T) <= bytes_.size()) std::memcpy(bytes_.data() + at, &v, sizeof(T));
    }

    std::vector<uint8_t> bytes_;
};
