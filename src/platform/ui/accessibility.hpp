// Accessibility: the player's display choices, followed at once by every screen: the text size,
// reduced motion and the hand the HUD's corner buttons sit under. The engine holds one; the
// settings panel changes it and saves it under the keys below. A choice never alters play: with
// motion reduced, every animation still takes its game time.
#pragma once
#include <array>
#include <cstdint>

#include "platform/tweens/ease.hpp"

namespace driftwood::platform {

class PrefsStore;

class Accessibility {
  public:
    static constexpr std::array<int, 3> TextSizes{100, 125, 150};
    static constexpr const char* TextSizeKey = "textSize";
    static constexpr const char* ReducedMotionKey = "reducedMotion";
    static constexpr const char* LeftHandedKey = "leftHanded";
    // A pulse's swing away from its rest, kept with motion reduced.
    static constexpr float SoftPulse = 0.35f;
    // How fast the sea moves with motion reduced.
    static constexpr float CalmSea = 0.3f;

    int textSize() const { return _textSize; }
    float TextScale() const { return static_cast<float>(_textSize) / 100.0f; }
    bool reducedMotion() const { return _reducedMotion; }
    bool leftHanded() const { return _leftHanded; }

    // False (and no change) for a size not in TextSizes.
    bool SetTextSize(int percent);
    void SetReducedMotion(bool on);
    void SetLeftHanded(bool on);
    // Grows with each change: views that lay themselves out again compare it.
    std::uint32_t revision() const { return _revision; }

    // The saved choices; a missing key, or a value the game does not offer, keeps the default.
    void Load(const PrefsStore& prefs);
    // Sets the keys (the caller flushes).
    void Save(PrefsStore& prefs) const;

    // What motion the choice leaves: a camera blend of `seconds` (cut with motion reduced), an ease
    // (no overshoot, no bounce with motion reduced), a pulse's peak around its rest.
    float CameraBlendSeconds(float seconds) const { return _reducedMotion ? 0.0f : seconds; }
    Ease Soften(Ease ease) const;
    float PulseSwing() const { return _reducedMotion ? SoftPulse : 1.0f; }
    float SeaMotion() const { return _reducedMotion ? CalmSea : 1.0f; }

  private:
    int _textSize = 100;
    bool _reducedMotion = false;
    bool _leftHanded = false;
    std::uint32_t _revision = 0;
};

}  // namespace driftwood::platform
