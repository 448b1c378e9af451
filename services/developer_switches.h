#pragma once
// The developer switches the advertisement rules obey, read from the game's global flags through the
// app: owner mode (no interstitials, no start-up app-open advertisement, rewarded videos granted at
// once) and the mediation switch (the mediation's test screen at start-up). With none installed both
// read as off.

#include "toolkit/installable.h"

namespace services {

/// Where the advertisement layer reads the developer switches.
class DeveloperSwitches : public toolkit::Installable<DeveloperSwitches> {
public:
    /// Developer owner mode.
    virtual bool IsHackOwner() const = 0;
    /// The developer mediation switch.
    virtual bool IsOnMediation() const = 0;

    /// The installed owner mode; false when nothing is installed.
    static bool OwnerMode() { return Current() && Current()->IsHackOwner(); }
    /// The installed mediation switch; false when nothing is installed.
    static bool MediationSwitch() { return Current() && Current()->IsOnMediation(); }

protected:
    ~DeveloperSwitches() = default;
};

} // namespace services
