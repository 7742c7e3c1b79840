// The attribution service's start.
#include "publisher/mmp_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/app_services.hpp"

namespace driftwood::publisher {

// Starts attribution on the first call only, taking the device identifier from the app services;
// without those services the identifier stays empty.
void MmpManager::Init() {
    if (_started) return;
    _started = true;
    if (platform::AppServices* app = engine().services().app) _deviceId = app->DeviceIdentifier();
    platform::Log::Info("[MMP] attribution started");
}

}  // namespace driftwood::publisher
