#pragma once
// The store and in-app review stand-in: both open the configured http(s) address with the platform's
// opener (one argument, never a shell). Headless runs only log the address.

#include <string_view>

namespace engine::sdk::StoreReview {

/// Opens the game's store page; false (and a log line) for anything but an http(s) address.
bool OpenStorePage(std::string_view url);
/// Asks for an in-app review; the stand-in opens the review address the same way.
bool RequestReview(std::string_view url);

} // namespace engine::sdk::StoreReview
