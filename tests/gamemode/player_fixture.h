#pragma once
// The game mode on a small map against a loopback map server, with the
// player made by the map entry, a renderer to pick the ground with, and
// mouse frames and modifier keys driven by the test.
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "3dlib/actorpicktree.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "actor/playermsgid.h"
#include "actor/skill.h"
#include "base/mouse.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/playerinput.h"
#include "gamemode_fixture.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/loopbackserver.h"
#include "support/recording_renderer.h"

namespace gamemodetest {

using testsupport::LoopbackServer;

inline uint16_t IdOfPacket(const Bytes& packet) {
    return packet.size() >= 2 ? static_cast<uint16_t>(packet[0] | packet[1] << 8) : 0;
}

class PlayerInputTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        platform::SetKeyStateSource([this](int32_t key) { return keys_.count(key) != 0; });
        ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
        game_ = std::make_unique<CGameMode>();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
        game_->OnInit("small.rsw");
        ASSERT_NE(game_->m_world, nullptr);
        ASSERT_NE(game_->m_world->m_player, nullptr);
        player_ = game_->m_world->m_player;
        Move(320, 240);
        for (int i = 0; i < 5; ++i) Frame();
    }
    void TearDown() override {
        Release(platform::WM_LBUTTONUP);
        Release(platform::WM_RBUTTONUP);
        g_mouse.ReadState();
        g_mouse.ReadState();
        if (game_) {
            game_->OnExit();
            game_.reset();
        }
        platform::SetKeyStateSource(nullptr);
        GameModeFixture::TearDown();
    }

    void Frame() { game_->OnUpdate(); }
    void Move(int32_t x, int32_t y) {
        x_ = x;
        y_ = y;
        g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
    }
    void Press(uint32_t message = platform::WM_LBUTTONDOWN) {
        g_mouse.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(x_, y_));
    }
    void Release(uint32_t message) { g_mouse.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(x_, y_)); }
    // One click: the press frame, then the release frame.
    void Click() {
        Press();
        Frame();
        Release(platform::WM_LBUTTONUP);
        Frame();
    }
    // An object box under the pointer for the next frame's pick.
    void PickUnderPointer(uint32_t id, int32_t classValue, int32_t kind) {
        auto entry = std::make_unique<ActorPickEntry>();
        entry->left = static_cast<float>(x_ - 10);
        entry->right = static_cast<float>(x_ + 10);
        entry->top = static_cast<float>(y_ - 10);
        entry->bottom = static_cast<float>(y_ + 10);
        entry->depthKey1 = entry->depthKey2 = 1.0f;
        entry->objectId = id;
        entry->classValue = classValue;
        entry->pickCategory = kind;
        g_actorPickTree.Insert(std::move(entry));
    }
    size_t CountOf(uint16_t id) const {
        size_t n = 0;
        for (const Bytes& p : server_.Packets()) n += IdOfPacket(p) == id;
        return n;
    }
    std::vector<Bytes> PacketsOf(uint16_t id) const {
        std::vector<Bytes> out;
        for (const Bytes& p : server_.Packets())
            if (IdOfPacket(p) == id) out.push_back(p);
        return out;
    }
    // Frames until the map server has read `count` packets of the id.
    bool FramesUntil(uint16_t id, size_t count) {
        for (int i = 0; i < 2000; ++i) {
            Frame();
            if (CountOf(id) >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Sends a marker request and waits for it, so everything sent before it
    // has arrived.
    void Drain() {
        const size_t before = CountOf(0x0112);
        game_->SendMsg(67, 1);
        ASSERT_TRUE(FramesUntil(0x0112, before + 1));
    }
    // Frames (with the clock going on) until the map server has read the
    // marker request; the packets of the id then.
    std::vector<Bytes> SentAfterFrames(uint16_t id, int frames) {
        for (int i = 0; i < frames; ++i) {
            clock_.Advance(30);
            Frame();
        }
        Drain();
        return PacketsOf(id);
    }
    CGameActor* AddActor(uint32_t id, int32_t job, int32_t cellX, int32_t cellY) {
        std::unique_ptr<CGameActor> actor = game_->NewNpcActor(job);
        actor->SetAID(static_cast<int32_t>(id));
        actor->SetJob(job);
        game_->CellToWorld(cellX, cellY, actor->m_pos.x, actor->m_pos.z);
        actor->m_serverCellX = cellX;
        actor->m_serverCellY = cellY;
        return game_->m_world->AddActor(std::move(actor));
    }

    LoopbackServer server_;
    ScopedRecordingRenderer renderer_{640, 480};
    std::unique_ptr<CGameMode> game_;
    CPlayer* player_ = nullptr;
    std::set<int32_t> keys_;
    int32_t x_ = 0, y_ = 0;
};

}  // namespace gamemodetest
