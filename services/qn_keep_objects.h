#pragma once
// QN_KeepObjects: keeps its object (the services' holder) across scene loads.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace services {

/// Marks its object to survive scene loads.
class QN_KeepObjects : public engine::Component {
public:
    void Awake() override { engine::DontDestroyOnLoad(GetGameObject()); }
};

} // namespace services
