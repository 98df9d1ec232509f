#include "ui/chatsubwndlist.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstring>

#include "base/luabridge.h"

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

int32_t ChatSubWndList::Append(const ChatSubWndInfo& info) {
    // Past the last key, which is the count while the keys are dense.
    const int32_t next = m_items.empty() ? 0 : m_items.back().first + 1;
    m_items.emplace_back(next, info);
    return next;
}

bool ChatSubWndList::Erase(int32_t key) {
    auto it = LowerBound(m_items, key);
    if (it == m_items.end() || it->first != key) return false;
    m_items.erase(it);
    int32_t renumbered = 0;
    for (auto& item : m_items) item.first = renumbered++;
    return true;
}

namespace {

ChatSubWndList& ChatListFor(const char* tabState) {
    return std::strcmp(tabState, "On") == 0 ? g_chatSubWndOnList : g_chatSubWndOffList;
}

}  // namespace

// A script function leaves through a long jump when an argument check fails,
// so each one checks all of its arguments before it makes any object.

int SetSubChatWndList(lua_State* L) {
    const char* tabState = luaL_checkstring(L, 1);
    const char* tabName = luaL_checkstring(L, 2);
    const int x = LuaNumberToInt(luaL_checknumber(L, 3));
    const int y = LuaNumberToInt(luaL_checknumber(L, 4));
    const int width = LuaNumberToInt(luaL_checknumber(L, 5));
    const int height = LuaNumberToInt(luaL_checknumber(L, 6));
    // Full: nothing is added, and the call answers its last argument as the
    // other layout functions without a result of their own do.
    if (ChatSubWndTotal() >= kMaxChatSubWnds) {
        lua_pushvalue(L, 6);
        return 1;
    }
    ChatSubWndInfo info;
    info.tabName = tabName;
    info.x = x;
    info.y = y;
    info.width = width;
    info.height = height;
    ChatSubWndList& list = ChatListFor(tabState);
    const int32_t key = static_cast<int32_t>(list.Size());
    list.Set(key, info);
    lua_pushnumber(L, key);
    return 1;
}

int SetSubChatWndOption(lua_State* L) {
    const char* tabState = luaL_checkstring(L, 1);
    const int key = LuaNumberToInt(luaL_checknumber(L, 2));
    const int option = LuaNumberToInt(luaL_checknumber(L, 3));
    const int value = LuaNumberToInt(luaL_checknumber(L, 4));
    ChatSubWndInfo* info = ChatListFor(tabState).Find(key);
    // Option numbers outside 1 to 22 name no flag and change nothing.
    if (info && option >= 1 && option <= ChatSubWndInfo::kOptionCount) {
        info->options[option - 1] = value != 0 ? 1 : 0;
    }
    return 1;
}

void RegisterChatSubWndLuaFunctions(lua_State* L) {
    lua_register(L, "SetSubChatWndList", SetSubChatWndList);
    lua_register(L, "SetSubChatWndOption", SetSubChatWndOption);
}
