#pragma once
// HTTP over libcurl's multi interface. Nothing blocks: the frame loop calls HttpClient::Poll() once per
// frame on the main thread, and finished requests run their callbacks from inside that call. A request
// can also be awaited in a routine:
//
//   engine::HttpRequest request = engine::HttpClient::Instance().Send({.url = url});
//   co_await request.Wait();
//   if (request.Response().IsSuccess()) ...
//
// Plain http goes over a socket of the engine's own, https through libcurl (mapped with the first such
// request). TLS is always verified, only http and https are spoken (redirects included), and every URL or
// header that reaches the log has its secrets masked (engine/net/secrets.h). A request that carries a key (a
// secret header or query value) follows redirects only within its own origin and never from https to
// http, so the key reaches no other host.

#include "engine/core/routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

/// Why a request ended without a usable reply. `None` means an HTTP status arrived (any status).
enum class HttpError {
    None,
    Network,        // no connection, refused, reset, DNS, TLS ...
    Timeout,        // the whole exchange took longer than the time-out
    TooLarge,       // the reply body passed the cap
    NotUtf8,        // a text reply that is not UTF-8
    Cancelled,      // Cancel() or CancelAll()
    InvalidRequest, // not an http(s) URL, or a request curl refused to set up
    Redirect,       // a request carrying a key was redirected off its origin (or from https to http)
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Everything about one request; the defaults suit small JSON exchanges.
struct HttpRequestDef {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;                           // sent with POST
    double timeoutSeconds = 15.0;               // whole exchange, connection included
    std::size_t maxBodyBytes = 4 * 1024 * 1024; // larger replies are refused
    bool chunkedUpload = false;                 // POST the body with Transfer-Encoding: chunked
    std::size_t uploadChunkBytes = 16 * 1024;   // piece size of a chunked upload
    bool textReply = true;                      // the reply must be UTF-8 (false for images and other bytes)
    bool logOutcome = true;                     // false: the caller logs how it ended, in one line
};

/// The outcome of a request.
struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0; // the HTTP status when error is None
    std::string body;
    HttpHeaders headers; // reply headers of the final response, names as sent
    std::string message; // what failed, for logs and callers (secrets masked)

    /// True when an HTTP status arrived (also 4xx and 5xx).
    bool HasStatus() const { return error == HttpError::None; }
    /// True for a status in 200..299.
    bool IsSuccess() const { return error == HttpError::None && status >= 200 && status < 300; }
    /// The first reply header with this name (any case), or empty.
    std::string Header(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

/// A handle to a request in flight; copies share it. Dropping every handle does not cancel the request.
class HttpRequest {
public:
    HttpRequest() = default;
    /// True once the request has ended (reply, failure or cancel).
    bool Done() const;
    /// The outcome; meaningful once Done().
    const HttpResponse& Response() const;
    /// Ends the request with HttpError::Cancelled at the next Poll; its callback still runs.
    void Cancel();
    /// An awaitable for routines that resumes once the request is done.
    WaitUntil Wait() const;

    struct State;

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    /// The process-wide client the frame loop polls.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts mapping libcurl on a worker thread, so that the first request does not wait for it.
    static void PreloadLibraries();
    /// True when a request to `url` needs libcurl: https, or a proxy from the environment. Plain http
    /// goes over the engine's own socket and maps neither libcurl nor its TLS stack.
    static bool NeedsLibraries(std::string_view url);
    /// Starts a request; `onDone` runs from a later Poll() with the outcome.
    HttpRequest Send(HttpRequestDef def, HttpCallback onDone = {});
    /// A GET with the default settings.
    HttpRequest Get(std::string url, HttpCallback onDone = {});
    /// A POST of `body` with the given headers and the default settings.
    HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {}, HttpCallback onDone = {});
    /// Moves every transfer on without blocking and finishes those that ended. Call once per frame.
    void Poll();
    /// Number of requests not yet finished.
    std::size_t ActiveCount() const;
    /// Cancels every request; their callbacks run at the next Poll.
    void CancelAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Name of an error kind as logged ("network", "timeout", ...).
std::string_view HttpErrorName(HttpError error);

} // namespace engine
