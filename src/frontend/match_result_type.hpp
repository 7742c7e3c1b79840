// A finished match from the player's side, and the two sides of the scoreboard.
#pragma once

namespace driftwood::frontend {

enum class MatchResultType { Draw = 0, Win = 1, Lose = 2 };

enum class Team { Blue = 0, Red = 1 };  // Blue is the player

}  // namespace driftwood::frontend
