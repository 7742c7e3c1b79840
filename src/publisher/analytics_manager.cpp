// AnalyticsManager: the session's impression lists, kept to their newest records.
#include "publisher/analytics_manager.hpp"

#include <utility>

namespace driftwood::publisher {

// Files each impression under its format, with any format other than interstitial and rewarded
// going to the banner list.
void AnalyticsManager::AddImpression(AdFormat format, AdData data) {
    auto& list = format == AdFormat::Interstitial ? _session.ads_interstitial
                 : format == AdFormat::Rewarded   ? _session.ads_rewarded
                                                  : _session.ads_banner;
    // At 64 records the oldest 33 go, and the append brings the remaining 31 to 32.
    if (list.size() >= 2 * KeptImpressions)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(KeptImpressions - 1));
    list.push_back(std::move(data));
}

}  // namespace driftwood::publisher
