// WorldLabelLayout: two labels that would cover each other on screen are drawn apart, the nearer
// one where its object is; a label whose object is in view but that sticks out at the screen's
// side slides in whole; a faded label takes no room.
#include "platform/ui/world_label_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

class WorldLabelLayoutTest : public UiFixture {
  protected:
    WorldLabelLayoutTest() {
        engine().input().screenSize = {540, 960};
        platform::GameObject& eye = engine().CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -20});
        camera = &eye.AddComponent<platform::Camera>();
        camera->fieldOfViewDegrees = 30.0f;
        layout = &engine().CreateObject("Labels").AddComponent<platform::WorldLabelLayout>();
    }
    // A 100×40 billboard label (0.02 m a unit) at `at`, one drawn widget filling it.
    platform::Canvas& Label(glm::vec3 at) {
        platform::Canvas& c = engine().CreateObject("Label").AddComponent<platform::Canvas>();
        c.renderMode = platform::RenderMode::WorldSpace;
        c.billboard = true;
        c.worldScale = 0.02f;
        platform::RectTransform& area = platform::RectTransform::Ensure(c.gameObject());
        area.sizeDelta = {100, 40};
        c.transform().SetPosition(at);
        MakeRect(c.gameObject(), "Plate", {0.0f, 0.0f}, {0, 0}, {100, 40})
            .gameObject()
            .AddComponent<platform::Image>();
        return c;
    }
    platform::UiRect OnScreen(const platform::Canvas& c) {
        const auto view = platform::CameraProjection::Of(*camera, {540, 960});
        const glm::quat r = camera->transform().Rotation();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(100, 40)}) {
            const auto p = view.WorldToScreen(c.CanvasToWorld(corner, r));
            EXPECT_TRUE(p);
            if (p) lo = glm::min(lo, *p), hi = glm::max(hi, *p);
        }
        return {lo, hi - lo};
    }
    static bool Meet(const platform::UiRect& a, const platform::UiRect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }

    platform::Camera* camera = nullptr;
    platform::WorldLabelLayout* layout = nullptr;
};

TEST_F(WorldLabelLayoutTest, OverlappingLabelsAreDrawnApartTheNearerOneInPlace) {
    platform::Canvas& near = Label({0.0f, 0.0f, 0.0f});
    platform::Canvas& far = Label({0.3f, 0.2f, 1.0f});
    RunFrames(2);
    EXPECT_EQ(near.billboardOffset, glm::vec2(0.0f));
    EXPECT_GT(far.billboardOffset.y, 0.0f) << "raised over the nearer one";
    EXPECT_FALSE(Meet(OnScreen(near), OnScreen(far)));
    // Faded out, the near one takes no room: the far one comes back to its place.
    near.gameObject().AddComponent<platform::CanvasGroup>().alpha = 0.0f;
    RunFrames(1);
    EXPECT_EQ(far.billboardOffset, glm::vec2(0.0f));
}

// A part of the screen the scene keeps clear (a hint over the world) counts as taken.
TEST_F(WorldLabelLayoutTest, ALabelKeepsOffAPartOfTheScreenKeptClear) {
    platform::Canvas& label = Label({0.0f, 0.0f, 0.0f});
    RunFrames(2);
    const platform::UiRect free = OnScreen(label);
    layout->keepClear.push_back({free.min + glm::vec2(0.0f, 0.5f * free.size.y), {free.size.x, 10.0f}});
    RunFrames(1);
    EXPECT_FALSE(Meet(OnScreen(label), layout->keepClear.front()));
}

TEST_F(WorldLabelLayoutTest, ALabelStickingOutAtTheSideSlidesInWhole) {
    // Its object just inside the right edge of the view; half the label beyond it.
    const auto view = platform::CameraProjection::Of(*camera, {540, 960});
    float x = 0.0f;
    while (view.WorldToScreen({x, 0, 0})->x < 530.0f) x += 0.05f;
    platform::Canvas& edge = Label({x, 0.0f, 0.0f});
    RunFrames(2);
    const platform::UiRect r = OnScreen(edge);
    EXPECT_GE(r.min.x, 0.0f);
    EXPECT_LE(r.max().x, 540.0f + 0.01f);
    EXPECT_LT(edge.billboardOffset.x, 0.0f);
}

// Fighters' bars in a melee: each takes a free place next to its own or is left out for the frame,
// so no two merge and none strays from its fighter; spread out again, every one shows in place.
TEST_F(WorldLabelLayoutTest, CrowdLabelsNeverMergeAndStayByTheirObjects) {
    std::vector<platform::Canvas*> bars;
    // Three abreast, a little over a bar apart, four deep: one spot on screen per column.
    for (int i = 0; i < 12; ++i) {
        platform::Canvas& bar =
            Label({2.1f * static_cast<float>(i % 3 - 1), 0.0f, 0.5f * static_cast<float>(i / 3)});
        bar.crowdLabel = true;
        bars.push_back(&bar);
    }
    RunFrames(2);
    int shown = 0;
    const auto shownNow = platform::Canvas::WorldCanvases(engine());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const bool isShown = std::find(shownNow.begin(), shownNow.end(), bars[i]) != shownNow.end();
        EXPECT_EQ(isShown, !bars[i]->hiddenByLayout);
        if (!isShown) continue;
        ++shown;
        // Within half its width aside and about two rows up (a 100×40 label is 2 m × 0.8 m).
        EXPECT_LE(std::abs(bars[i]->billboardOffset.x), 1.0f + 0.05f);
        EXPECT_GE(bars[i]->billboardOffset.y, -0.01f);
        EXPECT_LE(bars[i]->billboardOffset.y, 1.9f);
        for (std::size_t j = i + 1; j < bars.size(); ++j)
            if (!bars[j]->hiddenByLayout) {
                EXPECT_FALSE(Meet(OnScreen(*bars[i]), OnScreen(*bars[j]))) << i << " " << j;
            }
    }
    EXPECT_GE(shown, 9) << "the crowd leaves room for most";
    EXPECT_LT(shown, 12) << "four deep in each spot cannot all show apart";
    EXPECT_EQ(layout->hidden(), 12 - shown);

    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i]->transform().SetPosition(
            {2.5f * static_cast<float>(i % 6) - 6.0f, 1.5f * static_cast<float>(i / 6), 0.0f});
    RunFrames(2);
    for (const platform::Canvas* bar : bars) {
        EXPECT_FALSE(bar->hiddenByLayout);
        EXPECT_EQ(bar->billboardOffset, glm::vec2(0.0f));
    }
}

}  // namespace
}  // namespace driftwood::testing
