/*
 * Holds the process's one HTTP library manager: a table of library calls, the global set-up made
 * through it and the text conversions around it. The pointer is published after set-up has
 * succeeded, so whoever finds an instance finds a usable library. Post objects look the instance
 * up again for each call, their release included, so they must be gone before DestroyInstance.
 */
#include "contents/webservice/curlmgr.h"

#include <new>

#include "contents/webservice/curlentrypoints.h"
#include "platform/codepage.h"

namespace {
CCURLMgr* g_curlMgr = nullptr;

// "ab\0cd" gives "ab"; a text without a NUL comes back whole.
std::string_view UpToNul(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}
}  // namespace

bool CurlEntryPoints::IsComplete() const {
    return global_init && global_cleanup && slist_append && mime_init && mime_addpart && mime_name && mime_data &&
           mime_filedata && easy_init && easy_setopt && easy_perform && easy_cleanup && mime_free &&
           slist_free_all && easy_getinfo;
}

const CurlEntryPoints& LinkedCurlEntryPoints() {
    static const CurlEntryPoints entries = [] {
        CurlEntryPoints e;
        e.global_init = curl_global_init;
        e.global_cleanup = curl_global_cleanup;
        e.slist_append = curl_slist_append;
        e.mime_init = curl_mime_init;
        e.mime_addpart = curl_mime_addpart;
        e.mime_name = curl_mime_name;
        e.mime_data = curl_mime_data;
        e.mime_filedata = curl_mime_filedata;
        e.easy_init = curl_easy_init;
        e.easy_setopt = curl_easy_setopt;
        e.easy_perform = curl_easy_perform;
        e.easy_cleanup = curl_easy_cleanup;
        e.mime_free = curl_mime_free;
        e.slist_free_all = curl_slist_free_all;
        e.easy_getinfo = curl_easy_getinfo;
        return e;
    }();
    return entries;
}

CCURLMgr* InstanceCCURLMgr() { return g_curlMgr; }

// Keeps the table's address, not a copy: the table must outlive the manager.
CCURLMgr::CCURLMgr(const CurlEntryPoints& entries) : entries_(&entries) {}

CCURLMgr::~CCURLMgr() {
    // Clean-up is called just when global_init succeeded, since ok_ is set after it; the failed
    // path of CreateInstance deletes the manager with ok_ still false.
    if (ok_) entries_->global_cleanup();
}

bool CCURLMgr::CreateInstance() { return CreateInstance(LinkedCurlEntryPoints()); }

bool CCURLMgr::CreateInstance(const CurlEntryPoints& entries) {
    if (g_curlMgr) return false;
    if (!entries.IsComplete()) return false;
    CCURLMgr* mgr = new (std::nothrow) CCURLMgr(entries);
    if (!mgr) return false;
    if (entries.global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
        delete mgr;
        return false;
    }
    mgr->ok_ = true;
    g_curlMgr = mgr;
    return true;
}

void CCURLMgr::DestroyInstance() {
    delete g_curlMgr;
    g_curlMgr = nullptr;
}

std::string CCURLMgr::ToUTF8(std::string_view text) {
    return platform::Cp949ToUtf8(UpToNul(text));
}

std::string CCURLMgr::FromUTF8(std::string_view text) {
    return platform::Utf8ToCp949(UpToNul(text));
}
