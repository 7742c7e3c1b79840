// The duel's play: begin and end, scoring, bumps.
#include "frontend/duel_controller.hpp"

#include <cmath>

#include "characters/i_input.hpp"
#include "frontend/duel_captain.hpp"
#include "frontend/duel_goods.hpp"
#include "frontend/duel_rival_controller.hpp"
#include "frontend/match.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::frontend {

// Runs a duel as a chain of signals: a delayed call begins the match, the match's begin signal
// starts the captains, their steering and the goods, and the scoreboard's time-up signal ends the
// match, whose end signal stops them again. The _playing flag set by those two handlers gates both
// the deliveries and the per-frame bump check. A delivery feeds the match tally, the scoreboard
// and a visible gain, while a bump may take a good off a captain's back and pass it to the loose
// goods.
void DuelController::Start() {
    if (rival) {
        const int cups = leagueModel ? leagueModel->Value().cups : 0;
        rival->SetSkill(settings.RivalSkill(cups, engine().random()));
    }
    if (hintText) hintText->text = ReadyHint;
    // Tied to this scene: a begin still pending when the scene goes is dropped with it.
    platform::Tweens::DelayedCall(
        engine(), settings.beginDelaySeconds,
        [running = match] {
            // The Ref is looked up when the delay ends, so a match gone by then is simply not
            // begun.
            if (Match* m = running.Get()) m->Begin();
        },
        true)
        .SetLink(gameObject());

    if (!match || !scoreboard) {
        platform::Log::Error("The duel needs a running match and its scoreboard");
        return;
    }
    _listening += scoreboard->OnTimeUp.Connect([this] {
        // With no scoreboard left to ask, the match ends as a draw.
        if (Match* m = match.Get()) m->End(scoreboard ? scoreboard->GetResult() : MatchResultType::Draw);
    });
    _listening += match->OnBegin.Connect([this] { StartPlay(); });
    _listening += match->OnEnd.Connect([this] { StopPlay(); });
    if (blue)
        _listening += blue->OnDelivered.Connect(
            [this](int points, glm::vec3 where) { OnDelivered(Team::Blue, points, where); });
    if (red)
        _listening += red->OnDelivered.Connect(
            [this](int points, glm::vec3 where) { OnDelivered(Team::Red, points, where); });
}

void DuelController::StartPlay() {
    _playing = true;
    for (DuelCaptain* captain : {blue.Get(), red.Get()}) {
        if (!captain) continue;
        captain->SetPlaying(true);
        if (characters::IInput* input = captain->Input()) input->StartListen();
    }
    if (goods) goods->StartArrivals();
    if (hintText) hintText->text = PlayHint;
    platform::Ref<DuelController> self = this;
    // Fires 6 s after play starts; FadeHint ignores it if blue's first delivery came earlier.
    platform::Tweens::DelayedCall(engine(), HintSeconds, [self] {
        if (self) self->FadeHint();
    }).SetLink(gameObject());
}

void DuelController::StopPlay() {
    _playing = false;
    for (DuelCaptain* captain : {blue.Get(), red.Get()}) {
        if (!captain) continue;
        captain->SetPlaying(false);
        if (characters::IInput* input = captain->Input()) input->StopListen();
    }
    if (goods) goods->StopArrivals();
}

void DuelController::ButtonLeave() {
    // Play is not stopped here but by StopPlay, through the match's end signal.
    if (Match* m = match.Get()) m->End(MatchResultType::Lose);
}

void DuelController::FadeHint() {
    if (_hintGone) return;
    // Set before the fade starts, so the timer and later deliveries cannot start a second one.
    _hintGone = true;
    platform::CanvasGroup* group = hint.Get();
    if (!group) return;
    _hintFade = platform::Tweens::To<float>(
        *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.3f);
}

