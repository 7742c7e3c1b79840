// SimulatedMediationSdk: stands in for the ad-mediation SDK, whose real ones live outside this
// game. It starts after a short real-time delay, loads each format with a fill rate (a load either
// finds an advertisement or fails; the caller retries), shows interstitials and rewarded videos as
// a full-screen AdScreen and keeps a banner strip at the bottom of the screen while it is shown.
// Timings, fill rates and display failures come from the "mediation" section of
// content/publisher.json; random draws use the engine's seeded generator, so headless runs replay.
//
// Events are delivered on the main loop, to the listeners in `events`: the initialisation, loads
// and load failures frames later; displayed and display failures inside Show; reward received and
// hidden when the screen reaches its end or closes.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "publisher/ad_format.hpp"

namespace driftwood::platform {
class Content;
class GameObject;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class AdScreen;

struct AdFormatSettings {
    float fillRate = 1.0f;            // chance that a load finds an advertisement
    double loadSeconds = 1.0;         // real seconds a load takes
    double duration = 5.0;            // real seconds to watch to the end (full-screen formats)
    double closableAfter = 5.0;       // real seconds before the close button shows
    float displayFailureRate = 0.0f;  // chance that a show fails (the advertisement is then spent)
};

struct SimulatedMediationSettings {
    double initSeconds = 1.0;  // real seconds before the SDK reports it has started
    AdFormatSettings interstitial{1.0f, 1.0, 5.0, 5.0, 0.0f};
    AdFormatSettings rewarded{1.0f, 1.0, 15.0, 3.0, 0.0f};
    AdFormatSettings banner{1.0f, 1.0, 0.0, 0.0, 0.0f};
    double bannerRetrySeconds = 10.0;  // the SDK refreshes a banner that failed to load by itself
    // Whether a full-screen advertisement closes itself at its end: "headless" (the default),
    // "always" (a windowed autoplay) or "never" (someone taps the close button).
    enum class SelfClose { Headless, Always, Never } selfClose = SelfClose::Headless;

    AdFormatSettings& Of(AdFormat format);
    const AdFormatSettings& Of(AdFormat format) const;

    // The "mediation" section of content/publisher.json over the defaults above.
    static SimulatedMediationSettings Load(const platform::Content* content);
};

class SimulatedMediationSdk : public platform::Component {
  public:
    static constexpr int BannerSortOrder = 950;

    using AdEvent = std::function<void(AdFormat, const std::string& adUnitId)>;
    struct Events {
        std::function<void()> initialized;
        AdEvent loaded, loadFailed, displayed, displayFailed, hidden, clicked, rewardReceived;
    };

    explicit SimulatedMediationSdk(SimulatedMediationSettings settings);

    Events events;

    // Starts the SDK; `initialized` follows initSeconds of real time later.
    void Initialize();
    bool isInitialized() const { return _initialized; }

    // One load at a time per format; a load while one runs, before the start or of an already
    // loaded advertisement changes nothing. Ends with `loaded` or `loadFailed`.
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    // Spends the loaded advertisement: `displayed` and the screen, or `displayFailed` (nothing
    // loaded for that unit, another advertisement on screen, or a simulated failure).
    void Show(AdFormat format, const std::string& adUnitId);

    // The banner loads at creation (and again after a failure, by itself); it is drawn while it
    // is loaded and shown.
    void CreateBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerDrawn() const;

    // The full-screen advertisement on screen, or null.
    AdScreen* screen() const;
    int loadCount(AdFormat format) const { return _formats[Index(format)].loads; }
    const SimulatedMediationSettings& settings() const { return _settings; }

  private:
    struct FormatState {
        std::string adUnitId;
        bool loading = false;
        bool loaded = false;
        int loads = 0;  // loads begun, for tests and the summary
    };
    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    platform::Routine InitializeProgress();
    platform::Routine LoadProgress(AdFormat format);
    platform::Routine BannerRetryProgress();
    void Raise(const AdEvent& event, AdFormat format, const std::string& adUnitId);
    void BuildBanner();
    void RefreshBanner();

    SimulatedMediationSettings _settings;
    bool _initializing = false;
    bool _initialized = false;
    std::array<FormatState, 3> _formats;
    bool _bannerCreated = false;
    bool _bannerShown = false;
    platform::Ref<AdScreen> _screen;
    platform::Ref<platform::GameObject> _banner;
};

}  // namespace driftwood::publisher
