#include "app/errormsg.h"

#include <cstdio>

#include "3dlib/3ddevice.h"
#include "platform/messagebox.h"

namespace {

// A box must not stay hidden behind the game's full-screen frame.
void ShowDesktop() {
    if (g_3dDevice.m_directDraw) g_3dDevice.ShowGdiSurface();
}

}  // namespace

int ErrorMsg(const std::string& text, uint32_t type) {
    ShowDesktop();
    return platform::MessageBoxA(nullptr, text, "Error", type);
}

int ErrorMsgInt(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d\n", value);
    ShowDesktop();
    return platform::MessageBoxA(nullptr, text, "Error", platform::MB_OK);
}
