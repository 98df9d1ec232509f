#pragma once
// The handler bench for the chat tests: the game mode entered as the
// character "Mage", message texts "M<id>", the service and server types 0,
// and the requests the map listener reads from here on.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "support/handlerbench.h"

namespace chattest {

using testsupport::Bytes;

// A packet of variable length: the id, the total length, the body.
inline Bytes Var(uint16_t id, const Bytes& body) {
    ByteWriter w;
    w.U16(id).U16(static_cast<uint16_t>(4 + body.size())).Bytes(body.data(), body.size());
    return w.Take();
}

// The board over a chat room's owner (0x00D7): room 55, "Talk", two users
// of twenty, type 1.
inline Bytes ChatRoomBoard(uint32_t owner) {
    return Var(0x00D7, ByteWriter().U32(owner).U32(55).I16(20).I16(2).U8(1).Bytes("Talk").Take());
}

class ChatBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        savedService_ = g_serviceType;
        savedServer_ = g_serverType;
        g_serviceType = 0;
        g_serverType = 0;
        UseTexts({});
        data_->SetCharName("Mage");
        Sync();
    }
    void TearDown() override {
        g_serviceType = savedService_;
        g_serverType = savedServer_;
        dir_.Write("data/msgStringTable.txt", "");
        platform::ClearPathCache();
        LoadMsgStringTable();
        HandlerBench::TearDown();
    }
    // The message table: every id's text "M<id>" but the texts given.
    void UseTexts(const std::map<int, std::string>& texts) {
        std::string table;
        for (int id = 0; id < kMsgStringCount; ++id) {
            const auto own = texts.find(id);
            table += (own != texts.end() ? own->second : "M" + std::to_string(id)) + "#\r\n";
        }
        dir_.Write("data/msgStringTable.txt", table);
        platform::ClearPathCache();
        LoadMsgStringTable();
    }
    // Everything sent so far is read: a marker request comes back last.
    void Sync() {
        mode_.SendMsg(15);
        ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] {
            const std::vector<Bytes> all = server_.Packets();
            return !all.empty() && all.back() == Bytes{0xCE, 0x00};
        }));
        seen_ = server_.Packets().size();
    }
    // The requests the map listener read after `count` more arrived.
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        std::vector<Bytes> fresh =
            testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        EXPECT_TRUE(arrived);
        return fresh;
    }
    // The requests sent since the last look (a marker closes them).
    std::vector<Bytes> SentUntilMarker() {
        mode_.SendMsg(15);
        std::vector<Bytes> fresh;
        for (int i = 1; i < 64; ++i) {
            const size_t before = seen_;
            std::vector<Bytes> more = Sent(1);
            fresh.insert(fresh.end(), more.begin(), more.end());
            if (!fresh.empty() && fresh.back() == Bytes{0xCE, 0x00}) {
                fresh.pop_back();
                return fresh;
            }
            if (seen_ == before) break;
        }
        return fresh;
    }
    void Say(const std::string& text, int32_t message = 6) {
        windows_.SetLastChatText(text);
        mode_.SendMsg(message);
    }
    // The chat texts of one manager message (1 chat, 5 room, 19 second list).
    std::vector<testsupport::RecordingGameWindows::ChatText> Texts(int32_t message = 1) const {
        std::vector<testsupport::RecordingGameWindows::ChatText> texts;
        for (const auto& text : windows_.chatTexts)
            if (text.message == message) texts.push_back(text);
        return texts;
    }
    int32_t Count(int32_t message) const {
        int32_t n = 0;
        for (const testsupport::WindowCall& call : windows_.managerCalls) n += call.message == message ? 1 : 0;
        return n;
    }
    void Forget() {
        windows_.managerCalls.clear();
        windows_.chatLines.clear();
        windows_.chatTexts.clear();
        windows_.calls.clear();
    }

    size_t seen_ = 0;
    int32_t savedService_ = 0, savedServer_ = 0;
};

// The chat bench with a clock of its own and the mouse, for the windows
// clicked through the manager's mouse pass.
class ClickingChatBench : public ChatBench {
protected:
    // A press and release at a screen point through the manager's mouse pass.
    void Click(int32_t x, int32_t y) {
        const auto at = platform::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        for (const auto event : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}) {
            mouse_.OnWindowMessage(nullptr, event, 0, at);
            mouse_.ReadState();
            windows_.ProcessInput(mouse_);
            clock_.Advance(50);
        }
        windows_.ProcessPostDeletes();
        clock_.Advance(500);
    }

    platform::ScopedFakeClock clock_{100000};
    CMouse mouse_;
};

}  // namespace chattest
