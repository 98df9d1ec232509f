#pragma once
// The modifier keys held (SDL's KMOD_ bits) as of the input message taken
// from the queue last, as Windows keeps the key state with its message queue:
// a frame that handles its input late reads the keys as they were when the
// input happened, not as they are by then. The message queue sets them; the
// key state reads them; until the first input message SDL's own state is read.
#include <cstdint>

namespace platform {

void SetQueuedModifiers(uint16_t modifiers);
void ForgetQueuedModifiers();

}  // namespace platform
