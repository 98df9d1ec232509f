/*
 * Wraps POSIX socket calls in WinSock-style functions that return a result or SOCKET_ERROR and
 * leave the translated error code in a per-thread variable. Most wrappers first ask an optional
 * fault hook whether to fail, then check their arguments, and only then make the system call. Name
 * lookup goes to an installed resolver if there is one, otherwise to the system. Both hooks are
 * shared by the whole process behind one mutex, which is released before a hook is called.
 */
#include "platform/winsock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// Only failures write this. A successful call leaves the old code in place, so it means something
// only right after a call has reported an error.
thread_local int t_lastError = 0;

// The functions are held through shared pointers so that a caller can take its own reference under
// the mutex and call after unlocking. Replacing a hook meanwhile does not destroy the one still
// running.
struct Hooks {
    std::mutex mutex;
    std::shared_ptr<std::function<std::optional<uint32_t>(const std::string&)>> resolver;
    std::shared_ptr<std::function<int(SocketCall)>> fault;
};

Hooks& hooks() {
    static Hooks h;  // function-local: made on first use
    return h;
}

// The injected error for this call, or 0.
int InjectedFault(SocketCall call) {
    // Calling outside the lock lets a hook install or remove hooks itself without deadlock. It
    // also means that several threads may be inside the hook at once.
    std::shared_ptr<std::function<int(SocketCall)>> hook;
    {
        std::lock_guard lock(hooks().mutex);
        hook = hooks().fault;
    }
    return hook ? (*hook)(call) : 0;
}

int FromErrno(int e) {
    switch (e) {
        case EINTR: return WSAEINTR;
        // A closed descriptor is reported as "not a socket", the same code SelectOne gives for
        // POLLNVAL.
        case EBADF: return WSAENOTSOCK;
        case EACCES: case EPERM: return WSAEACCES;
        case EFAULT: return WSAEFAULT;
        case EINVAL: return WSAEINVAL;
        case EMFILE: case ENFILE: return WSAEMFILE;
        // A non-blocking connect under way reports "would block" on Windows.
        case EAGAIN: case EINPROGRESS: return WSAEWOULDBLOCK;
        case EALREADY: return WSAEALREADY;
        case ENOTSOCK: return WSAENOTSOCK;
        case EMSGSIZE: return WSAEMSGSIZE;
        case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
        case EADDRINUSE: return WSAEADDRINUSE;
        case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
        case ENETDOWN: return WSAENETDOWN;
        case ENETUNREACH: return WSAENETUNREACH;
        case ENETRESET: return WSAENETRESET;
        case ECONNABORTED: return WSAECONNABORTED;
        case ECONNRESET: case EPIPE: return WSAECONNRESET;
        case ENOBUFS: case ENOMEM: return WSAENOBUFS;
        case EISCONN: return WSAEISCONN;
        case ENOTCONN: return WSAENOTCONN;
        case ESHUTDOWN: return WSAESHUTDOWN;
        case ETIMEDOUT: return WSAETIMEDOUT;
        case ECONNREFUSED: return WSAECONNREFUSED;
        case EHOSTUNREACH: return WSAEHOSTUNREACH;
        default: return WSAEINVAL;
    }
}

// Returning SOCKET_ERROR here lets each wrapper record and report a failure in one statement. It
// also serves socket(), because INVALID_SOCKET is -1 too.
int Fail(int error) {
    t_lastError = error;
    return SOCKET_ERROR;
}

// Must directly follow the failed system call, before anything else can overwrite errno.
int FailFromErrno() { return Fail(FromErrno(errno)); }

int SelectOne(SOCKET s, short events, uint32_t timeoutMs) {
    if (int fault = InjectedFault(SocketCall::Select)) return Fail(fault);
    pollfd p{};
    p.fd = s;
    p.events = events;
    // poll takes a signed int and waits forever on a negative one, so large values are capped:
    // 0xFFFFFFFF becomes 0x7FFFFFFF milliseconds, about 24 days, instead of -1.
    const int timeout = timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(timeoutMs);
    int n;
    do {
        n = ::poll(&p, 1, timeout);
    } while (n < 0 && errno == EINTR && timeout == 0);
    if (n < 0) return FailFromErrno();
    if (n == 0) return 0;
    if (p.revents & POLLNVAL) return Fail(WSAENOTSOCK);
    // An error or hang-up counts as ready: the next recv / send reports it.
    return 1;
}

// A failed lookup gives nullopt and leaves t_lastError untouched. The address is copied out before
// the list is freed.
std::optional<uint32_t> SystemResolve(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &result) != 0 || result == nullptr) return std::nullopt;
    std::optional<uint32_t> address;
    for (addrinfo* ai = result; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            address = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(result);
    return address;
}

}  // namespace

