#pragma once
// The bench of the game packet handlers: the real game mode entered on a
// small fixture map (80 x 80 attribute cells of 5 units) with its world and
// player, connected to a loopback map listener, so that packets go from the
// listener through the connection and the real dispatcher into the world's
// actors. Only the edges record: the window manager (recording windows and
// modal boxes), the message boxes and the sound (off). The clock is fake and
// the client's random source seeded.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "gamemode/gamemode.h"
#include "support/appearpacket.h"
#include "support/gamemode_world.h"
#include "support/loopbackserver.h"

class CGameActor;
class CWorld;

namespace testsupport {

// The game mode of the bench: the real one, counting the packets its
// dispatcher was handed.
class BenchGameMode : public CGameMode {
public:
    void DispatchPacket(uint16_t id, std::span<const uint8_t> packet) override {
        ++dispatched;
        CGameMode::DispatchPacket(id, packet);
    }
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override {
        messages.emplace_back(message, value1);
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    int64_t dispatched = 0;
    // The game mode's messages (number and first value).
    std::vector<std::pair<int32_t, intptr_t>> messages;
};

class HandlerBench : public ::testing::Test, protected GameModeWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // The map listener sends the packets; the game mode runs its dispatcher
    // until it was handed every one of them.
    void Feed(const Bytes& packet);
    void Feed(std::initializer_list<Bytes> packets);
    CWorld& World() { return *mode_.m_world; }
    CGameActor* Actor(uint32_t id);
    // A player character of the job standing in view (sent as 0x09FF); null
    // when it did not come.
    CGameActor* StandPlayerCharacter(uint32_t id, int32_t job);
    // The cell an actor stands on by its world position.
    void CellOf(const CGameActor& actor, int32_t& x, int32_t& y);
    // The requests of one id that the listener read, once `count` of them
    // came and then everything sent (missing ones read as empty).
    std::vector<Bytes> Requests(uint16_t id, size_t count);
    // How many requests the listener has read once it has read everything
    // sent so far: a starting count that no request still on its way moves.
    size_t SettledPacketCount();

    LoopbackServer server_;
    BenchGameMode mode_;

private:
    bool entered_ = false;
};

}  // namespace testsupport
