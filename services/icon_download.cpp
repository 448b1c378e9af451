#include "services/icon_download.h"

#include "engine/core/game_object.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/device/reachability.h"
#include "engine/net/http.h"
#include "engine/net/image.h"
#include "engine/net/json.h"
#include "engine/render/sprite.h"
#include "engine/storage/data_dir.h"
#include "services/qn_push_more_games.h"
#include "services/safe_url.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace services {

namespace {

namespace fs = std::filesystem;

/// What the worker hands back: the picture (or nothing) and the lines it logged meanwhile.
struct Decoded {
    std::optional<engine::Image> image;
    std::vector<engine::LogLine> lines;
};

/// One address's icon in this run: fetched and decoded once, its sprite shared by every image showing it.
struct Icon {
    std::string what; // names it in log lines
    bool started = false;
    engine::HttpRequest request;
    std::future<Decoded> decoding;
    bool finished = false;
    std::shared_ptr<engine::render::Sprite> sprite; // null when it could not be had
};

std::map<std::string, std::shared_ptr<Icon>>& Icons() {
    static std::map<std::string, std::shared_ptr<Icon>> icons;
    return icons;
}

// A stable name for an address: the 64-bit FNV-1a hash in hex (the address itself is in the side file).
std::string FileStem(const std::string& url) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine::StableHash(url)));
    return text;
}

struct CachedCopy {
    fs::path bytes, meta;
    std::string etag, lastModified;
    bool present = false;
};

CachedCopy FindCopy(const std::string& url) {
    CachedCopy copy;
    const fs::path stem = IconCacheDir() / FileStem(url);
    copy.bytes = fs::path(stem).replace_extension(".img");
    copy.meta = fs::path(stem).replace_extension(".json");
    std::error_code error;
    if (!fs::exists(copy.bytes, error) || !fs::exists(copy.meta, error)) return copy;
    std::ifstream in(copy.meta);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<engine::Json> meta = engine::ParseJson(text.str(), "icon cache entry");
    // Another address with the same hash is simply not this one's copy.
    if (!meta || !meta->is_object() || meta->value("url", std::string()) != url) return copy;
    copy.etag = meta->value("etag", std::string());
    copy.lastModified = meta->value("lastModified", std::string());
    copy.present = true;
    return copy;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path part = fs::path(path).concat(".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(part, path, error); // a reader sees the old copy or the new one, never half of one
    return !error;
}

// The worker's job: keep fresh bytes on disk (or read the copy kept), then decode them.
Decoded DecodeOffThread(std::string bytes, bool fresh, CachedCopy copy, std::string metaText,
                        std::string what) {
    Decoded out;
    engine::Log::Deferral deferral;
    if (fresh) {
        if (!WriteWhole(copy.bytes, bytes) || !WriteWhole(copy.meta, metaText))
            engine::Log::Warning("Icon cache: could not keep ", what, " in ",
                                 copy.bytes.parent_path().string());
    } else {
        std::ifstream in(copy.bytes, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    out.image =
        engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                            engine::kDefaultMaxImagePixels, what);
    out.lines = deferral.Take();
    return out;
}

void StartDecoding(Icon& icon, std::string bytes, bool fresh, CachedCopy copy, std::string metaText,
                   std::string what) {
    icon.decoding = std::async(std::launch::async, DecodeOffThread, std::move(bytes), fresh, std::move(copy),
                               std::move(metaText), std::move(what));
}

// Asks for the picture, conditionally when a copy is kept; the reply (or the copy) goes to the worker.
void Fetch(const std::shared_ptr<Icon>& icon, const std::string& url, const std::string& what) {
    icon->started = true;
    icon->what = what;
    CachedCopy copy = FindCopy(url);
    if (!engine::Device::IsReachable(url)) {
        if (copy.present)
            StartDecoding(*icon, {}, false, copy, {}, what);
        else
            icon->finished = true; // offline and never seen: the image stays as it is
        return;
    }
    engine::HttpRequestDef def;
    def.url = url;
    def.textReply = false;
    def.maxBodyBytes = 16 * 1024 * 1024;
    if (copy.present && !copy.etag.empty()) def.headers.emplace_back("If-None-Match", copy.etag);
    if (copy.present && !copy.lastModified.empty())
        def.headers.emplace_back("If-Modified-Since", copy.lastModified);
    std::weak_ptr<Icon> weak = icon;
    icon->request = engine::HttpClient::Instance().Send(
        std::move(def), [weak, url, what, copy](const engine::HttpResponse& response) {
            std::shared_ptr<Icon> icon = weak.lock();
            if (!icon) return;
            if (response.IsSuccess()) {
                engine::Json meta{{"url", url},
                                  {"etag", response.Header("ETag")},
                                  {"lastModified", response.Header("Last-Modified")}};
                StartDecoding(*icon, response.body, true, copy,
                              meta.dump(-1, ' ', false, engine::Json::error_handler_t::replace), what);
                return;
            }
            if (copy.present && (response.status == 304 || !response.HasStatus())) {
                StartDecoding(*icon, {}, false, copy, {}, what); // unchanged, or unreachable: the copy kept
                return;
            }
            // The HTTP client logged how it ended, in one line.
            icon->finished = true;
        });
}

// True once the icon is settled (shown or given up); takes the worker's result on the main thread.
bool Settle(Icon& icon) {
    if (icon.finished) return true;
    if (!icon.decoding.valid() ||
        icon.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    Decoded decoded = icon.decoding.get();
    engine::Log::WriteAll(decoded.lines);
    if (decoded.image)
        icon.sprite = engine::render::Sprite::FromPixels(decoded.image->rgba, decoded.image->width,
                                                         decoded.image->height, icon.what);
    icon.finished = true;
    return true;
}

// The awaitable is made here, not inside the co_await: a lambda temporary in a co_await expression is
// destroyed twice by the compiler we build with.
engine::WaitUntil SettledIcon(std::shared_ptr<Icon> icon) {
    return engine::WaitUntil{[icon = std::move(icon)] { return Settle(*icon); }};
}

engine::Routine ShowWhenReady(engine::Ref<engine::ui::Image> target, std::shared_ptr<Icon> icon) {
    co_await SettledIcon(icon);
    if (engine::ui::Image* image = target.Get(); image && icon->sprite) image->sprite = icon->sprite;
}

} // namespace

std::filesystem::path IconCacheDir() {
    return engine::DataDir::Get() / "cache" / "icons";
}

void ForgetIcons() {
    Icons().clear();
}

void DownloadIconInto(engine::Ref<engine::ui::Image> target, const std::string& url,
                      const std::string& what) {
    if (!target || !SafeUrl::IsUsable(url, what)) return;
    std::shared_ptr<Icon>& slot = Icons()[url];
    if (!slot) slot = std::make_shared<Icon>();
    std::shared_ptr<Icon> icon = slot;
    if (icon->finished || Settle(*icon)) {
        if (icon->sprite) target.Get()->sprite = icon->sprite;
        // A failure is not remembered for the run: the home button asks again in a few seconds.
        if (!icon->sprite) Icons().erase(url);
        return;
    }
    if (!icon->started) Fetch(icon, url, what);
    // The hand-over runs on the services' persistent object: the image may be inactive until it has a
    // picture (the more-games button shows its label until then), and an inactive object runs no routine.
    engine::Component* runner = QN_PushMoreGames::Current();
    if (runner == nullptr || !runner->GetGameObject()->ActiveInHierarchy()) runner = target.Get();
    if (runner->GetGameObject()->ActiveInHierarchy()) runner->StartCoroutine(ShowWhenReady(target, icon));
}

} // namespace services
