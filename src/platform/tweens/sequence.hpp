// Sequence: a tween handle that plays other tweens on one timeline. Append puts a tween at
// the current end, Join starts it with the last one put in, Insert at a given time.
// Tweens go in before the sequence starts and before they start themselves (made in the
// same frame); from then on the sequence owns them. Each takes its start value when the
// timeline reaches it, so `Append(scale to 2).Append(scale to 1)` pulses from 2 back to 1.
#pragma once
#include <memory>

#include "platform/tweens/tween.hpp"

namespace driftwood::platform {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double atSeconds, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(double atSeconds, Callback callback);

  private:
    std::shared_ptr<detail::SequenceCore> Timeline() const;
};

}  // namespace driftwood::platform
