#pragma once
// A level's rules: countdown, stroke count, ink allowance (world units) and the two star thresholds,
// in percent of the allowance that must remain.

#include "engine/core/fields.h"

namespace game::gameplay {

/// The rules embedded in a level object.
struct DataInLevel {
    int time = 10;
    int drawCount = 1;
    float drawLengthMax = 1;
    int star3 = 0;
    int star2 = 0;

    /// Countdown in seconds.
    int Time() const { return time; }
    /// Strokes to draw.
    int DrawCount() const { return drawCount; }
    /// Ink allowance.
    float DrawLengthMax() const { return drawLengthMax; }
    /// Ink that must remain for 3 stars (single precision, as the rating compares it).
    float DrawLengthStar3() const { return drawLengthMax * (static_cast<float>(star3) / 100.0f); }
    /// Ink that must remain for 2 stars.
    float DrawLengthStar2() const { return drawLengthMax * (static_cast<float>(star2) / 100.0f); }

    static void DescribeFields(engine::FieldList<DataInLevel>& f) {
        f("time", &DataInLevel::time)("drawCount", &DataInLevel::drawCount)(
            "drawLengthMax", &DataInLevel::drawLengthMax)("star3", &DataInLevel::star3)("star2",
                                                                                        &DataInLevel::star2);
    }
};

} // namespace game::gameplay
