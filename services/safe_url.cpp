/*
 * Checks addresses and passes a refused one through redaction before it reaches the log.
 */
#include "services/safe_url.h"

#include "engine/core/log.h"
#include "engine/net/secrets.h"
#include "engine/net/url_text.h"

namespace SafeUrl {

bool IsUsable(std::string_view url, std::string_view what) {
    if (engine::IsHttpUrl(url)) return true;
    // An empty address is refused too, but without a log line.
    if (!url.empty())
        engine::Log::Warning(what, ": refused a non-http(s) address '", engine::Secrets::RedactUrl(url), "'");
    return false;
}

} // namespace SafeUrl
