#include "engine/net/http.h"

#include "engine/core/log.h"
#include "engine/net/detail/curl_api.h"
#include "engine/net/detail/plain_http.h"
#include "engine/net/secrets.h"
#include "engine/net/url_text.h"
#include "engine/net/utf8.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine {

using net::detail::OriginOf;

// Shared by a Transfer and every copy of its handle, so the outcome outlives the Transfer. Poll
// fills `response` before it sets `done`.
struct HttpRequest::State {
    HttpResponse response;
    bool done = false;
    bool cancelRequested = false;
};

namespace {

// These deleters go through the function table. A unique_ptr skips its deleter when it holds null,
// so a Transfer refused before libcurl was loaded is destroyed without touching unbound pointers.
struct EasyCleanup {
    void operator()(CURL* easy) const { net::detail::Curl().curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { net::detail::Curl().curl_multi_cleanup(multi); }
};
struct SlistFree {
    void operator()(curl_slist* list) const { net::detail::Curl().curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using Multi = std::unique_ptr<CURLM, MultiCleanup>;
using Slist = std::unique_ptr<curl_slist, SlistFree>;

// Compressed replies are inflated here rather than inside curl, a slice per Poll: a small reply can
// inflate to megabytes, and all of it inside one curl_multi_perform would stall the frame.
constexpr std::size_t kInflateBytesPerPoll = 256 * 1024;

// One zlib stream plus the read position in Transfer::received. zlib keeps a pointer back to its
// z_stream, so a started Inflater must stay at one address; it lives behind a unique_ptr.
struct Inflater {
    z_stream z{};
    bool ready = false;
    bool triedRaw = false; // "deflate" bodies come zlib-wrapped or (from some servers) raw
    std::size_t consumed = 0;
    ~Inflater() {
        if (ready) inflateEnd(&z);
    }
    // May be called again on a used stream: the old state is ended first, or its memory would
    // leak. Decoding restarts at byte 0, while `triedRaw` is kept. With MAX_WBITS at 15, `raw`
    // passes -15 and the other case 47.
    bool Start(bool raw) {
        if (ready) inflateEnd(&z);
        z = {};
        ready = inflateInit2(&z, raw ? -MAX_WBITS : MAX_WBITS + 32) == Z_OK; // +32: gzip or zlib header
        consumed = 0;
        return ready;
    }
};

struct Transfer {
    HttpRequestDef def;
    std::string loggedUrl; // with secrets masked
    std::shared_ptr<HttpRequest::State> state;
    HttpCallback callback;
    Easy easy;
    Slist headers;
    std::string received;
    HttpHeaders replyHeaders;
    std::size_t uploadOffset = 0;
    bool overCap = false;
    HttpError earlyError = HttpError::None; // set when the request never started
    std::string earlyMessage;
    bool encodingChecked = false;       // the reply's Content-Encoding was looked at
    std::unique_ptr<Inflater> inflater; // set while a compressed reply is being inflated
    std::string decoded;
    HttpError decodeError = HttpError::None;
    std::string decodeMessage;
    std::string origin;          // set for a request that carries a key: the only origin it may visit
    std::string refusedRedirect; // where a keyed request was sent off its origin (secrets masked)
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<net::detail::PlainExchange> plain; // set while plain http carries the request
    int redirectsLeft = 5;
    std::chrono::steady_clock::time_point deadline;
};

// A key in a header or in the query makes a request keyed: it must not leave the host it was meant for.
bool CarriesKey(const HttpRequestDef& def) {
    return Secrets::RedactUrl(def.url) != def.url ||
           std::any_of(def.headers.begin(), def.headers.end(),
                       [](const auto& header) { return Secrets::IsSecretName(header.first); });
}

// Runs before every request curl sends, redirects included: a keyed request whose next hop leaves its
// origin ends here, before a single header (the key among them) goes out.
int OnBeforeRequest(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    char* url = nullptr;
    net::detail::Curl().curl_easy_getinfo(t->easy.get(), CURLINFO_EFFECTIVE_URL, &url);
    if (url == nullptr || OriginOf(url) != t->origin) {
        t->refusedRedirect = url != nullptr ? Secrets::RedactUrl(url) : "an unknown address";
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

// A line break inside a header would let outside text add headers of its own.
bool IsSafeHeaderText(std::string_view text) {
    // A NUL is refused too: curl gets the line as a C string, and everything after the NUL would
    // be lost.
    return text.find_first_of("\r\n", 0) == std::string_view::npos &&
           text.find('\0') == std::string_view::npos;
}

std::string_view MethodName(HttpMethod method) {
    return method == HttpMethod::Post ? "POST" : "GET";
}

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Checked before the append, so `received` never passes the cap; exactly maxBodyBytes is
    // accepted. With a cap of 4194304 and 4190000 bytes held, a 16384-byte piece would make
    // 4206384 and is refused.
    if (t->received.size() + bytes > t->def.maxBodyBytes) {
        t->overCap = true;
        return 0; // anything but `bytes` makes curl end the transfer with CURLE_WRITE_ERROR
    }
    t->received.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    // A status line starts the headers of a new response (after a redirect or a 100 Continue).
    if (line.rfind("HTTP/", 0) == 0)
        t->replyHeaders.clear();
    else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Splitting at the first colon lets a value hold more of them: "X-Time: 10:20" gives
        // "X-Time" and "10:20". The blank line that ends the headers has no colon and is dropped.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t->replyHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return bytes;
}

std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // Returning 0 tells curl the upload is complete, so a chunk size of 0 is raised to 1. With
    // 16384 bytes per call and a 40000-byte body, the calls return 16384, 16384, 7232 and then 0.
    std::size_t room = std::min(size * count, std::max<std::size_t>(t->def.uploadChunkBytes, 1));
    std::size_t bytes = std::min(room, t->def.body.size() - t->uploadOffset);
    std::memcpy(buffer, t->def.body.data() + t->uploadOffset, bytes);
    t->uploadOffset += bytes;
    return bytes;
}

// Lets curl start the body again, as a redirect that keeps the method (307, 308) needs.
int OnSeek(void* user, curl_off_t offset, int origin) {
    auto* t = static_cast<Transfer*>(user);
    if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > t->def.body.size())
        return CURL_SEEKFUNC_CANTSEEK;
    t->uploadOffset = static_cast<std::size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// The request's own headers as sent, with the encodings we inflate asked for unless the caller asked.
std::vector<std::string> HeaderLines(const HttpRequestDef& def) {
    std::vector<std::string> lines;
    bool encodingAsked = false;
    for (const auto& [name, value] : def.headers) {
        lines.push_back(name + ": " + value);
        encodingAsked = encodingAsked || EqualsIgnoringCase(name, "Accept-Encoding");
    }
    if (!encodingAsked) lines.push_back("Accept-Encoding: gzip, deflate");
    return lines;
}

// Hands a request to plain http.
void StartPlain(Transfer& t) {
    net::detail::PlainRequest request;
    request.method = t.def.method;
    request.url = t.def.url;
    request.headerLines = HeaderLines(t.def);
    request.body = t.def.body;
    request.chunkedUpload = t.def.chunkedUpload;
    request.uploadChunkBytes = t.def.uploadChunkBytes;
    request.maxBodyBytes = t.def.maxBodyBytes;
    request.origin = t.origin;
    request.deadline = t.deadline;
    request.redirectsLeft = t.redirectsLeft;
    t.plain = std::make_unique<net::detail::PlainExchange>(std::move(request));
}

// A plain request redirected to https: the request as the redirects left it, for libcurl to go on with.
void HandOverToCurl(Transfer& t) {
    net::detail::PlainRequest& hop = t.plain->request;
    t.def.url = hop.url;
    t.def.method = hop.method;
    t.def.body = std::move(hop.body);
    t.def.chunkedUpload = hop.chunkedUpload;
    // Headers the redirects dropped (credentials for another host) stay dropped.
    std::erase_if(t.def.headers, [&](const auto& header) {
        const std::string line = header.first + ": " + header.second;
        return std::find(hop.headerLines.begin(), hop.headerLines.end(), line) == hop.headerLines.end();
    });
    t.redirectsLeft = hop.redirectsLeft;
    t.plain.reset();
}

// Sets every option of one transfer; false when curl refuses one (an unusable URL, for instance).
bool Configure(Transfer& t) {
    CURL* e = t.easy.get();
    const HttpRequestDef& def = t.def;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && net::detail::Curl().curl_easy_setopt(e, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, def.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_UNRESTRICTED_AUTH, 0L);
    if (!t.origin.empty()) {
        // Never from https down to http, and never to another host or port.
        set(CURLOPT_REDIR_PROTOCOLS_STR, t.origin.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_PREREQFUNCTION, OnBeforeRequest);
        set(CURLOPT_PREREQDATA, static_cast<void*>(&t));
    } else
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_MAXREDIRS, static_cast<long>(t.redirectsLeft));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"); // loopback never goes through a proxy
    const auto left = std::chrono::duration<double>(t.deadline - std::chrono::steady_clock::now()).count();
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(left, 0.001) * 1000.0));
    // The cap applies to the bytes received and again to the inflated body.
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxBodyBytes));
    set(CURLOPT_WRITEFUNCTION, OnWrite);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));

    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        curl_slist* grown = net::detail::Curl().curl_slist_append(list, line.c_str());
        if (grown == nullptr)
            ok = false;
        else
            list = grown;
    };
    for (const std::string& line : HeaderLines(def))
        append(line);
    if (def.method == HttpMethod::Post) {
        append("Expect:"); // no 100-continue round trip
        set(CURLOPT_POST, 1L);
        if (def.chunkedUpload) {
            append("Transfer-Encoding: chunked");
            set(CURLOPT_READFUNCTION, OnRead);
            set(CURLOPT_READDATA, static_cast<void*>(&t));
            set(CURLOPT_SEEKFUNCTION, OnSeek);
            set(CURLOPT_SEEKDATA, static_cast<void*>(&t));
        } else {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(def.body.size()));
            set(CURLOPT_POSTFIELDS, def.body.data());
        }
    }
    t.headers.reset(list);
    set(CURLOPT_HTTPHEADER, list);
    return ok;
}

