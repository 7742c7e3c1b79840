// What the front-end pilot looks at and taps.
#include "autopilot/frontend_pilot.hpp"

#include <string_view>

#include "frontend/duel_captain.hpp"
#include "frontend/duel_controller.hpp"
#include "frontend/duel_goods.hpp"
#include "frontend/frontend_names.hpp"
#include "frontend/leaderboard_panel.hpp"
#include "frontend/match.hpp"
#include "frontend/matchmaking_page.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/utf8.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::autopilot {

namespace names = frontend::names;
using platform::Engine;

namespace {

// A button a player could see and tap right now.
platform::Button* VisibleButton(const Engine& engine, const char* name) {
    platform::GameObject* o = engine.Find(name);
    if (!o) return nullptr;
    auto* button = o->GetComponent<platform::Button>();
    if (!button || !button->IsInteractable()) return nullptr;
    // Parent groups count too, so a button on a page that is still fading is not tapped.
    if (platform::CanvasGroup::EffectiveAlpha(*o) < 0.95f) return nullptr;
    return button;
}

// Checks only that the field accepts input, not how faded it is; Look pairs it with the visible
// submit button.
platform::InputField* VisibleField(const Engine& engine, const char* name) {
    platform::GameObject* o = engine.Find(name);
    if (!o) return nullptr;
    auto* field = o->GetComponent<platform::InputField>();
    return field && field->IsInteractable() ? field : nullptr;
}

// How long a player looks at a screen before acting on it (seconds).
double DwellFor(FrontendPilot::Screen screen) {
    using S = FrontendPilot::Screen;
    // The default covers screens on which Act does nothing, so they need no pause.
    switch (screen) {
        case S::Terms:
            return 1.0;
        case S::NameEntry:
            return 0.6;
        case S::Lobby:
            return 1.5;
        case S::Leaderboard:
            return 2.5;
        case S::Reward:
            return 3.0;
        case S::MatchPlaying:
            return 0.5;
        default:
            return 0.0;
    }
}

}  // namespace

bool FrontendPilot::Handles(Engine& engine) const {
    const std::string& scene = engine.scenes().ActiveScene();
    return scene == names::LoginScene || scene == names::LobbyScene || scene == names::GameScene;
}

// Reduces the scene to one Screen value. The order of the tests decides which one wins when
// several would match.
FrontendPilot::Screen FrontendPilot::Look(Engine& engine) const {
    const std::string& scene = engine.scenes().ActiveScene();
    // Tested first, because what is on screen during a load is about to be replaced.
    if (engine.scenes().LoadPending()) return Screen::Busy;
    if (scene == names::LoginScene) {
        if (VisibleButton(engine, names::AcceptTermsButton)) return Screen::Terms;
        if (VisibleField(engine, names::NameInputField) && VisibleButton(engine, names::SubmitNameButton))
            return Screen::NameEntry;
        return Screen::None;
    }
    if (scene == names::GameScene) {
        frontend::Match* match = frontend::Match::Instance();
        return match && match->State == frontend::MatchState::Begin ? Screen::MatchPlaying
                                                                    : Screen::MatchWaiting;
    }
    // Pages that can cover the lobby are tested before its play button, so a button beneath them
    // is not taken for an open lobby.
    if (VisibleButton(engine, names::RewardBackButton)) return Screen::Reward;
    if (auto* page = engine.FindObjectOfType<frontend::MatchmakingPage>(); page && page->IsSearching())
        return Screen::Matchmaking;
    // A board whose close button is not ready yet reports Busy, which holds back taps until it can
    // be closed.
    if (auto* board = engine.FindObjectOfType<frontend::LeaderboardPanel>(); board && board->IsShown())
        return VisibleButton(engine, names::LeaderboardCloseButton) ? Screen::Leaderboard : Screen::Busy;
    if (VisibleButton(engine, names::PlayButton)) return Screen::Lobby;
    return Screen::Busy;
}

// Looks, steers, then perhaps acts. Steering runs on every frame of a match, while taps and typing
// wait for the pauses.
void FrontendPilot::Step(Engine& engine) {
    const double now = engine.time().unscaledTime;
    const Screen seen = Look(engine);
    // The clock restarts only when the screen changes, so the dwell time measures one unbroken
    // stay.
    if (seen != _screen) {
        _screen = seen;
        _screenSince = now;
    }
    if (_screen == Screen::MatchPlaying)
        PlayDuel(engine, now);
    else
        ReleaseStick(engine);
    // Two waits must both be over: the pause after the last action and the dwell time of this
    // screen.
    if (now < _nextActionAt || now - _screenSince < DwellFor(_screen)) return;
    Act(engine, now);
}

// The pause is set only when the click succeeds. After a failure the caller's counters stay put
// and the next frame may try again.
bool FrontendPilot::Tap(Engine& engine, const char* buttonName, double now, double pause) {
    platform::Button* button = VisibleButton(engine, buttonName);
    if (!button || !button->Click()) return false;
    _nextActionAt = now + pause;
    return true;
}

// Does one small step per call: focus, erase one character, type one character, or submit. The
// field's text is the only record of progress, so a text changed from outside is simply corrected.
void FrontendPilot::TypeName(Engine& engine, double now) {
    platform::InputField* field = VisibleField(engine, names::NameInputField);
    if (!field) return;
    // Set before any of the steps, which spaces keystrokes 0.12 seconds apart; a successful submit
    // replaces it with a full second.
    _nextActionAt = now + 0.12;
    if (!field->isFocused()) {
        field->Focus();  // the tap on the field
        return;
    }
    const std::string_view target = TypedName;
    const std::string& text = field->text();
    if (text == target) {
        field->Unfocus();  // done typing: the keyboard goes away
        Tap(engine, names::SubmitNameButton, now, 1.0);
        return;
    }
    // Anything that is not a beginning of the wanted name is erased from the end. "Cap7" becomes
    // "Cap", which fits, and the next call adds "t".
    if (text.size() > target.size() || target.substr(0, text.size()) != text) {
        field->ProcessTyping({}, true, false);  // backspace over the suggested name
        return;
    }
    // Decoding gives whole characters, so a name with multi-byte letters would not be typed in
    // broken halves.
    const auto remaining = platform::Utf8Decode(target.substr(text.size()));
    std::string next;
    if (!remaining.empty()) platform::Utf8Append(next, remaining.front());
    field->ProcessTyping(next, false, false);
}

