#pragma once
// A clipboard in memory that is always there: what was copied last is what
// a paste reads, and an empty one has nothing to paste.
#include <string>

#include "platform/clipboard.h"

namespace testsupport {

struct RecordingClipboard : platform::ClipboardStore {
    std::string utf8;
    bool Available() override { return true; }
    bool SetText(const std::string& text) override {
        utf8 = text;
        return true;
    }
    bool GetText(std::string& text) override {
        text = utf8;
        return !utf8.empty();
    }
};

}  // namespace testsupport
