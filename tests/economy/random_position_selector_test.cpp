// RandomPositionSelector: points fall inside the area's box around the selector; a circle draws
// over its enclosing square and keeps the height.
#include "economy/random_position_selector.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/engine_fixture.hpp"

namespace driftwood::economy {
namespace {

class RandomPositionSelectorTest : public driftwood::testing::EngineFixture {};

TEST_F(RandomPositionSelectorTest, PointsStayInsideTheAreaAndCoverIt) {
    struct Case {
        const char* name;
        RandomPositionSelector::Shape shape;
        glm::vec3 halfExtent;  // of the box the points must fill
    };
    const Case cases[] = {
        {"circle", RandomPositionSelector::Shape::Circle, {1.5f, 0.0f, 1.5f}},
        {"rectangle", RandomPositionSelector::Shape::Rectangle, {2.0f, 0.5f, 0.75f}},
    };
    const glm::vec3 centre{3.0f, 1.0f, -2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& area = engine().CreateObject(c.name).AddComponent<RandomPositionSelector>();
        area.transform().SetPosition(centre);
        area.shape = c.shape;
        area.radius = c.halfExtent.x;
        area.scale = c.halfExtent * 2.0f;
        glm::vec3 low{1e9f}, high{-1e9f};
        bool outsideTheDisc = false;
        for (int i = 0; i < 400; ++i) {
            const glm::vec3 p = area.GetPosition();
            low = glm::min(low, p - centre);
            high = glm::max(high, p - centre);
            outsideTheDisc =
                outsideTheDisc || glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)) > c.halfExtent.x;
        }
        EXPECT_TRUE(glm::all(glm::lessThanEqual(high, c.halfExtent + 1e-4f)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(low, -c.halfExtent - 1e-4f)));
        // Spread over the whole box, not bunched in the middle.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(high, c.halfExtent * 0.9f)));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(low, -c.halfExtent * 0.9f)));
        if (c.shape == RandomPositionSelector::Shape::Circle) {
            EXPECT_TRUE(outsideTheDisc);  // the square's corners are in the area
            EXPECT_FLOAT_EQ(low.y, 0.0f);
            EXPECT_FLOAT_EQ(high.y, 0.0f);
        }
    }
}

}  // namespace
}  // namespace driftwood::economy
