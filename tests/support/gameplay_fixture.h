#pragma once
// A test over a fresh play session (see play_session.h): the level tests start levels, run frames and
// play the shipped scripts through it.

#include "game/progression/ads_service.h"
#include "tests/support/installed_fake.h"
#include "tests/support/play_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace game_test {

class GameplayFixture : public ::testing::Test, protected support::PlaySession {
protected:
    /// Plays the current level's shipped script of `kind` from the next frame; a failure when missing.
    bool PlayScript(const std::string& kind) {
        std::string error;
        if (PlaySession::PlayScript(kind, error)) return true;
        ADD_FAILURE() << error;
        return false;
    }
    /// Runs frames until `done` holds, at most `max`; whether it came to hold.
    bool FramesUntil(const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            world.Frame();
        }
        return done();
    }
    /// Grants every rewarded video at once, as an advertisement layer would after a watched video, for
    /// the rest of the test.
    void GrantRewards() { grantingAds.emplace(); }

private:
    // An advertisement layer that has every rewarded video watched and shows no interstitial.
    struct GrantingAds final : support::InstalledFake<game::progression::AdsService> {
        void ShowInter(const std::string&, int) override {}
        bool IsRewardReady() const override { return true; }
        void ShowRewardAds(std::function<void(bool)> done, const std::string&, int) override { done(true); }
        void ShowAOA() override {}
        void UpdateUserType() override {}
    };
    std::optional<GrantingAds> grantingAds;
};

} // namespace game_test
