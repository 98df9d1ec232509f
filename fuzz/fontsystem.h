#pragma once
// Starts the font system in a target's one-time set-up: fontconfig reads its
// configuration and fills its caches on the first font asked for, and keeps
// them until the program ends; a few blocks of its configuration parsing are
// left without an owner. Those start-up blocks, and only they, are kept out
// of the leak checks, which would otherwise report them inside a run.
#include "platform/font.h"
#include "platform/gdi.h"

// The leak checker's switches, when the program runs with it.
extern "C" __attribute__((weak)) void __lsan_disable();
extern "C" __attribute__((weak)) void __lsan_enable();

inline void StartFontSystem() {
    static const bool started = [] {
        if (__lsan_disable) __lsan_disable();
        platform::LOGFONTA desc;
        desc.lfHeight = 12;
        desc.lfCharSet = platform::HANGUL_CHARSET;
        if (platform::HFONT font = platform::CreateFontIndirectA(&desc)) {
            font->GetGlyph(U'A');
            platform::DeleteObject(font);
        }
        if (__lsan_enable) __lsan_enable();
        return true;
    }();
    (void)started;
}
