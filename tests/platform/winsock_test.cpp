// The WinSock layer over POSIX sockets, against the loopback server.
#include "platform/winsock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "support/loopbackserver.h"

namespace {

using namespace platform;

TEST(WinSock, AddressTextAndByteOrder) {
    // The first octet takes the lowest byte: 127 is 0x7F at the bottom, and the final 1 is the
    // 0x01 at the top.
    EXPECT_EQ(inet_addr("127.0.0.1"), 0x0100007Fu);  // network order
    EXPECT_EQ(inet_ntoa(inet_addr("10.1.2.3")), "10.1.2.3");
    EXPECT_EQ(inet_addr("not an address"), WSA_INADDR_NONE);
    EXPECT_EQ(inet_addr(""), WSA_INADDR_NONE);
    // On a little-endian host the two bytes swap.
    EXPECT_EQ(HostToNetworkShort(0x1234), 0x3412);
    EXPECT_EQ(NetworkToHostShort(HostToNetworkShort(6900)), 6900);
    // A numeric name needs no name service.
    EXPECT_EQ(GetHostByName("127.0.0.1"), inet_addr("127.0.0.1"));
}

TEST(WinSock, StartupNeedsVersionOneOne) {
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
    EXPECT_EQ(WSACleanup(), 0);
}

// Each test gets its own server, which lives from before the test body until after it.
class WinSockLoopback : public ::testing::Test {
protected:
    // Returns a non-blocking socket that the caller has to close. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    SOCKET Open() {
        SOCKET s = socket(WSA_AF_INET, WSA_SOCK_STREAM, 0);
        EXPECT_NE(s, INVALID_SOCKET);
        uint32_t on = 1;
        EXPECT_EQ(ioctlsocket(s, WSA_FIONBIO, &on), 0);
        return s;
    }
    SOCKADDR_IN ServerAddress() const {
        SOCKADDR_IN a;
        a.sin_family = WSA_AF_INET;
        a.sin_port = HostToNetworkShort(server.Port());
        a.sin_addr = inet_addr("127.0.0.1");
        return a;
    }
    // Waits (bounded) until select reports the socket ready.
    static int WaitReady(int (*select)(SOCKET, uint32_t), SOCKET s) { return select(s, 5000); }

    testsupport::LoopbackServer server;
};

TEST_F(WinSockLoopback, NonBlockingConnectAndExchange) {
    SOCKET s = Open();
    const SOCKADDR_IN a = ServerAddress();
    const int r = connect(s, &a, sizeof(a));
    // Under way (reported as on Windows) or already done.
    EXPECT_TRUE(r == 0 || WSAGetLastError() == WSAEWOULDBLOCK) << WSAGetLastError();
    // Writable means that the pending connect has finished.
    ASSERT_EQ(WaitReady(SelectWritable, s), 1);
    const uint8_t packet[2] = {0x1C, 0x0B};
    EXPECT_EQ(send(s, packet, 2, 0), 2);
    ASSERT_TRUE(server.WaitForBytes(2));

    uint8_t in[8];
    EXPECT_EQ(recv(s, in, sizeof(in), 0), SOCKET_ERROR);  // nothing yet, and it does not block
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    // A timeout of 0 asks without waiting; 0 means not ready, which is not an error.
    EXPECT_EQ(SelectReadable(s, 0), 0);
    server.Send({1, 2, 3});
    ASSERT_EQ(WaitReady(SelectReadable, s), 1);
    // Eight bytes are asked for, but recv returns with the three that are there.
    EXPECT_EQ(recv(s, in, sizeof(in), 0), 3);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(WinSockLoopback, SendingToAClosedPeerFailsWithoutSignal) {
    // SIGPIPE would end the test program; it must not be raised at all.
    struct sigaction old{};
    struct sigaction fail{};
    // Any SIGPIPE ends the run at once. The handler counts for the whole process, so the old one
    // is saved and put back at the end.
    fail.sa_handler = [](int) { std::abort(); };
    sigaction(SIGPIPE, &fail, &old);

    SOCKET s = Open();
    const SOCKADDR_IN a = ServerAddress();
    connect(s, &a, sizeof(a));
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_EQ(WaitReady(SelectWritable, s), 1);
    server.ResetClient();
    const uint8_t bytes[64] = {};
    int result = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The reset needs time to arrive, and sends may succeed until then. The loop repeats until one
    // fails, for ten seconds at most.
    while ((result = send(s, bytes, sizeof(bytes), 0)) != SOCKET_ERROR && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(result, SOCKET_ERROR);
    // Read before closesocket, which could replace the error.
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    closesocket(s);
    sigaction(SIGPIPE, &old, nullptr);
}

TEST_F(WinSockLoopback, FaultHookAndResolverHook) {
    // A hook result of 0 lets the call go ahead; another value becomes its error. Just Connect
    // fails here, so Open still works.
    SetSocketFaultHook([](SocketCall call) -> int { return call == SocketCall::Connect ? WSAECONNREFUSED : 0; });
    SOCKET s = Open();
    const SOCKADDR_IN a = ServerAddress();
    EXPECT_EQ(connect(s, &a, sizeof(a)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    SetSocketFaultHook(nullptr);
    closesocket(s);

    // An empty optional means that the name is unknown.
    SetHostResolver([](const std::string& name) -> std::optional<uint32_t> {
        if (name == "here") return inet_addr("127.0.0.1");
        return std::nullopt;
    });
    EXPECT_EQ(GetHostByName("here"), inet_addr("127.0.0.1"));
    EXPECT_FALSE(GetHostByName("there").has_value());
    // Both hooks are global and would otherwise reach into later tests.
    SetHostResolver(nullptr);
}

}  // namespace
