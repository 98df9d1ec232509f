/*
 * A small scripted HTTP server on a loopback address. One thread accepts connections and starts a
 * thread for each, which reads a single request, records it if it came in whole, and sends the
 * reply set for its path, or the one a handler makes. The mutex guards the replies, handlers,
 * recorded requests and open sockets, which the test's thread and the server's threads share. The
 * destructor wakes and joins all the threads, so none outlives the object.
 */
#include "support/httpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Blanks go from both ends; a carriage return goes from the end only.
std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// send may take just part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed connection into an error result; otherwise SIGPIPE could end the whole test
// program.
bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads more bytes into `buffer`; false at the end of the stream or after
// the wait runs out.
bool ReadMore(int fd, std::string& buffer) {
    // The limit applies to each wait for data, not to the request as a whole. A shutdown of the
    // socket ends the wait early.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, HttpLoopbackServer::kWaitMs) <= 0) return false;
    char chunk[16384];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

// A parameter of a header value: name="value" or name=value.
std::string HeaderParam(const std::string& value, const std::string& name) {
    // The lower-case copy is only for finding the name, which must be passed in lower case. The
    // value is cut from the original text at the same offset and keeps its case.
    const std::string lower = Lower(value);
    // A match counts only at the start or after a blank or semicolon. In `form-data; filename="a";
    // name="f"` the first "name=" sits inside "filename=", so the search moves on and finds "f".
    size_t at = lower.find(name + "=");
    while (at != std::string::npos && at > 0 && lower[at - 1] != ' ' && lower[at - 1] != ';') at = lower.find(name + "=", at + 1);
    if (at == std::string::npos) return {};
    at += name.size() + 1;
    if (at < value.size() && value[at] == '"') {
        size_t end = value.find('"', at + 1);
        return value.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    size_t end = value.find(';', at);
    return Trim(value.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// Walks from one delimiter to the next. An empty boundary, as for a body that is not multipart,
// gives no parts, and a part without a delimiter after it is dropped.
std::vector<HttpFormPart> ParseMultipart(const std::string& body, const std::string& boundary) {
    std::vector<HttpFormPart> parts;
    if (boundary.empty()) return parts;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        at += delimiter.size();
        // Two dashes right after the delimiter mark the end of the whole form.
        if (body.compare(at, 2, "--") == 0) break;
        if (body.compare(at, 2, "\r\n") == 0) at += 2;
        size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos) break;
        HttpFormPart part;
        size_t line = at;
        while (line < headersEnd) {
            size_t lineEnd = body.find("\r\n", line);
            // The last header line ends where the blank line begins.
            if (lineEnd == std::string::npos || lineEnd > headersEnd) lineEnd = headersEnd;
            const std::string header = body.substr(line, lineEnd - line);
            const size_t colon = header.find(':');
            if (colon != std::string::npos && Lower(header.substr(0, colon)) == "content-disposition") {
                const std::string value = header.substr(colon + 1);
                part.name = HeaderParam(value, "name");
                part.fileName = HeaderParam(value, "filename");
            }
            line = lineEnd + 2;
        }
        const size_t dataStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is not part of the
        // data. Line breaks within the data stay.
        const size_t next = body.find("\r\n" + delimiter, dataStart);
        if (next == std::string::npos) break;
        part.data = body.substr(dataStart, next - dataStart);
        parts.push_back(std::move(part));
        // Skips that line break, so that the position is at the delimiter again, as the top of the
        // loop expects.
        at = next + 2;
    }
    return parts;
}

}  // namespace

// The first part of that name wins. A missing field and an empty one both read as "".
std::string HttpRequest::Field(const std::string& name) const {
    for (const HttpFormPart& part : parts)
        if (part.name == name) return part.data;
    return {};
}

// In the order of the body, with repeated names kept.
std::vector<std::string> HttpRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const HttpFormPart& part : parts) names.push_back(part.name);
    return names;
}

HttpLoopbackServer::HttpLoopbackServer(uint16_t port) : HttpLoopbackServer(INADDR_LOOPBACK, port) {}

