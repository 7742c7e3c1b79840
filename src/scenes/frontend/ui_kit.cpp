// The front-end screens' widgets.
#include "scenes/frontend/ui_kit.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::scenes {

using platform::GameObject;

// Builds the front-end's widgets in layers: Object makes a child, Rect or Fill lays it out, Box
// and Label put an image or text on it, and Icon, Card and MakeButton combine those. Each call
// returns the component the caller goes on to adjust or hang children from. UiKit keeps nothing
// but the engine reference, so the widgets live in the object tree alone. The sprites registered
// here are the names that icons refer to.
void UiKit::RegisterSprites(platform::Engine& engine) {
    auto& r = engine.resources();
    // The first sprite stands for the whole set: once it loads, the rest are taken as registered
    // too.
    if (r.LoadSprite("fe/trophy")) return;
    r.RegisterSprite({"fe/trophy", "icon:trophy", Palette::White, ""});
    r.RegisterSprite({"fe/person", "icon:person", Palette::White, ""});
    r.RegisterSprite({"fe/close", "icon:close", Palette::White, ""});
    r.RegisterSprite({"fe/play", "icon:go", Palette::White, "\u25B6"});  // drawn as its glyph
    r.RegisterSprite({"fe/anchor", "icon:anchor", Palette::White, ""});
    r.RegisterSprite({"fe/star", "icon:star", Palette::White, ""});
    r.RegisterSprite({"fe/back", "icon:back", Palette::White, ""});
    r.RegisterSprite({"fe/flag", "icon:flag", Palette::White, ""});
    r.RegisterSprite({"fe/heart", "icon:heart", Palette::White, ""});
    r.RegisterSprite({"fe/circle", "circle", Palette::White, ""});
    r.RegisterSprite({"fe/ring", "ring", Palette::White, ""});
    r.RegisterSprite({"fe/medal1", "circle", Palette::Gold, "1"});
    r.RegisterSprite({"fe/medal2", "circle", Palette::Silver, "2"});
    r.RegisterSprite({"fe/medal3", "circle", Palette::Bronze, "3"});
}

GameObject& UiKit::Object(GameObject& parent, std::string name) {
    return _engine.CreateObject(std::move(name), &parent.transform());
}

