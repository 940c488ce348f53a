// Checks that a board from outside (a tool's input, a level file) is one the game can play.
#pragma once

#include <optional>
#include <string>

#include "core/board.h"

namespace torva {

enum class ExitRule { Forbidden, Allowed };

// The row of the exit. The game's boards keep the player's car there: the exit mark, every
// solver and the level generator count on it.
inline constexpr int kExitRow = 2;

// The first geometric fault: a length outside 1 ... 3, an unknown orientation, a block off the
// grid (block 0 may stand on the exit past the right edge when the rule allows it), two blocks
// sharing a cell. None when the board is sound.
std::optional<std::string> FindPlacementFault(const Board& board, ExitRule exit);

// FindPlacementFault plus the level rules: there is a player's car, horizontal, of length 2,
// in the exit row, and not on the exit.
std::optional<std::string> FindLevelFault(const Board& board);

}  // namespace torva
