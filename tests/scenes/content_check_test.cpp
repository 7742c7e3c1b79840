// Content checked at start-up: the shipped files pass, and each bad value a designer could write is
// one error naming the file, the field and what was expected.
#include "scenes/content_check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/content/content.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::scenes {
namespace {

std::map<std::string, std::string> ShippedFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(platform::Content::DefaultDirectory())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace(entry.path().stem().string(), text.str());
    }
    return files;
}

// The errors of checking the shipped content with one text replaced (or a file left out).
std::vector<std::string> ErrorsWith(const std::string& file, const std::string& from, const std::string& to,
                                    bool drop = false) {
    auto files = ShippedFiles();
    if (drop) {
        files.erase(file);
    } else {
        std::string& text = files.at(file);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    platform::SignalRegistry signals;
    platform::Content content(&signals);
    const bool muted = platform::Log::ConsoleMuted();
    platform::Log::SetConsoleMuted(true);
    for (const auto& [stem, text] : files) content.LoadText(stem, text);
    CheckContent(content);
    platform::Log::SetConsoleMuted(muted);
    return content.Errors();
}

TEST(ContentCheck, TheShippedContentHasNoError) {
    EXPECT_EQ(ErrorsWith("world", "", ""), std::vector<std::string>{});
}

TEST(ContentCheck, EachBadValueIsOneErrorNamingFileFieldAndExpectation) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"characters", "\"movementSpeed\": 1.8", "\"movementSpeed\": 1e400",
         "content/characters.json: player.movementSpeed: number overflow"},
        {"characters", "\"movementSpeed\": 1.8", "\"movementSpeed\": \"fast\"",
         "content/characters.json: player.movementSpeed: expected a number, found a string"},
        {"characters", "\"movementSpeed\": 1.8", "\"movementSpeed\": 0",
         "content/characters.json: player.movementSpeed: expected a value from 0.1 to 100, found 0"},
        {"stacks", "\"itemLimit\": 10,", "\"itemLimit\": -5,",
         "content/stacks.json: default.itemLimit: expected a value from 1 to 9999, found -5"},
        {"stacks", "\"itemLimit\": 10,", "\"itemLimit\": 2e9,",
         "content/stacks.json: default.itemLimit: expected a value from 1 to 9999, found 2000000000"},
        {"stacks", "\"heightCurve\": [[0.0, 0.0], [0.5, 1.0], [1.0, 0.0]]", "\"heightCurve\": []",
         "content/stacks.json: default.heightCurve: expected at least 1 entry, found 0"},
        {"publisher", "\"fillRate\": 0.85", "\"fillRate\": 2.0",
         "content/publisher.json: mediation.interstitial.fillRate: expected a value from 0 to 1, found 2"},
        {"publisher", "\"duration\": 5.0", "\"duration\": -5",
         "content/publisher.json: mediation.interstitial.duration: expected a value from 0 to 600, found -5"},
        {"frontend", "\"matchTime\": 60", "\"matchTime\": 0",
         "content/frontend.json: gameSettings.matchTime: expected a value from 1 to 3600, found 0"},
        {"world", "[15, 90, 180", "[-15, 90, 180",
         "content/world.json: lists.crewPricingValueList.values[0]: expected a value from 1 to 1000000, "
         "found -15"},
        {"world", "\"values\": [300]", "\"values\": [300, -60]",
         "content/world.json: lists.weaponGeneratorUpgradeCost.values[1]: expected a value from 1 to "
         "1000000, "
         "found -60"},
        {"economy", "", "", "content/economy.json: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const bool drop = std::string(c.from).empty();
        const auto errors = ErrorsWith(c.file, c.from, c.to, drop);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        if (!drop) {
            EXPECT_EQ(errors.size(), 1u) << errors.back();
        }
    }
}

}  // namespace
}  // namespace driftwood::scenes
