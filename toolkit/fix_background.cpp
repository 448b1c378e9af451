/*
 * On Awake, reads the camera's aspect as text, turns it back into a number and lets Nearest choose
 * the authored entry whose position and scale are applied.
 */
#include "toolkit/fix_background.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "toolkit/fix_resolution_canvas.h"

#include <cmath>
#include <cstdlib>

namespace toolkit {

int FixBackground::Nearest(const std::vector<ScreenRatio>& screens, float aspect) {
    int best = -1;
    float bestDistance = 10;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        float distance = std::fabs(screens[i].Ratio() - aspect);
        // The first entry is taken whatever its distance, even above 10, and the strict comparison
        // keeps the earlier of two equals. For aspect 0.56, 9:16 (0.5625) is 0.0025 away and 3:4
        // (0.75) is 0.19 away, so 9:16 wins.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void FixBackground::Awake() {
    engine::render::Camera* cam = MainCam ? MainCam.Get() : engine::render::Camera::Main();
    if (!cam) return;
    screenRatio = RW::Tools::AspectText(cam);
    engine::Log::Info("=======> width screen = ", cam->PixelWidth(), "/ height = ", cam->PixelHeight());
    engine::Log::Info("=======> Ratio Current = ", screenRatio);
    int index = Nearest(listScreens, static_cast<float>(std::strtod(screenRatio.c_str(), nullptr)));
    // With no authored entries the object keeps its pose.
    if (index < 0) return;
    const ScreenRatio& entry = listScreens[static_cast<std::size_t>(index)];
    // Depth is not authored: z becomes 0 here and the z scale 1 below.
    GetTransform().SetPosition({entry.position.x, entry.position.y, 0});
    GetTransform().SetLocalScale({entry.scale.x, entry.scale.y, 1});
}

} // namespace toolkit
