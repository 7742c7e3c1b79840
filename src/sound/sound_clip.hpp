// SoundClip: one named piece of PCM, made from a recipe the first time it is needed and then kept
// for the rest of the process (the sound library's clips are made once, whatever the number of
// engines or devices). A clip whose length is known ahead (the music loops) tells it without
// being made. Samples() may be called from any thread; the first caller makes them.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio/synth.hpp"

namespace driftwood::sound {

class SoundClip {
  public:
    using Recipe = std::function<platform::SynthBuffer()>;

    SoundClip(std::string name, Recipe recipe, std::optional<std::size_t> knownFrames = std::nullopt)
        : _name(std::move(name)), _recipe(std::move(recipe)), _knownFrames(knownFrames) {}
    static std::shared_ptr<const SoundClip> Make(std::string name, Recipe recipe,
                                                 std::optional<std::size_t> knownFrames = std::nullopt) {
        return std::make_shared<const SoundClip>(std::move(name), std::move(recipe), knownFrames);
    }

    const std::string& Name() const { return _name; }
    // Mono, kSynthSampleRate. Rendered on the first call.
    const platform::SynthBuffer& Samples() const;
    bool Rendered() const { return _rendered.load(std::memory_order_acquire); }
    // Known ahead or else rendered to find out.
    std::size_t Frames() const { return _knownFrames ? *_knownFrames : Samples().size(); }
    double Seconds() const { return static_cast<double>(Frames()) / platform::kSynthSampleRate; }

  private:
    std::string _name;
    Recipe _recipe;
    std::optional<std::size_t> _knownFrames;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _rendered{false};
    mutable platform::SynthBuffer _samples;
};

}  // namespace driftwood::sound
