// House advertisement art.
#include "publisher/house_ad_art.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {

// Draws the house advertisements as trees of widgets hung under the object the caller passes, one
// entry point for the full-screen card and one for the banner. Sprite registers a coloured shape
// and hands back its name, Shape puts that name on a panel, and the scene and rating helpers place
// such pieces on the card. No state is kept here: the objects belong to the parent's tree and the
// sprites to the engine's resources. The images are pictures without handlers, and raycastTarget
// is switched off on all of them but the card itself.
constexpr glm::vec4 Cream{0.99f, 0.97f, 0.92f, 1.0f};
constexpr glm::vec4 Navy{0.07f, 0.17f, 0.29f, 1.0f};
constexpr glm::vec4 Sea{0.12f, 0.50f, 0.68f, 1.0f};
constexpr glm::vec4 Plank{0.66f, 0.44f, 0.24f, 1.0f};
constexpr glm::vec4 Green{0.22f, 0.68f, 0.33f, 1.0f};

// The few shapes the art draws with, registered once per engine.
std::string Sprite(Engine& engine, const std::string& shape, glm::vec4 color) {
    // The name holds the shape but not the colour, so the first colour registered for a shape
    // stays. After "triangle" in Cream, asking for "triangle" in Navy would find
    // "houseAd/triangle" and return the cream one.
    const std::string name = "houseAd/" + shape;
    if (!engine.resources().LoadSprite(name)) engine.resources().RegisterSprite({name, shape, color, ""});
    return name;
}

Image& Shape(GameObject& parent, const char* name, const std::string& sprite, glm::vec2 anchor, glm::vec2 at,
             glm::vec2 size) {
    // The panel stays white with square corners because the colour was already given to the sprite
    // when it was registered.
    Image& image = widgets::MakePanel(parent, name, {1, 1, 1, 1}, anchor, at, size, 0.0f);
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A raft under sail on a strip of sea, fish, wood and a coin above it.
void BuildRaftScene(GameObject& card, glm::vec2 at, float scale) {
    // Sizes and offsets are written for scale 1 and multiplied at each use. The pieces hang from
    // the bottom centre of the sea panel, where a negative y goes up: the deck at -74 lies above
    // the logs at -40.
    Engine& engine = card.engine();
    Image& sea =
        widgets::MakePanel(card, "Sea", Sea, {0.5f, 0.0f}, at, glm::vec2(400, 250) * scale, 24 * scale);
    sea.raycastTarget = false;
    GameObject& s = sea.gameObject();
    const glm::vec2 bottom{0.5f, 1.0f};
    // Scales offset, size and corner together so the drawing keeps its proportions: at scale 0.5
    // the deck, 250 by 14 at y -74, becomes 125 by 7 at y -37. Shape does no scaling, so the calls
    // to it below multiply by hand.
    auto add = [&](const char* name, glm::vec4 color, glm::vec2 p, glm::vec2 size, float corner) {
        widgets::MakePanel(s, name, color, bottom, p * scale, size * scale, corner * scale).raycastTarget =
            false;
    };
    add("Swell", {0.2f, 0.62f, 0.8f, 1.0f}, {0, -18}, {360, 20}, 10);
    // Six logs stand at x -100, -60, -20, 20, 60 and 100, symmetric about the centre. Each is 36
    // wide on a step of 40, which leaves gaps of 4, and the row of 236 stays within the 250 of the
    // deck. Odd logs take the Plank colour, even ones a darker brown.
    for (int i = 0; i < 6; ++i)
        add("Log", i % 2 ? Plank : glm::vec4(0.58f, 0.38f, 0.2f, 1.0f),
            {-100.0f + 40.0f * static_cast<float>(i), -40}, {36, 40}, 12);
    add("Deck", {0.8f, 0.6f, 0.36f, 1.0f}, {0, -74}, {250, 14}, 5);
    add("Mast", {0.42f, 0.27f, 0.14f, 1.0f}, {-10, -88}, {10, 130}, 4);
    Shape(s, "Sail", Sprite(engine, "triangle", Cream), bottom, glm::vec2(34, -100) * scale,
          glm::vec2(78, 104) * scale);
    Shape(s, "Flag", Sprite(engine, "icon:flag", {0.85f, 0.22f, 0.2f, 1.0f}), bottom,
          glm::vec2(0, -206) * scale, glm::vec2(44, 44) * scale);
    // A fish leaping on the left, the gold on the right, and logs as cargo on the deck.
    Shape(s, "icon:fish", Sprite(engine, "icon:fish", {0.1f, 0.65f, 0.62f, 1.0f}), bottom,
          glm::vec2(-140, -150) * scale, glm::vec2(58, 58) * scale);
    Shape(s, "icon:coin", Sprite(engine, "icon:coin", {1.0f, 0.79f, 0.16f, 1.0f}), bottom,
          glm::vec2(140, -150) * scale, glm::vec2(58, 58) * scale);
    // The two logs are 30 apart and 40 wide, so they overlap by 10 and read as a pile.
    for (float x : {-78.0f, -48.0f})
        Shape(s, "icon:wood", Sprite(engine, "icon:wood", {0.6f, 0.38f, 0.18f, 1.0f}), bottom,
              glm::vec2(x, -86) * scale, glm::vec2(40, 40) * scale);
}

// Five gold stars and the score, as a store page shows them.
void BuildRating(GameObject& card, float top) {
    Engine& engine = card.engine();
    const std::string star = Sprite(engine, "icon:star", {1.0f, 0.76f, 0.12f, 1.0f});
    // The stars go at x -124, -84, -44, -4 and 36, with the score following at 108; moving one
    // means moving the other to keep the row together.
    for (int i = 0; i < 5; ++i)
        Shape(card, "Star", star, {0.5f, 0.0f}, {-124.0f + 40.0f * static_cast<float>(i), top}, {36, 36});
    Text& score = widgets::MakeText(card, "Score", "4.8", 28.0f, {0.5f, 0.0f}, {108, top - 2}, {70, 40},
                                    {0.2f, 0.3f, 0.42f, 1.0f});
    score.bold = true;
    score.wrap = false;
}

}  // namespace

