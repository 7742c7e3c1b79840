// Reading and applying the duel's designer values.
#include "frontend/duel_settings.hpp"

#include <algorithm>

#include "platform/content/content.hpp"
#include "platform/services/random.hpp"

namespace driftwood::frontend {

// Builds the duel's settings from the content file and answers the sums that depend on them. Load
// starts from the struct's defaults and overwrites them field by field through small helpers,
// which report a bad value and put the default back. The other DuelSettings methods only read the
// loaded fields: item points, the rival's skill, the push per physics step and the deck's bounds.
// A skill number becomes a trait through At, which clamps it first so that no trait runs past
// either end of its range.
float SkillRange::At(float skill) const {
    const float k = std::clamp(skill, 0.0f, 1.0f);
    return atLow + (atHigh - atLow) * k;
}

namespace {

// A positive number, or the default with an error naming the field.
float Positive(platform::Content& content, const char* path, float fallback) {
    const float v = content.Require<float>(DuelSettings::File, path, fallback);
    // NaN fails this comparison too, so it is reported like a zero or negative value.
    if (v > 0.0f) return v;
    content.Error(DuelSettings::File, path, "must be above 0");
    return fallback;
}

float Fraction(platform::Content& content, const char* path, float fallback) {
    const float v = content.Require<float>(DuelSettings::File, path, fallback);
    // Both ends pass, so unlike Positive this accepts 0.
    if (v >= 0.0f && v <= 1.0f) return v;
    content.Error(DuelSettings::File, path, "must be between 0 and 1");
    return fallback;
}

SkillRange Range(platform::Content& content, const char* path, SkillRange fallback) {
    const glm::vec2 v =
        content.Require<glm::vec2>(DuelSettings::File, path, {fallback.atLow, fallback.atHigh});
    // The pair may descend: a reaction of {0.6, 0.15} at skill 0.5 gives 0.6 - 0.45 * 0.5 = 0.375
    // seconds.
    return {v.x, v.y};
}

}  // namespace

DuelSettings DuelSettings::Load(platform::Content* content) {
    DuelSettings s;
    // Null content or an unavailable file leaves every field at its default.
    if (!content || !content->RequireFile(File)) return s;
    platform::Content& c = *content;
    s.deckWidth = Positive(c, "deck.width", s.deckWidth);
    s.deckLength = Positive(c, "deck.length", s.deckLength);
    s.captainDrag = Positive(c, "captain.drag", s.captainDrag);
    s.captainMass = Positive(c, "captain.mass", s.captainMass);
    s.captainRadius = Positive(c, "captain.radius", s.captainRadius);
    s.bagCapacity = static_cast<int>(Positive(c, "captain.bagCapacity", static_cast<float>(s.bagCapacity)));
    s.counterDistance = Positive(c, "counters.distanceFromCentre", s.counterDistance);
    // Needs deckLength to be read already. On the default 10.5 deck the limit is 5.25, so 6 is
    // reported and becomes 4.2. The replacement scales with the deck because the fixed default of
    // 3.8 would miss a deck of length 7.
    if (s.counterDistance >= s.deckLength * 0.5f) {
        c.Error(File, "counters.distanceFromCentre", "must put the counters on the deck");
        s.counterDistance = s.deckLength * 0.4f;
    }
    s.counterReach = Positive(c, "counters.reach", s.counterReach);
    s.handOverSeconds = Positive(c, "counters.handOverSeconds", s.handOverSeconds);

    if (const platform::Json* types = c.Section(File, "goods.types"); types && types->is_object()) {
        // Cleared only once the section is known to be an object, so the file's list replaces the
        // default goods instead of adding to them.
        s.goods.clear();
        for (const auto& [type, value] : types->items()) {
            const std::string at = "goods.types." + type;
            DuelGood good{type, c.Require<int>(File, at + ".points", 10),
                          Positive(c, (at + ".weight").c_str(), 1.0f)};
            if (good.points <= 0) {
                c.Error(File, at + ".points", "must be above 0");
                good.points = 10;
            }
            s.goods.push_back(good);
        }
    } else {
        c.Error(File, "goods.types", "expected an object of item types");
    }
    // An empty object gets this far with nothing in the list; restoring the defaults means Load
    // never returns without goods.
    if (s.goods.empty()) s.goods = DuelSettings{}.goods;
    s.goodsIntervalSeconds = Positive(c, "goods.intervalSeconds", s.goodsIntervalSeconds);
    s.maxLooseGoods = static_cast<int>(Positive(c, "goods.maxLoose", static_cast<float>(s.maxLooseGoods)));
    s.goodsBandHalfLength = Positive(c, "goods.bandHalfLength", s.goodsBandHalfLength);
    s.pickupReach = Positive(c, "goods.pickupReach", s.pickupReach);
    s.arrivalSeconds = Positive(c, "goods.arrivalSeconds", s.arrivalSeconds);

    s.bumpReach = Positive(c, "bump.reach", s.bumpReach);
    s.bumpMinPush = Fraction(c, "bump.minPush", s.bumpMinPush);
    s.knockChance = Fraction(c, "bump.knockChance", s.knockChance);
    s.bumpCooldownSeconds = Positive(c, "bump.cooldownSeconds", s.bumpCooldownSeconds);
    s.knockDistance = Positive(c, "bump.knockDistance", s.knockDistance);
    s.beginDelaySeconds = Positive(c, "beginDelaySeconds", static_cast<float>(s.beginDelaySeconds));

    s.skillAtZeroCups = Fraction(c, "rival.skill.atZeroCups", s.skillAtZeroCups);
    // No range check here: the slope may be zero or negative, and the clamp in RivalSkill bounds
    // the result.
    s.skillPerCup = c.Require<float>(File, "rival.skill.perCup", s.skillPerCup);
    s.skillMin = Fraction(c, "rival.skill.min", s.skillMin);
    s.skillMax = Fraction(c, "rival.skill.max", s.skillMax);
    // std::clamp in RivalSkill is undefined when its low bound exceeds its high one, so this order
    // must hold before Load returns.
    if (s.skillMin > s.skillMax) {
        c.Error(File, "rival.skill.min", "must not be above rival.skill.max");
        s.skillMin = s.skillMax;
    }
    s.skillJitter = Fraction(c, "rival.skill.jitter", s.skillJitter);
    s.rivalSpeed = Range(c, "rival.speed", s.rivalSpeed);
    s.rivalReactionSeconds = Range(c, "rival.reactionSeconds", s.rivalReactionSeconds);
    s.rivalAimError = Range(c, "rival.aimError", s.rivalAimError);
    s.rivalLoadTarget = Range(c, "rival.loadTarget", s.rivalLoadTarget);
    s.rivalBumpChance = Range(c, "rival.bumpChance", s.rivalBumpChance);
    s.rivalDistractChance = Range(c, "rival.distractChance", s.rivalDistractChance);
    return s;
}

int DuelSettings::PointsFor(std::string_view type) const {
    for (const DuelGood& good : goods)
        if (good.type == type) return good.points;
    return 0;
}

float DuelSettings::RivalSkill(int cups, platform::Random& random) const {
    // A draw of 0 gives -skillJitter, 0.5 gives no luck and 1 gives +skillJitter. With the
    // defaults, 50 cups make 0.45 + 0.2 = 0.65, which luck moves between 0.53 and 0.77.
    const float luck = skillJitter * (random.Value() * 2.0f - 1.0f);
    return std::clamp(skillAtZeroCups + skillPerCup * static_cast<float>(cups) + luck, skillMin, skillMax);
}

// For speed 2.5, a step of 0.02 and drag 15 this gives 0.75; at full speed (2.5 + 0.75) / 1.3 is
// 2.5 again.
float DuelSettings::StepAcceleration(float speed, float fixedDeltaTime) const {
    // Each step adds a, then the drag divides by (1 + dt * drag): the speed settles at a / (dt * drag).
    return speed * fixedDeltaTime * captainDrag;
}

bool DuelSettings::OnDeck(glm::vec3 point, float margin) const {
    return std::abs(point.x) <= deckWidth * 0.5f - margin && std::abs(point.z) <= deckLength * 0.5f - margin;
}

glm::vec3 DuelSettings::ClampToDeck(glm::vec3 point, float margin) const {
    // The floor of 0 keeps the clamp bounds in order: a margin wider than half the deck pulls the
    // point to the centre line. Width 7 with margin 0.35 allows x from -3.15 to 3.15.
    const float hx = std::max(0.0f, deckWidth * 0.5f - margin);
    const float hz = std::max(0.0f, deckLength * 0.5f - margin);
    return {std::clamp(point.x, -hx, hx), point.y, std::clamp(point.z, -hz, hz)};
}

}  // namespace driftwood::frontend
