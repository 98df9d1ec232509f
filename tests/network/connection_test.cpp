// The connection against the scripted loopback server.
#include "network/connection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "base/bytewriter.h"
#include "network/packetidgenerator.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/winsock.h"
#include "support/loopbackserver.h"

namespace {

using testsupport::Bytes;
using testsupport::LoopbackServer;
using testsupport::PollUntil;

// The length includes the two bytes of the id: a length of 55 means the id and 53 fill bytes.
Bytes Packet(uint16_t id, size_t length, uint8_t fill) {
    ByteWriter w;
    w.U16(id);
    for (size_t i = 2; i < length; ++i) w.U8(fill);
    return w.Take();
}

// Sends a copy (SendPacket scrambles the id in place).
bool Send(CTevConnection& c, Bytes packet) { return c.SendPacket(static_cast<int>(packet.size()), packet.data()); }

// Joins one connection to a loopback server under a clock that stands still. The clock is declared
// first and the connection after the server, so the connection is destroyed before the two things
// it works with.
class Connection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance()); }
    void TearDown() override {
        // Closes the socket while the packet manager still exists. The resolver and the fault hook
        // are global, so they are taken out here, or the next test would run with them.
        connection.Disconnect();
        platform::SetHostResolver(nullptr);
        platform::SetSocketFaultHook(nullptr);
        CReassemblyPacketMgr::DestroyInstance();
    }
    // Connects to the server and waits until the connection is usable.
    void ConnectTo(LoopbackServer& s) {
        // Earlier clients stay in the count, so the wait is for one more than before. This lets a
        // test connect to the same server twice.
        const int before = s.ClientCount();
        ASSERT_TRUE(connection.Connect(s.Address()));
        // Accepted by the server: the connection is established on both ends.
        ASSERT_TRUE(s.WaitForClient(before + 1));
    }
    // Polls until a whole packet is there. If none comes, the empty result differs from the packet
    // a test expects, so the comparison fails without reading stale bytes from the buffer.
    std::optional<Bytes> ReceivePacket() {
        uint16_t length = 0;
        if (!PollUntil(connection, [&] { return connection.RecvPacket(buffer, &length); })) return std::nullopt;
        return Bytes(buffer.begin(), buffer.begin() + length);
    }

    platform::ScopedFakeClock clock{5000};
    LoopbackServer server;
    CTevConnection connection;
    std::array<uint8_t, kPacketBufferSize> buffer{};
};

TEST_F(Connection, ConnectsByAddressAndPortAndExchangesPackets) {
    // Scripts the answer: when the server sees 0x007D it sends 0x0B1C back.
    server.OnPacket(0x007D, Packet(0x0B1C, 2, 0));
    ConnectTo(server);
    EXPECT_TRUE(Send(connection, Packet(0x007D, 2, 0)));
    EXPECT_EQ(server.NextPacket(), Packet(0x007D, 2, 0));
    EXPECT_EQ(ReceivePacket(), Packet(0x0B1C, 2, 0));
    // The send time is read from the fake clock, which still shows its start value.
    EXPECT_EQ(g_lastSendTime, 5000u);
    EXPECT_EQ(platform::NetworkToHostShort(connection.Address().sin_port), server.Port());
}

TEST_F(Connection, HostWithPortOverridesAddressAndPort) {
    // Knows a single name and fails for the others, which makes the connection fall back to the
    // ip.
    platform::SetHostResolver([](const std::string& name) -> std::optional<uint32_t> {
        if (name == "login.example") return platform::inet_addr("127.0.0.1");
        return std::nullopt;
    });
    const struct {
        const char* ip;
        std::string host;
    } cases[] = {
        // 0.0.0.0 would reach this machine too: the address check below tells.
        {"0.0.0.0", "login.example:" + std::to_string(server.Port())},
        // Does not resolve: the ip stays, the port after the colon still counts.
        {"127.0.0.1", "no.such.host:" + std::to_string(server.Port())},
        // A colon in the name part: the last colon separates the port.
        {"127.0.0.1", "a:b:" + std::to_string(server.Port())},
    };
    // The three cases share one server, so its count of clients goes up by one with each.
    int clients = 0;
    for (const auto& c : cases) {
        SERVER_ADDR a;
        std::strcpy(a.ip, c.ip);
        a.port = 1;  // never used: the host text names the port
        std::strcpy(a.host, c.host.c_str());
        ASSERT_TRUE(connection.Connect(a)) << c.host;
        ASSERT_TRUE(server.WaitForClient(++clients)) << c.host;
        EXPECT_EQ(connection.Address().sin_addr, platform::inet_addr("127.0.0.1"));
        EXPECT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
        EXPECT_EQ(server.NextPacket(), Packet(0x0B1C, 2, 0)) << c.host;
        connection.Disconnect();
    }
}

