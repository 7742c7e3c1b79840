// AdFormat: the three advertisement formats of the mediation SDK.
#pragma once
#include <string_view>

namespace driftwood::publisher {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "";
}

}  // namespace driftwood::publisher
