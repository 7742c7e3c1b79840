// AdsInfoView: the "ADS IN {0}" countdown before an interstitial, then a covering loading page
// until the advertisement has been shown (or none was).
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Routine;
class Slider;
class Text;
class CanvasGroup;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;

class AdsInfoView : public platform::Component {
  public:
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> remainingTimeText;
    platform::Ref<platform::CanvasGroup> loadingPage;
    // The facade that shows the interstitial; none: nothing is shown.
    platform::Ref<VKManager> facade;

    void Awake() override;
    void Show(int duration);

    bool isCompleted() const { return _isCompleted; }

  private:
    platform::Routine CountdownProgress(float duration);
    platform::Ref<platform::CanvasGroup> _group;
    bool _isCompleted = false;
};

}  // namespace driftwood::publisher
