#pragma once
// AnalyticsBootstrap: switches analytics on once the SDK says its dependencies are available. The SDK
// answers on a worker thread; the answer is parked in a mailbox and acted on in the next Update, on the
// main thread. Until then (or for the whole run, if the answer is anything else) every analytics call
// is skipped. One instance (`current`); a later copy destroys its own object.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/sdk/analytics.h"

#include <atomic>
#include <memory>

namespace services {

/// Brings the analytics SDK up.
class AnalyticsBootstrap : public engine::Component {
public:
    /// The live instance, or nullptr.
    static AnalyticsBootstrap* Current() { return current.Get(); }
    /// True once analytics is ready in this run.
    static bool IsReady() { return ready; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Mailbox {
        std::atomic<int> answer{-1}; // a DependencyStatus, or -1 while none arrived
    };

    void OnAnswer(engine::sdk::DependencyStatus status);

    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    bool subscribed_ = false;
    static inline engine::Ref<AnalyticsBootstrap> current;
    static inline bool ready = false;
};

} // namespace services
