// Reading the tutorial's designer values.
#include "onboarding/onboarding_settings.hpp"

#include <string>

#include "platform/content/content.hpp"

namespace driftwood::onboarding {

namespace {
constexpr const char* kFile = "onboarding";
}

OnboardingSettings OnboardingSettings::Read(platform::Content* content) {
    OnboardingSettings s;
    if (!content || !content->HasFile(kFile)) return s;
    const auto read = [content](const std::string& path, float& value) {
        const float fallback = value;
        const float read = content->Require<float>(kFile, path, fallback);
        if (read < 0.0f) {
            content->Error(kFile, path, "must be at least 0");
            return;
        }
        value = read;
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
