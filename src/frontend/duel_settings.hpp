// DuelSettings: the designer values of the 1v1 duel (content/duel.json): the deck, the captains
// and their bags, the counters, the goods that come aboard, bumping, and how the rival's skill
// follows the player's league. Read once per match scene; the code never changes them.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace driftwood::platform {
class Content;
class Random;
}  // namespace driftwood::platform

namespace driftwood::frontend {

struct DuelGood {
    std::string type;  // an item type with a template ("Fish", "Wood", "Metal")
    int points = 10;
    float weight = 1.0f;  // how often it comes, relative to the others
};

// A rival trait between its value at skill 0 (x) and at skill 1 (y).
struct SkillRange {
    float atLow = 0.0f;
    float atHigh = 0.0f;
    float At(float skill) const;
};

struct DuelSettings {
    static constexpr const char* File = "duel";

    float deckWidth = 7.0f;    // along x
    float deckLength = 10.5f;  // along z; the player's counter at -z, the rival's at +z
    float captainDrag = 15.0f;
    float captainMass = 1.0f;
    float captainRadius = 0.35f;
    int bagCapacity = 4;
    float counterDistance = 3.8f;  // from the deck's centre to each counter's mat
    float counterReach = 1.1f;
    float handOverSeconds = 0.5f;

    std::vector<DuelGood> goods{{"Fish", 10, 1.0f}};
    float goodsIntervalSeconds = 0.8f;
    int maxLooseGoods = 7;
    float goodsBandHalfLength = 2.4f;  // goods land within this distance of the deck's middle line
    float pickupReach = 0.75f;
    float arrivalSeconds = 0.8f;

    float bumpReach = 0.9f;
    float bumpMinPush = 0.5f;  // stick fraction toward the other captain that makes a bump
    float knockChance = 0.7f;
    float bumpCooldownSeconds = 1.0f;
    float knockDistance = 1.6f;

    double beginDelaySeconds = 2.0;

    float skillAtZeroCups = 0.45f;
    float skillPerCup = 0.004f;
    float skillMin = 0.2f;
    float skillMax = 0.95f;
    float skillJitter = 0.12f;
    SkillRange rivalSpeed{0.72f, 1.0f};
    SkillRange rivalReactionSeconds{0.6f, 0.15f};
    SkillRange rivalAimError{0.7f, 0.1f};
    SkillRange rivalLoadTarget{2.0f, 4.0f};
    SkillRange rivalBumpChance{0.05f, 0.4f};
    SkillRange rivalDistractChance{0.35f, 0.05f};

    // Reads content/duel.json; without the file (some tests) the values above stay. Bad values are
    // reported naming the file and the field and replaced by the defaults.
    static DuelSettings Load(platform::Content* content);

    // Points of one item of `type`; 0 for a type that never comes aboard.
    int PointsFor(std::string_view type) const;
    // The rival's skill 0..1 against a player with `cups`: rises with the league, a little luck.
    float RivalSkill(int cups, platform::Random& random) const;
    // Added velocity per physics step so a held stick settles at `speed` against the drag.
    float StepAcceleration(float speed, float fixedDeltaTime) const;
    // Whether a ground point lies on the deck at least `margin` inside its edges.
    bool OnDeck(glm::vec3 point, float margin = 0.0f) const;
    glm::vec3 ClampToDeck(glm::vec3 point, float margin) const;
};

}  // namespace driftwood::frontend
