// The content schema's rows and the language check.
#include "scenes/content_schema.hpp"

#include <set>
#include <string>

#include "platform/content/content.hpp"

namespace driftwood::scenes {

namespace {

using platform::AtLeast;
using platform::Between;
using platform::ContentRule;
using platform::ContentValueType;
using platform::NonEmpty;

constexpr ContentValueType RuleNumber = ContentValueType::Number;
// For counts and amounts, where a fraction makes no sense; speeds and most durations use
// RuleNumber.
constexpr ContentValueType RuleWhole = ContentValueType::WholeNumber;
constexpr ContentValueType RuleString = ContentValueType::String;
// A range on an array row is meant for the numbers inside it: a map colour with Between(0, 1)
// holds each component to that range.
constexpr ContentValueType RuleArray = ContentValueType::Array;
constexpr ContentValueType RuleObject = ContentValueType::Object;

// Stacks hold at most 9999 items; nothing the game counts in coins or items may ask for more.
constexpr double SchemaMostItems = 9999;

// Takes the row by value and hands back the changed copy, so type and range stay as written:
// enemy.rotateSpeed may be left out, but keeps its Between(0.01, 1000).
ContentRule OptionalRule(ContentRule rule) {
    rule.required = false;
    return rule;
}
// Sets a flag beside the range instead of replacing it, so a price list can be both filled and
// AtLeast(0).
ContentRule FilledRule(ContentRule rule) {
    rule.nonEmpty = true;
    return rule;
}

// A row gives the file, the path in it, the type and, where wanted, a range. In a path, * stands
// for any key of an object and [*] for any element of an array, so one row can cover many values:
// chapters.*[*].rafts[*].gold reaches the gold of every raft in every chapter list. The gold per
// crew member is capped at 9999 / 64, about 156.2, so 156 is the largest whole value; a full crew
// of 64 then brings 9984, still within a stack. A new language wants its own four lang rows,
// because CheckLanguages passes over a file whose texts are not an object.
const ContentRule SchemaRules[] = {
    // Prices, bonuses and level-up prizes: never below 0.
    FilledRule({"upgrades", "lists.*.values", RuleArray, AtLeast(0)}),
    FilledRule({"upgrades", "farm", RuleArray}),
    FilledRule({"upgrades", "farm[*].label", RuleString}),
    FilledRule({"upgrades", "farm[*].level", RuleString}),
    FilledRule({"upgrades", "farm[*].prices", RuleString}),
    FilledRule({"upgrades", "battle", RuleArray}),
    FilledRule({"upgrades", "battle[*].label", RuleString}),
    FilledRule({"upgrades", "battle[*].level", RuleString}),
    FilledRule({"upgrades", "battle[*].prices", RuleString}),
    FilledRule({"combat", "lists.*.values", RuleArray, AtLeast(0)}),
    FilledRule({"workshop", "lists.*.values", RuleArray, AtLeast(0)}),

    {"battle", "chapters.default", RuleArray, NonEmpty()},
    {"battle", "chapters.*[*].rafts[*].gold", RuleWhole, Between(0, SchemaMostItems)},
    {"battle", "chapters.*[*].rafts[*].crew", RuleArray, NonEmpty(Between(0, 3))},
    {"battle", "randomRafts.minimumCrewCount", RuleWhole, Between(1, 64)},
    {"battle", "randomRafts.maximumCrewCount", RuleWhole, Between(1, 64)},
    {"battle", "randomRafts.goldAmountPerCrewMember", RuleWhole, Between(0, SchemaMostItems / 64)},
    {"battle", "randomRafts.weapon", RuleWhole, Between(0, 3)},
    {"battle", "map.selectionAnimationDuration", RuleNumber, Between(0, 60)},
    {"battle", "map.safeColor", RuleArray, Between(0, 1)},
    {"battle", "map.dangerColor", RuleArray, Between(0, 1)},
    {"battle", "map.pathActiveColor", RuleArray, Between(0, 1)},
    {"battle", "map.pathClearColor", RuleArray, Between(0, 1)},
    {"battle", "enemyRaft.sinkDuration", RuleNumber, Between(0, 60)},
    {"battle", "waterOffsetValue", RuleArray, Between(-100, 100)},
    {"battle", "enemy.attackDetectionRange", RuleNumber, Between(0.01, 100)},
    {"battle", "enemy.attackDelay", RuleNumber, Between(0, 60)},
    {"battle", "enemy.attackRecoverDelay", RuleNumber, Between(0, 60)},
    {"battle", "enemy.recoverDelay", RuleWhole, Between(0, 3600)},
    {"battle", "enemy.movementSpeed", RuleNumber, Between(0.01, 100)},
    OptionalRule({"battle", "enemy.rotateSpeed", RuleNumber, Between(0.01, 1000)}),
    {"battle", "enemy.baseHealth", RuleWhole, Between(1, 1000000)},
    {"battle", "enemy.baseDamage", RuleWhole, Between(0, 1000000)},

    {"crew", "hire.itemDeliveryDelay", RuleNumber, Between(0.001, 600)},
    {"crew", "bot.*", RuleNumber, Between(0.001, 1000)},

    {"workshop", "generateInterval", RuleNumber, Between(0.01, 3600)},
    {"workshop", "collectItemFrequency", RuleNumber, Between(0.01, 3600)},
    {"workshop", "recipes[*].requirements[*].amount", RuleWhole, Between(1, SchemaMostItems)},

    {"sandbox", "character.speed", RuleNumber, Between(0.01, 100)},
    {"sandbox", "character.radius", RuleNumber, Between(0.01, 10)},
    {"sandbox", "deck.width", RuleNumber, Between(0.5, 1000)},
    {"sandbox", "deck.length", RuleNumber, Between(0.5, 1000)},
    {"sandbox", "pad.size", RuleNumber, Between(0.01, 100)},
    {"sandbox", "pad.position", RuleArray, Between(-1000, 1000)},
    {"sandbox", "beacon.blinkSeconds", RuleNumber, Between(0.01, 60)},

    OptionalRule({"publisher", "mediation.bannerRefreshSeconds", RuleNumber, Between(0, 86400)}),
    OptionalRule({"publisher", "mediation.consentAutoAnswerSeconds", RuleNumber, Between(0, 86400)}),

    FilledRule({"frontend", "usernames", RuleArray}),
    FilledRule({"frontend", "usernames[*]", RuleString}),

    FilledRule({"lang/en", "code", RuleString}),
    FilledRule({"lang/en", "name", RuleString}),
    FilledRule({"lang/en", "texts", RuleObject}),
    FilledRule({"lang/en", "texts.*", RuleString}),
    FilledRule({"lang/de", "code", RuleString}),
    FilledRule({"lang/de", "name", RuleString}),
    FilledRule({"lang/de", "texts", RuleObject}),
    FilledRule({"lang/de", "texts.*", RuleString}),
};

}  // namespace

// The span takes its length from the array, so an added row is picked up without a count to keep
// in step. It points at the table and copies nothing.
std::span<const ContentRule> ContentSchema() {
    return SchemaRules;
}

// Holds each language against English by the keys of texts, in both directions; the keys are the
// English texts themselves, and the translations are not looked at. Run it after the schema rules:
// it can return false without recording an error when the English texts are missing or no object.
bool CheckLanguages(platform::Content& content) {
    std::vector<std::string> languages;
    for (const std::string& file : content.FileNames())
        if (file.rfind("lang/", 0) == 0) languages.push_back(file);
    if (languages.empty()) return true;  // a content folder without languages plays in English
    // With any language present, English must be there too, as it is the list the others are
    // measured by.
    if (!content.RequireFile("lang/en")) return false;
    const platform::Json* english = content.Section("lang/en", "texts");
    if (!english || !english->is_object()) return false;  // the schema has said why
    bool ok = true;
    for (const std::string& file : languages) {
        if (file == "lang/en") continue;
        const platform::Json* texts = content.Section(file, "texts");
        // Nothing to compare, and ok stays as it is: the language's own schema row answers for its
        // texts.
        if (!texts || !texts->is_object()) continue;
        std::size_t missing = 0;
        std::string first;
        for (const auto& [source, text] : english->items()) {
            if (texts->contains(source)) continue;
            // The old value is tested, so only the first missing text is kept by name; the rest
            // are just counted.
            if (missing++ == 0) first = source;
        }
        // One error for the whole file, so a barely started translation does not flood the list: 1
        // missing text is named alone, 3 missing give the first one and "and 2 more English
        // texts".
        if (missing > 0) {
            content.Error(
                file, "texts",
                "has no translation of \"" + first + "\"" +
                    (missing > 1 ? " and " + std::to_string(missing - 1) + " more English texts" : ""));
            ok = false;
        }
        // The other direction, with one error for each stray key. Rewording an English text shows
        // up in both: the new wording counts as missing above, and the old key is reported here
        // until the translation follows.
        for (const auto& [source, text] : texts->items()) {
            if (english->contains(source)) continue;
            content.Error(file, "texts." + source, "translates no English text");
            ok = false;
        }
    }
    return ok;
}

}  // namespace driftwood::scenes
