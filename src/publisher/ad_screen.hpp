// AdScreen: a full-screen advertisement of the simulated mediation SDK: a dark backdrop over
// everything, the "Advertisement" title, a countdown, and a close button that appears once closing
// is allowed. It counts real time (game time stands still while it shows). A rewarded one is
// completed only when watched to the end; closing it earlier completes nothing.
#pragma once
#include <functional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "publisher/ad_format.hpp"

namespace driftwood::platform {
class Button;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class AdScreen : public platform::Component {
  public:
    static constexpr int SortOrder = 1000;  // over every game and package screen

    struct Options {
        AdFormat format = AdFormat::Interstitial;
        double duration = 5.0;       // real seconds to watch to the end
        double closableAfter = 5.0;  // real seconds before the close button shows
        bool closesItself = false;   // headless: no one taps, so it closes at the end
    };

    // `onCompleted` runs once when the end is reached, `onClosed` once when the screen goes.
    AdScreen(Options options, std::function<void()> onCompleted, std::function<void()> onClosed);

    void Awake() override;
    void Update() override;

    // What the close button does; also for the autopilot. Nothing once closed.
    void Close();

    const Options& options() const { return _options; }
    double elapsed() const { return _elapsed; }
    bool completed() const { return _completed; }
    bool closed() const { return _closed; }
    bool CanClose() const { return _completed || _elapsed >= _options.closableAfter; }
    platform::Button* closeButton() const;
    std::string countdownText() const;

  private:
    void Refresh();

    Options _options;
    std::function<void()> _onCompleted;
    std::function<void()> _onClosed;
    double _elapsed = 0.0;
    bool _completed = false;
    bool _closed = false;
    platform::Ref<platform::Button> _closeButton;
    platform::Ref<platform::Text> _countdown;
};

}  // namespace driftwood::publisher
