// Widget tree builders.
#include "scenes/ui/ui_factory.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::scenes::ui {

using namespace platform;

// Builds widgets in layers and hands back references to the new components, so callers can set
// whatever the parameters leave out. A screen canvas starts on an object created without a parent,
// while the other builders hang a child from the object passed in or, for the modal panel, also
// put components on that object itself. Panels and texts both get their placement through
// MakeRect, and a button is a panel with a text inside it. No click handler is attached here, so
// callers connect the buttons themselves.
Canvas& MakeScreenCanvas(Engine& engine, const std::string& name, int sortOrder) {
    Canvas& canvas = engine.CreateObject(name).AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

Canvas& MakeWorldCanvas(GameObject& parent, const std::string& name, glm::vec2 size, float metresPerUnit,
                        bool billboard) {
    GameObject& o = parent.engine().CreateObject(name, &parent.transform());
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    // Scene extent is size times this scale: 200 units at 0.01 span 2 metres.
    canvas.worldScale = metresPerUnit;
    canvas.billboard = billboard;
    RectTransform::Ensure(o).sizeDelta = size;
    return canvas;
}

RectTransform& MakeRect(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
    GameObject& o = parent.engine().CreateObject(name, &parent.transform());
    RectTransform& rect = RectTransform::Ensure(o);
    rect.Place(anchor, position, size);
    return rect;
}

Image& MakePanel(GameObject& parent, const std::string& name, glm::vec4 color, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, float cornerRadius) {
    RectTransform& rect = MakeRect(parent, name, anchor, position, size);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& MakeText(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    RectTransform& rect = MakeRect(parent, name, anchor, position, size);
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = content;
    // A smaller request is raised to the minimum rather than refused, so the stored size can
    // differ from the argument.
    text.fontSize = fontSize < Text::kMinFontSize ? Text::kMinFontSize : fontSize;
    text.color = color;
    return text;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // Each side is raised to at least 64 units: {200, 40} gives a 200 by 64 plate. The label keeps
    // the size passed in, centred on the plate.
    Image& image = MakePanel(parent, name, color, anchor, position, glm::max(size, glm::vec2(64.0f)), 18.0f);
    Button& button = image.gameObject().AddComponent<Button>();
    Text& text = MakeText(image.gameObject(), "Label", label, 28.0f, {0.5f, 0.5f}, {0, 0}, size);
    text.bold = true;
    text.effect = TextEffect::Shadow;
    return button;
}

// The returned pointers refer to components on root and its two children, so they are valid only
// while those objects live.
ModalPanel MakeModalPanel(GameObject& root, int sortOrder, glm::vec2 plateSize, glm::vec4 plateColor) {
    ModalPanel panel;
    panel.canvas = &root.AddComponent<Canvas>();
    panel.canvas->sortOrder = sortOrder;
    panel.group = &root.AddComponent<CanvasGroup>();
    RectTransform& dim = MakeRect(root, "Dim", {0.5f, 0.5f}, {0, 0}, {540, 960});
    dim.Stretch();
    Image& shade = dim.gameObject().AddComponent<Image>();
    shade.color = {0.02f, 0.05f, 0.1f, 0.6f};
    panel.backdrop = &dim.gameObject().AddComponent<Button>();
    // The plate is a sibling of the dim, not its child, which keeps its content out of the
    // backdrop button's subtree.
    panel.plate = &MakePanel(root, "Plate", plateColor, {0.5f, 0.5f}, {0, 0}, plateSize, 28);
    return panel;
}

}  // namespace driftwood::scenes::ui
