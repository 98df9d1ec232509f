#pragma once
// The one formatter for message texts. A message text is a printf-style format
// that comes from a data file, and its arguments may come from a server, so the
// text can never be trusted to match them: every conversion takes the next
// argument given, a conversion without a usable argument stays as it stands in
// the text, nothing is ever written through an argument ("%n" is not a
// conversion here), widths and precisions are bounded and so is the result.
//
//   FormatMsg(MsgStr(123), name, count)          -> std::string
//   FormatMsgCut(19, "NO MSG : %d", id)          -> at most 19 bytes
//
// Conversions: d i u x X o c (integers; without "ll"/"I64" they are 32-bit as
// on the original platform), e E f F g G a A (floating), s (text), %% (a "%").
// Flags "-+ #0", a width and a precision of at most kMsgFormatMaxWidth digits'
// worth, and the length modifiers hh h l ll L j z t q I I32 I64 are accepted.
// A number given to "%s" shows as its decimal text; an integer given to a
// floating conversion (and the reverse) is converted; a text given to a number
// conversion, a missing argument, "*" widths, positional "%1$d", "%n", "%p"
// and unknown conversions stay as written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class MsgArg {
public:
    enum class Kind : uint8_t { Int, Uint, Double, Text };

    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    MsgArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::Uint;
            u_ = static_cast<uint64_t>(v);
        }
    }
    template <typename T>
        requires std::is_enum_v<T>
    MsgArg(T v) : MsgArg(static_cast<std::underlying_type_t<T>>(v)) {}
    MsgArg(bool v) : kind_(Kind::Int), i_(v ? 1 : 0) {}
    MsgArg(double v) : kind_(Kind::Double), d_(v) {}
    MsgArg(float v) : kind_(Kind::Double), d_(v) {}
    MsgArg(const char* s) : kind_(Kind::Text), s_(s ? std::string_view(s) : std::string_view("(null)")) {}
    MsgArg(char* s) : MsgArg(static_cast<const char*>(s)) {}
    MsgArg(std::string_view s) : kind_(Kind::Text), s_(s) {}
    MsgArg(const std::string& s) : kind_(Kind::Text), s_(s) {}

    Kind kind() const { return kind_; }
    int64_t AsInt() const;
    uint64_t AsUint() const;
    double AsDouble() const;
    std::string_view Text() const { return s_; }

private:
    Kind kind_ = Kind::Int;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string_view s_;
};

// The longest result of FormatMsg (the size of the client's text buffers less
// the terminating zero).
constexpr size_t kMsgFormatLimit = 2047;
// Widths and precisions above this are cut to it.
constexpr int kMsgFormatMaxWidth = 512;

// Formats the text with the arguments; the result is cut to `limit` bytes.
std::string FormatMsgArgs(std::string_view format, std::span<const MsgArg> args,
                          size_t limit = kMsgFormatLimit);

template <typename... A>
std::string FormatMsgCut(size_t limit, std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatMsgArgs(format, {}, limit);
    } else {
        const MsgArg list[] = {MsgArg(args)...};
        return FormatMsgArgs(format, list, limit);
    }
}

template <typename... A>
std::string FormatMsg(std::string_view format, const A&... args) {
    return FormatMsgCut(kMsgFormatLimit, format, args...);
}
