// The duel's deck, counters, captains and camera.
#include "scenes/frontend/duel_world.hpp"

#include <glm/gtc/quaternion.hpp>

#include "characters/movement_controller.hpp"
#include "frontend/display_name.hpp"
#include "frontend/duel_captain.hpp"
#include "frontend/duel_goods.hpp"
#include "frontend/duel_player_input.hpp"
#include "frontend/duel_rival_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/world_label_layout.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::scenes {

using platform::GameObject;
using platform::Shape;

namespace {

// The two sides, told apart by colour everywhere: the captain, his ring, his counter and mat.
struct Side {
    glm::vec4 main;
    glm::vec4 dark;
    SailorLook look;
};

// Blue passes an empty look, so its captain wears whatever SailorLook defaults to. RedSide starts
// from the same defaults and overwrites six colours, so a changed default shows on blue, and on
// red only in the fields left alone there.
Side BlueSide() {
    Side s{Rgb(59, 130, 246), Rgb(30, 86, 189), {}};
    return s;
}

Side RedSide() {
    Side s{Rgb(239, 78, 78), Rgb(150, 36, 36), {}};
    s.look.shirt = Rgb(250, 236, 230);
    s.look.stripes = Rgb(200, 40, 40);
    s.look.trousers = Rgb(60, 30, 34);
    s.look.hat = Rgb(200, 40, 40);
    s.look.hatBand = Rgb(40, 24, 28);
    s.look.pompom = Rgb(250, 250, 250);
    return s;
}

void BuildSea(platform::Engine& engine, GameObject& root) {
    GameObject& sea = engine.CreateObject("Sea", &root.transform());
    // The waterline lies 0.15 below the underside of the planks, which span y -0.3 to 0. The logs
    // reach from -1.25 to -0.15, so the water cuts through them and the deck seems to float.
    sea.transform().SetLocalPosition({0.0f, -0.45f, 0.0f});
    auto& renderer = sea.AddComponent<platform::MeshRenderer>(
        Shape::Plane, platform::MakeMaterial("Sea", {0.1f, 0.46f, 0.62f, 1.0f}), glm::vec3(120, 1, 120));
    renderer.material->surfaceNoise = true;
    // Each 30-second loop carries on from where the last one ended. Starting over from zero would
    // jump by 0.6 along one axis, which is not a whole tile, so the seam would be visible on the
    // water.
    platform::Tweens::TextureOffset(renderer, "_SurfaceNoise", {0.6f, 1.0f}, 30.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

// Everything here is built around y = 0 as the walking surface: the planks are 0.3 thick and
// centred at -0.15. Mats, stalls and captains are placed on that height too, so moving the planks
// means moving them all.
void BuildDeck(GameObject& root, const frontend::DuelSettings& s) {
    const float w = s.deckWidth, l = s.deckLength;
    GameObject& deck = AddPivot(root, "Deck");
    const glm::vec4 log = Rgb(140, 92, 51);
    for (int i = 0; i < 6; ++i) {
        // Spreads six logs evenly with the outer two 0.6 in from the edges. For a width of 6 the
        // first lies at -2.4, the step is 4.8 / 5 = 0.96 and the last lands on 2.4. With a radius
        // of 0.55 they stay just under the planks.
        const float x = -w / 2 + 0.6f + static_cast<float>(i) * (w - 1.2f) / 5.0f;
        // The quarter turn about x lays the cylinder's height along z, which is why the deck
        // length is in the y size. The extra 0.6 lets each log stick out 0.3 at both ends.
        AddPart(deck, Shape::Cylinder, log, {1.1f, l + 0.6f, 1.1f}, {x, -0.7f, 0.0f}, {90, 0, 0}, "Log");
    }
    AddPart(deck, Shape::Box, Rgb(199, 148, 92), {w, 0.3f, l}, {0.0f, -0.15f, 0.0f}, {}, "Planks");
    // Runs from 1 to 7, as 0 and 8 would fall on the deck's ends under the rails. A deck 8 long
    // gets seams at z = -3, -2 and so on up to 3.
    for (int i = 1; i < 8; ++i) {
        const float z = -l / 2 + l * static_cast<float>(i) / 8.0f;
        // The top of a seam is at 0.015, slightly proud of the planks, so the two surfaces never
        // share a plane and flicker.
        AddPart(deck, Shape::Box, Rgb(158, 115, 69), {w, 0.02f, 0.05f}, {0.0f, 0.005f, z}, {}, "Seam");
    }
    // Low rails all round that nobody walks through.
    struct Rail {
        glm::vec3 position, size;
    };
    // The rails are centred on the deck's edges, so half their 0.25 thickness stands on the deck
    // and the walkable area is 0.125 narrower on each side than the settings say.
    const float hw = w / 2, hl = l / 2;
    for (Rail r : {Rail{{0, 0.25f, hl}, {w, 0.5f, 0.25f}}, Rail{{0, 0.25f, -hl}, {w, 0.5f, 0.25f}},
                   Rail{{hw, 0.25f, 0}, {0.25f, 0.5f, l}}, Rail{{-hw, 0.25f, 0}, {0.25f, 0.5f, l}}}) {
        GameObject& rail = AddPivot(deck, "Rail", r.position);
        AddPart(rail, Shape::Box, Rgb(122, 77, 41), r.size, {}, {}, "RailPlank").castShadow = true;
        // The collider takes the same size as the drawn plank and sits on the same pivot, so the
        // barrier and the picture change together.
        rail.AddComponent<platform::BoxCollider>(r.size);
    }
}

// The counter at one end: a stall in the side's colour with an awning, and the mat before it
// where the captain stands to hand his load over.
struct Counter {
    // Both point at things that live in the scene. BuildDuelWorld hands them on to the captain who
    // owns this end.
    GameObject* mat = nullptr;
    stacks::StackController* stack = nullptr;
};

// `end` is -1 for the side near the camera and 1 for the far one, and it mirrors positions along
// z. Other values would also scale the distances, so pass only those two.
Counter BuildCounter(GameObject& root, const frontend::DuelSettings& s, const Side& side, float end) {
    Counter c;
    const float matZ = end * s.counterDistance;
    GameObject& mat = AddPivot(root, "CounterMat", {0.0f, 0.0f, matZ});
    // The rim's radius is exactly counterReach, the same setting BuildCaptain gives the captain,
    // so the drawn circle and his reach stay equal when the value is tuned.
    AddPart(mat, Shape::Cylinder, side.dark, {s.counterReach * 2.0f, 0.03f, s.counterReach * 2.0f},
            {0.0f, 0.01f, 0.0f}, {}, "MatRim");
    // Nine tenths of the rim's width and a little higher (its top at 0.04 against 0.025), so the
    // dark rim shows as a thin ring. With a reach of 1 the ring runs from 0.9 to 1.0.
    AddPart(mat, Shape::Cylinder, side.main, {s.counterReach * 1.8f, 0.04f, s.counterReach * 1.8f},
            {0.0f, 0.02f, 0.0f}, {}, "Mat");
    c.mat = &mat;

    // Leaves room for the rail. On a deck 10 long the stall is centred 4.45 from the middle and
    // its 0.7 depth ends at 4.8, short of the rail's inner face at 4.875.
    const float stallZ = end * (s.deckLength * 0.5f - 0.55f);
    GameObject& stall = AddPivot(root, "Counter", {0.0f, 0.0f, stallZ});
    const glm::vec3 size{2.4f, 0.9f, 0.7f};
    AddPart(stall, Shape::Box, Rgb(120, 80, 48), size, {0.0f, 0.45f, 0.0f}, {}, "Stall").castShadow = true;
    AddPart(stall, Shape::Box, side.main, {2.5f, 0.12f, 0.8f}, {0.0f, 0.94f, 0.0f}, {}, "Top");
    // Striped front boards and a flag at the outer corner in the side's colour: "mine" or "his"
    // from across the deck, and nothing tall enough to hide the mat from the camera.
    for (int i = 0; i < 5; ++i)
        AddPart(stall, Shape::Box, i % 2 == 0 ? side.main : Rgb(250, 250, 250), {0.48f, 0.6f, 0.04f},
                {-0.96f + 0.48f * static_cast<float>(i), 0.45f, -end * 0.37f}, {}, "Stripe");
    AddPart(stall, Shape::Cylinder, Rgb(235, 230, 220), {0.08f, 2.0f, 0.08f}, {1.35f, 1.0f, 0.0f}, {},
            "Pole");
    // The flag spans x 0.65 to 1.35, so its edge meets the middle of the pole, and its top at
    // 1.975 stays just below the pole's tip at 2.0.
    AddPart(stall, Shape::Box, side.main, {0.7f, 0.45f, 0.04f}, {1.0f, 1.75f, 0.0f}, {}, "Flag");
    stall.AddComponent<platform::BoxCollider>(size);

    // 1.0 is the upper face of the stall's top board (0.94 plus half of 0.12), so the stack starts
    // on the board. Change the two together.
    GameObject& top = AddPivot(stall, "Goods", {0.0f, 1.0f, 0.0f});
    auto& stack = top.AddComponent<stacks::StackController>();
    stack.Configure("clientBasket");
    c.stack = &stack;
    return c;
}

// Builds what both captains have in common. The team, the counter, its stack and the goods are
// left unset here, and BuildDuelWorld must fill them in before the captain is used.
frontend::DuelCaptain& BuildCaptain(GameObject& root, const char* name, const Side& side,
                                    const frontend::DuelSettings& s, const frontend::GameSettings& game) {
    platform::Engine& engine = root.engine();
    GameObject& o = engine.CreateObject(name, &root.transform());
    BuildSailorModel(o, side.look);
    AddPart(o, Shape::Cylinder, side.main, {0.9f, 0.03f, 0.9f}, {0.0f, 0.02f, 0.0f}, {}, "Ring");

    auto& body = o.AddComponent<platform::Rigidbody>();
    body.drag = s.captainDrag;
    body.mass = s.captainMass;
    o.AddComponent<platform::SphereCollider>(s.captainRadius);
    auto& movement = o.AddComponent<characters::MovementController>();
    const float step = static_cast<float>(engine.time().fixedDeltaTime);
    // The acceleration is worked out once from the fixed step at build time and kept as a
    // constant, so a later change of the step or of playerSpeed does not reach a captain already
    // built.
    movement.movementSpeed = platform::FloatRef::Constant(s.StepAcceleration(game.playerSpeed, step));
    movement.rotateSpeed = platform::FloatRef::Constant(game.rotateLerpFactor);

    // Negative z is behind the captain, who faces along his own +z, so the load rides on his back
    // and turns with him.
    GameObject& bagObject = AddPivot(o, "Bag", {0.0f, 0.78f, -0.42f});
    GameObject& point = AddPivot(bagObject, "BagPoint", {-0.225f, 0.0f, 0.0f});
    auto& bag = bagObject.AddComponent<stacks::StackController>();
    bag.Configure("playerBag");
    bag.itemLimit = platform::IntRef::Constant(s.bagCapacity);
    bag.stackPoint = &point;

    auto& captain = o.AddComponent<frontend::DuelCaptain>();
    captain.bag = &bag;
    captain.pickupReach = s.pickupReach;
    captain.counterReach = s.counterReach;
    captain.handOverSeconds = s.handOverSeconds;
    return captain;
}

// A name plate over a captain's head, always facing the camera.
void BuildNameTag(GameObject& captain, const std::string& text, glm::vec4 plate) {
    // 230 by 54 canvas units at a scale of 0.01 make a plate 2.3 wide and 0.54 high in the world.
    // The plate's corner radius of 27 is half its height, which gives it round ends.
    platform::Canvas& tag = ui::MakeWorldCanvas(captain, "NameTag", {230.0f, 54.0f}, 0.01f, true);
    tag.transform().SetLocalPosition({0.0f, 2.45f, 0.0f});
    platform::Image& back =
        ui::MakePanel(tag.gameObject(), "Plate", plate, {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 54.0f}, 27.0f);
    back.raycastTarget = false;
    platform::Text& label =
        ui::MakeText(back.gameObject(), "Name", text, 36.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {222.0f, 50.0f});
    label.bold = true;
    label.wrap = false;
}

}  // namespace

// Counters and goods come first because the captains and the rival's controller are wired to them.
// The returned pointers are borrowed from objects under `root` and are good only as long as those
// live. The player input still lacks its joystick, which the caller has to set.
DuelWorld BuildDuelWorld(GameObject& root, const frontend::DuelSettings& duel,
                         const frontend::GameSettings& game, const std::string& rivalName) {
    platform::Engine& engine = root.engine();
    DuelWorld world;
    BuildSea(engine, root);
    BuildDeck(root, duel);
    const Side blueSide = BlueSide(), redSide = RedSide();
    const Counter mine = BuildCounter(root, duel, blueSide, -1.0f);
    const Counter theirs = BuildCounter(root, duel, redSide, 1.0f);

    GameObject& goodsObject = AddPivot(root, "Goods");
    world.goods = &goodsObject.AddComponent<frontend::DuelGoods>();
    world.goods->settings = duel;

    frontend::DuelCaptain& blue = BuildCaptain(root, "PlayerCaptain", blueSide, duel, game);
    blue.team = frontend::Team::Blue;
    world.playerInput = &blue.gameObject().AddComponent<frontend::DuelPlayerInput>();
    frontend::DuelCaptain& red = BuildCaptain(root, "RivalCaptain", redSide, duel, game);
    red.team = frontend::Team::Red;
    world.rival = &red.gameObject().AddComponent<frontend::DuelRivalController>();
    world.rival->settings = duel;
    world.rival->self = &red;
    world.rival->opponent = &blue;
    world.rival->goods = world.goods;
    BuildNameTag(blue.gameObject(), "YOU", blueSide.main);
    BuildNameTag(red.gameObject(), frontend::DisplayName(rivalName), redSide.main);

    // Each captain's `end` must match the one his counter was built with, or he starts on the
    // other mat. With a counterDistance of 4, blue stands at z = -4 facing +z and red at z = 4
    // facing -z. These are world positions while the mats hang under `root`, so `root` is expected
    // at the origin, unturned.
    for (auto [captain, counter, end] : {std::tuple{&blue, mine, -1.0f}, std::tuple{&red, theirs, 1.0f}}) {
        captain->counter = counter.mat;
        captain->counterStack = counter.stack;
        captain->goods = world.goods;
        // Each starts on his own mat, facing the middle of the deck.
        captain->transform().SetPosition({0.0f, 0.0f, end * duel.counterDistance});
        captain->transform().SetRotation(platform::LookRotation({0.0f, 0.0f, -end}));
    }

    GameObject& cameraObject = engine.CreateObject("DuelCamera", &root.transform());
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.fieldOfViewDegrees = 52.0f;
    // The camera stands behind blue's end and looks about 46 degrees down (12.5 down over 12
    // forward), which puts the player's counter nearest the screen's bottom edge.
    const glm::vec3 eye{0.0f, 12.5f, -11.2f};
    const glm::vec3 look{0.0f, 0.0f, 0.8f};
    cameraObject.transform().SetPosition(eye);
    cameraObject.transform().SetRotation(platform::LookRotation(look - eye));
    world.camera = &camera;
    // The two name plates stay apart on screen when the captains meet, and clear of the row of
    // the hint and the leave button under the scoreboard.
    auto& labels =
        engine.CreateObject("DuelLabels", &root.transform()).AddComponent<platform::WorldLabelLayout>();
    // The band from 230 to 306 encloses the hint and the leave button, which BuildDuel places at
    // 236 with a height of 64. Move it along with them.
    labels.keepClear.push_back({{0.0f, 230.0f}, {540.0f, 76.0f}});
    world.blue = &blue;
    world.red = &red;
    return world;
}

// The "+0" is a placeholder for whoever spawns the template. The canvas measures 2.4 by 0.96 in
// the world, from 200 by 80 units at 0.012.
void BuildDuelGain(GameObject& root) {
    platform::Canvas& canvas = ui::MakeWorldCanvas(root, "Gain", {200.0f, 80.0f}, 0.012f, true);
    platform::Text& text = ui::MakeText(canvas.gameObject(), "Points", "+0", 60.0f, {0.5f, 0.5f},
                                        {0.0f, 0.0f}, {200.0f, 80.0f}, Rgb(255, 214, 214));
    text.bold = true;
    text.wrap = false;
    text.effect = platform::TextEffect::Outline;
    text.effectColor = {0.45f, 0.05f, 0.05f, 0.9f};
}

}  // namespace driftwood::scenes
