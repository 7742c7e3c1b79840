// The simulated full-screen advertisement.
#include "publisher/ad_screen.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/house_ad_art.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

// Runs a simulated full-screen ad and reports its end through two callbacks. Awake builds the
// widgets, Update adds up the time, and Refresh brings the countdown and the close button up to
// date. onCompleted runs once when the duration is reached; onClosed runs once from Close, whether
// the button or closesItself led there.
AdScreen::AdScreen(Options options, std::function<void()> onCompleted, std::function<void()> onClosed)
    : _options(options), _onCompleted(std::move(onCompleted)), _onClosed(std::move(onClosed)) {}

void AdScreen::Awake() {
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    // The backdrop catches every tap, so nothing of the game beneath can be touched.
    widgets::MakeFill(root, "Backdrop", {0.04f, 0.16f, 0.27f, 0.98f});
    const bool rewarded = _options.format == AdFormat::Rewarded;
    Image& tag =
        widgets::MakePanel(root, "AdTag", {1.0f, 0.8f, 0.2f, 1.0f}, {0.0f, 0.0f}, {20, 34}, {136, 40}, 10.0f);
    // Room for the longest word ("WERBUNG"), on one line: a tag broken mid-word reads as nothing.
    Text& tagText = widgets::MakeText(tag.gameObject(), "Label", "AD", 24.0f, {0.5f, 0.5f}, {0, 0}, {128, 36},
                                      {0.1f, 0.12f, 0.16f, 1.0f});
    tagText.bold = true;
    tagText.wrap = false;
    BuildHouseAdCreative(root, rewarded);
    _countdown = &widgets::MakeText(root, "Countdown", "", 30.0f, {0.5f, 1.0f}, {0, -70}, {480, 50});
    Button& close = widgets::MakeButton(root, "Close", "", {1.0f, 0.0f}, {-20, 22}, {72, 72},
                                        {0.16f, 0.2f, 0.26f, 0.95f});
    // The sprite is registered under a shared name, so a later ad finds it and skips this.
    if (!engine().resources().LoadSprite("houseAd/close"))
        engine().resources().RegisterSprite({"houseAd/close", "icon:close", {1, 1, 1, 1}, ""});
    Image& cross =
        widgets::MakePanel(close.gameObject(), "Cross", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40}, 0.0f);
    cross.sprite = "houseAd/close";
    // The cross lies over the button, so it must let taps through to it.
    cross.raycastTarget = false;
    close.AddListener([this] { Close(); });
    _closeButton = &close;
    Refresh();
}

void AdScreen::Update() {
    if (_closed) return;
    // Unscaled time keeps the ad running while the game's time scale is zero.
    _elapsed += engine().time().unscaledDeltaTime;
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise delay
    // completion by a frame.
    if (!_completed && _elapsed >= _options.duration - 1e-9) {
        _completed = true;
        if (_onCompleted) _onCompleted();
        // The callback may itself have closed the ad, in which case nothing more is to be done
        // here.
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
    // Rounds up: with a duration of 5 and 3.2 elapsed, 1.8 remains and shows as 2. Until
    // completion the number is at least 1.
    const int seconds = static_cast<int>(std::ceil(_options.duration - _elapsed - 1e-9));
    return (_options.format == AdFormat::Rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds);
}

void AdScreen::Refresh() {
    if (Text* t = _countdown.Get()) t->text = countdownText();
    if (Button* b = _closeButton.Get()) b->gameObject().SetActive(CanClose());
}

void AdScreen::Close() {
    if (_closed) return;
    // Set before the callback runs, so a nested Close returns at once. It also stops Update, so an
    // ad closed early does not run onCompleted.
    _closed = true;
    engine().Destroy(&gameObject());
    // Moving the callback into a local keeps it alive during the call, whatever becomes of this
    // object's members.
    if (auto closed = std::move(_onClosed)) closed();
}

}  // namespace driftwood::publisher
