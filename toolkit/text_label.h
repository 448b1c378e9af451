#pragma once
// TextLabel: lets the toolkit's count-up numbers and countdowns write into an interface label. Put it on
// the object of a Text; it writes into that Text.
//
//   RW::Tools::RWController::CountIntVariable(0, 3, 3, 1, RW::Tools::TextLabel::Of(*text), "", "/9");

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "toolkit/text_target.h"

namespace RW::Tools {

/// An interface label as a text target.
class TextLabel : public engine::Component, public ITextTarget {
public:
    void SetText(std::string text) override {
        if (auto* label = GetComponent<engine::ui::Text>()) label->text = std::move(text);
    }

    /// The text target of a label's object (added when missing).
    static engine::Ref<ITextTarget> Of(engine::ui::Text& text) {
        TextLabel* target = text.GetComponent<TextLabel>();
        if (!target) target = text.GetGameObject()->AddComponent<TextLabel>();
        return engine::Ref<ITextTarget>(target, target);
    }

    static void DescribeFields(engine::FieldList<TextLabel>&) {}
};

} // namespace RW::Tools
