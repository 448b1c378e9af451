#pragma once
// Internal to engine/net: libcurl's functions, looked up when the first request is made. libcurl and
// its TLS stack take milliseconds to map: a run that makes no request (--help, --list-levels, a test
// without services) never maps them.

#include <curl/curl.h>

namespace engine::net::detail {

// Every libcurl function the client calls, by its own name.
// clang-format off
#define INK_CURL_FUNCTIONS(X) \
    X(curl_global_init) \
    X(curl_multi_init) \
    X(curl_multi_cleanup) \
    X(curl_multi_add_handle) \
    X(curl_multi_remove_handle) \
    X(curl_multi_perform) \
    X(curl_multi_info_read) \
    X(curl_easy_init) \
    X(curl_easy_cleanup) \
    X(curl_easy_setopt) \
    X(curl_easy_getinfo) \
    X(curl_easy_strerror) \
    X(curl_slist_append) \
    X(curl_slist_free_all)
// clang-format on

/// The entry points: `Curl().curl_easy_init()` calls curl_easy_init.
struct CurlApi {
#define INK_CURL_SLOT(name) decltype(&::name) name = nullptr;
    INK_CURL_FUNCTIONS(INK_CURL_SLOT)
#undef INK_CURL_SLOT
};

/// Starts mapping libcurl and its TLS stack on a worker thread, so that the first request does not wait
/// for them.
void PreloadCurl();

/// The functions, opening libcurl and running curl_global_init on the first call; nullptr (with one
/// error logged) when it cannot be loaded. Main thread only.
const CurlApi* LoadCurl();

/// The loaded functions; only valid once LoadCurl() returned them.
const CurlApi& Curl();

} // namespace engine::net::detail
