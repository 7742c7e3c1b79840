// The raft on the chapter map ("Raft/DummyRaft"): a little enemy raft with its danger (count,
// colour and one to three skulls), its reward in coins, a cross once beaten, the advertisement
// badge of the bonus raft, and the selection ring played when it is tapped. Canvas units, y down.
#include <string>

#include "battle/battle_sample_info_panel.hpp"
#include "battle/battle_settings.hpp"
#include "battle/enemy_info_handler.hpp"
#include "battle/info_panel.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/battle_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Sprite keys for the images below. RegisterMapTemplates registers each of them through the same
// constant, so a new key needs an entry there too.
constexpr const char* kCircle = "battle/circle";
constexpr const char* kRing = "battle/ring";
constexpr const char* kTriangle = "battle/triangle";
constexpr const char* kCoin = "battle/coin";
constexpr const char* kAd = "battle/ad";
constexpr const char* kCheck = "battle/check";

// Places a panel by its centre, measured from the parent's centre. A null `sprite` leaves the
// plain panel, whose corners `radius` rounds. In this file the function hides platform's Shape
// enum, so a call to AddPart here would have to write platform::Shape.
Image& Shape(GameObject& parent, const char* name, const char* sprite, glm::vec4 colour, glm::vec2 at,
             glm::vec2 size, float radius = 0.0f, float degrees = 0.0f) {
    Image& image = ui::MakePanel(parent, name, colour, {0.5f, 0.5f}, at, size, radius);
    if (sprite) image.sprite = sprite;
    // Decoration must not catch taps meant for the raft's touch target; an image that should be
    // tapped has to turn this back on.
    image.raycastTarget = false;
    if (degrees != 0.0f) image.transform().SetLocalEulerDegrees({0, 0, degrees});
    return image;
}

// A skull from rounded shapes: the tintable head, dark eyes and a jaw.
Image& Skull(GameObject& parent, glm::vec2 at) {
    // The other parts are children of the head, so they move with it. The jaw spans y 7 to 17
    // while the head ends at 13.5, so it juts out below. Only the head is returned, and the jaw
    // keeps an image and colour of its own.
    Image& head = Shape(parent, "Skull", kCircle, {1, 1, 1, 1}, at, {30, 27});
    Shape(head.gameObject(), "Jaw", nullptr, {1, 1, 1, 1}, {0, 12}, {16, 10}, 3);
    for (float x : {-6.0f, 6.0f}) Shape(head.gameObject(), "Eye", kCircle, Rgb(20, 18, 22), {x, -1}, {9, 9});
    Shape(head.gameObject(), "Nose", nullptr, Rgb(20, 18, 22), {0, 7}, {3, 4});
    return head;
}

Text& Label(GameObject& parent, const char* name, const char* text, float size, glm::vec2 at, glm::vec2 box,
            glm::vec4 colour = glm::vec4(1.0f)) {
    Text& label = ui::MakeText(parent, name, text, size, {0.5f, 0.5f}, at, box, colour);
    label.bold = true;
    label.effect = TextEffect::Outline;
    label.effectDistance = 2.5f;
    return label;
}

// A small dark raft: logs, a black mast and a red sail.
void RaftArt(GameObject& parent) {
    // The four logs stand 24 units apart and are 42 high, just inside the hull's 46.
    Shape(parent, "Hull", nullptr, Rgb(74, 52, 40), {0, 10}, {112, 46}, 12);
    for (float x : {-36.0f, -12.0f, 12.0f, 36.0f})
        Shape(parent, "Log", nullptr, Rgb(54, 38, 30), {x, 10}, {4, 42});
    Shape(parent, "Mast", nullptr, Rgb(24, 22, 26), {-4, -22}, {6, 64});
    // The quarter turn swaps the sail's sides: 36 by 44 covers 44 across and 36 down, so x runs
    // from -6 to 38 and the sail's edge meets the mast, which spans -7 to -1.
    Shape(parent, "Sail", kTriangle, Rgb(170, 30, 32), {16, -30}, {36, 44}, 0, 90);
}