// A status arrived: the reply is the outcome, unless it had to be text and is not.
void TakeReply(Transfer& t, HttpResponse& r, long status) {
    r.status = status;
    r.headers = std::move(t.replyHeaders);
    if (t.def.textReply && !IsValidUtf8(t.received)) {
        r.error = HttpError::NotUtf8;
        r.message = "the reply is not UTF-8 text";
    } else
        r.body = std::move(t.received);
}

void Describe(Transfer& t, HttpResponse& r, CURLcode code, bool cancelled) {
    if (cancelled) {
        r.error = HttpError::Cancelled;
        r.message = "cancelled";
    } else if (t.decodeError != HttpError::None) {
        r.error = t.decodeError;
        r.message = t.decodeMessage;
    } else if (t.earlyError != HttpError::None) {
        r.error = t.earlyError;
        r.message = t.earlyMessage;
    } else if (t.plain && t.plain->error == HttpError::None) {
        TakeReply(t, r, t.plain->status);
    } else if (t.plain && t.plain->error == HttpError::TooLarge) {
        r.error = HttpError::TooLarge;
        r.message = Log::Concat("the reply body is larger than the cap of ", t.def.maxBodyBytes, " bytes");
    } else if (t.plain) {
        r.error = t.plain->error;
        r.message = t.plain->message;
    } else if (code == CURLE_OK) {
        long status = 0;
        net::detail::Curl().curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        TakeReply(t, r, status);
    } else if (!t.origin.empty() && code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = HttpError::Redirect;
        r.message = "a redirect from https to http of a request that carries a key";
    } else if (!t.refusedRedirect.empty()) {
        r.error = HttpError::Redirect;
        r.message =
            "a redirect to " + t.refusedRedirect + " leaves the origin of a request that carries a key";
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = HttpError::TooLarge;
        r.message = Log::Concat("the reply body is larger than the cap of ", t.def.maxBodyBytes, " bytes");
    } else {
        r.error = code == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Network;
        r.message = Log::Concat(net::detail::Curl().curl_easy_strerror(code),
                                t.errorBuffer[0] != '\0' ? ": " : "", t.errorBuffer);
    }
    r.message = Secrets::RedactText(r.message);
    if (!t.def.logOutcome) return;

    std::string_view method = MethodName(t.def.method);
    switch (r.error) {
    case HttpError::None:
        Log::Info("HTTP ", method, " ", t.loggedUrl, " -> ", r.status, " (", r.body.size(), " bytes)");
        break;
    case HttpError::TooLarge:
    case HttpError::NotUtf8:
    case HttpError::Redirect:
        Log::Warning("HTTP ", method, " ", t.loggedUrl, " refused: ", r.message);
        break;
    case HttpError::Cancelled:
        Log::Info("HTTP ", method, " ", t.loggedUrl, " cancelled");
        break;
    default:
        Log::Warning("HTTP ", method, " ", t.loggedUrl, " failed (", HttpErrorName(r.error),
                     "): ", r.message);
        break;
    }
}

