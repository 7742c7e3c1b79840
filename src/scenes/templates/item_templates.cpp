// Item templates: the models of the goods, the crew boat and the client ship. Every model
// stands on its root's origin, so stacked layers sit on one another; only the main body casts
// the blob shadow.
#include "scenes/templates/item_templates.hpp"

#include "core/item_types.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/model_builder.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::scenes {

using platform::GameObject;
using platform::Shape;

namespace {

void Shadow(platform::MeshRenderer& part) {
    part.castShadow = true;
}

// A yellow disc with a darker rim and a pale boss; thin, so coin piles stay low.
void BuildGold(GameObject& root) {
    Shadow(
        AddPart(root, Shape::Cylinder, Rgb(196, 132, 18), {0.36f, 0.07f, 0.36f}, {0, 0.035f, 0}, {}, "Rim"));
    AddPart(root, Shape::Cylinder, Rgb(255, 204, 38), {0.3f, 0.08f, 0.3f}, {0, 0.04f, 0}, {}, "Face");
    AddPart(root, Shape::Cylinder, Rgb(255, 232, 130), {0.13f, 0.085f, 0.13f}, {0, 0.04f, 0}, {}, "Boss");
}

// A brown log lying along z, its pale cut ends toward the camera, ringed by the darker bark.
void BuildWood(GameObject& root) {
    const glm::vec3 lying{90, 0, 0};
    Shadow(AddPart(root, Shape::Cylinder, Rgb(104, 62, 30), {0.28f, 0.46f, 0.28f}, {0, 0.14f, 0}, lying,
                   "Bark"));
    AddPart(root, Shape::Cylinder, Rgb(236, 196, 132), {0.21f, 0.48f, 0.21f}, {0, 0.14f, 0}, lying, "Cut");
    AddPart(root, Shape::Cylinder, Rgb(184, 132, 74), {0.08f, 0.485f, 0.08f}, {0, 0.14f, 0}, lying, "Heart");
    AddPart(root, Shape::Sphere, Rgb(74, 44, 20), {0.06f, 0.06f, 0.06f}, {0.04f, 0.275f, 0.08f}, {}, "Knot");
}

// A blue-grey ingot: a wide base under a narrower top, read as a trapezoid, with a cold highlight.
void BuildMetal(GameObject& root) {
    Shadow(AddPart(root, Shape::Box, Rgb(112, 128, 150), {0.42f, 0.1f, 0.22f}, {0, 0.05f, 0}, {}, "Base"));
    AddPart(root, Shape::Box, Rgb(158, 174, 196), {0.34f, 0.08f, 0.16f}, {0, 0.14f, 0}, {}, "Top");
    AddPart(root, Shape::Box, Rgb(214, 226, 240), {0.26f, 0.012f, 0.04f}, {0, 0.182f, -0.03f}, {}, "Shine");
}

// A teal fish with an orange belly, tail and fin, lying on its side so its outline shows from
// the camera above. Built upright inside a pivot rolled onto its flank.
void BuildFish(GameObject& root) {
    GameObject& body = AddPivot(root, "Body", {0, 0.09f, 0}, {0, 0, 90});
    body.transform().SetLocalScale(glm::vec3(1.2f));
    Shadow(AddPart(body, Shape::Sphere, Rgb(28, 158, 158), {0.14f, 0.2f, 0.4f}, {0, 0, 0.03f}, {}, "Flank"));
    AddPart(body, Shape::Sphere, Rgb(250, 150, 62), {0.1f, 0.09f, 0.28f}, {0, -0.05f, 0.05f}, {}, "Belly");
    // Cones point up: turned +90 about x the tip points forward, into the body.
    AddPart(body, Shape::Cone, Rgb(255, 120, 30), {0.04f, 0.17f, 0.26f}, {0, 0, -0.24f}, {90, 0, 0}, "Tail");
    AddPart(body, Shape::Cone, Rgb(255, 120, 30), {0.03f, 0.09f, 0.14f}, {0, 0.12f, 0.0f}, {}, "Fin");
    AddPart(body, Shape::Sphere, Rgb(20, 24, 30), {0.035f, 0.035f, 0.035f}, {0.055f, 0.03f, 0.16f}, {},
            "Eye");
    AddPart(body, Shape::Sphere, Rgb(20, 24, 30), {0.035f, 0.035f, 0.035f}, {-0.055f, 0.03f, 0.16f}, {},
            "Eye");
}

// A red crate with dark bands and a pale sword on its lid, where the camera above sees it.
void BuildWeaponBox(GameObject& root) {
    Shadow(AddPart(root, Shape::Box, Rgb(204, 46, 36), {0.4f, 0.32f, 0.4f}, {0, 0.16f, 0}, {}, "Crate"));
    for (float x : {-0.12f, 0.12f})
        AddPart(root, Shape::Box, Rgb(108, 24, 20), {0.06f, 0.335f, 0.415f}, {x, 0.16f, 0}, {}, "Band");
    AddPart(root, Shape::Box, Rgb(226, 230, 236), {0.045f, 0.012f, 0.24f}, {0, 0.325f, 0.02f}, {}, "Blade");
    AddPart(root, Shape::Box, Rgb(240, 196, 60), {0.15f, 0.014f, 0.035f}, {0, 0.326f, -0.08f}, {}, "Guard");
    AddPart(root, Shape::Box, Rgb(240, 196, 60), {0.035f, 0.014f, 0.06f}, {0, 0.326f, -0.125f}, {}, "Grip");
}

// A pointed wooden boat hull: a box with a box turned 45 degrees as the bow.
void AddHull(GameObject& root, glm::vec3 size, glm::vec4 side, glm::vec4 deck) {
    const float bow = size.x / 1.41421356f;
    Shadow(AddPart(root, Shape::Box, side, size, {0, size.y / 2, 0}, {}, "Hull"));
    AddPart(root, Shape::Box, side, {bow, size.y, bow}, {0, size.y / 2, size.z / 2}, {0, 45, 0}, "Bow");
    AddPart(root, Shape::Box, deck, {size.x * 0.84f, 0.02f, size.z * 0.92f}, {0, size.y + 0.005f, 0}, {},
            "Deck");
}

// A crew candidate in a rowing boat: hull, a sailor in a blue shirt and red cap, two oars.
void BuildCrewBoat(GameObject& root) {
    AddHull(root, {0.55f, 0.18f, 0.9f}, Rgb(150, 96, 52), Rgb(104, 66, 36));
    for (float x : {-0.38f, 0.38f})
        AddPart(root, Shape::Box, Rgb(196, 160, 110), {0.36f, 0.03f, 0.06f}, {x, 0.2f, 0.0f},
                {0, 0, x < 0 ? 18.f : -18.f}, "Oar");
    AddPart(root, Shape::Capsule, Rgb(52, 110, 204), {0.24f, 0.46f, 0.24f}, {0, 0.41f, 0}, {}, "Sailor");
    AddPart(root, Shape::Sphere, Rgb(244, 204, 164), {0.2f, 0.2f, 0.2f}, {0, 0.72f, 0}, {}, "Head");
    AddPart(root, Shape::Cylinder, Rgb(210, 44, 40), {0.21f, 0.06f, 0.21f}, {0, 0.8f, 0}, {}, "Cap");
}

// A client ship: white hull with a red stripe, a cream cabin with a red roof, a mast and sail.
void BuildClientShip(GameObject& root) {
    AddHull(root, {1.0f, 0.4f, 1.9f}, Rgb(236, 236, 228), Rgb(168, 118, 70));
    const glm::vec4 stripe = Rgb(200, 58, 48);
    AddPart(root, Shape::Box, stripe, {1.02f, 0.08f, 1.92f}, {0, 0.3f, 0}, {}, "Stripe");
    AddPart(root, Shape::Box, stripe, {0.72f, 0.08f, 0.72f}, {0, 0.3f, 0.95f}, {0, 45, 0}, "Stripe");
    AddPart(root, Shape::Box, Rgb(246, 226, 184), {0.62f, 0.38f, 0.56f}, {0, 0.6f, -0.5f}, {}, "Cabin");
    AddPart(root, Shape::Box, Rgb(160, 40, 34), {0.72f, 0.06f, 0.66f}, {0, 0.82f, -0.5f}, {}, "Roof");
    for (float x : {-0.16f, 0.16f})
        AddPart(root, Shape::Box, Rgb(54, 82, 112), {0.12f, 0.1f, 0.02f}, {x, 0.64f, -0.215f}, {}, "Window");
    AddPart(root, Shape::Cylinder, Rgb(110, 72, 38), {0.07f, 1.5f, 0.07f}, {0, 1.15f, 0.3f}, {}, "Mast");
    // A square sail between two yards, leaning a little as if full of wind.
    for (float y : {0.92f, 1.68f})
        AddPart(root, Shape::Cylinder, Rgb(110, 72, 38), {0.05f, 0.9f, 0.05f}, {0, y, 0.34f}, {0, 0, 90},
                "Yard");
    AddPart(root, Shape::Box, Rgb(250, 246, 228), {0.8f, 0.74f, 0.04f}, {0, 1.3f, 0.36f}, {-8, 0, 0}, "Sail");
    AddPart(root, Shape::Box, stripe, {0.8f, 0.1f, 0.045f}, {0, 1.3f, 0.36f}, {-8, 0, 0}, "SailStripe");
    AddPart(root, Shape::Box, stripe, {0.2f, 0.12f, 0.02f}, {0.1f, 1.86f, 0.3f}, {}, "Flag");
}

void BuildItem(GameObject& root, const char* type) {
    BuildItemModel(root, type);
    root.AddComponent<stacks::StackItem>().data->type = type;
}

}  // namespace

