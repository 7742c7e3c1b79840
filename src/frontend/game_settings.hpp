// GameSettings: the match's designer values (content/frontend.json, "gameSettings").
#pragma once

namespace driftwood::platform {
class Content;
}

namespace driftwood::frontend {

struct GameSettings {
    float playerSpeed = 2.5f;
    float rotateLerpFactor = 10.0f;
    int MatchTime = 60;  // seconds of a match

    // Reads the designer's values; without content (some tests) the defaults above stay.
    static GameSettings Load(platform::Content* content);
};

}  // namespace driftwood::frontend
