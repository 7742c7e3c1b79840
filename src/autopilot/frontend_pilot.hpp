// FrontendPilot: plays the 1v1 front-end screens like a player: accepts the terms, types and
// submits a name, starts matches, taps the score buttons until the time runs out, looks at the
// reward and the leaderboard, and plays again — only through buttons and typed text, with a
// person's pauses between taps.
#pragma once
#include <string>

#include "autopilot/auto_pilot.hpp"
#include "platform/services/random.hpp"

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
    int matchesStarted() const { return _matchesStarted; }

  private:
    Screen Look(platform::Engine& engine) const;
    void Act(platform::Engine& engine, double now);
    void TypeName(platform::Engine& engine, double now);
    bool Tap(platform::Engine& engine, const char* buttonName, double now, double pause);

    Screen _screen = Screen::None;
    double _screenSince = 0.0;
    double _nextActionAt = 0.0;
    bool _viewedBoard = false;
    int _matchesStarted = 0;
    int _rewardsSeen = 0;
    platform::Random _random{20240611};
};

}  // namespace driftwood::autopilot
