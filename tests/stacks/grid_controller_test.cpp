// Grid coordinates fill a row, then the next row, then a new layer; offsets put the layer on
// the chosen axis with the layer spacing.
#include "stacks/grid_controller.hpp"

#include <gtest/gtest.h>

#include "stacks/stack_test_support.hpp"

namespace driftwood::stacks {
namespace {

using stack_testing::Near;

// Pins down how GridController turns a flat index into a place in a stack: GetCord splits it into
// layer, row and column by the ground size, and GetPosition scales those by the spacing and lays
// them on the axes that the direction picks. The split and the axes are tested apart, followed by
// a single-row ground, spacing that changes while in use, and a ground of size zero.
class GridControllerTest : public driftwood::testing::EngineFixture {
  protected:
    GridController& MakeGrid(glm::vec2 groundSize, glm::vec3 space, QueueDirection direction) {
        GridController& grid = engine().CreateObject("Grid").AddComponent<GridController>();
        grid.groundSize = Vector2Ref::Constant(groundSize);
        grid.space = Vector3Ref::Constant(space);
        grid.direction = direction;
        return grid;
    }
};

TEST_F(GridControllerTest, CoordinatesFillRowsThenLayers) {
    GridController& grid = MakeGrid({2, 3}, {1, 1, 1}, QueueDirection::Y);
    struct Case {
        int index;
        GridCord expected;
    };
    // Two columns by three rows make six places to a layer. Index 13 is 2 x 6 + 1: layer 2, row 0,
    // column 1.
    const Case cases[] = {
        {0, {0, 0, 0}}, {1, {0, 0, 1}}, {2, {0, 1, 0}}, {3, {0, 1, 1}},
        {5, {0, 2, 1}}, {6, {1, 0, 0}}, {7, {1, 0, 1}}, {13, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const GridCord got = grid.GetCord(c.index);
        EXPECT_EQ(got.layer, c.expected.layer);
        EXPECT_EQ(got.row, c.expected.row);
        EXPECT_EQ(got.column, c.expected.column);
    }
}

TEST_F(GridControllerTest, OffsetsPutTheLayerOnTheDirectionAxisWithLayerSpacing) {
    // Index 7 of a 2 x 2 ground is layer 1, row 1, column 1, so each spacing shows once.
    const glm::vec3 space{0.5f, 0.2f, 0.4f};
    struct Case {
        QueueDirection direction;
        glm::vec3 expected;
    };
    // On this ground space.x goes with the column, space.y with the layer and space.z with the
    // row, whichever axis each lands on. The direction picks the axis for the layer's 0.2, and the
    // other two share what remains.
    const Case cases[] = {
        {QueueDirection::Y, {0.5f, 0.2f, 0.4f}},
        {QueueDirection::X, {0.2f, 0.5f, 0.4f}},
        {QueueDirection::Z, {0.5f, 0.4f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        GridController& grid = MakeGrid({2, 2}, space, c.direction);
        EXPECT_TRUE(Near(grid.GetPosition(7), c.expected))
            << grid.GetPosition(7).x << ", " << grid.GetPosition(7).y << ", " << grid.GetPosition(7).z;
        EXPECT_TRUE(Near(grid.GetPosition(0), glm::vec3(0.0f)));
    }
}

TEST_F(GridControllerTest, SingleRowAlongZ) {
    GridController& grid = MakeGrid({3, 1}, {0.5f, 0.2f, 0.4f}, QueueDirection::Z);
    EXPECT_EQ(grid.GetCord(4), (GridCord{1, 0, 1}));
    // Unlike on the 2 x 2 ground, the column is offset along y by space.z, 1 x 0.4, and x stays at
    // 0. Layer 1 gives the 0.2 on z.
    EXPECT_TRUE(Near(grid.GetPosition(4), {0.0f, 0.4f, 0.2f}));
}

TEST_F(GridControllerTest, SharedSpacingIsReadLive) {
    platform::SharedVector3 space("space", {1, 1, 1});
    GridController& grid = MakeGrid({1, 1}, {}, QueueDirection::Y);
    grid.space = Vector3Ref::Of(space);
    EXPECT_TRUE(Near(grid.GetPosition(2), {0, 2, 0}));
    // On a 1 x 1 ground index 2 is layer 2, so the height goes from 2 x 1 to 2 x 0.5 without the
    // grid being told.
    space.Set({1, 0.5f, 1});
    EXPECT_TRUE(Near(grid.GetPosition(2), {0, 1, 0}));
}

TEST_F(GridControllerTest, EmptyGroundDoesNotDivideByZero) {
    GridController& grid = MakeGrid({0, 0}, {1, 1, 1}, QueueDirection::Y);
    // With no places on the ground each layer still takes one item, so index 3 becomes layer 3.
    EXPECT_EQ(grid.GetCord(3), (GridCord{3, 0, 0}));
}

}  // namespace
}  // namespace driftwood::stacks