// Each call builds a new card, so calling twice on one parent stacks two. The flag changes only
// the label of the play shape and its font size.
void BuildHouseAdCreative(GameObject& parent, bool rewarded) {
    Image& card = widgets::MakePanel(parent, "Creative", Cream, {0.5f, 0.5f}, {0, 10}, {460, 600}, 30.0f);
    GameObject& c = card.gameObject();
    Text& name = widgets::MakeText(c, "Name", "DRIFTWOOD", 58.0f, {0.5f, 0.0f}, {0, 26}, {440, 72}, Navy);
    name.bold = true;
    widgets::MakeText(c, "Tagline", "Build your raft. Trade. Sail.", 28.0f, {0.5f, 0.0f}, {0, 100}, {430, 44},
                      {0.2f, 0.3f, 0.42f, 1.0f});
    BuildRaftScene(c, {0, 160}, 1.0f);
    BuildRating(c, 426.0f);
    // The corner radius of 42 is half the height of 84, which makes the ends round; change both
    // together.
    Image& play = widgets::MakePanel(c, "Play", Green, {0.5f, 1.0f}, {0, -36}, {320, 84}, 42.0f);
    play.raycastTarget = false;
    // The rewarded text is twice as long, 18 characters against 9, and takes the smaller font
    // within the same 310 units.
    Text& label = widgets::MakeText(play.gameObject(), "Label", rewarded ? "WATCH FOR A REWARD" : "PLAY FREE",
                                    rewarded ? 28.0f : 36.0f, {0.5f, 0.5f}, {0, 0}, {310, 70});
    label.bold = true;
}

void BuildHouseBanner(GameObject& parent) {
    Engine& engine = parent.engine();
    const float height = ScreenLayout::BannerStripHeight;
    Image& strip = widgets::MakeBottomStrip(parent, "BannerAd", height, Cream);
    // The game's joystick owns the lower screen: the banner is drawn but does not catch taps.
    strip.raycastTarget = false;
    GameObject& s = strip.gameObject();
    // The icon takes 64 units from x 12, up to 76, so the two texts starting at 90 clear it by 14.
    // Name hangs from the top edge and tagline from the bottom edge.
    Image& icon = widgets::MakePanel(s, "Icon", Sea, {0.0f, 0.5f}, {12, 0}, {64, 64}, 14.0f);
    icon.raycastTarget = false;
    Shape(icon.gameObject(), "Anchor", Sprite(engine, "icon:anchor", Cream), {0.5f, 0.5f}, {0, 0}, {46, 46});
    Text& name = widgets::MakeText(s, "Name", "Driftwood", 28.0f, {0.0f, 0.0f}, {90, 8}, {280, 36}, Navy);
    name.bold = true;
    name.horizontalAlign = HorizontalAlign::Left;
    Text& tagline = widgets::MakeText(s, "Tagline", "Build your raft!", 22.0f, {0.0f, 1.0f}, {90, -8},
                                      {280, 32}, {0.2f, 0.3f, 0.42f, 1.0f});
    tagline.horizontalAlign = HorizontalAlign::Left;
    Image& play = widgets::MakePanel(s, "Play", Green, {1.0f, 0.5f}, {-14, 0}, {124, 56}, 28.0f);
    play.raycastTarget = false;
    Text& label =
        widgets::MakeText(play.gameObject(), "Label", "PLAY", 26.0f, {0.5f, 0.5f}, {0, 0}, {120, 50});
    label.bold = true;
    // The play shape reaches 138 units in from the right edge (14 + 124), so the tag at -150 keeps
    // 12 units clear of it.
    Text& tag = widgets::MakeText(s, "AdTag", "Ad", 22.0f, {1.0f, 0.0f}, {-150, 4}, {40, 30},
                                  {0.45f, 0.5f, 0.55f, 1.0f});
    tag.wrap = false;
}

}  // namespace driftwood::publisher