// The reply's Content-Encoding, lower case, without spaces; "" for none or "identity".
std::string ContentEncoding(const HttpHeaders& headers) {
    std::string encoding;
    for (const auto& [name, value] : headers)
        if (EqualsIgnoringCase(name, "Content-Encoding"))
            for (char ch : value)
                if (ch != ' ' && ch != '\t')
                    encoding += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return encoding == "identity" ? "" : encoding;
}

// Decides, once the bytes are in, whether the reply needs inflating; false when it is complete as is.
bool NeedsInflating(Transfer& t) {
    // An inflated transfer comes past here again in the Poll that finishes it, its
    // Content-Encoding header still in place. The flag stops it from being inflated a second time.
    if (std::exchange(t.encodingChecked, true)) return false;
    const std::string encoding = ContentEncoding(t.replyHeaders);
    if (encoding.empty() || t.received.empty()) return false;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") {
        t.decodeError = HttpError::Network;
        t.decodeMessage = "the reply uses the content encoding '" + encoding + "', which was not asked for";
        return false;
    }
    // A gzip member ends with its inflated size (modulo 2^32): reserving it up front spares the
    // growing body a copy of megabytes in the slice that crosses a power of two.
    std::size_t expected = 4 * t.received.size();
    // 18 bytes is the shortest gzip wrapping: a 10-byte header and an 8-byte trailer. The size is
    // little-endian, so the bytes 00 00 10 00 give 0x100000, or 1048576.
    if (encoding != "deflate" && t.received.size() >= 18) {
        const auto* tail = reinterpret_cast<const unsigned char*>(t.received.data() + t.received.size() - 4);
        expected = tail[0] | (tail[1] << 8) | (tail[2] << 16) | (static_cast<std::size_t>(tail[3]) << 24);
    }
    // The size is only a hint: the cap bounds the reservation, and InflateSome counts what really
    // comes out.
    t.decoded.reserve(std::min(expected, t.def.maxBodyBytes) + 1);
    t.inflater = std::make_unique<Inflater>();
    if (!t.inflater->Start(false)) {
        t.decodeError = HttpError::Network;
        t.decodeMessage = "zlib could not be initialised";
        t.inflater.reset();
        return false;
    }
    return true;
}

