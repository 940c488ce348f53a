// Writing a solution as torva-solve's text.
#include "core/solution_text.h"

#include "core/board_notation.h"

namespace torva {

// Writes a solved board's slides as text at the end of out. Moves begins with the start board, so
// 4 boards count as 3 slides in both the full and the short form.
void AppendSolutionText(std::string& out, const BoardSolution& solution, bool countOnly) {
  if (!solution.Moves) {
    out += "No solution.\n";
    return;
  }
  const std::size_t slides = solution.Moves->size() - 1;
  if (countOnly) {
    out += std::to_string(slides);
    out += '\n';
    return;
  }
  out += "solution ";
  out += std::to_string(slides);
  out += '\n';
  for (const Board& b : *solution.Moves) {
    out += ToBoardNotation(b);
    out += '\n';
  }
  out += '\n';
}

}  // namespace torva
