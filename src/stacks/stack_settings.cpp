// StackSettings: reading stack profiles from content.
#include "stacks/stack_settings.hpp"

#include <string>
#include <vector>

#include "platform/content/content.hpp"
#include "platform/log/log.hpp"

namespace driftwood::stacks {

namespace {

constexpr std::string_view kFile = "stacks";

// Writes `out` only on an exact, upper-case match, so a refused text leaves the caller's direction
// as it was.
bool ParseDirection(const std::string& text, QueueDirection& out) {
    if (text == "Y")
        out = QueueDirection::Y;
    else if (text == "X")
        out = QueueDirection::X;
    else if (text == "Z")
        out = QueueDirection::Z;
    else
        return false;
    return true;
}

// Lays one block of the file over `s`. Each read passes the value already in `s` as its fallback,
// so a field the block leaves out keeps what the earlier pass set: with 20 in "default" and no
// itemLimit in the profile, the limit stays 20, not the built-in 10.
void Overlay(const platform::Content& content, const std::string& at, StackSettings& s) {
    auto path = [&](const char* field) { return at + "." + field; };
    using platform::Above;
    using platform::AtLeast;
    using platform::Between;
    // Stacks the game allows grow to 9999 items at most.
    s.itemLimit = content.GetIntOr(kFile, path("itemLimit"), s.itemLimit, Between(1, 9999));
    s.moveDuration = content.GetFloatOr(kFile, path("moveDuration"), s.moveDuration, Between(0, 10));
    if (auto keys = content.Get<std::vector<glm::vec2>>(kFile, path("heightCurve"), platform::NonEmpty()))
        s.movementYCurve = HeightCurve(std::move(*keys));
    if (auto direction = content.Get<std::string>(kFile, path("direction")))
        if (!ParseDirection(*direction, s.direction))
            content.Error(kFile, path("direction"),
                          "expected \"Y\", \"X\" or \"Z\", found \"" + *direction + "\"");
    s.space = content.GetOr<glm::vec3>(kFile, path("space"), s.space, Between(-100, 100));
    s.groundSize = content.GetOr<glm::vec2>(kFile, path("groundSize"), s.groundSize, Between(1, 1000));
    s.shouldScaleTheAddedItem = content.GetBoolOr(kFile, path("pulse"), s.shouldScaleTheAddedItem);
    s.itemScaleMultiply = content.GetFloatOr(kFile, path("pulseScale"), s.itemScaleMultiply, Above(0));
    s.itemScaleDuration =
        content.GetFloatOr(kFile, path("pulseHalfSeconds"), s.itemScaleDuration, Between(0, 10));
}

}  // namespace

StackSettings StackSettings::Read(const platform::Content* content, std::string_view profile) {
    StackSettings s;
    // The null test must come first, because the second test calls through the pointer.
    if (content == nullptr || !content->RequireFile(kFile)) return s;
    Overlay(*content, "default", s);
    if (profile.empty()) return s;
    const std::string at = "profiles." + std::string(profile);
    // Checked before the overlay because its reads fall back field by field, and a mistyped
    // profile name would otherwise look just like a profile that changes nothing.
    if (content->Section(kFile, at) == nullptr) {
        content->Error(kFile, at, "no such stack profile");
        return s;
    }
    // Runs after the "default" pass so that the profile's values win.
    Overlay(*content, at, s);
    return s;
}

}  // namespace driftwood::stacks
