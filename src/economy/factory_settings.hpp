// FactorySettings: the designer values of one kind of factory ("FishFactory", "WoodFactory",
// "MetalFactory"), read from content/economy.json under "factories.<key>". Without content
// (tests) the built-in values below come back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driftwood::platform {
class Content;
}

namespace driftwood::economy {

struct FactorySettings {
    // Seconds between two generated items.
    float generateInterval = 1.5f;
    // Seconds (real time) an item stays hidden at the spawn point before it joins the stack;
    // shorter than the interval, so at most one item is pending.
    float itemGenerateDelay = 0.3f;
    // Seconds between two items handed to characters.
    float collectItemFrequency = 0.2f;
    // Output stack capacity per stack-size upgrade index; past the end the last entry holds.
    std::vector<int> stackLimits{6, 8, 10, 12};
    // The SharedInt that counts this kind's stack-size upgrades ("fishFactoryStackSizeUpgradeIndex").
    std::string upgradeIndex;

    // Problems (a missing value, a delay not shorter than the interval, limits that shrink) are
    // recorded as content errors naming the field; the built-in value is used instead.
    static FactorySettings Read(platform::Content* content, std::string_view key);
    // "FishFactory" -> "fishFactoryStackSizeUpgradeIndex", the world state's name for it.
    static std::string UpgradeIndexName(std::string_view key);
};

}  // namespace driftwood::economy
