// Widget builders of the package.
#include "publisher/publisher_widgets.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::publisher::widgets {

using namespace platform;

namespace {
// Creates the building blocks of the package's screens: a builder adds a child under the given
// parent, sets its rectangle, adds an Image or Text and returns that component for the caller to
// adjust. AddScreenCanvas differs in that it works on the given object itself, making it the
// canvas the others hang under. MakeButton is put together from MakePanel and MakeText.
GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.engine().CreateObject(name, &parent.transform());
}
}  // namespace

Canvas& AddScreenCanvas(GameObject& object, int sortOrder) {
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

Image& MakeFill(GameObject& parent, const std::string& name, glm::vec4 color) {
    GameObject& o = Child(parent, name);
    RectTransform::Ensure(o).Stretch();
    Image& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

Image& MakeBottomStrip(GameObject& parent, const std::string& name, float height, glm::vec4 color) {
    GameObject& o = Child(parent, name);
    RectTransform& rect = RectTransform::Ensure(o);
    // Both anchors lie on the parent's bottom edge, from its left end to its right. The width
    // therefore follows the parent, with the 0 in sizeDelta adding nothing, while the height is
    // the given one. The pivot at the bottom makes the strip grow upwards from the edge.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Image& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

Image& MakePanel(GameObject& parent, const std::string& name, glm::vec4 color, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, float cornerRadius) {
    GameObject& o = Child(parent, name);
    // The anchor is a fraction of the parent, with y counted from the top: {0.5, 1} is the bottom
    // centre, and a negative y offset from there moves up.
    RectTransform::Ensure(o).Place(anchor, position, size);
    Image& image = o.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& MakeText(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    GameObject& o = Child(parent, name);
    RectTransform::Ensure(o).Place(anchor, position, size);
    Text& text = o.AddComponent<Text>();
    text.text = content;
    // Sizes under the minimum are raised to it, so a very small request takes more room than its
    // caller may have planned.
    text.fontSize = fontSize < Text::kMinFontSize ? Text::kMinFontSize : fontSize;
    text.color = color;
    return text;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // Each side is at least 64 units, to give a finger enough to hit: 200 by 40 becomes 200 by 64.
    // Panel and label both use the enlarged size, so the label stays centred.
    const glm::vec2 target = glm::max(size, glm::vec2(64.0f));
    Image& image = MakePanel(parent, name, color, anchor, position, target, 18.0f);
    // The button sits on the panel's own object, so its image is what a tap meets. It does nothing
    // until the caller adds a listener.
    Button& button = image.gameObject().AddComponent<Button>();
    Text& text = MakeText(image.gameObject(), "Label", label, 28.0f, {0.5f, 0.5f}, {0, 0}, target);
    text.bold = true;
    return button;
}

}  // namespace driftwood::publisher::widgets
