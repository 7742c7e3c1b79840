// AnalyticsManager: the package's own ad records: show and click counters of each format, and the
// current session's impression records (one AdData per paid impression, per format; the newest
// KeptImpressions at least, at most twice that: a session of hours pays for thousands), plus the
// consent state the consent flow reports.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "publisher/ad_format.hpp"

namespace driftwood::publisher {

class AnalyticsManager : public platform::Component {
  public:
    // One paid impression; fields in this order.
    struct AdData {
        float revenue = 0.0f;  // US dollars
        std::string country_code;
        std::string currency;  // left empty: revenues are always US dollars
        std::string network_name;
        std::string ad_unit_id;
        std::string network_placement;
        std::string placement;
        std::string creative_id;
    };
    struct Session {
        std::vector<AdData> ads_interstitial;
        std::vector<AdData> ads_rewarded;
        std::vector<AdData> ads_banner;
    };
    struct Counters {
        int interstitialShows = 0, interstitialClicks = 0;
        int rewardedShows = 0, rewardedClicks = 0;
        int bannerShows = 0, bannerClicks = 0;
    };

    void InterstitialShow() { ++_counters.interstitialShows; }
    void InterstitialClick() { ++_counters.interstitialClicks; }
    void RewardedShow() { ++_counters.rewardedShows; }
    void RewardedClick() { ++_counters.rewardedClicks; }
    void BannerShow() { ++_counters.bannerShows; }
    void BannerClick() { ++_counters.bannerClicks; }

    static constexpr std::size_t KeptImpressions = 32;

    // Appends to the format's list of the session, dropping its older half when it is full.
    void AddImpression(AdFormat format, AdData data);
    Session& GetSession() { return _session; }
    const Counters& counters() const { return _counters; }

    bool isConsentFlowShown = false;
    int consentFlowStatus = 0;  // 0 not asked, 1 consent given, 2 refused

  private:
    Session _session;
    Counters _counters;
};

}  // namespace driftwood::publisher
