#pragma once
// How the game mode's message operation routes a message number: to the
// mode base, to nothing, or to the families of messages that send requests.
#include <cstdint>
#include <string>

class CGameMode;

// The highest message number the game mode knows; numbers above it and
// below 1 go to the mode base.
inline constexpr int32_t kLastGameMsg = 322;
// The mail compose window (closed once its mail is sent).
inline constexpr int32_t kGameMailComposeWnd = 264;
// "메시지", the caption of the game mode's message boxes.
inline constexpr const char* kGameBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// The mail that message 192 sends (its first argument points to one).
struct GameMailRecord {
    int32_t value = 0;
    std::string receiver;
    std::string title;
    std::string text;
    int32_t money = 0;
};

// Messages passed on unchanged to the mode base (with 0 as the fourth
// argument): those outside 1 to 322 and the ones the table leaves to it.
bool IsModeBaseGameMsg(int32_t message);
// Messages that do nothing and answer 0.
bool IsEmptyGameMsg(int32_t message);
// The messages that each send one request (mail, companions and the rest);
// true when the message was one of them.
bool HandleOtherRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4);