TEST_F(Connection, HostTextGoesThroughTheSystemResolver) {
    SERVER_ADDR a;
    std::strcpy(a.ip, "0.0.0.0");
    // No resolver is set in this test, so the text before the colon goes to the platform's own
    // lookup. The port comes from this text as well.
    std::strcpy(a.host, ("127.0.0.1:" + std::to_string(server.Port())).c_str());
    ASSERT_TRUE(connection.Connect(a));
    ASSERT_TRUE(server.WaitForClient());
    EXPECT_EQ(connection.Address().sin_addr, platform::inet_addr("127.0.0.1"));
}

TEST_F(Connection, HostWithoutColonIsIgnored) {
    // Fails the test if it is called at all: without a colon the ip and port of the address are
    // used as they are.
    platform::SetHostResolver([](const std::string&) -> std::optional<uint32_t> {
        ADD_FAILURE() << "no name to resolve";
        return std::nullopt;
    });
    SERVER_ADDR a = server.Address();
    std::strcpy(a.host, "login.example");
    ASSERT_TRUE(connection.Connect(a));
    EXPECT_TRUE(server.WaitForClient());
}

TEST_F(Connection, SendNotBeforeHoldsPacketsUntilThen) {
    ConnectTo(server);
    // Packets may leave once the clock is past 6000, counted from its start at 5000.
    connection.SetSendNotBefore(clock.Now() + 1000);
    EXPECT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
    EXPECT_TRUE(Send(connection, Packet(0x0064, 55, 7)));
    clock.Advance(1000);  // equal is not yet past
    EXPECT_TRUE(connection.Poll());
    // Both packets wait, 2 + 55 bytes, and the poll at exactly 6000 has sent none of them.
    EXPECT_EQ(connection.SendQueueSize(), 57);
    EXPECT_EQ(connection.BytesSent(), 0u);
    // At 6001 the time is past, and a single poll sends both.
    clock.Advance(1);
    EXPECT_TRUE(connection.Poll());
    EXPECT_EQ(connection.BytesSent(), 57u);
    EXPECT_EQ(server.NextPacket(), Packet(0x0B1C, 2, 0));
    EXPECT_EQ(server.NextPacket(), Packet(0x0064, 55, 7));
}

TEST_F(Connection, HeldPacketsLeaveInOrderBeforeLaterOnes) {
    ConnectTo(server);
    connection.SetHold(true);
    EXPECT_TRUE(Send(connection, Packet(0x007D, 2, 0)));
    EXPECT_TRUE(Send(connection, Packet(0x0064, 55, 1)));
    // Held packets wait in a queue of their own, so the send queue stays empty.
    EXPECT_EQ(connection.HoldQueueSize(), 57);
    EXPECT_EQ(connection.SendQueueSize(), 0);
    // Letting go moves the held bytes to the send queue at once. They are therefore ahead of the
    // packet sent next.
    connection.SetHold(false);
    EXPECT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
    EXPECT_EQ(server.NextPacket(), Packet(0x007D, 2, 0));
    EXPECT_EQ(server.NextPacket(), Packet(0x0064, 55, 1));
    EXPECT_EQ(server.NextPacket(), Packet(0x0B1C, 2, 0));
}