platform::Canvas& UiKit::ScreenCanvas(GameObject& parent, std::string name, int sortOrder) {
    auto& canvas = Object(parent, std::move(name)).AddComponent<platform::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

platform::EventSystem& UiKit::Events(GameObject& parent) {
    return Object(parent, "EventSystem").AddComponent<platform::EventSystem>();
}

platform::RectTransform& UiKit::Rect(GameObject& parent, std::string name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size) {
    auto& r = platform::RectTransform::Ensure(Object(parent, std::move(name)));
    r.Place(anchor, position, size);
    return r;
}

platform::RectTransform& UiKit::Fill(GameObject& parent, std::string name, float inset) {
    auto& r = platform::RectTransform::Ensure(Object(parent, std::move(name)));
    // One inset serves all four sides, so the default of 0 covers the parent exactly.
    r.Stretch(inset, inset, inset, inset);
    return r;
}

platform::Image& UiKit::Box(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec4 color, float cornerRadius) {
    auto& image =
        Rect(parent, std::move(name), anchor, position, size).gameObject().AddComponent<platform::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

platform::Image& UiKit::Icon(GameObject& parent, std::string name, const std::string& sprite,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 tint) {
    auto& image = Box(parent, std::move(name), anchor, position, size, tint);
    image.sprite = sprite;
    image.preserveAspect = true;
    // An icon lies on top of other widgets, such as a button's face, and must leave the tap to
    // them.
    image.raycastTarget = false;
    return image;
}

platform::Image& UiKit::Card(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, glm::vec4 color, float cornerRadius) {
    // The shadow is a sibling made before the card, 8 pixels lower since y runs down. The name is
    // only copied here because the card still needs it.
    auto& shadow = Box(parent, name + "Shadow", anchor, position + glm::vec2(0.0f, 8.0f), size,
                       {0.0f, 0.0f, 0.0f, 0.28f}, cornerRadius);
    shadow.raycastTarget = false;
    // Only the card is returned. Its shadow hangs from the parent, so moving or hiding the card
    // alone leaves the shadow where it was.
    return Box(parent, std::move(name), anchor, position, size, color, cornerRadius);
}

platform::Text& UiKit::Label(GameObject& parent, std::string name, std::string text, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 color, bool bold,
                             platform::HorizontalAlign align) {
    auto& label =
        Rect(parent, std::move(name), anchor, position, size).gameObject().AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.horizontalAlign = align;
    return label;
}

// Lip and face are siblings under the parent, while the icon and label are children of the face.
// The Button sits on the face, so hiding or moving the returned button's object does not take the
// lip along.
platform::Button& UiKit::MakeButton(GameObject& parent, std::string name, std::string label, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, const ButtonStyle& style,
                                    std::function<void()> onClick) {
    // The lip sits under the face and a little lower: the button reads as something to press.
    auto& lip = Box(parent, name + "Lip", anchor, position + glm::vec2(0.0f, 6.0f), size, style.lip,
                    style.cornerRadius);
    // The lip sticks out 6 pixels below the face, and that strip takes no taps.
    lip.raycastTarget = false;
    auto& face = Box(parent, name, anchor, position, size, style.face, style.cornerRadius);
    GameObject& faceObject = face.gameObject();
    auto& button = faceObject.AddComponent<platform::Button>();
    // An empty onClick adds no listener, so a caller can pass none and add its own to the returned
    // button.
    if (onClick) button.AddListener(std::move(onClick));

    // The label's box: the face less its margins, and less the icon when there is one, so a
    // longer translation shrinks inside it rather than running over the icon or off the face.
    float boxLeft = -size.x * 0.5f + 12.0f;
    // Offsets run from the face's centre: a 300 wide button without an icon gets a box from -138
    // to 138.
    const float boxRight = size.x * 0.5f - 12.0f;
    if (!style.icon.empty()) {
        const float iconSize = std::min(size.y * 0.55f, 48.0f);
        // Bold glyphs average about 0.6 em.
        const float labelWidth = static_cast<float>(label.size()) * style.fontSize * 0.6f;
        // Icon, a gap of 12 and the estimated label are centred as one group. On a 300 by 80 face
        // with "PLAY" at size 32, the icon is 44 and the label 76.8, which makes 132.8.
        const float groupWidth = iconSize + 12.0f + labelWidth;
        // In that example the icon's centre is -66.4 + 22 = -44.4. A long label would push the
        // group past the left edge, so its start stops 16 inside the face. With no label the icon
        // sits in the middle.
        const float iconX =
            label.empty() ? 0.0f : std::max(-size.x * 0.5f + 16.0f, -groupWidth * 0.5f) + iconSize * 0.5f;
        Icon(faceObject, "Icon", style.icon, {0.5f, 0.5f}, {iconX, 0.0f}, {iconSize, iconSize},
             style.labelColor);
        // The label starts 8 past the icon's right edge: -44.4 + 22 + 8 = -14.4, so its box is
        // 152.4 wide and centred at 61.8.
        if (!label.empty()) boxLeft = iconX + iconSize * 0.5f + 8.0f;
    }
    // The label is moved away here, so its length and emptiness have to be read before this call.
    auto& text =
        Label(faceObject, "Label", std::move(label), {0.5f, 0.5f}, {0.5f * (boxLeft + boxRight), 0.0f},
              {boxRight - boxLeft, size.y}, style.fontSize, style.labelColor, true);
    text.wrap = false;
    text.effect = platform::TextEffect::Shadow;
    text.effectColor = {0.0f, 0.0f, 0.0f, 0.30f};
    return button;
}

// The dim fills its parent and no more, so it covers the screen only under a parent that does.
// Image and Button share one object, which makes the whole area the button.
platform::Button& UiKit::Backdrop(GameObject& parent, std::function<void()> onTap) {
    auto& dim = Fill(parent, "Backdrop").gameObject().AddComponent<platform::Image>();
    dim.color = Palette::Dim;
    auto& button = dim.gameObject().AddComponent<platform::Button>();
    // A tap on the dim is not a press of a visible button: no pressed tint.
    button.colors.pressed = button.colors.normal;
    if (onTap) button.AddListener(std::move(onTap));
    return button;
}

}  // namespace driftwood::scenes
