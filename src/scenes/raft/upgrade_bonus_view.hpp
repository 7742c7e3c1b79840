// UpgradeBonusView: what the next level of an upgrade row gives ("+2 damage"), from the designer's
// values per level (a running total: level L has values[L]); empty once the last level is bought.
#pragma once
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class Text;
}

namespace driftwood::scenes {

class UpgradeBonusView : public platform::Component {
  public:
    platform::Ref<platform::Text> text;
    platform::SharedInt* level = nullptr;
    std::vector<int> values;
    std::string format = "+{0}";  // an interface text; {0} is the gain

    // The line for the level bought so far.
    std::string Line(int bought) const;

    void Start() override;

  private:
    void Refresh();
    platform::Subscription _levelChanged;
};

}  // namespace driftwood::scenes
