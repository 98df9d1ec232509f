#include "ui/chatsubwndlist.h"

#include <algorithm>

constinit ChatSubWndList g_chatSubWndOnList;
constinit ChatSubWndList g_chatSubWndOffList;

namespace {
auto LowerBound(std::vector<std::pair<int32_t, ChatSubWndInfo>>& items, int32_t key) {
    return std::lower_bound(items.begin(), items.end(), key,
                            [](const auto& item, int32_t k) { return item.first < k; });
}
}  // namespace

ChatSubWndInfo* ChatSubWndList::Find(int32_t key) {
    auto it = LowerBound(m_items, key);
    return (it != m_items.end() && it->first == key) ? &it->second : nullptr;
}

void ChatSubWndList::Set(int32_t key, const ChatSubWndInfo& info) {
    auto it = LowerBound(m_items, key);
    if (it != m_items.end() && it->first == key) {
        it->second = info;
    } else {
        m_items.insert(it, {key, info});
    }
}
