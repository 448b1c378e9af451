/*
 * Edits one line of text at its end and keeps the visible parts in step with it. Typed keys and
 * AppendText go through FilterTyped, while SetText filters the new value as if the field were
 * empty. After an accepted change the order is the same throughout: text is updated, Show
 * refreshes the display, then onValueChanged is called, so listeners see the finished state.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

#include <charconv>

namespace engine::ui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

} // namespace

std::string FilterTyped(std::string_view existing, std::string_view typed, ContentType type, int limit) {
    std::string out;
    std::size_t count = CountCodePoints(existing);
    for (std::size_t i = 0; i < typed.size();) {
        auto lead = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the sequence length, so a character is kept or dropped whole. A byte
        // that can't lead is taken alone, and substr shortens a sequence cut off at the end.
        std::size_t len = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 1;
        std::string_view ch = typed.substr(i, len);
        i += len;
        // Refused characters don't use up the limit. With limit 5 and "abc" present, "defg" adds
        // "de".
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) break;
        if (type == ContentType::IntegerNumber) {
            bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // The minus passes only as the very first character: "--5" typed into an empty field
            // gives "-5".
            bool sign = ch == "-" && existing.empty() && out.empty();
            if (!digit && !sign) continue;
        } else if (ch.size() == 1 && (ch[0] == '\n' || ch[0] == '\r')) {
            continue; // a single line
        }
        out += ch;
        ++count;
    }
    return out;
}

void InputField::Focus() {
    if (IsInteractable()) focused_ = true;
}

void InputField::Submit() {
    if (!focused_) return;
    // Focus is dropped before the listeners run, so one that calls Focus again keeps it, and a
    // nested Submit does nothing.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::AppendText(std::string_view typed) {
    std::string accepted = FilterTyped(text, typed, contentType, characterLimit);
    if (accepted.empty()) return;
    text += accepted;
    Show();
    onValueChanged.Invoke(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a three-byte character goes in one
    // press.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    Show();
    onValueChanged.Invoke(text);
}

void InputField::SetText(std::string_view value) {
    std::string filtered = FilterTyped("", value, contentType, characterLimit);
    if (filtered == text) return;
    text = std::move(filtered);
    Show();
    onValueChanged.Invoke(text);
}

int InputField::IntValue() const {
    int value = 0;
    // from_chars leaves value alone when it fails, so an empty text, a lone "-" and a number too
    // big for int give 0. It stops at the first non-digit: "12ab" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_) {
        // Keys arrive by name; letters come in lower case (there is no text-input stream yet).
        static const char* const keys = "0123456789abcdefghijklmnopqrstuvwxyz";
        for (const char* k = keys; *k; ++k)
            if (input::GetKeyDown(std::string_view(k, 1))) AppendText(std::string_view(k, 1));
        if (input::GetKeyDown("Space")) AppendText(" ");
        if (input::GetKeyDown("-") || input::GetKeyDown("Keypad -")) AppendText("-");
        if (input::GetKeyDown("Backspace")) Backspace();
        if (input::GetKeyDown("Return")) Submit();
    }
    // Runs without focus too, so a direct write to the public text field reaches the screen.
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = text;
    if (GameObject* p = placeholder.Get()) {
        bool want = text.empty();
        if (p->ActiveSelf() != want) p->SetActive(want);
    }
}

} // namespace engine::ui
