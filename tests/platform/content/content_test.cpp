// Content: values by file and path, errors that name the file and the field, registry declarations.
#include "platform/content/content.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::game_example {

// How game code reads its own records: RequireField / OptionalField inside from_json.
struct Ingredient {
    std::string item;
    // The defaults matter when a field is missing or wrong, as the member then keeps its value.
    int count = 0;
};

struct Recipe {
    std::string output;
    std::vector<Ingredient> inputs;
    float seconds = 1.0f;
};

// The JSON library finds from_json by argument-dependent lookup, so it must stay in the same
// namespace as the record.
void from_json(const platform::Json& json, Ingredient& ingredient) {
    platform::RequireField(json, "item", ingredient.item);
    platform::RequireField(json, "count", ingredient.count);
}

void from_json(const platform::Json& json, Recipe& recipe) {
    platform::RequireField(json, "output", recipe.output);
    // Reading the vector calls Ingredient's from_json for its elements. The error path grows along
    // the way, giving for example recipes[1].inputs[0].count.
    platform::RequireField(json, "inputs", recipe.inputs);
    // An absent value leaves the record's 1.0 in place, but a present one of the wrong type is
    // still an error.
    platform::OptionalField(json, "seconds", recipe.seconds);
}

}  // namespace driftwood::game_example

namespace driftwood::platform {
namespace {

// Gives a test its own content folder on disk, a signal registry and a Content bound to it. The
// usual order is to write the files, load the directory, then read values and compare Errors()
// with the exact messages.
class ContentTest : public ::testing::Test {
  protected:
    ContentTest() {
        // The process id separates processes and the counter separates fixtures within one
        // process, so no two tests share a folder.
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("driftwood-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir());
    }
    ~ContentTest() override { std::filesystem::remove_all(_root); }

    // The folder's name shows up in error messages: they begin with "content/", so renaming it
    // breaks the expected texts.
    std::filesystem::path dir() const { return _root / "content"; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir() / name) << text;
    }

    // Expected errors stay off the console; tests read them from Errors().
    ScopedLogCapture _log{false};
    // Declared before _content, which holds a pointer to it: members are destroyed in reverse
    // order, so the registry outlives its user.
    SignalRegistry _signals;
    Content _content{&_signals};

  private:
    // The parent of the content folder, deleted as a whole by the destructor.
    std::filesystem::path _root;
};

TEST_F(ContentTest, ReadsTypedValuesByFileAndPath) {
    // Covers both ways to write a vector, as an array (spawn) and as an object with x, y and z
    // (camera), and a whole number written as 3.0.
    Write("economy.json", R"({
        "factory": { "generateInterval": 1.5, "maxStack": 12, "whole": 3.0, "auto": true, "item": "Wood" },
        "spawn": [1, 2], "camera": { "x": 0.5, "y": 2, "z": -3 },
        "recipes": [ { "output": "Sword", "count": 2 }, { "output": "Shield", "count": 4 } ]
    })");
    // A file without the .json extension must be passed over without an error.
    Write("notes.txt", "not content");
    ASSERT_TRUE(_content.LoadDirectory(dir())) << ::testing::PrintToString(_content.Errors());

    EXPECT_EQ(_content.FileNames(), std::vector<std::string>{"economy"});
    EXPECT_FLOAT_EQ(_content.RequireFloat("economy", "factory.generateInterval"), 1.5f);
    EXPECT_EQ(_content.RequireInt("economy", "factory.maxStack"), 12);
    // 3.0 has no fraction, so it is accepted as an int; the next test shows 2.5 being refused.
    EXPECT_EQ(_content.RequireInt("economy", "factory.whole"), 3);
    EXPECT_TRUE(_content.RequireBool("economy", "factory.auto"));
    // The file may be named with or without its extension.
    EXPECT_EQ(_content.RequireString("economy.json", "factory.item"), "Wood");
    EXPECT_EQ(_content.Require<glm::vec2>("economy", "spawn"), glm::vec2(1, 2));
    EXPECT_EQ(_content.Require<glm::vec3>("economy", "camera"), glm::vec3(0.5f, 2, -3));
    EXPECT_EQ(_content.RequireString("economy", "recipes[1].output"), "Shield");
    // A list index can also be written as a path segment of its own: recipes.0 means the same as
    // recipes[0].
    EXPECT_EQ(_content.RequireInt("economy", "recipes.0.count"), 2);
    EXPECT_EQ(_content.Require<std::vector<int>>("economy", "spawn"), (std::vector<int>{1, 2}));

