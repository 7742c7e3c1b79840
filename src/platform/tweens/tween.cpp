// The tween handle: every call goes to a live tween or nowhere.
#include "platform/tweens/tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objects/game_object.hpp"
#include "platform/tweens/tween_core.hpp"
#include "platform/tweens/tween_runner_impl.hpp"

namespace driftwood::platform {

// Looks up the live core on every call and reads or changes its settings. An expired, ended or
// orphaned tween gives null, so setters just return the handle and queries give zero or false.
// Callbacks are stored on the core and run from there, while Kill and Complete hand the ending
// over to it.
std::shared_ptr<detail::TweenCore> Tween::Core() const {
    auto core = _core.lock();
    return core && core->Alive() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Core()) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // A sequence reads a child's length when it goes in, so its rounds must not change afterwards;
    // SetDelay keeps to the same rule.
    if (auto c = Core(); c && !c->parent) {
        // A count of -5 is stored as -1, and 0 becomes 1.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (auto c = Core(); c && !c->Started() && !c->parent) c->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (auto c = Core()) c->realtime = realtime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Core(); c && !c->Started()) c->relative = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    if (auto c = Core()) {
        if (c->runner) {
            // Re-file under the new link; the target's entry stays.
            const std::uint64_t target = c->targetKey;
            // Removes the entries under both keys, so both are filed again below. Without this the
            // old link's entry would still point to this tween.
            c->runner->Untrack(*c);
            c->targetKey = target;
            c->linkKey = TweenRunner::Impl::Key(object.Id());
            c->runner->Track(*c, c->targetKey);
            c->runner->Track(*c, c->linkKey);
        }
        c->link = Ref<Object>(&object);
    }
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (auto c = Core()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (auto c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (auto c = Core()) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (auto c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (auto c = Core()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto c = Core()) c->Kill(complete);
}

void Tween::Complete() {
    // Kill(true) would end an endless tween without the jump, so those are left running here.
    if (auto c = Core(); c && !c->Endless()) c->Kill(true);
}

void Tween::Pause() {
    if (auto c = Core()) c->paused = true;
}

void Tween::Play() {
    if (auto c = Core()) c->paused = false;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    auto c = Core();
    // A tween still waiting out its delay counts as playing.
    return c && !c->paused;
}

double Tween::Elapsed(bool includeLoops) const {
    auto c = Core();
    if (!c) return 0.0;
    const double active = c->ActiveTime();
    if (includeLoops || c->duration <= 0.0) return active;
    int done = c->CompletedLoops();
    // After two rounds of 1 s, CompletedLoops() is 2. Capped to 1, the result is 2 - 1 = 1, the
    // end of the last round, instead of 0.
    if (!c->Endless()) done = std::min(done, c->Loops() - 1);
    return std::clamp(active - c->duration * done, 0.0, c->duration);
}

double Tween::Duration(bool includeLoops) const {
    auto c = Core();
    if (!c) return 0.0;
    if (!includeLoops) return c->duration;
    if (c->Endless()) return std::numeric_limits<double>::infinity();
    return c->duration * c->Loops();
}

int Tween::CompletedLoops() const {
    auto c = Core();
    return c ? c->CompletedLoops() : 0;
}

}  // namespace driftwood::platform
