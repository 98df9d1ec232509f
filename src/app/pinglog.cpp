// The ping log file and the tick requests still waiting for their answer.
#include "app/pinglog.h"

#include <cstdio>
#include <ctime>

#include "app/loginshared.h"
#include "base/msgformat.h"
#include "platform/plainfile.h"

namespace {
constexpr const char* kPingLogFile = "PingLog.txt";
}  // namespace

void WriteMapEntryPingLog(const char* mapName) {
    // The stream owns the FILE, so the raw pointer below is just borrowed.
    const platform::PlainFileStream stream =
        platform::CreatePlainFileStream(kPingLogFile, platform::PlainWrite::kAppend);
    std::FILE* file = stream.get();
    if (!file) return;
    const std::time_t now = std::time(nullptr);
    char when[32] = {};
    ctime_r(&now, when);
    std::fputs("\n", file);
    std::fputs(FormatMsg("server:%s\n", g_login.serverName).c_str(), file);
    std::fputs(FormatMsg("ip:%s\n", g_login.mapServer.ip).c_str(), file);
    std::fputs(FormatMsg("map:%s.gat\n", mapName).c_str(), file);
    // The text from ctime_r already ends in a newline, so the block closes with two blank lines.
    std::fputs(FormatMsg("time:%s\n\n", when).c_str(), file);
}

void WriteTickPingLog(uint32_t sentTime, uint32_t now) {
    const platform::PlainFileStream file =
        platform::CreatePlainFileStream(kPingLogFile, platform::PlainWrite::kAppend);
    if (!file) return;
    // With a base time of 10000, a request sent at 12500 logs 2.50. The round trip is an unsigned
    // difference, so it stays right when the clock wraps: sent at 0xFFFFFFF0 and answered at 0x10
    // gives 32.
    const double seconds = static_cast<double>(sentTime - g_login.pingStartTime) / 1000.0;
    std::fprintf(file.get(), "%10.2f\t%10d\n", seconds, static_cast<int32_t>(now - sentTime));
}

// Callers share this one queue by reference, created at the first call.
std::deque<uint32_t>& OutstandingTickRequests() {
    static std::deque<uint32_t> requests;
    return requests;
}