    const Json* recipes = _content.Section("economy", "recipes");
    ASSERT_NE(recipes, nullptr);
    EXPECT_EQ(recipes->size(), 2u);
    // These three lookups fail through an index past the end, an empty path segment and an unknown
    // file. Section answers with null and records nothing, which the check for empty errors
    // further down relies on.
    EXPECT_EQ(_content.Section("economy", "recipes[2]"), nullptr);
    EXPECT_EQ(_content.Section("economy", "factory..maxStack"), nullptr);
    EXPECT_EQ(_content.Section("missing", ""), nullptr);

    // Optional values: fallbacks with nothing recorded when absent; a present value of the wrong type
    // or out of its range is an error all the same.
    EXPECT_EQ(_content.GetIntOr("economy", "factory.absent", 7), 7);
    EXPECT_EQ(_content.GetIntOr("nofile", "factory.maxStack", 8), 8);
    EXPECT_FALSE(_content.Get<float>("economy", "factory.absent").has_value());
    EXPECT_EQ(_content.Get<int>("economy", "factory.maxStack"), 12);
    // Must come before the two reads below, which do record errors.
    EXPECT_TRUE(_content.Errors().empty()) << ::testing::PrintToString(_content.Errors());
    EXPECT_EQ(_content.GetIntOr("economy", "factory.item", 9), 9);
    // 12 is a valid int but lies outside 1 to 10, so the fallback 9 is returned and the error is
    // recorded as well.
    EXPECT_EQ(_content.GetIntOr("economy", "factory.maxStack", 9, Between(1, 10)), 9);
    EXPECT_EQ(_content.Errors(),
              (std::vector<std::string>{
                  "content/economy.json: factory.item: expected a whole number, found a string",
                  "content/economy.json: factory.maxStack: expected a value from 1 to 10, "
                  "found 12"}));
}

TEST_F(ContentTest, RequireRecordsEveryErrorNamingFileAndField) {
    // Nearly every value here is wrong for the read that asks for it. 1e12 is a whole number but
    // does not fit a 32-bit int, so it gets a message of its own.
    Write("economy.json", R"({
        "factory": { "generateInterval": "fast", "maxStack": 2.5, "big": 1e12, "auto": 1, "item": 4 },
        "spawn": [1], "camera": [1, "up", 3]
    })");
    ASSERT_TRUE(_content.LoadDirectory(dir()));

    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // The order of the cases is part of the check, since errors are kept in the order they were
    // first recorded.
    const std::vector<Case> cases = {
        {[&] { _content.RequireFloat("economy", "factory.generateInterval"); },
         "content/economy.json: factory.generateInterval: expected a number, found a string"},
        {[&] { _content.RequireInt("economy", "factory.maxStack"); },
         "content/economy.json: factory.maxStack: expected a whole number, found 2.5"},
        {[&] { _content.RequireInt("economy", "factory.big"); },
         "content/economy.json: factory.big: expected a whole number in range, found 1000000000000.0"},
        {[&] { _content.RequireBool("economy", "factory.auto"); },
         "content/economy.json: factory.auto: expected true or false, found 1"},
        {[&] { _content.RequireString("economy", "factory.item"); },
         "content/economy.json: factory.item: expected a string, found 4"},
        {[&] { _content.RequireInt("economy", "factory.absent"); },
         "content/economy.json: factory.absent: missing"},
        {[&] { _content.RequireInt("economy", "factory.maxStack.deeper"); },
         "content/economy.json: factory.maxStack.deeper: missing"},
        {[&] { _content.Require<glm::vec2>("economy", "spawn"); },
         "content/economy.json: spawn: expected [x, y], found an array"},
        {[&] { _content.Require<glm::vec3>("economy", "camera"); },
         "content/economy.json: camera[1]: expected a number, found a string"},
        {[&] { _content.RequireInt("battle", "enemyCount"); },
         "content/battle.json: enemyCount: file not found"},
    };
    // All reads run before anything is compared, which shows that a failed read stops neither the
    // caller nor later reads.
    for (const auto& c : cases) c.read();

    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(c.message);
    EXPECT_EQ(_content.Errors(), expected);
    // This repeats a read that already failed above. It still returns the fallback, here the int
    // default 0.
    EXPECT_EQ(_content.RequireInt("economy", "factory.absent"), 0) << "fallback on error";
    EXPECT_EQ(_content.Require<int>("economy", "factory.absent", -1), -1);
    // Two more failures of the same field add nothing, so code that reads a bad value again and
    // again does not flood the list.
    EXPECT_EQ(_content.Errors().size(), expected.size()) << "a repeated error is recorded once";
    EXPECT_EQ(_log.Count(LogLevel::Error), expected.size()) << "each error is logged once";
}

