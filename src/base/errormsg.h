#pragma once
// The program-wide error box, titled "Error", through which file, resource,
// script and network code report failures.
#include <cstdint>
#include <string>

// Shows a modal box titled "Error" with the text and box type; returns the
// pressed button.
int ErrorMsg(const std::string& text, uint32_t type = 0);
// The same box with an integer as its text ("%d\n").
int ErrorMsgInt(int value);

// Runs before every error box so that a full-screen frame cannot hide it; the
// display device installs it when it opens. Null (the default) shows nothing
// first.
using ErrorBoxShowHook = void (*)();
void SetErrorBoxShowHook(ErrorBoxShowHook hook);
