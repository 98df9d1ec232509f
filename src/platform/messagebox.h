#pragma once
// Modal message boxes. Every box of the program goes through one sink: the
// default shows an SDL box (or writes to stderr without a display); tests
// install a recording sink that answers at once instead of blocking.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Box types and answers, with the values the client code passes and tests.
enum : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRecord {
    std::string text;     // CP949 bytes, as the client passed them
    std::string caption;  // CP949 bytes
    uint32_t type = 0;
};

using MessageBoxSink = std::function<int(const MessageBoxRecord&)>;

// Shows a box (text and caption are CP949) and returns the pressed button.
int MessageBoxA(void* owner, const std::string& text, const std::string& caption, uint32_t type);

// Replaces the sink; an empty function restores the default. Returns the old sink.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// Test helper: records every box and answers each with `answer`.
class RecordingMessageBoxes {
public:
    explicit RecordingMessageBoxes(int answer = IDOK);
    ~RecordingMessageBoxes();
    RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
    RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

    std::vector<MessageBoxRecord> Boxes() const;
    size_t Count() const;
    void Clear();
    void SetAnswer(int answer);

private:
    struct State;
    State* state_;
    MessageBoxSink previous_;
};

}  // namespace platform
