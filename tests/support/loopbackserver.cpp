/*
 * Runs a scripted TCP server on a thread of its own, which polls the sockets, records what clients
 * send, cuts it into packets and calls the handlers, while test threads wait on the same records.
 * One mutex guards the client list, the script and the flags, and a condition variable reports
 * each change to the waiting tests. Callbacks and sends run outside that mutex, because callbacks
 * call back into the server and a send may wait for seconds. A pipe wakes the poll when the thread
 * must stop or change what it watches. The helpers at the end drive a client connection from the
 * test's thread until both ends agree on what was transferred.
 */
#include "support/loopbackserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "network/connection.h"
#include "network/packetlengthtable.h"
#include "platform/clock.h"

namespace testsupport {
namespace {

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// The server whose handler runs on this thread, and the number of the
// client whose packet it handles.
thread_local const LoopbackServer* t_handlingServer = nullptr;
thread_local int t_handlingClient = 0;

}  // namespace

LoopbackServer::LoopbackServer(int receiveBufferBytes) { Listen(0, receiveBufferBytes); }

LoopbackServer::LoopbackServer(FixedPort port) { Listen(port.port, 0); }

void LoopbackServer::Listen(uint16_t port, int receiveBufferBytes) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Set before listen, so that it already applies when a connection's window is negotiated.
    if (receiveBufferBytes > 0) {  // accepted sockets inherit it
        ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never any other address
    sa.sin_port = htons(port);                    // 0: ephemeral
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) < 0 || ::listen(listenFd_, 8) < 0) {
        // Taken before close, which may overwrite errno. The descriptor is closed by hand because
        // the destructor does not run when a constructor throws.
        const std::string reason = std::strerror(errno);
        ::close(listenFd_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
    }
    // With port 0 the system picks the port at bind, so the real one is read back here.
    socklen_t len = sizeof(sa);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // Accept calls accept4 until it fails; on a blocking socket that last call would hang the
    // server thread.
    SetNonBlocking(listenFd_);

    int pipeFds[2];
    // Both ends are non-blocking: the drain loop in Run ends when the pipe is empty, and a writer
    // is not held up when it is full.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) < 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: pipe failed");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    // Started last, so that Run finds the listening socket and the pipe ready.
    thread_ = std::thread([this] { Run(); });
}

// The flag is set before the byte is written, so the woken thread sees it at the top of its next
// round. Handlers already under way finish first. Not to be called from a handler, since a thread
// cannot join itself.
void LoopbackServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const char c = 0;
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite_, &c, 1);
    if (thread_.joinable()) thread_.join();
}

LoopbackServer::~LoopbackServer() {
    // The thread must have ended before the descriptors close; otherwise it could poll a number
    // that is closed or already reused.
    Stop();
    for (auto& client : clients_) {
        if (client->fd >= 0) ::close(client->fd);
    }
    ::close(listenFd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

SERVER_ADDR LoopbackServer::Address() const {
    SERVER_ADDR a;
    std::strcpy(a.ip, "127.0.0.1");
    a.port = port_;
    return a;
}

void LoopbackServer::SetGreeting(Bytes bytes) {
    std::lock_guard lock(mutex_);
    greeting_ = std::move(bytes);
}

void LoopbackServer::OnPacket(uint16_t id, Bytes reply) {
    // Runs as a handler, where Send goes to the client whose packet it is, even if another client
    // connected later.
    OnPacket(id, [reply = std::move(reply)](LoopbackServer& server, const Bytes&) { server.Send(reply); });
}

void LoopbackServer::OnPacket(uint16_t id, Handler handler) {
    std::lock_guard lock(mutex_);
    // One handler per id: a later call replaces the earlier one, from the next read on.
    handlers_[id] = std::move(handler);
}

// A teller also changes how Frame sizes ids that the length table does not know: by GetPacketSize
// instead of by a length field in the packet. This is why it has to be set before bytes arrive.
void LoopbackServer::TellRefusals(std::function<void(const std::string& line)> teller) {
    std::lock_guard lock(mutex_);
    teller_ = std::move(teller);
}

void LoopbackServer::AfterHandlers(std::function<void(LoopbackServer& server)> after) {
    std::lock_guard lock(mutex_);
    after_ = std::move(after);
}

void LoopbackServer::OnClientGone(std::function<void(LoopbackServer& server, int client)> gone) {
    std::lock_guard lock(mutex_);
    gone_ = std::move(gone);
}

void LoopbackServer::PauseReading(bool pause) {
    {
        std::lock_guard lock(mutex_);
        paused_ = pause;
    }
    // Wakes the poll so that the set of watched sockets is rebuilt at once. A round already under
    // way may still read.
    const char c = 0;
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite_, &c, 1);
}

// The caller holds mutex_. Clients are not removed from the list when they close, so the current
// one may be closed, and a client's number (its index plus 1) stays the same for the server's
// life.
LoopbackServer::Client* LoopbackServer::Current() { return clients_.empty() ? nullptr : clients_.back().get(); }
const LoopbackServer::Client* LoopbackServer::Current() const {
    return clients_.empty() ? nullptr : clients_.back().get();
}

// The condition runs with mutex_ held, so it must read the members directly: a public method that
// locks would deadlock. Waiting inside a handler is of no use, as the thread that would bring the
// change is the one waiting.
template <typename Pred>
bool LoopbackServer::WaitFor(Pred pred) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return pred(); });
}

