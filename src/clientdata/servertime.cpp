// The estimate of the game server's millisecond tick and the average
// round-trip time of the time-sync exchanges. All clock arithmetic is
// unsigned 32-bit and wraps, as the tick does.
#include <numeric>

#include "clientdata/clientdata.h"
#include "platform/clock.h"

namespace {
// The estimate runs this far behind the raw difference.
constexpr uint32_t kServerTimeLag = 72;
// Readings up to this far behind the estimate leave it alone; the estimate
// steps back by the same amount after kAheadLimit early readings in a row.
constexpr uint32_t kAheadWindow = 144;
constexpr int32_t kAheadLimit = 4;
constexpr size_t kPingSampleCount = 3;
}  // namespace

uint32_t CClientData::GetServerTime() const { return platform::timeGetTime() - m_serverTickBase - kServerTimeLag; }

void CClientData::SetServerTime(uint32_t serverTick) {
    m_serverTickBase = platform::timeGetTime() - serverTick;
    m_aheadCount = 0;
}

void CClientData::AdjustServerTime(uint32_t serverTick) {
    const uint32_t local = platform::timeGetTime() - m_serverTickBase;
    if (local < serverTick) {
        m_serverTickBase = platform::timeGetTime() - serverTick;
        m_aheadCount = 0;
    } else if (local > serverTick + kAheadWindow) {
        if (++m_aheadCount < kAheadLimit) return;
        m_serverTickBase = platform::timeGetTime() - local + kAheadWindow;
        m_aheadCount = 0;
    } else {
        m_aheadCount = 0;
    }
}

uint32_t CClientData::AddPingSample(uint32_t roundTrip) {
    m_pingSamples.push_back(roundTrip);
    while (m_pingSamples.size() > kPingSampleCount) m_pingSamples.pop_front();
    const uint64_t sum = std::accumulate(m_pingSamples.begin(), m_pingSamples.end(), uint64_t{0});
    m_averagePing = static_cast<uint32_t>(sum / m_pingSamples.size());
    return m_averagePing;
}