HttpLoopbackServer::HttpLoopbackServer(uint32_t loopbackAddress, uint16_t port) {
    if ((loopbackAddress >> 24) != 127) throw std::runtime_error("not a loopback address");
    address_ = loopbackAddress;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(loopbackAddress);
    addr.sin_port = htons(port);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0) {
        // The error text is copied before close, which could change errno. The destructor does not
        // run when a constructor throws, so the socket is closed here.
        const std::string reason = std::strerror(errno);
        if (listenFd_ >= 0) ::close(listenFd_);
        throw std::runtime_error("on port " + std::to_string(port) + ": " + reason);
    }
    // Port 0 lets the system choose a free port; the real number is read back for Url.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    reply_.pieces = {"{}"};
    // Started last, because the new thread uses the members set above.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpLoopbackServer::~HttpLoopbackServer() {
    {
        // Setting the flag and shutting down the sockets happen under one lock, so AcceptLoop
        // cannot add a connection in between. Shutdown wakes the threads waiting to read; each of
        // them closes its own socket. The lock is released before the joins, since those threads
        // need it to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    changed_.notify_all();
    ::shutdown(listenFd_, SHUT_RDWR);
    // The accept thread goes first: once it has ended, nothing adds to the connection list that
    // the next line walks.
    if (acceptThread_.joinable()) acceptThread_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listenFd_);
}

std::string HttpLoopbackServer::Url(const std::string& path) const {
    return "http://" + Host() + ":" + std::to_string(port_) + path;
}

std::string HttpLoopbackServer::Host() const {
    return std::to_string(address_ >> 24) + "." + std::to_string((address_ >> 16) & 0xFF) + "." +
           std::to_string((address_ >> 8) & 0xFF) + "." + std::to_string(address_ & 0xFF);
}

// Matched against the path without its query, as handlers are, whereas a reply may also be set for
// a path with its query.
void HttpLoopbackServer::SetHeaders(const std::string& path, HttpHeaders headers) {
    std::lock_guard<std::mutex> lock(mutex_);
    headers_[path] = std::move(headers);
}

void HttpLoopbackServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
}

void HttpLoopbackServer::SetReply(HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = std::move(reply);
}

void HttpLoopbackServer::SetReply(const std::string& path, HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    pathReplies_[path] = std::move(reply);
}

// Counts all complete requests since the start, not just new ones, and returns at once when enough
// are there. False after kWaitMs.
bool HttpLoopbackServer::WaitForRequests(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return requests_.size() >= count; });
}