TEST_F(Connection, ResetHoldQueueAndDisconnectDropHeldPackets) {
    ConnectTo(server);
    connection.SetHold(true);
    Send(connection, Packet(0x0064, 55, 1));
    // Empties the held queue but does not end the holding. Ending it on the next line then has
    // nothing to release, and the server sees 0x007D first.
    connection.ResetHoldQueue();
    connection.SetHold(false);
    Send(connection, Packet(0x007D, 2, 0));
    EXPECT_EQ(server.NextPacket(), Packet(0x007D, 2, 0));

    connection.SetHold(true);
    Send(connection, Packet(0x0064, 55, 2));
    connection.Disconnect();
    EXPECT_EQ(connection.HoldQueueSize(), 0);
    // Once the server has seen the close, no more bytes can arrive. The count below then proves
    // that the second held packet was dropped too.
    EXPECT_TRUE(server.WaitForClientClosed());
    EXPECT_EQ(server.Packets().size(), 1u);
}

TEST_F(Connection, ConnectOffersHeldPacketsToTheOldSocket) {
    LoopbackServer next;
    ConnectTo(server);
    connection.SetHold(true);
    Send(connection, Packet(0x0064, 55, 3));
    ASSERT_TRUE(connection.Connect(next.Address()));  // the caller forgot to close: old socket still open
    // Connecting ends the holding and offers the held bytes to the socket being replaced. They
    // reach the first server and not the next one.
    EXPECT_FALSE(connection.IsHolding());
    EXPECT_EQ(server.NextPacket(), Packet(0x0064, 55, 3));
    EXPECT_TRUE(next.WaitForClient());
    // The count is the new socket's: what the old one took is not in it.
    EXPECT_EQ(connection.BytesSent(), 0u);
    ASSERT_TRUE(Send(connection, Packet(0x007D, 2, 0)));
    ASSERT_TRUE(testsupport::AwaitAllRead(connection, next));
    EXPECT_EQ(next.Packets(), std::vector<Bytes>{Packet(0x007D, 2, 0)});
}

TEST_F(Connection, ServerCloseEndsPollButKeepsReceivedBytes) {
    ConnectTo(server);
    server.Send(Packet(0x0B1C, 2, 0));
    server.Send(Packet(0x0064, 55, 9));
    server.CloseClient();
    // Keeps the next packet in the send queue, and the one after goes to the held queue. Both
    // queues have something in them when the loss comes, so the zero sizes below mean they were
    // emptied.
    connection.SetSendNotBefore(clock.Now() + 5000);
    Send(connection, Packet(0x007D, 2, 0));  // waits in the send queue
    connection.SetHold(true);
    Send(connection, Packet(0x007D, 2, 0));
    // Starts as true so that running out of time is not taken for a lost connection. The condition
    // below is never met, so only a failing poll can set this to false.
    bool pollResult = true;
    EXPECT_FALSE(PollUntil(connection, [] { return false; }, &pollResult));
    EXPECT_FALSE(pollResult);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.SendQueueSize(), 0);
    EXPECT_EQ(connection.HoldQueueSize(), 0);
    uint16_t length = 0;
    // Received bytes outlive the socket: both packets can still be taken after the close.
    ASSERT_TRUE(connection.RecvPacket(buffer, &length));
    EXPECT_EQ(length, 2);
    ASSERT_TRUE(connection.RecvPacket(buffer, &length));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + length), Packet(0x0064, 55, 9));
    EXPECT_TRUE(connection.Poll());  // closed: nothing to do
}

TEST_F(Connection, PeerClosingMidPacketLeavesThePartialPacketUnread) {
    ConnectTo(server);
    const Bytes packet = Packet(0x0064, 55, 6);
    // The first 20 bytes of a packet of 55.
    server.Send(Bytes(packet.begin(), packet.begin() + 20));
    server.CloseClient();
    bool pollResult = true;
    EXPECT_FALSE(PollUntil(connection, [] { return false; }, &pollResult));
    EXPECT_FALSE(pollResult);
    EXPECT_EQ(connection.RecvQueueSize(), 20);
    // Refusing a packet that is not complete takes no bytes out, so the 20 are still there
    // afterwards.
    EXPECT_FALSE(connection.RecvPacket(buffer));
    EXPECT_EQ(connection.RecvQueueSize(), 20);
}

