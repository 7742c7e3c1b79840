// VKConfig: the publisher configuration (ad-unit identifiers, pacing, banner and A/B settings),
// read from content/publisher.json; plus the package's configuration warning.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace driftwood::platform {
class Content;
}

namespace driftwood::publisher {

struct VKConfig {
    // The package version shown by the settings panel.
    static constexpr const char* VERSION = "1.0.0";
    // Every configuration problem of the package goes to the log at warning level behind this.
    static constexpr const char* LogPrefix = "[GameUtils][CONFIG]";

    float InterstitialInterval = 30.0f;  // seconds between interstitials; the game writes 40
    bool rewardedResetDelay = true;      // a closed rewarded restarts the interstitial pacing
    bool UseBanners = true;
    bool TransparentBannerBackground = false;
    int activeLogs = 0;  // bit set of log categories; 4 = mediation

    int ABVersion = 1;
    std::string ABForcedSample;  // development builds only
    std::vector<std::string> ABSamples;
    // The sample this run plays in any build ("control" or a name of ABSamples), the drawn one
    // staying stored: the command line's --ab-sample, for playing each sample on purpose. Empty: none.
    std::string playedSample;

    // An empty id switches that format off; all three empty means no advertisement at all.
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    std::string BidderAndroidAppID;
    std::string BidderAndroidInterstitial;
    std::string BidderAndroidRewarded;
    std::string BidderAndroidBanner;

    // The publisher's privacy-policy page, opened by the privacy button outside the GDPR region.
    std::string PrivacyPolicyUrl;
    // The game identifier the debug window's access check compares the typed text with.
    std::string gameVkId;

    // Whether ABForcedSample applies (debug builds by default).
    bool developmentBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    bool HasAnyAdUnit() const {
        return !AndroidInterstitial.empty() || !AndroidRewarded.empty() || !AndroidBanner.empty();
    }
    // What --no-ads does: no format is ever set up, so nothing loads or shows.
    void DisableAds();

    // The "config" section of content/publisher.json; every field a designer leaves out (or no
    // content at all, as in tests) keeps the value above.
    static VKConfig Load(const platform::Content* content);
};

// Logs "[GameUtils][CONFIG] <message>" at warning level.
void WarnConfig(std::string_view message);

}  // namespace driftwood::publisher
