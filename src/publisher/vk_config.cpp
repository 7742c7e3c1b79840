// Reading the publisher configuration from content.
#include "publisher/vk_config.hpp"

#include "platform/content/content.hpp"
#include "platform/log/log.hpp"

namespace driftwood::publisher {

namespace {
// Fills a VKConfig from the publisher content file, field by field, on top of the defaults the
// struct declares. Load hands each field to Read, which looks it up in the "config" section and
// keeps the default when it is absent. DisableAds is for a configuration that has already been
// loaded, and WarnConfig puts the common prefix on a warning.
constexpr const char* File = "publisher";

// The target's current value doubles as the fallback, so a default is written once, in the struct.
// The field "UseBanners" is looked up as "config.UseBanners".
template <class T>
void Read(const platform::Content& content, const char* field, T& target,
          const platform::ValueRange& range = {}) {
    target = content.GetOr<T>(File, std::string("config.") + field, target, range);
}
}  // namespace

// Empties the three ids HasAnyAdUnit tests as well as the bidder ids; pacing, banner and A/B
// settings stay as loaded.
void VKConfig::DisableAds() {
    AndroidInterstitial.clear();
    AndroidRewarded.clear();
    AndroidBanner.clear();
    BidderAndroidAppID.clear();
    BidderAndroidInterstitial.clear();
    BidderAndroidRewarded.clear();
    BidderAndroidBanner.clear();
}

VKConfig VKConfig::Load(const platform::Content* content) {
    VKConfig c;
    // The null test must come first, since RequireFile is called through the pointer; either
    // failure returns the plain defaults.
    if (content == nullptr || !content->RequireFile(File)) return c;
    Read(*content, "InterstitialInterval", c.InterstitialInterval, platform::Between(0, 86400));
    Read(*content, "rewardedResetDelay", c.rewardedResetDelay, platform::Between(0, 86400));
    Read(*content, "UseBanners", c.UseBanners);
    Read(*content, "TransparentBannerBackground", c.TransparentBannerBackground);
    Read(*content, "activeLogs", c.activeLogs);
    Read(*content, "ABVersion", c.ABVersion);
    Read(*content, "ABForcedSample", c.ABForcedSample);
    Read(*content, "ABSamples", c.ABSamples);
    Read(*content, "AndroidInterstitial", c.AndroidInterstitial);
    Read(*content, "AndroidRewarded", c.AndroidRewarded);
    Read(*content, "AndroidBanner", c.AndroidBanner);
    Read(*content, "BidderAndroidAppID", c.BidderAndroidAppID);
    Read(*content, "BidderAndroidInterstitial", c.BidderAndroidInterstitial);
    Read(*content, "BidderAndroidRewarded", c.BidderAndroidRewarded);
    Read(*content, "BidderAndroidBanner", c.BidderAndroidBanner);
    Read(*content, "PrivacyPolicyUrl", c.PrivacyPolicyUrl);
    Read(*content, "gameVkId", c.gameVkId);
    return c;
}

void WarnConfig(std::string_view message) {
    platform::Log::Warn(std::string(VKConfig::LogPrefix) + " " + std::string(message));
}

}  // namespace driftwood::publisher
