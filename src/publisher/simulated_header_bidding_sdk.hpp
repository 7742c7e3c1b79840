// SimulatedHeaderBiddingSdk: stands in for the header-bidding SDK beside the mediation SDK. A
// request (video or banner, with its slot and the requesting network) answers after a short
// real-time latency with a bid response or an error, by the fill rate of the "bidder" section of
// content/publisher.json; answers arrive on the main loop, frames after the request was loaded.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"

namespace driftwood::platform {
class Routine;
class Content;
}  // namespace driftwood::platform

namespace driftwood::publisher {

struct HeaderBiddingSettings {
    double latencySeconds = 0.5;        // real seconds before a request answers
    float fillRate = 0.8f;              // chance of a bid rather than an error
    double bidMin = 0.5, bidMax = 4.0;  // the price of a bid, US dollars per thousand

    static HeaderBiddingSettings Load(const platform::Content* content);
};

// Who asks for the bid; made once and passed with every request.
struct AdNetworkInfo {
    std::string network;
};

class SimulatedHeaderBiddingSdk : public platform::Component {
  public:
    enum class Kind { Video, Banner };
    using Success = std::function<void(const std::string& bidResponse)>;
    using Failure = std::function<void(const std::string& error)>;

    struct AdRequest {
        Kind kind = Kind::Video;
        int width = 0, height = 0;
        std::string slotId;
        AdNetworkInfo networkInfo;
        Success onSuccess;
        Failure onFailure;
        bool loading = false;
        bool destroyed = false;  // a banner request whose fetch manager was destroyed answers nothing
    };
    using Request = std::shared_ptr<AdRequest>;

    explicit SimulatedHeaderBiddingSdk(HeaderBiddingSettings settings);

    void Initialize(const std::string& appId);
    void SetLocationEnabled(bool enabled);
    bool isInitialized() const { return !_appId.empty(); }
    const std::string& appId() const { return _appId; }
    bool locationEnabled() const { return _location; }

    Request CreateVideoRequest(int width, int height, const std::string& slotId, const AdNetworkInfo& info,
                               Success onSuccess, Failure onFailure);
    Request CreateBannerRequest(int width, int height, const std::string& slotId, const AdNetworkInfo& info,
                                Success onSuccess, Failure onFailure);
    // Starts the request; it answers once, latencySeconds of real time later.
    void Load(const Request& request);
    void DestroyFetchManager(const Request& request);

    // The newest requests made (KeptRequests at most), in order, for the debugger and tests. A
    // request in flight is held by its answer too, so dropping it from here loses no answer.
    static constexpr std::size_t KeptRequests = 16;
    const std::vector<Request>& requests() const { return _requests; }

  private:
    platform::Routine AnswerProgress(Request request);

    HeaderBiddingSettings _settings;
    std::string _appId;
    bool _location = false;
    std::vector<Request> _requests;
};

}  // namespace driftwood::publisher
