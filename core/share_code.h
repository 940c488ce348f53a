// A board as a short code a player can send: URL-safe characters that open the same board.
//
// Layout of version 1, "1" + payload + check, at most 20 characters for any legal board:
//   '1'      the version mark. Every version mark is a digit, which neither the board notation
//            (it begins with H or V) nor the grid ('.', 'o', 'x' and letters) can begin with.
//   payload  a bit stream, 6 bits a character, most significant bit first, in the alphabet
//            A-Z a-z 0-9 - _ (values 0 ... 63); the last character padded with zero bits:
//              3 bits    the column of the player's car (in row 2, lying, length 2)
//              then every cell in reading order (row by row, left to right) that no piece
//              already named covers, as one of
//                0       empty
//                100     a car of 2 lying, from this cell to the right
//                101     a car of 2 standing, from this cell down
//                1100    a car of 3 lying
//                1101    a car of 3 standing
//                111     a wall (a fixed one-cell obstacle)
//   check    a Luhn mod 64 check character over all before it, which refuses every change of
//            one character for another.
// Worst case: the player's car covers 2 cells and no symbol takes more than 3 bits a cell, so
// at most 3 + 34 * 3 = 105 bits, 18 payload characters. The reading order makes the code
// canonical: the same board, whatever the order of its list, gives the same code.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/board.h"

namespace torva {

// A code that names no board, or a board that has no code; what() says which fault.
struct ShareCodeError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

inline constexpr std::size_t kMaxShareCodeLength = 32;

// The code of a legal board (FindLevelFault finds nothing); ShareCodeError otherwise.
std::string ShareCode(const Board& board);

// The board a code names: the player's car first, then the other pieces by their first cell in
// reading order, walls lying. ShareCodeError naming the fault: too long or short, a character
// outside the alphabet, an unknown version, a failed check, or a board that is not legal.
Board BoardFromShareCode(std::string_view code);

// Whether text (spaces around it aside) is meant as a code rather than the notation or the
// grid: it begins with a version mark. Says nothing about whether the code is good.
bool LooksLikeShareCode(std::string_view text);

}  // namespace torva