bool LoopbackServer::WaitForClient(int count) {
    // Counts every client accepted so far, closed ones included.
    return WaitFor([&] { return static_cast<int>(clients_.size()) >= count; });
}

int LoopbackServer::ClientCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(clients_.size());
}

// Called without mutex_. The socket is non-blocking, so a full send buffer shows as EAGAIN and is
// waited out in steps of 10 ms.
bool LoopbackServer::SendTo(int fd, const Bytes& bytes) {
    size_t sent = 0;
    // Given up only when the client took nothing for the whole wait: a large
    // send to a client that reads slowly, on a busy machine, takes longer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a broken connection into an error return; the SIGPIPE it
        // would raise otherwise ends the process by default.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    return true;
}

bool LoopbackServer::Send(const Bytes& bytes) {
    const int sender = Sender();
    if (sender != 0) return SendToClient(sender, bytes);
    int fd;
    {
        std::lock_guard lock(mutex_);
        const Client* c = Current();
        if (c == nullptr || c->fd < 0) return false;
        // Only the descriptor is taken under the lock. Holding the lock through SendTo would stop
        // the server thread and all waiting tests while a client reads slowly.
        fd = c->fd;
    }
    return SendTo(fd, bytes);
}

// Compares the server as well as the thread: a handler of one server that sends through another
// gets 0 there, so that server's Send goes to its current client.
int LoopbackServer::Sender() const { return t_handlingServer == this ? t_handlingClient : 0; }

bool LoopbackServer::SendToClient(int client, const Bytes& bytes) {
    int fd;
    {
        std::lock_guard lock(mutex_);
        if (client < 1 || client > static_cast<int>(clients_.size())) return false;
        const Client& c = *clients_[static_cast<size_t>(client - 1)];
        if (c.fd < 0) return false;
        fd = c.fd;
    }
    return SendTo(fd, bytes);
}

bool LoopbackServer::SendToAll(const Bytes& bytes) {
    int count;
    {
        std::lock_guard lock(mutex_);
        count = static_cast<int>(clients_.size());
    }
    bool any = false;
    // SendToClient stands first in the expression; the other way round, the || would skip the
    // remaining clients after the first success.
    for (int client = 1; client <= count; ++client) any = SendToClient(client, bytes) || any;
    return any;
}

void LoopbackServer::CloseClient() {
    // Shuts only the sending direction. What the client still sends is read and recorded, and it
    // counts as closed once its own end closes.
    std::lock_guard lock(mutex_);
    Client* c = Current();
    if (c == nullptr || c->fd < 0) return;
    ::shutdown(c->fd, SHUT_WR);
}

void LoopbackServer::ResetClient() {
    std::lock_guard lock(mutex_);
    Client* c = Current();
    if (c == nullptr || c->fd < 0) return;
    linger l{1, 0};  // close at once with a reset
    ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
    ::close(c->fd);
    // With no descriptor left, Run no longer polls this client and the destructor does not close
    // the number a second time.
    c->fd = -1;
    c->closed = true;
    changed_.notify_all();
}

bool LoopbackServer::WaitForClientClosed() {
    // The flag is set by the reading side, so a client's close goes unnoticed while reading is
    // paused.
    return WaitFor([&] { return Current() != nullptr && Current()->closed; });
}

Bytes LoopbackServer::Received() const {
    std::lock_guard lock(mutex_);
    const Client* c = Current();
    return c ? c->received : Bytes();
}

size_t LoopbackServer::ReceivedSize() const {
    std::lock_guard lock(mutex_);
    const Client* c = Current();
    return c ? c->received.size() : 0;
}

bool LoopbackServer::WaitForBytes(size_t total) {
    return WaitFor([&] { return Current() != nullptr && Current()->received.size() >= total; });
}

