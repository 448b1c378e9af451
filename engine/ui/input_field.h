#pragma once
// InputField: an editable line of text. A click focuses it; typed text (from the keyboard, or from
// AppendText) goes in through the content filter; Submit (Return) ends the edit. Its Text child shows
// the value, or the placeholder object shows while the value is empty.

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>
#include <string_view>

namespace engine::ui {

/// What an input field accepts.
enum class ContentType {
    Standard = 0,
    IntegerNumber = 1, // digits, with one '-' in front
};

/// A single-line text field.
class InputField : public Selectable {
public:
    std::string text;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;

    /// Called with the new text whenever it changes.
    Listeners<const std::string&> onValueChanged;
    /// Called with the text when the edit ends (Submit, or focus lost).
    Listeners<const std::string&> onEndEdit;

    /// True while it takes typed text.
    bool IsFocused() const { return focused_; }
    /// Takes typed text.
    void Focus();
    /// Ends the edit (onEndEdit hears the text).
    void Submit();
    /// Types text at the end, dropping characters the content type refuses and those over the limit.
    void AppendText(std::string_view typed);
    /// Deletes the last character (a whole UTF-8 sequence).
    void Backspace();
    /// Replaces the text (filtered like typing); listeners hear it when it changes.
    void SetText(std::string_view value);
    /// The text as an integer (0 when empty or not a number).
    int IntValue() const;

    void OnPointerClick(const PointerEvent& e) override;
    void Update() override;

    static void DescribeFields(FieldList<InputField>& f) {
        DescribeSelectableFields(f);
        f("text", &InputField::text)("contentType", &InputField::contentType)("characterLimit",
                                                                              &InputField::characterLimit)(
            "textComponent", &InputField::textComponent)("placeholder", &InputField::placeholder);
    }

private:
    void Show();
    bool focused_ = false;
};

/// Keeps only what an input field of this type accepts when appended to `existing`.
std::string FilterTyped(std::string_view existing, std::string_view typed, ContentType type, int limit);

} // namespace engine::ui
