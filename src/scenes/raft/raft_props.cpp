// Raft dressing.
#include "scenes/raft/raft_props.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "scenes/templates/model_builder.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// `at` is the point on the deck under the barrel and `turn` is in degrees about the vertical.
// Shapes are centred on their position, so a part stands on the deck when raised by half its
// height: the stave, 0.78 tall at 0.39, spans 0 to 0.78.
void Barrel(GameObject& raft, glm::vec3 at, float turn) {
    GameObject& b = AddPivot(raft, "Barrel", at, {0, turn, 0});
    AddPart(b, Shape::Cylinder, Rgb(150, 96, 52), {0.62f, 0.78f, 0.62f}, {0, 0.39f, 0}, {}, "Stave")
        .castShadow = true;
    // Hoops are 0.04 wider than the stave, so they stand 0.02 proud all round instead of being
    // buried in it.
    for (float y : {0.14f, 0.64f})
        AddPart(b, Shape::Cylinder, Rgb(70, 72, 78), {0.66f, 0.06f, 0.66f}, {0, y, 0}, {}, "Hoop");
    // Spans 0.775 to 0.795, just breaking through the stave's top at 0.78 so the lid is visible.
    AddPart(b, Shape::Cylinder, Rgb(120, 76, 40), {0.54f, 0.02f, 0.54f}, {0, 0.785f, 0}, {}, "Head");
}

// Two stacked discs, the upper one smaller and sunk 0.02 into the lower, with a thin dark disc on
// top that reads as the hole.
void RopeCoil(GameObject& raft, glm::vec3 at) {
    GameObject& c = AddPivot(raft, "RopeCoil", at);
    AddPart(c, Shape::Cylinder, Rgb(214, 184, 124), {0.7f, 0.1f, 0.7f}, {0, 0.05f, 0}, {}, "Turn");
    AddPart(c, Shape::Cylinder, Rgb(196, 164, 104), {0.56f, 0.1f, 0.56f}, {0, 0.13f, 0}, {}, "Turn");
    AddPart(c, Shape::Cylinder, Rgb(120, 92, 52), {0.26f, 0.02f, 0.26f}, {0, 0.185f, 0}, {}, "Eye");
}

void Mast(GameObject& raft, glm::vec3 at) {
    GameObject& m = AddPivot(raft, "Mast", at);
    AddPart(m, Shape::Cylinder, Rgb(110, 70, 36), {0.22f, 3.6f, 0.22f}, {0, 1.8f, 0}, {}, "Pole").castShadow =
        true;
    AddPart(m, Shape::Cylinder, Rgb(90, 56, 28), {0.5f, 0.16f, 0.5f}, {0, 0.08f, 0}, {}, "Foot");
    // A cylinder stands along y; the 90 degree roll about z lays the yard across the raft.
    AddPart(m, Shape::Cylinder, Rgb(110, 70, 36), {0.08f, 1.6f, 0.08f}, {0, 2.9f, 0}, {0, 0, 90}, "Yard");
    // A pennant in the game's blue and white, streaming to the side.
    AddPart(m, Shape::Box, Rgb(40, 110, 200), {0.9f, 0.5f, 0.04f}, {0.5f, 3.3f, 0}, {0, 0, -6}, "Pennant");
    // Shares the pennant's centre and tilt but is 0.005 thicker, so it shows on both faces. Change
    // the two together.
    AddPart(m, Shape::Box, Rgb(248, 246, 236), {0.9f, 0.12f, 0.045f}, {0.5f, 3.3f, 0}, {0, 0, -6}, "Stripe");
}

}  // namespace

// Lays everything out from the raft's origin as the deck's centre, x within ±hw and z within ±hl.
// Each call adds a full set of parts, so call it once per raft.
void DressRaft(GameObject& raft, float width, float length) {
    const float hw = width / 2, hl = length / 2;
    // Boards in two tones between the cross seams, with staggered butt joints, so the deck reads
    // as planks rather than a plane.
    constexpr int Boards = 11;
    const float board = length / Boards;
    for (int i = 0; i < Boards; ++i) {
        // Centre of row i. With length 16.5 a board is 1.5 deep, so row 0 lies at -7.5, row 5 at 0
        // and row 10 at 7.5.
        const float z = -hl + board * (static_cast<float>(i) + 0.5f);
        if (i % 2 == 1)
            AddPart(raft, Shape::Box, Rgb(206, 154, 96), {width - 0.3f, 0.01f, board - 0.08f}, {0, 0.002f, z},
                    {}, "Board");
        for (int j = 0; j < 3; ++j) {
            // Odd rows shift by 0.13 of the width to stagger the joints: at width 10, even rows
            // have them at -3, 0 and 3, odd rows at -1.7, 1.3 and 4.3.
            const float x = -hw + width * (0.2f + 0.3f * static_cast<float>(j) + (i % 2 ? 0.13f : 0.0f));
            AddPart(raft, Shape::Box, Rgb(150, 108, 64), {0.05f, 0.02f, board - 0.1f}, {x, 0.006f, z}, {},
                    "Joint");
        }
    }
    // Logs lashed along the rails, their rounded tops the raft's edge.
    const glm::vec4 log = Rgb(128, 82, 44);
    // Each pass lays one log along z and one along x. The extra 0.3 carries each log 0.15 past the
    // deck at both ends, so they cross at the corners.
    for (float side : {-1.0f, 1.0f}) {
        AddPart(raft, Shape::Cylinder, log, {0.42f, length + 0.3f, 0.42f}, {side * hw, 0.5f, 0}, {90, 0, 0},
                "EdgeLog");
        AddPart(raft, Shape::Cylinder, log, {0.42f, width + 0.3f, 0.42f}, {0, 0.5f, side * hl}, {0, 0, 90},
                "EdgeLog");
        for (float z : {-hl + 0.6f, 0.0f, hl - 0.6f})
            AddPart(raft, Shape::Cylinder, Rgb(222, 196, 140), {0.46f, 0.12f, 0.46f}, {side * hw, 0.5f, z},
                    {90, 0, 0}, "Lashing");
    }
    // Props in the corners and at the ends, clear of every slot's building and of the walkway.
    Barrel(raft, {-hw + 0.55f, 0, hl - 0.55f}, 10);
    // About 0.7 from the first barrel, just over the 0.66 hoop width, so the pair stands close
    // without overlapping.
    Barrel(raft, {-hw + 1.25f, 0, hl - 0.5f}, 40);
    Barrel(raft, {hw - 0.55f, 0, -hl + 0.5f}, 0);
    RopeCoil(raft, {hw - 0.6f, 0, hl - 0.55f});
    // Its x is fixed, while the other props follow the corners when the deck's size changes.
    RopeCoil(raft, {-2.0f, 0, -hl + 0.55f});
    Mast(raft, {-hw + 0.6f, 0, -hl + 0.6f});
}

}  // namespace driftwood::scenes