TEST_F(Connection, RefusedConnectionFails) {
    SERVER_ADDR gone;
    {
        // The server lives for this block only. Afterwards its address is still known, but nobody
        // listens there.
        LoopbackServer closed;
        gone = closed.Address();
    }
    // Refused at once, or under way and then reported by the first polls.
    if (connection.Connect(gone)) {
        bool pollResult = true;
        PollUntil(connection, [] { return false; }, &pollResult);
        EXPECT_FALSE(pollResult);
    }
    EXPECT_FALSE(connection.IsOpen());
}

TEST_F(Connection, PeerResetEndsPoll) {
    ConnectTo(server);
    // Ends the connection by a reset instead of an orderly close. The connection treats it the
    // same way: the poll fails and the socket is gone.
    server.ResetClient();
    bool pollResult = true;
    PollUntil(connection, [] { return false; }, &pollResult);
    EXPECT_FALSE(pollResult);
    EXPECT_FALSE(connection.IsOpen());
}

TEST_F(Connection, ExactAndPartialRawReceives) {
    // The greeting goes out as soon as the server accepts, so bytes arrive without a packet being
    // sent first.
    server.SetGreeting({1, 2, 3});
    ConnectTo(server);
    ASSERT_TRUE(PollUntil(connection, [&] { return connection.RecvQueueSize() == 3; }));
    uint8_t out[4] = {};
    // With true the call takes the full count or nothing. Three bytes are too few for four, so it
    // returns 0 and leaves them.
    EXPECT_EQ(connection.Recv(out, 4, true), 0);
    EXPECT_EQ(connection.RecvQueueSize(), 3);
    server.Send({4, 5});
    ASSERT_TRUE(PollUntil(connection, [&] { return connection.RecvQueueSize() == 5; }));
    EXPECT_EQ(connection.Recv(out, 4, true), 4);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 3, 4}));
    // With false it takes what there is. One byte is left of the five, and the call after it finds
    // the queue empty and returns 0.
    EXPECT_EQ(connection.Recv(out, 4, false), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(connection.Recv(out, 4, false), 0);
}

TEST_F(Connection, InjectedPacketsGoAheadOfAPartialPacket) {
    ConnectTo(server);
    const Bytes partial = Packet(0x0064, 55, 4);
    // The id and one more byte, so the queue ends in the middle of a packet.
    server.Send(Bytes(partial.begin(), partial.begin() + 3));
    ASSERT_TRUE(PollUntil(connection, [&] { return connection.RecvQueueSize() == 3; }));
    ByteWriter injected;
    // These packets carry their own length after the id: 2 + 2 + 10 = 14 bytes, and 16 for the
    // second.
    injected.U16(0x0B36).U16(14).Zeros(10);
    injected.U16(0x0B36).U16(16).Zeros(12);
    // Appended at the back, these bytes would be read as the rest of the packet of 55 that has
    // begun. In front of it they come out whole.
    connection.InjectRecv(static_cast<int>(injected.Size()), injected.Data().data());
    uint16_t length = 0;
    ASSERT_TRUE(connection.RecvPacket(buffer, &length));
    EXPECT_EQ(length, 14);
    ASSERT_TRUE(connection.RecvPacket(buffer, &length));
    EXPECT_EQ(length, 16);
    // Now the three early bytes are at the front again and make no packet until the other 52
    // arrive.
    EXPECT_FALSE(connection.RecvPacket(buffer, &length));
    server.Send(Bytes(partial.begin() + 3, partial.end()));
    EXPECT_EQ(ReceivePacket(), partial);
}

