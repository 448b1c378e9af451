#pragma once
// RWController: the persistent host of the toolkit's count-up number texts. The first instance survives
// scene loads; later ones destroy their own object. CountIntVariable creates the instance when there is
// none.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "toolkit/text_target.h"

#include <functional>
#include <memory>
#include <string>

namespace RW::Tools {

class RWController : public engine::Component {
public:
    /// Plays a sound clip once; the sound manager installs it (without one, clips are skipped).
    using OneShotPlayer = std::function<void(const std::shared_ptr<engine::Asset>& clip)>;

    static inline engine::Ref<RWController> instance;
    int instanceID = 0;

    /// The instance, created (and kept across scene loads) when there is none.
    static RWController& Instance();
    /// Counts the number in `txtShow` from `start` by `add` (towards 0..`max`) over `time` game seconds,
    /// showing prefix + number + suffix each frame; `clipCount` plays at the start and every sixth frame.
    /// At the end, when the count reached `max`, `strCompleted` (if not empty) replaces the text; then
    /// `actionCompleted` runs.
    static void CountIntVariable(int start, int add, int max, float time, engine::Ref<ITextTarget> txtShow,
                                 std::string prefix = "", std::string suffixes = "",
                                 std::function<void()> actionCompleted = {},
                                 std::shared_ptr<engine::Asset> clipCount = nullptr,
                                 std::string strCompleted = "");
    /// Sets how clips are played.
    static void SetOneShotPlayer(OneShotPlayer player);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace RW::Tools
