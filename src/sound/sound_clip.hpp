// SoundClip: one named piece of PCM, made from a recipe the first time it is needed and then kept
// for the rest of the process (the sound library's clips are made once, whatever the number of
// engines or devices). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/synth.hpp"

namespace driftwood::sound {

class SoundClip {
  public:
    using Recipe = std::function<platform::SynthBuffer()>;

    SoundClip(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}
    static std::shared_ptr<const SoundClip> Make(std::string name, Recipe recipe) {
        return std::make_shared<const SoundClip>(std::move(name), std::move(recipe));
    }

    const std::string& Name() const { return _name; }
    // Mono, kSynthSampleRate. Rendered on the first call.
    const platform::SynthBuffer& Samples() const;
    bool Rendered() const { return _samples.has_value(); }
    double Seconds() const { return platform::SynthSeconds(Samples()); }

  private:
    std::string _name;
    Recipe _recipe;
    mutable std::optional<platform::SynthBuffer> _samples;
};

}  // namespace driftwood::sound
