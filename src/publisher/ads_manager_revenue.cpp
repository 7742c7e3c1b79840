// AdsManager: impression records and the impression report, with revenues too small to report
// held back per format + network + country across runs.
#include "publisher/ads_manager.hpp"
#include "publisher/simulated_analytics_sdk.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

// Handles a paid impression twice over: a full record for the session when there is an analytics
// manager, then the impression report. The record keeps the impression's own revenue however
// small, while the report may hold it back and add it to later ones. The held sums live in
// _tooSmallRevenues and are passed to the data manager after each change.
void AdsManager::OnRevenuePaid(const AdInfo& info) {
    if (AnalyticsManager* a = analytics()) a->AddImpression(info.format, OnAdRevenuePaidEvent(info));
    OnAdRevenuePaidAnalytics(info);
}

AnalyticsManager::AdData AdsManager::OnAdRevenuePaidEvent(const AdInfo& info) const {
    AnalyticsManager::AdData d;
    d.revenue = static_cast<float>(info.revenue);
    d.country_code = _sdkConfiguration.countryCode;
    d.currency = "";
    d.network_name = info.networkName;
    d.ad_unit_id = info.adUnitId;
    d.network_placement = info.networkPlacement;
    d.placement = info.placement;
    d.creative_id = info.creativeId;
    return d;
}

void AdsManager::OnAdRevenuePaidAnalytics(const AdInfo& info) {
    const std::string format(AdFormatName(info.format));
    const std::string key = format + info.networkName + _sdkConfiguration.countryCode;
    double value = info.revenue;
    VKDataManager& data = _facade->dataManager();
    if (auto pending = _tooSmallRevenues.find(key); pending != _tooSmallRevenues.end()) {
        // With three impressions of 0.00004 under one key, the first is stored, the second raises
        // the sum to 0.00008 and returns, and the third makes 0.00012, which is reported as a
        // single value. A sum of exactly the threshold is reported too.
        value += pending->second;
        if (value < ReportThreshold) {
            pending->second = value;
            data.SetSmallRevenues(_tooSmallRevenues);
            return;
        }
        // The whole sum goes into this report, so the key must start again from nothing or the
        // same revenue would count twice.
        _tooSmallRevenues.erase(pending);
    } else if (value < ReportThreshold) {
        _tooSmallRevenues[key] = value;
        data.SetSmallRevenues(_tooSmallRevenues);
        return;
    }
    if (SimulatedAnalyticsSdk* sdk = _facade->analyticsSdk) {
        sdk->LogEvent(ImpressionEvent, {{"ad_platform", std::string(SimulatedMediationSdk::VendorName)},
                                        {"ad_source", info.networkName},
                                        {"ad_unit_name", info.adUnitId},
                                        {"ad_format", format},
                                        {"value", value},
                                        {"currency", std::string("USD")}});
    }
    // Stores the map without the erased key, so a later run does not add revenue already reported.
    data.SetSmallRevenues(_tooSmallRevenues);
}

}  // namespace driftwood::publisher
