// Raft dressing: plank boards with their joints, log rails along the edges, barrels, rope coils
// and a mast with a pennant, placed where no building slot and no walking route reaches. Shapes
// only: nothing here collides or changes play.
#pragma once

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::scenes {

// `raft`: the raft's root; `width` and `length`: the deck's size (x, z) in metres.
void DressRaft(platform::GameObject& raft, float width, float length);

}  // namespace driftwood::scenes
