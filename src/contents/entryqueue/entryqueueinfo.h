#pragma once
// The battleground queues that the data script "EntryQueueList" declares
// through the script function AddEntryQueue.
#include <cstdint>
#include <map>
#include <memory>

struct lua_State;

struct EntryQueueInfo {
    static constexpr size_t kTextSize = 260;
    int32_t Id = 0;
    char Name[kTextSize] = {};
    char DisplayName[kTextSize] = {};
    int32_t MemberCountA = 0;
    int32_t MemberCountB = 0;
    uint8_t Extra1 = 0;
    uint8_t Extra2 = 0;
    uint8_t Extra3 = 0;
    uint8_t Extra4 = 0;
    uint8_t ConditionKind = 0;
    int32_t ConditionValue1 = 0;
    int32_t ConditionValue2 = 0;
    char InfoText1[kTextSize] = {};
    char InfoText2[kTextSize] = {};
    char InfoText3[kTextSize] = {};
    char InfoText4[kTextSize] = {};
    char ImageName[kTextSize] = {};
};

// The declared queues by Id, ascending; the first record of an Id stays.
std::map<int32_t, std::unique_ptr<EntryQueueInfo>>& EntryQueueMap();

// AddEntryQueue (id, name, display name, nine numbers, five texts): one queue.
// Texts longer than their 259-byte fields are cut.
int AddEntryQueue(lua_State* L);
// Registers AddEntryQueue under its own name.
void RegisterEntryQueueLuaFunctions(lua_State* L);
