#pragma once
// A component that writes every lifecycle call into a shared journal, with hooks to change the world
// from inside any callback.

#include "engine/core/game_object.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// The label the next Recorder takes (set before AddComponent so that Awake logs it).
inline std::string& NextLabel() {
    static std::string label = "R";
    return label;
}

class Recorder : public engine::Component {
public:
    std::string label = NextLabel();
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Log("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable", onEnable); }
    void Start() override { Log("Start", onStart); }
    void Update() override { Log("Update", onUpdate); }
    void OnDisable() override { Log("OnDisable", onDisable); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }

private:
    void Log(const char* what, const std::function<void(Recorder&)>& hook) {
        Journal().push_back(label + "." + what);
        if (hook) hook(*this);
    }
};

} // namespace test
