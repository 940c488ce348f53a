// The hint in the browser: the catalogue level with the most slides, planned as the page's game
// plans it when HINT is pressed (LevelPlay's fewest-slides plan), timed on the browser's clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/level_play.h"
#include "levels/level_file.h"

namespace {

struct Level {
  std::string file;
  int slides = 0;
  torva::Board board;
};

double Milliseconds(const torva::Board& board, bool& solved) {
  // The browser's performance clock under emscripten.
  const auto from = std::chrono::steady_clock::now();
  const torva::BoardSolution s = torva::LevelPlay(board).HintPlan();
  solved = s.Moves.has_value();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The levels with the most slides the files state, in name order.
std::vector<Level> MostSlides(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Level> most;
  for (const auto& file : files) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    torva::ParsedLevel parsed = torva::ParseLevel(text);
    if (!most.empty() && parsed.data.PerfectMoves < most.front().slides) continue;
    if (!most.empty() && parsed.data.PerfectMoves > most.front().slides) most.clear();
    most.push_back({file.filename().string(), parsed.data.PerfectMoves, parsed.board});
  }
  return most;
}

}  // namespace

int main() {
  const std::vector<Level> most = MostSlides("/resources/LevelsQOR_Sorted");
  if (most.empty()) {
    std::printf("hint bench: no levels in the page's data\n");
    return 1;
  }
  bool solved = true;
  // The page's first hint runs on code the browser has not optimised yet.
  const double first = Milliseconds(most.front().board, solved);
  bool all = solved;
  // As the desktop's hint benchmark: among the levels of the most slides, the slowest hint.
  std::size_t hardest = 0;
  double slowest = -1;
  for (std::size_t k = 0; k < most.size(); ++k)
    if (const double ms = Milliseconds(most[k].board, solved); ms > slowest) {
      slowest = ms;
      hardest = k;
    }
  const Level& level = most[hardest];
  std::vector<double> ms;
  for (int round = 0; round < 7; ++round) {
    ms.push_back(Milliseconds(level.board, solved));
    all = all && solved;
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "hint on the hardest catalogue level %s (%d slides): %.2f ms median of %zu, %.2f ms best, "
      "%.2f ms the page's first hint (%s)%s\n",
      level.file.c_str(), level.slides, ms[ms.size() / 2], ms.size(), ms.front(), first,
      most.front().file.c_str(), all ? "" : " (NOT SOLVED)");
  return all ? 0 : 1;
}
