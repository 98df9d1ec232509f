#pragma once
// The one bounds-checked little-endian reader over a byte span, used by every
// file-format reader and packet handler. A read past the end sets the error
// state, copies nothing and yields zeros; it is never undefined behaviour.
// Check a count from the data with HasRoomFor before allocating for it.
#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}
    explicit ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    uint8_t U8() { return Scalar<uint8_t>(); }
    int8_t I8() { return Scalar<int8_t>(); }
    uint16_t U16() { return Scalar<uint16_t>(); }
    int16_t I16() { return Scalar<int16_t>(); }
    uint32_t U32() { return Scalar<uint32_t>(); }
    int32_t I32() { return Scalar<int32_t>(); }
    uint64_t U64() { return Scalar<uint64_t>(); }
    int64_t I64() { return Scalar<int64_t>(); }
    float F32() { return Scalar<float>(); }
    double F64() { return Scalar<double>(); }

    // Copies n bytes; past the end copies nothing, zero-fills dst and fails.
    bool Bytes(void* dst, size_t n) {
        if (!CanRead(n)) {
            Fail();
            if (n) std::memset(dst, 0, n);
            return false;
        }
        if (n) std::memcpy(dst, data_ + pos_, n);
        pos_ += n;
        return true;
    }

    // A view of the next n bytes (empty on failure); the reader moves past them.
    std::span<const uint8_t> Span(size_t n) {
        if (!CanRead(n)) {
            Fail();
            return {};
        }
        std::span<const uint8_t> s(data_ + pos_, n);
        pos_ += n;
        return s;
    }

    // A fixed field of n bytes holding a text, cut at its first zero byte
    // (a field without a zero byte is the whole field).
    std::string FixedString(size_t n) {
        auto s = Span(n);
        if (s.empty()) return std::string();  // no bytes (or past the end): no text
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(s.data(), 0, s.size()));
        size_t len = end ? static_cast<size_t>(end - s.data()) : s.size();
        return std::string(reinterpret_cast<const char*>(s.data()), len);
    }

    // A zero-terminated text; without a terminator before the end it fails
    // and yields the empty text (the reader stays where it was).
    std::string CString() {
        if (failed_) return std::string();
        const uint8_t* start = data_ + pos_;
        const void* end = std::memchr(start, 0, size_ - pos_);
        if (!end) {
            Fail();
            return std::string();
        }
        size_t len = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
        pos_ += len + 1;
        return std::string(reinterpret_cast<const char*>(start), len);
    }

    bool Skip(size_t n) {
        if (!CanRead(n)) {
            Fail();
            return false;
        }
        pos_ += n;
        return true;
    }

    bool Seek(size_t position) {
        if (position > size_) {
            Fail();
            return false;
        }
        pos_ = position;
        return true;
    }

    // True when n more bytes can be read.
    bool CanRead(size_t n) const { return !failed_ && n <= size_ - pos_; }
    // True when `count` records of `elementSize` bytes fit in what remains;
    // use it before allocating for a count read from the data.
    bool HasRoomFor(uint64_t count, uint64_t elementSize) const {
        if (failed_) return false;
        if (elementSize == 0) return true;
        return count <= (size_ - pos_) / elementSize;
    }

    // A count read from the data: none, or records that all fit in what
    // remains. Past the end of the data a count reads as 0 and fits.
    bool CountFits(int64_t count, uint64_t elementSize) const {
        return count == 0 || (count > 0 && HasRoomFor(static_cast<uint64_t>(count), elementSize));
    }

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    size_t Size() const { return size_; }
    const uint8_t* Data() const { return data_; }
    const uint8_t* Current() const { return data_ + pos_; }
    bool Ok() const { return !failed_; }
    bool Failed() const { return failed_; }
    // Marks the data as bad (a reader found a value it cannot accept).
    void Fail() { failed_ = true; }

private:
    template <typename T>
    T Scalar() {
        T value{};
        if (!CanRead(sizeof(T))) {
            Fail();
            return value;
        }
        // The client's data and wire formats are little-endian, as is every
        // machine this builds for; memcpy keeps unaligned reads defined.
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(&value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool failed_ = false;
};
