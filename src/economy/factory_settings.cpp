// Reading a factory's designer values.
#include "economy/factory_settings.hpp"

#include <algorithm>
#include <cctype>

#include "platform/content/content.hpp"

namespace driftwood::economy {

namespace {
// Builds one factory kind's settings from the content file, starting from built-in values and
// replacing those that pass their checks. Single numbers are range-checked first, then the rules
// between values are applied: delay against interval, and the order of the limits.
constexpr const char* kFile = "economy";
}

std::string FactorySettings::UpgradeIndexName(std::string_view key) {
    std::string name(key);
    // The cast to unsigned char is required, since std::tolower is undefined for negative char
    // values. An empty key skips this and yields the bare suffix.
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name + "StackSizeUpgradeIndex";
}

FactorySettings FactorySettings::Read(platform::Content* content, std::string_view key) {
    FactorySettings s;
    // Set before the early return, so the name is available even without content.
    s.upgradeIndex = UpgradeIndexName(key);
    if (!content || !content->RequireFile(kFile)) return s;

    const std::string at = "factories." + std::string(key);
    using platform::Between;
    s.generateInterval =
        content->Require<float>(kFile, at + ".generateInterval", s.generateInterval, Between(0.01, 3600));
    s.itemGenerateDelay = content->Require<float>(kFile, at + ".itemGenerateDelay", s.itemGenerateDelay);
    s.collectItemFrequency = content->Require<float>(kFile, at + ".collectItemFrequency",
                                                     s.collectItemFrequency, Between(0.001, 60));
    // The fallback is empty rather than the built-in list, so a missing or rejected entry can be
    // told apart below and is not reported twice.
    const auto limits = content->Require<std::vector<int>>(kFile, at + ".stackLimits", std::vector<int>{},
                                                           platform::NonEmpty(Between(1, 9999)));

    // A delay as long as the interval lets a second item be created before the first has joined
    // the stack, and the stack can then overflow.
    if (s.itemGenerateDelay < 0.0f || s.itemGenerateDelay >= s.generateInterval) {
        content->Error(kFile, at + ".itemGenerateDelay",
                       "must be at least 0 and shorter than generateInterval");
        // Half the interval always satisfies the rule, as the interval is above zero: a delay of 2
        // with an interval of 1.5 becomes 0.75.
        s.itemGenerateDelay = 0.5f * s.generateInterval;
    }
    if (limits.empty()) return s;  // already named
    // Equal neighbours pass, so 6, 8, 8 is accepted, while 6, 10, 8 is reported and the built-in
    // limits stay.
    if (!std::is_sorted(limits.begin(), limits.end()))
        content->Error(kFile, at + ".stackLimits", "expected limits that never fall below the one before");
    else
        s.stackLimits = limits;
    return s;
}

}  // namespace driftwood::economy
