// Renderer: a small scene drawn for real (Mesa llvmpipe) and read back.
#include "render/renderer.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "render/display.hpp"
#include "render/screenshot.hpp"

namespace driftwood::render {
namespace {

using platform::Shape;

// Where a test's pictures go: $DRIFTWOOD_RENDER_SHOTS when set (to look at them), else a temp dir.
std::filesystem::path ShotPath(const std::string& name) {
    const char* dir = std::getenv("DRIFTWOOD_RENDER_SHOTS");
    std::filesystem::path base = dir ? dir : ::testing::TempDir();
    std::filesystem::create_directories(base);
    return base / name;
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error);
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
    }

    // Deck, sea, a red box on the deck and a yellow sphere floating above it.
    void BuildScene() {
        auto& cam = engine.CreateObject("Camera");
        cam.AddComponent<platform::Camera>();
        cam.transform().SetPosition({0, 9, -9});
        cam.transform().LookAt({0, 0, 0});

        sea = platform::MakeMaterial("Sea", {0.10f, 0.55f, 0.70f, 1.0f});
        sea->surfaceNoise = true;
        auto& water = engine.CreateObject("Sea");
        water.AddComponent<platform::MeshRenderer>(Shape::Plane, sea, glm::vec3(10, 1, 10));
        water.transform().SetPosition({0, -0.6f, 0});

        auto& deck = engine.CreateObject("Deck");
        deck.AddComponent<platform::MeshRenderer>(Shape::Box, platform::MakeMaterial("Wood", deckColor),
                                                  glm::vec3(8, 0.4f, 8));
        deck.transform().SetPosition({0, -0.2f, 0});

        auto& box = engine.CreateObject("Box");
        box.AddComponent<platform::MeshRenderer>(Shape::Box, platform::MakeMaterial("Red", boxColor));
        box.transform().SetPosition(boxAt);
        auto& ball = engine.CreateObject("Ball");
        ball.AddComponent<platform::MeshRenderer>(Shape::Sphere, platform::MakeMaterial("Gold", ballColor));
        ball.transform().SetPosition(ballAt);
        engine.Tick(1.0 / 60.0);
    }

    Screenshot Draw() {
        renderer.Render(engine, glm::vec2(window->size()), window->drawableSize());
        return Screenshot::Capture(window->drawableSize());
    }

    glm::vec2 OnScreen(glm::vec3 world) const {
        auto p = renderer.view().WorldToScreen(world);
        EXPECT_TRUE(p);
        return p.value_or(glm::vec2(-1));
    }
    static glm::vec3 At(const Screenshot& shot, glm::vec2 p) {
        return glm::vec3(shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y))) / 255.0f;
    }

    std::unique_ptr<Window> window;
    Renderer renderer;
    platform::Engine engine;
    platform::MaterialPtr sea;
    const glm::vec4 deckColor{0.62f, 0.45f, 0.28f, 1.0f};
    const glm::vec4 boxColor{0.90f, 0.15f, 0.12f, 1.0f};
    const glm::vec4 ballColor{0.95f, 0.80f, 0.10f, 1.0f};
    const glm::vec3 boxAt{-2.0f, 0.5f, 0.0f};
    const glm::vec3 ballAt{2.0f, 2.0f, 0.0f};
};

TEST_F(RendererTest, DrawsTheSceneWithItsColoursWhereTheyBelong) {
    BuildScene();
    Screenshot shot = Draw();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    std::set<int> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            glm::u8vec4 p = shot.Pixel(x, y);
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
            EXPECT_EQ(p.a, 255) << "window alpha must stay opaque";
        }
    EXPECT_GE(colours.size(), 30u);

    // The box is red where it stands and on the left (x grows to the right on screen).
    glm::vec2 box = OnScreen(boxAt), ball = OnScreen(ballAt);
    EXPECT_LT(box.x, 270.0f);
    EXPECT_GT(ball.x, 270.0f);
    glm::vec3 red = At(shot, box);
    EXPECT_GT(red.r, 0.5f);
    EXPECT_LT(red.g, 0.35f);
    glm::vec3 yellow = At(shot, ball);
    EXPECT_GT(yellow.r, 0.6f);
    EXPECT_GT(yellow.g, 0.5f);
    EXPECT_LT(yellow.b, 0.35f);

    // The sea (beyond the deck) is blue-green.
    glm::vec3 water = At(shot, OnScreen({0, -0.6f, 12}));
    EXPECT_GT(water.b, water.r);
    EXPECT_GT(water.g, water.r);

    // A soft shadow lies on the deck under the floating ball, none far from it.
    glm::vec3 shaded = At(shot, OnScreen({ballAt.x, 0.0f, ballAt.z}));
    glm::vec3 open = At(shot, OnScreen({0.0f, 0.0f, -2.5f}));
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.85f * (open.r + open.g + open.b));
    EXPECT_EQ(renderer.stats().shadows, 2);  // the box and the ball; the deck receives

    auto path = ShotPath("renderer_scene.png");
    ASSERT_TRUE(shot.WritePng(path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Rows come out top first: the box's pixel is where the capture had it.
    std::size_t at = (static_cast<std::size_t>(box.y) * w + static_cast<std::size_t>(box.x)) * 4;
    EXPECT_EQ(back[at], shot.Pixel(static_cast<int>(box.x), static_cast<int>(box.y)).r);
    stbi_image_free(back);
}

TEST_F(RendererTest, SeaMovesWithItsNoiseOffset) {
    BuildScene();
    Screenshot before = Draw();
    sea->SetTextureOffset("_SurfaceNoise", {0.37f, 0.21f});
    Screenshot after = Draw();
    int changed = 0;
    for (int y = 0; y < 200; ++y)  // the top of the frame is open sea
        for (int x = 0; x < before.width; ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y)) ++changed;
    EXPECT_GT(changed, 1000);
}

