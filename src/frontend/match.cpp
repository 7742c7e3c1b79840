// The match's life: load the match scene, begin, end, back to the lobby.
#include "frontend/match.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/match_reward_panel.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace driftwood::frontend {

platform::Ref<Match> Match::_instance;

void Match::Init(MatchData data, platform::SharedInt* matchCountVariable) {
    _instance = this;
    _matchCountVariable = matchCountVariable;
    Data = std::move(data);
    engine().DontDestroyOnLoad(gameObject());
    Settings = GameSettings::Load(engine().services().content);
    platform::Ref<Match> self = this;
    engine().scenes().LoadSceneAsync(names::GameScene, [self] {
        if (self && self->State == MatchState::Created) self->State = MatchState::Loaded;
    });
}

void Match::Begin() {
    if (State == MatchState::Begin || State == MatchState::End) return;
    State = MatchState::Begin;
    OnBegin.Raise();
}

void Match::End(MatchResultType result) {
    if (_leaving) return;
    _leaving = true;
    if (State != MatchState::End) {
        State = MatchState::End;
        OnEnd.Raise();
    }
    platform::Ref<Match> self = this;
    engine().scenes().LoadSceneAsync(names::LobbyScene, [self, result] {
        if (!self) return;
        if (auto* panel = self->engine().FindObjectOfType<MatchRewardPanel>(true))
            panel->Show(result);
        else
            platform::Log::Error("Missing match reward panel in the lobby");
        if (_instance == self) _instance.Reset();
        self->engine().Destroy(&self->gameObject());
    });
}

void Match::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace driftwood::frontend
