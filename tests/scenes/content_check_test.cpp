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

// Stem -> text, the languages as "lang/<code>".
std::map<std::string, std::string> ShippedFiles() {
    // Keyed by stem in a sorted map, so the files load in the same order on each run although
    // directory iteration promises none.
    std::map<std::string, std::string> files;
    const auto root = platform::Content::DefaultDirectory();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, with no newline translation, so the
        // loader and the text searches see the shipped text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto relative = entry.path().lexically_relative(root);
        // The key is the path under the root without its extension: lang/de.json has parent "lang"
        // and stem "de" and becomes "lang/de", while economy.json has an empty parent and becomes
        // "economy". generic_string keeps the forward slash on every platform, which the lookups
        // by stem rely on.
        files.emplace((relative.parent_path() / relative.stem()).generic_string(), text.str());
    }
    return files;
}

// The errors of checking the shipped content with one text replaced (or a file left out).
std::vector<std::string> ErrorsWith(const std::string& file, const std::string& from, const std::string& to,
                                    bool drop = false) {
    // The files are read afresh on each call, so an edit made for one case cannot leak into the
    // next.
    auto files = ShippedFiles();
    if (drop) {
        files.erase(file);
    } else {
        // at throws for a stem that is not shipped, so a mistyped file name in a case fails the
        // test instead of adding an empty file.
        std::string& text = files.at(file);
        // Only the first match is replaced, so a case has to pick text whose first occurrence is
        // the field it means. An empty from matches at 0 and, with an empty to, changes nothing.
        const std::size_t at = text.find(from);
        // A fatal ASSERT needs a function returning void, so this records the failure and carries
        // on. The test on the next line then keeps replace from being called with npos, which
        // would throw.
        EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    // Declared before content, which is given its address, and so destroyed after it.
    platform::SignalRegistry signals;
    platform::Content content(&signals);
    // The earlier mute state is put back afterwards instead of being forced off, so a caller that
    // had already muted the console stays muted.
    const bool muted = platform::Log::ConsoleMuted();
    platform::Log::SetConsoleMuted(true);
    // The whole set is loaded before the check runs, and Errors is read after both, so the result
    // covers the complete content and not just the edited file.
    for (const auto& [stem, text] : files) content.LoadText(stem, text);
    CheckContent(content);
    platform::Log::SetConsoleMuted(muted);
    return content.Errors();
}

TEST(ContentCheck, TheShippedContentHasNoError) {
    // The empty from and to make this a run on unedited text; "world" merely has to name a shipped
    // file. Comparing whole vectors prints the unexpected errors when it fails.
    EXPECT_EQ(ErrorsWith("world", "", ""), std::vector<std::string>{});
}

TEST(ContentCheck, EachBadValueIsOneErrorNamingFileFieldAndExpectation) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    };
    // Each row is a file, the text to find, its replacement and the expected part of the error.
    // Numbers in errors are printed from the parsed value, so 2e9 is reported as 2000000000 and
    // 2.0 as 2. List positions count from 0: adding -60 after 300 is reported at values[1].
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
        // An empty from marks a row that leaves the file out altogether.
        const bool drop = std::string(c.from).empty();
        const auto errors = ErrorsWith(c.file, c.from, c.to, drop);
        // front and back on an empty vector are undefined, so this must stop the test first. It
        // also ends the loop, leaving later rows unchecked.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        if (!drop) {
            // One wrong value must not set off follow-up errors. A missing file is not held to a
            // single error, only to having the expected one first.
            EXPECT_EQ(errors.size(), 1u) << errors.back();
        }
    }
}

