// Window: size parsing, and the mapping of SDL's events onto the game's one-finger input.
#include "render/window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "render/display.hpp"

// Mesa and D-Bus leak on their own under AddressSanitizer; only ours should fail a run.
extern "C" const char* __asan_default_options() {
    // The AddressSanitizer runtime finds this function by its exact name at start-up, which is why
    // it has C linkage. The returned option switches leak detection off for the whole test
    // program.
    return "detect_leaks=0";
}

namespace driftwood::render {
namespace {

TEST(WindowSizeTest, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        // An empty optional means that the text must be refused.
        std::optional<glm::ivec2> size;
    };
    // An upper-case X is accepted too, but both numbers must be there with nothing before or after
    // them. The last number rows are well formed and fail on range alone: 64 passes where 10 does
    // not, and 1920 passes where 99999 does not.
    const Case cases[] = {
        {"540x960", glm::ivec2(540, 960)},
        {"1080X1920", glm::ivec2(1080, 1920)},
        {"64x64", glm::ivec2(64, 64)},
        {"540", std::nullopt},
        {"x960", std::nullopt},
        {"540x", std::nullopt},
        {"540x960x2", std::nullopt},
        {"-540x960", std::nullopt},
        {"10x10", std::nullopt},
        {"99999x960", std::nullopt},
        {" 540x960", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Every row fails on the same source line, so the trace is what tells which text was being
        // parsed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Window::ParseSize(c.text), c.size);
    }
}

// SDL_Event is a union, so motion and button events must be filled through different members. The
// default device 0 stands for a real mouse, while SDL_TOUCH_MOUSEID marks an event that SDL made
// from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives touch positions as fractions of the window, from 0 to 1, and not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error);
        // A skip in SetUp keeps the test body from running, so the tests use the window without
        // checking it for null.
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
    }
    void Send(const SDL_Event& e) { window->HandleEvent(e, input); }
    std::unique_ptr<Window> window;
    platform::Input input;
};

TEST_F(WindowInputTest, MouseDragIsOneFinger) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerPressed);
    EXPECT_EQ(input.pointerPosition, glm::vec2(100, 700));
    // Ending the frame clears the pressed flag, so the motion that follows must leave it false
    // while the drag goes on.
    input.EndFrame();
    Send(Mouse(SDL_MOUSEMOTION, 130, 650));
    EXPECT_EQ(input.pointerPosition, glm::vec2(130, 650));
    EXPECT_FALSE(input.pointerPressed);
    // The release lies away from the last motion, which shows that the button event's own position
    // is taken.
    Send(Mouse(SDL_MOUSEBUTTONUP, 140, 640));
    EXPECT_FALSE(input.pointerDown);
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_EQ(input.pointerPosition, glm::vec2(140, 640));
}

TEST_F(WindowInputTest, FingerInNormalisedUnitsBecomesWindowPixels) {
    // In the 540x960 window this is 0.5 * 540 = 270 and 0.75 * 960 = 720.
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f));
    EXPECT_TRUE(input.pointerPressed);
    EXPECT_EQ(input.pointerPosition, glm::vec2(270, 720));
    // The mouse events SDL makes from the touch, and a second finger, do not move it.
    Send(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    // This press comes from a real mouse, and it too is ignored while finger 7 holds the pointer.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
    EXPECT_EQ(input.pointerPosition, glm::vec2(270, 720));
    // Lifting the second finger must not end the drag, which belongs to the finger that started
    // it.
    Send(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    EXPECT_TRUE(input.pointerDown);
    Send(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_EQ(input.pointerPosition, glm::vec2(135, 480));
    Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_FALSE(input.pointerDown);
    EXPECT_TRUE(input.pointerReleased);
}

TEST_F(WindowInputTest, TypedTextBackspaceAndEnter) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The two escaped bytes are one accented letter in UTF-8, so the test also covers text beyond
    // ASCII.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Ahoy \xC3\xA9");
    Send(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Backspace only raises a flag: the text typed in the same frame stays whole, as the check
    // below shows.
    key.key.keysym.sym = SDLK_BACKSPACE;
    Send(key);
    key.key.keysym.sym = SDLK_RETURN;
    Send(key);
    EXPECT_EQ(input.typedText, "Ahoy \xC3\xA9");
    EXPECT_TRUE(input.backspace);
    EXPECT_TRUE(input.enter);
}

TEST_F(WindowInputTest, FocusAndMinimisePauseAndCloseQuits) {
    EXPECT_FALSE(window->paused());
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window->paused());
    EXPECT_FALSE(input.pointerDown);  // a drag cut short is let go
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(window->paused());
    // Minimising pauses by itself here, with no loss of focus sent before it.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window->paused());
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(window->paused());

    EXPECT_FALSE(window->quitRequested());
    Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowInputTest, PollReportsTheWindowSizeAsScreenSize) {
    // The starting size differs from the window's, so the check passes only if polling writes the
    // real one.
    input.screenSize = {1, 1};
    window->PollEvents(input);
    EXPECT_EQ(input.screenSize, glm::vec2(540, 960));
    EXPECT_EQ(input.steer, glm::vec2(0));
}

}  // namespace
}  // namespace driftwood::render
