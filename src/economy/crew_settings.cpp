// Reading the crew's designer values.
#include "economy/crew_settings.hpp"

#include <string_view>

#include "platform/content/content.hpp"

namespace driftwood::economy {

namespace {
// Reads the crew's tunable numbers from one content file, passing each through the same above-zero
// check. Read starts from the struct's built-in values and overwrites them one by one, so a bad
// entry costs only that entry.
constexpr const char* kFile = "crew";

float Positive(platform::Content& content, std::string_view path, float fallback) {
    const float value = content.Require<float>(kFile, path, fallback);
    // Zero and negative values fail this test: a hire.itemDeliveryDelay of 0 is reported and 1.2
    // is used.
    if (value > 0.0f) return value;
    content.Error(kFile, path, "must be above 0");
    return fallback;
}
}  // namespace

CrewSettings CrewSettings::Read(platform::Content* content) {
    CrewSettings s;
    // An absent file is accepted silently here; errors are recorded only for values in a file that
    // exists.
    if (!content || !content->HasFile(kFile)) return s;
    s.itemDeliveryDelay = Positive(*content, "hire.itemDeliveryDelay", s.itemDeliveryDelay);
    s.movementSpeed = Positive(*content, "bot.movementSpeed", s.movementSpeed);
    s.rotateSpeed = Positive(*content, "bot.rotateSpeed", s.rotateSpeed);
    s.drag = Positive(*content, "bot.drag", s.drag);
    s.mass = Positive(*content, "bot.mass", s.mass);
    s.radius = Positive(*content, "bot.radius", s.radius);
    return s;
}

}  // namespace driftwood::economy
