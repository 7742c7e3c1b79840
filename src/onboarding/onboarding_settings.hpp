// OnboardingSettings: the designer values of the tutorial, content/onboarding.json: the pauses a
// step makes before it places its unlock point, and the fade of the opening hint screen. Without
// content (tests) the built-in values below come back.
#pragma once

namespace driftwood::platform {
class Content;
}

namespace driftwood::onboarding {

struct OnboardingSettings {
    // Game seconds, each after the step's conditions hold.
    float hrDelay = 4.0f;               // crew hiring point, after the first paid points
    float battleTriggerDelay = 2.0f;    // battle pad, after the first hire
    float secondStoreDelay = 1.0f;      // second store, beside the rewarded second fish factory
    float woodFactoryDelay = 4.0f;      // wood factory, after the second store
    float weaponGeneratorDelay = 1.0f;  // weapon workshop
    float metalFactoryDelay = 2.0f;     // metal factory
    // Seconds the "drag to move" hint takes to fade out after the first touch.
    float dragHintFadeDuration = 0.4f;

    // A missing or negative value is recorded as a content error naming the field; the built-in
    // value is used instead.
    static OnboardingSettings Read(platform::Content* content);
};

}  // namespace driftwood::onboarding