bool BuildItemModel(GameObject& root, std::string_view type) {
    using core::ItemTypes;
    if (type == ItemTypes::Gold)
        BuildGold(root);
    else if (type == ItemTypes::Wood)
        BuildWood(root);
    else if (type == ItemTypes::Metal)
        BuildMetal(root);
    else if (type == ItemTypes::Fish)
        BuildFish(root);
    else if (type == ItemTypes::WeaponBox)
        BuildWeaponBox(root);
    else if (type == ItemTypes::CrewHRItem)
        BuildCrewBoat(root);
    else if (type == ItemTypes::Client)
        BuildClientShip(root);
    else
        return false;
    return true;
}

void RegisterItemTemplates(platform::Resources& resources) {
    using core::ItemTypes;
    for (const char* type : {ItemTypes::Gold, ItemTypes::Wood, ItemTypes::Metal, ItemTypes::Fish})
        resources.RegisterTemplate(type, [type](GameObject& root) { BuildItem(root, type); });
}

void RegisterBareItemTemplates(platform::Resources& resources) {
    using core::ItemTypes;
    for (const char* type : {ItemTypes::WeaponBox, ItemTypes::CrewHRItem, ItemTypes::Client})
        resources.RegisterTemplate(type, [type](GameObject& root) { BuildItem(root, type); });
}

}  // namespace driftwood::scenes
