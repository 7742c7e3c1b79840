// DebugConsoleManager: the in-game log console, a screen of the latest log lines over the game.
// Its canvas is off until the hidden button has been tapped six times (from the sixth tap on it
// shows); the debug window can open it directly. It keeps the last lines logged since the start.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Button;
class Canvas;
class ScopedLogCapture;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;

class DebugConsoleManager : public platform::Component {
  public:
    static constexpr int SortOrder = 990;
    static constexpr int TapsToOpen = 6;
    static constexpr std::size_t KeptLines = 200;

    explicit DebugConsoleManager(VKManager& facade);
    ~DebugConsoleManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnButtonClick();
    void Open();
    void Close();
    bool IsOpen() const;
    const std::deque<std::string>& lines() const { return _lines; }

    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::Text> tLines;
    platform::Ref<platform::Button> bClose;

  private:
    void Collect();

    VKManager* _facade;
    std::unique_ptr<platform::ScopedLogCapture> _capture;
    std::deque<std::string> _lines;
    int _clickCount = 0;
};

}  // namespace driftwood::publisher
