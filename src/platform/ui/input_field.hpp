// InputField: one line of typed text.
//
// A tap focuses the field (the EventSystem unfocuses it again on a press elsewhere). While focused
// it takes Input::typedText each frame (UTF-8; whole code points only, filtered by contentType and
// cut at characterLimit code points), Input::backspace removes the last code point, and
// Input::enter submits: onSubmit then onEndEdit, and the field loses focus. Losing focus any other
// way raises onEndEdit alone. The window backend should switch the platform's text entry (on-screen
// keyboard) on while EventSystem::focusedInputField() is not null.
//
// Drawing: DisplayText() in textColor (or placeholderColor while ShowingPlaceholder()), fontSize
// canvas units, inside the field's rect; a caret after the text while isFocused().
#pragma once
#include <string>
#include <string_view>

#include "platform/signals/signal.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::platform {

enum class ContentType {
    Standard,      // any printable character
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters (any script), digits, and single inner spaces, apostrophes, hyphens
};

class InputField : public Selectable {
  public:
    std::string placeholder;
    int characterLimit = 0;  // code points; 0 = no limit
    ContentType contentType = ContentType::Standard;

    float fontSize = 28.0f;
    glm::vec4 textColor{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Signal<const std::string&> onSubmit;

    const std::string& text() const { return _text; }
    // Sets the text as given (no content filtering: it is the game's own), cut at the limit; raises
    // onValueChanged when it changed.
    void SetText(std::string_view text);
    std::size_t Length() const;  // code points

    bool isFocused() const { return _focused; }
    // Focus unfocuses any other focused field. Does nothing when not interactable.
    void Focus();
    void Unfocus();

    // One frame of typing, as the field's Update feeds it from Input while focused; tests and the
    // autopilot may call it directly on a focused field.
    void ProcessTyping(std::string_view typed, bool backspace, bool enter);
    // Whether `codePoint` may be typed after `before` under contentType.
    bool Accepts(char32_t codePoint, std::string_view before) const;

    bool ShowingPlaceholder() const { return _text.empty() && !_focused; }
    const std::string& DisplayText() const { return ShowingPlaceholder() ? placeholder : _text; }

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override { Focus(); }

  private:
    bool Assign(std::string text, bool notify);
    std::string _text;
    bool _focused = false;
};

}  // namespace driftwood::platform
