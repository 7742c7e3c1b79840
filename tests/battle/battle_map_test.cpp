// The chapter map: designed then random chapters, danger against the player's side, the bonus
// raft, defeat bookkeeping and chapter completion, both map variants, and the designer checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_settings.hpp"
#include "battle/chapter_info.hpp"
#include "battle/enemy_info_handler.hpp"
#include "battle/info_panel.hpp"
#include "battle_test_support.hpp"
#include "core/bot_crew_data.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::battle::testing {
namespace {

using core::WeaponType;

// Drives the chapter map by editing the saved chapter status, having the map apply it, and
// comparing the rafts, panels and stored JSON with designer values read from the same content. A
// cleared raft list makes SetEnemyInfos build new records, while a filled one is kept and only
// shown again, so each test clears it or leaves it on purpose. Rafts 0 to 3 decide a chapter and
// raft 4 is the bonus one. Taps go through the raft handlers into the battle flow, with time run
// by hand. The plain tests near the end check chapter length without loading the scene.
class BattleMapTest : public RaftBattleFixture {
  protected:
    // The player's sample is drawn per device: the tests choose the variant.
    void SetUp() override {
        // The scene has to be loaded first: it fills in the map and data pointers that UseVariant
        // and the helpers dereference.
        LoadRaft();
        UseVariant(0);
    }

    // Both counts read the live status, so they change when a test rebuilds or edits the rafts;
    // the index must lie inside the current raft list.
    int Enemies(int raft) { return static_cast<int>(status().enemyRaftData[raft]->crewData.size()); }
    int Gold(int raft) { return static_cast<int>(status().enemyRaftData[raft]->treasure.itemData.size()); }
    void Hire(int n) {
        for (int i = 0; i < n; ++i) core::AddRecord(data->crew.list);
    }
};

TEST_F(BattleMapTest, AFirstRunShowsChapterOneAsDesignedWithTheBonusRaftCutToOneEnemy) {
    // Expected values come from the content itself, so a designer can retune the chapters without
    // touching this test.
    const BattleSettings s = BattleSettings::Read(&content);
    ASSERT_EQ(status().chapterNumber, 1);
    ASSERT_EQ(status().enemyRaftData.size(), 5u);
    ASSERT_EQ(map->mapRafts().size(), 5u);
    const auto& designed = s.chapterInfos[0].enemies;
    // Stops before raft 4, whose crew is cut and so no longer matches the design.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Enemies(i), static_cast<int>(designed[i].crewData.size())) << "raft " << i;
        EXPECT_EQ(Gold(i), static_cast<int>(designed[i].treasure.itemData.size())) << "raft " << i;
    }
    // The bonus raft fights one enemy (its last); its reward is untouched by the cut.
    EXPECT_EQ(Enemies(4), 1);
    EXPECT_EQ(Gold(4), static_cast<int>(designed[4].treasure.itemData.size()));
    // Copies: a battle changing the record leaves the chapter asset as designed.
    EXPECT_NE(status().enemyRaftData[0]->crewData[0].get(), designed[0].crewData[0].get());
}

TEST_F(BattleMapTest, ChaptersPastTheDesignedOnesAreRandomWithinTheirBounds) {
    const BattleSettings s = BattleSettings::Read(&content);
    ASSERT_GE(s.chapterInfos.size(), 2u);
    // Chapter numbers start at 1, so with 4 designed chapters number 4 is still designed and 5 is
    // the first random one.
    const int firstRandom = static_cast<int>(s.chapterInfos.size()) + 1;
    // Ten chapters of four rafts give 40 drawn crews, which makes a bound that is off by one
    // likely to show.
    for (int chapter = firstRandom; chapter < firstRandom + 10; ++chapter) {
        status().chapterNumber = chapter;
        // Without the clear, the rafts of the previous round would stay and nothing new would be
        // drawn.
        status().enemyRaftData.clear();
        map->SetEnemyInfos();
        ASSERT_EQ(status().enemyRaftData.size(), 5u);
        for (int i = 0; i < 4; ++i) {
            const int n = Enemies(i);
            EXPECT_GE(n, s.minimumCrewCount);
            EXPECT_LE(n, s.maximumCrewCount);
            // Gold follows the crew actually drawn: 3 enemies at 10 coins each would have to carry
            // exactly 30.
            EXPECT_EQ(Gold(i), n * s.goldAmountPerCrewMember);
            for (auto& enemy : status().enemyRaftData[i]->crewData)
                EXPECT_EQ(enemy->weapon.type, static_cast<WeaponType>(s.randomWeapon));
        }
        // Every enemy has a record of its own.
        EXPECT_NE(status().enemyRaftData[0]->crewData[0].get(), status().enemyRaftData[1]->crewData[0].get());
    }
}

