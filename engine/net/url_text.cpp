/*
 * Compares text without regard to case and uses that to recognise web addresses by their scheme.
 */
#include "engine/net/url_text.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsHttpUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() && EqualsIgnoringCase(url.substr(0, prefix.size()), prefix);
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace engine
