#pragma once
// WinSock 1.1 as the client uses it, over POSIX sockets: IPv4 TCP sockets in
// non-blocking mode polled with a zero time-out, name resolution, and the
// WinSock error codes. A non-blocking connect that is under way reports
// WSAEWOULDBLOCK as on Windows; sends never raise SIGPIPE.
// Tests replace name resolution and inject failures (see the hooks below).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// Address family, socket type and the one ioctlsocket command the client uses
// (named apart from the system's macros of the same meaning).
inline constexpr int WSA_AF_INET = 2;
inline constexpr int WSA_SOCK_STREAM = 1;
inline constexpr long WSA_FIONBIO = 0x8004667E;
inline constexpr uint32_t WSA_INADDR_NONE = 0xFFFFFFFFu;

// The error codes WSAGetLastError gives.
enum : int {
    WSAEINTR = 10004,
    WSAEBADF = 10009,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEMSGSIZE = 10040,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAEHOSTUNREACH = 10065,
    WSAVERNOTSUPPORTED = 10092,
    WSAHOST_NOT_FOUND = 11001,
};

// An IPv4 socket address, 16 bytes; port and address in network order.
struct SOCKADDR_IN {
    int16_t sin_family = 0;
    uint16_t sin_port = 0;
    uint32_t sin_addr = 0;
    uint8_t sin_zero[8] = {};
};
static_assert(sizeof(SOCKADDR_IN) == 16);

struct WSADATA {
    uint16_t wVersion = 0;
    uint16_t wHighVersion = 0;
};

// Version words as MAKEWORD(major, minor) builds them.
constexpr uint16_t MAKEWORD(uint8_t low, uint8_t high) { return static_cast<uint16_t>(low | (high << 8)); }

// 0 on success, else an error code (WSAVERNOTSUPPORTED below version 1.1).
int WSAStartup(uint16_t version, WSADATA* data);
int WSACleanup();
// The error of the calling thread's last failed call.
int WSAGetLastError();

SOCKET socket(int af, int type, int protocol);
// WSA_FIONBIO with *argp non-zero switches the socket to non-blocking mode.
int ioctlsocket(SOCKET s, long command, uint32_t* argp);
int connect(SOCKET s, const SOCKADDR_IN* address, int addressLength);
int send(SOCKET s, const void* data, int length, int flags);
int recv(SOCKET s, void* data, int length, int flags);
int closesocket(SOCKET s);

// The client's use of select: is this one socket readable / writable within
// the time-out? 1 yes, 0 no, SOCKET_ERROR when the check itself failed.
int SelectReadable(SOCKET s, uint32_t timeoutMs);
int SelectWritable(SOCKET s, uint32_t timeoutMs);

// The first IPv4 address of a host name (network order), or nothing.
std::optional<uint32_t> GetHostByName(const std::string& name);
// Dotted text to an address in network order; WSA_INADDR_NONE when malformed.
uint32_t inet_addr(const char* text);
// An address in network order as dotted text.
std::string inet_ntoa(uint32_t address);

// htons / ntohs (named apart: the system headers make those names macros).
constexpr uint16_t HostToNetworkShort(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
constexpr uint16_t NetworkToHostShort(uint16_t v) { return HostToNetworkShort(v); }

// --- Test hooks (process-wide; set before starting threads) ---

// Replaces name resolution; an empty function restores the system resolver.
void SetHostResolver(std::function<std::optional<uint32_t>(const std::string&)> resolver);

enum class SocketCall { Startup, Socket, Ioctl, Connect, Send, Recv, Select };
// Called before each socket call: 0 lets the call run, any other value makes
// it fail with that WinSock error. An empty function removes the hook.
void SetSocketFaultHook(std::function<int(SocketCall)> hook);

}  // namespace platform