TEST_F(RendererTest, HiddenAndDisabledRenderersAreNotDrawn) {
    BuildScene();
    Draw();
    const int all = renderer.stats().objects;
    engine.Find("Box")->SetActive(false);
    engine.Find("Ball")->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
    Screenshot shot = Draw();
    EXPECT_EQ(renderer.stats().objects, all - 2);
    EXPECT_EQ(renderer.stats().shadows, 0);
    glm::vec3 where = At(shot, OnScreen(boxAt));
    EXPECT_LT(where.r - where.g, 0.3f);  // deck brown, not box red
}

TEST_F(RendererTest, ShapesOutOfThePictureAreNotDrawnButStillCastTheirBlob) {
    BuildScene();
    Draw();
    const int all = renderer.stats().objects;
    const int blobs = renderer.stats().shadows;
    // Just beyond the right edge of the picture: a blob there may reach into it, so it is kept.
    auto& post = engine.CreateObject("Post");
    post.AddComponent<platform::MeshRenderer>(Shape::Box, platform::MakeMaterial("Post", boxColor),
                                              glm::vec3(1.6f, 1.0f, 1.6f));
    auto right = [&](float x) { return OnScreen({x, 0.0f, 0.0f}).x; };
    float x = 0.0f;
    while (right(x) < 540.0f + 60.0f && x < 100.0f) x += 0.05f;  // its near edge just past the picture's
    post.transform().SetPosition({x + 0.8f, 0.5f, 0.0f});
    engine.Tick(1.0 / 60.0);
    Draw();
    EXPECT_EQ(renderer.stats().objects, all) << "the post is not drawn";
    EXPECT_EQ(renderer.stats().shadows, blobs + 1) << "its blob is";
    post.transform().SetPosition({0.0f, 0.5f, -2.0f});
    engine.Tick(1.0 / 60.0);
    Draw();
    EXPECT_EQ(renderer.stats().objects, all + 1);
}

TEST_F(RendererTest, BlobShadowsAreForThingsNotStructures) {
    BuildScene();
    auto add = [&](const char* name, glm::vec3 size, glm::vec3 at) -> platform::MeshRenderer& {
        auto& o = engine.CreateObject(name);
        auto& r =
            o.AddComponent<platform::MeshRenderer>(Shape::Box, platform::MakeMaterial(name, deckColor), size);
        o.transform().SetPosition(at);
        return r;
    };
    add("Wall", {8.0f, 1.0f, 0.3f}, {0, 0.5f, 3.8f});                 // a hull side: no blob across the deck
    auto& rail = add("Rail", {3.0f, 0.3f, 0.3f}, {0, 0.15f, -3.0f});  // a long thing: a long blob
    rail.castShadow = false;
    Screenshot without = Draw();
    EXPECT_EQ(renderer.stats().shadows, 2);
    rail.castShadow = true;
    Screenshot with = Draw();
    EXPECT_EQ(renderer.stats().shadows, 3);
    // Just in front of the rail, well off its centre: a blob as round as the rail is thick
    // would not reach there.
    glm::vec2 p = OnScreen({0.9f, 0.0f, -3.2f});
    glm::vec3 lit = At(without, p), shaded = At(with, p);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.95f * (lit.r + lit.g + lit.b));
}

TEST_F(RendererTest, ParticlesAreDrawnAsSoftDotsInTheirColour) {
    BuildScene();
    auto& sparks = engine.CreateObject("Sparks");
    sparks.transform().SetPosition({0, 1.5f, -2});
    auto& system = sparks.AddComponent<platform::ParticleSystem>();
    system.playOnAwake = false;
    system.startSpeed = 0.0f;
    system.startLifetime = 10.0f;
    system.startSize = 0.8f;
    system.radius = 0.6f;
    system.startColor = system.startColorAlt = {1.0f, 0.0f, 1.0f, 1.0f};
    system.Emit(12);
    Screenshot shot = Draw();
    EXPECT_EQ(renderer.stats().particles, 12);
    int magenta = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            glm::u8vec4 p = shot.Pixel(x, y);
            if (p.r > 200 && p.b > 200 && p.g < 60) ++magenta;
        }
    EXPECT_GT(magenta, 500);
    glm::vec3 centre = At(shot, OnScreen({0, 1.5f, -2}));
    EXPECT_GT(centre.r + centre.b, 1.6f);
}

TEST_F(RendererTest, ShadersStayWithinGlslEs300) {
    if (!Renderer::ContextAcceptsEsShaders()) GTEST_SKIP() << "this GL context cannot compile ES 3.0 shaders";
    std::string error;
    EXPECT_TRUE(Renderer::CheckEsShaders(&error)) << error;
}

}  // namespace
}  // namespace driftwood::render
