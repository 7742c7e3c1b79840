// The simulated full-screen advertisement.
#include "publisher/ad_screen.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

AdScreen::AdScreen(Options options, std::function<void()> onCompleted, std::function<void()> onClosed)
    : _options(options), _onCompleted(std::move(onCompleted)), _onClosed(std::move(onClosed)) {}

void AdScreen::Awake() {
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    // The backdrop catches every tap, so nothing of the game beneath can be touched.
    widgets::MakeFill(root, "Backdrop", {0.03f, 0.04f, 0.07f, 0.97f});
    Text& title = widgets::MakeText(root, "Title", "Advertisement", 40.0f, {0.5f, 0.0f}, {0, 120}, {480, 60});
    title.bold = true;
    const bool rewarded = _options.format == AdFormat::Rewarded;
    Image& creative = widgets::MakePanel(
        root, "Creative",
        rewarded ? glm::vec4(0.95f, 0.62f, 0.16f, 1.0f) : glm::vec4(0.2f, 0.55f, 0.85f, 1.0f), {0.5f, 0.5f},
        {0, -40}, {420, 420}, 28.0f);
    widgets::MakeText(creative.gameObject(), "Caption", rewarded ? "Rewarded video" : "Interstitial", 34.0f,
                      {0.5f, 0.5f}, {0, 0}, {380, 80});
    _countdown = &widgets::MakeText(root, "Countdown", "", 30.0f, {0.5f, 1.0f}, {0, -160}, {480, 50});
    Button& close = widgets::MakeButton(root, "Close", "Close", {1.0f, 0.0f}, {-24, 48}, {150, 72},
                                        {0.25f, 0.27f, 0.32f, 1.0f});
    close.AddListener([this] { Close(); });
    _closeButton = &close;
    Refresh();
}

void AdScreen::Update() {
    if (_closed) return;
    _elapsed += engine().time().unscaledDeltaTime;
    if (!_completed && _elapsed >= _options.duration - 1e-9) {
        _completed = true;
        if (_onCompleted) _onCompleted();
        if (_closed) return;
        if (_options.closesItself) {
            Close();
            return;
        }
    }
    Refresh();
}

Button* AdScreen::closeButton() const {
    return _closeButton.Get();
}

std::string AdScreen::countdownText() const {
    if (_completed) return _options.format == AdFormat::Rewarded ? "Reward earned" : "Ad finished";
    const int seconds = static_cast<int>(std::ceil(_options.duration - _elapsed - 1e-9));
    return (_options.format == AdFormat::Rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds);
}

void AdScreen::Refresh() {
    if (Text* t = _countdown.Get()) t->text = countdownText();
    if (Button* b = _closeButton.Get()) b->gameObject().SetActive(CanClose());
}

void AdScreen::Close() {
    if (_closed) return;
    _closed = true;
    engine().Destroy(&gameObject());
    if (auto closed = std::move(_onClosed)) closed();
}

}  // namespace driftwood::publisher
