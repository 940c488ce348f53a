// The hint over the whole catalogue: every level of resources/LevelsQOR_Sorted read through the
// level loader, and the time the hint solver takes on it. The hint blocks the frame it is asked
// in, so the worst level is the figure to watch against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/solver.h"
#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "levels/level_file.h"
#include "levels/level_loader.h"

namespace {

struct Level {
  int index = 0;
  std::int32_t perfectMoves = 0;  // fewest slides, as the file states it
  torva::Board board;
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

void BM_HintOverCatalogue(benchmark::State& state) {
  const std::vector<Level> levels = Catalogue();
  if (levels.empty()) {
    state.SkipWithError("no levels in resources/LevelsQOR_Sorted");
    return;
  }
  torva::Solver solver;
  std::vector<double> best(levels.size(), 1e30);  // per level, the fastest of the rounds
  std::size_t expanded = 0;
  double seconds = 0;
  int unsolved = 0;
  for (auto _ : state) {
    unsolved = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
      const auto start = std::chrono::steady_clock::now();
      const torva::BoardSolution s = solver.Solve(levels[k].board);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      benchmark::DoNotOptimize(s);
      unsolved += s.Moves ? 0 : 1;
      best[k] = std::min(best[k], took.count());
      expanded += solver.ExpandedCount();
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
  state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(expanded) / seconds : 0;
  state.counters["unsolved"] = unsolved;
  // On stderr, so that --benchmark_format=json keeps standard output to the JSON alone.
  std::fprintf(stderr,
               "hint over %zu levels: worst %.3f ms (level %d), median %.3f ms, hardest level %d "
               "(%d slides) %.3f ms, %d unsolved\n",
               levels.size(), best[worst], levels[worst].index, percentile(0.5),
               levels[hardest].index, levels[hardest].perfectMoves, best[hardest], unsolved);
}

BENCHMARK(BM_HintOverCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