TEST_F(BattleMapTest, DangerComparesTheEnemyCountWithHiredCrewPlusThePlayer) {
    Hire(2);  // side of 3
    struct Case {
        int enemies;
        DangerLevel level;
    };
    // Against a side of 3, two enemies are fewer, three are equal and four are more, so each level
    // is met right at its boundary.
    for (Case c : {Case{2, DangerLevel::Safe}, Case{3, DangerLevel::Even}, Case{4, DangerLevel::Danger}}) {
        auto& crew = status().enemyRaftData[1]->crewData;
        // The crew is refilled inside the existing record and the raft list is not cleared, so the
        // map shows this count instead of making a new raft.
        crew.clear();
        for (int i = 0; i < c.enemies; ++i) core::AddRecord(crew);
        map->SetEnemyInfos();
        auto* panel = map->mapRafts()[1]->defaultInfoPanel->GetComponent<InfoPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->shownDanger(), c.level) << c.enemies << " enemies";
        // Only the two outer levels have a colour of their own; an even match is plain white.
        const glm::vec4 expected = c.level == DangerLevel::Danger ? panel->dangerColor
                                   : c.level == DangerLevel::Safe ? panel->safeColor
                                                                  : glm::vec4(1.0f);
        EXPECT_EQ(panel->dangerLevel->color, expected);
        EXPECT_EQ(panel->dangerLevel->text, std::to_string(c.enemies));
        // As many skulls as the level.
        int shown = 0;
        for (auto& skull : panel->skulls) shown += skull->gameObject().activeSelf() ? 1 : 0;
        // The enum's numeric value serves as the skull count, so renumbering DangerLevel breaks
        // this check.
        EXPECT_EQ(shown, static_cast<int>(c.level));
    }
}

TEST_F(BattleMapTest, ChapterCompletesWhenRaftsZeroToThreeAreBeatenWithOrWithoutTheBonusRaft) {
    struct Case {
        std::vector<int> beaten;
        bool completes;
    };
    // The second case beats the bonus raft first, so completion cannot depend on order. The last
    // one has four beaten rafts but lacks raft 3, so merely counting to four would wrongly
    // complete it.
    const std::vector<Case> cases = {{{0, 1, 2, 3}, true},
                                     {{4, 0, 1, 2, 3}, true},
                                     {{4}, false},
                                     {{0, 1, 2}, false},
                                     {{0, 1, 2, 4}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.beaten));
        // A completing case leaves chapter 2 and new rafts behind, so number, defeats and rafts
        // are all put back before the next case.
        status().chapterNumber = 1;
        status().enemyDefeatStatuses.assign(5, false);
        status().enemyRaftData.clear();
        map->SetEnemyInfos();
        for (int raftIndex : c.beaten) map->SetShipAsDefeated(raftIndex);
        EXPECT_EQ(status().chapterNumber, c.completes ? 2 : 1);
        if (c.completes) {
            // Completion wipes the defeat flags for the new chapter; left set, they would show its
            // rafts as already beaten.
            EXPECT_EQ(status().enemyDefeatStatuses, std::vector<bool>(5, false));
            // The index is zero-based: chapter number 2 is index 1.
            EXPECT_EQ(map->currentChapterIndex(), 1);
            // The next chapter's rafts are made at once, from the second designed chapter.
            EXPECT_EQ(status().enemyRaftData.size(), 5u);
        }
        // Every defeat is saved: the store holds what the map shows.
        core::ChapterStatus saved;
        ASSERT_TRUE(prefs().HasKey("ChapterStatus"));
        // Parses the stored text back into a separate object, so a change made in memory but not
        // saved is caught. For a completed chapter the store must already hold the new number and
        // the cleared flags.
        from_json(platform::Json::parse(prefs().GetString("ChapterStatus", "{}")), saved);
        EXPECT_EQ(saved.chapterNumber, status().chapterNumber);
        EXPECT_EQ(saved.enemyDefeatStatuses, status().enemyDefeatStatuses);
    }
}

TEST_F(BattleMapTest, TapsOnABeatenRaftOrADeclinedBonusRaftStartNothing) {
    map->SetShipAsDefeated(0);
    map->mapRafts()[0]->StartBattle();
    // No advertisement in this run: the bonus raft's offer is declined at once.
    map->mapRafts()[4]->StartBattle();
    // Two seconds is as long as the launch test below needs to see a battle start, so a launch
    // begun by mistake would show here.
    RunFor(2.0);
    EXPECT_FALSE(flow->isTargetSelected);
    EXPECT_FALSE(flow->battleRunning());
    // The suffix follows the number of battles started, not the raft, so 0 covers a first battle
    // against either tapped raft.
    EXPECT_EQ(Events("battle_start_0"), 0);
    // The beaten raft wears its cross.
    EXPECT_TRUE(map->mapRafts()[0]->crossObject->activeSelf());
    EXPECT_FALSE(map->mapRafts()[1]->crossObject->activeSelf());
}

