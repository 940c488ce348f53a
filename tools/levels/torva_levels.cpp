// torva-levels: the level set's tools. For now: the search that fills the pool of puzzles,
// the selection of the level set from it, and a summary of the pool.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/board_notation.h"
#include "tools/levels/command_line.h"
#include "tools/levels/hint_cost.h"
#include "tools/levels/level_set_commands.h"
#include "tools/levels/pool.h"
#include "tools/levels/search.h"
#include "tools/levels/selection.h"

namespace {

namespace lg = torva::levelgen;
using lg::BadInput;
using lg::WholeNumber;

constexpr const char* kUsage = R"(usage: torva-levels COMMAND [OPTIONS]

Commands:
  search --seed N [--threads N] [--minutes M] [--pool FILE] [--items N] [--item-work W]
      Searches for puzzles into the pool file, on every core unless --threads says
      otherwise, until Ctrl-C, --minutes M or --items N (work items 0 to N - 1). A pool
      file that exists is continued; it must have been started with the same seed and
      item work. The pool's content depends only on these and the work items done.
      --item-work W: millions of states each work item explores (default 200).
  select --seed N --out DIR [--pool FILE] [--threads N]
      Chooses the 1,708 source levels and 366 daily levels from the pool, checks every one
      with the fewest-slides search, and writes DIR/source.txt and DIR/daily.txt: one level
      a line, "PerfectMoves<TAB>board notation".
  stats [--pool FILE]
      Prints the pool's slide-count histogram.
  generate --seed N [--pool FILE] [--out DIR] [--threads N]
      Chooses the level set from the pool as select does, checks it, and writes the 1,708
      source levels DIR/LevelsQOR/0.xml ... 1707.xml and the 366 daily levels
      "DIR/Daily Levels/Daily 001.xml" ... (day order), replacing both folders.
  sort [--in DIR] [--out DIR]
      Reads DIR/LevelsQOR/0 ... 1707 and writes them ordered by PerfectMoves (stable) as
      the catalogue DIR/LevelsQOR_Sorted/0.xml ... 1707.xml. Logs "Load Level i" per level.
  test [--in DIR] [--count N]
      Solves catalogue levels 0 to N - 1 (default 1708) of DIR/LevelsQOR_Sorted with the
      hint solver, one a frame: "i AI worked for SECONDS -> Moves = M" per level, then
      "--- Sort ---", the histogram "M = COUNT" (rows "no solution" and "unreadable" for
      levels without one), and "---- Total Time = SECONDS". Exit 1 if any level has no
      solution or cannot be read.
  read NAME [--in DIR]
      Dumps the resource NAME (default folder DIR) as text, bytes, Base64 and UTF-8.
  check [FOLDER...] [--threads N]
      Validates level folders (default: the catalogue and the daily levels together):
      every file reads as a playable level, PerfectMoves is the fewest-slides count, and
      no puzzle (same blocks, one board reachable from the other) appears twice. One line
      per fault on stdout; exit 1 on any.
  DIR defaults to the repository's resources folder.

  --help   this text

The default pool is )" TORVA_DEFAULT_POOL R"(.
Exit status: 0 success, 1 no result (the pool cannot give a level set that meets the
rules), 2 bad input.
)";

constexpr std::uint64_t kDefaultItemWork = 200'000'000;

std::atomic<bool> gStop{false};

extern "C" void OnSignal(int) {
  gStop = true;
}

struct Args {
  std::string command;
  std::optional<std::uint64_t> seed;
  std::optional<int> threads;
  double minutes = 0;
  std::uint64_t items = 0;
  std::uint64_t itemWork = 0;
  std::string pool = TORVA_DEFAULT_POOL;
  std::string out;
};

Args Parse(int argc, char** argv) {
  Args args;
  std::vector<std::string> words(argv + 1, argv + argc);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= words.size()) throw BadInput(w + " needs a value");
      return words[++i];
    };
    if (w == "--help" || w == "-h") {
      args.command = "help";
      return args;
    } else if (w == "--seed") {
      args.seed = WholeNumber(w, value());
    } else if (w == "--threads") {
      const std::uint64_t n = WholeNumber(w, value());
      if (n < 1 || n > 1024) throw BadInput("--threads needs 1 to 1024");
      args.threads = static_cast<int>(n);
    } else if (w == "--minutes") {
      const std::string& text = value();
      std::size_t used = 0;
      try {
        args.minutes = std::stod(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != text.size() || !(args.minutes > 0))
        throw BadInput("--minutes needs a positive number, not \"" + text + "\"");
    } else if (w == "--items") {
      args.items = WholeNumber(w, value());
      if (args.items == 0) throw BadInput("--items needs at least 1");
    } else if (w == "--item-work") {
      args.itemWork = WholeNumber(w, value());
      if (args.itemWork == 0) throw BadInput("--item-work needs at least 1");
    } else if (w == "--pool") {
      args.pool = value();
    } else if (w == "--out") {
      args.out = value();
    } else if (w.starts_with("-")) {
      throw BadInput("unknown option " + w);
    } else if (args.command.empty()) {
      args.command = w;
    } else {
      throw BadInput("unexpected argument " + w);
    }
  }
  return args;
}

int DefaultThreads() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void PrintHistogram(std::ostream& out, const std::map<int, int>& histogram) {
  for (const auto& [slides, count] : histogram) out << slides << "\t" << count << "\n";
}

