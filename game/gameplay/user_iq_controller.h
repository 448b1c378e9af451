#pragma once
// UserIQController: the rules of the win screen's "IQ" title. All figures come from one: IQ, the share of
// every obtainable star that the player has earned, in percent. The shown number runs from 50 to 200 (the
// factor grows with the catalogue from level 120 on); six ranks split the share into bands of 15, 15, 20,
// 20, 20 and 10 points, and the bar gives those bands 40, 19, 11, 11, 11 and 8 percent of its length, so it
// runs fast at the start and slow near the top. Single-precision arithmetic throughout, in this order.

#include "engine/core/math.h"

#include <array>
#include <string>

namespace game::gameplay {

/// The IQ rules and tables.
class UserIQController {
public:
    static inline const std::array<std::string, 6> rankNames = {"dummy",     "kiddo",  "casual person",
                                                                "smart bro", "genius", "nobel winner"};
    static const std::array<engine::Color, 6> rankColors;
    static inline const std::array<float, 6> percentsReal = {15, 15, 20, 20, 20, 10};
    static inline const std::array<float, 6> percentsShow = {40, 19, 11, 11, 11, 8};

    /// Star total ÷ (levels × 3) × 100 for the live catalogue (0 without one).
    static float IQ();
    /// The shown number: factor × IQ / 100 + 50.
    static float IQLevel();
    /// The rank's name.
    static std::string IQName();
    /// The rank's colour.
    static engine::Color IQColor();
    /// The bar's fill, 0..1.
    static float IQProcessCurrent();

    /// IQ for a star total over a catalogue of `totalLevel` levels.
    static float IQFor(int star, int totalLevel);
    /// The shown number for an IQ, at level `levelCurrent` of a `totalLevel`-level catalogue.
    static float IQLevelFor(float iq, int levelCurrent, int totalLevel);
    /// The rank index of an IQ: the first band whose running sum reaches it (0 when none does).
    static int RankFor(float iq);
    /// The bar's fill for an IQ.
    static float ProcessFor(float iq);
};

} // namespace game::gameplay
