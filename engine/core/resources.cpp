/*
 * Turns an asset type and a path into a loaded, shared object. A synchronous load checks the
 * cache, resolves the path to a file under the roots, runs the loader registered for the type and
 * caches a successful result. Asynchronous requests wait in a queue that Poll advances until it
 * makes that same synchronous call. Roots, loaders, cache and queue live in one State reached
 * through GetState, which adds the text and prefab loaders on first use. No lock guards that
 * state, so callers must not use it from several threads at once.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine {

// Poll writes a request's private fields through this friend. Finish also accepts a null asset:
// the request then reads as done, at progress 1, with nothing to return.
struct ResourceRequestAccess {
    static void Finish(ResourceRequest& r, std::shared_ptr<Asset> asset) {
        r.asset_ = std::move(asset);
        r.progress_ = 1;
        r.done_ = true;
    }
    static void SetProgress(ResourceRequest& r, float p) { r.progress_ = p; }
};

namespace Resources {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Loader load;
};

struct Pending {
    std::shared_ptr<ResourceRequest> request;
    std::string path;
    const std::type_info* type;
    int stage = 0;
};

struct State {
    std::vector<std::string> roots;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // The key includes the type, so one path loaded as TextAsset and as Prefab gives two separate
    // entries.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
    std::vector<Pending> pending;
    bool builtinsRegistered = false;
};

// Keeps the order, which is the search order, and drops empty items: "a::b:" yields a and b.
std::vector<std::string> SplitRoots(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ':'))
        if (!item.empty()) out.push_back(item);
    return out;
}

void RegisterBuiltins(State& s);

State& GetState() {
    // Never destroyed: freeing every cached document one by one as the process ends took milliseconds
    // of every run's exit, and nothing in the cache has anything left to say then.
    static State& s = *[] {
        auto* st = new State;
        st->roots = SplitRoots(INK_ASSET_ROOTS);
        return st;
    }();
    // Built-ins go in before any caller sees the state, so a later RegisterLoader for the same
    // type replaces the built-in entry.
    if (!s.builtinsRegistered) {
        s.builtinsRegistered = true;
        RegisterBuiltins(s);
    }
    return s;
}

void RegisterBuiltins(State& s) {
    s.loaders[std::type_index(typeid(TextAsset))] = {
        {"", ".txt", ".json", ".jsonl"},
        [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
            auto text = ReadFile(file);
            if (!text) return nullptr;
            auto asset = std::make_shared<TextAsset>();
            asset->text = std::move(*text);
            return asset;
        }};
    s.loaders[std::type_index(typeid(Prefab))] = {
        {".json", ""}, [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
            auto text = ReadFile(file);
            if (!text) {
                Log::Error(file, ": cannot be read");
                return nullptr;
            }
            // With exceptions turned off, a syntax error comes back as a discarded value, tested
            // next.
            Json doc = Json::parse(*text, nullptr, false);
            if (doc.is_discarded()) {
                Log::Error(file, ": /: not valid JSON");
                return nullptr;
            }
            auto asset = std::make_shared<Prefab>();
            asset->document = std::move(doc);
            return asset;
        }};
}

bool SafePath(std::string_view path) {
    // Resource paths are authored, but keep them inside the asset roots all the same.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p(path);
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

} // namespace

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file still gives an empty string; nullopt is returned only when the open fails.
    out << in.rdbuf();
    return out.str();
}

void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    GetState().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::optional<std::string> Resolve(std::string_view path, const std::type_info& type) {
    State& s = GetState();
    auto it = s.loaders.find(std::type_index(type));
    if (it == s.loaders.end() || !SafePath(path)) return std::nullopt;
    // Root order outranks extension order. For a Prefab "x" with roots a and b, the candidates are
    // a/x.json, a/x, b/x.json, b/x.
    for (const std::string& root : s.roots)
        for (const std::string& ext : it->second.extensions) {
            std::filesystem::path candidate = std::filesystem::path(root) / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
    return std::nullopt;
}

bool Exists(std::string_view path, const std::type_info& type) {
    return Resolve(path, type).has_value();
}

std::shared_ptr<Asset> TryLoad(std::string_view path, const std::type_info& type) {
    State& s = GetState();
    auto key = std::make_pair(std::string(path), std::type_index(type));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto file = Resolve(path, type);
    if (!file) return nullptr;
    // No end check is needed: Resolve returns a file only for a type that has a loader.
    auto loader = s.loaders.find(std::type_index(type));
    std::shared_ptr<Asset> asset = loader->second.load(*file, std::string(path));
    if (!asset) return nullptr;
    asset->SetOrigin(std::string(path), *file);
    // Only successes are cached, so a failed path is looked up again on the next call.
    s.cache[key] = asset;
    return asset;
}

std::shared_ptr<Asset> Load(std::string_view path, const std::type_info& type) {
    auto asset = TryLoad(path, type);
    if (!asset) Log::Warning("Resource not found or unreadable: '", path, "'");
    return asset;
}

std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const std::type_info& type) {
    auto request = std::make_shared<ResourceRequest>();
    // The path is copied because the view may not outlive this call; a type_info lasts until the
    // program ends, so its address is enough.
    GetState().pending.push_back({request, std::string(path), &type});
    return request;
}

void Poll() {
    State& s = GetState();
    if (s.pending.empty()) return;
    // One step per request per frame: locate (0.5), then load (1.0). Loads never block a frame for long.
    auto pending = std::move(s.pending);
    s.pending.clear();
    // Walks a local batch because a loader may call LoadAsync, which appends to s.pending. Such
    // additions wait for the next Poll, as do requests requeued here, so a request shows 0.5 after
    // its first Poll and finishes in its second.
    for (Pending& p : pending) {
        if (p.stage == 0) {
            ResourceRequestAccess::SetProgress(*p.request, 0.5f);
            p.stage = 1;
            s.pending.push_back(std::move(p));
            continue;
        }
        std::shared_ptr<Asset> asset = Load(p.path, *p.type);
        ResourceRequestAccess::Finish(*p.request, asset);
    }
}

void SetRoots(std::vector<std::string> roots) {
    GetState().roots = std::move(roots);
    // Cached assets were resolved against the old roots and would otherwise hide files under the
    // new ones.
    ClearCache();
}

const std::vector<std::string>& Roots() {
    return GetState().roots;
}

void ClearCache() {
    GetState().cache.clear();
}

} // namespace Resources
} // namespace engine
