// The battle's HUD set-up.
#include "scenes/raft/battle_status_setup.hpp"

#include "battle/battle_flow.hpp"
#include "battle/battle_status_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Builds the battle's HUD once and hands its parts to a BattleStatusView. BuildBattleStatus makes
// one canvas with three plates (the strip, the result and the treasure call), each under a
// CanvasGroup that starts invisible, and a pool of discs outside the canvas. The helpers above it
// return references to what they make, and the addresses of the parts that must change later go
// into the view's fields. The battle flow is only stored in the view; no battle state is read
// here.
const glm::vec4 kPlateColour{0.06f, 0.09f, 0.16f, 0.9f};

// Alpha only affects drawing, so touches and interaction are switched off separately; otherwise an
// unseen plate could still catch input. The object itself stays active, and the returned group is
// the handle for fading it in.
CanvasGroup& Hidden(GameObject& object) {
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;
    return group;
}

// Wrapping is off so that a text wider than its box stays on one line. The reference returned lets
// a caller keep the label or adjust it further.
Text& Bold(GameObject& parent, const char* name, const char* text, float size, glm::vec2 anchor, glm::vec2 at,
           glm::vec2 box, glm::vec4 colour = glm::vec4(1.0f)) {
    Text& label = ui::MakeText(parent, name, text, size, anchor, at, box, colour);
    label.bold = true;
    label.effect = TextEffect::Outline;
    label.wrap = false;
    return label;
}

// A side's bar: a dark groove and its fill, the fill stretched between the slider's anchors.
Slider& SideBar(GameObject& parent, const char* name, glm::vec2 at, glm::vec4 colour, bool fromRight) {
    Image& groove = ui::MakePanel(parent, name, {0.0f, 0.0f, 0.0f, 0.55f}, {0.0f, 0.5f}, at, {160, 24}, 12);
    groove.raycastTarget = false;
    // The zero size is deliberate: the slider drives this rect through its anchors, so any size
    // given here would be added to the filled length.
    RectTransform& fill = ui::MakeRect(groove.gameObject(), "Fill", {0.0f, 0.5f}, {0, 0}, {0, 0});
    Image& image = fill.gameObject().AddComponent<Image>();
    image.color = colour;
    image.cornerRadius = 12;
    image.raycastTarget = false;
    Slider& slider = groove.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    // The slider serves as a gauge only, so the player must not be able to drag it.
    slider.interactable = false;
    // A right-to-left bar keeps its right end fixed, so the two sides mirror each other and both
    // shrink away from the "VS" in the middle.
    if (fromRight) slider.direction = SliderDirection::RightToLeft;
    // Starts full, without raising a change event for a value nobody has altered.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

}  // namespace

battle::BattleStatusView& BuildBattleStatus(Engine& engine, battle::BattleFlow& flow) {
    Canvas& canvas = ui::MakeScreenCanvas(engine, "BattleStatus", 14);
    GameObject& root = canvas.gameObject();
    auto& view = root.AddComponent<battle::BattleStatusView>();
    view.battleFlow = &flow;

    // The strip: our count and bar on the left in our green, theirs on the right in red.
    Image& strip = ui::MakePanel(root, "Strip", kPlateColour, {0.5f, 0.0f}, {0, kBattleStripTop},
                                 {500, kBattleStripHeight}, 18);
    strip.raycastTarget = false;
    GameObject& s = strip.gameObject();
    view.stripGroup = &Hidden(s);
    view.ourCount = &Bold(s, "OurCount", "0", 38, {0.0f, 0.5f}, {10, 0}, {56, 56}, kCrewBarColour);
    view.ourBar = &SideBar(s, "OurBar", {68, 0}, kCrewBarColour, false);
    Bold(s, "Versus", "VS", 26, {0.5f, 0.5f}, {0, 0}, {56, 40});
    // Both bars are placed from the strip's left edge, so this x has to be worked out for a
    // mirrored place: 500 wide - 68 margin - 160 bar = 272. Change it together with the strip's
    // width or the bar's size.
    view.theirBar = &SideBar(s, "TheirBar", {272, 0}, kEnemyBarColour, true);
    view.theirCount = &Bold(s, "TheirCount", "0", 38, {1.0f, 0.5f}, {-10, 0}, {56, 56}, kEnemyBarColour);

    // The decided moment, in the middle of the sea above the decks.
    Image& result = ui::MakePanel(root, "Result", kPlateColour, {0.5f, 0.0f}, {0, 300}, {480, 160}, 26);
    result.raycastTarget = false;
    view.resultGroup = &Hidden(result.gameObject());
    view.resultPlate = &result.rectTransform();
    // The title and the line below it carry victory wording only as starting text; the view keeps
    // both labels because a defeat needs other words.
    view.resultTitle = &Bold(result.gameObject(), "Title", "VICTORY!", 66, {0.5f, 0.0f}, {0, 14}, {460, 80});
    view.resultTitle->effectDistance = 3.0f;
    view.resultLine = &ui::MakeText(result.gameObject(), "Line", "The raft is yours", 26, {0.5f, 1.0f},
                                    {0, -16}, {460, 40});

    // The call to the treasure, where the strip was.
    Image& call = ui::MakePanel(root, "Treasure", kPlateColour, {0.5f, 0.0f}, {0, kBattleStripTop},
                                {500, kBattleStripHeight}, 18);
    call.raycastTarget = false;
    // This plate has the same place and size as the strip, so the two groups must not be visible
    // together.
    view.treasureGroup = &Hidden(call.gameObject());
    // This label's wording is fixed, so it is not kept in the view; only its alignment is changed
    // through the returned reference.
    Bold(call.gameObject(), "Take", "TAKE THE TREASURE", 28, {0.0f, 0.5f}, {16, 0}, {340, 48},
         {1.0f, 0.93f, 0.7f, 1.0f})
        .horizontalAlign = HorizontalAlign::Left;
    Image& coin = ui::MakePanel(call.gameObject(), "Coin", {1, 1, 1, 1}, {1.0f, 0.5f}, {-96, 0}, {44, 44}, 0);
    coin.sprite = EconomySpriteNames::Coin;
    coin.raycastTarget = false;
    view.treasureCount = &Bold(call.gameObject(), "Count", "0", 38, {1.0f, 0.5f}, {-12, 0}, {80, 52},
                               {1.0f, 0.84f, 0.3f, 1.0f});

    // The trail: gold discs on the decks, hidden until a treasure waits.
    GameObject& trail = engine.CreateObject("TreasureTrail");
    // The pool is fixed at 14 discs, which caps the trail's length. They hang under a plain world
    // object, not the canvas, so their sizes are world units rather than pixels.
    for (int i = 0; i < 14; ++i) {
        GameObject& dot = engine.CreateObject("TrailDot", &trail.transform());
        dot.AddComponent<MeshRenderer>(Shape::Cylinder, MakeMaterial("TrailDot", Rgb(255, 214, 70, 0.9f)),
                                       glm::vec3(0.34f, 0.04f, 0.34f));
        dot.SetActive(false);
        view.trail.emplace_back(&dot);
    }
    return view;
}

}  // namespace driftwood::scenes
