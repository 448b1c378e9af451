#pragma once
// Who and where the game runs: the per-install identifier, the build's application identifier and
// version, and the platform, region and time zone of the machine.

#include <string>

namespace engine::Device {

/// The per-install identifier: a random UUID made on first use and kept in the data directory.
std::string InstallId();
/// The application identifier (build setting INK_APP_ID).
std::string AppId();
/// The version text (build setting INK_APP_VERSION), always a single decimal number such as "1.0".
std::string AppVersion();
/// The operating system's name, e.g. "Linux".
std::string Platform();
/// The two-letter region of the user's locale, e.g. "DE"; "ZZ" (unknown region) when the locale names none.
std::string Region();
/// The name of the local time zone, e.g. "Europe/Berlin"; "UTC" when the system names none.
std::string TimeZoneName();
/// The local time zone's current offset from UTC, in seconds (east positive).
long UtcOffsetSeconds();

} // namespace engine::Device
