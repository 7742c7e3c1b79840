// Dropdown: picks one of a list of option texts.
//
// A tap on the dropdown opens its option list (a second tap closes it); while open, a tap on an
// option picks it (value changes, onValueChanged, list closes) and a tap anywhere else only closes
// the list: the open list sits above every canvas and catches the whole screen. One list is open
// at a time.
//
// Drawing: the caption CaptionText() inside the dropdown's rect; while isOpen(), the list after
// every canvas: ListScreenRect() in listColor, each option i at OptionScreenRect(i) with the
// chosen one (value()) marked, texts at fontSize × the dropdown's ScreenScale().
#pragma once
#include <string>
#include <vector>

#include "platform/signals/signal.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {

class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    float optionHeight = 64.0f;  // canvas units: a full touch target per option
    float fontSize = 28.0f;
    glm::vec4 textColor{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 listColor{1.0f, 1.0f, 1.0f, 1.0f};
    Signal<int> onValueChanged;

    int value() const;  // index into options, kept within range (0 when there are none)
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    const std::string& CaptionText() const;

    bool isOpen() const { return _open; }
    void Show();  // does nothing when not interactable or without options
    void Hide();
    // Sets the value (notifying when it changed) and closes the list: what tapping option `index` does.
    void Pick(int index);

    // The list below the dropdown (above it when it would leave the screen), as wide as it.
    UiRect ListScreenRect() const;
    UiRect OptionScreenRect(int index) const;
    // The option under a screen point, or -1.
    int OptionAt(glm::vec2 screenPoint) const;

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;

  private:
    int Clamp(int index) const;
    int _value = 0;
    bool _open = false;
};

}  // namespace driftwood::platform
