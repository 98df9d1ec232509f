#pragma once
// A scripted TCP server on 127.0.0.1 for network tests. It listens on an
// ephemeral port and serves on a thread of its own: it accepts the client's
// connections (one after another), records every byte each sent, cuts them
// into packets by the packet length table, and answers packets by script.
// A test can also drive it step by step: send bytes, wait for the next packet,
// close or reset the connection.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SERVER_ADDR;
class CConnection;

namespace testsupport {

using Bytes = std::vector<uint8_t>;

class LoopbackServer {
public:
    // Called on the server thread for a scripted packet; it may call Send.
    using Handler = std::function<void(LoopbackServer& server, const Bytes& packet)>;

    // How long the waits below wait before they give up (a fault, not a speed test).
    static constexpr int kWaitMs = 10000;

    // A receive buffer size fixes how much the server's end takes while it
    // does not read (0: the system's own, growing buffer).
    explicit LoopbackServer(int receiveBufferBytes = 0);
    // A chosen port (0: ephemeral). A port that cannot be bound (taken)
    // throws std::runtime_error naming the address and the reason.
    struct FixedPort {
        uint16_t port = 0;
    };
    explicit LoopbackServer(FixedPort port);
    ~LoopbackServer();
    // Stops the server's thread (at once when it stopped before). The owner
    // whose handlers the thread calls stops it while those handlers can still
    // reach the server, before letting go of it.
    void Stop();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    // "127.0.0.1" and the port, ready for CConnection::Connect.
    SERVER_ADDR Address() const;

    // --- Script ---
    // Bytes sent to every client as soon as it is accepted.
    void SetGreeting(Bytes bytes);
    // Bytes sent whenever a packet with this id arrives.
    void OnPacket(uint16_t id, Bytes reply);
    void OnPacket(uint16_t id, Handler handler);
    // While paused the server reads nothing, so the client's bytes pile up in
    // the socket buffers.
    void PauseReading(bool pause);
    // With a teller set (before clients come), a packet id that no handler
    // takes is told once, and a client whose bytes cannot be cut into
    // packets is told and disconnected; the others are served on. The teller
    // runs on the server thread.
    void TellRefusals(std::function<void(const std::string& line)> teller);
    // Told once, on the server thread, with the client's number when a client
    // closes its end or its connection breaks (a client that quits, or one
    // that was killed). Set before clients come.
    void OnClientGone(std::function<void(LoopbackServer& server, int client)> gone);
    // Called on the server thread after the handlers of the packets that
    // came in one read have run (with the sender still the handled client),
    // for a script that follows what its handlers changed. Set before
    // clients come.
    void AfterHandlers(std::function<void(LoopbackServer& server)> after);

    // --- Driving (the current client is the one accepted last) ---
    bool WaitForClient(int count = 1);
    int ClientCount() const;
    // To the current client; inside a handler, to the client whose packet
    // it handles.
    bool Send(const Bytes& bytes);
    // Clients by number, 1 for the first accepted: inside a handler the
    // sender's (0 elsewhere); sending to one, and to every open one (true
    // when at least one took the bytes).
    int Sender() const;
    bool SendToClient(int client, const Bytes& bytes);
    bool SendToAll(const Bytes& bytes);
    // Orderly close of the current client (the client reads an end of stream).
    void CloseClient();
    // Abortive close: the client's next read or write fails with a reset.
    void ResetClient();
    // Waits until the current client closed its end.
    bool WaitForClientClosed();

    // --- Records of the current client ---
    Bytes Received() const;
    size_t ReceivedSize() const;
    bool WaitForBytes(size_t total);
    // Whole packets so far, in order.
    std::vector<Bytes> Packets() const;
    // The next packet not yet taken by NextPacket, waiting for it.
    std::optional<Bytes> NextPacket();
    // Bytes that could not be framed (a length field below 4).
    bool FramingBroken() const;

private:
    struct Client {
        int fd = -1;
        Bytes received;
        size_t framed = 0;  // bytes of `received` cut into packets
        std::vector<Bytes> packets;
        size_t nextPacket = 0;
        bool closed = false;
        bool broken = false;
        bool goneTold = false;
    };

    void Listen(uint16_t port, int receiveBufferBytes);
    void Run();
    void Accept();
    void ReadFrom(Client& client);
    void Frame(Client& client, std::vector<Bytes>& newPackets);
    bool SendTo(int fd, const Bytes& bytes);
    Client* Current();
    const Client* Current() const;
    template <typename Pred>
    bool WaitFor(Pred pred);

    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Client>> clients_;
    std::map<uint16_t, Handler> handlers_;
    std::function<void(const std::string&)> teller_;
    std::function<void(LoopbackServer&, int)> gone_;
    std::function<void(LoopbackServer&)> after_;
    std::vector<uint16_t> toldIds_;
    Bytes greeting_;
    bool paused_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Polls the connection until `done` holds, Poll answers false or the wait
// runs out; true when `done` held. `pollResult` gets the last Poll answer.
bool PollUntil(CConnection& connection, const std::function<bool()>& done, bool* pollResult = nullptr);
// Polls until the connection's send queue is empty (but for bytes it holds
// back until a later time) and the server has read every byte its socket took
// (false when that did not happen in time). A count of packets taken after it
// holds whatever the machine's load: nothing sent before is still on its way.
bool AwaitAllRead(CConnection& connection, LoopbackServer& server);
// Polls until the server has read `count` packets past `seen` and then all
// that was sent; answers the packets past `seen` and moves `seen` behind them
// (false in `arrived` when they did not come in time).
std::vector<std::vector<uint8_t>> PacketsSince(CConnection& connection, LoopbackServer& server, size_t& seen,
                                               size_t count, bool* arrived = nullptr);

}  // namespace testsupport
