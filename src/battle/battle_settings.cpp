// Reading and checking the battle values.
#include "battle/battle_settings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/item_types.hpp"
#include "platform/content/content.hpp"

namespace driftwood::battle {

namespace {

// Builds the battle settings from the "battle" content file on top of the defaults in
// BattleSettings. Read takes the two chapter lists through ReadChapters, which hands each raft to
// ReadRaft, and then reads the single values. Mistakes are reported through Content::Error with
// the path of the entry, and reading goes on with a substitute value or without the bad entry, so
// one run can report several mistakes.
constexpr const char* kFile = "battle";

// Colours are written [r, g, b, a] with channels 0..1.
glm::vec4 ReadColour(platform::Content& content, const char* path, glm::vec4 fallback) {
    const std::vector<float> channels = content.Require<std::vector<float>>(kFile, path, {});
    // An empty list gives the fallback without a further report here; any other length than four
    // is reported, so [1, 0, 0] without alpha keeps the fallback too.
    if (channels.empty()) return fallback;
    if (channels.size() != 4) {
        content.Error(kFile, path, "expected a colour [r, g, b, a]");
        return fallback;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// The parameter at is the raft's path in the file, for instance chapters.default[0].rafts[2], and
// serves the error messages alone.
core::EnemyRaftData ReadRaft(platform::Content& content, const platform::Json& json, const std::string& at) {
    core::EnemyRaftData raft;
    const auto crew = json.find("crew");
    // Without a usable crew the raft has no enemies, but its gold is still read, so both mistakes
    // show up in one run.
    if (crew == json.end() || !crew->is_array()) {
        content.Error(kFile, at + ".crew", "expected an array of weapon levels (0 to 3)");
    } else {
        for (std::size_t i = 0; i < crew->size(); ++i) {
            const platform::Json& level = (*crew)[i];
            // Anything that is not a whole number becomes -1 and so fails the same range check as
            // a level that is too low or too high.
            int value = level.is_number_integer() ? level.get<int>() : -1;
            if (value < 0 || value > 3) {
                content.Error(kFile, at + ".crew[" + std::to_string(i) + "]",
                              "expected a weapon level 0 to 3");
                // The enemy is kept at level 0 rather than dropped, so the crew size stays as
                // written: [1, 7, 2] gives three enemies with levels 1, 0 and 2.
                value = 0;
            }
            // The cast does no checking of its own and relies on the value having been brought
            // into 0 to 3 above.
            core::AddRecord(raft.crewData).weapon.type = static_cast<core::WeaponType>(value);
        }
    }
    const auto gold = json.find("gold");
    // -1 marks a missing or non-integer entry. Since 0 is allowed, a raft without treasure must
    // say so with "gold": 0.
    int coins = gold != json.end() && gold->is_number_integer() ? gold->get<int>() : -1;
    // Each coin becomes an item: more than a stack holds is a slip, not a treasure.
    if (coins < 0 || coins > 9999) {
        content.Error(kFile, at + ".gold", "expected a whole number of coins from 0 to 9999");
        coins = 0;
    }
    // Item records carry one coin each, so "gold": 12 adds twelve of them.
    for (int i = 0; i < coins; ++i) core::AddRecord(raft.treasure.itemData).type = core::ItemTypes::Gold;
    return raft;
}

std::vector<ChapterInfo> ReadChapters(platform::Content& content, const std::string& path) {
    std::vector<ChapterInfo> chapters;
    const platform::Json* list = content.Section(kFile, path);
    // A section that is not there gives an empty list, with no report from this function.
    if (!list) return chapters;
    if (!list->is_array()) {
        content.Error(kFile, path, "expected an array of chapters");
        return chapters;
    }
    for (std::size_t c = 0; c < list->size(); ++c) {
        const std::string at = path + "[" + std::to_string(c) + "]";
        const platform::Json& chapter = (*list)[c];
        // find is called on objects only; for anything else the iterator is a placeholder, and the
        // is_object test below comes first so that it is never read.
        const auto rafts = chapter.is_object() ? chapter.find("rafts") : chapter.end();
        if (!chapter.is_object() || rafts == chapter.end() || !rafts->is_array()) {
            content.Error(kFile, at + ".rafts", "expected an array of rafts");
            // A malformed chapter is dropped and the later ones move up: if the second of three is
            // bad, the third becomes chapter 2.
            continue;
        }
        ChapterInfo info;
        for (std::size_t r = 0; r < rafts->size(); ++r) {
            const std::string rat = at + ".rafts[" + std::to_string(r) + "]";
            if (!(*rafts)[r].is_object()) {
                content.Error(kFile, rat, "expected a raft {\"crew\": [...], \"gold\": n}");
                // Rafts are dropped in the same way, so those after a bad entry take a lower map
                // index.
                continue;
            }
            info.enemies.push_back(ReadRaft(content, (*rafts)[r], rat));
        }
        // Validate reports through this callback, which adds the chapter's path to its text; it
        // runs after the rafts are in, so it sees the complete chapter.
        info.Validate([&](std::string_view text) { content.Error(kFile, at + ".rafts", text); });
        chapters.push_back(std::move(info));
    }
    if (!chapters.empty()) {
        const std::size_t first = chapters.front().enemies.front().crewData.size();
        // This is a report only: the chapters are returned unchanged whatever the count is.
        if (first < 1 || first > 2)
            content.Error(kFile, path + "[0].rafts[0].crew",
                          "chapter 1's first raft must hold one or two enemies (the player and one hired "
                          "crew member beat it)");
    }
    return chapters;
}

}  // namespace

BattleSettings BattleSettings::Read(platform::Content* content) {
    BattleSettings s;
    // Without content or the file the defaults are returned as they are, with no error.
    if (!content || !content->HasFile(kFile)) return s;
    s.chapterInfos = ReadChapters(*content, "chapters.default");
    s.battleChapterInfo = ReadChapters(*content, "chapters.sample");
    // The field's own default is passed as the fallback, here and in the reads below, so the
    // defaults are written in one place.
    s.minimumCrewCount = content->Require<int>(kFile, "randomRafts.minimumCrewCount", s.minimumCrewCount);
    s.maximumCrewCount = content->Require<int>(kFile, "randomRafts.maximumCrewCount", s.maximumCrewCount);
    s.goldAmountPerCrewMember =
        content->Require<int>(kFile, "randomRafts.goldAmountPerCrewMember", s.goldAmountPerCrewMember);
    s.randomWeapon = content->Require<int>(kFile, "randomRafts.weapon", s.randomWeapon);
    // The two counts are checked as a pair because RandomRaft draws between them and needs a range
    // that is not reversed.
    if (s.minimumCrewCount < 1 || s.maximumCrewCount < s.minimumCrewCount) {
        content->Error(kFile, "randomRafts",
                       "crew counts must run from 1 or more up to at least the minimum");
        // The inner assignment lifts the minimum to 1 or more, and the maximum is then raised to
        // meet it: 0 and 4 become 1 and 4, while 5 and 3 become 5 and 5.
        s.maximumCrewCount =
            std::max(s.minimumCrewCount = std::max(1, s.minimumCrewCount), s.maximumCrewCount);
    }
    // The same 0 to 3 range as the levels in the chapter lists; a value outside it falls back to
    // 0.
    if (s.randomWeapon < 0 || s.randomWeapon > 3) {
        content->Error(kFile, "randomRafts.weapon", "expected a weapon level 0 to 3");
        s.randomWeapon = 0;
    }
    // 0 is allowed and means random rafts without treasure.
    if (s.goldAmountPerCrewMember < 0) {
        content->Error(kFile, "randomRafts.goldAmountPerCrewMember", "must be 0 or more");
        s.goldAmountPerCrewMember = 0;
    }
    s.selectionAnimationDuration =
        content->Require<float>(kFile, "map.selectionAnimationDuration", s.selectionAnimationDuration);
    s.safeColor = ReadColour(*content, "map.safeColor", s.safeColor);
    s.dangerColor = ReadColour(*content, "map.dangerColor", s.dangerColor);
    s.pathActiveColor = ReadColour(*content, "map.pathActiveColor", s.pathActiveColor);
    s.pathClearColor = ReadColour(*content, "map.pathClearColor", s.pathClearColor);
    s.sinkDuration = content->Require<float>(kFile, "enemyRaft.sinkDuration", s.sinkDuration);
    s.waterOffsetValue = content->Require<glm::vec2>(kFile, "waterOffsetValue", s.waterOffsetValue);
    s.attackDetectionRange =
        content->Require<float>(kFile, "enemy.attackDetectionRange", s.attackDetectionRange);
    s.attackDelay = content->Require<float>(kFile, "enemy.attackDelay", s.attackDelay);
    s.attackRecoverDelay = content->Require<float>(kFile, "enemy.attackRecoverDelay", s.attackRecoverDelay);
    s.recoverDelay = content->Require<int>(kFile, "enemy.recoverDelay", s.recoverDelay);
    s.movementSpeed = content->Require<float>(kFile, "enemy.movementSpeed", s.movementSpeed);
    s.rotateSpeed = content->GetOr<float>(kFile, "enemy.rotateSpeed", s.rotateSpeed);
    s.baseHealth = content->Require<int>(kFile, "enemy.baseHealth", s.baseHealth);
    s.baseDamage = content->Require<int>(kFile, "enemy.baseDamage", s.baseDamage);
    // The enemies' equipment bonuses, a row per chapter; the loader checks the lists themselves.
    for (const char* list :
         {"lists.enemySwordUpgradeList", "lists.enemyShieldUpgradeList", "lists.enemyHelmetUpgradeList"})
        if (!content->Section(kFile, list))
            content->Error(kFile, list,
                           "expected the enemies' bonus per chapter, {\"type\": \"int\", \"values\": [...]}");
    return s;
}

}  // namespace driftwood::battle