TEST_F(Connection, SendPacketWithoutSocketStampsAndScramblesButQueuesNothing) {
    Bytes packet = Packet(0x014F, 6, 0);
    clock.Set(7777);
    // Without a socket the call still succeeds and sets the send time, but the bytes go nowhere.
    EXPECT_TRUE(connection.SendPacket(6, packet.data()));
    EXPECT_EQ(g_lastSendTime, 7777u);
    EXPECT_EQ(GetPacketId(packet.data()), 0x014F);  // the generator's output is 0
    EXPECT_EQ(connection.SendQueueSize(), 0);
    EXPECT_TRUE(connection.Poll());
    uint8_t tiny = 0;
    // One byte cannot hold the two-byte id, so the packet is refused.
    EXPECT_FALSE(connection.SendPacket(1, &tiny));
}

TEST_F(Connection, DroppingChangesNothing) {
    ConnectTo(server);
    connection.SetDropPackets();
    // A value the clock, now at 5000, would not give. If it is still 1 afterwards, the send time
    // was not touched.
    g_lastSendTime = 1;
    Bytes packet = Packet(0x007D, 2, 0);
    // Calls SendPacket directly because the helper sends a copy, which would hide a change made to
    // the bytes.
    EXPECT_TRUE(connection.SendPacket(2, packet.data()));
    EXPECT_EQ(g_lastSendTime, 1u);
    EXPECT_EQ(packet, Packet(0x007D, 2, 0));
    EXPECT_EQ(connection.SendQueueSize(), 0);
}

TEST_F(Connection, LargeSendsLeaveOverSeveralPolls) {
    // A small receive buffer at the server makes the client's socket fill up sooner.
    LoopbackServer slow(64 * 1024);
    slow.PauseReading(true);
    ConnectTo(slow);
    // Far more than the socket buffers take while the server does not read
    // (the client's send buffer grows to 4 MiB at most).
    const int count = 20000;  // 5.4 MB
    // Each packet is filled with its number, cut to one byte, so that the order can be checked at
    // the end.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(Send(connection, Packet(0x0B20, 271, static_cast<uint8_t>(i))));
    EXPECT_GT(connection.SendQueueSize(), 0);
    // What the socket took so far and what still waits make up the whole.
    EXPECT_EQ(connection.BytesSent() + static_cast<uint64_t>(connection.SendQueueSize()), uint64_t{count} * 271);
    slow.PauseReading(false);
    // Waiting for every byte sent waits for those the queue still held.
    ASSERT_TRUE(testsupport::AwaitAllRead(connection, slow));
    EXPECT_EQ(connection.SendQueueSize(), 0);
    EXPECT_EQ(slow.ReceivedSize(), static_cast<size_t>(count) * 271);
    const auto packets = slow.Packets();
    ASSERT_EQ(packets.size(), static_cast<size_t>(count));
    // Byte 2 is the first after the id. The numbers repeat after 256 packets, so packet 256
    // carries 0 again.
    for (int i = 0; i < count; ++i) ASSERT_EQ(packets[static_cast<size_t>(i)][2], static_cast<uint8_t>(i));
}

