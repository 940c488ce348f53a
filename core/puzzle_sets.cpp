// The puzzles built into the program, in the board notation.
#include <string_view>

#include "core/board_notation.h"
#include "core/puzzle.h"

namespace torva {

namespace {

// Keeps three sets of built-in boards as text and turns them into boards on demand. Yield is a
// coroutine over one set: each step of the caller's walk parses one text and hands over its board,
// so a walk that stops early leaves the rest unparsed. The three public functions only choose the
// set. Puzzle::BOARD is instead parsed once, during static initialization. A text lists its pieces
// as orientation, row, column and length, a horizontal car in row 2 first.
constexpr std::string_view kEasy[] = {
    "H 2 0 2, V 0 2 3, V 0 3 3, V 1 4 2, V 3 4 2, V 3 1 2, H 0 4 2, H 4 2 2",
    "H 2 0 2, H 0 0 3, V 1 2 3, V 3 0 2, H 5 0 3, V 0 5 3, H 3 3 2, V 4 4 2",
    "H 2 0 2, V 0 0 2, V 0 1 2, H 0 2 2, H 0 4 2, H 1 4 2, H 3 0 3, H 5 0 2, H 5 2 2, V 4 4 2, "
    "V 4 5 2, V 2 4 2, V 2 5 2, V 2 3 3",
    "H 2 1 2, V 1 3 3, V 1 4 3, H 3 0 2, V 3 2 2, V 4 1 2, H 5 2 2",
    "H 2 2 2, V 0 1 3, V 0 4 3, H 5 0 3, V 3 2 2, V 4 3 2, H 3 3 2, V 1 5 2, V 3 5 2",
    "H 2 0 2, V 0 0 2, V 0 1 2, H 0 2 2, H 0 4 2, H 1 4 2, H 3 0 3, H 5 0 2, H 5 2 2, V 4 4 2, "
    "V 4 5 2, V 2 4 2, V 2 5 2, V 2 3 3",
    "H 2 0 2, V 0 3 3, V 1 2 2, V 1 5 2, V 3 5 2, V 4 1 2, H 4 2 2, H 5 2 2, H 5 4 2",
    "H 2 0 2, V 0 0 2, H 0 1 2, H 0 3 2, V 1 4 3, V 1 5 2, H 3 0 3, V 4 2 2, H 5 3 3",
    "H 2 1 2, V 0 4 3, H 5 2 3, V 2 0 2, H 3 4 2, V 4 0 2, H 0 0 2, V 4 1 2, V 0 3 2, V 2 3 2, "
    "H 4 2 2",
    "H 2 1 2, V 1 3 3, V 1 4 3, V 3 2 2, V 4 1 2, H 3 0 2, H 5 2 2",
    "H 2 0 2, V 0 3 3, V 1 2 2, V 1 5 2, V 3 5 2, V 4 1 2, H 4 2 2, H 5 2 2, H 5 4 2",
    "H 2 2 2, V 1 4 3, V 0 1 3, V 3 3 2, V 1 5 2, H 5 1 3, H 3 0 2, H 1 2 2, H 4 4 2",
    "H 2 1 2, V 1 3 3, V 3 2 2, V 4 1 2, V 2 4 2, H 0 1 2, H 0 3 2, H 4 3 2, H 5 2 2, H 5 4 2",
    "H 2 0 2, V 0 2 3, V 0 5 3, V 0 3 2, V 0 4 2, V 2 3 2, V 3 1 2, H 0 0 2, H 4 2 2",
};

// A long text is split into two literals with no comma between them, which the language joins into
// one entry; a comma there would make two boards of it.
constexpr std::string_view kMedium[] = {
    "H 2 3 2, H 0 0 3, V 0 5 3, V 1 2 2, H 3 0 3, V 3 3 3, V 4 2 2, H 5 4 2",
    "H 2 0 2, V 0 1 2, V 1 2 2, V 0 5 2, V 3 0 2, V 2 4 2, V 2 5 2, V 4 2 2, V 4 3 2, H 0 2 3, "
    "H 3 1 3, H 4 4 2, H 5 4 2",
    "H 2 0 2, V 3 1 3, V 0 0 2, V 3 0 2, V 1 2 2, V 0 4 2, V 0 5 2, V 2 4 2, V 4 3 2, H 0 1 3, "
    "H 3 2 2, H 5 4 2",
};

constexpr std::string_view kHard[] = {
    "H 2 1 2, V 0 0 3, V 2 5 3, V 0 2 2, V 1 3 2, H 0 3 3, H 3 0 2, H 4 0 2, H 5 0 2, H 3 2 2, "
    "H 4 2 2",
    "H 2 3 2, V 0 0 3, V 0 3 2, H 0 4 2, V 1 2 2, V 1 5 3, H 3 0 2, H 3 2 2, V 4 1 2, V 4 2 2, "
    "V 4 3 2, H 5 4 2",
    "H 2 0 2, V 0 0 2, V 0 3 2, H 0 4 2, H 1 1 2, V 1 4 3, V 2 3 2, H 3 0 3, V 3 5 2, V 4 2 2, "
    "H 4 3 2, H 5 0 2",
};

// The coroutine keeps the reference, not a copy of the set, so the array must outlive the walk, as
// these static ones do.
template <std::size_t N>
Sequence<Board> Yield(const std::string_view (&set)[N]) {
  // Each board is built as the walk reaches it, on a new array.
  for (std::string_view text : set) co_yield ParseBoardNotation(text);
}

}  // namespace

// The four pieces of length 1 are walls on rows 2 and 3, columns 2 and 3.
const Board Puzzle::BOARD = ParseBoardNotation(
    "H 2 0 2, V 2 2 1, V 2 3 1, V 3 2 1, V 3 3 1, H 4 2 3, H 5 0 3, H 1 0 2, V 4 5 2, V 0 5 2");

// Returns a walk suspended before its first board; another call starts again from the first text.
Sequence<Board> Puzzle::EasyPuzzles() {
  return Yield(kEasy);
}
Sequence<Board> Puzzle::MediumPuzzles() {
  return Yield(kMedium);
}
Sequence<Board> Puzzle::HardPuzzles() {
  return Yield(kHard);
}

}  // namespace torva
