#pragma once
// The one TCP connection to the login, character and map servers. Everything
// runs on the main thread and nothing ever waits on the network: once per
// frame the current mode's dispatcher polls the connection (read all that has
// arrived, send what the socket takes) and then takes whole packets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "network/bytequeue.h"
#include "platform/winsock.h"

// Largest packet the 16-bit length field can state, plus one: the size of the
// buffer RecvPacket fills.
inline constexpr size_t kPacketBufferSize = 65536;

// The most bytes the send queue, and the held-back queue, hold. A server that
// stops reading while it keeps asking for answers (echo requests) would
// otherwise make the client queue them without end; past this the connection
// is given up as lost. Far above what a client sends to a server that reads.
inline constexpr int kMaxSendQueueBytes = 8 << 20;
// The receive queue takes no more from the socket once it holds this much;
// the rest waits in the system's buffers (and the server is slowed by it)
// until the dispatcher has taken packets. At least one whole packet and one
// read must fit.
inline constexpr int kMaxRecvQueueBytes = 4 << 20;
static_assert(kMaxRecvQueueBytes >= static_cast<int>(kPacketBufferSize) * 2);

// The server address handed to CConnection::Connect.
struct SERVER_ADDR {
    char ip[16] = {};     // dotted IPv4 address
    int32_t port = 0;     // the low 16 bits are used
    char host[129] = {};  // optional "name:port"; empty when not needed
};

// timeGetTime of the last packet handed to SendPacket that was not dropped
// (the game mode's keep-alive reads it).
extern uint32_t g_lastSendTime;

class CConnection {
public:
    CConnection();
    virtual ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Network start-up at program start; on false the program ends.
    static bool Startup();
    static void Cleanup();

    // Opens a new connection: true when it is established or under way. Held
    // packets are first offered to the old socket once; every queue is then
    // emptied. The caller closes any open connection first.
    bool Connect(const SERVER_ADDR& address);
    // Closes the socket and drops what waits to be sent; bytes already
    // received stay readable.
    void Disconnect();
    // One receive pass and one send pass; false when the connection failed,
    // the server closed it, the received stream was broken or the send queue
    // overflowed since the last poll.
    bool Poll();
    // Raw bytes from the receive queue. Exact: all `length` bytes or none (0).
    // Otherwise min(length, pending).
    int Recv(void* destination, int length, bool exact);

    // While set, packets collect in the held-back queue; clearing it sends
    // them ahead of anything sent afterwards.
    void SetHold(bool hold);
    void ResetQueues();
    void ResetHoldQueue();
    // Puts bytes in front of the receive queue: read as packets before
    // anything already received.
    void InjectRecv(int length, const void* bytes);

    // Bytes leave the send queue only once the clock is past this time.
    void SetSendNotBefore(uint32_t time) { sendNotBefore_ = time; }
    uint32_t GetSendNotBefore() const { return sendNotBefore_; }

    bool IsOpen() const { return socket_ != platform::INVALID_SOCKET; }
    bool IsHolding() const { return hold_; }
    int SendQueueSize() const { return sendQueue_.GetSize(); }
    int RecvQueueSize() const { return recvQueue_.GetSize(); }
    int HoldQueueSize() const { return holdQueue_.GetSize(); }
    // Bytes the socket took since the last Connect: once the server has read
    // this many, it has read everything sent so far.
    uint64_t BytesSent() const { return bytesSent_; }
    // The address of the server last connected to (network order).
    const platform::SOCKADDR_IN& Address() const { return address_; }

protected:
    // Sends what the socket takes now; false when it failed and closed.
    bool SendPass();
    bool ReceivePass();
    // Given up inside a call that cannot report it: closed now, and the next
    // poll answers false so that the mode handles it as a lost connection.
    void CloseAsLost();
    // The received stream cannot be framed: close, drop it, and report the
    // loss at the next poll.
    void BreakStream();
    // Appends to the send or held-back queue; an overflow closes as lost.
    bool Queue(CByteQueue& queue, int length, const void* bytes);
    void MoveHeldToSend();

    platform::SOCKET socket_ = platform::INVALID_SOCKET;
    platform::SOCKADDR_IN address_;
    bool hold_ = false;
    uint32_t sendNotBefore_ = 0;
    CByteQueue sendQueue_{true, kMaxSendQueueBytes};
    CByteQueue recvQueue_{false};
    CByteQueue holdQueue_{true, kMaxSendQueueBytes};
    bool lost_ = false;
    uint64_t bytesSent_ = 0;
};

class CTevConnection : public CConnection {
public:
    CTevConnection();
    ~CTevConnection() override;

    // Sends one whole packet whose first two bytes are its id; the id is
    // XORed in place with the packet-id generator's next output. True, also
    // when the packet is dropped or lost; false only for a packet shorter
    // than its id, which is refused untouched.
    bool SendPacket(int length, void* bytes);

    // Takes one whole packet from the receive queue; false (nothing taken)
    // until all of it is there.
    bool RecvPacket(std::span<uint8_t, kPacketBufferSize> buffer, uint16_t* length = nullptr);

    // The size to send a packet of this id with.
    static int GetPacketSize(int id);

    // From now on every packet is discarded (replay playback).
    void SetDropPackets() { drop_ = true; }
    bool IsDroppingPackets() const { return drop_; }

private:
    bool drop_ = false;
};

// The first two bytes of a packet as its little-endian id.
uint16_t GetPacketId(const void* packet);

// The one connection, made on first use.
CTevConnection& InstanceCTevConnection();
// Destroys it (program exit, tests); the next InstanceCTevConnection makes a new one.
void DestroyCTevConnection();
