// CameraView: the scene's left-handed layout reaches the screen the right way round.
#include "render/camera_view.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::render {
namespace {

// Projects world points through CameraView on a 540 by 960 screen, where the centre is (270, 480)
// and y grows downward. The first test moves a point along each axis from the origin and compares
// the screen positions; the second builds the view from an engine's cameras.
TEST(CameraViewTest, DefaultCameraLooksDownFromBehindWithXToTheRight) {
    CameraView v = CameraView::Default({540, 960});
    EXPECT_GT(v.position.y, 5.0f);
    EXPECT_LT(v.position.z, 0.0f);  // behind: the game's forward is +z
    auto origin = v.WorldToScreen({0, 0, 0});
    ASSERT_TRUE(origin);
    EXPECT_NEAR(origin->x, 270.0f, 0.5f);
    EXPECT_NEAR(origin->y, 480.0f, 0.5f);
    auto right = v.WorldToScreen({2, 0, 0});
    auto ahead = v.WorldToScreen({0, 0, 2});
    auto above = v.WorldToScreen({0, 2, 0});
    // The results are optional, so all three must hold a value before they are dereferenced.
    ASSERT_TRUE(right && ahead && above);
    EXPECT_GT(right->x, origin->x + 10.0f);
    EXPECT_LT(ahead->y, origin->y - 10.0f);  // farther away is higher on screen
    EXPECT_LT(above->y, origin->y - 10.0f);
    EXPECT_FALSE(v.WorldToScreen(v.position - v.forward * 3.0f));  // behind the camera
}

TEST(CameraViewTest, SceneUsesFirstEnabledCamera) {
    platform::Engine engine;
    // With no camera in the engine, ForScene falls back to the default view.
    EXPECT_EQ(CameraView::ForScene(engine, {540, 960}).position, CameraView::Default({540, 960}).position);

    // The disabled camera is created first, so picking by creation order alone would choose it.
    auto& off = engine.CreateObject("Off").AddComponent<platform::Camera>();
    off.SetEnabled(false);
    auto& object = engine.CreateObject("Main");
    auto& camera = object.AddComponent<platform::Camera>();
    camera.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
    object.transform().SetPosition({0, 10, -10});
    object.transform().LookAt({0, 0, 0});

    CameraView v = CameraView::ForScene(engine, {540, 960});
    EXPECT_EQ(v.position, glm::vec3(0, 10, -10));
    EXPECT_EQ(v.clearColor, camera.clearColor);
    // The camera looks at the origin, which must therefore land in the screen's centre.
    auto centre = v.WorldToScreen({0, 0, 0});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 270.0f, 0.5f);
    EXPECT_NEAR(centre->y, 480.0f, 0.5f);
}

}  // namespace
}  // namespace driftwood::render
