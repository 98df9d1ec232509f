// Every packet id the game mode acts on, handed bodies of seeded random bytes
// cut at many lengths, with honest and lying length fields, through the real
// dispatcher on the handler bench (world, actors and player in place): no
// handler may read past its packet (the sanitizers watch) or bring the
// program down.
#include <cstdint>
#include <random>
#include <vector>

#include "3dlib/world.h"
#include "app/shellglobals.h"
#include "gamemode/gamepackets.h"
#include "platform/winsock.h"
#include "support/handlerbench.h"

namespace {

class GarbledPacketsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A zone change must not reach out to an address made of noise.
        platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
            return call == platform::SocketCall::Connect ? platform::WSAECONNREFUSED : 0;
        });
    }
    void TearDown() override {
        platform::SetSocketFaultHook(nullptr);
        HandlerBench::TearDown();
    }
};

constexpr size_t kGarbledLengths[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 22, 26, 30, 32, 40, 55, 64, 90, 120, 200, 300};

// One garbled body: random bytes behind the id, the length field (where the
// body has room for one) honest or lying.
std::vector<uint8_t> GarbledPacket(std::mt19937& random, uint16_t id, size_t length, bool lying) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> packet(length);
    for (uint8_t& b : packet) b = static_cast<uint8_t>(byte(random));
    packet[0] = static_cast<uint8_t>(id);
    packet[1] = static_cast<uint8_t>(id >> 8);
    if (length >= 4) {
        const uint16_t field = lying ? 0xFFFF : static_cast<uint16_t>(length);
        packet[2] = static_cast<uint8_t>(field);
        packet[3] = static_cast<uint8_t>(field >> 8);
    }
    return packet;
}

TEST_F(GarbledPacketsTest, NoHandlerReadsPastItsPacket) {
    std::mt19937 random(20261214);
    int64_t handed = 0;
    for (int round = 0; round < 4; ++round) {
        for (uint32_t id = kFirstGamePacketId; id <= kLastGamePacketId; ++id) {
            if (!GetGamePacketEntry(static_cast<uint16_t>(id)).routine) continue;
            for (size_t length : kGarbledLengths) {
                for (bool lying : {false, true}) {
                    mode_.DispatchPacket(static_cast<uint16_t>(id),
                                         GarbledPacket(random, static_cast<uint16_t>(id), length, lying));
                    ++handed;
                }
            }
        }
    }
    EXPECT_GT(handed, 0);
    EXPECT_EQ(QuitRequested, 0);
    // The map is still there to play on.
    ASSERT_NE(mode_.m_world, nullptr);
    EXPECT_NE(World().m_player, nullptr);
}

}  // namespace