// Inflates up to `budget` bytes of output; true when the transfer is finished (inflated or failed).
bool InflateSome(Transfer& t, std::size_t& budget) {
    // All transfers of one Poll share `budget`. When it runs out, the stream and `consumed` keep
    // the position for the next Poll. A reply of 640 KiB that has the 256 KiB budget to itself
    // needs three Polls.
    Inflater& in = *t.inflater;
    // Destroys the inflater, so `in` dangles afterwards and the caller must return at once.
    auto fail = [&](HttpError error, std::string message) {
        t.decodeError = error;
        t.decodeMessage = std::move(message);
        t.inflater.reset();
        return true;
    };
    char out[16 * 1024];
    while (budget > 0) {
        in.z.next_in = reinterpret_cast<Bytef*>(t.received.data() + in.consumed);
        in.z.avail_in = static_cast<uInt>(std::min<std::size_t>(t.received.size() - in.consumed, 1u << 30));
        in.z.next_out = reinterpret_cast<Bytef*>(out);
        in.z.avail_out = static_cast<uInt>(std::min(sizeof out, budget));
        const uInt before = in.z.avail_in;
        const int code = inflate(&in.z, Z_NO_FLUSH);
        in.consumed += before - in.z.avail_in;
        const std::size_t produced = static_cast<std::size_t>(reinterpret_cast<char*>(in.z.next_out) - out);
        // A pass costs at least 1, so input that yields no output still uses up the budget and the
        // loop ends.
        budget -= std::min(budget, std::max<std::size_t>(produced, 1));
        // Retried only while no output exists, as nothing has to be taken back then. `triedRaw`
        // survives the restart and limits this to one retry.
        if (code == Z_DATA_ERROR && !in.triedRaw && t.decoded.empty() && produced == 0) {
            in.triedRaw = true; // perhaps raw deflate without the zlib wrapper
            if (!in.Start(true)) return fail(HttpError::Network, "zlib could not be initialised");
            continue;
        }
        if (code != Z_OK && code != Z_STREAM_END && !(code == Z_BUF_ERROR && produced > 0))
            return fail(HttpError::Network, "the reply's compressed body is damaged");
        if (t.decoded.size() + produced > t.def.maxBodyBytes) {
            t.overCap = true;
            return fail(HttpError::TooLarge, Log::Concat("the reply body is larger than the cap of ",
                                                         t.def.maxBodyBytes, " bytes"));
        }
        t.decoded.append(out, produced);
        if (code == Z_STREAM_END) {
            // From here the body looks as if it had come uncompressed, so Describe needs no
            // special case. The reply headers are untouched: a Content-Length still gives the
            // compressed size.
            t.received = std::move(t.decoded);
            t.inflater.reset();
            return true;
        }
        if (in.consumed >= t.received.size() && produced == 0)
            return fail(HttpError::Network, "the reply's compressed body ends too soon");
    }
    return false;
}

} // namespace

