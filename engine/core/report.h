#pragma once
// The automation report: a JSON object written at exit. Each system adds the keys it owns through a
// provider; a key whose system is not running is simply absent.

#include "engine/core/fields.h"

#include <functional>
#include <string>

namespace engine::Report {

/// Adds (or replaces) the provider of one key.
void SetProvider(const std::string& key, std::function<Json()> provider);
/// Removes a key's provider.
void RemoveProvider(const std::string& key);
/// Builds the report from every provider.
Json Build();
/// Writes the report to a file atomically (never over anything but a regular file); false (with an
/// error log) on failure.
bool WriteTo(const std::string& file);
/// The report's text: `report` as indented JSON, every byte that is not UTF-8 written as "\xHH".
std::string ToText(Json report);
/// Rewrites the texts and keys of `value` with every byte that is not UTF-8 as the text "\xHH".
void EscapeInvalidUtf8(Json& value);

} // namespace engine::Report
