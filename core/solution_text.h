// The text torva-solve prints for one solved board, shared by the tool and its benchmark.
#pragma once

#include <string>

#include "core/board_solution.h"

namespace torva {

// Appends "solution N", the N + 1 boards in the notation and an empty line; only "N" when
// countOnly; "No solution." when there is none.
void AppendSolutionText(std::string& out, const BoardSolution& solution, bool countOnly);

}  // namespace torva
