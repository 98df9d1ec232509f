/*
 * Fills two maps from action file names to per-action lists, then answers lookups by name and
 * index from them, with zero standing for a missing entry.
 */
#include "clientdata/spritedatainfomgr.h"

#include <new>

namespace {

template <typename T>
T ValueAt(const std::map<std::string, std::vector<T>>& table, const std::string& name, int32_t index) {
    const auto it = table.find(name);
    // The negative test comes before the cast, which would turn -1 into a huge index. T{} is 0 for
    // counts and 0.0f for delays.
    if (it == table.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return T{};
    return it->second[static_cast<size_t>(index)];
}

}  // namespace

// Running out of memory halfway leaves the rows built so far; the start-up
// chain reports the failure and goes on without the rest.
bool CSpriteDataInfoMgr::Init() {
    try {
        BuildFrameCountTable();
        BuildFrameDelayTable();
    } catch (const std::bad_alloc&) {
        // Caught here so that the caller gets false instead of an exception.
        return false;
    }
    return true;
}

int32_t CSpriteDataInfoMgr::GetFrameCount(const std::string& actionFile, int32_t actionIndex) const {
    return ValueAt(m_frameCounts, actionFile, actionIndex);
}

float CSpriteDataInfoMgr::GetFrameDelay(const std::string& actionFile, int32_t actionIndex) const {
    return ValueAt(m_frameDelays, actionFile, actionIndex);
}

void CSpriteDataInfoMgr::InsertFrameCounts(const std::string& actionFile, std::vector<int32_t> counts) {
    m_frameCounts.emplace(actionFile, std::move(counts));
}

void CSpriteDataInfoMgr::InsertFrameDelays(const std::string& actionFile, std::vector<float> delays) {
    m_frameDelays.emplace(actionFile, std::move(delays));
}
