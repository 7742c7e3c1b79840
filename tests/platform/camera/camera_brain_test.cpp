// CameraBrain with VirtualCameras: which shot shows, how it blends in and out, and how the
// game's own follow keeps the camera when no shot is live.
#include "platform/camera/camera_brain.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/camera/virtual_camera.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/rendering/camera.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

using testing::EngineFixture;

// Stands in for the game's follow: snaps the camera over the player every LateUpdate.
class SnapFollow : public Component {
  public:
    Ref<GameObject> target;
    glm::vec3 offset{0, 10, -10};
    // Writes the position but leaves the rotation alone, and does nothing without a target.
    void LateUpdate() override {
        if (target) transform().SetPosition(target->transform().Position() + offset);
    }
};

// Half a second is 30 frames at the fixture's 60 frames a second; the frame counts in the tests
// rest on this.
constexpr float kBlend = 0.5f;
// Points from the follow offset (0, 10, -10) back down to the player. SnapFollow does not write
// rotation, so the brain itself has to restore this one after a shot.
const glm::quat kFollowRotation = LookRotation({0, -1, 1});

// Builds a player, a main camera carrying both a follow and a brain, and two inactive shots on
// either side. Tests switch shots on and off, run frames and read the camera's pose.
class CameraBrainTest : public EngineFixture {
  protected:
    CameraBrainTest() {
        player = &engine().CreateObject("Player");
        GameObject& cam = engine().CreateObject("Main Camera");
        cam.transform().SetRotation(kFollowRotation);
        camera = &cam.AddComponent<Camera>();
        // Added ahead of the brain, whose write must come after the follow's in the same frame.
        // The last test reverses this order and expects a warning.
        cam.AddComponent<SnapFollow>().target = player;
        brain = &cam.AddComponent<CameraBrain>();
        brain->defaultBlendSeconds = kBlend;
        a = MakeShot("Shot A", {20, 5, 0}, 10);
        b = MakeShot("Shot B", {-20, 5, 0}, 20);
        // Lets the follow place the camera before a test reads its starting position.
        RunFrames(2);
    }

    // The shot's object starts inactive, so a test decides when it is activated; that moment
    // starts the blend and settles ties. The returned pointer is good only while the shot's object
    // lives.
    VirtualCamera* MakeShot(const char* name, glm::vec3 at, int priority) {
        GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetRotation(LookRotation({0, -1, 0.2f}));
        auto& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        v.fieldOfView = 30.0f;
        o.SetActive(false);
        return &v;
    }

    glm::vec3 CameraAt() const { return camera->transform().Position(); }
    // Repeats SnapFollow's default offset, so the two must change together.
    glm::vec3 FollowPose() const { return player->transform().Position() + glm::vec3(0, 10, -10); }
    static void On(VirtualCamera* v, bool active) { v->gameObject().SetActive(active); }

    GameObject* player = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, WithoutShotsTheGamesFollowHasTheCamera) {
    player->transform().SetPosition({3, 0, 4});
    RunFrames(1);
    EXPECT_EQ(CameraAt(), FollowPose());
    EXPECT_FALSE(brain->IsControlling());
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    // The fixture leaves the camera's own field of view at 50 and gives the shots 30, so the value
    // tells which of them is in effect.
    EXPECT_FLOAT_EQ(camera->fieldOfViewDegrees, 50.0f);
}

TEST_F(CameraBrainTest, ActivatingAShotBlendsToItOverTheBlendTimeWithEaseInOut) {
    const glm::vec3 start = CameraAt();
    const glm::vec3 end = a->transform().Position();
    // Distance covered over total distance, from 0 at the follow pose to 1 at the shot.
    auto progress = [&] { return glm::length(CameraAt() - start) / glm::length(end - start); };
    On(a, true);
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        seen.push_back(progress());
    }
    EXPECT_EQ(brain->LiveCamera(), a);
    // Index 6 is the seventh frame. A linear blend would be at 7/30 = 0.233 there, above the limit
    // of 0.2.
    EXPECT_LT(seen[6], 0.25f * 0.8f) << "eases in";
    // 15 of 30 frames is half the time, and a symmetric ease is half way across at that point.
    EXPECT_NEAR(seen[14], 0.5f, 0.001f);
    EXPECT_GT(seen[22], 0.75f) << "eases out";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_FALSE(brain->IsBlending());
    // Compared exactly: the last blend frame must land on the shot's own pose, not merely close to
    // it.
    EXPECT_EQ(CameraAt(), end);
    EXPECT_NEAR(glm::dot(camera->transform().Rotation(), a->transform().Rotation()), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfViewDegrees, 30.0f);
}

TEST_F(CameraBrainTest, HighestPriorityShowsAndTiesGoToTheLatestActivation) {
    struct Step {
        VirtualCamera* toggle;
        bool active;
        int priorityA;
        VirtualCamera* expected;
    };
    // The steps build on each other, so their order matters. Shot b keeps priority 20 throughout,
    // while a is set anew at each step, before the toggle.
    const std::vector<Step> steps = {
        {a, true, 10, a},   // alone
        {b, true, 10, b},   // 20 beats 10
        {b, false, 20, a},  // b gone; a raised meanwhile
        {b, true, 20, b},   // tie: b activated last
        {a, false, 20, b},  // re-activate a: now it is the latest
        {a, true, 20, a},  {a, false, 5, b},
    };
    for (const Step& s : steps) {
        a->priority = s.priorityA;
        On(s.toggle, s.active);
        RunFrames(1);
        // One frame is enough for the new shot to be named live, although the blend towards it
        // takes 30.
        EXPECT_EQ(brain->LiveCamera(), s.expected) << s.toggle->gameObject().name << " " << s.active;
        // Choose works from the engine alone and must agree with what the brain settled on.
        EXPECT_EQ(CameraBrain::Choose(engine()), s.expected);
    }
}

