#include "engine/net/detail/curl_api.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

#include <string>
#include <vector>

namespace engine::net::detail {
namespace {

CurlApi g_curl; // plain pointers: transfers still alive at exit clean up through them

const std::vector<const char*> kCurl{"libcurl.so.4", "libcurl-gnutls.so.4"};

// Opens the library, binds it and initialises it. Returns "" or what failed.
std::string Open() {
    static SharedLibrary library(kCurl, SharedLibrary::Keep::ForProcess);
    SymbolBinder bind;
#define INK_CURL_BIND(name) bind(library, g_curl.name, #name);
    INK_CURL_FUNCTIONS(INK_CURL_BIND)
#undef INK_CURL_BIND
    if (!bind.Ok()) return bind.Error();
    if (g_curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "curl_global_init failed";
    return "";
}

} // namespace

void PreloadCurl() {
    SharedLibrary::Preload({kCurl});
}

const CurlApi* LoadCurl() {
    static const bool ok = [] {
        const std::string error = Open();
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
