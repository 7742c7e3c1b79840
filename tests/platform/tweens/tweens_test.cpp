// The factories: each kind of tween reaches its end value in the right space, and ends with
// what it touches.
#include "platform/tweens/tweens.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/rendering/mesh_renderer.hpp"
#include "platform/tweens/tween_runner.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

// Runs the Tweens factories against transforms, materials, plain values and getter/setter pairs,
// then reads the result back from the thing that was changed. The fixture supplies one box and its
// transform, and tests that need more objects make their own. Expected values follow from 60
// frames to the second: a linear tween of one second is half way after 30 frames. The tests on
// materials and components also check that a tween ends once its target is gone.
class TweensTest : public testing::EngineFixture {
  protected:
    GameObject& box = engine().CreateObject("box");
    // Bound through box, so it has to stay declared after it: members are initialised in
    // declaration order.
    Transform& t = box.transform();
};

// Compares each axis on its own within eps. A failure is reported at the lines in here, not at the
// caller's, so look at the test's name to place it.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(TweensTest, WorldAndLocalMovesUnderAScaledParent) {
    GameObject& parent = engine().CreateObject("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    GameObject& a = engine().CreateObject("a", &parent.transform());
    GameObject& b = engine().CreateObject("b", &parent.transform());
    Tweens::Move(a.transform(), {0.0f, 4.0f, 0.0f}, 1.0f);
    Tweens::LocalMove(b.transform(), {0.0f, 4.0f, 0.0f}, 1.0f);
    RunFrames(60);
    ExpectNear(a.transform().Position(), {0.0f, 4.0f, 0.0f});
    // The same numbers mean a different place for the local move: the parent doubles y to 8 and
    // adds its own x of 10. The world move has to undo both to land on its target.
    ExpectNear(b.transform().Position(), {10.0f, 8.0f, 0.0f});
}