// Answers a copy, so the caller can read it while further requests come in.
std::vector<HttpRequest> HttpLoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t HttpLoopbackServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void HttpLoopbackServer::AcceptLoop() {
    for (;;) {
        // Waits without holding the lock, so that connections already open can go on.
        int fd = ::accept(listenFd_, nullptr, nullptr);
        std::lock_guard<std::mutex> lock(mutex_);
        // A connection accepted while the server stops missed the destructor's shutdown, so it is
        // closed here instead of being served.
        if (fd < 0 || stopping_) {
            if (fd >= 0) ::close(fd);
            return;
        }
        // The socket is listed before its thread starts, and the thread removes it from the list
        // when it ends.
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

// Handles one connection from its first byte to its close. The buffer holds bytes read but not yet
// used, since one read may bring the headers together with part of the body.
void HttpLoopbackServer::Serve(int fd) {
    std::string buffer;
    size_t headersEnd;
    while ((headersEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!ReadMore(fd, buffer)) break;
    }
    HttpRequest request;
    bool complete = headersEnd != std::string::npos;
    if (complete) {
        const std::string head = buffer.substr(0, headersEnd);
        buffer.erase(0, headersEnd + 4);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const size_t space1 = first.find(' ');
        const size_t space2 = first.find(' ', space1 + 1);
        request.method = first.substr(0, space1);
        // The path keeps its query here; it is cut off later for the lookups.
        request.path = first.substr(space1 + 1, space2 - space1 - 1);
        // Each round takes the line after the last break, and the final one runs to the end of the
        // head. Names are stored in lower case, and a repeated header keeps its last value.
        while (lineEnd != std::string::npos) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        // A client that sent this header may hold its body back until the interim answer comes.
        // Looking headers up with [] also leaves an empty entry for an absent one in the recorded
        // request.
        if (Lower(request.headers["expect"]) == "100-continue") SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        if (Lower(request.headers["transfer-encoding"]) == "chunked") {
            std::string body;
            for (;;) {
                size_t sizeEnd;
                while ((sizeEnd = buffer.find("\r\n")) == std::string::npos)
                    if (!ReadMore(fd, buffer)) break;
                if (sizeEnd == std::string::npos) { complete = false; break; }
                // Chunk sizes are hexadecimal: "1a" means 26 bytes.
                const size_t size = std::stoul(buffer.substr(0, sizeEnd), nullptr, 16);
                // Waits for the size line, the data and both line breaks: "5", break, "hello",
                // break is 1 + 2 + 5 + 2 = 10 bytes.
                while (buffer.size() < sizeEnd + 2 + size + 2)
                    if (!ReadMore(fd, buffer)) break;
                if (buffer.size() < sizeEnd + 2 + size + 2) { complete = false; break; }
                body += buffer.substr(sizeEnd + 2, size);
                buffer.erase(0, sizeEnd + 2 + size + 2);
                // A chunk of size 0 ends the body.
                if (size == 0) break;
            }
            request.body = body;
        } else {
            // Without a length header the body counts as empty.
            const size_t length = request.headers.count("content-length")
                                      ? std::stoul(request.headers["content-length"]) : 0;
            while (buffer.size() < length)
                if (!ReadMore(fd, buffer)) break;
            // A body cut short leaves the request incomplete: it is neither recorded nor answered.
            complete = complete && buffer.size() >= length;
            request.body = buffer.substr(0, length);
        }
        request.parts = ParseMultipart(request.body, HeaderParam(request.headers["content-type"], "boundary"));
    }
    HttpReply reply;
    HttpHeaders headers;
    Handler handler;
    {
        // Everything needed is copied out under the lock, so the slow steps below run without it
        // and a test may change the replies meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string bare = request.path.substr(0, request.path.find('?'));
        if (auto h = handlers_.find(bare); h != handlers_.end()) handler = h->second;
        // The path with its query is tried first, then the bare path, then the default reply. A
        // reply set for "/a?x=1" thus wins over one for "/a".
        auto it = pathReplies_.find(request.path);
        if (it == pathReplies_.end()) it = pathReplies_.find(bare);
        reply = it != pathReplies_.end() ? it->second : reply_;
        if (auto h = headers_.find(bare); h != headers_.end()) headers = h->second;
        if (complete) requests_.push_back(request);
    }
    // Runs outside the lock, so a handler may call the server's own methods. Its answer replaces
    // both the reply and the headers looked up above.
    if (handler) {
        HttpAnswer answer = handler(request);
        reply = std::move(answer.reply);
        headers = std::move(answer.headers);
    }
    changed_.notify_all();
    // A silent reply sends nothing, yet the connection stays open below, so the client sees a
    // server that does not answer.
    if (complete && !reply.silent) {
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        // The length covers all the pieces together: "ab" and "cde" give 5.
        size_t length = 0;
        for (const std::string& piece : reply.pieces) length += piece.size();
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\nContent-Length: " +
                           std::to_string(length) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
        SendAll(fd, head + "\r\n");
        for (size_t i = 0; i < reply.pieces.size(); ++i) {
            // The pause between pieces lets the client receive the body in several reads.
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            SendAll(fd, reply.pieces[i]);
        }
    }
    // Hold the connection until the client closes it (or the server stops).
    std::string rest;
    while (ReadMore(fd, rest)) rest.clear();
    // Closing and unlisting happen under one lock. Otherwise the destructor could shut down a
    // descriptor number that the system had already given to something else.
    std::lock_guard<std::mutex> lock(mutex_);
    ::close(fd);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
}

}  // namespace testsupport
