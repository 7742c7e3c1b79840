// Routine scheduling. A routine stopped while it runs is torn down once it suspends.
#include "platform/routines/routine_runner.hpp"

#include <algorithm>
#include <exception>

#include "platform/log/log.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {

namespace {
// Accumulated frame steps are not exact; a wait of 1 s must end on frame 60 at 60 Hz.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

namespace routine_detail {
void BeginTimedWait(RoutineState& s, double seconds, bool realtime) {
    const Time& t = s.runner->time();
    s.kind = realtime ? WaitKind::RealTime : WaitKind::GameTime;
    s.waitSeconds = seconds;
    s.waitStart = realtime ? t.unscaledTime : t.time;
    s.waitFrame = t.frameCount;
    s.predicate = nullptr;
}
void BeginFrameWait(RoutineState& s) {
    s.kind = WaitKind::NextFrame;
    s.waitFrame = s.runner->time().frameCount;
    s.predicate = nullptr;
}
}  // namespace routine_detail

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, const Object* owner) {
    if (!routine.Valid()) return {};
    auto state = std::allocate_shared<RoutineState>(routine_detail::FrameAllocator<RoutineState>());
    auto h = routine.Release();
    h.promise().state = state.get();
    state->runner = this;
    state->owner = owner;
    state->root = h;
    state->leaf = h;
    _routines.push_back(state);
    if (owner) _byOwner[owner].push_back(state.get());
    RoutineHandle handle(state);
    Resume(*state);
    return handle;
}

void RoutineRunner::Resume(RoutineState& s) {
    s.kind = WaitKind::None;
    s.running = true;
    try {
        s.leaf.resume();
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
        s.done = true;
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
        s.done = true;
    }
    s.running = false;
    if (s.done || s.stopped) Finish(s);
}

void RoutineRunner::Finish(RoutineState& s) {
    if (s.root) {
        auto root = std::exchange(s.root, {});
        s.leaf = {};
        s.predicate = nullptr;
        root.destroy();  // destroys awaited child routines with it
    }
    if (!s.done) s.stopped = true;
    _ended = true;
}

bool RoutineRunner::IsReady(const RoutineState& s) const {
    switch (s.kind) {
        case WaitKind::GameTime:
            return _time.frameCount > s.waitFrame && _time.time - s.waitStart + kTimeEpsilon >= s.waitSeconds;
        case WaitKind::RealTime:
            return _time.frameCount > s.waitFrame &&
                   _time.unscaledTime - s.waitStart + kTimeEpsilon >= s.waitSeconds;
        case WaitKind::NextFrame:
            return _time.frameCount > s.waitFrame;
        case WaitKind::Until:
            return s.predicate && s.predicate();
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineRunner::Step() {
    ++_stepping;
    // Routines started during this step already ran up to their first wait.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Nothing leaves the list while stepping, so the waiting ones are read in place: only
        // one that resumes takes a counted handle (an atomic count per routine per frame adds up).
        const RoutineState& waiting = *_routines[i];
        if (waiting.done || waiting.stopped || !waiting.root || !IsReady(waiting)) continue;
        auto state = _routines[i];
        Resume(*state);
    }
    --_stepping;
    Compact();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto s = handle.State();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    if (!s->running) Finish(*s);
}

void RoutineRunner::StopAllOwnedBy(const Object* owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    // Index loop: a routine torn down here may start another one for the same owner.
    auto& owned = it->second;
    ++_stepping;  // keeps the lists as they are until the loop is over
    for (std::size_t i = 0; i < owned.size(); ++i) {
        RoutineState* s = owned[i];
        if (s->done || s->stopped) continue;
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
    --_stepping;  // the ended ones are dropped at the end of the next step
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->done || s->stopped) continue;
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
    Compact();
}

void RoutineRunner::Compact() {
    if (_stepping || !_ended) return;
    _ended = false;
    std::erase_if(_routines, [this](const auto& s) {
        if (s->root || s->running) return false;
        if (auto it = _byOwner.find(s->owner); it != _byOwner.end()) {
            std::erase(it->second, s.get());
            if (it->second.empty()) _byOwner.erase(it);
        }
        return true;
    });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return s->root && !s->done; }));
}

}  // namespace driftwood::platform
