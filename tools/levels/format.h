#pragma once
// The checker's one way of writing a rule or a table cell: printf-style, into a string.

#include <cstdio>
#include <string>

namespace levels {

/// `format` filled in with `args`, as snprintf does (a rule's text fits a line; longer text is cut).
template <class... Args> std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace levels
