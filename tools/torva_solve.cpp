// torva-solve: solves boards given in the board notation or the 36-cell grid form.
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/puzzle.h"
#include "core/solver.h"

namespace {

constexpr const char* kUsage = R"(usage: torva-solve [--optimal] [--count] [BOARD ...]

Solves each board, given as arguments or one a line on standard input, in either form:
  the notation  "H 2 0 2, V 0 2 3, ..."  (orientation, row, column, length; block 0 first)
  a 36-cell row-major grid  ("." or "o" empty, "x" obstacle, "A" the player's car in row 2,
                             any other letter one car)
For each board it prints "solution N" (N slides), the N + 1 boards of the solution in the
notation, and an empty line; "No solution." when there is none.

  --optimal  the fewest-slides search (default: the hint solver)
  --count    print only the number of slides
  --builtin  solve the puzzles built into the game instead of reading boards
  --help     this text

Exit status: 0 all solved, 1 some board has no solution, 2 bad input.
)";

struct Options {
  bool optimal = false;
  bool count = false;
  std::vector<std::string> boards;
  bool fromStdin = true;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--optimal") {
      options.optimal = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--builtin") {
      for (auto set : {&torva::Puzzle::EasyPuzzles, &torva::Puzzle::MediumPuzzles,
                       &torva::Puzzle::HardPuzzles})
        for (const torva::Board& b : set()) options.boards.push_back(torva::ToBoardNotation(b));
      options.boards.push_back(torva::ToBoardNotation(torva::Puzzle::BOARD));
      options.fromStdin = false;
    } else if (arg.starts_with("--")) {
      std::cerr << "torva-solve: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      options.boards.push_back(arg);
      options.fromStdin = false;
    }
  }

  int status = 0;
  torva::Solver solver;
  long line = 0;
  long solved = 0;
  auto handle = [&](const std::string& text) {
    ++line;
    if (text.find_first_not_of(" \t\r") == std::string::npos) return;
    torva::Board board;
    try {
      board = torva::ParseBoard(text);
      if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
    } catch (const std::invalid_argument& e) {
      std::cerr << "line " << line << ": " << e.what() << "\n";
      status = 2;
      return;
    }
    const torva::BoardSolution solution =
        options.optimal ? torva::Puzzle::FindSolutionBFSNew(board) : solver.Solve(board);
    if (!solution.Moves) {
      std::cout << "No solution.\n";
      if (status == 0) status = 1;
    } else {
      const std::size_t slides = solution.Moves->size() - 1;
      if (options.count) {
        std::cout << slides << "\n";
      } else {
        std::cout << "solution " << slides << "\n";
        for (const torva::Board& b : *solution.Moves)
          std::cout << torva::ToBoardNotation(b) << "\n";
        std::cout << "\n";
      }
    }
    if (++solved % 1000 == 0) std::cerr << "torva-solve: " << solved << " boards solved\n";
  };

  if (options.fromStdin) {
    std::string text;
    while (std::getline(std::cin, text)) handle(text);
  } else {
    for (const std::string& text : options.boards) handle(text);
  }
  return status;
}
