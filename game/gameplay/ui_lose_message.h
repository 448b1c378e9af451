#pragma once
// UILoseMessage: the lose screen's one line that says what got the dog — the bees, the magma, a thorn
// ball, a bomb, a black hole, the spider, a rock or a fall — read from the level session's lose cause while
// the line shows. The line and its shadow (`texts`) get the same words; a longer sentence is set smaller so
// it keeps to one line in the plate (`fitChars` characters fit at the authored size).
//
//   {"type": "UILoseMessage", "texts": [{"$ref": "Body/Message/TextShadow", "component": "Text"},
//    {"$ref": "Body/Message/Text", "component": "Text"}], "fitChars": 22}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/actors/lose_cause.h"

#include <string>
#include <vector>

namespace game::gameplay {

/// The lose screen's line for each cause.
class UILoseMessage : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Text>> texts;
    int fitChars = 22;

    /// The sentence for `cause`.
    static const std::string& Message(game::actors::LoseCause cause);
    /// Shows the sentence for `cause` on every line.
    void Show(game::actors::LoseCause cause);
    /// The cause shown now.
    game::actors::LoseCause Shown() const { return shown_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<UILoseMessage>& f) {
        f("texts", &UILoseMessage::texts)("fitChars", &UILoseMessage::fitChars);
    }

private:
    void Follow();
    void RememberSizes();
    std::vector<float> authoredSizes_;
    game::actors::LoseCause shown_ = game::actors::LoseCause::Bees;
};

} // namespace game::gameplay
