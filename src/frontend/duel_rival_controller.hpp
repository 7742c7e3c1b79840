// DuelRivalController: the rival captain's steering. It plays through the same contract as the
// player's stick — a direction of length 0..1 each frame, never a jump — and thinks like a person
// of the player's league: every reaction time it looks at the deck and picks a good to fetch, a
// load worth carrying home, now and then the player to bump; a weak rival is slower, aims worse,
// carries less and gets distracted.
//
// Contract:
// - SetSkill (0..1) fixes its traits from the settings; call it before the match begins.
// - Its targets are always on the deck, and it always has one while listening: it never idles.
#pragma once
#include <glm/glm.hpp>

#include "characters/i_input.hpp"
#include "frontend/duel_settings.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::frontend {

class DuelCaptain;
class DuelGoods;

class DuelRivalController : public platform::Component, public characters::IInput {
  public:
    enum class Goal { None, Fetch, Deliver, Bump, Roam };

    platform::Ref<DuelCaptain> self;
    platform::Ref<DuelCaptain> opponent;
    platform::Ref<DuelGoods> goods;
    DuelSettings settings;

    void SetSkill(float skill);
    float skill() const { return _skill; }

    glm::vec3 Direction() const override { return _direction; }
    void SetDirection(glm::vec3 direction) override;
    void ClearDirection() override { _direction = glm::vec3(0.0f); }
    void StartListen() override;
    void StopListen() override;
    bool IsListening() const { return _listening; }

    Goal goal() const { return _goal; }
    glm::vec3 target() const { return _target; }

    void Update() override;

  private:
    void Think();
    void Steer();
    glm::vec3 Aimed(glm::vec3 point);
    glm::vec3 RoamPoint();

    float _skill = 0.5f;
    float _speed = 0.85f;
    float _reaction = 0.35f;
    float _aimError = 0.4f;
    int _loadTarget = 3;
    float _bumpChance = 0.2f;
    float _distractChance = 0.2f;

    bool _listening = false;
    glm::vec3 _direction{0.0f};
    Goal _goal = Goal::None;
    glm::vec3 _target{0.0f};
    double _nextThinkAt = 0.0;
    int _carriedSeen = 0;
    double _chaseUntil = 0.0;
    double _nextChaseAt = 0.0;
    // Getting unstuck: the best distance to the target and when it last improved.
    float _bestDistance = 1e9f;
    double _improvedAt = 0.0;
};

}  // namespace driftwood::frontend