TEST_F(ContentTest, BrokenFilesNameTheFileAndTheParsePositionAndTheRestStillLoads) {
    // In the third line the stray brace follows two spaces, "b", a colon and a space, which puts
    // it at column 8, the position expected below.
    Write("broken.json", "{\n  \"a\": 1,\n  \"b\": }\n");
    Write("array.json", "[1, 2]");
    Write("good.json", R"({ "speed": 3 })");

    // One bad file makes the load report false, yet the good files are loaded and can be read.
    EXPECT_FALSE(_content.LoadDirectory(dir()));
    ASSERT_EQ(_content.Errors().size(), 2u) << ::testing::PrintToString(_content.Errors());
    // array.json was written second but is reported first: files are handled in name order, not in
    // the order they were created.
    EXPECT_EQ(_content.Errors()[0], "content/array.json: expected a JSON object at the top, found an array");
    const std::string& parse = _content.Errors()[1];
    // The field the parser was in comes first.
    EXPECT_EQ(parse.rfind("content/broken.json: b: parse error at line 3, column 8", 0), 0u) << parse;
    // The JSON library's exception tag means nothing to a designer, so it must be stripped from
    // the message.
    EXPECT_EQ(parse.find("[json.exception"), std::string::npos) << parse;

    // A file that failed to parse counts as absent, so no half-read values can be taken from it.
    EXPECT_FALSE(_content.HasFile("broken"));
    EXPECT_EQ(_content.RequireInt("good", "speed"), 3);

    Content nowhere;
    EXPECT_FALSE(nowhere.LoadDirectory(dir() / "absent"));
    ASSERT_EQ(nowhere.Errors().size(), 1u);
    EXPECT_NE(nowhere.Errors()[0].find("content directory not found"), std::string::npos);
}

TEST_F(ContentTest, RecordListsThroughFromJsonReportEachBadElementByPath) {
    // Recipes 0 and 4 are good. The three between them fail in different ways: a wrong type in a
    // nested record, a missing required field, and an optional field of the wrong type.
    Write("workshop.json", R"({
        "recipes": [
            { "output": "Sword", "inputs": [ { "item": "Wood", "count": 2 } ], "seconds": 4 },
            { "output": "Shield", "inputs": [ { "item": "Metal", "count": "two" } ] },
            { "inputs": [] },
            { "output": "Helmet", "inputs": [ { "item": "Metal", "count": 1 } ], "seconds": "slow" },
            { "output": "Box", "inputs": [] }
        ],
        "notAList": 3
    })");
    ASSERT_TRUE(_content.LoadDirectory(dir()));

    const auto recipes = _content.ReadList<game_example::Recipe>("workshop", "recipes");
    // Bad elements are dropped and the good ones close up, so positions in the result differ from
    // those in the file: recipes[1] here is the Box at index 4.
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].output, "Sword");
    ASSERT_EQ(recipes[0].inputs.size(), 1u);
    EXPECT_EQ(recipes[0].inputs[0].count, 2);
    EXPECT_FLOAT_EQ(recipes[0].seconds, 4.0f);
    EXPECT_EQ(recipes[1].output, "Box");
    EXPECT_FLOAT_EQ(recipes[1].seconds, 1.0f) << "an optional member left out keeps the record's default";

    // A value that is not an array gives an empty list plus an error, so callers can loop over the
    // result without a check.
    EXPECT_TRUE(_content.ReadList<int>("workshop", "notAList").empty());
    // The paths use the indices of the file, not of the shortened result, so a designer can find
    // the entry.
    const std::vector<std::string> expected = {
        "content/workshop.json: recipes[1].inputs[0].count: expected a whole number, found a string",
        "content/workshop.json: recipes[2].output: missing",
        "content/workshop.json: recipes[3].seconds: expected a number, found a string",
        "content/workshop.json: notAList: expected an array, found 3",
    };
    EXPECT_EQ(_content.Errors(), expected);

    // A whole record through Require, and the game's own checks through Error.
    const auto sword = _content.Require<game_example::Recipe>("workshop", "recipes[0]");
    EXPECT_EQ(sword.output, "Sword");
    // A game's own check goes into the same list in the same form as the built-in errors.
    _content.Error("workshop", "recipes", "needs one recipe per weapon type");
    EXPECT_EQ(_content.Errors().back(), "content/workshop.json: recipes: needs one recipe per weapon type");
}