int WSAStartup(uint16_t version, WSADATA* data) {
    // Startup errors are returned directly and not stored for WSAGetLastError.
    if (int fault = InjectedFault(SocketCall::Startup)) return fault;
    // The low byte is the major version: 0x0101 is 1.1 and passes, while 0x0001 is 1.0 and is
    // refused.
    const int major = version & 0xFF;
    const int minor = version >> 8;
    if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
    if (data != nullptr) {
        data->wVersion = MAKEWORD(1, 1);
        data->wHighVersion = MAKEWORD(2, 2);
    }
    return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return t_lastError; }

SOCKET socket(int af, int type, int protocol) {
    if (int fault = InjectedFault(SocketCall::Socket)) return Fail(fault);
    if (af != WSA_AF_INET || type != WSA_SOCK_STREAM) return Fail(WSAEAFNOSUPPORT);
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, protocol);
    if (s < 0) return FailFromErrno();
    return s;
}

int ioctlsocket(SOCKET s, long command, uint32_t* argp) {
    if (int fault = InjectedFault(SocketCall::Ioctl)) return Fail(fault);
    if (command != WSA_FIONBIO || argp == nullptr) return Fail(WSAEINVAL);
    const int flags = ::fcntl(s, F_GETFL, 0);
    if (flags < 0) return FailFromErrno();
    // Changes only the non-blocking bit, keeping the descriptor's other status flags.
    const int wanted = *argp ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (::fcntl(s, F_SETFL, wanted) < 0) return FailFromErrno();
    return 0;
}

int connect(SOCKET s, const SOCKADDR_IN* address, int addressLength) {
    if (int fault = InjectedFault(SocketCall::Connect)) return Fail(fault);
    if (address == nullptr || addressLength < static_cast<int>(sizeof(SOCKADDR_IN))) return Fail(WSAEFAULT);
    if (address->sin_family != WSA_AF_INET) return Fail(WSAEAFNOSUPPORT);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Port and address are already in network order, so they are copied without swapping.
    sa.sin_port = address->sin_port;
    sa.sin_addr.s_addr = address->sin_addr;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) < 0) return FailFromErrno();
    return 0;
}

int send(SOCKET s, const void* data, int length, int flags) {
    if (int fault = InjectedFault(SocketCall::Send)) return Fail(fault);
    if (length < 0) return Fail(WSAEINVAL);
    // A peer that has gone away must not end the program with SIGPIPE.
    const ssize_t n = ::send(s, data, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
    if (n < 0) return FailFromErrno();
    return static_cast<int>(n);
}

// For a non-zero length, 0 means that the peer closed its side in an orderly way. It is not a
// failure and sets no error.
int recv(SOCKET s, void* data, int length, int flags) {
    if (int fault = InjectedFault(SocketCall::Recv)) return Fail(fault);
    if (length < 0) return Fail(WSAEINVAL);
    const ssize_t n = ::recv(s, data, static_cast<size_t>(length), flags);
    if (n < 0) return FailFromErrno();
    return static_cast<int>(n);
}

// The fault hook is not consulted here, so a test's injected failures cannot keep a descriptor
// open.
int closesocket(SOCKET s) {
    if (::close(s) < 0) return FailFromErrno();
    return 0;
}

int SelectReadable(SOCKET s, uint32_t timeoutMs) { return SelectOne(s, POLLIN, timeoutMs); }

int SelectWritable(SOCKET s, uint32_t timeoutMs) { return SelectOne(s, POLLOUT, timeoutMs); }

std::optional<uint32_t> GetHostByName(const std::string& name) {
    std::shared_ptr<std::function<std::optional<uint32_t>(const std::string&)>> resolver;
    {
        std::lock_guard lock(hooks().mutex);
        resolver = hooks().resolver;
    }
    // An installed resolver has the final word: its nullopt is not followed by a system lookup.
    if (resolver) return (*resolver)(name);
    return SystemResolve(name);
}

uint32_t inet_addr(const char* text) {
    in_addr a{};
    if (text == nullptr || ::inet_aton(text, &a) == 0) return WSA_INADDR_NONE;
    return a.s_addr;
}

std::string inet_ntoa(uint32_t address) {
    char buffer[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = address;
    ::inet_ntop(AF_INET, &a, buffer, sizeof(buffer));
    return buffer;
}

void SetHostResolver(std::function<std::optional<uint32_t>(const std::string&)> resolver) {
    std::lock_guard lock(hooks().mutex);
    // An empty function is stored as a null pointer, so callers need to test only the pointer
    // before calling.
    hooks().resolver = resolver ? std::make_shared<decltype(resolver)>(std::move(resolver)) : nullptr;
}

void SetSocketFaultHook(std::function<int(SocketCall)> hook) {
    std::lock_guard lock(hooks().mutex);
    hooks().fault = hook ? std::make_shared<decltype(hook)>(std::move(hook)) : nullptr;
}

}  // namespace platform
