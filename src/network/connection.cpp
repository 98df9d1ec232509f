#include "network/connection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/errormsg.h"
#include "network/packetidgenerator.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

uint32_t g_lastSendTime = 0;

namespace {

// Bytes one recv asks for.
constexpr int kRecvChunk = 2048;
// A receive pass stops after this much so that a peer sending without pause
// cannot hold the frame; the rest is read at the next poll.
constexpr int64_t kMaxBytesPerReceivePass = 1 << 20;
// Selects of one send pass that may fail in a row before the pass ends; the
// bytes wait for the next poll.
constexpr int kMaxSelectFailures = 8;
// "Would block" / "not connected" answers in a row, after the socket was
// reported ready, before a pass stops trying until the next poll.
constexpr int kMaxStalls = 8;

std::unique_ptr<CTevConnection> g_connection;

bool IsRetryable(int error) { return error == platform::WSAEWOULDBLOCK || error == platform::WSAENOTCONN; }

// atoi of the text, without its undefined overflow.
int32_t ParsePort(const char* text) {
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno != 0 || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

// A fixed text field up to its zero byte (or the whole field).
std::string FieldText(const char* field, size_t size) {
    const void* end = std::memchr(field, 0, size);
    return std::string(field, end ? static_cast<const char*>(end) - field : size);
}

}  // namespace

CConnection::CConnection() {
    recvQueue_.Reset(kByteQueueSize);
    sendQueue_.Reset(kByteQueueSize);
    holdQueue_.Reset(kByteQueueSize);
}

CConnection::~CConnection() = default;

bool CConnection::Startup() {
    platform::WSADATA data;
    if (platform::WSAStartup(platform::MAKEWORD(1, 1), &data) != 0) {
        ErrorMsg("Failed to load Winsock library!", platform::MB_OK);
        platform::WSACleanup();
        return false;
    }
    InstanceCTevConnection();
    return true;
}

void CConnection::Cleanup() { platform::WSACleanup(); }

void CConnection::MoveHeldToSend() {
    const int pending = holdQueue_.GetSize();
    if (pending <= 0) return;
    if (Queue(sendQueue_, pending, holdQueue_.Data())) holdQueue_.Skip(pending);
}

bool CConnection::Queue(CByteQueue& queue, int length, const void* bytes) {
    if (queue.Push(length, bytes)) return true;
    // The server has not taken what the client sent for so long that the
    // queue is full: waiting longer only grows it.
    std::fprintf(stderr, "connection: more than %d bytes wait to be sent: connection closed\n", queue.Limit());
    CloseAsLost();
    return false;
}

bool CConnection::Connect(const SERVER_ADDR& record) {
    // Requests held back for the old server get one chance on its socket.
    hold_ = false;
    if (holdQueue_.GetSize() > 0) {
        MoveHeldToSend();
        SendPass();
    }
    ResetQueues();
    lost_ = false;
    bytesSent_ = 0;

    socket_ = platform::socket(platform::WSA_AF_INET, platform::WSA_SOCK_STREAM, 0);
    if (socket_ == platform::INVALID_SOCKET) return false;

    uint32_t nonBlocking = 1;
    if (platform::ioctlsocket(socket_, platform::WSA_FIONBIO, &nonBlocking) != 0) {
        ErrorMsg("Failed to setup select mode", platform::MB_OK);
        // A blocking socket must not stay behind: a poll on it would stall the frame.
        Disconnect();
        return false;
    }

    address_ = platform::SOCKADDR_IN{};
    std::string addressText = FieldText(record.ip, sizeof(record.ip));
    int32_t port = record.port;
    const std::string host = FieldText(record.host, sizeof(record.host));
    const size_t colon = host.rfind(':');
    if (!host.empty() && colon != std::string::npos) {
        if (auto resolved = platform::GetHostByName(host.substr(0, colon))) {
            addressText = platform::inet_ntoa(*resolved);
        }
        port = ParsePort(host.c_str() + colon + 1);
    }
    address_.sin_family = platform::WSA_AF_INET;
    address_.sin_addr = platform::inet_addr(addressText.c_str());
    address_.sin_port = platform::HostToNetworkShort(static_cast<uint16_t>(port & 0xFFFF));

    if (platform::connect(socket_, &address_, sizeof(address_)) == 0 ||
        platform::WSAGetLastError() == platform::WSAEWOULDBLOCK) {
        return true;
    }
    Disconnect();
    return false;
}

void CConnection::Disconnect() {
    if (socket_ == platform::INVALID_SOCKET) return;
    platform::closesocket(socket_);
    socket_ = platform::INVALID_SOCKET;
    sendQueue_.Reset(kByteQueueSize);
    holdQueue_.Reset(kByteQueueSize);
}

bool CConnection::Poll() {
    if (lost_) {
        lost_ = false;
        return false;
    }
    if (socket_ == platform::INVALID_SOCKET) return true;
    if (!ReceivePass()) return false;
    return SendPass();
}

bool CConnection::ReceivePass() {
    uint8_t chunk[kRecvChunk];
    int64_t taken = 0;
    int stalls = 0;
    while (socket_ != platform::INVALID_SOCKET) {
        // A full receive queue reads no more: the bytes wait in the system's
        // buffers until the dispatcher has taken packets.
        if (recvQueue_.GetSize() > kMaxRecvQueueBytes - kRecvChunk) return true;
        const int ready = platform::SelectReadable(socket_, 0);
        // A failed select ends the pass as if nothing were readable.
        if (ready == platform::SOCKET_ERROR || ready == 0) return true;

        const int n = platform::recv(socket_, chunk, sizeof(chunk), 0);
        if (n == platform::SOCKET_ERROR) {
            if (IsRetryable(platform::WSAGetLastError())) {
                if (++stalls >= kMaxStalls) return true;
                continue;
            }
            Disconnect();
            return false;
        }
        if (n == 0) {  // the server closed the connection
            Disconnect();
            return false;
        }
        if (!recvQueue_.Push(n, chunk)) {  // more than the queue's offsets can hold
            Disconnect();
            return false;
        }
        stalls = 0;
        taken += n;
        if (taken >= kMaxBytesPerReceivePass) return true;
    }
    return true;
}

bool CConnection::SendPass() {
    int stalls = 0;
    int selectFailures = 0;
    while (socket_ != platform::INVALID_SOCKET && sendNotBefore_ < platform::timeGetTime() &&
           sendQueue_.GetSize() > 0) {
        const int ready = platform::SelectWritable(socket_, 0);
        if (ready == platform::SOCKET_ERROR) {
            // Tried again at once, a bounded number of times in a row.
            if (++selectFailures >= kMaxSelectFailures) return true;
            continue;
        }
        selectFailures = 0;
        if (ready == 0) return true;

        const int n = platform::send(socket_, sendQueue_.Data(), sendQueue_.GetSize(), 0);
        if (n == platform::SOCKET_ERROR) {
            if (IsRetryable(platform::WSAGetLastError())) {
                if (++stalls >= kMaxStalls) return true;  // the bytes wait for the next poll
                continue;
            }
            Disconnect();
            return false;
        }
        if (n == 0) {
            if (++stalls >= kMaxStalls) return true;
            continue;
        }
        stalls = 0;
        sendQueue_.Skip(n);
        bytesSent_ += static_cast<uint64_t>(n);
    }
    return true;
}

int CConnection::Recv(void* destination, int length, bool exact) {
    if (length <= 0 || destination == nullptr) return 0;
    const int pending = recvQueue_.GetSize();
    if (exact) return recvQueue_.Pop(length, destination) ? length : 0;
    const int n = length < pending ? length : pending;
    recvQueue_.Pop(n, destination);
    return n;
}

void CConnection::SetHold(bool hold) {
    hold_ = hold;
    if (hold || holdQueue_.GetSize() <= 0) return;
    MoveHeldToSend();
    SendPass();
}

void CConnection::ResetQueues() {
    recvQueue_.Reset(kByteQueueSize);
    sendQueue_.Reset(kByteQueueSize);
    holdQueue_.Reset(kByteQueueSize);
}

void CConnection::ResetHoldQueue() { holdQueue_.Reset(kByteQueueSize); }

void CConnection::InjectRecv(int length, const void* bytes) { recvQueue_.PushFront(length, bytes); }

void CConnection::CloseAsLost() {
    Disconnect();
    lost_ = true;
}

void CConnection::BreakStream() {
    CloseAsLost();
    recvQueue_.Reset(kByteQueueSize);
}

CTevConnection::CTevConnection() = default;
CTevConnection::~CTevConnection() = default;

bool CTevConnection::SendPacket(int length, void* bytes) {
    // Dropped, lost without a socket or on a failed send: the answer is true
    // all the same; a lost connection shows at the next poll or keep-alive.
    if (drop_) return true;
    // Refused: the id's XOR would write past a buffer shorter than the id.
    if (length < 2 || bytes == nullptr) return false;
    g_lastSendTime = platform::timeGetTime();

    auto* packet = static_cast<uint8_t*>(bytes);
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    const uint16_t scrambled = static_cast<uint16_t>(id ^ CPacketIdGenerator::Next(0));
    packet[0] = static_cast<uint8_t>(scrambled);
    packet[1] = static_cast<uint8_t>(scrambled >> 8);

    if (socket_ == platform::INVALID_SOCKET) return true;
    if (hold_) {
        Queue(holdQueue_, length, packet);
        return true;
    }
    if (Queue(sendQueue_, length, packet)) SendPass();
    return true;
}

CTevConnection& InstanceCTevConnection() {
    if (!g_connection) g_connection = std::make_unique<CTevConnection>();
    return *g_connection;
}

void DestroyCTevConnection() { g_connection.reset(); }
