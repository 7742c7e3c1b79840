// SequenceCore: a tween whose timeline plays other tweens at set times (sequences), and
// CallbackCore: a zero-length tween that runs one action when reached (delayed calls,
// sequence callbacks).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tweens/tween_core.hpp"

namespace driftwood::platform::detail {

class CallbackCore final : public TweenCore {
  public:
    explicit CallbackCore(std::function<void()> action) : _action(std::move(action)) {}

  protected:
    bool Apply(const TweenFrame&) override { return true; }
    void OnReachedEnd() override {
        if (_action) _action();
    }

  private:
    std::function<void()> _action;
};

class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // Takes a tween that has not started and is in no other sequence; false otherwise.
    // Endless rounds become one. Set a tween up before it goes in: its length is read now.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(_lastStart, tween); }
    void AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> action);
    bool CanTake(const TweenCore& tween) const;

    void Rewind() override;

  protected:
    bool Apply(const TweenFrame& frame) override;
    void OnFinish() override;

  private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        double start = 0.0;
        double length = 0.0;
    };
    void MoveTimeline(double to, bool fire);

    std::vector<Entry> _entries;  // by start time; equal starts keep their insertion order
    double _lastStart = 0.0;
    double _timeline = 0.0;
    int _loop = 0;
};

}  // namespace driftwood::platform::detail
