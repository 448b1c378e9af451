#pragma once
// NoticeLine: the scene's one-line message, for a short reason the player should read without a popup
// ("No video right now. Try again soon."). Say() puts the text up at once over whatever shows, replacing
// a line still showing, and takes it down after `seconds` of real time; it never takes a tap. One per
// scene: the latest one awake is Current().
//
//   {"type": "NoticeLine", "body": {"$ref": "Notice/Body"}, "txtLine": {"$ref": "Notice/Body/Text",
//    "component": "Text"}}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <string>

namespace toolkit {

/// The scene's one-line message.
class NoticeLine : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::ui::Text> txtLine;
    float seconds = 2.2f;

    /// The scene's line, or nullptr.
    static NoticeLine* Current() { return current.Get(); }
    /// Shows `line` for `seconds`.
    void Say(const std::string& line);
    /// True while a line shows.
    bool IsShowing() const { return left_ > 0; }
    /// The line showing, or the last one shown.
    const std::string& Line() const { return line_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<NoticeLine>& f) {
        f("body", &NoticeLine::body)("txtLine", &NoticeLine::txtLine)("seconds", &NoticeLine::seconds);
    }

private:
    static inline engine::Ref<NoticeLine> current;
    std::string line_;
    float left_ = 0;
};

} // namespace toolkit
