// The emblem download queue: one download per frame at most, and a key that
// was sent is not sent again for a minute, however often it is asked for.
#include <algorithm>

#include "contents/guild/guildmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "platform/clock.h"

void CGuildEmblemReqBundle::AddRequest(uint32_t guildId, int32_t version) {
    const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const Key& key) {
        return key.guildId == guildId && key.version == version;
    });
    if (!waiting && pending.size() < kMaxPending) pending.push_back({guildId, version});
}

void CGuildEmblemReqBundle::Process() {
    const uint32_t now = platform::timeGetTime();
    // Kept while now is below the send time + a minute, that sum taken in
    // 32 bits as the clock gives it.
    while (!recent.empty() && !(now < recent.front().time + kRepeatDelayMs)) recent.pop_front();
    Key key{};
    for (;;) {
        if (pending.empty()) return;
        key = pending.front();
        pending.pop_front();
        const bool sent = std::any_of(recent.begin(), recent.end(), [&](const Sent& entry) {
            return entry.guildId == key.guildId && entry.version == key.version;
        });
        if (!sent) break;
    }
    if (key.guildId == 0) return;
    if (CEmblemDataMgr* emblems = InstanceCEmblemDataMgr())
        emblems->Download(key.guildId, static_cast<uint32_t>(key.version));
    recent.push_back({key.guildId, key.version, platform::timeGetTime()});
}
