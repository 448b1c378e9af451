/*
 * Both calls pass the address to Device::OpenUrl and return its result; RequestReview logs a line
 * first.
 */
#include "engine/sdk/store_review.h"

#include "engine/core/log.h"
#include "engine/device/open_url.h"

namespace engine::sdk::StoreReview {

bool OpenStorePage(std::string_view url) {
    return Device::OpenUrl(url);
}

bool RequestReview(std::string_view url) {
    Log::Info("In-app review requested");
    return Device::OpenUrl(url);
}

} // namespace engine::sdk::StoreReview
