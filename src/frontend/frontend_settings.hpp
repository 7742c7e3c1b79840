// FrontendSettings: the publisher's links and the name pool of the 1v1 screens
// (content/frontend.json).
#pragma once
#include <string>
#include <vector>

namespace driftwood::platform {
class Content;
}

namespace driftwood::frontend {

struct FrontendSettings {
    static constexpr const char* File = "frontend";

    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::string communityUrl;
    // One name per entry; an empty entry is a name too (it shows as an empty row).
    std::vector<std::string> userNames;

    // Missing values are reported by the content loader and stay empty.
    static FrontendSettings Load(platform::Content* content);
    // The pool as the text resource holds it: one name per line.
    std::string UserNamesText() const;
};

}  // namespace driftwood::frontend
