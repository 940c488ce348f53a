// torva-solve --optimal against the plain baseline search over a batch of boards and a batch of
// the hardest boards, in one process: each side parses every line, checks the board, searches
// and writes the answer text.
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

constexpr const char* kUsage = R"(usage: optimal_vs_baseline [--rounds N] [--hard HARD] [BATCH]

Solves every board line of BATCH (default bench/slide_batch.txt), then of HARD (default
bench/hard_batch.txt, the hardest boards of the level pool), with the fewest-slides search of
torva-solve --optimal and with the plain breadth-first baseline, alternating sides for N rounds
(default 5; three times as many for HARD, which is short), and prints the median time of each
as "key: value" lines, those of HARD after "hard ". Both sides time the same work per board: parse the line, check the board, search,
write the answer text. --hard - leaves HARD out.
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

// The board lines of a batch file, each checked; throws std::invalid_argument naming the
// line of the first that is not a level board.
std::vector<std::string> ReadBatch(const std::string& batch) {
  std::ifstream file(batch);
  if (!file) throw std::invalid_argument("cannot read " + batch);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    try {
      const torva::Board board = torva::ParseBoard(line);
      if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(batch + ": line " + std::to_string(lines.size() + 1) + ": " +
                                  e.what());
    }
    lines.push_back(line);
  }
  return lines;
}

// Both sides over one batch for rounds rounds, printed after prefix; false when they disagree.
bool Compare(const std::vector<std::string>& lines, int rounds, const std::string& prefix) {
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
        return false;
      }
    }
  }

  const double baselineSeconds = Median(baseline.seconds);
  const double optimalSeconds = Median(optimal.seconds);
  const char* p = prefix.c_str();
  std::printf("%sboards: %zu\n", p, lines.size());
  std::printf("%srounds: %d\n", p, rounds);
  std::printf("%stimed per board: parse, check, search, answer text\n", p);
  std::printf("%sbaseline seconds: %.4f\n", p, baselineSeconds);
  std::printf("%soptimal seconds: %.4f\n", p, optimalSeconds);
  std::printf("%sbaseline states: %zu\n", p, baseline.expanded);
  std::printf("%soptimal states: %zu\n", p, optimal.expanded);
  std::printf("%sbaseline states/s: %.0f\n", p, baseline.expanded / baselineSeconds);
  std::printf("%soptimal states/s: %.0f\n", p, optimal.expanded / optimalSeconds);
  std::printf("%sanswer bytes: %zu\n", p, optimal.textBytes);
  std::printf("%sratio: %.2f\n", p, baselineSeconds / optimalSeconds);
  // The fastest round of each side is the one least slowed by other work on the machine.
  const double baselineFastest =
      *std::min_element(baseline.seconds.begin(), baseline.seconds.end());
  const double optimalFastest = *std::min_element(optimal.seconds.begin(), optimal.seconds.end());
  std::printf("%sfastest rounds ratio: %.2f\n", p, baselineFastest / optimalFastest);
  std::fflush(stdout);
  return true;
}

int Run(int argc, char** argv) {
  std::string batch = TORVA_SLIDE_BATCH;
  std::string hard = TORVA_HARD_BATCH;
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
    } else if (arg == "--hard" && i + 1 < argc) {
      hard = argv[++i];
    } else if (arg.starts_with("-")) {
      std::cerr << "optimal_vs_baseline: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      batch = arg;
    }
  }

  std::vector<std::string> lines;
  std::vector<std::string> hardLines;
  try {
    lines = ReadBatch(batch);
    if (hard != "-") hardLines = ReadBatch(hard);
  } catch (const std::invalid_argument& e) {
    std::cerr << "optimal_vs_baseline: " << e.what() << "\n";
    return 2;
  }
  if (!Compare(lines, rounds, "")) return 1;
  // The hard batch takes a tenth of the time of the other: more rounds keep its median as
  // steady against other work on the machine.
  if (hard != "-" && !Compare(hardLines, 3 * rounds, "hard ")) return 1;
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
