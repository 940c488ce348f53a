// The solvers on the built-in puzzles and on the hardest boards we have made: time per solve
// and states expanded per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/puzzle.h"
#include "core/slide_search.h"
#include "core/solver.h"

namespace {

// Times three searches (Solver, SlideSearch and FewestSlides) on three sets of boards: the
// built-in puzzles, the first board of the hard file, and that whole file. Each benchmark builds
// one search object and hands Run a lambda, which solves a board through a small adapter returning
// states expanded and slides. Run adds up the states inside the timed loop and turns the totals
// into counters. The boards are loaded before that loop starts, so reading and parsing them is not
// timed.
std::vector<torva::Board> BuiltIn() {
  std::vector<torva::Board> boards;
  for (auto set :
       {&torva::Puzzle::EasyPuzzles, &torva::Puzzle::MediumPuzzles, &torva::Puzzle::HardPuzzles})
    for (const torva::Board& b : set()) boards.push_back(b);
  return boards;
}

// "slides<TAB>notation" lines, hardest first.
std::vector<torva::Board> Hard() {
  std::vector<torva::Board> boards;
  // A file that cannot be opened makes the first getline fail, so the result is empty and Run
  // reports an error.
  std::ifstream file(TORVA_HARD_BOARDS);
  std::string line;
  while (std::getline(file, line)) {
    const auto tab = line.find('\t');
    // The slide count before the tab is not read: with a two-digit count the tab is at index 2 and
    // the notation starts at 3. Lines without a tab are skipped.
    if (tab != std::string::npos) boards.push_back(torva::ParseBoardNotation(line.substr(tab + 1)));
  }
  return boards;
}

// The hardest board alone.
std::vector<torva::Board> Hardest() {
  std::vector<torva::Board> hard = Hard();
  // The test keeps an empty list empty; resize(1) would otherwise add a default board with no
  // block array, which Run's check for no boards would let through.
  if (hard.size() > 1) hard.resize(1);
  return hard;
}

template <class Solve>
void Run(benchmark::State& state, const std::vector<torva::Board>& boards, Solve solve) {
  if (boards.empty()) {
    state.SkipWithError("no boards (bench/hard_boards.txt missing?)");
    return;
  }
  std::size_t expanded = 0;
  std::size_t slides = 0;
  for (auto _ : state) {
    for (const torva::Board& b : boards) {
      const auto [states, count] = solve(b);
      expanded += states;
      // Overwritten by each solve, so it describes the last board only, which is why it is
      // reported just for a single-board set.
      slides = count;
    }
  }
  // kIsRate divides the total by the measured time: 3000 states over 1.5 seconds show as 2000.
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
  state.counters["solves/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * boards.size()), benchmark::Counter::kIsRate);
  if (boards.size() == 1) state.counters["slides"] = static_cast<double>(slides);
}

// The first entry of Moves is not counted as a slide, so 5 entries give 4; without a solution the
// count is 0.
std::pair<std::size_t, std::size_t> Hint(torva::Solver& solver, const torva::Board& b) {
  const torva::BoardSolution s = solver.Solve(b);
  return {solver.ExpandedCount(), s.Moves ? s.Moves->size() - 1 : 0};
}

std::pair<std::size_t, std::size_t> Fewest(torva::SlideSearch& search, const torva::Board& b) {
  const torva::BoardSolution s = search.Run(b);
  return {search.ExpandedCount(), static_cast<std::size_t>(s.MoveCount)};
}

// torva-solve --optimal's search, which keeps its memory from board to board.
std::pair<std::size_t, std::size_t> BestFirst(torva::FewestSlides& search, const torva::Board& b) {
  const torva::BoardSolution s = search.Solve(b);
  return {search.ExpandedCount(), static_cast<std::size_t>(s.MoveCount)};
}

void BM_HintBuiltIn(benchmark::State& state) {
  // Declared outside the timed loop, so one solver serves every iteration and its construction is
  // not measured.
  torva::Solver solver;
  Run(state, BuiltIn(), [&](const torva::Board& b) { return Hint(solver, b); });
}

void BM_FewestBuiltIn(benchmark::State& state) {
  torva::SlideSearch search;
  Run(state, BuiltIn(), [&](const torva::Board& b) { return Fewest(search, b); });
}

void BM_HintHardest(benchmark::State& state) {
  torva::Solver solver;
  Run(state, Hardest(), [&](const torva::Board& b) { return Hint(solver, b); });
}

void BM_FewestHardest(benchmark::State& state) {
  torva::SlideSearch search;
  Run(state, Hardest(), [&](const torva::Board& b) { return Fewest(search, b); });
}

void BM_HintAllHard(benchmark::State& state) {
  torva::Solver solver;
  Run(state, Hard(), [&](const torva::Board& b) { return Hint(solver, b); });
}

void BM_FewestAllHard(benchmark::State& state) {
  torva::SlideSearch search;
  Run(state, Hard(), [&](const torva::Board& b) { return Fewest(search, b); });
}

void BM_BestFirstBuiltIn(benchmark::State& state) {
  torva::FewestSlides search;
  Run(state, BuiltIn(), [&](const torva::Board& b) { return BestFirst(search, b); });
}

void BM_BestFirstHardest(benchmark::State& state) {
  torva::FewestSlides search;
  Run(state, Hardest(), [&](const torva::Board& b) { return BestFirst(search, b); });
}

void BM_BestFirstAllHard(benchmark::State& state) {
  torva::FewestSlides search;
  Run(state, Hard(), [&](const torva::Board& b) { return BestFirst(search, b); });
}

}  // namespace

BENCHMARK(BM_HintBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FewestBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintHardest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FewestHardest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintAllHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FewestAllHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestFirstBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestFirstHardest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestFirstAllHard)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
