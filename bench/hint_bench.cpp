// The hint over the whole catalogue: every level of resources/LevelsQOR_Sorted read through the
// level loader, and the time the hint solver takes on it. The hint blocks the frame it is asked
// in, so the worst level is the figure to watch against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/solver.h"
#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "levels/level_loader.h"

namespace {

struct Level {
  int index = 0;
  torva::Board board;
};

// Every catalogue file there is, in index order; a missing index is skipped, not an error.
std::vector<Level> Catalogue() {
  torva::HeadlessGame game(torva::HeadlessGame::Options{.resources_root = TORVA_RESOURCES_DIR});
  torva::GameManager::IsDailyLevel = false;
  std::vector<Level> levels;
  for (int i = 0; i < torva::GameManager::kTotalLevels + 8; ++i) {
    if (!game.resources().LoadText(torva::LevelLoader::CataloguePath(i))) continue;
    if (auto board = torva::LevelLoader::LoadLevel(i)) levels.push_back({i, *board});
  }
  return levels;
}

void BM_HintOverCatalogue(benchmark::State& state) {
  const std::vector<Level> levels = Catalogue();
  if (levels.empty()) {
    state.SkipWithError("no levels in resources/LevelsQOR_Sorted");
    return;
  }
  torva::Solver solver;
  std::vector<double> best(levels.size(), 1e30);  // per level, the fastest of the rounds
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
    }
  }
  std::vector<double> sorted = best;
  std::sort(sorted.begin(), sorted.end());
  const auto worst = std::max_element(best.begin(), best.end());
  const int worstLevel = levels[static_cast<std::size_t>(worst - best.begin())].index;
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["worst_ms"] = *worst;
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["worst_level"] = worstLevel;
  state.counters["unsolved"] = unsolved;
  std::printf("hint over %zu levels: worst %.3f ms (level %d), median %.3f ms, %d unsolved\n",
              levels.size(), *worst, worstLevel, sorted[sorted.size() / 2], unsolved);
}

BENCHMARK(BM_HintOverCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