struct HttpClient::Impl {
    // Declared ahead of the queues so that it is destroyed after them: easy handles are cleaned up
    // before their multi handle.
    Multi multi;
    bool multiTried = false;

    // Opens libcurl and the multi handle with the first request; false when either cannot be had.
    bool Started() {
        // `multiTried` allows a single attempt; after a failure, later requests are refused
        // without another load. A non-null `multi` therefore also means the Curl() table is bound.
        if (!std::exchange(multiTried, true) && net::detail::LoadCurl()) {
            multi.reset(net::detail::Curl().curl_multi_init());
            if (!multi) Log::Error("HTTP: libcurl could not be initialised; every request will fail");
        }
        return multi != nullptr;
    }
    std::vector<std::unique_ptr<Transfer>> active;    // attached to `multi`
    std::vector<std::unique_ptr<Transfer>> inflating; // received whole, compressed; inflated a slice a Poll
    std::vector<std::unique_ptr<Transfer>> refused;   // never started; reported at the next Poll
    bool polling = false;

    ~Impl() {
        for (auto& t : active)
            if (t->easy) net::detail::Curl().curl_multi_remove_handle(multi.get(), t->easy.get());
    }

    // Hands a request to libcurl; false (with the reason set) when it cannot be started.
    bool StartCurl(Transfer& t) {
        if (!Started())
            t.earlyMessage = "libcurl is not available";
        else {
            t.easy.reset(net::detail::Curl().curl_easy_init());
            if (!t.easy || !Configure(t))
                t.earlyMessage = "libcurl refused the request";
            else if (net::detail::Curl().curl_multi_add_handle(multi.get(), t.easy.get()) != CURLM_OK)
                t.earlyMessage = "libcurl could not start the request";
        }
        return t.earlyMessage.empty();
    }
};

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "none";
    case HttpError::Network:
        return "network";
    case HttpError::Timeout:
        return "timeout";
    case HttpError::TooLarge:
        return "too large";
    case HttpError::NotUtf8:
        return "not UTF-8";
    case HttpError::Cancelled:
        return "cancelled";
    case HttpError::InvalidRequest:
        return "invalid request";
    case HttpError::Redirect:
        return "redirect refused";
    }
    return "unknown";
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoringCase(key, name)) return value;
    return {};
}

