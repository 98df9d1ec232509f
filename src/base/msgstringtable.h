#pragma once
// The message texts by id, the user-interface path look-up and the two small
// services of the Korean service that go with them.
#include <cstdint>
#include <string>

constexpr int32_t kMsgStringCount = 3786;
// The message file of every service.
constexpr const char* kMsgStringTableFile = "msgStringTable.txt";
// The user-interface folder ("유저인터페이스\") in CP949.
constexpr const char* kUIFolder = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

// Fills the table from the message file (ids beyond the file give "NO MSG").
void LoadMsgStringTable();
// The text of a message id; "NO MSG : <id>" for an id outside the table. With
// charset tags on, the text comes with the language's tag in front. Valid
// until the next table load.
const char* MsgStr(int32_t id);
// The table entry without tag or range test (ids 0 to 3785 only).
const char* GetMsgStrRaw(int32_t id);
// The Korean service's letter substitution, in place; its own inverse.
char* MirrorLetters(char* text);
void MirrorLetters(std::string& text);
bool IsSpecialAid(int32_t aid);
// The skin's or the language's copy of a user-interface file, when it exists;
// otherwise the path itself. Valid until the next call.
const char* ResolveUIPath(const char* path);
