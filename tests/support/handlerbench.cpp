/*
 * Runs packets through a real connection into the game mode and waits until they have arrived.
 * SetUp builds the world, connects to the loopback listener and enters the map; TearDown leaves in
 * the reverse order. Socket delivery takes time, so Feed polls the dispatcher's count, while
 * Requests and SettledPacketCount wait until the listener has read what was sent.
 */
#include "support/handlerbench.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "gamemode/actorappearlayouts.h"
#include "network/connection.h"

namespace testsupport {

void HandlerBench::SetUp() {
    SetUpWorld();
    // A fatal assertion returns only from the function it stands in, so SetUp has to stop by
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
    ASSERT_TRUE(server_.WaitForClient());
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    mode_.OnInit("small.rsw");
    // Set before the checks below, so TearDown calls OnExit even when one of them fails.
    entered_ = true;
    ASSERT_NE(mode_.m_world, nullptr);
    ASSERT_NE(mode_.m_world->m_player, nullptr);
    // The map entry's requests are read before a test counts what it sends.
    ASSERT_TRUE(AwaitAllRead(InstanceCTevConnection(), server_));
}

void HandlerBench::TearDown() {
    if (entered_) mode_.OnExit();
    TearDownWorld();
}

void HandlerBench::Feed(const Bytes& packet) { Feed({packet}); }

void HandlerBench::Feed(std::initializer_list<Bytes> packets) {
    // The target counts on from the packets already dispatched. The loop makes up to 5000 tries
    // with a 1 ms sleep between them, so a lost packet fails the test instead of hanging it.
    const int64_t target = mode_.dispatched + static_cast<int64_t>(packets.size());
    for (const Bytes& packet : packets) ASSERT_TRUE(server_.Send(packet));
    for (int i = 0; i < 5000 && mode_.dispatched < target; ++i) {
        mode_.ProcessPackets();
        if (mode_.dispatched < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(mode_.dispatched, target) << "the dispatcher was not handed every packet";
}

CGameActor* HandlerBench::Actor(uint32_t id) { return mode_.m_world->GetGameActorByAID(id); }

CGameActor* HandlerBench::StandPlayerCharacter(uint32_t id, int32_t job) {
    ActorAppearFields pc;
    pc.objectType = 0;
    pc.actorId = id;
    pc.job = job;
    Feed(BuildAppearPacket(0x09FF, pc));
    return Actor(id);
}

void HandlerBench::CellOf(const CGameActor& actor, int32_t& x, int32_t& y) {
    mode_.WorldToCell(actor.m_pos.x, actor.m_pos.z, x, y);
}

std::vector<Bytes> HandlerBench::Requests(uint16_t id, size_t count) {
    std::vector<Bytes> found;
    // The id is the packet's first two bytes, low byte first: FF 09 reads as 0x09FF. The list is
    // rebuilt on each look.
    auto take = [&] {
        found.clear();
        for (const Bytes& p : server_.Packets())
            if (p.size() >= 2 && (p[0] | p[1] << 8) == id) found.push_back(p);
        return found.size() >= count;
    };
    // Everything sent is read before the last look, so that a test expecting
    // exactly `count` sees any one more that was sent.
    if (PollUntil(InstanceCTevConnection(), take) && AwaitAllRead(InstanceCTevConnection(), server_)) take();
    EXPECT_GE(found.size(), count) << "request " << id;
    // Pads with empty packets up to `count`, so a test may index that far after a failure; extra
    // ones are kept.
    found.resize(std::max(found.size(), count));
    return found;
}

size_t HandlerBench::SettledPacketCount() {
    EXPECT_TRUE(AwaitAllRead(InstanceCTevConnection(), server_)) << "the listener did not read all that was sent";
    return server_.Packets().size();
}

}  // namespace testsupport
