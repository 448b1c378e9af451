// inkguard-services: the local stand-in for the game's online services.
//
//   inkguard-services [--data-dir DIR] [--port N] [--host ADDRESS] [--log]
//   inkguard-services [--data-dir DIR] config set [--player ID] KEY VALUE
//   inkguard-services [--data-dir DIR] config unset [--player ID] KEY
//   inkguard-services [--data-dir DIR] config show [--player ID]
//
// The keys it accepts are the build's (the ConfigSDK asset), or INKGUARD_SERVICES_ACCESS_KEY and
// INKGUARD_SERVICES_REPORT_KEY from the environment. Port 0 takes any free port; the port in use is
// printed as "listening on http://HOST:PORT".

#include "services/config_sdk.h"
#include "services/data_remote.h"
#include "tools/services_server/services_server.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using services::ConfigSdk;
using services::DataRemote;

namespace {

std::atomic<bool> gStop{false};

// Only a flag in the handler: stopping the server is not safe inside a signal handler.
extern "C" void OnSignal(int) {
    gStop = true;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "inkguard-services";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/inkguard-services";
    return "inkguard-services-data";
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "inkguard-services: %s\n\n"
                 "usage: inkguard-services [--data-dir DIR] [--port N] [--host ADDRESS] [--log]\n"
                 "       inkguard-services [--data-dir DIR] config set [--player ID] KEY VALUE\n"
                 "       inkguard-services [--data-dir DIR] config unset [--player ID] KEY\n"
                 "       inkguard-services [--data-dir DIR] config show [--player ID]\n",
                 problem);
    return 2;
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// A command-line value as the JSON value of a remote-configuration key, checked against its type.
std::optional<std::string> ConfigValue(const std::string& key, const std::string& text, std::string& error) {
    std::string_view kind = DataRemote::FieldKind(key);
    if (kind.empty()) {
        error = "unknown key '" + key + "'";
        return std::nullopt;
    }
    if (kind == "text") return engine::Json(text).dump();
    engine::Json value = engine::Json::parse(text, nullptr, false);
    bool fits = kind == "bool"  ? value.is_boolean()
                : kind == "int" ? value.is_number_integer()
                                : value.is_number();
    if (value.is_discarded() || !fits) {
        error = "'" + text + "' is not a " + std::string(kind == "int" ? "whole number" : kind) + " (" + key +
                ")";
        return std::nullopt;
    }
    return value.dump();
}

int ConfigCommand(const std::filesystem::path& dataDir, std::vector<std::string> args) {
    std::string player = services::server::ServerStore::kEveryone;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--player") {
            player = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    std::string error;
    auto store = services::server::ServerStore::Open(dataDir, error);
    if (!store) return std::fprintf(stderr, "inkguard-services: %s\n", error.c_str()), 1;
    if (args.size() == 3 && args[0] == "set") {
        auto value = ConfigValue(args[1], args[2], error);
        if (!value || !store->SetOverride(player, args[1], *value, error))
            return std::fprintf(stderr, "inkguard-services: %s\n", error.c_str()), 1;
        std::printf("%s = %s (%s)\n", args[1].c_str(), value->c_str(),
                    player == "*" ? "every player" : ("player " + player).c_str());
        return 0;
    }
    if (args.size() == 2 && args[0] == "unset") {
        if (!store->RemoveOverride(player, args[1], error))
            return std::fprintf(stderr, "inkguard-services: %s\n", error.c_str()), 1;
        return 0;
    }
    if (args.size() == 1 && args[0] == "show") {
        engine::Json shown{{"data", services::server::ServicesServer::ConfigFor(*store, player)}};
        engine::Json overrides = engine::Json::object();
        for (const auto& [key, value] : store->Overrides(player))
            overrides[key] = engine::Json::parse(value, nullptr, false);
        shown["overrides"] = overrides;
        if (player == "*") shown["players"] = store->Players();
        std::printf("%s\n", shown.dump(2).c_str());
        return 0;
    }
    return Usage("config takes: set KEY VALUE, unset KEY or show");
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
        else if (arg == "--host" && hasValue)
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
        else if (!rest.empty() || arg == "config")
            rest.push_back(arg);
        else
            return Usage(("unknown argument '" + arg + "'").c_str());
    }
    if (!rest.empty()) return ConfigCommand(def.dataDir, {rest.begin() + 1, rest.end()});

    def.accessKey = EnvOr("INKGUARD_SERVICES_ACCESS_KEY", ConfigSdk::endpoints().accessKey);
    def.reportKey = EnvOr("INKGUARD_SERVICES_REPORT_KEY", ConfigSdk::reportConfigs());
    services::server::ServicesServer server(def);
    std::string error;
    if (!server.Bind(error)) return std::fprintf(stderr, "inkguard-services: %s\n", error.c_str()), 1;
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
