#pragma once
// Fuzz targets answer every message box at once instead of showing it.
#include "platform/messagebox.h"

inline void SilenceMessageBoxes() {
    static const bool installed = [] {
        platform::SetMessageBoxSink([](const platform::MessageBoxRecord&) { return platform::IDOK; });
        return true;
    }();
    (void)installed;
}