std::vector<Bytes> LoopbackServer::Packets() const {
    std::lock_guard lock(mutex_);
    const Client* c = Current();
    return c ? c->packets : std::vector<Bytes>();
}

std::optional<Bytes> LoopbackServer::NextPacket() {
    std::unique_lock lock(mutex_);
    const bool ok = changed_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] {
        const Client* c = Current();
        return c != nullptr && c->nextPacket < c->packets.size();
    });
    if (!ok) return std::nullopt;
    // The wait returns with the lock held, so the packet found is still there. The position
    // belongs to the client: after a new connection, the packets of the new client are handed out
    // from its first. Packets() is not affected.
    Client* c = Current();
    return c->packets[c->nextPacket++];
}

bool LoopbackServer::FramingBroken() const {
    std::lock_guard lock(mutex_);
    const Client* c = Current();
    return c != nullptr && c->broken;
}

// The caller holds mutex_. Cuts as many whole packets as the bytes allow and leaves the rest for
// the next read. With 10 bytes waiting and a length field of 8, one packet is cut and 2 bytes
// remain, too few for the next length field, so the loop returns.
void LoopbackServer::Frame(Client& client, std::vector<Bytes>& newPackets) {
    const CPacketLengthTable& table = PacketLengthTable();
    while (!client.broken) {
        const size_t available = client.received.size() - client.framed;
        if (available < 2) return;
        const uint8_t* p = client.received.data() + client.framed;
        // The low byte comes first: 71 00 is id 0x0071.
        const int id = p[0] | (p[1] << 8);
        size_t size;
        const int kind = table.GetLength(id).first;
        // The client sizes what it sends as GetPacketSize says (an id of no
        // packet as its four bytes, on servers that tell what they refuse).
        if (kind == CPacketLengthTable::kFixed || id == 0x02BF || id == 0x02C0 ||
            (kind == CPacketLengthTable::kUnknown && teller_)) {
            size = static_cast<size_t>(CTevConnection::GetPacketSize(id));
        } else {
            if (available < 4) return;
            size = static_cast<size_t>(p[2] | (p[3] << 8));
            // The chat request with no text is its four bytes, whose length
            // field counts the id alone.
            if (id == 0x00F3 && size == 2) size = 4;
            // A length that does not cover its own header gives no place where the next packet
            // starts, and 0 would keep the loop on the same bytes for ever. Nothing more of this
            // client is framed.
            if (size < 4) {
                client.broken = true;
                return;
            }
        }
        if (available < size) return;
        Bytes packet(p, p + size);
        client.framed += size;
        // Two copies: one stays in the client's record, the other is moved on to the handler.
        client.packets.push_back(packet);
        newPackets.push_back(std::move(packet));
    }
}

void LoopbackServer::Accept() {
    // Takes all connections waiting, as one poll result may stand for several.
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        Bytes greeting;
        {
            std::lock_guard lock(mutex_);
            auto client = std::make_unique<Client>();
            client->fd = fd;
            clients_.push_back(std::move(client));
            greeting = greeting_;
            changed_.notify_all();
        }
        // The client is already visible to the tests here, so WaitForClient can return before the
        // greeting is out. Handlers run on this same thread, so their replies to this client come
        // after it.
        if (!greeting.empty()) SendTo(fd, greeting);
    }
}

