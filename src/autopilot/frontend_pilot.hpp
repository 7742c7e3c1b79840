// FrontendPilot: plays the 1v1 front-end screens like a player: accepts the terms, types and
// submits a name, starts matches, plays the duel with the stick (fetches the goods nearest to
// it, carries a few home to its counter), looks at the reward and the leaderboard, and plays
// again — only through buttons, typed text and the stick, with a person's pauses between taps.
// On the test controls it taps the score buttons instead.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "autopilot/auto_pilot.hpp"
#include "platform/objects/ref.hpp"
#include "platform/services/random.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::autopilot {

class FrontendPilot : public FlowPilot {
  public:
    static constexpr const char* TypedName = "Captain Auto";

    bool Handles(platform::Engine& engine) const override;
    void Step(platform::Engine& engine) override;

    enum class Screen {
        None,
        Terms,
        NameEntry,
        Lobby,
        Leaderboard,
        Matchmaking,
        Reward,
        Busy,
        MatchWaiting,
        MatchPlaying
    };
    Screen screen() const { return _screen; }

  private:
    Screen Look(platform::Engine& engine) const;
    void Act(platform::Engine& engine, double now);
    void TypeName(platform::Engine& engine, double now);
    bool Tap(platform::Engine& engine, const char* buttonName, double now, double pause);
    // One frame of the duel: a new aim every kDuelThinkSeconds, the stick toward it every frame.
    void PlayDuel(platform::Engine& engine, double now);
    void ReleaseStick(platform::Engine& engine);

    static constexpr double kDuelThinkSeconds = 0.25;
    static constexpr int kDuelLoad = 3;         // goods it carries before heading home
    static constexpr float kDuelLapse = 0.15f;  // how often a thought goes for a good other than the nearest

    Screen _screen = Screen::None;
    double _screenSince = 0.0;
    double _nextActionAt = 0.0;
    bool _viewedBoard = false;
    int _matchesStarted = 0;
    int _rewardsSeen = 0;
    platform::Random _random{20240611};
    bool _steering = false;
    double _nextDuelThought = 0.0;
    glm::vec3 _duelTarget{0.0f};
    platform::Ref<stacks::StackItem> _duelItem;
};

}  // namespace driftwood::autopilot
