// The editor's count over the whole catalogue and the daily list: the fewest slides of every
// board with the editor's state limit, as it runs after each change the player makes. The count
// blocks its frame, so the worst board is the figure to watch against a 16 ms frame; a board
// past the limit is said as too hard rather than waited for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "engine/headless/folder_resources.h"
#include "levels/catalogue_boards.h"
#include "screens/editor_controller.h"

namespace {

std::vector<torva::Board> Boards() {
  torva::FolderResources resources(TORVA_RESOURCES_DIR);
  const torva::CatalogueBoards catalogue = torva::ReadCatalogueBoards(resources);
  std::vector<torva::Board> boards;
  for (const auto& level : catalogue.levels)
    boards.push_back(torva::ParseBoardNotation(level.board));
  for (const auto& daily : catalogue.daily) boards.push_back(torva::ParseBoardNotation(daily));
  return boards;
}

// One pass over every board, as the editor counts: one search object, reused.
void BM_EditorCountWorstBoard(benchmark::State& state) {
  const std::vector<torva::Board> boards = Boards();
  torva::FewestSlides search;
  for (auto _ : state) {
    double worst = 0;
    int stopped = 0;
    for (const torva::Board& board : boards) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(search.Solve(board, torva::EditorController::kCountLimit));
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
      stopped += search.StoppedAtLimit() ? 1 : 0;
    }
    state.counters["worst_ms"] = worst;
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["too_hard"] = stopped;
  }
}
BENCHMARK(BM_EditorCountWorstBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

// A board of random pieces, as a player might build one.
torva::Board RandomBoard(std::mt19937& rng) {
  using torva::Block;
  using torva::BlockOrientation;
  std::vector<Block> blocks{{BlockOrientation::Horizontal, 2, static_cast<int>(rng() % 4), 2}};
  const int attempts = 4 + static_cast<int>(rng() % 40);
  for (int i = 0; i < attempts; ++i) {
    const int length = rng() % 8 == 0 ? 1 : 2 + static_cast<int>(rng() % 2);
    const auto orientation = rng() % 2 ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
    const int along = static_cast<int>(rng() % (7 - length));
    const int across = static_cast<int>(rng() % 6);
    blocks.push_back(orientation == BlockOrientation::Horizontal
                         ? Block(orientation, across, along, length)
                         : Block(orientation, along, across, length));
    if (torva::FindLevelFault(torva::Board(blocks))) blocks.pop_back();
  }
  return torva::Board(std::move(blocks));
}

// The worst a player can build is a board with no way out and a large space to search: of
// many random boards, the one whose whole search expands the most states, counted with the
// limit, so the search stops at it where the space is larger.
void BM_EditorCountWidestBoard(benchmark::State& state) {
  std::mt19937 rng(2026);
  torva::FewestSlides search;
  torva::Board widest;
  std::size_t most = 0;
  for (int i = 0; i < 20000; ++i) {
    const torva::Board board = RandomBoard(rng);
    search.Solve(board);
    if (search.ExpandedCount() > most) {
      most = search.ExpandedCount();
      widest = board;
    }
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(search.Solve(widest, torva::EditorController::kCountLimit));
  state.counters["whole_search_states"] = static_cast<double>(most);
  state.counters["expanded"] = static_cast<double>(search.ExpandedCount());
  state.counters["stopped"] = search.StoppedAtLimit() ? 1 : 0;
  state.SetLabel(torva::ToBoardNotation(widest));
}
BENCHMARK(BM_EditorCountWidestBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
