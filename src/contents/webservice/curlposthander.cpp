/*
 * Builds and runs one multipart POST on a library handle of its own. The constructor makes the
 * handle and headers, AddFormField grows the form, Post sets the options and blocks until the
 * transfer ends, and WriteCallback gathers the reply. Every step goes through the manager's entry
 * table, so without a manager nothing is sent or released.
 */
#include "contents/webservice/curlposthander.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "contents/webservice/curlentrypoints.h"
#include "contents/webservice/curlmgr.h"

namespace {

// Ends a transfer once the shut-down asks for it.
int CurlAbortCheck(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer makes the library end the transfer with CURLE_ABORTED_BY_CALLBACK.
    CCURLMgr* mgr = InstanceCCURLMgr();
    return mgr && mgr->IsAborting() ? 1 : 0;
}

bool IsWebUrl(const std::string& url) {
    // Searching backwards from position 0 can match just at the start; the comparison is
    // case-sensitive.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

CCURLPostHander::CCURLPostHander(std::string url) : url_(std::move(url)) {
    CCURLMgr* mgr = InstanceCCURLMgr();
    if (!mgr) return;
    const CurlEntryPoints& curl = mgr->Entries();
    handle_ = curl.easy_init();
    if (!handle_) return;
    headers_ = curl.slist_append(headers_, "Content-Type: multipart/form-data");
    headers_ = curl.slist_append(headers_, "Expect: 100-continue");
    headers_ = curl.slist_append(headers_, "Connection: keep-alive");
    ok_ = true;
}

CCURLPostHander::~CCURLPostHander() {
    CCURLMgr* mgr = InstanceCCURLMgr();
    if (!mgr) return;
    const CurlEntryPoints& curl = mgr->Entries();
    // The handle goes first because it still refers to the form and the header list that Post gave
    // it.
    if (handle_) curl.easy_cleanup(handle_);
    if (form_) curl.mime_free(form_);
    if (headers_) curl.slist_free_all(headers_);
}

int32_t CCURLPostHander::AddFormField(const std::string& name, const std::string& value, FieldKind kind) {
    CCURLMgr* mgr = InstanceCCURLMgr();
    if (!mgr) return CURLE_FAILED_INIT;
    const CurlEntryPoints& curl = mgr->Entries();
    // The form is made with the first field, so a post without fields has none and Post leaves the
    // option unset.
    if (!form_) form_ = curl.mime_init(handle_);
    if (!form_) return CURLE_OUT_OF_MEMORY;
    curl_mimepart* part = curl.mime_addpart(form_);
    if (!part) return CURLE_OUT_OF_MEMORY;
    CURLcode result = curl.mime_name(part, name.c_str());
    if (result != CURLE_OK) return result;
    if (kind == kFieldFile) return curl.mime_filedata(part, value.c_str());
    // The library copies these bytes, so the value may go away before Post; a file field keeps the
    // path, and the file is read during the transfer.
    return curl.mime_data(part, value.c_str(), std::strlen(value.c_str()));
}

int32_t CCURLPostHander::Post() {
    CCURLMgr* mgr = InstanceCCURLMgr();
    if (!handle_ || !mgr) return kNoHandle;
    // Only web addresses: a script or setting must not turn a post into a
    // file read or another protocol.
    if (!IsWebUrl(url_)) return CURLE_URL_MALFORMAT;
    // Without this check a work that starts late in the shut-down would still open a connection.
    if (mgr->IsAborting()) return CURLE_ABORTED_BY_CALLBACK;
    const CurlEntryPoints& curl = mgr->Entries();
    curl.easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    curl.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    // The library does not copy the header list or the form, so both stay owned here until the
    // destructor.
    curl.easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl.easy_setopt(handle_, CURLOPT_POST, 1L);
    if (form_) curl.easy_setopt(handle_, CURLOPT_MIMEPOST, form_);
    curl.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CCURLPostHander::WriteCallback);
    curl.easy_setopt(handle_, CURLOPT_WRITEDATA, &reply_);
    curl.easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(mgr->TotalTimeoutMs()));
    curl.easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mgr->ConnectTimeoutMs()));
    // Worker threads: no signals for name look-up time-outs.
    curl.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    // The progress callback is off by default; without this line CurlAbortCheck would not be
    // called.
    curl.easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &CurlAbortCheck);
    return curl.easy_perform(handle_);
}

long CCURLPostHander::GetResponseCode() const {
    CCURLMgr* mgr = InstanceCCURLMgr();
    long code = 0;
    if (handle_ && mgr) mgr->Entries().easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t CCURLPostHander::WriteCallback(char* data, size_t size, size_t count, void* reply) {
    auto* text = static_cast<std::string*>(reply);
    if (!text) return 0;
    // Answering fewer bytes than were handed over makes the library fail the transfer. With
    // 1,048,000 bytes held, 576 are left of the 1,048,576, so a block of 16,384 is refused whole.
    // The min keeps the unsigned subtraction from wrapping.
    const size_t bytes = size * count;
    // A reply past the limit ends the transfer as a write error.
    if (bytes > CCURLMgr::kMaxReplyBytes - std::min(text->size(), CCURLMgr::kMaxReplyBytes)) return 0;
    text->append(data, bytes);
    return bytes;
}
