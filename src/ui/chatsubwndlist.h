#pragma once
// The chat window's sub-window layout as the chat-window scripts give it: two
// lists ordered by key, one for the sub-windows whose tab state is "On" and
// one for all others. The chat window builds its sub-windows from them and
// writes them back to the user's save file.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ChatSubWndInfo {
    static constexpr int kOptionCount = 22;
    std::string tabName;
    uint8_t options[kOptionCount] = {};  // numbered 1 to 22 by the scripts
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// An ordered map from key to record (kept as a sorted vector so the global
// lists need no constructor at start-up).
class ChatSubWndList {
public:
    constexpr ChatSubWndList() = default;
    size_t Size() const { return m_items.size(); }
    ChatSubWndInfo* Find(int32_t key);
    // Stores the record under the key, replacing an earlier one.
    void Set(int32_t key, const ChatSubWndInfo& info);
    // Stores the record under the next key (the count); that key.
    int32_t Append(const ChatSubWndInfo& info);
    // Erases a record; the later ones move down a key, so the keys stay 0 to
    // count - 1 in their old order. False when the key holds none.
    bool Erase(int32_t key);
    void Clear() { m_items.clear(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::pair<int32_t, ChatSubWndInfo>> m_items;
};

extern ChatSubWndList g_chatSubWndOnList;
extern ChatSubWndList g_chatSubWndOffList;

// Tabs in both lists together: the chat window's tabs and the torn-off ones.
constexpr size_t kMaxChatSubWnds = 10;
inline size_t ChatSubWndTotal() { return g_chatSubWndOnList.Size() + g_chatSubWndOffList.Size(); }

struct lua_State;

// Registers the chat-window scripts' functions that fill the two lists.
void RegisterChatSubWndLuaFunctions(lua_State* L);
// SetSubChatWndList (tab state, tab name, x, y, width, height): stores a record
// under the next key of its list and returns the key.
int SetSubChatWndList(lua_State* L);
// SetSubChatWndOption (tab state, key, option 1 to 22, value): sets a flag.
int SetSubChatWndOption(lua_State* L);
