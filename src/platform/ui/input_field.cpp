// InputField: focus, typing, filtering and the edit notifications.
#include "platform/ui/input_field.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/utf8.hpp"

namespace driftwood::platform {

namespace {
// Turns typed UTF-8 into the field's text and reports the edits. ProcessTyping works only while
// focused and passes each code point through Accepts; Assign then cuts, stores and notifies.
// SetText goes straight to Assign, so it skips the content filter but not the limit.
bool AsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool Control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Letters of other scripts, roughly: everything from Latin-1 letters on, except the symbol,
// punctuation, private-use and emoji blocks.
bool OtherLetter(char32_t c) {
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xE000 && c <= 0xF8FF) return false;
    if (c >= 0xFE00 && c <= 0xFE0F) return false;
    if (c >= 0xFF00 && c <= 0xFF20) return false;
    return c < 0x1F000;
}
}  // namespace

bool InputField::Accepts(char32_t c, std::string_view before) const {
    if (Control(c)) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return AsciiLetter(c) || Digit(c);
        case ContentType::Name: {
            if (AsciiLetter(c) || Digit(c) || OtherLetter(c)) return true;
            if (c != ' ' && c != '\'' && c != '-') return false;
            // A separator only after a letter or digit: no leading or doubled ones.
            const auto prior = Utf8Decode(before);
            // Typing "--b" after "Al" gives "Al-b": the second hyphen finds a separator before it
            // and is refused.
            if (prior.empty()) return false;
            const char32_t last = prior.back();
            return last != ' ' && last != '\'' && last != '-';
        }
    }
    return false;
}

std::size_t InputField::Length() const {
    return Utf8Length(_text);
}

bool InputField::Assign(std::string text, bool notify) {
    if (characterLimit > 0) Utf8Truncate(text, static_cast<std::size_t>(characterLimit));
    // Compared after the cut: with limit 3 and text "abc", assigning "abcd" changes nothing and
    // raises nothing.
    if (text == _text) return false;
    _text = std::move(text);
    if (notify) onValueChanged.Raise(_text);
    return true;
}

void InputField::SetText(std::string_view text) {
    std::string clean;
    for (char32_t c : Utf8Decode(text)) Utf8Append(clean, c);
    Assign(std::move(clean), true);
}

void InputField::Focus() {
    if (_focused || !IsInteractable()) return;
    // Other fields are unfocused first, so their onEndEdit is raised before this field takes
    // focus.
    for (InputField* other : engine().FindObjectsOfType<InputField>())
        if (other != this && other->_focused) other->Unfocus();
    _focused = true;
}

void InputField::Unfocus() {
    if (!_focused) return;
    // Cleared before the signal, so a handler that calls Unfocus again does not raise onEndEdit
    // twice.
    _focused = false;
    onEndEdit.Raise(_text);
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool enter) {
    if (!_focused) return;
    // Editing a copy gives at most one onValueChanged per call, and lets Accepts see characters
    // taken earlier in the same call.
    std::string next = _text;
    std::size_t length = Utf8Length(next);
    for (char32_t c : Utf8Decode(typed)) {
        if (characterLimit > 0 && length >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c, next)) continue;
        Utf8Append(next, c);
        ++length;
    }
    // Backspace follows the typed characters: "ab" with "c" and backspace in one frame stays "ab",
    // with no signal.
    if (backspace) Utf8PopBack(next);
    Assign(std::move(next), true);
    // An onValueChanged handler may have unfocused the field, and then nothing is submitted.
    if (enter && _focused) {
        onSubmit.Raise(_text);
        Unfocus();
    }
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        Unfocus();
        return;
    }
    const Input& in = engine().input();
    ProcessTyping(in.typedText, in.backspace, in.enter);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    _focused = false;
}

}  // namespace driftwood::platform
