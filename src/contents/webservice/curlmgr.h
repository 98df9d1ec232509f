#pragma once
// The HTTP library of the web services: its entry points, kept in one table
// filled once at start-up, its global set-up and clean-up, the transfer
// limits every post shares, and the text conversions of the web texts.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

struct CurlEntryPoints;

class CCURLMgr {
public:
    // Transfer limits of every post (seconds).
    static constexpr int32_t kConnectTimeoutSeconds = 3;
    static constexpr int32_t kTotalTimeoutSeconds = 3;
    // A reply longer than this ends its transfer as failed: the reply is
    // the peer's, and unbounded it would take any amount of memory within
    // the time-out on a fast link.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

    // Made over the linked library; false when an instance exists or the
    // library cannot be set up.
    static bool CreateInstance();
    // The same over a given table; a table that lacks an entry point is
    // refused without calling anything of it.
    static bool CreateInstance(const CurlEntryPoints& entries);
    static void DestroyInstance();

    virtual ~CCURLMgr();
    CCURLMgr(const CCURLMgr&) = delete;
    CCURLMgr& operator=(const CCURLMgr&) = delete;

    const CurlEntryPoints& Entries() const { return *entries_; }

    // Transfers under way end at their next progress call and no new one
    // starts: shut-down ends those of workers that outlasted their stop wait.
    void AbortTransfers() { aborting_.store(true); }
    bool IsAborting() const { return aborting_.load(); }

    // Transfer limits in milliseconds; tests shorten them.
    void SetTimeouts(int32_t connectMs, int32_t totalMs) {
        connectTimeoutMs_.store(connectMs);
        totalTimeoutMs_.store(totalMs);
    }
    int32_t ConnectTimeoutMs() const { return connectTimeoutMs_.load(); }
    int32_t TotalTimeoutMs() const { return totalTimeoutMs_.load(); }

    // Between the client's code page and UTF-8, each up to the text's first NUL.
    static std::string ToUTF8(std::string_view text);
    static std::string FromUTF8(std::string_view text);

private:
    explicit CCURLMgr(const CurlEntryPoints& entries);

    const CurlEntryPoints* entries_;
    bool ok_ = false;
    std::atomic<bool> aborting_{false};
    std::atomic<int32_t> connectTimeoutMs_{kConnectTimeoutSeconds * 1000};
    std::atomic<int32_t> totalTimeoutMs_{kTotalTimeoutSeconds * 1000};
};

CCURLMgr* InstanceCCURLMgr();
