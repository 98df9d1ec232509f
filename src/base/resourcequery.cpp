/*
 * Keeps one query function in an atomic pointer and forwards look-ups to it.
 */
#include "base/resourcequery.h"

#include <atomic>

namespace {

std::atomic<ResourceExistsQuery> g_query{nullptr};

}  // namespace

void SetResourceExistsQuery(ResourceExistsQuery query) { g_query.store(query); }

bool ResourceExists(const std::string& name) {
    // Loaded once, so the null test and the call see the same pointer.
    const ResourceExistsQuery query = g_query.load();
    return query && query(name);
}
