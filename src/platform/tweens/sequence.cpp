// The sequence handle.
#include "platform/tweens/sequence.hpp"

#include "platform/tweens/sequence_core.hpp"

namespace driftwood::platform {

// Passes each building call on to the timeline behind the handle and returns the handle, so calls
// can be chained. On an empty or ended handle Timeline() gives null and the call changes nothing.
// The timeline's true or false answer is dropped here, so a tween it refuses goes unnoticed.
Sequence::Sequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core) {}

std::shared_ptr<detail::SequenceCore> Sequence::Timeline() const {
    return std::static_pointer_cast<detail::SequenceCore>(Core());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = Timeline()) s->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = Timeline()) s->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
    if (auto s = Timeline()) s->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto s = Timeline()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // Takes the current end as the time, so the callback comes after everything put in so far.
    if (auto s = Timeline()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, Callback callback) {
    if (auto s = Timeline()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace driftwood::platform
