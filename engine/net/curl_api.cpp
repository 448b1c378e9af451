#include "engine/net/detail/curl_api.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

#include <future>
#include <mutex>
#include <string>

namespace engine::net::detail {
namespace {

CurlApi g_curl; // plain pointers: transfers still alive at exit clean up through them

// Opens the library, binds it and initialises it. Returns "" or what failed.
std::string Open() {
    static SharedLibrary library({"libcurl.so.4", "libcurl-gnutls.so.4"}, SharedLibrary::Keep::ForProcess);
    SymbolBinder bind;
#define INK_CURL_BIND(name) bind(library, g_curl.name, #name);
    INK_CURL_FUNCTIONS(INK_CURL_BIND)
#undef INK_CURL_BIND
    if (!bind.Ok()) return bind.Error();
    if (g_curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "curl_global_init failed";
    return "";
}

// The one opening, on whichever thread asks first; LoadCurl() waits for a worker's to end.
std::once_flag g_started;
std::shared_future<std::string> g_opened;

void StartOpening(std::launch how) {
    std::call_once(g_started, [how] { g_opened = std::async(how, Open).share(); });
}

} // namespace

void PreloadCurl() {
    StartOpening(std::launch::async);
}

const CurlApi* LoadCurl() {
    static const bool ok = [] {
        StartOpening(std::launch::deferred);
        const std::string& error = g_opened.get();
        if (!error.empty())
            Log::Error("HTTP: libcurl is not available (", error, "); every request will fail");
        return error.empty();
    }();
    return ok ? &g_curl : nullptr;
}

const CurlApi& Curl() {
    return g_curl;
}

} // namespace engine::net::detail
