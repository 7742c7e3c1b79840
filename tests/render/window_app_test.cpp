// RunWindowed: a screenshot run takes fixed steps, stops after its frames and writes the PNG.
#include "render/window_app.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/log/log.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "render/display.hpp"
#include "render/sample_budget.hpp"

namespace driftwood::render {
namespace {

// Drives the windowed runner against real hidden windows and checks frame counts, simulated time,
// return codes, pixels and sample counts. The fixture skips its tests where no display can be
// opened, and otherwise provides a scratch folder and a muted console. Tests that judge a whole
// run call RunWindowed and then read back the engine's state or the PNG. Tests that need the
// sample count after each frame open a WindowLoop and call Step until it returns false.
class WindowAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ChooseVideoDriver();
        std::string reason;
        // A skip here leaves SetUp early, so the test body does not run, dir stays empty and the
        // console is not muted. TearDown still runs, which is harmless because it only unmutes.
        if (!Window::DisplayAvailable(true, &reason))
            GTEST_SKIP() << "no window can be opened here: " << reason;
        dir = std::filesystem::path(::testing::TempDir()) / "driftwood_window_app";
        std::filesystem::create_directories(dir);
        platform::Log::SetConsoleMuted(true);
    }
    void TearDown() override { platform::Log::SetConsoleMuted(false); }
    // A hidden 270x480 window that takes `frames` steps and writes `file` in the scratch folder.
    WindowOptions ShotOptions(const char* file, int frames) const {
        WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.hidden = true;
        options.screenshot = (dir / file).string();
        options.frames = frames;
        return options;
    }
    std::filesystem::path dir;
};

