// Test programs never put a box on the display. A box waits for a button no
// one presses, and once a suite of the program has started SDL's video on a
// real display (the suites that draw), the platform's default would show one
// there. Every box is written to stderr and answered as on a machine without
// a display; a test that looks at boxes installs its own recorder over this.
#include <cstdio>

#include "platform/messagebox.h"

namespace {

int AnswerWithoutShowing(const platform::MessageBoxRecord& box) {
    std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
    switch (box.type & 0xF) {
        case platform::MB_YESNO:
        case platform::MB_YESNOCANCEL: return platform::IDYES;
        default: return platform::IDOK;
    }
}

const bool kBoxesAnsweredQuietly = [] {
    platform::SetMessageBoxSink(AnswerWithoutShowing);
    return true;
}();

}  // namespace
