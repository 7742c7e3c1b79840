// The simulated mediation SDK's own screens: the consent platform's dialog and the mediation
// debugger. Both sit over the game (under advertisements) and close with a button.
#pragma once
#include <functional>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Button;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class SimulatedMediationSdk;

// "Your privacy": consent or refuse. With `autoAnswerSeconds` 0 or more (a run where nobody can tap)
// it consents by itself after that many real seconds.
class ConsentDialog : public platform::Component {
  public:
    static constexpr int SortOrder = 980;

    ConsentDialog(double autoAnswerSeconds, std::function<void(bool)> onAnswer);

    void Awake() override;
    void Update() override;
    // What the two buttons do; nothing once answered.
    void Answer(bool consent);

    platform::Ref<platform::Button> bAccept;
    platform::Ref<platform::Button> bRefuse;

  private:
    double _autoAnswerSeconds;
    double _elapsed = 0.0;
    bool _answered = false;
    std::function<void(bool)> _onAnswer;
};

// The SDK's state at a glance: started or not, country and consent region, each format's unit,
// readiness and loads, the last calls.
class MediationDebuggerScreen : public platform::Component {
  public:
    static constexpr int SortOrder = 970;

    explicit MediationDebuggerScreen(SimulatedMediationSdk& sdk);

    void Awake() override;
    void Update() override;
    void Close();

    platform::Ref<platform::Button> bClose;
    platform::Ref<platform::Text> tState;

  private:
    platform::Ref<SimulatedMediationSdk> _sdk;
};

}  // namespace driftwood::publisher
