// Reading a factory's designer values.
#include "economy/factory_settings.hpp"

#include <algorithm>
#include <cctype>

#include "platform/content/content.hpp"

namespace driftwood::economy {

namespace {
constexpr const char* kFile = "economy";
}

std::string FactorySettings::UpgradeIndexName(std::string_view key) {
    std::string name(key);
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name + "StackSizeUpgradeIndex";
}

FactorySettings FactorySettings::Read(platform::Content* content, std::string_view key) {
    FactorySettings s;
    s.upgradeIndex = UpgradeIndexName(key);
    if (!content || !content->HasFile(kFile)) return s;

    const std::string at = "factories." + std::string(key);
    s.generateInterval = content->Require<float>(kFile, at + ".generateInterval", s.generateInterval);
    s.itemGenerateDelay = content->Require<float>(kFile, at + ".itemGenerateDelay", s.itemGenerateDelay);
    s.collectItemFrequency =
        content->Require<float>(kFile, at + ".collectItemFrequency", s.collectItemFrequency);
    const auto limits = content->Require<std::vector<int>>(kFile, at + ".stackLimits", s.stackLimits);

    if (s.generateInterval <= 0.0f) {
        content->Error(kFile, at + ".generateInterval", "must be above 0");
        s.generateInterval = FactorySettings{}.generateInterval;
    }
    // A delay as long as the interval lets a second item be created before the first has joined
    // the stack, and the stack can then overflow.
    if (s.itemGenerateDelay < 0.0f || s.itemGenerateDelay >= s.generateInterval) {
        content->Error(kFile, at + ".itemGenerateDelay",
                       "must be at least 0 and shorter than generateInterval");
        s.itemGenerateDelay = 0.5f * s.generateInterval;
    }
    if (s.collectItemFrequency <= 0.0f) {
        content->Error(kFile, at + ".collectItemFrequency", "must be above 0");
        s.collectItemFrequency = FactorySettings{}.collectItemFrequency;
    }
    const bool positive = std::all_of(limits.begin(), limits.end(), [](int limit) { return limit > 0; });
    if (limits.empty() || !positive || !std::is_sorted(limits.begin(), limits.end()))
        content->Error(kFile, at + ".stackLimits",
                       "needs at least one limit, each above 0, none below the one before");
    else
        s.stackLimits = limits;
    return s;
}

}  // namespace driftwood::economy