bool HttpRequest::Done() const {
    // A default-constructed handle counts as done, so a routine waiting on it does not hang.
    return !state_ || state_->done;
}

const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse none{HttpError::InvalidRequest, 0, {}, {}, "no request"};
    return state_ ? state_->response : none;
}

void HttpRequest::Cancel() {
    if (state_ && !state_->done) state_->cancelRequested = true;
}

WaitUntil HttpRequest::Wait() const {
    return WaitUntil{[state = state_] { return !state || state->done; }};
}

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

void HttpClient::PreloadLibraries() {
    net::detail::PreloadCurl();
}

bool HttpClient::NeedsLibraries(std::string_view url) {
    return !net::detail::PlainHttpApplies(url);
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Send(HttpRequestDef def, HttpCallback onDone) {
    auto t = std::make_unique<Transfer>();
    for (const auto& [name, value] : def.headers)
        if (Secrets::IsSecretName(name)) Secrets::AddSecretValue(value);
    t->loggedUrl = Secrets::RedactUrl(def.url);
    if (CarriesKey(def)) t->origin = OriginOf(def.url);
    t->def = std::move(def);
    t->deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(std::max(t->def.timeoutSeconds, 0.001)));
    t->state = std::make_shared<HttpRequest::State>();
    t->callback = std::move(onDone);
    HttpRequest handle(t->state);

    bool headersSafe = std::all_of(t->def.headers.begin(), t->def.headers.end(), [](const auto& header) {
        return IsSafeHeaderText(header.first) && IsSafeHeaderText(header.second);
    });
    if (!IsHttpUrl(t->def.url))
        t->earlyMessage = "only http and https addresses are fetched";
    else if (!headersSafe)
        t->earlyMessage = "a header name or value contains a line break";
    else if (net::detail::PlainHttpApplies(t->def.url))
        StartPlain(*t);
    else
        impl_->StartCurl(*t);
    if (!t->earlyMessage.empty()) {
        t->earlyError = HttpError::InvalidRequest;
        impl_->refused.push_back(std::move(t));
    } else
        impl_->active.push_back(std::move(t));
    return handle;
}

HttpRequest HttpClient::Get(std::string url, HttpCallback onDone) {
    HttpRequestDef def;
    def.url = std::move(url);
    return Send(std::move(def), std::move(onDone));
}

HttpRequest HttpClient::Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone) {
    // No Content-Type is added; unless `headers` carries one, curl sends its default for form
    // data.
    HttpRequestDef def;
    def.method = HttpMethod::Post;
    def.url = std::move(url);
    def.body = std::move(body);
    def.headers = std::move(headers);
    return Send(std::move(def), std::move(onDone));
}

