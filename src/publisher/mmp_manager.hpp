// MmpManager: the attribution service. It is started once the mediation SDK has started, with the
// device identifier the mediation SDK was given; starting twice changes nothing.
#pragma once
#include <string>

#include "platform/objects/component.hpp"

namespace driftwood::publisher {

class MmpManager : public platform::Component {
  public:
    void Init();
    bool started() const { return _started; }
    const std::string& deviceId() const { return _deviceId; }

  private:
    bool _started = false;
    std::string _deviceId;
};

}  // namespace driftwood::publisher