TEST_F(Connection, QueuesPastTheirBoundCloseTheConnectionAsLost) {
    // A server that never reads: what the client sends piles up in its send
    // queue (or, while holding, in the held-back queue) until the bound.
    struct Case {
        const char* name;
        bool holdFirst;       // packets go to the held-back queue
        bool releaseAtHalf;   // held packets join a send queue already half full
    };
    const Case cases[] = {
        {"send queue", false, false},
        {"held-back queue", true, false},
        {"held packets released onto a full send queue", false, true},
    };
    const Bytes big = Packet(0x0B20, 60000, 7);
    // Ends the loop below when the bound does not hold. The extra 200 packets are 12000000 bytes,
    // room for what the socket buffers take before anything queues up.
    const int most = kMaxSendQueueBytes / 60000 + 200;  // the bound and what the socket buffers take
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer deaf(64 * 1024);
        deaf.PauseReading(true);
        ConnectTo(deaf);
        connection.SetHold(c.holdFirst);
        int sent = 0;
        bool refused = false;
        while (sent < most && !refused) {
            // For the third case: once the send queue is over half its bound, further packets are
            // held back. When the held ones are over half as well, the two together exceed the
            // bound, and releasing them has to close the connection.
            if (c.releaseAtHalf && !connection.IsHolding() && connection.SendQueueSize() > kMaxSendQueueBytes / 2) {
                connection.SetHold(true);
            }
            Send(connection, big);
            // The result of sending does not tell of the loss, so the socket is looked at after
            // each packet.
            refused = !connection.IsOpen();
            if (!refused) ++sent;
            ASSERT_LE(connection.SendQueueSize(), kMaxSendQueueBytes);
            ASSERT_LE(connection.HoldQueueSize(), kMaxSendQueueBytes);
            if (c.releaseAtHalf && connection.HoldQueueSize() > kMaxSendQueueBytes / 2) {
                connection.SetHold(false);  // the held bytes do not fit beside the waiting ones
                refused = !connection.IsOpen();
            }
        }
        ASSERT_TRUE(refused) << sent << " packets queued without an end";
        EXPECT_FALSE(connection.IsOpen());
        EXPECT_EQ(connection.SendQueueSize(), 0);
        EXPECT_EQ(connection.HoldQueueSize(), 0);
        // The loss is told once, at the next poll, as for a server gone.
        EXPECT_FALSE(connection.Poll());
        EXPECT_TRUE(connection.Poll());
        EXPECT_TRUE(Send(connection, big));  // lost, without a socket
        EXPECT_EQ(connection.SendQueueSize(), 0);
        connection.SetHold(false);
    }
    // A fresh connection works as before.
    ConnectTo(server);
    ASSERT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
    ASSERT_TRUE(server.NextPacket().has_value());
}

TEST_F(Connection, AFullReceiveQueueLeavesTheRestInTheSocketAndLosesNothing) {
    ConnectTo(server);
    // 3000 broadcasts of 4000 bytes, three times the receive bound, each
    // carrying its number.
    constexpr int kCount = 3000;
    // 3000 times 4000 makes 12000000 bytes.
    constexpr int kSize = 4000;
    Bytes flood;
    for (int i = 0; i < kCount; ++i) {
        ByteWriter w;
        // The number follows the id and the length, so it stands in bytes 4 to 7 and the filling
        // starts at 8.
        w.U16(0x009A).U16(kSize).U32(static_cast<uint32_t>(i));
        for (int k = 8; k < kSize; ++k) w.U8(static_cast<uint8_t>(k));
        const Bytes one = w.Take();
        flood.insert(flood.end(), one.begin(), one.end());
    }
    // Sends from a second thread so that the polls here can run while the bytes are still going
    // out. The thread reads the flood by reference, so it has to be joined before the flood goes
    // away.
    std::thread sender([&] { server.Send(flood); });
    // Polls without taking packets fill the queue to its bound and no further.
    int polls = 0;
    ASSERT_TRUE(PollUntil(connection, [&] {
        ++polls;
        EXPECT_LE(connection.RecvQueueSize(), kMaxRecvQueueBytes);
        // Within two packets of the bound counts as full, since the queue need not end exactly on
        // it.
        return connection.RecvQueueSize() > kMaxRecvQueueBytes - 2 * kSize;
    }));
    for (int i = 0; i < 50; ++i) {
        // A full queue is no error: the poll still succeeds and the connection stays open.
        ASSERT_TRUE(connection.Poll());
        ASSERT_LE(connection.RecvQueueSize(), kMaxRecvQueueBytes);
    }
    // Taking the packets makes room again; every one arrives, in order.
    int next = 0;
    uint16_t length = 0;
    ASSERT_TRUE(PollUntil(connection, [&] {
        // One poll can bring in many packets, so the ones that are complete are taken before
        // polling again.
        while (connection.RecvPacket(buffer, &length)) {
            EXPECT_EQ(length, kSize);
            // Puts the number together from its lowest byte up. The top byte is made unsigned
            // before the shift, so it cannot run into a sign bit.
            const uint32_t number = buffer[4] | buffer[5] << 8 | buffer[6] << 16 | static_cast<uint32_t>(buffer[7]) << 24;
            EXPECT_EQ(number, static_cast<uint32_t>(next));
            ++next;
        }
        return next == kCount;
    }));
    sender.join();
    EXPECT_TRUE(connection.IsOpen());
}

