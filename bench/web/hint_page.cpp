// The hint in the browser: the catalogue level with the most slides, solved by the hint solver
// as the page's game solves it when HINT is pressed, timed on the browser's clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/solver.h"
#include "levels/level_file.h"

namespace {

struct Level {
  std::string file;
  int slides = 0;
  torva::Board board;
};

// The level with the most slides the files state; the first such file in name order.
Level Hardest(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  Level hardest;
  hardest.slides = -1;
  for (const auto& file : files) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    torva::ParsedLevel parsed = torva::ParseLevel(text);
    if (parsed.data.PerfectMoves > hardest.slides)
      hardest = {file.filename().string(), parsed.data.PerfectMoves, parsed.board};
  }
  return hardest;
}

}  // namespace

int main() {
  const Level level = Hardest("/resources/LevelsQOR_Sorted");
  if (level.slides < 0) {
    std::printf("hint bench: no levels in the page's data\n");
    return 1;
  }
  torva::Solver solver;
  std::vector<double> ms;
  bool solved = true;
  for (int round = 0; round < 7; ++round) {
    // The browser's performance clock under emscripten.
    const auto from = std::chrono::steady_clock::now();
    const torva::BoardSolution s = solver.Solve(level.board);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
    solved = solved && s.Moves.has_value();
  }
  const double first = ms.front();
  std::sort(ms.begin(), ms.end());
  std::printf(
      "hint on the hardest catalogue level %s (%d slides): %.2f ms median of %zu, %.2f ms best, "
      "%.2f ms the first%s\n",
      level.file.c_str(), level.slides, ms[ms.size() / 2], ms.size(), ms.front(), first,
      solved ? "" : " (NOT SOLVED)");
  return solved ? 0 : 1;
}
