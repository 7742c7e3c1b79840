// Reading the front-end's designer values.
#include "frontend/frontend_settings.hpp"

#include "platform/content/content.hpp"

namespace driftwood::frontend {

// Reads the links and name pool for the front-end screens, and joins the pool into a single text
// on request.
FrontendSettings FrontendSettings::Load(platform::Content* content) {
    FrontendSettings s;
    if (!content || !content->RequireFile(File)) return s;
    s.termsOfServiceUrl = content->RequireString(File, "links.termsOfService");
    s.privacyPolicyUrl = content->RequireString(File, "links.privacyPolicy");
    s.communityUrl = content->RequireString(File, "links.community");
    s.userNames = content->Require<std::vector<std::string>>(File, "usernames");
    // A short pool is only reported; the names it has are kept.
    if (s.userNames.size() < 3)
        content->Error(File, "usernames", "the leaderboard and matchmaking need at least 3 names");
    return s;
}

std::string FrontendSettings::UserNamesText() const {
    std::string text;
    for (std::size_t i = 0; i < userNames.size(); ++i) {
        // The separator goes before each name but the first, because a trailing newline would read
        // back as one more, empty name.
        if (i > 0) text += '\n';
        text += userNames[i];
    }
    return text;
}

}  // namespace driftwood::frontend
