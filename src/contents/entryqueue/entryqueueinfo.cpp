/*
 * Takes queue declarations from a Lua script and keeps them as records in one process-wide map.
 * AddEntryQueue checks its seventeen arguments, fills a new record and hands it to the map, which
 * then owns it. RegisterEntryQueueLuaFunctions has to run before the script does, or the global
 * that the script calls does not exist.
 */
#include "contents/entryqueue/entryqueueinfo.h"

#include <lua5.1/lua.hpp>

#include <cstring>

#include "base/luabridge.h"

std::map<int32_t, std::unique_ptr<EntryQueueInfo>>& EntryQueueMap() {
    static std::map<int32_t, std::unique_ptr<EntryQueueInfo>> map;
    return map;
}

namespace {
// A 300-byte text is cut to 259 bytes, with the zero at index 259.
void CopyText(char (&field)[EntryQueueInfo::kTextSize], const char* text) {
    size_t length = std::strlen(text);
    if (length >= sizeof(field)) length = sizeof(field) - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}
}  // namespace

int AddEntryQueue(lua_State* L) {
    // All arguments are checked before anything is made: an argument error
    // leaves by a long jump.
    // In argument order, so the error names the first wrong one.
    int32_t numbers[10];
    const char* texts[7];
    numbers[0] = LuaNumberToInt(luaL_checknumber(L, 1));
    texts[0] = luaL_checkstring(L, 2);
    texts[1] = luaL_checkstring(L, 3);
    // Numbers 1 to 9 come from arguments 4 to 12, and the loop after this one fills texts 2 to 6
    // from arguments 13 to 17.
    for (int i = 1; i < 10; ++i) numbers[i] = LuaNumberToInt(luaL_checknumber(L, i + 3));
    for (int i = 2; i < 7; ++i) texts[i] = luaL_checkstring(L, i + 11);

    auto info = std::make_unique<EntryQueueInfo>();
    info->Id = numbers[0];
    CopyText(info->Name, texts[0]);
    CopyText(info->DisplayName, texts[1]);
    info->MemberCountA = numbers[1];
    info->MemberCountB = numbers[2];
    // The cast keeps the low eight bits, so 300 is stored as 44.
    info->Extra1 = static_cast<uint8_t>(numbers[3]);
    info->Extra2 = static_cast<uint8_t>(numbers[4]);
    info->Extra3 = static_cast<uint8_t>(numbers[5]);
    info->Extra4 = static_cast<uint8_t>(numbers[6]);
    info->ConditionKind = static_cast<uint8_t>(numbers[7]);
    info->ConditionValue1 = numbers[8];
    info->ConditionValue2 = numbers[9];
    CopyText(info->InfoText1, texts[2]);
    CopyText(info->InfoText2, texts[3]);
    CopyText(info->InfoText3, texts[4]);
    CopyText(info->InfoText4, texts[5]);
    CopyText(info->ImageName, texts[6]);
    const int32_t id = info->Id;
    // With an Id already in the map nothing is inserted, and info frees the new record on return.
    EntryQueueMap().try_emplace(id, std::move(info));
    return 0;
}

void RegisterEntryQueueLuaFunctions(lua_State* L) { lua_register(L, "AddEntryQueue", AddEntryQueue); }
