// Window: SDL2 window, GL context, event mapping.
#include "render/gl.hpp"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <charconv>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/input/input.hpp"
#include "render/window.hpp"

namespace driftwood::render {

namespace {

// DisplayAvailable's hold on SDL's video, handed to the window that opens next.
bool g_videoHeld = false;

// Takes one counted hold on SDL's video and events. A true result leaves the caller owing exactly
// one SDL_QuitSubSystem with the same flags; a false one owes nothing, since a failed start holds
// nothing and the dummy driver's hold is given back here.
bool StartVideo(std::string* reason) {
    // SDL_MAIN_HANDLED keeps SDL from wrapping main, so SDL must be told that the program has done
    // its own entry set-up before any subsystem starts.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "dummy") {
        // The dummy driver starts anywhere but cannot make a GL context.
        if (reason) *reason = "only the dummy video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}  // namespace

// On success the hold is kept in g_videoHeld rather than released, so a later Open finds the
// driver already running. Every failing path leaves SDL's count as it was before the call.
bool Window::DisplayAvailable(bool offscreenOk, std::string* reason) {
    if (!StartVideo(reason)) return false;
    // SDL falls back to its offscreen driver when there is no display at all: nothing
    // would appear on screen, so that only counts when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // An offscreen driver named through a non-empty SDL_VIDEODRIVER is a deliberate choice and
    // passes even without offscreenOk; only the one SDL picked by itself counts as invisible.
    bool invisible = driver && std::string_view(driver) == "offscreen" && !(requested && *requested);
    if (invisible && !offscreenOk) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (reason) *reason = "no display (set DISPLAY, or run under xvfb-run)";
        return false;
    }
    // SDL counts its starts: one hold is enough.
    if (g_videoHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_videoHeld = true;
    return true;
}

// Splits at the first x, and both halves must be consumed whole: "540x960" gives 540 and 960,
// while "540x960x2" fails because the second number stops at the next x. An empty half, a leading
// space or a number too big for int fails in from_chars; a negative one parses and is then refused
// by the range check.
std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return glm::ivec2(w, h);
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error) {
    if (!StartVideo(error)) return nullptr;
    if (g_videoHeld)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // the window's own start holds it now
    g_videoHeld = false;
    std::unique_ptr<Window> window(new Window());

    // A first click on an unfocused window should already reach the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas and picks its pixel ratio (FitCanvas); SDL leaves both alone.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
#endif
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // Destination alpha (the blob shadows use it), or none when the driver refuses it. No
    // multisampling: the frame target has its own.
    for (int alpha : {8, 0}) {
        SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
        // WebGL 2.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alpha);
        window->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (!window->_window) continue;
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context) break;
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    if (!window->_window || !window->_context) {
        if (error) *error = std::string("cannot create an OpenGL 3.3 window: ") + SDL_GetError();
        return nullptr;  // the destructor gives the video subsystem back
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    int alphaBits = 0;
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits);
    window->_alpha = alphaBits >= 8;
    SDL_StopTextInput();  // SDL starts it on desktops; it follows the focused field instead
    return window;
}

// The context goes before its window and the video hold last. The null checks matter because Open
// also destroys a half-built Window when creation fails.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    SDL_GL_GetDrawableSize(_window, &w, &h);
#endif
    return {w, h};
}

#ifdef __EMSCRIPTEN__
void Window::FitCanvas(glm::ivec2 size, float pixelRatio) {
    SDL_SetWindowSize(_window, size.x, size.y);
    // After SDL, which sets the canvas to the window's size at one pixel per point.
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(std::lround(size.x * pixelRatio)),
                                       static_cast<int>(std::lround(size.y * pixelRatio)));
    emscripten_set_element_css_size("#canvas", size.x, size.y);
}
#endif

// WindowLoop::Step calls this every frame, so SDL is reached only when the state changes.
// UpdateSteer reads the same flag to silence the steering keys.
void Window::SetTextEntry(bool on) {
    if (on == _textEntry) return;
    _textEntry = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::Show() {
    SDL_ShowWindow(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

std::string Window::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null when no context is current, and building a string from null is
    // undefined, hence the question marks.
    return std::string(name ? name : "?") + " (" + (version ? version : "?") + ")";
}

void Window::PollEvents(platform::Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input);
    // Read after the queue is drained, so a resize handled in this call already counts. Steering
    // comes last for the same reason: polling is what refreshes the key states it reads.
    glm::ivec2 s = size();
    input.screenSize = glm::vec2(s);
    UpdateSteer(input);
}

void Window::HandleEvent(const SDL_Event& event, platform::Input& input) {
    glm::vec2 screen = glm::vec2(size());
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    _minimized = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focusLost = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focusLost = true;
                    // A drag cut short by another window must not stay held.
                    if (_mouseDown || _finger) input.PointerUp();
                    _mouseDown = false;
                    _finger.reset();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _finger)
                break;
            _mouseDown = true;
            input.PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _finger) break;
            input.PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                break;
            _mouseDown = false;
            input.PointerMove({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            input.PointerUp();
            break;
        case SDL_FINGERDOWN:
            if (_finger || _mouseDown) break;  // one finger steers; others are ignored
            _finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            input.PointerDown({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            break;
        case SDL_FINGERMOTION:
            if (!_finger || *_finger != static_cast<std::int64_t>(event.tfinger.fingerId)) break;
            input.PointerMove({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            break;
        case SDL_FINGERUP:
            if (!_finger || *_finger != static_cast<std::int64_t>(event.tfinger.fingerId)) break;
            _finger.reset();
            input.PointerMove({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            input.PointerUp();
            break;
        case SDL_TEXTINPUT:
            input.typedText += event.text.text;
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input.backspace = true;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.enter = true;
                    break;
                case SDLK_SPACE:
                    _replayKeys += ' ';
                    break;
                case SDLK_PERIOD:
                case SDLK_RIGHT:
                    _replayKeys += '.';
                    break;
                case SDLK_PLUS:
                case SDLK_EQUALS:
                case SDLK_KP_PLUS:
                    _replayKeys += '+';
                    break;
                case SDLK_MINUS:
                case SDLK_KP_MINUS:
                    _replayKeys += '-';
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::UpdateSteer(platform::Input& input) const {
    // The keyboard owns the steering vector only while it steers, so that the autopilot's
    // vector (written by a component during the frame) is not wiped before it is read.
    if (_textEntry || !_keysSteer) {
        if (_keyboardSteered) input.steer = glm::vec2(0.0f);
        _keyboardSteered = false;
        return;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    glm::vec2 steer{0.0f};
    if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) steer.x -= 1.0f;
    if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) steer.x += 1.0f;
    if (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) steer.y += 1.0f;
    if (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]) steer.y -= 1.0f;
    float length = std::sqrt(steer.x * steer.x + steer.y * steer.y);
    if (length == 0.0f) {
        if (_keyboardSteered) input.steer = glm::vec2(0.0f);  // the key was let go: stop at once
        _keyboardSteered = false;
        return;
    }
    input.steer = length > 1.0f ? steer / length : steer;
    _keyboardSteered = true;
}

}  // namespace driftwood::render