// Works in two stages: under the lock it reads, frames and looks up handlers, collecting copies of
// what is to be called; then it calls them unlocked, in the order the packets came. The copies let
// a handler replace handlers, its own included.
void LoopbackServer::ReadFrom(Client& client) {
    std::vector<std::pair<Handler, Bytes>> calls;
    std::vector<std::string> told;
    std::function<void(const std::string&)> teller;
    int number = 0;
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < clients_.size(); ++i)
            if (clients_[i].get() == &client) number = static_cast<int>(i) + 1;
        uint8_t buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(client.fd, buffer, sizeof(buffer), 0);
            if (n > 0) {
                client.received.insert(client.received.end(), buffer, buffer + n);
                continue;
            }
            // 0 is the end of the stream. EAGAIN means that all waiting bytes were read, and after
            // EINTR the next poll reports the rest.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) client.closed = true;
            break;
        }
        std::vector<Bytes> newPackets;
        Frame(client, newPackets);
        for (Bytes& packet : newPackets) {
            const auto id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
            auto it = handlers_.find(id);
            if (it != handlers_.end()) {
                calls.emplace_back(it->second, std::move(packet));
            } else if (teller_ && std::find(toldIds_.begin(), toldIds_.end(), id) == toldIds_.end()) {
                toldIds_.push_back(id);
                char line[64];
                std::snprintf(line, sizeof line, "packet 0x%04X is not understood; ignored", id);
                told.emplace_back(line);
            }
        }
        // Without a teller a broken client stays connected, and its bytes are still recorded
        // though no longer framed. With one, the socket is shut down but its descriptor stays open
        // until the destructor.
        if (teller_ && client.broken && !client.closed) {
            ::shutdown(client.fd, SHUT_RDWR);
            client.closed = true;
            told.emplace_back("client " + std::to_string(number) + " sent bytes that are no packets; disconnected");
        }
        teller = teller_;
        changed_.notify_all();
    }
    // Lines are collected only while a teller is set, and it was copied under the same lock, so it
    // can be called here.
    for (const std::string& line : told) teller(line);
    // Outside the lock: a handler may send (its replies go to this client).
    t_handlingServer = this;
    t_handlingClient = number;
    for (auto& [handler, packet] : calls) handler(*this, packet);
    // Skipped when the read brought no packet that has a handler.
    if (!calls.empty()) {
        std::function<void(LoopbackServer&)> after;
        {
            std::lock_guard lock(mutex_);
            after = after_;
        }
        if (after) after(*this);
    }
    // Cleared before the gone callback, in which Sender() is therefore 0 and Send goes to the
    // current client, not to the one that left.
    t_handlingServer = nullptr;
    t_handlingClient = 0;
    // The packets it sent before it went are answered first.
    std::function<void(LoopbackServer&, int)> gone;
    {
        std::lock_guard lock(mutex_);
        if (client.closed && !client.goneTold) {
            client.goneTold = true;
            gone = gone_;
        }
    }
    if (gone) gone(*this, number);
}

// Each round builds the poll list anew, so accepted, closed and paused clients are taken up
// without further signals. Slot 0 is the pipe, slot 1 the listening socket, and clients follow
// from slot 2.
void LoopbackServer::Run() {
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Client*> polled;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            fds.push_back({wakeRead_, POLLIN, 0});
            fds.push_back({listenFd_, POLLIN, 0});
            if (!paused_) {
                for (auto& c : clients_) {
                    if (c->fd >= 0 && !c->closed) {
                        fds.push_back({c->fd, POLLIN, 0});
                        polled.push_back(c.get());
                    }
                }
            }
        }
        if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
        if (fds[0].revents) {
            char drain[64];
            // The pipe has to be emptied, or each later poll would return at once.
            while (::read(wakeRead_, drain, sizeof(drain)) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) Accept();
        for (size_t i = 0; i < polled.size(); ++i) {
            // polled[0] belongs to fds[2]. The pointers stay valid although Accept may have grown
            // the list, because each client is allocated on its own. Any event counts, not just
            // POLLIN, so that recv can find out about a hang-up or an error.
            if (fds[i + 2].revents) ReadFrom(*polled[i]);
        }
    }
}

bool PollUntil(CConnection& connection, const std::function<bool()>& done, bool* pollResult) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kWaitMs);
    for (;;) {
        const bool ok = connection.Poll();
        if (pollResult) *pollResult = ok;
        // Checked before the Poll answer, so a last Poll that fails but brings what was awaited
        // still counts as success.
        if (done()) return true;
        if (!ok || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool AwaitAllRead(CConnection& connection, LoopbackServer& server) {
    return PollUntil(connection, [&] {
        // Bytes the connection holds back until a later time are not sent yet.
        const bool queued = connection.SendQueueSize() > 0 && connection.GetSendNotBefore() < platform::timeGetTime();
        // Compares with the bytes of the server's current client, so the connection must be the
        // one it accepted last.
        return !queued && server.ReceivedSize() >= connection.BytesSent();
    });
}

std::vector<std::vector<uint8_t>> PacketsSince(CConnection& connection, LoopbackServer& server, size_t& seen,
                                               size_t count, bool* arrived) {
    // The second wait is skipped when the packets did not come. It may bring more than asked for:
    // with 3 seen, 2 awaited and 6 there at the end, 3 packets are returned and the count moves to
    // 6.
    const bool came = PollUntil(connection, [&] { return server.Packets().size() >= seen + count; }) &&
                      AwaitAllRead(connection, server);
    if (arrived) *arrived = came;
    std::vector<std::vector<uint8_t>> all = server.Packets();
    // The list is that of the current client and can be shorter than the count after a reconnect:
    // with 5 seen and 2 there, the bound gives an empty result instead of a start past the end.
    std::vector<std::vector<uint8_t>> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())),
                                            all.end());
    seen = all.size();
    return fresh;
}

}  // namespace testsupport
