#pragma once
// The small services every part of the login mode shares: its message box and
// the sending of a request, after which the request's bytes are wiped.
#include <cstdint>
#include <string>

#include "app/loginrequests.h"

// "메시지"
inline constexpr const char* kLoginBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// The window manager's modal box (280 x 120); the button that closed it.
int32_t ShowLoginBox(const std::string& text, int32_t kind, const char* caption = nullptr);
// Sends the request on the one connection and wipes its bytes.
void SendLoginPacket(LoginPacket& packet);
