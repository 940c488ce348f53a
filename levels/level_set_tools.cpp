// The level set's developer tools: sorting the source levels into the catalogue and solving the
// whole catalogue with the hint solver.
#include "levels/level_set_tools.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/float_text.h"
#include "levels/log_lines.h"
#include "levels/staged_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Gives seconds as a double, fraction included, because the default period of duration is one
// second.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shortest text that reads back as the same number.
std::string Real(double value) {
  return FormatFloat(value);
}

}  // namespace

// Keeps all records in memory between reading and writing, since a level's new number is known
// only after the whole set is sorted. The number in the source path is not carried over to the
// output name.
void SortSourceLevels(Resources& resources, Log& log, const fs::path& resourcesOut,
                      std::int32_t count) {
  std::vector<LevelData> levels;
  // A count of zero or less reserves nothing and skips the loop; the code below then still commits
  // a catalogue, one without level files.
  levels.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string path = std::string(kSourceFolder) + "/" + std::to_string(i);
    log.Info("Load Level " + std::to_string(i));
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) throw LevelError("source level \"" + path + "\" is missing");
    try {
      levels.push_back(ParseLevel(*text).data);
    } catch (const LevelError& e) {
      // ParseLevel sees only the text, so the path is added here to tell which source failed.
      // Exceptions of other types pass through unchanged.
      throw LevelError("source level \"" + path + "\": " + e.what());
    }
  }
  // Only PerfectMoves is compared. With values 7, 2, 7 for sources 0, 1, 2, source 1 becomes
  // 0.xml, source 0 becomes 1.xml and source 2 becomes 2.xml.
  std::stable_sort(levels.begin(), levels.end(), [](const LevelData& a, const LevelData& b) {
    return a.PerfectMoves < b.PerfectMoves;
  });

  // From here to Commit the work happens in the staged folder, whose destructor deletes it if a
  // call throws. Carried files cannot clash with the new ones, because names ending in .xml are
  // refused by the filter.
  StagedFolder catalogue(resourcesOut / std::string(kCatalogueFolder));
  for (std::size_t i = 0; i < levels.size(); ++i)
    catalogue.Write(std::to_string(i) + ".xml", XML::Serialize(levels[i]) + "\n");
  // Level files of a larger earlier set go; anything else kept in the folder stays.
  catalogue.CarryOver([](const fs::path& name) { return name.extension() != ".xml"; });
  catalogue.Commit();
}

LevelTestReport TestCatalogueLevels(Resources& resources, Log& log, std::int32_t count) {
  LevelTestReport report;
  const auto start = std::chrono::steady_clock::now();
  // One solver serves the whole run and is passed by reference to each step.
  Solver solver;
  for (std::int32_t i = 0; i < count; ++i) TestCatalogueLevel(resources, log, solver, i, report);
  FinishLevelTest(log, start, report);
  return report;
}

// Puts the level in exactly one of the report's three groups, so over a full run the histogram
// counts plus the sizes of unsolved and unreadable add up to the number of levels tried.
void TestCatalogueLevel(Resources& resources, Log& log, Solver& solver, std::int32_t level,
                        LevelTestReport& report) {
  const std::optional<ParsedLevel> parsed = ReadCatalogueLevel(resources, log, level);
  if (!parsed) {
    report.unreadable.push_back(level);  // ReadCatalogueLevel has said why
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // Stays in its default state when Solve throws, which leads to the "no solution" branch below.
  BoardSolution solution;
  try {
    solution = solver.Solve(parsed->board);
  } catch (const std::exception& e) {
    // A board the solver refuses is a level nobody can finish: counted as unsolved.
    log.Error("Level " + std::to_string(level) + ": the solver refuses the board: " + e.what());
  }
  const double seconds = SecondsSince(start);
  const std::string head = std::to_string(level) + " AI worked for " + Real(seconds) + " -> ";
  if (solution.Moves && !solution.Moves->empty()) {
    // One less than the entry count, as the starting position takes an entry: 8 entries are 7
    // slides. The check for an empty list above keeps this from reaching -1.
    const auto moves = static_cast<std::int32_t>(solution.Moves->size() - 1);
    ++report.histogram[moves];
    log.Info(head + "Moves = " + std::to_string(moves));
  } else {
    report.unsolved.push_back(level);
    log.Info(head + "no solution");
  }
}

void FinishLevelTest(Log& log, std::chrono::steady_clock::time_point start,
                     LevelTestReport& report) {
  log.Info("--- Sort ---");
  std::string text = "[Moves] = [Count]";
  // Logs a row at once and also appends it to text, which LogLines sends out as a block
  // afterwards.
  auto row = [&](const std::string& name, std::size_t n) {
    const std::string line = name + " = " + std::to_string(n);
    log.Info(line);
    text += line + "\n";
  };
  // Rows come in ascending order of slides: a histogram of 3 -> 2 and 5 -> 1 gives "3 = 2", then
  // "5 = 1".
  for (const auto& [moves, n] : report.histogram)
    row(std::to_string(moves), static_cast<std::size_t>(n));
  if (!report.unsolved.empty()) row("no solution", report.unsolved.size());
  if (!report.unreadable.empty()) row("unreadable", report.unreadable.size());
  LogLines(log, text);
  // Measured after the rows are logged, so the total covers the summary as well as the solving.
  report.seconds = SecondsSince(start);
  log.Info("---- Total Time = " + Real(report.seconds));
  report.finished = true;
}

}  // namespace torva
