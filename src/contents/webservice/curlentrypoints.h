#pragma once
// The entry points of the HTTP library that the web services call, as one
// table. The program fills it from the linked library; tests may hand in
// their own. Multipart bodies are built with the library's mime calls.
#include <curl/curl.h>

struct CurlEntryPoints {
    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
    curl_mime* (*mime_init)(CURL* easy) = nullptr;
    curl_mimepart* (*mime_addpart)(curl_mime* mime) = nullptr;
    CURLcode (*mime_name)(curl_mimepart* part, const char* name) = nullptr;
    CURLcode (*mime_data)(curl_mimepart* part, const char* data, size_t size) = nullptr;
    CURLcode (*mime_filedata)(curl_mimepart* part, const char* path) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* easy) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    void (*mime_free)(curl_mime* mime) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;

    // True when every entry point is there.
    bool IsComplete() const;
};

// The table of the library the program is linked with.
const CurlEntryPoints& LinkedCurlEntryPoints();
