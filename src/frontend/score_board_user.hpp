// ScoreBoardUser: one side of the match scoreboard. The player's gains fly in as a "+N" text
// from where they were scored and the score then counts up; the opponent's score counts up in
// place. Every animation ends with the row.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Text;
}

namespace driftwood::frontend {

struct ScoreBoardUserData {
    std::string ID;
    std::string Name;
    int Score = 0;
    bool IsMine = false;
};

class ScoreBoardUser : public platform::Component {
  public:
    platform::Ref<platform::Text> playerNameText;
    platform::Ref<platform::Text> playerScoreText;
    ScoreBoardUserData Data;

    void Init(ScoreBoardUserData data);
    // hitPosition: a canvas point (x, y in canvas units; z unused).
    void IncrementScore(int score, glm::vec3 hitPosition);

    static constexpr float FlightSeconds = 1.5f;
    static constexpr float CountSeconds = 0.5f;

  private:
    void CountScore(int from, int to);
};

}  // namespace driftwood::frontend
