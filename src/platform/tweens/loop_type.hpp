// LoopType: how a looping tween starts its next round.
#pragma once

namespace driftwood::platform {

enum class LoopType {
    Restart,      // each round runs from the start value to the end value again
    Yoyo,         // rounds alternate forward and backward
    Incremental,  // each round starts where the last ended and moves by the same amount again
};

}  // namespace driftwood::platform
