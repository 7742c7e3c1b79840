// The local profile: what a first run saves, what a later run loads, level-ups and cups, and a
// damaged or outdated save.
#include <gtest/gtest.h>

#include <string>

#include "frontend_fixture.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"

namespace driftwood::testing {
namespace {

using frontend::UserManager;

// Tests prepare the store first and then call Start, because the manager loads the profile when it
// is created. Results are checked twice where it matters: in the shared records, through assets(),
// and in the saved text, through Saved() or prefs().
class UserManagerTest : public FrontendFixture {
  protected:
    UserManager& Start() { return scenes::EnsureUserManager(engine(), wiring); }
    scenes::SceneWiring wiring;  // the catalog's, which keeps the manager for the run
    // Serves as a check as well as a reader: "Player1015" gives 1015. For a name without the
    // prefix or without digits after it, the expectation fails or stoi throws, and the test fails
    // either way. Some callers therefore ignore the result.
    static int NameNumber(const std::string& name) {
        EXPECT_EQ(name.rfind("Player", 0), 0u) << name;
        return std::stoi(name.substr(6));
    }
};

TEST_F(UserManagerTest, AFreshInstallSavesANewProfile) {
    Start();
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt("match_count", -1), 0);
    EXPECT_EQ(prefs().GetInt("model_version"), 4);
    const platform::Json user = Saved("user");
    ASSERT_TRUE(user.is_object());
    EXPECT_EQ(user.begin().key(), "id");  // member order: id, then name
    EXPECT_EQ(user["id"], app().DeviceIdentifier());
    const int n = NameNumber(user["name"].get<std::string>());
    EXPECT_GE(n, 1015);
    EXPECT_LE(n, 1499);
    EXPECT_EQ(prefs().GetString("league"), R"({"cups":0})");
    // Compared as raw text, which also fixes the member order and the lack of spaces in the saved
    // form.
    EXPECT_EQ(prefs().GetString("experience"), R"({"level":1,"exp":0})");
    EXPECT_EQ(assets().userModel->Value().name, user["name"].get<std::string>());
}

TEST_F(UserManagerTest, NewNamesCoverPlayer1015ToPlayer1499) {
    int lowest = 10000, highest = 0;
    // There are 485 possible numbers, and 5000 draws make missing either end very unlikely: about
    // 3 in 100,000 for each, if all are equally likely.
    for (int i = 0; i < 5000; ++i) {
        const int n = NameNumber(UserManager::DrawNewName(engine()));
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, 1015);
    EXPECT_EQ(highest, 1499);
}

TEST_F(UserManagerTest, ALaterRunLoadsTheSavedProfileAndKeepsIt) {
    // SaveProfile writes model version 4 by default, the same as a fresh install, so the profile
    // counts as current.
    SaveProfile("Marina", 3, 40, 17, 5);
    Start();
    EXPECT_EQ(assets().userModel->Value().name, "Marina");
    EXPECT_EQ(assets().userModel->Value().id, "device-1");
    EXPECT_EQ(assets().experienceModel->Value().level, 3);
    EXPECT_EQ(assets().experienceModel->Value().exp, 40);
    EXPECT_EQ(assets().leagueModel->Value().cups, 17);
    EXPECT_EQ(assets().matchCount->Value(), 5);
    // The store must still hold the old name, not a newly drawn one.
    EXPECT_EQ(Saved("user")["name"], "Marina");
}

TEST_F(UserManagerTest, AProfileOfAnOlderModelIsReplacedByANewName) {
    SaveProfile("Marina", 3, 40, 17, 2, /*version=*/3);
    Start();
    const std::string name = assets().userModel->Value().name;
    EXPECT_NE(name, "Marina");
    NameNumber(name);
    EXPECT_EQ(prefs().GetInt("model_version"), 4);
    // Experience and cups are what the shared records held, not what was saved.
    EXPECT_EQ(prefs().GetString("experience"), R"({"level":1,"exp":0})");
    EXPECT_EQ(prefs().GetString("league"), R"({"cups":0})");
    // The match count survives the change of model, unlike the name, level and cups.
    EXPECT_EQ(prefs().GetInt("match_count"), 2);
}

TEST_F(UserManagerTest, ExperienceLevelsUpWithTheSurplusCarried) {
    struct Case {
        int level, exp, gain, wantLevel, wantExp;
    };
    // The rows fit a cost of 100 times the current level. From level 1, 300 points pay 100 and
    // then 200, reaching level 3 with 0 left; 250 pay 100 and leave 150, too few for level 3. At
    // level 4, 399 + 1 meets the cost of 400 exactly and still levels up.
    const Case cases[] = {{1, 0, 300, 3, 0},  {1, 0, 250, 2, 150}, {1, 0, 99, 1, 99},
                          {1, 80, 50, 2, 30}, {4, 399, 1, 5, 0},   {2, 10, 0, 2, 10}};
    UserManager& users = Start();
    for (const Case& c : cases) {
        // Sets the starting point in the shared record after Start, which would otherwise load
        // over it. IncrementExp works from this record and saves the result.
        assets().experienceModel->SetWithoutNotify({c.level, c.exp});
        users.IncrementExp(c.gain);
        EXPECT_EQ(assets().experienceModel->Value().level, c.wantLevel)
            << c.level << "/" << c.exp << " +" << c.gain;
        EXPECT_EQ(assets().experienceModel->Value().exp, c.wantExp)
            << c.level << "/" << c.exp << " +" << c.gain;
        EXPECT_EQ(Saved("experience")["level"], c.wantLevel);
        EXPECT_EQ(Saved("experience")["exp"], c.wantExp);
    }
}

TEST_F(UserManagerTest, CupsMayGoNegativeAndEachChangeCountsAMatch) {
    struct Case {
        int cups, change, want;
    };
    // There is no floor at zero: 3 - 5 gives -2, and a later gain counts up from there.
    const Case cases[] = {{3, -5, -2}, {0, 10, 10}, {-2, 2, 0}};
    UserManager& users = Start();
    int matches = 0;
    for (const Case& c : cases) {
        assets().leagueModel->SetWithoutNotify({c.cups});
        users.IncrementCup(c.change);
        // The count is not reset between cases, so it runs 1, 2, 3; a loss adds a match just as a
        // win does.
        ++matches;
        EXPECT_EQ(assets().leagueModel->Value().cups, c.want);
        EXPECT_EQ(Saved("league")["cups"], c.want);
        EXPECT_EQ(prefs().GetInt("match_count"), matches);
    }
}

TEST_F(UserManagerTest, ASubmittedNameIsSaved) {
    Start();
    // Works on a copy of the whole record, so the id is kept when the name is written back.
    frontend::UserModel user = assets().userModel->Value();
    user.name = "Nadia";
    assets().userModel->SetWithoutNotify(user);
    // The record was changed silently, so this signal is what leads to the save. It must come
    // after the change, or the old name would be saved.
    assets().nameSubmitted->Raise();
    EXPECT_EQ(Saved("user")["name"], "Nadia");
}

TEST_F(UserManagerTest, ADamagedSaveKeepsWhatCanBeRead) {
    struct Case {
        const char* what;
        const char* key;
        const char* text;  // null: the key is missing
        bool newName;
        bool keepsId;  // else the device identifier stands in
        int level, exp, cups;
    };
    // Each row damages one key, and the other records must come through untouched. A cut-off user
    // text loses the id too, although it can be seen in the text, because the JSON fails as a
    // whole; valid JSON without a name keeps its id. Values out of range or of the wrong type fall
    // back to level 1, 0 exp or 0 cups.
    const Case cases[] = {
        {"unreadable user", "user", "{\"id\":\"device-1\",\"na", true, false, 3, 40, 17},
        {"user without a name", "user", R"({"id":"device-1"})", true, true, 3, 40, 17},
        {"missing user", "user", nullptr, true, false, 3, 40, 17},
        {"unreadable experience", "experience", "[1,2", false, true, 1, 0, 17},
        {"nonsense experience", "experience", R"({"level":-4,"exp":-9})", false, true, 1, 0, 17},
        {"missing league", "league", nullptr, false, true, 3, 40, 0},
        {"league of the wrong kind", "league", R"({"cups":"many"})", false, true, 3, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three resets are needed. Shared records left from the case before could pass for
        // loaded values, and a manager still alive could keep Start from loading again.
        prefs().DeleteAll();
        signals().ResetAll();
        engine().DestroyAllObjects();
        SaveProfile("Marina", 3, 40, 17, 4);
        // The damage goes on top of a complete good profile, so any other difference comes from
        // this one key.
        if (c.text)
            prefs().SetString(c.key, c.text);
        else
            prefs().DeleteKey(c.key);
        Start();
        const auto& user = assets().userModel->Value();
        if (c.newName) {
            NameNumber(user.name);
        } else {
            EXPECT_EQ(user.name, "Marina");
        }
        EXPECT_EQ(user.id, c.keepsId ? std::string("device-1") : app().DeviceIdentifier());
        EXPECT_EQ(assets().experienceModel->Value().level, c.level);
        EXPECT_EQ(assets().experienceModel->Value().exp, c.exp);
        EXPECT_EQ(assets().leagueModel->Value().cups, c.cups);
        // The match count has its own key and stays 4 in every case.
        EXPECT_EQ(assets().matchCount->Value(), 4);
        // Whatever was damaged is whole again in the store.
        EXPECT_TRUE(Saved("user").is_object());
        // Saved() gives an empty value for missing or unreadable text, so an object here means
        // that Start wrote the record back.
        EXPECT_TRUE(Saved("experience").is_object());
        EXPECT_TRUE(Saved("league").is_object());
    }
}

}  // namespace
}  // namespace driftwood::testing