TEST_F(ContentTest, DeclaredSharedValuesAndListsAreCreatedOnceInTheRegistry) {
    // The scene wiring may hold a value before content loads: it must stay the same object.
    SharedInt& earlyGold = _signals.GetSharedInt("playerGoldAmount");
    // Sets a value before loading, so the test can tell the current value from the initial one
    // that the content declares.
    earlyGold.Set(42);
    int notified = 0;
    auto subscription = earlyGold.OnChanged([&](const int&) { ++notified; });

    // "aim" has no initial value and must start at zero. "offsets" mixes the array and object
    // forms within one list.
    Write("economy.json", R"({
        "shared": {
            "playerGoldAmount": { "type": "int", "initial": 10 },
            "speed": { "type": "float", "initial": 2.5 },
            "musicOn": { "type": "bool", "initial": true },
            "spawn": { "type": "vector3", "initial": [1, 2, 3] },
            "aim": { "type": "vector2" }
        },
        "lists": {
            "weaponGeneratorUpgradeCost": { "type": "int", "values": [100, 250, 600] },
            "offsets": { "type": "vector2", "values": [[0, 0], { "x": 1, "y": 2 }] },
            "names": { "type": "string", "values": ["Ann", "Bo"] }
        }
    })");
    // Declares two names a second time. economy.json comes first in name order, so its
    // declarations stand and these are refused.
    Write("upgrades.json", R"({
        "shared": { "playerGoldAmount": { "type": "int", "initial": 99 } },
        "lists": { "weaponGeneratorUpgradeCost": { "type": "int", "values": [1] } }
    })");
    // The duplicates make the load report false, although all the valid declarations were still
    // created.
    EXPECT_FALSE(_content.LoadDirectory(dir()));

    // Compares addresses: replacing the object would leave code that already holds the reference
    // watching a dead value.
    EXPECT_EQ(&_signals.GetSharedInt("playerGoldAmount"), &earlyGold);
    // The declaration sets the initial value of the existing object to 10, while its current value
    // stays 42.
    EXPECT_EQ(earlyGold.InitialValue(), 10) << "the first declaration wins";
    EXPECT_EQ(earlyGold.Value(), 42) << "a value already in play is not reset";
    EXPECT_EQ(notified, 0) << "loading wakes no observer";

    // Get creates a missing value, so it could not prove that loading made this one. Find returns
    // null instead.
    ASSERT_NE(_signals.FindSharedFloat("speed"), nullptr);
    EXPECT_FLOAT_EQ(_signals.FindSharedFloat("speed")->Value(), 2.5f);
    EXPECT_FLOAT_EQ(_signals.FindSharedFloat("speed")->InitialValue(), 2.5f);
    EXPECT_TRUE(_signals.GetSharedBool("musicOn").Value());
    EXPECT_EQ(_signals.GetSharedVector3("spawn").Value(), glm::vec3(1, 2, 3));
    EXPECT_EQ(_signals.GetSharedVector2("aim").Value(), glm::vec2(0, 0));

    // The second declaration has neither replaced the list nor added its 1 to it.
    EXPECT_EQ(_signals.GetIntList("weaponGeneratorUpgradeCost").Values(), (std::vector<int>{100, 250, 600}));
    ASSERT_EQ(_signals.GetVector2List("offsets").Count(), 2u);
    EXPECT_EQ(_signals.GetVector2List("offsets")[1], glm::vec2(1, 2));
    EXPECT_EQ(_signals.Get<DesignerList<std::string>>("names").Values(),
              (std::vector<std::string>{"Ann", "Bo"}));

    const std::vector<std::string> expected = {
        "content/upgrades.json: shared.playerGoldAmount: already declared in content/economy.json",
        "content/upgrades.json: lists.weaponGeneratorUpgradeCost: already declared in content/economy.json",
    };
    EXPECT_EQ(_content.Errors(), expected);
}

