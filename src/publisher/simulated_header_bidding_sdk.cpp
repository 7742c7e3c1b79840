// The simulated header-bidding SDK.
#include "publisher/simulated_header_bidding_sdk.hpp"

#include <cstdio>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"

namespace driftwood::publisher {

using namespace platform;

// Answers bid requests with a random outcome after a wait. Creating a request only records it;
// Load starts the routine that waits and then calls one of the request's two callbacks, or neither
// once the request was destroyed. Initialize must have supplied a non-empty app id by the time the
// answer is due, or the request fails. Settings fall back to the struct's defaults one by one, or
// all together without content.
HeaderBiddingSettings HeaderBiddingSettings::Load(const Content* content) {
    HeaderBiddingSettings s;
    constexpr const char* File = "publisher";
    if (content == nullptr || !content->HasFile(File)) return s;
    s.latencySeconds = content->GetOr<double>(File, "bidder.latencySeconds", s.latencySeconds);
    s.fillRate = content->GetOr<float>(File, "bidder.fillRate", s.fillRate);
    s.bidMin = content->GetOr<double>(File, "bidder.bidMin", s.bidMin);
    s.bidMax = content->GetOr<double>(File, "bidder.bidMax", s.bidMax);
    return s;
}

SimulatedHeaderBiddingSdk::SimulatedHeaderBiddingSdk(HeaderBiddingSettings settings) : _settings(settings) {}

void SimulatedHeaderBiddingSdk::Initialize(const std::string& appId) {
    _appId = appId;
}

void SimulatedHeaderBiddingSdk::SetLocationEnabled(bool enabled) {
    _location = enabled;
}

SimulatedHeaderBiddingSdk::Request SimulatedHeaderBiddingSdk::CreateVideoRequest(int width, int height,
                                                                                 const std::string& slotId,
                                                                                 const AdNetworkInfo& info,
                                                                                 Success onSuccess,
                                                                                 Failure onFailure) {
    auto r = std::make_shared<AdRequest>();
    *r = {Kind::Video, width, height, slotId, info, std::move(onSuccess), std::move(onFailure)};
    // Trimmed before the push, so the list never exceeds KeptRequests: the 17th request pushes out
    // the first.
    if (_requests.size() >= KeptRequests) _requests.erase(_requests.begin());
    _requests.push_back(r);
    return r;
}

SimulatedHeaderBiddingSdk::Request SimulatedHeaderBiddingSdk::CreateBannerRequest(int width, int height,
                                                                                  const std::string& slotId,
                                                                                  const AdNetworkInfo& info,
                                                                                  Success onSuccess,
                                                                                  Failure onFailure) {
    Request r = CreateVideoRequest(width, height, slotId, info, std::move(onSuccess), std::move(onFailure));
    // The pointer is shared with the kept list, so the entry there becomes a banner too.
    r->kind = Kind::Banner;
    return r;
}

void SimulatedHeaderBiddingSdk::Load(const Request& request) {
    // A second load during the wait is ignored, which keeps it to one answer per load. A destroyed
    // request can't be loaded again.
    if (!request || request->loading || request->destroyed) return;
    request->loading = true;
    StartRoutine(AnswerProgress(request));
}

void SimulatedHeaderBiddingSdk::DestroyFetchManager(const Request& request) {
    if (request) request->destroyed = true;
}

// Taken by value: the coroutine's own shared pointer keeps the request alive across the wait, even
// when the caller and the list have let go.
Routine SimulatedHeaderBiddingSdk::AnswerProgress(Request request) {
    co_await WaitRealtime(_settings.latencySeconds);
    // Cleared before the callbacks run, so a callback may load the same request again.
    request->loading = false;
    if (request->destroyed) co_return;
    // Checked after the wait, so an Initialize during the latency still counts.
    if (!isInitialized()) {
        if (request->onFailure) request->onFailure("not initialised");
        co_return;
    }
    if (engine().random().Chance(_settings.fillRate)) {
        const double t = static_cast<double>(engine().random().Value());
        char price[32];
        // Linear between the bounds: with 0.5 to 4.0, a draw of 0.5 gives 0.5 + 3.5 * 0.5, sent as
        // "2.25".
        std::snprintf(price, sizeof price, "%.2f",
                      _settings.bidMin + (_settings.bidMax - _settings.bidMin) * t);
        if (request->onSuccess) request->onSuccess("bid:" + request->slotId + ":" + price);
    } else if (request->onFailure) {
        request->onFailure("no fill");
    }
}

}  // namespace driftwood::publisher
