// torva-solve --optimal against the textbook baseline search over one batch of boards, in one
// process: each side parses every line, checks the board, searches and writes the answer text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/baseline_search.h"
#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/solution_text.h"

namespace {

constexpr const char* kUsage = R"(usage: optimal_vs_baseline [--rounds N] [BATCH]

Solves every board line of BATCH (default bench/slide_batch.txt) with the fewest-slides search
of torva-solve --optimal and with the baseline breadth-first search, alternating sides for N
rounds (default 5), and prints the median time of each as "key: value" lines. Both sides time
the same work per board: parse the line, check the board, search, write the answer text.
Exit status: 0 done, 1 the two disagree on some board's slide count, 2 bad input.
)";

struct Side {
  std::vector<int> slides;      // per board, -1 without a solution
  std::size_t expanded = 0;     // states expanded in one pass
  std::size_t textBytes = 0;    // answer text written in one pass
  std::vector<double> seconds;  // one per round
};

// One pass over the batch; solve(board) gives the solution and adds its expanded states.
template <class Solve>
void Pass(const std::vector<std::string>& lines, Side& side, Solve&& solve) {
  side.slides.clear();
  side.expanded = 0;
  side.textBytes = 0;
  std::string text;
  const auto begin = std::chrono::steady_clock::now();
  for (const std::string& line : lines) {
    const torva::Board board = torva::ParseBoard(line);
    if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
    const torva::BoardSolution solution = solve(board, side.expanded);
    text.clear();
    torva::AppendSolutionText(text, solution, false);
    side.textBytes += text.size();
    side.slides.push_back(solution.Moves ? solution.MoveCount : -1);
  }
  const auto end = std::chrono::steady_clock::now();
  side.seconds.push_back(std::chrono::duration<double>(end - begin).count());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Run(int argc, char** argv) {
  std::string batch = TORVA_SLIDE_BATCH;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
      if (rounds < 1 || rounds > 1000) {
        std::cerr << "optimal_vs_baseline: --rounds needs 1 to 1000\n";
        return 2;
      }
    } else if (arg.starts_with("-")) {
      std::cerr << "optimal_vs_baseline: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      batch = arg;
    }
  }

  std::ifstream file(batch);
  if (!file) {
    std::cerr << "optimal_vs_baseline: cannot read " << batch << "\n";
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    try {
      const torva::Board board = torva::ParseBoard(line);
      if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
    } catch (const std::invalid_argument& e) {
      std::cerr << batch << ": line " << lines.size() + 1 << ": " << e.what() << "\n";
      return 2;
    }
    lines.push_back(line);
  }

  Side baseline;
  Side optimal;
  torva::bench::BaselineSearch baselineSearch;
  auto runBaseline = [&] {
    Pass(lines, baseline, [&](const torva::Board& board, std::size_t& expanded) {
      torva::BoardSolution s = baselineSearch.Solve(board);
      expanded += baselineSearch.ExpandedCount();
      return s;
    });
  };
  // As torva-solve does: one search per thread, its memory kept from board to board.
  torva::FewestSlides search;
  auto runOptimal = [&] {
    Pass(lines, optimal, [&](const torva::Board& board, std::size_t& expanded) {
      torva::BoardSolution s = search.Solve(board);
      expanded += search.ExpandedCount();
      return s;
    });
  };
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      runBaseline();
      runOptimal();
    } else {
      runOptimal();
      runBaseline();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (baseline.slides[i] != optimal.slides[i]) {
        std::cerr << "optimal_vs_baseline: board " << i + 1 << " (" << lines[i] << "): baseline "
                  << baseline.slides[i] << " slides, optimal " << optimal.slides[i] << "\n";
        return 1;
      }
    }
  }

  const double baselineSeconds = Median(baseline.seconds);
  const double optimalSeconds = Median(optimal.seconds);
  std::printf("boards: %zu\n", lines.size());
  std::printf("rounds: %d\n", rounds);
  std::printf("timed per board: parse, check, search, answer text\n");
  std::printf("baseline seconds: %.4f\n", baselineSeconds);
  std::printf("optimal seconds: %.4f\n", optimalSeconds);
  std::printf("baseline states: %zu\n", baseline.expanded);
  std::printf("optimal states: %zu\n", optimal.expanded);
  std::printf("baseline states/s: %.0f\n", baseline.expanded / baselineSeconds);
  std::printf("optimal states/s: %.0f\n", optimal.expanded / optimalSeconds);
  std::printf("answer bytes: %zu\n", optimal.textBytes);
  std::printf("ratio: %.2f\n", baselineSeconds / optimalSeconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "optimal_vs_baseline: " << e.what() << "\n";
    return 2;
  }
}
