// The hint over the whole catalogue: every level of resources/LevelsQOR_Sorted read through the
// level loader, and the time the hint takes on it. The hint blocks the frame it is asked in, so
// the worst level is the figure to watch against a 16 ms frame. The game's hint is the
// fewest-slides plan of LevelPlay; the parking-lot solver it used before is timed beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/level_play.h"
#include "core/solver.h"
#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "levels/level_file.h"
#include "levels/level_loader.h"

namespace {

struct Level {
  int index = 0;
  std::int32_t perfectMoves = 0;  // fewest slides from the start, as the file states it
  torva::Board board;
  bool atStart = true;  // the board is the level's start, so its plan should be par long
};

// Every catalogue file there is, in index order; a missing index is skipped, not an error.
std::vector<Level> Catalogue() {
  torva::HeadlessGame game(torva::HeadlessGame::Options{.resources_root = TORVA_RESOURCES_DIR});
  torva::GameManager::IsDailyLevel = false;
  std::vector<Level> levels;
  for (int i = 0; i < torva::GameManager::kTotalLevels + 8; ++i) {
    const auto text = game.resources().LoadText(torva::LevelLoader::CataloguePath(i));
    if (!text) continue;
    if (auto board = torva::LevelLoader::LoadLevel(i))
      levels.push_back({i, torva::ParseLevel(*text).data.PerfectMoves, *board});
  }
  return levels;
}

// The level with the most slides; among those, the one whose hint took longest.
std::size_t Hardest(const std::vector<Level>& levels, const std::vector<double>& ms) {
  std::size_t hardest = 0;
  for (std::size_t k = 1; k < levels.size(); ++k) {
    const auto a = std::make_pair(levels[k].perfectMoves, ms[k]);
    const auto b = std::make_pair(levels[hardest].perfectMoves, ms[hardest]);
    if (a > b) hardest = k;
  }
  return hardest;
}

// Each level's board after up to 60 random slides from its start, the player's car kept off
// the exit: where a player who wandered asks for help. The fewest slides from there are not
// the level's par. The same boards every run.
std::vector<Level> Wandered(std::vector<Level> levels) {
  std::mt19937 rng(20261225);
  for (Level& level : levels) {
    torva::LevelPlay play(level.board);
    const int slides = std::uniform_int_distribution<int>(0, 60)(rng);
    for (int k = 0; k < slides; ++k) {
      const auto i =
          std::uniform_int_distribution<std::size_t>(0, play.Current().BlockCount() - 1)(rng);
      const torva::LevelPlay::Reach reach = play.ReachOf(i);
      const std::int32_t highest = i == 0 ? std::min(reach.Highest, 3) : reach.Highest;
      if (highest <= reach.Lowest) continue;
      const std::int32_t to =
          std::uniform_int_distribution<std::int32_t>(reach.Lowest, highest)(rng);
      const torva::Block& b = play.Current().BlockAt(i);
      if (to != (b.IsHorizontal() ? b.Column : b.Row)) play.Apply(i, to);
    }
    level.board = play.Current();
    level.atStart = false;
  }
  return levels;
}

// Times `solve` on every level, keeping each level's fastest of the rounds, and reports the
// figures; a plan whose slides are not the level's par (where it has one) is counted as over
// or under it.
void TimeOverCatalogue(benchmark::State& state, const char* name, const std::vector<Level>& levels,
                       const std::function<torva::BoardSolution(const Level&)>& solve,
                       const std::function<std::size_t()>& expandedCount) {
  if (levels.empty()) {
    state.SkipWithError("no levels in resources/LevelsQOR_Sorted");
    return;
  }
  std::vector<double> best(levels.size(), 1e30);  // per level, the fastest of the rounds
  std::size_t expanded = 0;
  double seconds = 0;
  int unsolved = 0;
  int overPar = 0;
  int underPar = 0;
  std::int64_t slidesOver = 0;
  std::int32_t longest = 0;
  for (auto _ : state) {
    unsolved = overPar = underPar = 0;
    slidesOver = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
      const auto start = std::chrono::steady_clock::now();
      const torva::BoardSolution s = solve(levels[k]);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      benchmark::DoNotOptimize(s);
      unsolved += s.Moves ? 0 : 1;
      if (s.Moves) {
        const auto slides = static_cast<std::int32_t>(s.Moves->size()) - 1;
        longest = std::max(longest, slides);
      }
      if (s.Moves && levels[k].atStart && levels[k].perfectMoves > 0) {
        const auto slides = static_cast<std::int32_t>(s.Moves->size()) - 1;
        overPar += slides > levels[k].perfectMoves ? 1 : 0;
        underPar += slides < levels[k].perfectMoves ? 1 : 0;
        slidesOver += slides - levels[k].perfectMoves;
      }
      best[k] = std::min(best[k], took.count());
      expanded += expandedCount ? expandedCount() : 0;
      seconds += took.count() / 1e3;
    }
  }
  std::vector<double> sorted = best;
  std::sort(sorted.begin(), sorted.end());
  const auto percentile = [&](double p) {
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
  };
  const auto worst =
      static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
  const std::size_t hardest = Hardest(levels, best);
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["worst_ms"] = best[worst];
  state.counters["worst_level"] = levels[worst].index;
  state.counters["median_ms"] = percentile(0.5);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["hardest_ms"] = best[hardest];
  state.counters["hardest_level"] = levels[hardest].index;
  state.counters["hardest_slides"] = levels[hardest].perfectMoves;
  if (expandedCount)
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(expanded) / seconds : 0;
  state.counters["unsolved"] = unsolved;
  state.counters["over_par"] = overPar;
  state.counters["under_par"] = underPar;
  state.counters["longest_plan"] = longest;
  // On stderr, so that --benchmark_format=json keeps standard output to the JSON alone.
  std::fprintf(stderr,
               "%s over %zu levels: worst %.3f ms (level %d), median %.3f ms, p99 %.3f ms, "
               "hardest level %d (%d slides) %.3f ms, longest plan %d slides, %d unsolved, "
               "%d over par by %lld slides in all, %d under par\n",
               name, levels.size(), best[worst], levels[worst].index, percentile(0.5),
               percentile(0.99), levels[hardest].index, levels[hardest].perfectMoves, best[hardest],
               longest, unsolved, overPar, static_cast<long long>(slidesOver), underPar);
}

// What the game does when HINT is pressed: a fresh plan from LevelPlay.
torva::BoardSolution GameHint(const Level& level) {
  const torva::LevelPlay play(level.board, level.atStart && level.perfectMoves > 0
                                               ? std::optional(level.perfectMoves)
                                               : std::nullopt);
  return play.HintPlan();
}

void BM_HintOverCatalogue(benchmark::State& state) {
  TimeOverCatalogue(state, "hint (fewest slides) from each start", Catalogue(), GameHint, nullptr);
}

void BM_HintFromWanderedBoards(benchmark::State& state) {
  TimeOverCatalogue(state, "hint (fewest slides) from wandered boards", Wandered(Catalogue()),
                    GameHint, nullptr);
}

// The parking-lot solver the hint followed before, fewest one-cell steps, for comparison.
void BM_ParkingLotSolverOverCatalogue(benchmark::State& state) {
  torva::Solver solver;
  TimeOverCatalogue(
      state, "parking-lot solver from each start", Catalogue(),
      [&solver](const Level& level) { return solver.Solve(level.board); },
      [&solver] { return solver.ExpandedCount(); });
}

BENCHMARK(BM_HintOverCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HintFromWanderedBoards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParkingLotSolverOverCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