TEST_F(ContentTest, BadDeclarationsAreReportedByField) {
    // Nearly every entry has one mistake of its own, and "fine" has none. The misspelt "intial"
    // matters most: ignoring it would silently start the value at 0.
    Write("settings.json", R"({
        "shared": {
            "volume": { "type": "double", "initial": 1 },
            "level": { "type": "int", "intial": 3 },
            "enabled": { "type": "bool", "initial": "yes" },
            "count": { "initial": 1 },
            "fine": { "type": "int", "initial": 5 }
        },
        "lists": {
            "prices": { "type": "int", "values": [1, 2.5] },
            "empty": { "type": "float" }
        }
    })");
    EXPECT_FALSE(_content.LoadDirectory(dir()));
    // Errors follow the order in which the entries are written in the file, with shared before
    // lists. Sorted names would put count first.
    const std::vector<std::string> expected = {
        "content/settings.json: shared.volume.type: expected one of int, float, bool, vector2, vector3, "
        "found a string",
        "content/settings.json: shared.level.intial: unknown member",
        "content/settings.json: shared.enabled.initial: expected true or false, found a string",
        "content/settings.json: shared.count.type: missing",
        "content/settings.json: lists.prices.values[1]: expected a whole number, found 2.5",
        "content/settings.json: lists.empty.values: missing",
    };
    EXPECT_EQ(_content.Errors(), expected);
    // The type of "level" was valid, but a declaration with an unknown member is refused as a
    // whole, so nothing is created under that name.
    EXPECT_EQ(_signals.FindSharedInt("level"), nullptr);
    EXPECT_EQ(_signals.GetSharedInt("fine").Value(), 5) << "one bad declaration does not stop the others";

    // Without a registry there is nowhere to create declared values, and a file that declares some
    // is an error instead of being ignored. LoadText takes the file's name and its text directly,
    // so no disk is involved.
    Content withoutRegistry;
    EXPECT_FALSE(withoutRegistry.LoadText("settings", R"({ "shared": { "a": { "type": "int" } } })"));
    EXPECT_EQ(
        withoutRegistry.Errors(),
        std::vector<std::string>{"content/settings.json: shared: no signals registry to create these in"});
}

TEST_F(ContentTest, TheExampleContentLoadsCleanly) {
    // The source directory comes from the build as a macro, so the test does not depend on the
    // working directory it is run from.
    const auto example = std::filesystem::path(DRIFTWOOD_SOURCE_DIR) / "tests/platform/content/example";
    ASSERT_TRUE(_content.LoadDirectory(example)) << ::testing::PrintToString(_content.Errors());
    // The prefix is the name of the loaded folder, here "example", and not a fixed "content".
    EXPECT_EQ(_content.DisplayName("economy"), "example/economy.json");
    EXPECT_FLOAT_EQ(_content.RequireFloat("economy", "factory.generateInterval"), 1.5f);
    // at(0) throws if the list came back empty, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(_content.ReadList<game_example::Recipe>("economy", "recipes").at(0).inputs.size(), 2u);
    EXPECT_EQ(_signals.GetIntList("weaponGeneratorUpgradeCost").Count(), 3u);
    EXPECT_TRUE(_content.Errors().empty()) << ::testing::PrintToString(_content.Errors());
}

// Loads the game's real content and checks for errors alone, so designers can change values
// without breaking this test.
TEST(GameContentTest, TheGameContentParsesAndDeclaresWithoutErrors) {
    const auto directory = Content::DefaultDirectory();
    if (!std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no content directory yet at " << directory;
    // The registry is needed even though nothing reads it: without one, any shared or lists
    // section would be an error.
    SignalRegistry signals;
    Content content(&signals);
    EXPECT_TRUE(content.LoadDirectory(directory)) << ::testing::PrintToString(content.Errors());
}

}  // namespace
}  // namespace driftwood::platform