TEST_F(Connection, SocketErrorsCloseTheConnection) {
    ConnectTo(server);
    // The hook is asked for each kind of socket call: a code other than 0 makes the call fail with
    // it, and 0 lets it go through.
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Send ? platform::WSAECONNRESET : 0;
    });
    // The failed send closes the connection; SendPacket does not report it.
    EXPECT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
    EXPECT_FALSE(connection.IsOpen());

    // The fault has to go before the new connection is made, or its sends would fail as well.
    platform::SetSocketFaultHook(nullptr);
    ConnectTo(server);
    // Gives the socket something to read, so that a poll gets as far as the failing receive.
    server.Send(Packet(0x0B1C, 2, 0));
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Recv ? platform::WSAECONNABORTED : 0;
    });
    bool pollResult = true;
    PollUntil(connection, [] { return false; }, &pollResult);
    EXPECT_FALSE(pollResult);
    EXPECT_FALSE(connection.IsOpen());
}

// A select that fails leaves the connection open: the send pass tries again
// a bounded number of times and keeps the bytes, the receive pass ends as if
// nothing were readable; both go on once select works again.
TEST_F(Connection, FailedSelectsEndThePassAndKeepTheConnection) {
    ConnectTo(server);
    int selects = 0;
    // Counts the selects while failing them, which shows how often one send tries again.
    platform::SetSocketFaultHook([&](platform::SocketCall call) -> int {
        if (call != platform::SocketCall::Select) return 0;
        ++selects;
        return platform::WSAENETDOWN;
    });
    EXPECT_TRUE(Send(connection, Packet(0x0B1C, 2, 0)));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_GE(selects, 2) << "the send pass tries again at once";
    EXPECT_LE(selects, 16);
    // The packet is still queued whole, as none of its 2 bytes went out.
    EXPECT_EQ(connection.SendQueueSize(), 2);

    server.Send(Packet(0x0B1D, 2, 0));
    // The server's packet is not seen in these polls, because a failed select counts as nothing to
    // read.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(connection.Poll());
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.RecvQueueSize(), 0);

    // The same socket goes on from here, with no new connection.
    platform::SetSocketFaultHook(nullptr);
    const auto received = ReceivePacket();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(GetPacketId(received->data()), 0x0B1D);
    // The polls made while waiting for the server's packet also sent the queued one.
    EXPECT_EQ(connection.BytesSent(), 2u) << "the kept bytes left at a poll";
    EXPECT_EQ(server.NextPacket(), Packet(0x0B1C, 2, 0));
}

TEST_F(Connection, StartupAndSetupFailuresShowTheirBoxes) {
    platform::RecordingMessageBoxes boxes;
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Startup ? platform::WSAVERNOTSUPPORTED : 0;
    });
    EXPECT_FALSE(CConnection::Startup());
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Ioctl ? platform::WSAEINVAL : 0;
    });
    // Here the socket exists already when its setup fails, so the connection has to be closed
    // again.
    EXPECT_FALSE(connection.Connect(server.Address()));
    EXPECT_FALSE(connection.IsOpen());
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Socket ? platform::WSAEMFILE : 0;
    });
    EXPECT_FALSE(connection.Connect(server.Address()));
    const auto shown = boxes.Boxes();
    // Three failures but two boxes: when no socket can be made, Connect just returns false.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Failed to load Winsock library!");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[1].text, "Failed to setup select mode");
}

TEST(ConnectionInstance, OneConnectionMadeOnFirstUse) {
    // This test runs without the fixture and starts the socket library itself, which the Cleanup
    // at the end balances.
    ASSERT_TRUE(CConnection::Startup());
    CTevConnection& a = InstanceCTevConnection();
    EXPECT_EQ(&a, &InstanceCTevConnection());
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(a.RecvQueueSize(), 0);
    EXPECT_TRUE(a.Poll());
    // The connection goes first, so that it is gone when the socket library is shut down.
    DestroyCTevConnection();
    CConnection::Cleanup();
}

}  // namespace