TEST_F(WindowAppTest, ScreenshotRunTicksFixedFramesAndWritesThePicture) {
    platform::Engine engine;
    engine.CreateObject("Box").AddComponent<platform::MeshRenderer>(
        platform::Shape::Box, platform::MakeMaterial("Red", {1, 0, 0, 1}));
    WindowOptions options = ShotOptions("shot.png", 5);
    int ticks = 0;
    options.beforeTick = [&](platform::Engine&) { ++ticks; };
    // The scratch folder outlives a run, so a picture left by an earlier one could be loaded below
    // and hide a failed write.
    std::filesystem::remove(options.screenshot);

    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(engine.time().frameCount, 5u);
    // Five steps of 1/60 s make about 0.0833 s however long the frames really took. A clock
    // reading would not land within 1e-9 of that.
    EXPECT_NEAR(engine.time().unscaledTime, 5.0 / 60.0, 1e-9);
    EXPECT_EQ(engine.input().screenSize, glm::vec2(270, 480));
    int w = 0, h = 0, n = 0;
    // The last argument makes stb return four bytes a pixel whatever the file holds. The middle
    // pixel therefore starts at byte (240 * 270 + 135) * 4 = 259740.
    unsigned char* pixels = stbi_load(options.screenshot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    // The default camera looks at the origin: the red box is in the middle of the picture.
    const unsigned char* mid = pixels + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    // Bounds instead of exact values leave room for shading on the red.
    EXPECT_GT(mid[0], 150);
    EXPECT_LT(mid[1], 80);
    stbi_image_free(pixels);
}

TEST_F(WindowAppTest, AScreenshotOfTheFirstFrameIsMultisampledToo) {
    // Only the first frame on screen goes without multisampling; the picture taken never does.
    platform::Engine engine;
    auto white = platform::MakeMaterial("White", {1, 1, 1, 1});
    white->unlit = true;
    auto& box = engine.CreateObject("Box");
    box.AddComponent<platform::MeshRenderer>(platform::Shape::Box, white, glm::vec3(3, 3, 3));
    // Turning the box about all three axes slants its outline across the pixel grid, which gives
    // multisampling edges to smooth.
    box.transform().SetRotation(glm::quat(glm::vec3(0.3f, 0.5f, 0.7f)));
    WindowOptions options = ShotOptions("first_frame.png", 1);
    ASSERT_EQ(RunWindowed(engine, options), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(options.screenshot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    const unsigned char* corner = pixels;  // the clear colour
    int inside = 0, between = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + static_cast<std::size_t>(i) * 4;
        // Pixels fall into three groups: pure white, near the corner colour, and the rest. Channel
        // differences of 2, 2 and 2 add up to 6 and still pass as background, while 3, 2 and 2
        // count as an edge.
        if (p[0] == 255 && p[1] == 255 && p[2] == 255)
            ++inside;
        else if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 6)
            ++between;
    }
    stbi_image_free(pixels);
    EXPECT_GT(inside, 2000);
    // The unlit box is flat white on the flat clear colour: only smoothed edges fall between.
    EXPECT_GT(between, 100);
}

TEST_F(WindowAppTest, StopsWhenAskedAndReportsAnUnwritableScreenshot) {
    platform::Engine engine;
    WindowOptions options;
    options.hidden = true;
    int ticks = 0;
    options.beforeTick = [&](platform::Engine&) { ++ticks; };
    // Neither a frame count nor a screenshot is set, so this predicate is what ends the run. It
    // turns true after the third tick, and a fourth would fail the check below.
    options.shouldStop = [&] { return ticks >= 3; };
    EXPECT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(ticks, 3);

    // ticks is already 3, so the old predicate would ask the second run to stop at once.
    options.shouldStop = nullptr;
    // SetUp creates only dir, so this subfolder does not exist and the PNG cannot be written
    // there.
    options.screenshot = (dir / "no-such-folder" / "shot.png").string();
    options.frames = 1;
    EXPECT_EQ(RunWindowed(engine, options), 2);
}

TEST_F(WindowAppTest, SamplesWaitForFramesWithRoomAndASlowWindowSaysOnceItGoesWithout) {
    struct Case {
        const char* what;
        int fps;  // the budget
        bool multisampled;
    };
    for (const Case& c :
         {Case{"no frame fits a microsecond", 1000000, false}, Case{"any fits a second", 1, true}}) {
        SCOPED_TRACE(c.what);
        platform::Engine engine;
        engine.CreateObject("Box").AddComponent<platform::MeshRenderer>(
            platform::Shape::Box, platform::MakeMaterial("Red", {1, 0, 0, 1}));
        WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.hidden = true;
        options.targetFps = c.fps;
        options.pace = false;
        options.frames = 2 * (SampleBudget::SettleFrames + SampleBudget::Stretch);
        // Declared inside the loop and ahead of Open, so each case counts its own lines, including
        // those logged while the window opens.
        platform::ScopedLogCapture log(false);
        std::unique_ptr<WindowLoop> loop = WindowLoop::Open(engine, options);
        ASSERT_NE(loop, nullptr);
        // Zero is a real sample count, so -1 marks that no frame has been read yet.
        int first = -1, last = 0;
        while (loop->Step()) {
            if (first < 0) first = loop->samples();
            last = loop->samples();
        }
        EXPECT_EQ(first, 0) << "frames start without samples";
        EXPECT_EQ(last > 0, c.multisampled);
        std::size_t said = 0;
        for (const platform::LogLine& line : log.Lines())
            if (line.message.find("no multisampling") != std::string::npos) ++said;
        EXPECT_EQ(said, c.multisampled ? 0u : 1u);
    }
}

TEST_F(WindowAppTest, AScreenshotRunKeepsEverySample) {
    platform::Engine engine;
    WindowOptions options = ShotOptions("slow.png", 1 + SampleBudget::SettleFrames + SampleBudget::Stretch);
    options.targetFps = 1000000;
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(engine, options);
    ASSERT_NE(loop, nullptr);
    // The loop below assigns last inside the call to max. Counts of 4, 4, 4 end with both at 4,
    // while 4, 4, 0 leaves most at 4 and last at 0 and fails.
    int most = 0, last = 0;
    while (loop->Step()) most = std::max(most, last = loop->samples());
    EXPECT_EQ(last, most) << "never lowered";
}

}  // namespace
}  // namespace driftwood::render
