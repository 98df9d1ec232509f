#pragma once
// The record that describes a chat room: the game mode keeps the current
// room in one, the title board over a room's owner keeps its own copy, and
// window message 34 carries one to the chat room windows.
#include <cstdint>
#include <string>

struct ChatRoomInfo {
    std::string title;
    std::string password;
    int32_t type = 0;  // 0 private (asks the password), 3 not joinable by a click
    int32_t users = 0;
    int32_t limit = 0;
    int32_t roomId = 0;
};
