// inkguard-services: the local stand-in for the game's online services.
//
//   inkguard-services [--data-dir DIR] [--database URL] [--port N] [--host ADDRESS] [--keep-days N]
//                     [--more-games-dir DIR] [--log]
//   inkguard-services [--data-dir DIR] [--database URL] config set [--player ID] KEY VALUE
//   inkguard-services [--data-dir DIR] [--database URL] config unset [--player ID] KEY
//   inkguard-services [--data-dir DIR] [--database URL] config show [--player ID]
//   inkguard-services [--data-dir DIR] [--database URL] more-games set FILE | unset
//
// --database takes sqlite:PATH (default: services.sqlite in the data directory) or postgresql://…; any
// number of servers may share one PostgreSQL database. The keys it accepts are the build's (the ConfigSDK
// asset), or INKGUARD_SERVICES_ACCESS_KEY and INKGUARD_SERVICES_REPORT_KEY from the environment. Port 0
// takes any free port; the port in use is printed as "listening on http://HOST:PORT".

#include "engine/net/utf8.h"
#include "services/config_sdk.h"
#include "tools/services_server/config_values.h"
#include "tools/services_server/services_server.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using services::ConfigSdk;

namespace {

// Shared by the signal handler, the watcher thread and main; once true it is never reset.
std::atomic<bool> gStop{false};

// Only a flag in the handler: stopping the server is not safe inside a signal handler.
extern "C" void OnSignal(int) {
    gStop = true;
}

// A variable that is set but empty is passed over like an unset one. With neither variable the
// folder is relative to the current directory, so the data then depends on where the program is
// started.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "inkguard-services";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/inkguard-services";
    return "inkguard-services-data";
}

int Usage(const char* problem) {
    std::fprintf(
        stderr,
        "inkguard-services: %s\n\n"
        "usage: inkguard-services [--data-dir DIR] [--database URL] [--port N] [--host ADDRESS]\n"
        "                         [--keep-days N] [--more-games-dir DIR] [--log]\n"
        "       inkguard-services [--data-dir DIR] [--database URL] config set [--player ID] KEY VALUE\n"
        "       inkguard-services [--data-dir DIR] [--database URL] config unset [--player ID] KEY\n"
        "       inkguard-services [--data-dir DIR] [--database URL] config show [--player ID]\n"
        "       inkguard-services [--data-dir DIR] [--database URL] more-games set FILE | unset\n"
        "--database: sqlite:PATH (default: services.sqlite in the data directory) or postgresql://...\n",
        problem);
    return 2;
}

// An empty variable counts as unset, so it cannot blank out a key.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "inkguard-services: %s\n", error.c_str());
    return 1;
}

std::unique_ptr<services::server::ServerStore> OpenStore(const services::server::ServerDef& def,
                                                         std::string& error) {
    return services::server::ServerStore::Open(
        services::server::StoreDef{.url = def.database, .dataDir = def.dataDir, .keepDays = def.keepDays},
        error);
}

int ConfigCommand(const services::server::ServerDef& def, std::vector<std::string> args) {
    using services::server::Printable;
    std::string player = services::server::ServerStore::kEveryone;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--player") {
            player = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    if (!engine::IsValidUtf8(player)) return Fail("the player id '" + Printable(player) + "' is not UTF-8");
    std::string error;
    auto store = OpenStore(def, error);
    if (!store) return Fail(error);
    if (args.size() == 3 && args[0] == "set") {
        auto value = services::server::OverrideFromText(args[1], args[2], error);
        if (!value || !store->SetOverride(player, args[1], *value, error)) return Fail(error);
        std::printf("%s = %s (%s)\n", args[1].c_str(), value->c_str(),
                    player == "*" ? "every player" : ("player " + player).c_str());
        return 0;
    }
    if (args.size() == 2 && args[0] == "unset") {
        if (!store->RemoveOverride(player, args[1], error)) return Fail(error);
        return 0;
    }
    if (args.size() == 1 && args[0] == "show") {
        // A stored row the game would not take is named on stderr and left out; the rest still shows.
        std::vector<std::string> skipped;
        engine::Json shown{{"data", services::server::ServicesServer::ConfigFor(*store, player, &skipped)}};
        engine::Json overrides = engine::Json::object();
        for (const auto& [key, value] :
             store->Overrides(player).value_or(decltype(store->Overrides(player))::value_type{})) {
            std::string why;
            if (auto checked = services::server::CheckStoredOverride(key, value, why))
                overrides[key] = *checked;
        }
        shown["overrides"] = overrides;
        if (player == "*") {
            engine::Json players = engine::Json::array();
            for (const std::string& id : store->Players())
                if (engine::IsValidUtf8(id))
                    players.push_back(id);
                else
                    skipped.push_back("player '" + Printable(id) + "': the player id is not UTF-8");
            shown["players"] = players;
        }
        for (const std::string& line : skipped)
            std::fprintf(stderr, "inkguard-services: skipped a stored override: %s\n", line.c_str());
        std::printf("%s\n", shown.dump(2).c_str());
        return 0;
    }
    return Usage("config takes: set KEY VALUE, unset KEY or show");
}

int MoreGamesCommand(const services::server::ServerDef& def, const std::vector<std::string>& args) {
    std::string error;
    std::optional<std::string> list;
    if (args.size() == 2 && args[0] == "set") {
        std::ifstream in(args[1], std::ios::binary);
        if (!in) return Fail("cannot read " + args[1]);
        std::ostringstream text;
        text << in.rdbuf();
        list = text.str();
    } else if (args.size() != 1 || args[0] != "unset")
        return Usage("more-games takes: set FILE or unset");
    auto store = OpenStore(def, error);
    if (!store || !store->SetMoreGamesList(list, error)) return Fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    services::server::ServerDef def;
    def.dataDir = DefaultDataDir();
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue)
            def.dataDir = argv[++i];
        else if (arg == "--database" && hasValue)
            def.database = argv[++i];
        else if (arg == "--more-games-dir" && hasValue)
            def.moreGamesDir = argv[++i];
        else if (arg == "--keep-days" && hasValue) {
            char* end = nullptr;
            long days = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || days < 1 || days > 36500) return Usage("--keep-days takes 1..36500");
            def.keepDays = static_cast<int>(days);
        } else if (arg == "--host" && hasValue)
            def.host = argv[++i];
        else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage("--port takes 0..65535");
            def.port = static_cast<int>(port);
        } else if (arg == "--log")
            def.logRequests = true;
        else if (arg == "--help")
            return Usage("the local online services"), 0;
        else if (!rest.empty() || arg == "config" || arg == "more-games")
            rest.push_back(arg);
        else
            return Usage(("unknown argument '" + arg + "'").c_str());
    }
    if (!rest.empty() && rest[0] == "config") return ConfigCommand(def, {rest.begin() + 1, rest.end()});
    if (!rest.empty()) return MoreGamesCommand(def, {rest.begin() + 1, rest.end()});

    def.accessKey = EnvOr("INKGUARD_SERVICES_ACCESS_KEY", ConfigSdk::endpoints().accessKey);
    def.reportKey = EnvOr("INKGUARD_SERVICES_REPORT_KEY", ConfigSdk::reportConfigs());
    // Idle and slow connections are held open by the thousand: allow as many descriptors as the system does.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    services::server::ServicesServer server(def);
    std::string error;
    if (!server.Bind(error)) return Fail(error);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::thread watcher([&server] {
        while (!gStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Stop();
    });
    std::printf("listening on http://%s:%d\n", def.host.c_str(), server.Port());
    std::fflush(stdout);
    server.Listen();
    gStop = true;
    watcher.join();
    return 0;
}
