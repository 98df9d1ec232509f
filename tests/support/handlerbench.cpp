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
    if (HasFatalFailure()) return;
    ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
    ASSERT_TRUE(server_.WaitForClient());
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    mode_.OnInit("small.rsw");
    entered_ = true;
    ASSERT_NE(mode_.m_world, nullptr);
    ASSERT_NE(mode_.m_world->m_player, nullptr);
}

void HandlerBench::TearDown() {
    if (entered_) mode_.OnExit();
    TearDownWorld();
}

void HandlerBench::Feed(const Bytes& packet) { Feed({packet}); }

void HandlerBench::Feed(std::initializer_list<Bytes> packets) {
    const int64_t target = mode_.dispatched + static_cast<int64_t>(packets.size());
    for (const Bytes& packet : packets) ASSERT_TRUE(server_.Send(packet));
    for (int i = 0; i < 5000 && mode_.dispatched < target; ++i) {
        mode_.ProcessPackets();
        if (mode_.dispatched < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(mode_.dispatched, target) << "the dispatcher was not handed every packet";
}

CGameActor* HandlerBench::Actor(uint32_t id) { return mode_.m_world->GetGameActorByAID(id); }

void HandlerBench::CellOf(const CGameActor& actor, int32_t& x, int32_t& y) {
    mode_.WorldToCell(actor.m_pos.x, actor.m_pos.z, x, y);
}

Bytes BuildAppearPacket(const ActorAppearLayout& l, const ActorAppearFields& f) {
    Bytes packet(static_cast<size_t>(l.nameFrom), 0);
    const auto put = [&packet](int16_t at, uint32_t value, int width) {
        if (at < 0) return;
        for (int i = 0; i < width; ++i) packet[static_cast<size_t>(at + i)] = static_cast<uint8_t>(value >> (8 * i));
    };
    const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    put(0, l.id, 2);
    put(4, f.objectType, 1);
    put(5, f.actorId, 4);
    put(l.charId, f.charId, 4);
    put(l.speed, u(f.speed), 2);
    put(l.bodyState, u(f.bodyState), 2);
    put(l.healthState, u(f.healthState), 2);
    put(l.option, f.option, 4);
    put(l.job, u(f.job), 2);
    put(l.head, u(f.head), 2);
    put(l.weapon, f.weapon, 4);
    put(l.shield, f.shield, 4);
    put(l.accessoryBottom, u(f.accessoryBottom), 2);
    put(l.moveStartTime, f.moveStartTime, 4);
    put(l.accessoryTop, u(f.accessoryTop), 2);
    put(l.accessoryMid, u(f.accessoryMid), 2);
    put(l.headPalette, u(f.headPalette), 2);
    put(l.bodyPalette, u(f.bodyPalette), 2);
    put(l.headDirection, u(f.headDirection), 2);
    put(l.robe, u(f.robe), 2);
    put(l.guildId, f.guildId, 4);
    put(l.emblemVersion, u(f.emblemVersion), 2);
    put(l.emotionMark, u(f.emotionMark), 2);
    put(l.effectState, f.effectState, 4);
    put(l.modeFlag, u(f.modeFlag), 1);
    put(l.sexByte, u(f.sexByte), 1);
    if (l.position >= 0) {
        const int n = l.kind == ActorAppearKind::Move ? 6 : 3;
        for (int i = 0; i < n; ++i) packet[static_cast<size_t>(l.position + i)] = f.position[i];
    }
    put(l.xSize, u(f.xSize), 1);
    put(l.ySize, u(f.ySize), 1);
    put(l.state, u(f.state), 1);
    put(l.jobState, u(f.jobState), 2);
    put(l.balloonStyle, u(f.balloonStyle), 2);
    put(l.maxHp, u(f.maxHp), 4);
    put(l.hp, u(f.hp), 4);
    put(l.gaugeMark, u(f.gaugeMark), 1);
    put(l.bodyStyle, u(f.bodyStyle), 2);
    packet.insert(packet.end(), f.name.begin(), f.name.end());
    put(2, static_cast<uint32_t>(packet.size()), 2);
    return packet;
}

Bytes BuildAppearPacket(uint16_t id, const ActorAppearFields& fields) {
    const ActorAppearLayout* layout = FindActorAppearLayout(id);
    return layout ? BuildAppearPacket(*layout, fields) : Bytes{};
}

}  // namespace testsupport
