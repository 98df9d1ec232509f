#pragma once
// A window that takes every key press while it is open, in place of the hot
// keys (the hot-key setting window binds the keys it is given).
#include <cstdint>

class UIKeyCapture {
public:
    virtual ~UIKeyCapture() = default;
    // `kind` is the manager's classification of the press (0 Escape, 1
    // ignored, 2 a lone modifier, 3 a refused combination, 4 a key); the
    // key and its modifier are the manager's captured ones.
    virtual bool OnKeyCapture(int32_t kind) = 0;
};
