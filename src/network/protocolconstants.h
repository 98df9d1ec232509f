#pragma once
// Values of the game protocol that the client and the servers must agree on.
#include <cstdint>

// An echo request (ids 0x085A to 0x0883 and 0x0917 to 0x0940) is answered
// with its id plus this offset: each run of 42 requests has the 42 answer
// ids right behind it.
inline constexpr uint16_t kEchoReplyIdOffset = 0x002A;
