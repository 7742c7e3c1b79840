// SandboxStatus: a routine that blinks a beacon on a beat and writes the clock and the pad's
// visit count into a text, once per beat.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/rendering/material.hpp"

namespace driftwood::platform {
class Routine;
class Text;
}  // namespace driftwood::platform

namespace driftwood::scenes {

class SandboxPad;

class SandboxStatus : public platform::Component {
  public:
    double beatSeconds = 0.5;
    platform::MaterialPtr beacon;
    platform::Ref<platform::Text> text;
    platform::Ref<SandboxPad> pad;

    void Start() override;
    int beats() const { return _beats; }

  private:
    platform::Routine BeatProgress();
    int _beats = 0;
};

}  // namespace driftwood::scenes