TEST_F(CameraBrainTest, DeactivatingBlendsBackToTheFollowWhichKeptTrackingMeanwhile) {
    On(a, true);
    RunFor(1.0);
    player->transform().SetPosition({5, 0, 5});
    RunFor(0.5);
    EXPECT_EQ(CameraAt(), a->transform().Position()) << "the shot holds while the player moves";
    // While the shot holds the camera, the brain keeps the pose the follow wrote that frame. This
    // is what it later blends back to.
    EXPECT_EQ(brain->BasePose().position, FollowPose());

    On(a, false);
    RunFrames(1);
    EXPECT_TRUE(brain->IsControlling());
    // One frame into the blend out, the camera must still be near the shot; a cut would already
    // show the follow pose.
    EXPECT_NE(CameraAt(), FollowPose());
    RunFor(kBlend);
    EXPECT_FALSE(brain->IsControlling());
    EXPECT_EQ(CameraAt(), FollowPose());
    EXPECT_NEAR(glm::dot(camera->transform().Rotation(), kFollowRotation), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfViewDegrees, 50.0f);

    // With the blend over, the follow's write must reach the screen untouched, with no older saved
    // pose put over it.
    player->transform().SetPosition({-2, 0, 1});
    RunFrames(1);
    EXPECT_EQ(CameraAt(), FollowPose());
}

TEST_F(CameraBrainTest, FollowAndLookAtFrameAMovingTarget) {
    struct Case {
        OffsetSpace space;
        glm::vec3 expectedOffset;  // player turned 90 degrees to face +x
    };
    // The player faces +x, so 4 units behind is -x. The offset (0, 3, -4) stays as it is in world
    // space and turns into (-4, 3, 0) in the target's space.
    for (Case c : {Case{OffsetSpace::World, {0, 3, -4}}, Case{OffsetSpace::Target, {-4, 3, 0}}}) {
        player->transform().SetRotation(LookRotation({1, 0, 0}));
        player->transform().SetPosition({2, 0, 2});
        a->follow = player;
        a->lookAt = player;
        a->followOffset = {0, 3, -4};
        a->offsetSpace = c.space;
        On(a, true);
        RunFor(kBlend + 0.1);
        // Moves the target after the blend has ended. One frame must then bring the camera all the
        // way, as this follow has no lag.
        player->transform().SetPosition({6, 0, -1});
        RunFrames(1);
        const glm::vec3 at = CameraAt();
        EXPECT_NEAR(glm::distance(at, glm::vec3(6, 0, -1) + c.expectedOffset), 0.0f, 1e-4f);
        const glm::vec3 toPlayer = glm::normalize(glm::vec3(6, 0, -1) - at);
        EXPECT_NEAR(glm::dot(camera->transform().Forward(), toPlayer), 1.0f, 1e-5f);
        On(a, false);
        // Blends out completely, with 0.1 s to spare, so the second case also starts from the
        // follow.
        RunFor(kBlend + 0.1);
    }
}

TEST_F(CameraBrainTest, InterruptedBlendCarriesOnFromThePoseOnScreen) {
    On(a, true);
    RunFrames(10);
    // Taken before b is switched on, so a jump on the very first frame of the new blend is
    // measured too.
    glm::vec3 last = CameraAt();
    On(b, true);
    float biggestStep = 0.0f;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        biggestStep = std::max(biggestStep, glm::distance(CameraAt(), last));
        last = CameraAt();
    }
    EXPECT_EQ(CameraAt(), b->transform().Position());
    // Straight over 40+ units in 0.5 s tops out near 2.5 units a frame; a jump back to the
    // follow pose or to a would be far more.
    EXPECT_LT(biggestStep, 3.0f);
}

TEST_F(CameraBrainTest, BlendsRunWhilePausedAndAShotThatIsDestroyedLetsGo) {
    // Stops game time. The blend must still finish in 30 frames, so it has to run on unscaled
    // time.
    engine().SetTimeScale(0.0);
    On(a, true);
    RunFrames(30);
    EXPECT_EQ(CameraAt(), a->transform().Position());

    engine().SetTimeScale(1.0);
    // Pointer a must not be used once its object is destroyed, and the lines below leave it alone.
    engine().Destroy(&a->gameObject());
    RunFrames(1);
    // The brain has to drop the destroyed shot within a frame and still blend out smoothly from
    // the last pose it showed.
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    RunFor(kBlend);
    EXPECT_EQ(CameraAt(), FollowPose());
    EXPECT_FALSE(brain->IsControlling());
}

// The brain must write after the follow; a follow added after it is reported.
TEST_F(CameraBrainTest, FollowAddedAfterTheBrainIsReported) {
    // Collects the log for the check below and keeps the expected warning off the console.
    ScopedLogCapture log(false);
    camera->gameObject().AddComponent<SnapFollow>().target = player;
    On(a, true);
    RunFrames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "add the brain after it"));
}

}  // namespace
}  // namespace driftwood::platform
