/*
 * Runs the installed hook on the calling thread, then opens the modal box, for both text and
 * integer errors.
 */
#include "base/errormsg.h"

#include <atomic>
#include <cstdio>

#include "platform/messagebox.h"

namespace {

// Loader threads may report while the main thread opens the device.
std::atomic<ErrorBoxShowHook> g_showHook{nullptr};

void ShowDesktop() {
    // One load serves both the test and the call, so a hook removed by another thread in between
    // cannot lead to a null call.
    if (const ErrorBoxShowHook hook = g_showHook.load()) hook();
}

}  // namespace

void SetErrorBoxShowHook(ErrorBoxShowHook hook) { g_showHook.store(hook); }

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
