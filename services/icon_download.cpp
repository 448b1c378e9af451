#include "services/icon_download.h"

#include "engine/device/reachability.h"
#include "engine/net/image.h"
#include "engine/render/sprite.h"
#include "services/safe_url.h"

namespace services {

void DownloadIconInto(engine::Ref<engine::ui::Image> target, const std::string& url,
                      const std::string& what) {
    // Offline the icon simply stays as it is: the home button asks again every few seconds.
    if (!target || !engine::Device::IsReachable() || !SafeUrl::IsUsable(url, what)) return;
    engine::DownloadImage(
        engine::HttpClient::Instance(), url, [target, what](std::optional<engine::Image> picture) {
            engine::ui::Image* image = target.Get();
            if (!picture || !image) return;
            image->sprite =
                engine::render::Sprite::FromPixels(picture->rgba, picture->width, picture->height, what);
        });
}

} // namespace services
