// The level loader's developer operations: sorting the source levels into the catalogue and
// solving the whole catalogue with the hint solver.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/float_text.h"
#include "core/solver.h"
#include "engine/engine.h"
#include "levels/level_loader.h"
#include "levels/log_lines.h"
#include "levels/staged_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// The steady clock never runs backwards, so a change of the system time cannot distort a
// measurement. A duration of double keeps the fraction: 1500 ms gives 1.5.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shortest text that reads back as the same number.
std::string Real(double value) {
  return FormatFloat(value);
}

}  // namespace

void LevelLoader::SortLevels(const fs::path& resourcesOut, std::int32_t count) {
  Engine& engine = Engine::Current();
  std::vector<LevelData> levels;
  // The clamp matters for a negative count: cast to size_t it would become a huge number and
  // reserve would throw.
  levels.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string path = std::string(kSourceFolder) + "/" + std::to_string(i);
    engine.log().Info("Load Level " + std::to_string(i));
    const std::optional<std::string> text = engine.resources().LoadText(path);
    if (!text) throw LevelError("source level \"" + path + "\" is missing");
    try {
      // CurData is overwritten by each source in turn, so after a run it holds the last source
      // read, not the last in sorted order. A parse that throws leaves the previous record in it.
      CurData = ParseLevel(*text).data;
    } catch (const LevelError& e) {
      throw LevelError("source level \"" + path + "\": " + e.what());
    }
    levels.push_back(CurData);
  }
  // Stable, so levels with equal PerfectMoves keep their source order: values 5, 3, 5, 3 for
  // sources 0 to 3 become files 0 to 3 from sources 1, 3, 0, 2.
  std::stable_sort(levels.begin(), levels.end(), [](const LevelData& a, const LevelData& b) {
    return a.PerfectMoves < b.PerfectMoves;
  });

  StagedFolder catalogue(resourcesOut / std::string(kCatalogueFolder));
  for (std::size_t i = 0; i < levels.size(); ++i)
    catalogue.Write(std::to_string(i) + ".xml", XML::Serialize(levels[i]) + "\n");
  // Level files of a larger earlier set go; anything else kept in the folder stays.
  catalogue.CarryOver([](const fs::path& name) { return name.extension() != ".xml"; });
  catalogue.Commit();
}

// LastTest fills up while the game runs, so between frames it holds a partial result. The routine
// uses this object after each wait, so the loader must outlive it.
Routine LevelLoader::TestLevelsAI(std::int32_t count) {
  LastTest = {};
  const auto start = std::chrono::steady_clock::now();
  Solver solver;
  for (std::int32_t i = 0; i < count; ++i) {
    Log& log = Engine::Current().log();
    if (const std::optional<Board> board = LoadLevel(i)) {
      // The clock starts after LoadLevel, which keeps reading and parsing out of the solver's
      // time.
      const auto solveStart = std::chrono::steady_clock::now();
      BoardSolution solution;
      try {
        solution = solver.Solve(*board);
      } catch (const std::exception& e) {
        // A board the solver refuses is a level nobody can finish: counted as unsolved.
        log.Error("Level " + std::to_string(i) + ": the solver refuses the board: " + e.what());
      }
      const double seconds = SecondsSince(solveStart);
      if (solution.Moves && !solution.Moves->empty()) {
        // The first entry of Moves is not a slide, so a list of 5 entries counts as 4 slides and a
        // list of 1 as 0.
        const auto moves = static_cast<std::int32_t>(solution.Moves->size() - 1);
        ++LastTest.histogram[moves];
        log.Info(std::to_string(i) + " AI worked for " + Real(seconds) +
                 " -> Moves = " + std::to_string(moves));
      } else {
        LastTest.unsolved.push_back(i);
        log.Info(std::to_string(i) + " AI worked for " + Real(seconds) + " -> no solution");
      }
    } else {
      LastTest.unreadable.push_back(i);  // LoadLevel has said why
    }
    // Reached for unreadable levels too, so each index costs one frame whatever its outcome.
    co_await NextFrame{};
  }

  Log& log = Engine::Current().log();
  log.Info("--- Sort ---");
  std::string text = "[Moves] = [Count]";
  auto row = [&](const std::string& name, std::size_t n) {
    const std::string line = name + " = " + std::to_string(n);
    log.Info(line);
    text += line + "\n";
  };
  // The map iterates in ascending key order, so the rows run from the fewest slides to the most.
  for (const auto& [moves, n] : LastTest.histogram)
    row(std::to_string(moves), static_cast<std::size_t>(n));
  if (!LastTest.unsolved.empty()) row("no solution", LastTest.unsolved.size());
  if (!LastTest.unreadable.empty()) row("unreadable", LastTest.unreadable.size());
  LogLines(log, text);
  LastTest.seconds = SecondsSince(start);
  log.Info("---- Total Time = " + Real(LastTest.seconds));
  // Set last, after the seconds and the final log line, so code that polls it sees a complete
  // report.
  LastTest.finished = true;
}

}  // namespace torva
