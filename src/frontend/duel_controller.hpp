// DuelController: the match play of the scene "Game" — two captains on one deck, goods coming
// aboard, deliveries scoring on the scoreboard, bumps spilling loads. It begins the match a
// moment after the scene opens (real time), starts and stops the captains, the rival and the
// goods with the match, ends the match with the scoreboard's result at time up, and as a loss
// when the player leaves early.
//
// Contract:
// - Every delivery scores once on its side: ScoreboardManager::IncrementScore(team, points, the
//   counter's point on the match canvas) and one more delivery in Match::Tally.
// - A bump: the captains within bumpReach, one pushing toward the other with at least bumpMinPush
//   of his stick (the harder push wins); with knockChance the other loses his last good, which
//   flies knockDistance onward and lies loose. Bumps are at least bumpCooldownSeconds apart.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "frontend/duel_settings.hpp"
#include "frontend/match_result_type.hpp"
#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class Camera;
class Canvas;
class CanvasGroup;
class Text;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class DuelCaptain;
class DuelGoods;
class DuelRivalController;
class Match;
class ScoreboardManager;

class DuelController : public platform::Component {
  public:
    static constexpr const char* ReadyHint = "Get ready\u2026";
    static constexpr const char* PlayHint = "Carry goods to your counter!";
    static constexpr double HintSeconds = 6.0;  // the play hint goes after this, or at the first delivery

    DuelSettings settings;
    platform::Ref<ScoreboardManager> scoreboard;
    platform::Ref<Match> match;  // the running match, set by the match scene
    platform::Ref<DuelCaptain> blue;
    platform::Ref<DuelCaptain> red;
    platform::Ref<DuelRivalController> rival;
    platform::Ref<DuelGoods> goods;
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::Canvas> canvas;  // the match canvas the score gains fly on
    platform::Ref<platform::CanvasGroup> hint;
    platform::Ref<platform::Text> hintText;
    SharedLeagueModel* leagueModel = nullptr;  // the rival's skill follows the player's cups
    // A world text template ("+n" rising over the rival's counter); empty: none.
    std::string rivalGainTemplate;

    void Start() override;
    void Update() override;

    // The leave button: the match ends at once, as a loss.
    void ButtonLeave();

    // A world point on the match canvas (canvas units), as the camera shows it.
    glm::vec3 CanvasPoint(glm::vec3 world) const;
    int bumps() const { return _bumps; }
    int knocks() const { return _knocks; }
    bool playing() const { return _playing; }

  private:
    void StartPlay();
    void StopPlay();
    void OnDelivered(Team team, int points, glm::vec3 where);
    void CheckBump();
    void ShowRivalGain(int points, glm::vec3 where);
    void FadeHint();

    bool _playing = false;
    bool _hintGone = false;
    double _bumpReadyAt = 0.0;
    int _bumps = 0;
    int _knocks = 0;
    platform::Tween _hintFade;
    platform::SubscriptionBag _listening;
};

}  // namespace driftwood::frontend