int Search(const Args& args) {
  if (!args.seed) throw BadInput("search needs --seed N");
  lg::Pool pool(*args.seed);
  if (std::filesystem::exists(args.pool)) {
    try {
      pool = lg::Pool::Load(args.pool);
    } catch (const std::invalid_argument& e) {
      throw BadInput(args.pool + ": " + e.what());
    }
    if (pool.Seed() != *args.seed)
      throw BadInput(args.pool + " was started with seed " + std::to_string(pool.Seed()) +
                     ", not " + std::to_string(*args.seed));
    if (args.itemWork != 0 && pool.ItemWork() != args.itemWork * 1'000'000)
      throw BadInput(args.pool + " was started with item work " +
                     std::to_string(pool.ItemWork() / 1'000'000) + ", not " +
                     std::to_string(args.itemWork));
    std::cerr << "torva-levels: continuing " << args.pool << " (" << pool.DoneCount()
              << " work items done, " << pool.Size() << " puzzles)\n";
  } else {
    const auto dir = std::filesystem::path(args.pool).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir);
    pool.SetItemWork(args.itemWork != 0 ? args.itemWork * 1'000'000 : kDefaultItemWork);
  }
  if (pool.ItemWork() == 0) throw BadInput(args.pool + " has no item-work line");

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const bool terminal = isatty(STDERR_FILENO);
  lg::SearchOptions options;
  options.threads = args.threads.value_or(DefaultThreads());
  options.minutes = args.minutes;
  options.itemLimit = args.items;
  options.item.workBudget = pool.ItemWork();
  options.poolPath = args.pool;
  options.stop = &gStop;
  options.progressEverySeconds = terminal ? 2 : 60;
  options.progress = [&](const lg::SearchProgress& p) {
    const long s = static_cast<long>(p.seconds);
    char line[256];
    std::snprintf(line, sizeof line,
                  "search: %llu items done (%llu this run, %d running), %zu puzzles, best %d, "
                  "%.1fM states/s, %ld:%02ld:%02ld",
                  static_cast<unsigned long long>(p.itemsDone),
                  static_cast<unsigned long long>(p.itemsThisRun), p.running, p.poolSize, p.best,
                  p.statesPerSecond / 1e6, s / 3600, s / 60 % 60, s % 60);
    std::cerr << line << (terminal ? "\r" : "\n") << std::flush;
  };
  const lg::SearchProgress done = lg::RunSearch(pool, options);
  if (terminal) std::cerr << "\n";
  std::cerr << "torva-levels: pool saved to " << args.pool << " (" << done.poolSize
            << " puzzles, best " << done.best << ")\n";
  return 0;
}

void WriteLevels(const std::filesystem::path& path, const std::vector<lg::Level>& levels) {
  std::ofstream out(path, std::ios::trunc);
  for (const lg::Level& level : levels)
    out << level.perfectMoves << "\t" << torva::ToBoardNotation(level.board) << "\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

int Select(const Args& args) {
  if (!args.seed) throw BadInput("select needs --seed N");
  if (args.out.empty()) throw BadInput("select needs --out DIR");
  lg::Pool pool;
  try {
    pool = lg::Pool::Load(args.pool);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
  lg::LevelSet set;
  try {
    set = lg::SelectLevels(lg::KeepQuickHints(pool.Entries(), lg::kHintStateBudget,
                                              args.threads.value_or(DefaultThreads())),
                           *args.seed);
  } catch (const lg::SelectionError& e) {
    std::cerr << "torva-levels: no level set: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "torva-levels: checking " << set.source.size() + set.daily.size()
            << " levels with the fewest-slides search\n";
  const std::vector<std::string> faults =
      lg::VerifyLevelSet(set, args.threads.value_or(DefaultThreads()));
  for (const std::string& fault : faults) std::cerr << "torva-levels: " << fault << "\n";
  if (!faults.empty()) return 1;

  std::filesystem::create_directories(args.out);
  WriteLevels(std::filesystem::path(args.out) / "source.txt", set.source);
  WriteLevels(std::filesystem::path(args.out) / "daily.txt", set.daily);

  const lg::SelectionPlan plan;
  std::cerr << "torva-levels: medians by difficulty:";
  for (double m : lg::DifficultyMedians(set, plan)) std::cerr << " " << m;
  const int catalogueLast = set.source[set.source.size() - 1 - plan.spare].perfectMoves;
  std::cerr << "; last catalogue level " << catalogueLast << " slides, hardest source level "
            << set.source.back().perfectMoves << "\n";
  if (catalogueLast < plan.topGoal)
    std::cerr << "torva-levels: note: the last catalogue level is below the goal of "
              << plan.topGoal << " slides; let the search run longer\n";
  return 0;
}

int Stats(const Args& args) {
  lg::Pool pool;
  try {
    pool = lg::Pool::Load(args.pool);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
  std::cout << "seed " << pool.Seed() << ", " << pool.DoneCount() << " work items done, "
            << pool.Size() << " puzzles\nslides\tpuzzles\n";
  PrintHistogram(std::cout, pool.Histogram());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1 && torva::levelgen::IsLevelSetCommand(argv[1]))
      return torva::levelgen::RunLevelSetCommand({argv + 1, argv + argc}, kUsage, std::cout,
                                                 std::cerr);
    const Args args = Parse(argc, argv);
    if (args.command == "help") {
      std::cout << kUsage;
      return 0;
    }
    if (args.command == "search") return Search(args);
    if (args.command == "select") return Select(args);
    if (args.command == "stats") return Stats(args);
    throw BadInput(args.command.empty() ? "no command given" : "unknown command " + args.command);
  } catch (const BadInput& e) {
    std::cerr << "torva-levels: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "torva-levels: " << e.what() << "\n";
    return 1;
  }
}