TEST_F(BattleMapTest, ATapLaunchesOnceThroughTheSelectionRingAndClosesTheMap) {
    int closed = 0;
    auto sub = signals().GetSignalChannel("closeBattleMapEvent").Register([&] { ++closed; });
    map->mapRafts()[1]->StartBattle();
    map->mapRafts()[2]->StartBattle();  // while the first launch plays: ignored
    // Checked before any frame runs: the tap itself raises the flag, without waiting for the
    // launch to play.
    EXPECT_TRUE(flow->isTargetSelected);
    RunFor(1.0);
    EXPECT_EQ(closed, 1);
    RunFor(1.0);
    // Raft 1 was tapped, yet the event ends in 0 because this is the first battle.
    EXPECT_EQ(Events("battle_start_0"), 1);
    ASSERT_NE(raft(), nullptr);
    // Index 1 shows that the first tap won and the second did not replace its target.
    EXPECT_EQ(raft()->index, 1);
}

TEST_F(BattleMapTest, AMapReopenedJustAfterClosingKeepsItsRafts) {
    map->SetMapActive(true);
    RunFrames(2);
    map->SetMapActive(false);
    RunFor(0.1);
    map->SetMapActive(true);
    // Runs well past the quick reopening, so that a hide left over from the closing would have had
    // time to switch the points off.
    RunFor(1.0);
    for (auto& point : map->enemyUnitSpawnPoints) EXPECT_TRUE(point->activeSelf());
}

TEST_F(BattleMapTest, EachMapVariantTakesItsOwnChaptersCrossAndLayout) {
    for (int sample : {0, 1}) {
        SCOPED_TRACE(sample);
        UseVariant(sample);
        const BattleSettings s = BattleSettings::Read(&content);
        // Compares addresses, not contents, so two lists that happen to hold equal chapters cannot
        // pass for each other.
        EXPECT_EQ(&map->CurrentChapters(), sample ? &map->battleChapterInfo : &map->chapterInfos);
        map->SetShipAsDefeated(0);
        // The first chapter still applies, since one defeat does not complete it.
        const auto& expected = (sample ? s.battleChapterInfo : s.chapterInfos)[0].enemies;
        EXPECT_EQ(Gold(1), static_cast<int>(expected[1].treasure.itemData.size()));
        EnemyInfoHandler& beaten = *map->mapRafts()[0];
        EXPECT_EQ(beaten.crossObject, sample ? beaten.abVersionCross : beaten.oldVersionCross);
        EXPECT_TRUE(beaten.crossObject->activeSelf());
        EXPECT_EQ(beaten.abVersionCheckCanvas->activeSelf(), sample == 1);
        EXPECT_EQ(beaten.oldVersionCheckCanvas->activeSelf(), sample == 0);
        // Only the variant's own panel shows, on every raft: the other one's placeholders never do.
        for (const auto& ref : map->mapRafts()) {
            EnemyInfoHandler* raft = ref.Get();
            auto* shown = sample ? raft->sampleInfoPanel.Get() : raft->defaultInfoPanel.Get();
            auto* hidden = sample ? raft->defaultInfoPanel.Get() : raft->sampleInfoPanel.Get();
            ASSERT_TRUE(shown && hidden);
            // The panels are told apart by whether their canvas is enabled, not by whether their
            // object is active.
            EXPECT_TRUE(shown->GetComponent<platform::Canvas>()->enabled()) << raft->index;
            EXPECT_FALSE(hidden->GetComponent<platform::Canvas>()->enabled()) << raft->index;
        }
        // UseVariant rebuilds the rafts but leaves the defeat flags alone, so raft 0 would enter
        // the next variant already beaten.
        status().enemyDefeatStatuses.assign(5, false);
    }
}