// Both tweens write to one transform. The y move ends on frame 30 and x goes on for 30 more, so an
// x tween that wrote back the whole position it started from would wipe out the -2.
TEST_F(TweensTest, AnAxisMoveLeavesTheOtherAxesToOthers) {
    Tweens::MoveX(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveY(t, -2.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(60);
    ExpectNear(t.Position(), {3.0f, -2.0f, 0.0f});
}

// The offset of -0.25 is added to the height found when the delay ends on frame 30, which is 2 by
// then, giving 1.75. Measured from creation it would end at 0.75. The 70 frames cover delay and
// move, which need 60.
TEST_F(TweensTest, RelativeMovesFromWhereItIsWhenItStarts) {
    t.SetPosition({0.0f, 1.0f, 0.0f});
    Tweens::MoveY(t, -0.25f, 0.5f).SetRelative().SetDelay(0.5);
    RunFrames(10);
    t.SetPosition({0.0f, 2.0f, 0.0f});
    RunFrames(60);
    EXPECT_NEAR(t.Position().y, 1.75f, 1e-5f);
}

TEST_F(TweensTest, RotationsTakeTheShortWayAndSpinsTurnAllTheWay) {
    GameObject& sinker = engine().CreateObject("sinker");
    Tweens::RotateEuler(sinker.transform(), {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    GameObject& spinner = engine().CreateObject("spinner");
    // A full turn ends in the orientation it began with, so blending between the two end rotations
    // would not move at all. The spin has to follow the angle instead.
    Tween spin = Tweens::LocalSpin(spinner.transform(), {0.0f, 0.0f, -360.0f}, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1);
    RunFrames(15);
    ExpectNear(spinner.transform().Right(), {0.0f, -1.0f, 0.0f});  // a quarter turn clockwise
    RunFrames(15);
    // Half of the 90 degrees about y turns the forward axis from +z to midway between +z and +x.
    ExpectNear(sinker.transform().Forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    ExpectNear(spinner.transform().Right(), {-1.0f, 0.0f, 0.0f});
    RunFrames(30);
    ExpectNear(sinker.transform().Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(spinner.transform().Right(), {1.0f, 0.0f, 0.0f});
    // Frame 75 is a quarter into the second round, so the right axis points down again as it did
    // on frame 15.
    RunFrames(15);
    ExpectNear(spinner.transform().Right(), {0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweensTest, JumpArcsOverTheStraightLine) {
    t.SetPosition({0.0f, 1.0f, 0.0f});
    Tweens::Jump(t, {4.0f, 1.0f, 0.0f}, 2.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    // The height of 2 is measured from the straight line, which lies at y = 1, so the top of the
    // arc is at y = 3 half way along.
    ExpectNear(t.Position(), {2.0f, 3.0f, 0.0f}, 1e-3f);
    RunFrames(30);
    ExpectNear(t.Position(), {4.0f, 1.0f, 0.0f});
}

TEST_F(TweensTest, MaterialColourAndSurfaceOffset) {
    MaterialPtr floor = MakeMaterial("floor", {1.0f, 1.0f, 1.0f, 1.0f});
    auto& renderer = box.AddComponent<MeshRenderer>(Shape::Plane, floor);
    MaterialPtr sea = MakeMaterial("sea", glm::vec4(1.0f));
    sea->SetTextureOffset("_SurfaceNoise", {0.5f, 0.0f});
    Tweens::Color(renderer, {0.0f, 1.0f, 0.0f, 0.5f}, 0.15f);
    Tweens::TextureOffset(engine(), sea, "_SurfaceNoise", {0.0f, 2.0f}, 1.0f).SetRelative();
    RunFrames(9);
    // 0.15 s is 9 frames. The colour is read through floor, not the renderer, which shows that the
    // tween changes the very material the renderer was given.
    EXPECT_EQ(floor->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    RunFrames(51);
    // The relative offset adds to what was there: 0.5 + 0 and 0 + 2.
    EXPECT_EQ(sea->GetTextureOffset("_SurfaceNoise"), glm::vec2(0.5f, 2.0f));
}

TEST_F(TweensTest, AMaterialNobodyHoldsEndsItsTween) {
    MaterialPtr held = MakeMaterial("temp", glm::vec4(1.0f));
    int completed = 0;
    Tween fade = Tweens::Fade(engine(), held, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    RunFrames(10);
    // This was the last pointer outside the tween. The tween must not keep the material alive by
    // itself, and without a material it ends on the next frame, uncompleted.
    held.reset();
    RunFrames(1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweensTest, ValueTweensHandEveryStepToTheirCallback) {
    std::vector<glm::vec4> steps;
    Tweens::Value(engine(), glm::vec4(0.0f), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f), 1.0f, [&](glm::vec4 v) {
        steps.push_back(v);
    }).SetEase(Ease::Linear);
    RunFrames(70);
    // One call a frame for 60 frames, none with the start value beforehand and none in the 10
    // frames after the end. Asserted, because the lines below index into the list.
    ASSERT_EQ(steps.size(), 60u);
    EXPECT_NEAR(steps[29].y, 1.0f, 1e-4f);
    EXPECT_EQ(steps.back(), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
}

TEST_F(TweensTest, GetterSetterTweensReadTheirStartLateAndEndWithTheirOwner) {
    struct Group : Component {
        float alpha = 0.0f;
    };
    auto& group = box.AddComponent<Group>();
    // The first argument is the owner whose life bounds the tween. Both lambdas reach into group,
    // so neither may run once that component is gone.
    Tween in = Tweens::To<float>(
                   group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.2f)
                   .SetEase(Ease::Linear)
                   .SetDelay(0.1);
    group.alpha = 0.5f;  // set before the delay ran out: the fade starts from here
    RunFrames(12);
    // Six frames of delay leave 6 of the 12 fade frames, so alpha is half way from 0.5 to 1.
    // Starting from the original 0 it would be 0.5.
    EXPECT_NEAR(group.alpha, 0.75f, 1e-4f);
    // Only the component is destroyed; box lives on, so the tween cannot rely on the death of the
    // whole object.
    engine().Destroy(&group);
    RunFrames(1);
    EXPECT_FALSE(in.IsActive());
    RunFrames(1);  // a lone component's death is noticed at the next step
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace driftwood::platform
