// The real executable in a real window under Xvfb: a screenshot of the sandbox shows the sea,
// the deck and the character, not a blank picture.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using driftwood::testing::RunProgram;

// Starts the game on a virtual display, has it save a screenshot after 30 frames, and sorts the
// picture's pixels by colour to tell whether the scene was drawn. OnPath looks for the display
// wrapper in each PATH entry first, so a machine without it skips the test instead of failing it.
// The colour tests are broad ranges, not exact values.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    // With "/bin:/usr/bin" the pieces start at 0 and 5; the next start, 14, is past the length of
    // 13 and ends the loop.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        if (fs::exists(fs::path(all.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

TEST(SandboxScreenshotTest, TheWindowShowsSeaDeckAndCharacter) {
    const char* bin = driftwood::testing::GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";

    const fs::path dir = fs::temp_directory_path() / ("driftwood-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "sandbox.png";
    const int code =
        RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bin, "--scene", "sandbox",
                    "--screenshot", png.string(), "--frames", "30", "--data-dir", (dir / "data").string()})
            .exitCode;
    ASSERT_EQ(code, 0);

    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, which the i * 3 indexing
    // below relies on.
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    int seaBlue = 0, deckBrown = 0, characterOrange = 0;
    for (int i = 0; i < w * h; ++i) {
        const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
        // Keeps the top four bits of each channel, so slight shading does not count as a new
        // colour: (255, 128, 16) becomes 0xF81.
        colours.insert((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
        // The three ranges do not overlap, so a pixel adds to one counter at most.
        if (b > r + 40 && b > 120) ++seaBlue;
        if (r > b + 40 && g > b + 10 && r < 200 && r > 90) ++deckBrown;
        if (r > 200 && g > 70 && g < 150 && b < 110) ++characterOrange;
    }
    stbi_image_free(pixels);
    fs::remove_all(dir);
    EXPECT_GT(colours.size(), 50u) << "the picture is nearly flat";
    // At 540x960 there are 518400 pixels, so the sea needs more than 10368 and the deck more than
    // 51840.
    EXPECT_GT(seaBlue, w * h / 50) << "no sea";
    EXPECT_GT(deckBrown, w * h / 10) << "no deck";
    EXPECT_GT(characterOrange, 200) << "no character";
}

}  // namespace