// Files no reader used to check at start, numbers nobody meant, nesting that crashed the loader:
// each is refused at start with the right element named, so a game that starts never meets it later.
TEST(ContentCheck, HostileContentIsRefusedAtStartNamingTheElement) {
    struct Case {
        const char* file;
        std::string from;
        std::string to;
        std::string error;
    };
    // The replacements probe different limits. 1e400 is too large for a double, 1e308 fits a
    // double but not a float, and 1e30 fits a float but breaks the field's range. The stackLimits
    // row puts a new list under the name that is read and leaves the shipped one as formerLimits,
    // so the JSON stays well formed. Removing the first brace of lang/de breaks the whole file, so
    // that row expects only the file name.
    const std::vector<Case> cases = {
        {"economy", "\"stackLimits\": [", "\"stackLimits\": [6, 8, 1e400], \"formerLimits\": [",
         "content/economy.json: factories.FishFactory.stackLimits[2]: number overflow"},
        {"economy", "\"spawnInterval\": 3.0", "\"spawnInterval\": [[[[1e400]]]]",
         "store.spawnInterval[0][0][0][0]: number overflow"},
        {"battle", "\"gold\": 8", "\"gold\": 2147483647",
         "content/battle.json: chapters.default[0].rafts[0].gold: expected a whole number of coins from 0 to "
         "9999"},
        {"battle", "\"gold\": 8", "\"gold\": \"lots\"",
         "chapters.default[0].rafts[0].gold: expected a whole number of coins"},
        {"battle", "\"sinkDuration\": 3.0", "\"sinkDuration\": null",
         "content/battle.json: enemyRaft.sinkDuration: expected a number, found null"},
        {"battle", "\"sinkDuration\": 3.0", "\"sinkDuration\": 1e308",
         "enemyRaft.sinkDuration: expected a number that fits, found 1e+308"},
        {"crew", "\"itemDeliveryDelay\": 1.2", "\"itemDeliveryDelay\": -1",
         "content/crew.json: hire.itemDeliveryDelay: must be above 0"},
        {"crew", "\"itemDeliveryDelay\": 1.2", "\"itemDeliveryDelay\": 1e30",
         "content/crew.json: hire.itemDeliveryDelay: expected a value from 0.001 to 600, found 1e+30"},
        {"crew", "", "", "content/crew.json: file not found"},
        {"workshop", "\"generateInterval\": 2.0", "\"generateInterval\": \"2\"",
         "content/workshop.json: generateInterval: expected a number, found a string"},
        // (Whole declarations in front of the shipped ones, which then load under another name, so
        // that these cases hold whatever values the lists have.)
        {"workshop", "\"weaponGeneratorLevelUpPrize\":",
         "\"weaponGeneratorLevelUpPrize\": {\"type\": \"int\", \"values\": [-90]}, \"formerPrize\":",
         "content/workshop.json: lists.weaponGeneratorLevelUpPrize.values[0]: expected a value at least 0, "
         "found -90"},
        {"sandbox", "\"speed\": 4.0", "\"speed\": -1",
         "content/sandbox.json: character.speed: expected a value from 0.01 to 100, found -1"},
        {"sandbox", "\"beacon\": { \"blinkSeconds\": 0.5 }", "\"beacon\": {}",
         "content/sandbox.json: beacon.blinkSeconds: missing"},
        {"upgrades", "\"selfStackSizeUpgradePrices\":",
         "\"selfStackSizeUpgradePrices\": {\"type\": \"int\", \"values\": [-45]}, \"formerPrices\":",
         "content/upgrades.json: lists.selfStackSizeUpgradePrices.values[0]: expected a value at least 0, "
         "found -45"},
        {"combat", "\"swordUpgradeList\":",
         "\"swordUpgradeList\": {\"type\": \"int\", \"values\": [-4]}, \"formerSword\":",
         "content/combat.json: lists.swordUpgradeList.values[0]: expected a value at least 0, found -4"},
        {"publisher", "\"bannerRefreshSeconds\": 30.0", "\"bannerRefreshSeconds\": 1e308",
         "content/publisher.json: mediation.bannerRefreshSeconds: expected a value from 0 to 86400, found "
         "1e+308"},
        {"publisher", "\"activeLogs\": 0", "\"activeLogs\": 1e308",
         "content/publisher.json: config.activeLogs: expected a whole number in range"},
        {"lang/de", "\"1v1-Liga\"", "7",
         "content/lang/de.json: texts.1v1 League: expected a string, found 7"},
        {"lang/de",
         "\"Accept\":", "\"Akzeptieren\":", "content/lang/de.json: texts: has no translation of \"Accept\""},
        {"lang/de", "{", "", "content/lang/de.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const bool drop = c.from.empty();
        const auto errors = ErrorsWith(c.file, c.from, c.to, drop);
        ASSERT_FALSE(errors.empty());
        // Unlike the test above, the expected error may stand anywhere in the list and others may
        // come with it.
        bool named = false;
        for (const auto& e : errors) named = named || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << errors.front();
    }
    // Nesting far deeper than any file, in every file: refused before it is parsed.
    for (const auto& [stem, text] : ShippedFiles()) {
        SCOPED_TRACE(stem);
        // The first brace gains a "deep" member that opens 100000 arrays and closes one, against a
        // limit of 64. The text is malformed as well, so expecting the depth message first also
        // pins down that depth is judged before syntax. Each shipped file must contain a brace, or
        // ErrorsWith records a failure.
        const auto errors = ErrorsWith(stem, "{", "{\"deep\": " + std::string(100000, '[') + "], ");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("nests arrays and objects deeper than 64 levels"), std::string::npos)
            << errors.front();
    }
}

}  // namespace
}  // namespace driftwood::scenes
