#include "app/errormsg.h"

#include <cstdio>

#include "platform/messagebox.h"

int ErrorMsg(const std::string& text, uint32_t type) {
    return platform::MessageBoxA(nullptr, text, "Error", type);
}

int ErrorMsgInt(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d\n", value);
    return platform::MessageBoxA(nullptr, text, "Error", platform::MB_OK);
}
