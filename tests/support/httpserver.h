#pragma once
// A scripted HTTP/1.1 server on 127.0.0.1 for the web-service tests. Each
// connection is served on a thread of its own: the server reads one request
// (answering "Expect: 100-continue"), records it with its multipart form
// parts, and answers by script: a status, a body sent in pieces, a delay
// before the answer, or silence until the client gives up.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpFormPart {
    std::string name;
    std::string fileName;  // empty for a text field
    std::string data;
};

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::vector<HttpFormPart> parts;
    // The value of the named part ("" when absent).
    std::string Field(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
};

struct HttpReply {
    int status = 200;
    // The body, sent piece by piece with a pause between the pieces.
    std::vector<std::string> pieces;
    int delayMs = 0;
    // Never answers: the connection stays open until the client closes it.
    bool silent = false;
};

// Further header lines of an answer ("Content-Type", "Location"), in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// An answer made from its request: the reply and its further headers.
struct HttpAnswer {
    HttpReply reply;
    HttpHeaders headers;
};

class HttpLoopbackServer {
public:
    static constexpr int kWaitMs = 10000;

    // Listens on `port` of 127.0.0.1, an ephemeral one for 0; a port that
    // cannot be bound throws std::runtime_error naming it and the reason.
    explicit HttpLoopbackServer(uint16_t port = 0);
    // Listens on another address of the loopback network (127.x.y.z, in host
    // order), for a port that other programs on the machine may hold on 127.0.0.1.
    HttpLoopbackServer(uint32_t loopbackAddress, uint16_t port);
    ~HttpLoopbackServer();
    HttpLoopbackServer(const HttpLoopbackServer&) = delete;
    HttpLoopbackServer& operator=(const HttpLoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://<address>:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    // "127.x.y.z".
    std::string Host() const;

    // The answer to every request from now on.
    void SetReply(HttpReply reply);
    // The answer to requests of one path (before the general one).
    void SetReply(const std::string& path, HttpReply reply);
    // The further headers of the answers to one path (its query left out).
    void SetHeaders(const std::string& path, HttpHeaders headers);
    // The answer to requests of one path (its query left out) is made from
    // the request; before the scripted answers.
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    void SetHandler(const std::string& path, Handler handler);

    bool WaitForRequests(size_t count);
    std::vector<HttpRequest> Requests() const;
    size_t RequestCount() const;

private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    uint16_t port_ = 0;
    uint32_t address_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<HttpRequest> requests_;
    HttpReply reply_;
    std::map<std::string, HttpReply> pathReplies_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, HttpHeaders> headers_;
    std::vector<int> openFds_;
    bool stopping_ = false;
    std::thread acceptThread_;
    std::vector<std::thread> connections_;
};

}  // namespace testsupport
