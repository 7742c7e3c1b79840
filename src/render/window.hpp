// Window: the SDL2 window with its OpenGL 3.3 core context, and the capture of the
// player's input (mouse or one finger, keyboard steering, typed text) into platform::Input.
// Portrait 540x960 by default. Owns SDL's video subsystem while it lives.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace driftwood::platform {
class Input;
}

namespace driftwood::render {

struct WindowConfig {
    int width = 540;
    int height = 960;
    std::string title = "Driftwood";
    bool resizable = true;
    bool vsync = false;
    bool hidden = false;  // tests and screenshots need no visible window
};

class Window {
  public:
    // Empty (with the reason) when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window can be shown: a video driver other than SDL's dummy and offscreen
    // ones starts (or SDL_VIDEODRIVER names one explicitly). With `offscreenOk`, an
    // invisible offscreen GL surface also counts — enough for screenshots with no display.
    // When it can, the video driver stays up for the next Open (starting it is not free).
    static bool DisplayAvailable(bool offscreenOk = false, std::string* reason = nullptr);
    // "540x960" (or "540X960") -> {540, 960}; empty for anything else or sizes outside 64..8192.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);

    // Drains SDL's queue into `input`: pointer (window pixels, origin top left), steering,
    // typed text, screen size. Call once per frame, before the engine's tick.
    void PollEvents(platform::Input& input);
    // Feeds one event (PollEvents does this for each; tests use it directly).
    void HandleEvent(const SDL_Event& event, platform::Input& input);

    // Text entry (SDL text input, an on-screen keyboard where there is one) while a field
    // has the focus; the keyboard does not steer meanwhile.
    void SetTextEntry(bool on);
    // Off while a modal dialog covers the screen: the arrow keys then steer no one beneath it.
    void SetKeyboardSteering(bool on) { _keysSteer = on; }

    // The replay's keys pressed since the last call, in order: ' ' (space), '.' (also the right
    // arrow), '+' and '-' (also on the keypad, '=' for '+').
    std::string TakeReplayKeys() { return std::exchange(_replayKeys, std::string()); }

    bool quitRequested() const { return _quit; }
    // True while the window is minimised or has lost the focus it had: the app then tells
    // the engine it went to the background.
    bool paused() const { return _minimized || _focusLost; }
    bool minimized() const { return _minimized; }

    glm::ivec2 size() const;          // logical pixels (input and UI)
    glm::ivec2 drawableSize() const;  // device pixels (GL viewport)
#ifdef __EMSCRIPTEN__
    // The page's canvas: `size` points, drawn at `pixelRatio` device pixels a point.
    void FitCanvas(glm::ivec2 size, float pixelRatio);
#endif
    void Swap();
    void Show();                       // a window opened hidden
    std::string rendererName() const;  // GL_RENDERER, for the log
    // The window's colour has an alpha channel. It has no multisampling (WindowFrameTarget has).
    bool alpha() const {
        return _alpha;
    }

    SDL_Window* handle() const {
        return _window;
    }

  private:
    Window() = default;
    void UpdateSteer(platform::Input& input) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _alpha = false;
    bool _quit = false;
    bool _minimized = false;
    bool _focusLost = false;
    bool _mouseDown = false;
    bool _textEntry = false;
    bool _keysSteer = true;
    mutable bool _keyboardSteered = false;
    std::optional<std::int64_t> _finger;  // the one finger we follow
    std::string _replayKeys;
};

}  // namespace driftwood::render