// Builds the parts of both variants on every raft and chooses between them nowhere: backdrops,
// info panels and beaten marks are all handed to the EnemyInfoHandler at the end. A part added for
// one variant usually needs its counterpart and its own handler field.
void BuildDummyRaft(GameObject& root) {
    Engine& engine = root.engine();
    const battle::BattleSettings s = battle::BattleSettings::Read(engine.services().content);
    // Offsets below count from the centre of this 180 by 200 box. The art at -30 covers y -85 to
    // 25 and the info panel at 52 covers 4 to 100, so they overlap by 21 units and the panel ends
    // on the box's lower edge.
    RectTransform::Ensure(root).Place({0.5f, 0.5f}, {0, 0}, {180, 200});

    auto& handler = root.AddComponent<battle::EnemyInfoHandler>();
    handler.animationDuration = s.selectionAnimationDuration;

    // Variant decorations: a wave badge (default) or a parchment frame (sample) behind the raft.
    GameObject& oldCheck =
        ui::MakeRect(root, "OldVersionCheck", {0.5f, 0.5f}, {0, -30}, {150, 110}).gameObject();
    Shape(oldCheck, "Badge", kCircle, Rgb(26, 84, 120, 0.9f), {0, 0}, {150, 110});
    GameObject& abCheck =
        ui::MakeRect(root, "AbVersionCheck", {0.5f, 0.5f}, {0, -30}, {150, 110}).gameObject();
    Shape(abCheck, "Frame", nullptr, Rgb(214, 188, 140, 0.95f), {0, 0}, {150, 110}, 14);

    Image& ring = Shape(root, "Selection", kRing, Rgb(255, 214, 80), {0, -30}, {160, 160});
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    // A radial fill of 0 draws nothing, so the ring is invisible until its amount is raised; the
    // handler receives it as `circleImage`.
    ring.SetFillAmount(0.0f);
    GameObject& art = ui::MakeRect(root, "Art", {0.5f, 0.5f}, {0, -30}, {120, 110}).gameObject();
    RaftArt(art);

    // The default panel: danger and reward, or the advertisement badge of the bonus raft.
    GameObject& panelObject = ui::MakeRect(root, "Info", {0.5f, 0.5f}, {0, 52}, {180, 96}).gameObject();
    Canvas& panelCanvas = panelObject.AddComponent<Canvas>();
    auto& panel = panelObject.AddComponent<battle::InfoPanel>();
    // Only this panel takes the two danger colours, since the sample's panel has no danger
    // display.
    panel.safeColor = s.safeColor;
    panel.dangerColor = s.dangerColor;
    panel.canvas = &panelCanvas;
    GameObject& info = ui::MakeRect(panelObject, "Ordinary", {0.5f, 0.5f}, {0, 0}, {180, 96}).gameObject();
    Shape(info, "Plate", nullptr, {0.06f, 0.08f, 0.14f, 0.85f}, {0, 0}, {176, 92}, 16);
    // Skull centres fall at x -62, -38 and -14. Being 30 wide and 24 apart, neighbours overlap by
    // 6. They are stored left to right, so an index in `skulls` is also a position.
    for (int i = 0; i < 3; ++i)
        panel.skulls.emplace_back(&Skull(info, {-62.0f + 24.0f * static_cast<float>(i), -22}));
    panel.dangerLevel = &Label(info, "Danger", "1", 34, {50, -22}, {70, 44});
    Shape(info, "Coin", kCoin, {1, 1, 1, 1}, {-40, 22}, {30, 30});
    panel.goldAmount = &Label(info, "Gold", "0", 30, {24, 22}, {100, 40}, Rgb(255, 214, 80));
    GameObject& ad = ui::MakeRect(panelObject, "Ad", {0.5f, 0.5f}, {0, 0}, {180, 96}).gameObject();
    Shape(ad, "Plate", nullptr, Rgb(120, 70, 10, 0.9f), {0, 0}, {176, 92}, 16);
    Shape(ad, "AdBadge", kAd, {1, 1, 1, 1}, {-56, -22}, {40, 40});
    // No reference to this label is kept: its text is fixed, unlike the danger and reward labels
    // around it.
    Label(ad, "Bonus", "BONUS", 24, {10, -22}, {110, 36}, Rgb(255, 232, 150));
    panel.adsDangerInfo = &Label(ad, "Danger", "1", 26, {66, -22}, {40, 36});
    Shape(ad, "Coin", kCoin, {1, 1, 1, 1}, {-40, 22}, {30, 30});
    panel.adsRewardInfo = &Label(ad, "Reward", "0", 30, {24, 22}, {100, 40}, Rgb(255, 214, 80));
    panel.infoObject = &info;
    panel.adInfoObject = &ad;
    // The ordinary face and the advertisement face fill the same space, so just one may be active.
    // The ordinary one is the starting state, and the panel holds both objects to switch them.
    ad.SetActive(false);

    // The sample's panel: reward only.
    GameObject& sampleObject =
        ui::MakeRect(root, "SampleInfo", {0.5f, 0.5f}, {0, 52}, {180, 60}).gameObject();
    Canvas& sampleCanvas = sampleObject.AddComponent<Canvas>();
    auto& sample = sampleObject.AddComponent<battle::BattleSampleInfoPanel>();
    sample.canvas = &sampleCanvas;
    GameObject& sInfo = ui::MakeRect(sampleObject, "Ordinary", {0.5f, 0.5f}, {0, 0}, {180, 60}).gameObject();
    Shape(sInfo, "Plate", nullptr, {0.3f, 0.2f, 0.1f, 0.85f}, {0, 0}, {170, 56}, 16);
    Shape(sInfo, "Coin", kCoin, {1, 1, 1, 1}, {-40, 0}, {34, 34});
    sample.goldAmount = &Label(sInfo, "Gold", "0", 32, {24, 0}, {100, 44}, Rgb(255, 214, 80));
    GameObject& sAd = ui::MakeRect(sampleObject, "Ad", {0.5f, 0.5f}, {0, 0}, {180, 60}).gameObject();
    Shape(sAd, "Plate", nullptr, Rgb(120, 70, 10, 0.9f), {0, 0}, {170, 56}, 16);
    Shape(sAd, "AdBadge", kAd, {1, 1, 1, 1}, {-58, 0}, {38, 38});
    // The coin sits further right than on the ordinary face to clear the badge, which ends at x
    // -39; the coin starts at -33.
    Shape(sAd, "Coin", kCoin, {1, 1, 1, 1}, {-18, 0}, {30, 30});
    sample.adsRewardInfo = &Label(sAd, "Reward", "0", 32, {36, 0}, {90, 44}, Rgb(255, 214, 80));
    sample.infoObject = &sInfo;
    sample.adInfoObject = &sAd;
    sAd.SetActive(false);

    // Beaten: a red cross (default) or a green check stamp (sample) over the raft.
    GameObject& cross = ui::MakeRect(root, "Cross", {0.5f, 0.5f}, {0, -30}, {120, 120}).gameObject();
    // A bar of 130 by 22 turned 45 degrees spans (130 + 22) * 0.707, about 107 units, so the cross
    // stays inside its 120 box.
    for (float angle : {45.0f, -45.0f})
        Shape(cross, "Bar", nullptr, Rgb(220, 40, 36), {0, 0}, {130, 22}, 8, angle);
    GameObject& check = ui::MakeRect(root, "Check", {0.5f, 0.5f}, {0, -30}, {110, 110}).gameObject();
    Shape(check, "Stamp", kCircle, Rgb(40, 150, 70, 0.9f), {0, 0}, {110, 110});
    Shape(check, "Mark", kCheck, {1, 1, 1, 1}, {0, 0}, {70, 70});
    // Both marks start hidden, so a new raft looks unbeaten until one of them is activated.
    cross.SetActive(false);
    check.SetActive(false);

    // The whole raft is the touch target.
    Image& hit = Shape(root, "Tap", nullptr, {0, 0, 0, 0}, {0, 0}, {180, 200});
    // Shape switched raycasts off, so this has to follow it. The image is fully transparent and
    // matches the root's 180 by 200; resize the two together.
    hit.raycastTarget = true;
    Button& button = hit.gameObject().AddComponent<Button>();
    button.targetGraphic = &hit;
    // The listener outlives this function, so it copies the Ref instead of capturing the local
    // `handler`, and tests it at each tap: with an empty Ref the tap does nothing.
    Ref<battle::EnemyInfoHandler> ref(&handler);
    button.AddListener([ref] {
        if (ref) ref->StartBattle();
    });

    handler.defaultInfoPanel = &panel;
    handler.sampleInfoPanel = &sample;
    handler.oldVersionCross = &cross;
    // Despite the field's name, the sample variant's beaten mark is the green check stamp.
    handler.abVersionCross = &check;
    // These two are the plain backdrop objects; no Canvas component is added to them here.
    handler.oldVersionCheckCanvas = &oldCheck;
    handler.abVersionCheckCanvas = &abCheck;
    handler.circleImage = &ring;
}

}  // namespace

void RegisterMapTemplates(Resources& resources) {
    // Circle, ring, triangle and check are registered white and the images set their colours; coin
    // and ad carry their own colour here, and their images stay white.
    resources.RegisterSprite({kCircle, "circle", {1, 1, 1, 1}, ""});
    resources.RegisterSprite({kRing, "ring", {1, 1, 1, 1}, ""});
    resources.RegisterSprite({kTriangle, "triangle", {1, 1, 1, 1}, ""});
    resources.RegisterSprite({kCoin, "icon:coin", Rgb(255, 200, 40), ""});
    // An orange play badge: a white one drew as a plain white box (its triangle is white too).
    resources.RegisterSprite({kAd, "icon:ad", Rgb(255, 140, 26), ""});
    resources.RegisterSprite({kCheck, "icon:check", {1, 1, 1, 1}, ""});
    // The builder is passed as a function, not run here, so settings are read when a raft is
    // built.
    resources.RegisterTemplate(BattleTemplateNames::DummyRaft, BuildDummyRaft);
}

}  // namespace driftwood::scenes
