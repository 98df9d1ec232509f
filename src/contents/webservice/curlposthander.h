#pragma once
// One HTTP POST with a multipart/form-data body, made, filled, posted once
// and released inside one work's run on a worker thread.
#include <cstddef>
#include <cstdint>
#include <string>

struct curl_slist;
struct curl_mime;
typedef void CURL;

class CCURLPostHander {
public:
    // The kinds of form field: a text, or the path of a local file sent as a
    // file part.
    enum FieldKind : int32_t { kFieldText = 4, kFieldFile = 10 };
    // Post's answer when there is no transfer handle.
    static constexpr int32_t kNoHandle = 2;

    explicit CCURLPostHander(std::string url);
    virtual ~CCURLPostHander();
    CCURLPostHander(const CCURLPostHander&) = delete;
    CCURLPostHander& operator=(const CCURLPostHander&) = delete;

    bool IsOk() const { return ok_; }
    // A text is sent up to its first NUL. Answers the library's result.
    int32_t AddFormField(const std::string& name, const std::string& value, FieldKind kind);
    // The library's result code: 0 the transfer completed.
    int32_t Post();
    std::string GetReply() const { return reply_; }
    // The HTTP status of the completed transfer (0 when none).
    long GetResponseCode() const;

    static size_t WriteCallback(char* data, size_t size, size_t count, void* reply);

private:
    bool ok_ = false;
    std::string url_;
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    CURL* handle_ = nullptr;
    std::string reply_;
};