TEST(ChapterInfoTest, ShortChaptersArePaddedAndLongOnesLoseTheirLastRaftsWithTheFixedError) {
    platform::ScopedLogCapture log(false);
    ChapterInfo chapter;
    chapter.enemies.push_back(ChapterInfo::DefaultRaft());
    // One raft is given, so four are added; filling up is normal and logs no error.
    chapter.Validate();
    ASSERT_EQ(chapter.enemies.size(), 5u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    // Padding: one unarmed enemy and one coin.
    EXPECT_EQ(chapter.enemies[4].crewData.size(), 1u);
    EXPECT_EQ(chapter.enemies[4].treasure.itemData.size(), 1u);
    // Two more make 7; validation cuts back to 5 and logs one error for each raft dropped, hence
    // 2.
    for (int i = 0; i < 2; ++i) chapter.enemies.push_back(ChapterInfo::DefaultRaft());
    chapter.Validate();
    EXPECT_EQ(chapter.enemies.size(), 5u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Enemy Raft Data cannot be bigger than Max Enemy Constant"));
}

TEST(BattleSettingsTest, ATooLongDesignedChapterIsReportedInTheContentFile) {
    platform::ScopedLogCapture log(false);
    platform::Content content;
    std::string rafts;
    // Six entries are one more than a chapter holds; the comma goes before every entry but the
    // first, which keeps the JSON valid.
    for (int i = 0; i < 6; ++i) rafts += std::string(i ? "," : "") + R"({"crew":[0],"gold":1})";
    ASSERT_TRUE(content.LoadText("battle", R"({"chapters":{"default":[{"rafts":[)" + rafts + "]}]}}"));
    // The text loads without complaint about its form; the surplus raft is dropped when the
    // settings are read, and the error names the key path so a designer can find it.
    const BattleSettings s = BattleSettings::Read(&content);
    ASSERT_EQ(s.chapterInfos.size(), 1u);
    EXPECT_EQ(s.chapterInfos[0].enemies.size(), 5u);
    ASSERT_FALSE(content.Errors().empty());
    EXPECT_NE(
        content.Errors().front().find("battle.json: chapters.default[0].rafts: Enemy Raft Data cannot be "
                                      "bigger than Max Enemy Constant"),
        std::string::npos)
        << content.Errors().front();
}

TEST_F(BattleMapTest, TheDesignedChaptersRiseAndRandomRaftsKeepTheHardestLevelTheyReached) {
    // What the designer must keep true of both variants: chapter 1 opens with a raft the player
    // and one hired crew member beat unarmed, no chapter is easier than the one before (enemies and
    // their weapon levels over the four rafts that count), and the random rafts after them are at
    // least as hard as the last designed chapter's rafts, in numbers and in weapons.
    const BattleSettings s = BattleSettings::Read(&content);
    for (const auto* chapters : {&s.chapterInfos, &s.battleChapterInfo}) {
        ASSERT_GE(chapters->size(), 4u);
        const auto& first = chapters->front().enemies.front().crewData;
        EXPECT_LE(first.size(), 2u);
        for (const auto& enemy : first) EXPECT_EQ(enemy->weapon.type, WeaponType::None);
        // The first two hold the previous chapter's totals and start at zero. The hardest weapon
        // and largest crew build up over all chapters, while the smallest crew is kept per
        // chapter.
        int enemies = 0, weapons = 0, hardest = 0, largest = 0, smallest = 0;
        for (std::size_t c = 0; c < chapters->size(); ++c) {
            int chapterEnemies = 0, chapterWeapons = 0;
            // Restarts at a value far above any crew, so that after the loop it describes the last
            // designed chapter alone.
            smallest = 1 << 20;
            for (int r = 0; r < EnemyInfoHandler::RewardedIndex; ++r) {
                const auto& crew = (*chapters)[c].enemies[static_cast<std::size_t>(r)].crewData;
                chapterEnemies += static_cast<int>(crew.size());
                smallest = std::min(smallest, static_cast<int>(crew.size()));
                largest = std::max(largest, static_cast<int>(crew.size()));
                for (const auto& enemy : crew) {
                    chapterWeapons += static_cast<int>(enemy->weapon.type);
                    hardest = std::max(hardest, static_cast<int>(enemy->weapon.type));
                }
            }
            EXPECT_GE(chapterEnemies, enemies) << "chapter " << c + 1;
            EXPECT_GE(chapterWeapons, weapons) << "chapter " << c + 1;
            // Each total may stay level but their sum must grow: after 6 enemies with weapon
            // levels adding to 4, another 6 and 4 fails, while 7 and 4 passes.
            EXPECT_GT(chapterEnemies + chapterWeapons, enemies + weapons) << "chapter " << c + 1;
            enemies = chapterEnemies;
            weapons = chapterWeapons;
        }
        // Weapon types are compared by enum value, so their order has to run from weakest to
        // strongest.
        EXPECT_GE(s.randomWeapon, hardest);
        EXPECT_GE(s.minimumCrewCount, smallest);
        EXPECT_GE(s.maximumCrewCount, largest);
    }
}

}  // namespace
}  // namespace driftwood::battle::testing
