#pragma once
// Opening a web address in the user's browser (store pages, promoted games). The address goes to the
// opener program as one argument of its own, never through a shell, and only http(s) addresses go.

#include <string>
#include <string_view>

namespace engine::Device {

/// Opens an http or https address with the opener; false (and a log line) for any other address.
bool OpenUrl(std::string_view url);
/// The program that opens addresses ("xdg-open" by default, looked up on PATH); empty only logs them.
void SetUrlOpener(std::string program);

} // namespace engine::Device
