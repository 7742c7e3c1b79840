// The simulated mediation SDK's consent dialog and debugger screen.
#include "publisher/mediation_sdk_screens.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/simulated_mediation_sdk.hpp"

namespace driftwood::publisher {

using namespace platform;

// Builds two screens over the game in Awake: a dialog that passes one consent answer to its
// callback, and a debugger page that rewrites its text from the SDK's state on each Update. The
// dialog's buttons and its timer both end in Answer, which lets only the first through; a negative
// time means it waits for a tap. Each screen closes by destroying its own game object. The
// debugger only reads the SDK and never changes it.
ConsentDialog::ConsentDialog(double autoAnswerSeconds, std::function<void(bool)> onAnswer)
    : _autoAnswerSeconds(autoAnswerSeconds), _onAnswer(std::move(onAnswer)) {}

void ConsentDialog::Awake() {
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    // A dialog that answers itself (nobody to tap) lets taps beside it through to the game.
    widgets::MakeFill(root, "Backdrop", {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = _autoAnswerSeconds < 0.0;
    Image& panel = widgets::MakePanel(root, "Panel", {0.96f, 0.96f, 0.97f, 1.0f}, {0.5f, 0.5f}, {0, 0},
                                      {460, 560}, 22.0f);
    GameObject& p = panel.gameObject();
    Text& title = widgets::MakeText(p, "Title", "Your privacy", 36.0f, {0.5f, 0.0f}, {0, 28}, {420, 56},
                                    {0.1f, 0.12f, 0.16f, 1.0f});
    title.bold = true;
    widgets::MakeText(p, "Body",
                      "We and our partners use your device identifier to show you ads that suit you and to "
                      "measure them. You can change your choice at any time in the settings.",
                      24.0f, {0.5f, 0.0f}, {0, 100}, {410, 230}, {0.2f, 0.22f, 0.26f, 1.0f});
    Button& accept = widgets::MakeButton(p, "Accept", "Accept", {0.5f, 1.0f}, {0, -120}, {360, 80},
                                         {0.2f, 0.55f, 0.3f, 1.0f});
    accept.AddListener([this] { Answer(true); });
    bAccept = &accept;
    Button& refuse = widgets::MakeButton(p, "Refuse", "Refuse", {0.5f, 1.0f}, {0, -26}, {360, 72},
                                         {0.45f, 0.47f, 0.52f, 1.0f});
    refuse.AddListener([this] { Answer(false); });
    bRefuse = &refuse;
}

void ConsentDialog::Update() {
    if (_answered || _autoAnswerSeconds < 0.0) return;
    // Unscaled time keeps the countdown running while game time is slowed or stopped. With 2
    // seconds and frames of 0.5 the fourth Update answers; with 0 the first one does.
    _elapsed += engine().time().unscaledDeltaTime;
    if (_elapsed >= _autoAnswerSeconds) Answer(true);
}

void ConsentDialog::Answer(bool consent) {
    if (_answered) return;
    // Set before the callback runs, so a second tap, the timer or a call from within the callback
    // finds the dialog answered.
    _answered = true;
    engine().Destroy(&gameObject());
    // Moving the callback into a local releases whatever it captured when this call ends. A dialog
    // made without a callback just closes.
    if (auto done = std::move(_onAnswer)) done(consent);
}

MediationDebuggerScreen::MediationDebuggerScreen(SimulatedMediationSdk& sdk) : _sdk(&sdk) {}

void MediationDebuggerScreen::Awake() {
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    widgets::MakeFill(root, "Backdrop", {0.05f, 0.06f, 0.09f, 0.97f});
    Text& title =
        widgets::MakeText(root, "Title", "Mediation debugger", 34.0f, {0.5f, 0.0f}, {0, 40}, {480, 56});
    title.bold = true;
    Text& state = widgets::MakeText(root, "State", "", 22.0f, {0.5f, 0.0f}, {0, 110}, {500, 700},
                                    {0.85f, 0.9f, 0.95f, 1.0f});
    state.horizontalAlign = HorizontalAlign::Left;
    state.verticalAlign = VerticalAlign::Top;
    tState = &state;
    Button& close = widgets::MakeButton(root, "Close", "Close", {0.5f, 1.0f}, {0, -40}, {240, 76},
                                        {0.85f, 0.35f, 0.3f, 1.0f});
    close.AddListener([this] { Close(); });
    bClose = &close;
    // Fills the text at once instead of leaving it empty until the first Update; it must come
    // after tState is set, or Update returns early.
    Update();
}

void MediationDebuggerScreen::Update() {
    SimulatedMediationSdk* sdk = _sdk.Get();
    Text* state = tState.Get();
    // If the SDK or the text is gone, the page keeps what it last showed.
    if (!sdk || !state) return;
    const SdkConfiguration& c = sdk->configuration();
    std::string s = sdk->isInitialized() ? "SDK started" : "SDK starting";
    // An empty country code shows as a question mark.
    s += "\nCountry: " + (c.countryCode.empty() ? std::string("?") : c.countryCode);
    s += std::string("\nConsent region: ") +
         (c.consentGeography == SdkConfiguration::ConsentGeography::Gdpr ? "GDPR" : "other");
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        s += "\n" + std::string(AdFormatName(f)) + ": " + std::to_string(sdk->loadCount(f)) + " loads";
    }
    const auto& calls = sdk->calls();
    s += "\nLast calls:";
    // Shows the last eight calls at most: with 11 calls it starts at index 3, with 8 or fewer at
    // 0. The comparison comes first because the sizes are unsigned and 5 - 8 would wrap to a huge
    // number.
    const std::size_t from = calls.size() > 8 ? calls.size() - 8 : 0;
    for (std::size_t i = from; i < calls.size(); ++i) s += "\n  " + calls[i];
    state->text = std::move(s);
}

void MediationDebuggerScreen::Close() {
    // Only the page goes away; the SDK it was reading carries on.
    engine().Destroy(&gameObject());
}

}  // namespace driftwood::publisher
