#pragma once
// SkinCatalogue: what the data manager knows of the dog skin catalogue, which lives in a library above
// this one: it is initialised once at start-up and forgotten when the manager goes.

namespace game::progression {

/// The data manager's view of the skin catalogue.
class SkinCatalogue {
public:
    virtual ~SkinCatalogue() = default;
    /// Initialises the catalogue (once, at start-up).
    virtual void Init() = 0;
    /// Forgets the initialised catalogue.
    virtual void SetDestroy() = 0;
    /// Chooses the next skin that stars unlock (when the game manager starts).
    virtual void PickNextStarGoal() = 0;
};

} // namespace game::progression
