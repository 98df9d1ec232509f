#pragma once
// The program's one top-level window, its window procedure and the pump that
// drains the thread's messages.
#include <cstdint>

#include "platform/winmsg.h"

// The main window (null before CreateMainWindow and after shutdown).
extern platform::HWND g_hMainWnd;

// The window's title and class name: the product name of the configuration.
const char* ProductName();

// Where the window goes: (0, 0) in full screen; otherwise the saved position
// when the size is the saved one, else centred; kept on the screen.
struct WindowPlacement {
    int32_t x = 0, y = 0;
};
WindowPlacement PlaceMainWindow(bool fullScreen, int32_t screenWidth, int32_t screenHeight, int32_t width,
                                int32_t height, int32_t oldWidth, int32_t oldHeight, int32_t savedX, int32_t savedY);

bool CreateMainWindow(int showCommand);
platform::LRESULT WndProc(platform::HWND window, uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
void PumpMessages();
void OnActivateApp(int32_t active);
// The 3D device's full-screen state.
bool IsFullScreen();
