// Reading the tutorial's designer values.
#include "onboarding/onboarding_settings.hpp"

#include <string>

#include "platform/content/content.hpp"

namespace driftwood::onboarding {

namespace {
// Fills an OnboardingSettings from the onboarding content, one float for each dotted path, with
// the struct's own initial values as the fallbacks.
constexpr const char* kFile = "onboarding";
}

OnboardingSettings OnboardingSettings::Read(platform::Content* content) {
    OnboardingSettings s;
    // With no content object, or when RequireFile reports failure, the caller gets the built-in
    // values.
    if (!content || !content->RequireFile(kFile)) return s;
    // The field's current value goes in as the fallback and the result replaces it, so defaults
    // live only in the struct.
    const auto read = [content](const std::string& path, float& value) {
        value = content->Require<float>(kFile, path, value, platform::Between(0, 3600));
    };
    read("waits.hrDelay", s.hrDelay);
    read("waits.battleTriggerDelay", s.battleTriggerDelay);
    read("waits.secondStoreDelay", s.secondStoreDelay);
    read("waits.woodFactoryDelay", s.woodFactoryDelay);
    read("waits.weaponGeneratorDelay", s.weaponGeneratorDelay);
    read("waits.metalFactoryDelay", s.metalFactoryDelay);
    read("dragToMove.fadeDuration", s.dragHintFadeDuration);
    return s;
}

}  // namespace driftwood::onboarding
