#pragma once
// StrokeRules: a level's own rules for the strokes drawn on it, on the level object. While the level lives
// it sets the drawing manager's stroke template and puts the template back as it found it when the level
// goes:
//   lifeTime > 0   vanishing ink: every finished stroke is removed `lifeTime` seconds after play begins
//                  (the clock starts at PLAY, not when the stroke is finished, so how long the player
//                  took to draw changes nothing); strokes are drawn in a pale look and fade out over
//                  the last `fadeTime` seconds of their time;
//   fixedPosition  pinned ink: finished strokes are static bodies, held where they were drawn, in a
//                  slate look.
// Levels without the component draw plain ink.
//
//   {"type": "StrokeRules", "lifeTime": 2.5, "fixedPosition": false}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/actors/actor_host.h"

namespace game::gameplay {

/// What the stroke template held before a level changed it.
struct StrokeTemplateLook {
    float lifeTime = 0;
    bool fixedPosition = false;
    engine::Color startColor, endColor, outlineColor;
};

/// The level's stroke rules.
class StrokeRules : public engine::Component {
public:
    float lifeTime = 0;
    bool fixedPosition = false;
    float fadeTime = 1.0f;

    /// The live rules, or nullptr.
    static StrokeRules* Current() { return current.Get(); }
    /// Seconds since play began (0 before).
    float PlayTime() const { return playTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<StrokeRules>& f) {
        f("lifeTime", &StrokeRules::lifeTime)("fixedPosition", &StrokeRules::fixedPosition)(
            "fadeTime", &StrokeRules::fadeTime);
    }

private:
    void Apply();
    void Restore();
    void OnSetup();
    void OnPlay();
    /// Fades every finished stroke by what is left of its time and removes it when none is.
    void Age();

    static inline engine::Ref<StrokeRules> current;
    StrokeTemplateLook saved; // the template as the scene made it
    StrokeTemplateLook look;  // the template as this level draws it
    bool playing = false;
    float playTime = 0;
    game::actors::StateListeners listeners_;
};

} // namespace game::gameplay