void HttpClient::Poll() {
    Impl& s = *impl_;
    if (s.polling) return; // a callback that polls must not re-enter
    s.polling = true;
    struct Finished {
        std::unique_ptr<Transfer> transfer;
        CURLcode code;
        bool cancelled;
    };
    std::vector<Finished> finished;
    for (auto& t : s.refused)
        finished.push_back({std::move(t), CURLE_OK, false});
    s.refused.clear();

    auto detach = [&](auto matches, CURLcode code, bool cancelled) {
        auto it = std::find_if(s.active.begin(), s.active.end(), matches);
        if (it == s.active.end()) return;
        if ((*it)->easy) net::detail::Curl().curl_multi_remove_handle(s.multi.get(), (*it)->easy.get());
        finished.push_back({std::move(*it), code, cancelled});
        s.active.erase(it);
    };
    auto byEasy = [](CURL* easy) { return [easy](const auto& t) { return t->easy.get() == easy; }; };
    auto byTransfer = [](Transfer* which) { return [which](const auto& t) { return t.get() == which; }; };
    std::vector<Transfer*> cancelled;
    for (const auto& t : s.active)
        if (t->state->cancelRequested) cancelled.push_back(t.get());
    for (Transfer* t : cancelled)
        detach(byTransfer(t), CURLE_OK, true);

    // Plain http moves on; a redirect to https goes on in libcurl, on what is left of the time-out.
    std::vector<Transfer*> ended;
    for (const auto& t : s.active) {
        if (!t->plain) continue;
        const net::detail::PlainEnd end = t->plain->Step();
        if (end == net::detail::PlainEnd::Running) continue;
        if (end == net::detail::PlainEnd::ToHttps) {
            HandOverToCurl(*t);
            if (s.StartCurl(*t)) continue;
            t->earlyError = HttpError::InvalidRequest;
        } else if (end == net::detail::PlainEnd::Reply) {
            t->received = std::move(t->plain->body);
            t->replyHeaders = std::move(t->plain->headers);
        }
        ended.push_back(t.get());
    }
    for (Transfer* t : ended)
        detach(byTransfer(t), CURLE_OK, false);
    std::erase_if(s.inflating, [&](std::unique_ptr<Transfer>& t) {
        if (!t->state->cancelRequested) return false;
        finished.push_back({std::move(t), CURLE_OK, true});
        return true;
    });

    // Inflate what arrived in earlier Polls first: their turn came before the new arrivals'.
    std::size_t budget = kInflateBytesPerPoll;
    std::erase_if(s.inflating, [&](std::unique_ptr<Transfer>& t) {
        if (budget == 0 || !InflateSome(*t, budget)) return false;
        finished.push_back({std::move(t), CURLE_OK, false});
        return true;
    });

    if (s.multi && !s.active.empty()) {
        int running = 0;
        net::detail::Curl().curl_multi_perform(s.multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = net::detail::Curl().curl_multi_info_read(s.multi.get(), &queued))
            if (message->msg == CURLMSG_DONE)
                detach(byEasy(message->easy_handle), message->data.result, false);
    }
    // Replies that just arrived compressed wait for the next Polls' slices.
    std::erase_if(finished, [&](Finished& f) {
        if (f.cancelled || f.code != CURLE_OK || f.transfer->earlyError != HttpError::None ||
            (f.transfer->plain && f.transfer->plain->error != HttpError::None) ||
            !NeedsInflating(*f.transfer))
            return false;
        s.inflating.push_back(std::move(f.transfer));
        return true;
    });

    // Every outcome is in place before the first callback runs, so callbacks may start new requests.
    for (Finished& f : finished) {
        Describe(*f.transfer, f.transfer->state->response, f.code, f.cancelled);
        f.transfer->state->done = true;
    }
    s.polling = false;
    for (Finished& f : finished)
        if (f.transfer->callback) f.transfer->callback(f.transfer->state->response);
}

std::size_t HttpClient::ActiveCount() const {
    // Transfers already taken out by the running Poll are in none of the queues, so a callback no
    // longer counts its own request.
    return impl_->active.size() + impl_->refused.size() + impl_->inflating.size();
}

void HttpClient::CancelAll() {
    for (const auto& t : impl_->active)
        t->state->cancelRequested = true;
    for (const auto& t : impl_->inflating)
        t->state->cancelRequested = true;
}

} // namespace engine
