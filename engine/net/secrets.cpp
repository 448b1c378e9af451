/*
 * Masks secrets in URLs, headers and free text for logging. All functions share one process-wide
 * state: names, which decide by header name or query key, and values, which are searched for
 * literally. RedactUrl masks the password and the query by position and name, then passes its
 * result through RedactText, as RedactHeader does with a value whose name is not secret. A
 * remembered value is therefore masked only in text redacted after it was added.
 */
#include "engine/net/secrets.h"

#include "engine/net/url_text.h"

#include <algorithm>

namespace engine::Secrets {
namespace {

// names may hold duplicates, which do no harm; values holds neither empty strings nor duplicates
// and runs from longest to shortest.
struct State {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

State& GetState() {
    static State state;
    return state;
}

// -1 marks a character that is not a hex digit; PercentDecode then leaves the malformed escape as
// it stands.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Query keys may arrive percent-encoded ("api%5Fkey"); the secret list names them decoded.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            // For %5F this is 5 * 16 + 15 = 95, an underscore.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else
            out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

std::string RedactQuery(std::string_view query) {
    std::string out;
    std::size_t start = 0;
    // For "a=1&key=5", 9 characters long, start goes 0, 4, 10 and the result is "a=1&key=***".
    while (start <= query.size()) {
        std::size_t end = std::min(query.find('&', start), query.size());
        std::string_view pair = query.substr(start, end - start);
        std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsSecretName(PercentDecode(pair.substr(0, equals)))) {
            out.append(pair.substr(0, equals + 1)).append("***");
        } else
            out.append(pair);
        if (end < query.size()) out.push_back('&');
        start = end + 1;
    }
    return out;
}

} // namespace

void SetSecretNames(std::vector<std::string> names) {
    // Replaces the whole list, names from AddSecretName included; the built-in names are
    // unaffected.
    GetState().names = std::move(names);
}

void AddSecretName(std::string name) {
    GetState().names.push_back(std::move(name));
}

bool IsSecretName(std::string_view name) {
    // Always secret: the credentials of HTTP itself, and the names our services read keys under (the
    // "access-key" header, the "key" and "apikey" query parameters), so that no caller has to remember.
    static constexpr std::string_view kBuiltIn[] = {"Authorization", "Proxy-Authorization", "access-key",
                                                    "key", "apikey"};
    if (std::any_of(std::begin(kBuiltIn), std::end(kBuiltIn),
                    [&](std::string_view n) { return EqualsIgnoringCase(n, name); }))
        return true;
    const auto& names = GetState().names;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return EqualsIgnoringCase(n, name); });
}

void AddSecretValue(std::string value) {
    auto& values = GetState().values;
    // An empty value would match at every position and keep RedactText inserting "***" without
    // end.
    if (value.empty() || std::find(values.begin(), values.end(), value) != values.end()) return;
    values.push_back(std::move(value));
    // Longer values first, so that a value containing another one is masked whole.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string RedactUrl(std::string_view url) {
    std::string out;
    std::size_t authority = url.find("://");
    std::size_t pathStart = 0;
    if (authority != std::string_view::npos) {
        authority += 3;
        pathStart = std::min(url.find_first_of("/?#", authority), url.size());
        std::string_view hostPart = url.substr(authority, pathStart - authority);
        // The last '@' ends the credentials, so a password containing '@' is masked whole. The
        // first ':' counts only before that '@'; in "user@host:80" it introduces a port.
        std::size_t at = hostPart.rfind('@');
        std::size_t colon = at == std::string_view::npos ? std::string_view::npos : hostPart.find(':');
        out.append(url.substr(0, authority));
        if (colon != std::string_view::npos && colon < at)
            out.append(hostPart.substr(0, colon + 1)).append("***").append(hostPart.substr(at));
        else
            out.append(hostPart);
    }
    std::size_t question = url.find('?', pathStart);
    // A '?' after the '#' belongs to the fragment, so no query is split off there.
    std::size_t hash = std::min(url.find('#', pathStart), url.size());
    if (question == std::string_view::npos || question > hash) {
        out.append(url.substr(pathStart));
    } else {
        out.append(url.substr(pathStart, question + 1 - pathStart));
        out.append(RedactQuery(url.substr(question + 1, hash - question - 1)));
        out.append(url.substr(hash));
    }
    return RedactText(out);
}

std::string RedactHeader(std::string_view name, std::string_view value) {
    std::string out(name);
    out.append(": ");
    out.append(IsSecretName(name) ? std::string("***") : RedactText(value));
    return out;
}

std::string RedactText(std::string_view text) {
    std::string out(text);
    for (const std::string& value : GetState().values) {
        // Searching resumes after the three inserted characters, so a value made of asterisks
        // cannot match its own mask forever.
        for (std::size_t at = out.find(value); at != std::string::npos; at = out.find(value, at + 3))
            out.replace(at, value.size(), "***");
    }
    return out;
}

} // namespace engine::Secrets
