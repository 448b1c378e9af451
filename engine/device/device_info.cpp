/*
 * Gathers facts about the install, the build and the machine from the data directory, build
 * settings, environment variables and system files. InstallId is the one function that stores
 * something: it reads or creates an identifier file and caches the result per directory. The
 * locale and time zone lookups go through their sources in a fixed order and end in a neutral
 * value when none fits, so callers get a usable string in every case.
 */
#include "engine/device/device_info.h"

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"

#include <sys/utsname.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

namespace engine::Device {
namespace {

// Accepts digits with at most one dot, which needs digits on both sides: "12" and "1.0" pass,
// while "1.", ".5" and "1.0.2" fail. It is constexpr so that the static_assert below can run it
// during the build.
constexpr bool IsSingleDecimalNumber(std::string_view text) {
    std::size_t digitsBefore = 0, dots = 0, digitsAfter = 0;
    for (char c : text) {
        if (c == '.')
            ++dots;
        else if (c >= '0' && c <= '9')
            (dots == 0 ? digitsBefore : digitsAfter)++;
        else
            return false;
    }
    return digitsBefore > 0 && dots <= 1 && (dots == 0 || digitsAfter > 0);
}
// Stores and remote configuration compare the version as a number, so it must stay one.
static_assert(IsSingleDecimalNumber(INK_APP_VERSION),
              "INK_APP_VERSION must be a single decimal number like 1.0");

constexpr std::string_view kInstallIdFile = "install_id";

// Checks the shape only: 36 characters, dashes at 8, 13, 18 and 23, and hex digits of either case
// elsewhere. The version and variant digits are not looked at.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string MakeUuid() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(entropy());
    // The masks keep the random low bits and fix the high ones: 0xA7 becomes 0x47 here, so the
    // third group starts with 4, and 0xFF becomes 0xBF on the next line.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

// Writes through a temporary file and a rename, so a crash never leaves half an identifier.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << text << '\n';
        // Write errors such as a full disk show up here; without this check the rename would put a
        // short file in place of the old one.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// A missing or unreadable file gives an empty string, the same as an empty first line.
std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

// The file is read again only when the data directory changes. A new identifier is cached even if
// it could not be stored, so the answer stays the same for as long as the directory does.
std::string InstallId() {
    // Kept per data directory: tests and `--data-dir` runs each get their own install.
    static std::filesystem::path cachedDir;
    static std::string cachedId;
    std::filesystem::path dir = DataDir::Get();
    if (!cachedId.empty() && dir == cachedDir) return cachedId;
    std::filesystem::path file = dir / kInstallIdFile;
    std::string id = ReadFirstLine(file);
    if (!IsUuid(id)) {
        // An empty result is the normal first run, so only text that is not a UUID earns a
        // warning.
        if (!id.empty())
            Log::Warning("Install identifier in ", file.string(), " is not a UUID; making a new one");
        id = MakeUuid();
        if (!WriteWhole(file, id)) Log::Error("Cannot store the install identifier in ", file.string());
    }
    cachedDir = dir;
    cachedId = id;
    return id;
}

std::string AppId() {
    return INK_APP_ID;
}

std::string AppVersion() {
    return INK_APP_VERSION;
}

std::string Platform() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return name.sysname;
}

// The first variable that is not empty decides. If it names no region, as with "C", the result is
// "ZZ" and the later variables are not tried.
std::string Region() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        // "de_DE.UTF-8@euro": the region is the two letters after the underscore.
        std::string_view locale(value);
        std::size_t underscore = locale.find('_');
        // Two characters must follow the underscore: "de_D" has it at 2 and a length of 4, and 5 >
        // 4 gives "ZZ".
        if (underscore == std::string_view::npos || underscore + 3 > locale.size()) return "ZZ";
        std::string region(locale.substr(underscore + 1, 2));
        bool letters = std::isalpha(static_cast<unsigned char>(region[0])) &&
                       std::isalpha(static_cast<unsigned char>(region[1]));
        std::size_t after = underscore + 3;
        // Only the end of the text, a dot or an at sign may follow the two letters, so "en_USA"
        // gives "ZZ" and is not cut down to "US".
        if (!letters || (after < locale.size() && locale[after] != '.' && locale[after] != '@')) return "ZZ";
        for (char& c : region)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return region;
    }
    return "ZZ";
}

// Asks TZ first, then /etc/timezone, then the link behind /etc/localtime, and returns the first
// name found.
std::string TimeZoneName() {
    auto fromZoneinfoPath = [](std::string_view path) -> std::string {
        std::size_t at = path.find("zoneinfo/");
        // Skips the 9 characters of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" gives
        // "Europe/Berlin".
        return at == std::string_view::npos ? std::string() : std::string(path.substr(at + 9));
    };
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string_view name(tz);
        if (name.front() == ':') name.remove_prefix(1);
        if (name.front() == '/') {
            std::string zone = fromZoneinfoPath(name);
            // A path outside a zoneinfo tree carries no zone name, so the system files are asked
            // next.
            if (!zone.empty()) return zone;
        } else if (!name.empty())
            return std::string(name);
    }
    std::string fromFile = ReadFirstLine("/etc/timezone");
    if (!fromFile.empty()) return fromFile;
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        std::string zone = fromZoneinfoPath(target.string());
        if (!zone.empty()) return zone;
    }
    return "UTC";
}

// The offset is the one in force now, daylight saving included: Berlin gives 3600 in winter and
// 7200 in summer.
long UtcOffsetSeconds() {
    tzset(); // localtime_r alone does not notice a changed TZ
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

} // namespace engine::Device