void FrontendPilot::Act(Engine& engine, double now) {
    switch (_screen) {
        case Screen::Terms:
            Tap(engine, names::AcceptTermsButton, now, 0.8);
            break;
        case Screen::NameEntry:
            TypeName(engine, now);
            break;
        case Screen::Lobby:
            // The first lobby action is to open the leaderboard; play follows once it has been
            // viewed. Starting a match clears the flag, so the next lobby visit begins with the
            // board again.
            if (!_viewedBoard) {
                if (Tap(engine, names::LeaderboardButton, now, 0.8)) _viewedBoard = true;
            } else if (Tap(engine, names::PlayButton, now, 1.0)) {
                _viewedBoard = false;
                ++_matchesStarted;
            }
            break;
        case Screen::Leaderboard:
            // Also marks a board this pilot did not open as viewed, so the lobby does not bring it
            // straight back.
            if (Tap(engine, names::LeaderboardCloseButton, now, 0.8)) _viewedBoard = true;
            break;
        case Screen::Reward: {
            // Every other result goes straight into the next match; the others visit the board.
            const bool again = _rewardsSeen % 2 == 1;
            // Results alternate: the first goes back to the lobby, the second plays again, the
            // third goes back. The counter moves only on a successful tap, so a retry keeps the
            // same choice.
            if (Tap(engine, again ? names::RewardAgainButton : names::RewardBackButton, now, 1.0)) {
                ++_rewardsSeen;
                if (again) {
                    // This path skips the lobby, so the flag is cleared here as the play button
                    // does there.
                    _viewedBoard = false;
                    ++_matchesStarted;
                }
            }
            break;
        }
        case Screen::MatchPlaying:
            // On the test controls: a thumb tapping away, a little faster on its own side.
            if (VisibleButton(engine, names::BlueScoreButton))
                Tap(engine, _random.Chance(0.6f) ? names::BlueScoreButton : names::RedScoreButton, now,
                    0.3 + 0.3 * _random.Value());
            break;
        default:
            break;
    }
}

// Centres the stick once, and only if this pilot was steering, so a stick set by someone else is
// left alone on other screens.
void FrontendPilot::ReleaseStick(Engine& engine) {
    if (!_steering) return;
    _steering = false;
    engine.input().steer = glm::vec2(0.0f);
}

// Choosing a target and steering are separate: the aim changes at most four times a second, but
// the direction is worked out from the current position each frame.
void FrontendPilot::PlayDuel(Engine& engine, double now) {
    auto* duel = engine.FindObjectOfType<frontend::DuelController>();
    frontend::DuelCaptain* me = duel ? duel->blue.Get() : nullptr;
    if (!me || !duel->playing()) {
        ReleaseStick(engine);
        return;
    }
    const glm::vec3 at = me->Position();
    if (now >= _nextDuelThought) {
        _nextDuelThought = now + kDuelThinkSeconds;
        const auto loose = duel->goods ? duel->goods->Loose() : std::vector<stacks::StackItem*>{};
        const int carried = me->Carried();
        // Head for the counter with a full bag, with three goods, or with fewer when nothing is
        // left lying about. An empty-handed captain falls through to the other cases.
        if (carried > 0 && (me->BagFull() || carried >= kDuelLoad || loose.empty())) {
            _duelTarget = me->CounterPosition();
        } else if (_duelItem && _duelItem->data->collectableFromGround) {
            _duelTarget = _duelItem->transform().Position();  // still lying there: keep going
        } else if (!loose.empty()) {
            // Mostly the nearest good; a new player's eye now and then settles on another one.
            stacks::StackItem* pick = loose[_random.Below(loose.size())];
            // The random pick made above stands in about 15 of 100 choices; otherwise the search
            // below replaces it with the nearest good.
            if (!_random.Chance(kDuelLapse)) {
                float best = 1e9f;
                for (stacks::StackItem* item : loose) {
                    const glm::vec3 d = item->transform().Position() - at;
                    // Squared distances are enough for finding the smallest: offsets of 3 and 4
                    // give 25, with no root needed.
                    if (const float distance = d.x * d.x + d.z * d.z; distance < best) {
                        best = distance;
                        pick = item;
                    }
                }
            }
            // Remembering the good keeps later thoughts on it while it can still be collected,
            // instead of switching between two at similar distances.
            _duelItem = pick;
            _duelTarget = pick->transform().Position();
        } else {
            _duelTarget = {0.0f, 0.0f, 0.0f};  // the middle, where the next goods land
        }
    }
    glm::vec2 d{_duelTarget.x - at.x, _duelTarget.z - at.z};
    // Below 0.15 units the stick is centred, which also avoids dividing by zero; farther out it is
    // at full tilt.
    const float length = glm::length(d);
    // Set even when the stick ends up centred, so that ReleaseStick knows this pilot holds it.
    _steering = true;
    // The stick's y is forward, along the deck's z.
    engine.input().steer = length < 0.15f ? glm::vec2(0.0f) : d / length;
}

}  // namespace driftwood::autopilot
