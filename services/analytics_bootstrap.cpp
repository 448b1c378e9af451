/*
 * Carries the SDK's dependency answer from a worker thread to the main thread and starts analytics
 * and push messaging there. Start asks the question, the mailbox holds the answer, Update collects
 * it and OnAnswer acts on it. The static `ready` flag turns true only at the end of a successful
 * start.
 */
#include "services/analytics_bootstrap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/qn_interface.h"

namespace services {

void AnalyticsBootstrap::Awake() {
    // Destroying the extra copy leaves `current` alone, because OnDestroy returns early for any
    // object that is not the registered one.
    if (current && current.Get() != this) {
        engine::DestroyImmediate(GetGameObject());
        return;
    }
    current = engine::Ref<AnalyticsBootstrap>(this);
    ready = false;
}

void AnalyticsBootstrap::Start() {
    // The mailbox outlives this component if the worker answers after it is gone.
    std::shared_ptr<Mailbox> mailbox = mailbox_;
    // The worker's lambda holds the shared mailbox and not `this`, and touches nothing but its
    // atomic.
    engine::sdk::Analytics::CheckAndFixDependenciesAsync(
        [mailbox](engine::sdk::DependencyStatus status) { mailbox->answer = static_cast<int>(status); });
}

void AnalyticsBootstrap::Update() {
    // The exchange takes the answer and empties the mailbox in one atomic step, so an answer is
    // handled once. While none has arrived it yields -1 and the frame does nothing.
    int answer = mailbox_->answer.exchange(-1);
    if (answer >= 0) OnAnswer(static_cast<engine::sdk::DependencyStatus>(answer));
}

void AnalyticsBootstrap::OnAnswer(engine::sdk::DependencyStatus status) {
    // Any other status leaves collection and messaging unstarted and `ready` false.
    if (status != engine::sdk::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: ",
                           engine::sdk::DependencyStatusName(status));
        return;
    }
    engine::sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    // Neither handler captures `this`, so a late message cannot reach a destroyed component.
    engine::sdk::Messaging::Initialise([](const std::string&) {}, // the token is accepted and never logged
                                       [](const engine::sdk::PushMessage& message) {
                                           engine::Log::Info("Received a new message");
                                           if (message.hasNotification) {
                                               engine::Log::Info("title: ", message.title);
                                               engine::Log::Info("body: ", message.body);
                                           }
                                           if (!message.from.empty())
                                               engine::Log::Info("from: ", message.from);
                                           if (!message.link.empty())
                                               engine::Log::Info("link: ", message.link);
                                           engine::Log::Info("data:");
                                           for (const auto& [key, value] : message.data)
                                               engine::Log::Info("  ", key, ": ", value);
                                       });
    subscribed_ = true;
    engine::Log::Info("Analytics ready");
    // Set before LogSessionStart, as analytics calls are skipped until `ready` is true.
    ready = true;
    if (QN_Interface* facade = QN_Interface::Current()) facade->LogSessionStart();
}

void AnalyticsBootstrap::OnDestroy() {
    // A rejected copy must not shut down messaging or clear the state of the live instance.
    // Shutdown runs only if Initialise was reached.
    if (current.Get() != this) return;
    if (subscribed_) engine::sdk::Messaging::Shutdown();
    current.Reset();
    ready = false;
}

} // namespace services
