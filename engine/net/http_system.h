#pragma once
// Hooks the process-wide HTTP client into the frame loop: world.AddSystem(&httpSystem) polls it at
// the start of every frame, so finished requests call back (and awaiting routines resume) that frame.

#include "engine/core/system.h"
#include "engine/net/http.h"

namespace engine {

class HttpPollSystem final : public System {
public:
    /// Polls HttpClient::Instance().
    void BeginFrame() override { HttpClient::Instance().Poll(); }
    /// Cancels what is still running when the process quits.
    void OnQuit() override { HttpClient::Instance().CancelAll(); }
};

} // namespace engine
