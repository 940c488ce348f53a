// The text forms of a board that tools, tests and the level generator share:
// the notation "H 2 0 2, V 0 2 3, ..." (orientation, row, column, length; block 0 first) and
// the 36-character row-major grid ('.' or 'o' empty, 'x' a fixed obstacle, 'A' the player's
// car, any other letter one car).
#pragma once

#include <string>
#include <string_view>

#include "core/board.h"

namespace torva {

// Both parsers raise std::invalid_argument naming the fault; neither checks the geometry
// (see FindLevelFault).
Board ParseBoardNotation(std::string_view text);
Board ParseBoardGrid(std::string_view text);
// Either form, told apart by the separators of the notation.
Board ParseBoard(std::string_view text);

std::string ToBoardNotation(const Board& board);
// The 36-character grid; block 0 is 'A', the others 'B', 'C', ... and obstacles 'x'.
// Needs a board inside the grid.
std::string ToBoardGrid(const Board& board);

}  // namespace torva
