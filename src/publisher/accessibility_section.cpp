// The settings panel's accessibility page.
#include "publisher/accessibility_section.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/accessibility.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
// Builds the accessibility page with its opening button and keeps its controls in step with the
// engine's Accessibility object, which holds the settings themselves. Build puts the component on
// the button and creates the page hidden; Open repaints it before showing it. A tap on a control
// changes the engine's settings, then Save writes them to the preferences and calls Refresh, which
// repaints from the engine. Widgets are held through Refs that are tested before use.
constexpr glm::vec4 AccessPlate{0.13f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 AccessButton{0.22f, 0.4f, 0.62f, 1.0f};
// The chosen size is told by brightness, not hue: a light key with dark lettering.
constexpr glm::vec4 AccessChosen{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 AccessChosenText{0.08f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 AccessOn{0.16f, 0.48f, 0.26f, 1.0f};
constexpr glm::vec4 AccessOff{0.32f, 0.35f, 0.4f, 1.0f};
constexpr glm::vec4 AccessClose{0.7f, 0.22f, 0.18f, 1.0f};
// The settings plate's size and place: the page covers it.
constexpr glm::vec2 AccessPageSize{460, 786};
constexpr glm::vec2 AccessPageAt{0, -3};

// Finds the lettering by the child name "Label". The result is null when that child or its Text is
// absent, so callers test it.
Text* LabelOf(Button& button) {
    Transform* label = button.gameObject().transform().Find("Label");
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

// Changes the word along with the colour, so the state can be read without telling the colours
// apart.
void ShowSwitch(Button* button, bool on) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = on ? AccessOn : AccessOff;
    if (Text* text = LabelOf(*button)) text->text = on ? "On" : "Off";
}
}  // namespace

AccessibilitySection& AccessibilitySection::Build(GameObject& plate, float y) {
    Button& open = widgets::MakeButton(plate, "Accessibility", "Accessibility", {0.5f, 0.0f}, {0, y},
                                       {380, 76}, AccessButton);
    // The section sits on the opening button's object and not on the page, so hiding the page does
    // not deactivate the component that has to show it again.
    auto& section = open.gameObject().AddComponent<AccessibilitySection>();
    section.bOpen = &open;
    open.AddListener([s = Ref<AccessibilitySection>(&section)] {
        if (s) s->Open();
    });
    // The page covers the plate, over it in draw order: the plate's parent holds both.
    Transform* root = plate.transform().Parent();
    // A plate without a parent gets the page as its own child.
    section.BuildPage(root ? root->gameObject() : plate);
    return section;
}

void AccessibilitySection::BuildPage(GameObject& root) {
    Image& plate = widgets::MakePanel(root, "AccessibilityPage", AccessPlate, {0.5f, 0.5f}, AccessPageAt,
                                      AccessPageSize, 24.0f);
    GameObject& p = plate.gameObject();
    page = &p;
    Text& title = widgets::MakeText(p, "Title", "Accessibility", 40.0f, {0.5f, 0.0f}, {0, 24}, {400, 60});
    title.bold = true;

    Text& size =
        widgets::MakeText(p, "TextSizeLabel", "Text size", 30.0f, {0.0f, 0.0f}, {40, 104}, {380, 50});
    size.horizontalAlign = HorizontalAlign::Left;
    const Ref<AccessibilitySection> self(this);
    // Each entry of TextSizes fills the slot of bTextSizes with the same index, and Refresh pairs
    // them by that index, so both arrays must keep the same length.
    for (std::size_t i = 0; i < Accessibility::TextSizes.size(); ++i) {
        const int percent = Accessibility::TextSizes[i];
        // Three keys land at x = -128, 0 and 128; being 120 wide, they leave gaps of 8.
        const float x = -128.0f + 128.0f * static_cast<float>(i);
        Button& b =
            widgets::MakeButton(p, "TextSize" + std::to_string(percent), std::to_string(percent) + " %",
                                {0.5f, 0.0f}, {x, 164}, {120, 76}, AccessButton);
        // percent is captured by value because the loop variable is gone by the time the key is
        // tapped.
        b.AddListener([self, percent] {
            if (self) self->ChooseTextSize(percent);
        });
        bTextSizes[i] = &b;
    }

    // Labels have room for two lines: a long one wraps at the larger sizes rather than shrinking.
    auto row = [&](const char* name, const char* label, float y) -> Button& {
        Text& text = widgets::MakeText(p, std::string(name) + "Label", label, 30.0f, {0.0f, 0.0f}, {40, y},
                                       {236, 110});
        text.horizontalAlign = HorizontalAlign::Left;
        // The switch is 76 high beside a label box of 110, so 17 down centres it: (110 - 76) / 2.
        // "On" and its colour are just the starting look; Refresh sets the real state.
        return widgets::MakeButton(p, std::string(name) + "Switch", "On", {1.0f, 0.0f}, {-40, y + 17},
                                   {130, 76}, AccessOn);
    };
    bReducedMotion = &row("ReducedMotion", "Reduced motion", 272);
    bReducedMotion->AddListener([self] {
        if (self) self->ToggleReducedMotion();
    });
    // The first row's label box ends at 272 + 110 = 382, which leaves 16 before this one. Moving a
    // row or changing the box height has to keep them apart.
    bLeftHanded = &row("LeftHanded", "Left-handed", 398);
    bLeftHanded->AddListener([self] {
        if (self) self->ToggleLeftHanded();
    });

    Button& back = widgets::MakeButton(p, "Close", "Close", {0.5f, 1.0f}, {0, -26}, {240, 76}, AccessClose);
    back.AddListener([self] {
        if (self) self->Close();
    });
    bBack = &back;
    p.SetActive(false);
}

void AccessibilitySection::Open() {
    // Repainting comes first because the controls are built with fixed looks and the settings may
    // have changed while the page was hidden.
    Refresh();
    if (GameObject* p = page.Get()) p->SetActive(true);
}

void AccessibilitySection::Close() {
    if (GameObject* p = page.Get()) p->SetActive(false);
}

// The page's own active flag is the one record of being open; a page that no longer exists counts
// as closed.
bool AccessibilitySection::IsOpen() const {
    GameObject* p = page.Get();
    return p && p->activeSelf();
}

void AccessibilitySection::ChooseTextSize(int percent) {
    // When the engine answers false, nothing is written or repainted.
    if (!engine().accessibility().SetTextSize(percent)) return;
    Save();
}

void AccessibilitySection::ToggleReducedMotion() {
    Accessibility& a = engine().accessibility();
    a.SetReducedMotion(!a.reducedMotion());
    Save();
}

void AccessibilitySection::ToggleLeftHanded() {
    Accessibility& a = engine().accessibility();
    a.SetLeftHanded(!a.leftHanded());
    Save();
}

void AccessibilitySection::Save() {
    // Without a preferences store the choice still holds in the engine for this run, and the page
    // is still repainted below.
    if (PrefsStore* prefs = engine().services().prefs) {
        engine().accessibility().Save(*prefs);
        prefs->Flush();
    }
    Refresh();
}

void AccessibilitySection::Refresh() {
    const Accessibility& a = engine().accessibility();
    for (std::size_t i = 0; i < bTextSizes.size(); ++i) {
        Button* b = bTextSizes[i].Get();
        if (!b) continue;
        const bool chosen = Accessibility::TextSizes[i] == a.textSize();
        if (auto* image = b->gameObject().GetComponent<Image>())
            image->color = chosen ? AccessChosen : AccessButton;
        // White has to be put back explicitly, or a key that was chosen before would keep its dark
        // lettering on the darker button colour.
        if (Text* text = LabelOf(*b)) text->color = chosen ? AccessChosenText : glm::vec4(1.0f);
    }
    ShowSwitch(bReducedMotion.Get(), a.reducedMotion());
    ShowSwitch(bLeftHanded.Get(), a.leftHanded());
}

}  // namespace driftwood::publisher
