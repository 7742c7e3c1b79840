// WeaponHolder: what a character's carrier needs of its weapon equipment, without knowing the
// equipment's own component (it lives above the characters). The equipment keeps the record
// and shows the models named by the three templates.
#pragma once
#include <string>

namespace driftwood::core {
struct WeaponData;
}

namespace driftwood::characters {

class WeaponHolder {
  public:
    virtual ~WeaponHolder() = default;
    virtual void Init(core::WeaponData& data, const std::string& swordTemplate,
                      const std::string& shieldTemplate, const std::string& helmetTemplate) = 0;
};

}  // namespace driftwood::characters
