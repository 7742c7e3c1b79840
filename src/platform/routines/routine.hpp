// Routine: a C++20 coroutine that waits across frames. Awaitables: Wait (game time),
// WaitRealtime, NextFrame, Until(predicate), and another Routine (run to its end).
// Routines only run under a RoutineRunner (Component::StartRoutine).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/routines/coroutine.hpp"
#include "platform/routines/routine_frames.hpp"

namespace driftwood::platform {

class RoutineRunner;
class Object;

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

// Shared by a routine and every routine it awaits: the chain resumes at `leaf`.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    const Object* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double waitStart = 0.0;
    double waitSeconds = 0.0;
    std::uint64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        // Frames come from the routine free lists: a resume that starts or awaits a routine
        // takes a frame used before.
        static void* operator new(std::size_t size) { return routine_detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_detail::FreeFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

    // co_await child: the child starts at once and the parent goes on in the frame it ends.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        _h.promise().continuation = parent;
        _h.promise().state = parent.promise().state;
        _h.promise().state->leaf = _h;
        return _h;
    }
    void await_resume() const noexcept {}

  private:
    Handle _h;
};

// A started routine; empty once it ended or was stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { _state.reset(); }
    std::shared_ptr<RoutineState> State() const { return _state.lock(); }

  private:
    std::weak_ptr<RoutineState> _state;
};

namespace routine_detail {
void BeginTimedWait(RoutineState& s, double seconds, bool realtime);
void BeginFrameWait(RoutineState& s);
}  // namespace routine_detail

struct WaitAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }  // never resumes in the frame it began
    void await_suspend(Routine::Handle h) {
        auto& s = *h.promise().state;
        s.leaf = h;
        routine_detail::BeginTimedWait(s, seconds, realtime);
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& s = *h.promise().state;
        s.leaf = h;
        routine_detail::BeginFrameWait(s);
    }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        auto& s = *h.promise().state;
        s.leaf = h;
        s.kind = WaitKind::Until;
        s.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) {
    return {seconds, false};
}
inline WaitAwaiter WaitRealtime(double seconds) {
    return {seconds, true};
}
inline NextFrameAwaiter NextFrame() {
    return {};
}
// GCC 12 destroys a lambda written inside a co_await expression twice. Harmless when the
// closure is trivially destructible, so predicates may capture only pointers, Refs, numbers
// and `this`: keep owning state (strings, shared_ptrs) in the routine's own locals.
template <class Predicate>
UntilAwaiter Until(Predicate&& predicate) {
    static_assert(
        std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
        "Until: capture only pointers, Refs, numbers or this (GCC destroys co_await temporaries twice)");
    return {std::function<bool()>(std::forward<Predicate>(predicate))};
}
// Waits for a routine started elsewhere to end (or be stopped).
inline UntilAwaiter WaitFor(RoutineHandle other) {
    return {[other] { return !other.IsRunning(); }};
}

}  // namespace driftwood::platform
