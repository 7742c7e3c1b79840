// WindowFrameTarget: frames drawn straight into the window until multisampling starts, then
// into a multisampled target whose resolve is what the screenshot reads.
#include "render/window_frame_target.hpp"

#include <gtest/gtest.h>

#include "render/display.hpp"
#include "render/gl.hpp"
#include "render/screenshot.hpp"
#include "render/shader_program.hpp"

namespace driftwood::render {
namespace {

// A white triangle on black, with slanted edges for the samples to smooth.
constexpr const char* TriangleVertex = R"(
const vec2 corners[3] = vec2[3](vec2(-0.7, -0.8), vec2(0.8, -0.5), vec2(-0.2, 0.9));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";
constexpr const char* TriangleFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

struct Coverage {
    int full = 0, partial = 0;
};

Coverage Count(const Screenshot& shot) {
    Coverage c;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const int red = shot.Pixel(x, y).r;
            if (red >= 250) ++c.full;
            if (red > 5 && red < 250) ++c.partial;
        }
    return c;
}

class WindowFrameTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error, 160, 120);
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
        ASSERT_TRUE(triangle.Build(TriangleVertex, TriangleFragment, ShaderDialect::Desktop330, &error))
            << error;
        glGenVertexArrays(1, &vertexArray);
    }
    void TearDown() override {
        if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    }

    // One frame through the target, read back as the game's screenshot does.
    Screenshot Frame(WindowFrameTarget& target, glm::ivec2 size) {
        target.Begin(size);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        triangle.Use();
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        target.Resolve();
        GLint drawing = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
        EXPECT_EQ(drawing, 0) << "the resolve leaves the window bound";
        return Screenshot::Capture(size);
    }

    std::unique_ptr<Window> window;
    ShaderProgram triangle;
    unsigned vertexArray = 0;
};

TEST_F(WindowFrameTargetTest, EdgesAreSmoothOnlyOnceMultisamplingStarts) {
    WindowFrameTarget target(4, window->alpha());
    if (target.wantedSamples() == 0) GTEST_SKIP() << "the context offers no multisampling";
    const glm::ivec2 size = window->drawableSize();

    const Coverage direct = Count(Frame(target, size));
    EXPECT_EQ(target.samples(), 0);
    EXPECT_GT(direct.full, 1000);
    EXPECT_EQ(direct.partial, 0) << "one sample a pixel: every pixel is in or out";

    target.StartMultisampling();
    const Coverage smooth = Count(Frame(target, size));
    EXPECT_EQ(target.samples(), 4);
    EXPECT_NEAR(smooth.full, direct.full, direct.full / 20);
    // Three edges of some 150 pixels each, most of them crossed part way.
    EXPECT_GT(smooth.partial, 150);

    // A new size makes a new target; the picture is read at that size.
    const Screenshot smaller = Frame(target, size / 2);
    EXPECT_EQ(target.samples(), 4);
    EXPECT_EQ(smaller.width, size.x / 2);
    EXPECT_EQ(smaller.Pixel(smaller.width / 2, smaller.height / 2).r, 255);
    EXPECT_GT(Count(smaller).partial, 50);
}

TEST_F(WindowFrameTargetTest, NoSamplesWantedDrawsIntoTheWindow) {
    WindowFrameTarget target(0, window->alpha());
    target.StartMultisampling();
    const Coverage c = Count(Frame(target, window->drawableSize()));
    EXPECT_EQ(target.wantedSamples(), 0);
    EXPECT_EQ(target.samples(), 0);
    EXPECT_GT(c.full, 1000);
    EXPECT_EQ(c.partial, 0);
}

}  // namespace
}  // namespace driftwood::render
