// Dropdown: value, open state and the option list's placement.
#include "platform/ui/dropdown.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

// Holds a chosen index and an open flag over a list of texts, and recomputes the option rows'
// screen geometry on each request. Reads go through value(), which clamps, so options can shrink
// without leaving an index past the end. A click toggles the list, while Pick sets the value and
// closes it. OptionAt builds on OptionScreenRect and that on ListScreenRect, so hit tests follow
// the same rects that are handed out for drawing.
int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::value() const {
    return Clamp(_value);
}

void Dropdown::SetValue(int index) {
    // Compares against the clamped value: with 5 stored and options since cut to 3, setting 2
    // raises nothing.
    const int before = value();
    _value = Clamp(index);
    if (_value != before) onValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    _value = Clamp(index);
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    Hide();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
}

const std::string& Dropdown::CaptionText() const {
    static const std::string empty;
    return options.empty() ? empty : options[static_cast<std::size_t>(value())];
}

void Dropdown::Show() {
    if (_open || options.empty() || !IsInteractable()) return;
    for (Dropdown* other : engine().FindObjectsOfType<Dropdown>())
        if (other != this) other->Hide();
    _open = true;
}

void Dropdown::Hide() {
    _open = false;
}

void Dropdown::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (_open)
        Hide();
    else
        Show();
}

UiRect Dropdown::ListScreenRect() const {
    const RectTransform& r = rectTransform();
    const UiRect self = r.ScreenRect();
    const float rowHeight = optionHeight * r.ScreenScale();
    const float height = rowHeight * static_cast<float>(options.size());
    UiRect list{{self.min.x, self.max().y}, {self.size.x, height}};
    const float screenBottom = engine().input().screenSize.y;
    // Flips above only if the list fits there: on a 960 high screen, a 192 high list under a box
    // spanning 800 to 860 would end at 1052, so it starts at 608. With room on neither side it
    // stays below.
    if (list.max().y > screenBottom && self.min.y - height >= 0.0f) list.min.y = self.min.y - height;
    return list;
}

UiRect Dropdown::OptionScreenRect(int index) const {
    const UiRect list = ListScreenRect();
    const float rowHeight = options.empty() ? 0.0f : list.size.y / static_cast<float>(options.size());
    return {{list.min.x, list.min.y + rowHeight * static_cast<float>(index)}, {list.size.x, rowHeight}};
}

int Dropdown::OptionAt(glm::vec2 p) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionScreenRect(i).Contains(p)) return i;
    return -1;
}

void Dropdown::Update() {
    if (_open && !IsInteractable()) Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    _open = false;
}

}  // namespace driftwood::platform
