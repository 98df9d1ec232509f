#pragma once
// The generator whose output is XORed into every outgoing packet id. Its
// multiplier and addend are 0 at creation and after every reset, so every
// output is 0 and ids go out as their senders wrote them.
#include <cstdint>

class CPacketIdGenerator {
public:
    // False when one exists already or it could not be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CPacketIdGenerator* Instance();

    // reset != 0: state, multiplier and addend to 0, returns 0. reset == 0:
    // advances the state and returns bits 16..30 of it (0 to 32767).
    // Without an instance it answers 0.
    static int Next(int32_t reset);

private:
    CPacketIdGenerator() = default;

    bool created_ = true;
    uint32_t state_ = 0;
    uint32_t multiplier_ = 0;
    uint32_t addend_ = 0;
};

// The start-up chain's owner of the generator.
class CReassemblyPacketMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CReassemblyPacketMgr* Instance();

private:
    CReassemblyPacketMgr() = default;

    bool generatorCreated_ = false;
};
