/*
 * Turns a time into local text, after filtering the format so that strftime meets only known
 * fields.
 */
#include "ui/windows/localtimetext.h"

#include <cstring>
#include <ctime>

namespace {

constexpr size_t kLocalTimeBytes = 128;
// The conversions that read only the time record and write a bounded text.
constexpr const char* kPlainTimeFields = "YmdHMSyjbBaApIe%";

}  // namespace

std::string FormatLocalTime(const std::string& format, int64_t seconds) {
    std::string safe;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && std::strchr(kPlainTimeFields, format[i + 1])) {
            safe.append(format, i, 2);
            ++i;
        } else if (format[i] == '%') {
            // Doubling the sign makes strftime print it: "%Y %n" becomes "%Y %%n" and ends in a
            // literal "%n".
            safe += "%%";
        } else {
            safe += format[i];
        }
    }
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    char buffer[kLocalTimeBytes];
    const size_t n = std::strftime(buffer, sizeof buffer, safe.c_str(), &local);
    // strftime returns 0 when the text does not fit, which gives an empty string.
    return std::string(buffer, n);
}