glm::vec3 DuelController::CanvasPoint(glm::vec3 world) const {
    const platform::Camera* cam = camera.Get();
    const glm::vec2 screen = engine().input().screenSize;
    if (!cam) return {screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    const glm::vec2 px = cam->WorldToScreenPoint(world, screen).value_or(screen * 0.5f);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels become canvas units: at a scale of 2, pixel 960 lands at 480.
    return {px.x / scale, px.y / scale, 0.0f};
}

void DuelController::OnDelivered(Team team, int points, glm::vec3 where) {
    // A load landing after play has stopped changes neither the tally nor the score.
    if (!_playing) return;
    if (Match* m = match.Get())
        (team == Team::Blue ? m->Tally.playerDeliveries : m->Tally.rivalDeliveries) += 1;
    // The number rises from just above the counter, where the goods went.
    const glm::vec3 above = where + glm::vec3(0.0f, 1.2f, 0.0f);
    if (scoreboard) scoreboard->IncrementScore(team, points, CanvasPoint(above));
    if (team == Team::Blue)
        FadeHint();  // the rising number must not cover it
    else
        ShowRivalGain(points, above);
}

void DuelController::ShowRivalGain(int points, glm::vec3 where) {
    if (rivalGainTemplate.empty()) return;
    platform::GameObject* gain = engine().Instantiate(rivalGainTemplate, &transform());
    if (!gain) return;
    gain->transform().SetPosition(where);
    if (auto* text = gain->GetComponentInChildren<platform::Text>()) {
        text->text = "+" + std::to_string(points);
        platform::Text* t = text;
        platform::Tweens::To<glm::vec4>(
            *t, [t] { return t->color; }, [t](glm::vec4 c) { t->color = c; },
            glm::vec4(t->color.r, t->color.g, t->color.b, 0.0f), 1.0f)
            .SetEase(platform::Ease::InCubic);
    }
    platform::Tweens::MoveY(gain->transform(), where.y + 1.0f, 1.0f).SetEase(platform::Ease::OutCubic);
    // Kept slightly longer than the 1 s rise and fade, so both can finish first.
    engine().Destroy(gain, 1.05);
}

void DuelController::Update() {
    if (_playing) CheckBump();
}

void DuelController::CheckBump() {
    DuelCaptain* a = blue.Get();
    DuelCaptain* b = red.Get();
    if (!a || !b || engine().time().time < _bumpReadyAt) return;
    glm::vec3 d = b->Position() - a->Position();
    // Height is dropped, so only the ground distance counts as reach.
    d.y = 0.0f;
    const float distance = std::sqrt(d.x * d.x + d.z * d.z);
    // The lower bound keeps the division below away from a near-zero distance, where no direction
    // exists.
    if (distance > settings.bumpReach || distance < 1e-4f) return;
    const glm::vec3 n = d / distance;  // from blue toward red
    characters::IInput* ia = a->Input();
    characters::IInput* ib = b->Input();
    // Each push is measured toward the other captain. With blue at x 0 and red at x 1, blue
    // steering +x at 0.8 gives pushA 0.8, and red steering +x at 0.3 gives pushB -0.3, so red is
    // the victim and his good flies toward +x.
    const float pushA = ia ? glm::dot(ia->Direction(), n) : 0.0f;
    const float pushB = ib ? glm::dot(ib->Direction(), -n) : 0.0f;
    if (std::max(pushA, pushB) < settings.bumpMinPush) return;
    // The cooldown starts before the chance roll, so a bump that knocks nothing loose is still
    // counted and still delays the next one.
    _bumpReadyAt = engine().time().time + settings.bumpCooldownSeconds;
    ++_bumps;
    // Equal pushes go to blue, which makes red the victim.
    DuelCaptain& victim = pushA >= pushB ? *b : *a;
    const glm::vec3 away = pushA >= pushB ? n : -n;
    if (!engine().random().Chance(settings.knockChance)) return;
    stacks::StackItem* item = victim.KnockOff();
    if (!item || !goods) return;
    ++_knocks;
    goods->Drop(*item, victim.Position() + away * settings.knockDistance);
}

}  // namespace driftwood::frontend
