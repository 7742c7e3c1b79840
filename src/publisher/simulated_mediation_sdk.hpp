// SimulatedMediationSdk: stands in for the ad-mediation SDK, whose real ones live outside this
// game. It starts after a short real-time delay, loads each format with a fill rate (a load either
// finds an advertisement or fails; the caller retries), shows interstitials and rewarded videos as
// a full-screen AdScreen and keeps a banner strip at the bottom of the screen while it is shown.
// Timings, fill rates and display failures come from the "mediation" section of
// content/publisher.json; random draws use the engine's seeded generator, so headless runs replay.
//
// Events are delivered on the main loop, to the listeners in `events`: the initialisation, loads
// and load failures frames later; displayed, display failures, revenue paid and (by the simulated
// viewer's click rate) clicks inside Show; reward received and hidden when the screen reaches its end
// or closes. A shown banner pays a revenue at each load and reloads every bannerRefreshSeconds.
// It also keeps the parameters it was given (user id, verbose logging, extra and local extra
// parameters) and a trace of the calls made on it, which its debugger screen and tests read.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "publisher/ad_format.hpp"
#include "publisher/simulated_header_bidding_sdk.hpp"

namespace driftwood::platform {
class Routine;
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
    double revenueMin = 0.0;          // US dollars paid per impression, drawn in [min, max]
    double revenueMax = 0.0;
    float clickRate = 0.0f;  // chance that the simulated viewer clicks a shown advertisement
};

// What the SDK reports about an impression.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0.0;
};

// What the SDK reports once it has started.
struct SdkConfiguration {
    enum class ConsentGeography { Unknown, Gdpr, Other };
    std::string countryCode;
    ConsentGeography consentGeography = ConsentGeography::Unknown;
};

struct SimulatedMediationSettings {
    double initSeconds = 1.0;  // real seconds before the SDK reports it has started
    AdFormatSettings interstitial{1.0f, 1.0, 5.0, 5.0, 0.0f};
    AdFormatSettings rewarded{1.0f, 1.0, 15.0, 3.0, 0.0f};
    AdFormatSettings banner{1.0f, 1.0, 0.0, 0.0, 0.0f};
    double bannerRetrySeconds = 10.0;    // the SDK refreshes a banner that failed to load by itself
    double bannerRefreshSeconds = 30.0;  // a shown banner loads a new advertisement this often
    std::string countryCode = "DE";
    SdkConfiguration::ConsentGeography consentGeography = SdkConfiguration::ConsentGeography::Other;
    std::vector<std::string> networks{"SimNetwork"};  // an impression comes from one of these
    double consentAutoAnswerSeconds = 2.0;            // a consent dialog nobody can tap answers itself
    HeaderBiddingSettings bidder;                     // the header-bidding SDK beside it ("bidder" section)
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

    // The local extra parameters under which the header bidder's response or error rides along
    // with a load; the names this SDK defines for that bidder.
    static constexpr const char* BidResponseParameter = "bidder_bid_response";
    static constexpr const char* BidErrorParameter = "bidder_bid_error";
    static constexpr const char* VendorName = "SimMediation";

    using AdEvent = std::function<void(AdFormat, const std::string& adUnitId)>;
    struct Events {
        std::function<void(const SdkConfiguration&)> initialized;
        AdEvent loaded, loadFailed, displayed, displayFailed, hidden, clicked, rewardReceived;
        std::function<void(const AdInfo&)> revenuePaid;
        // The first-start consent flow was answered (true: consent given).
        std::function<void(bool)> consentFlowDone;
    };
    // Where the SDK keeps the first-start consent answer (1 given, 2 refused).
    static constexpr const char* ConsentKey = "sim_mediation_consent";

    explicit SimulatedMediationSdk(SimulatedMediationSettings settings);

    Events events;

    void SetUserId(const std::string& id);
    void SetVerboseLogging(bool verbose);
    void SetExtraParameter(const std::string& key, const std::string& value);
    // Rides along with the next load of that unit (and the banner's creation).
    void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                const std::string& value);

    // Starts the SDK; `initialized` follows initSeconds of real time later.
    void Initialize();
    bool isInitialized() const { return _initialized; }
    const SdkConfiguration& configuration() const { return _configuration; }

    // One load at a time per format; a load while one runs, before the start or of an already
    // loaded advertisement changes nothing. Ends with `loaded` or `loadFailed`.
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    // Spends the loaded advertisement: `displayed` and the screen, or `displayFailed` (nothing
    // loaded for that unit, another advertisement on screen, or a simulated failure).
    void Show(AdFormat format, const std::string& adUnitId);

    // The banner loads at creation (and again after a failure, by itself); it is drawn while it
    // is loaded and shown.
    void CreateBanner(const std::string& adUnitId, const std::string& position = "bottom_center");
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerDrawn() const;

    // The consent platform's dialog; `onDone` runs once it is answered (true: consent given).
    void ShowConsentDialog(std::function<void(bool)> onDone = {});
    bool IsConsentDialogShown() const;
    // A screen listing the SDK's state, formats and recent calls.
    void ShowMediationDebugger();
    bool IsMediationDebuggerShown() const;

    // The full-screen advertisement on screen, or null.
    AdScreen* screen() const;
    int loadCount(AdFormat format) const { return _formats[Index(format)].loads; }
    const SimulatedMediationSettings& settings() const { return _settings; }

    const std::string& userId() const { return _userId; }
    bool verboseLogging() const { return _verbose; }
    // "" when never set.
    std::string ExtraParameter(const std::string& key) const;
    // The local extra parameters the last load of `format` carried.
    const std::map<std::string, std::string>& LastLoadExtras(AdFormat format) const {
        return _formats[Index(format)].lastExtras;
    }
    const std::string& bannerPlacement() const { return _bannerPlacement; }
    const std::string& bannerPosition() const { return _bannerPosition; }
    // "SetUserId", "Initialize", "Load INTER", "CreateBanner", ... in call order.
    const std::vector<std::string>& calls() const { return _calls; }

  private:
    struct FormatState {
        std::string adUnitId;
        bool loading = false;
        bool loaded = false;
        int loads = 0;  // loads begun, for tests and the summary
        std::map<std::string, std::string> lastExtras;
    };
    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    platform::Routine InitializeProgress();
    platform::Routine LoadProgress(AdFormat format);
    platform::Routine BannerRetryProgress();
    platform::Routine BannerRefreshProgress();
    void Raise(const AdEvent& event, AdFormat format, const std::string& adUnitId);
    void PayRevenue(AdFormat format, const std::string& adUnitId);
    void Trace(std::string call);
    void SdkLog(const std::string& line) const;
    void BuildBanner();
    void RefreshBanner();

    SimulatedMediationSettings _settings;
    SdkConfiguration _configuration;
    std::string _userId;
    bool _verbose = false;
    std::map<std::string, std::string> _extraParameters;
    std::map<std::string, std::map<std::string, std::string>> _localExtras;
    std::vector<std::string> _calls;
    std::string _bannerPlacement;
    std::string _bannerPosition;
    int _impressions = 0;
    bool _initializing = false;
    bool _initialized = false;
    std::array<FormatState, 3> _formats;
    bool _bannerCreated = false;
    bool _bannerShown = false;
    bool _bannerPaid = false;  // the loaded banner has earned its impression
    platform::Ref<AdScreen> _screen;
    platform::Ref<platform::GameObject> _banner;
    platform::Ref<platform::GameObject> _consent;
    platform::Ref<platform::GameObject> _debugger;
};

}  // namespace driftwood::publisher
