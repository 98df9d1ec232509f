#pragma once
// The small services every part of the login mode shares: its message box, its
// windows and the sending of a request, after which the request's bytes are wiped.
#include <cstdint>
#include <string>

#include "app/loginrequests.h"

class UIWindow;

// "메시지"
inline constexpr const char* kLoginBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// The window manager's modal box (280 x 120); the button that closed it.
// A locked box takes no text appended by later boxes.
int32_t ShowLoginBox(const std::string& text, int32_t kind, const char* caption = nullptr, uint8_t lock = 0);
// Sends the request on the one connection and wipes its bytes.
void SendLoginPacket(LoginPacket& packet);

// The login's windows through the window manager; nothing happens (null, 0)
// while there is no manager or no such window.
UIWindow* MakeWnd(int32_t id);
UIWindow* GetWnd(int32_t id);
void DeleteWnd(int32_t id);
intptr_t WndMsg(UIWindow* window, int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
