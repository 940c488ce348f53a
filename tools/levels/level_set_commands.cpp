// The commands of torva-levels: the search and its pool, the choice of the level set, the level
// tools on the folder they are given, and the resource dump on a headless engine.
#include "tools/levels/level_set_commands.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/board_notation.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "engine/resource_folder.h"
#include "levels/level_file.h"
#include "levels/level_set_tools.h"
#include "tools/levels/command_line.h"
#include "tools/levels/hint_cost.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_set_files.h"
#include "tools/levels/plain_folder_resources.h"
#include "tools/levels/pool.h"
#include "tools/levels/search.h"
#include "tools/levels/selection.h"
#include "tools/levels/stream_log.h"
#include "tools/levels/test_read.h"

namespace torva::levelgen {
namespace {

namespace fs = std::filesystem;

// Used only when a new pool is started without an item-work option. The option counts in millions,
// so this equals an option of 200.
constexpr std::uint64_t kDefaultItemWork = 200'000'000;

// Shared by the signal handler and the running search, which gets its address through
// SearchOptions::stop. Nothing here sets it back to false, so once raised it stays raised until
// the process ends.
std::atomic<bool> gStop{false};

extern "C" void OnSignal(int) {
  // A signal can interrupt the program at almost any point, where locking, allocating or printing
  // could deadlock. The handler therefore only stores the flag and leaves the stopping to the
  // search.
  gStop = true;
}

// Turns every failure to load, an unopenable file as well as a malformed line, into BadInput, so
// that RunLevelsCommand adds the usage text and returns 2 rather than 1.
Pool LoadPool(const std::string& path) {
  try {
    return Pool::Load(path);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
}

// A destination that cannot hold the files is bad input, found before the work that would fill
// it; nothing is made here, so a run that gives no result leaves no folder behind.
void RequireWritableDestination(const fs::path& destination) {
  // Made absolute so that the climb through the parents can reach an existing folder: the parent
  // of a relative "out" is the empty path, which would end the climb too early.
  const fs::path whole = fs::absolute(destination);
  fs::path nearest = whole;
  std::error_code ec;
  while (!fs::exists(nearest, ec) && nearest.has_relative_path()) nearest = nearest.parent_path();
  // With only /data present, a destination of /data/a/b is judged by /data. When the destination
  // itself exists but is a file, the climb never starts, nearest equals whole, and the message
  // says "it".
  if (!fs::is_directory(nearest, ec))
    throw BadInput(destination.string() + " cannot be written: " +
                   (nearest == whole ? std::string("it") : nearest.string()) + " is not a folder");
  // Making an entry in a folder takes search permission as well as write permission.
  if (access(nearest.c_str(), W_OK | X_OK) != 0)
    throw BadInput(destination.string() + " cannot be written: " + nearest.string() + ": " +
                   std::strerror(errno));
}

// Continues the pool file when it exists, otherwise begins an empty pool with the given seed. The
// seed must be set by the time this runs, since it is dereferenced at once.
int Search(const CommandLine& o, std::ostream& err) {
  Pool pool(*o.seed);
  if (fs::exists(o.pool)) {
    try {
      pool = Pool::Load(o.pool);
    } catch (const std::invalid_argument& e) {
      // Only malformed content is reported as bad input here. A file that cannot be opened raises
      // std::runtime_error from Load and ends in RunLevelsCommand with status 1.
      throw BadInput(o.pool + ": " + e.what());
    }
    // The items already marked done belong to the stored seed, so going on under another would mix
    // two searches in one pool.
    if (pool.Seed() != *o.seed)
      throw BadInput(o.pool + " was started with seed " + std::to_string(pool.Seed()) + ", not " +
                     std::to_string(*o.seed));
    // Compared only when the option was given; without it the stored value stands. An option of 50
    // has to match a stored 50,000,000.
    if (o.itemWork != 0 && pool.ItemWork() != o.itemWork * 1'000'000)
      throw BadInput(o.pool + " was started with item work " +
                     std::to_string(pool.ItemWork() / 1'000'000) + ", not " +
                     std::to_string(o.itemWork));
    err << "torva-levels: continuing " << o.pool << " (" << pool.DoneCount() << " work items done, "
        << pool.Size() << " puzzles)\n";
  } else {
    const fs::path dir = fs::path(o.pool).parent_path();
    // A bare file name such as "pool.txt" has an empty parent path, which names no folder to make.
    if (!dir.empty()) fs::create_directories(dir);
    pool.SetItemWork(o.itemWork != 0 ? o.itemWork * 1'000'000 : kDefaultItemWork);
  }
  // A file read without that line leaves ItemWork at 0, meaning not set. The budget behind its
  // finished items is then unknown, so new items could not be made to match them.
  if (pool.ItemWork() == 0) throw BadInput(o.pool + " has no item-work line");

  // Installed only once the pool is loaded and accepted, so the flag takes over from the earlier
  // signal handling just before there is a search to stop.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // isatty describes the process's standard error, which says nothing about err when the caller
  // passed another stream; hence the address comparison first.
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
  SearchOptions options;
  options.threads = o.threads;
  options.minutes = o.minutes;
  options.itemLimit = o.items;
  // Taken from the pool and not from the option, so a continued run explores with the budget its
  // earlier items had.
  options.item.workBudget = pool.ItemWork();
  options.poolPath = o.pool;
  options.stop = &gStop;
  options.progressEverySeconds = terminal ? 2 : 60;
  options.progress = [&](const SearchProgress& p) {
    // Whole seconds, split up below for display: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725
    // % 60 = 5, printed as 1:02:05.
    const long s = static_cast<long>(p.seconds);
    char line[256];
    std::snprintf(line, sizeof line,
                  "search: %llu items done (%llu this run, %d running), %zu puzzles, best %d, "
                  "%.1fM states/s, %ld:%02ld:%02ld",
                  static_cast<unsigned long long>(p.itemsDone),
                  static_cast<unsigned long long>(p.itemsThisRun), p.running, p.poolSize, p.best,
                  p.statesPerSecond / 1e6, s / 3600, s / 60 % 60, s % 60);
    // On a terminal the carriage return lets each report overwrite the last. In a log file each
    // report gets its own line, which is also why they come less often there.
    err << line << (terminal ? "\r" : "\n") << std::flush;
  };
  const SearchProgress done = RunSearch(pool, options);
  // The last report ended in a carriage return, so without this line end the summary would be
  // printed over it.
  if (terminal) err << "\n";
  err << "torva-levels: pool saved to " << o.pool << " (" << done.poolSize << " puzzles, best "
      << done.best << ")\n";
  // Being stopped by the flag is not told apart from reaching a limit: once RunSearch returns, the
  // command has succeeded.
  return 0;
}

// The level set the pool gives under the selection rules, every level re-solved; nothing, with
// the reason on err, when the pool cannot give one or a level fails the check.
std::optional<LevelSet> ChooseLevelSet(const CommandLine& o, std::ostream& err) {
  const Pool pool = LoadPool(o.pool);
  LevelSet set;
  try {
    // The hint filter runs before the selection, so SelectLevels chooses only among entries that
    // passed it and no chosen level has to be taken out again.
    set = SelectLevels(KeepQuickHints(pool.Entries(), kHintStateBudget, o.threads), *o.seed);
  } catch (const SelectionError& e) {
    // A pool too poor for a level set is an outcome, not bad input: the caller returns 1 and no
    // usage text is printed.
    err << "torva-levels: no level set: " << e.what() << "\n";
    return std::nullopt;
  }
  err << o.command << ": checking " << set.source.size() + set.daily.size()
      << " levels with the fewest-slides search\n";
  // All faults are printed before the set is refused, and a single one refuses the whole set.
  const std::vector<std::string> faults = VerifyLevelSet(set, o.threads);
  for (const std::string& fault : faults) err << "torva-levels: " << fault << "\n";
  if (!faults.empty()) return std::nullopt;
  return set;
}

void WriteLevelList(const fs::path& path, const std::vector<Level>& levels) {
  std::ofstream out(path, std::ios::trunc);
  for (const Level& level : levels)
    out << level.perfectMoves << "\t" << ToBoardNotation(level.board) << "\n";
  // Closing flushes what is still buffered, so a disk that fills up at the end shows in the
  // stream's state. The one test below also catches a file that never opened.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

int Select(const CommandLine& o, std::ostream& err) {
  RequireWritableDestination(*o.out);
  const std::optional<LevelSet> set = ChooseLevelSet(o, err);
  if (!set) return 1;
  fs::create_directories(*o.out);
  WriteLevelList(*o.out / "source.txt", set->source);
  WriteLevelList(*o.out / "daily.txt", set->daily);

  // Default values, as ChooseLevelSet hands SelectLevels no plan of its own. The figures below
  // describe the set only while both use the same plan.
  const SelectionPlan plan;
  err << "torva-levels: medians by difficulty:";
  for (double m : DifficultyMedians(*set, plan)) err << " " << m;
  // The last plan.spare source levels lie beyond the catalogue: with 1,010 source levels and 10
  // spare, this is index 999. The set must hold more levels than plan.spare, as the subtraction is
  // unsigned.
  const int catalogueLast = set->source[set->source.size() - 1 - plan.spare].perfectMoves;
  err << "; last catalogue level " << catalogueLast << " slides, hardest source level "
      << set->source.back().perfectMoves << "\n";
  // Only a note: both lists are already written and the status stays 0.
  if (catalogueLast < plan.topGoal)
    err << "torva-levels: note: the last catalogue level is below the goal of " << plan.topGoal
        << " slides; let the search run longer\n";
  return 0;
}

int Stats(const CommandLine& o, std::ostream& out) {
  const Pool pool = LoadPool(o.pool);
  out << "seed " << pool.Seed() << ", " << pool.DoneCount() << " work items done, " << pool.Size()
      << " puzzles\nslides\tpuzzles\n";
  // Rows come in rising slide count, the map's order, and a count without puzzles has no row.
  for (const auto& [slides, count] : pool.Histogram()) out << slides << "\t" << count << "\n";
  return 0;
}

// The game's headless services around one engine, with the log on the tool's streams, for the
// diagnostic component that read runs.
struct HeadlessTool {
  HeadlessTool(const fs::path& resourcesRoot, std::ostream& out, std::ostream& err)
      : log(out, err),
        resources(resourcesRoot, log),
        engine(Services{store, resources, audio, log, platform}) {}

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, so log exists before resources, which keeps a reference to it, and the engine comes
  // last, after all the services handed to it.
  MemoryKeyValueStore store;
  StreamLog log;
  PlainFolderResources resources;
  RecordingAudioDevice audio;
  RecordingPlatform platform;
  Engine engine;
};

void RequireFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code form makes a missing or unreachable folder plain false, reported as bad input,
  // instead of a filesystem exception with status 1.
  if (!fs::is_directory(folder, ec)) throw BadInput(folder.string() + " is not a folder");
}

int Generate(const CommandLine& o, std::ostream& err) {
  // Started before the choice, so the time printed at the end includes selecting and re-solving
  // the levels.
  const auto start = std::chrono::steady_clock::now();
  const fs::path root = o.out.value_or(TORVA_DEFAULT_RESOURCES);
  RequireWritableDestination(root);
  const std::optional<LevelSet> set = ChooseLevelSet(o, err);
  if (!set) return 1;
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
  WriteLevelSet(*set, root, [&](std::size_t done, std::size_t total) {
    // The last file is always reported, and its line ends in a line feed. With 1,234 files a
    // terminal shows 100, 200 and so on to 1,200, then 1,234.
    if (done != total && done % (terminal ? 100 : 500) != 0) return;
    err << "generate: " << done << " of " << total << " level files written"
        << (terminal && done != total ? "\r" : "\n") << std::flush;
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  err << "generate: seed " << *o.seed << ", " << set->source.size() << " source levels in "
      << (root / std::string(kSourceFolder)).string() << ", " << set->daily.size()
      << " daily levels, " << seconds << " s\n";
  return 0;
}

int Sort(const CommandLine& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  const fs::path root = o.out.value_or(TORVA_DEFAULT_RESOURCES);
  RequireWritableDestination(root);
  StreamLog log(out, err);
  PlainFolderResources resources(o.in, log);
  try {
    SortSourceLevels(resources, log, root,
                     static_cast<std::int32_t>(o.count.value_or(kSourceLevelCount)));
  } catch (const LevelError& e) {
    // Caught here and not left to RunLevelsCommand, so that the message can also tell the user the
    // destination is unchanged.
    err << "torva-levels: " << e.what() << "; nothing was written\n";
    return 1;
  }
  return 0;
}

int Test(const CommandLine& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  StreamLog log(out, err);
  PlainFolderResources resources(o.in, log);
  const LevelTestReport report = TestCatalogueLevels(
      resources, log, static_cast<std::int32_t>(o.count.value_or(kSourceLevelCount)));
  return report.unsolved.empty() && report.unreadable.empty() ? 0 : 1;
}

// Whether file, with every link on its way resolved, still lies inside folder.
bool LiesInside(const fs::path& file, const fs::path& folder) {
  // Both paths are resolved first, so real locations are compared. For folder /a/b, /a/b/d/x gives
  // "d/x" and is inside, while /a/bc/x gives "../bc/x" and is outside, although its text begins
  // with the folder's. canonical throws when either path does not exist.
  const fs::path inside = fs::canonical(file).lexically_relative(fs::canonical(folder));
  return !inside.empty() && *inside.begin() != "..";
}

int Read(const CommandLine& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  const std::string& name = o.positional.front();
  // Tested before the name is joined to the folder, since an absolute name or a ".." step would
  // leave it.
  if (!IsResourcePath(name))
    throw BadInput("\"" + name + "\" is not a resource path inside " + o.in.string() +
                   " (it must be relative, without a \"..\" step, a ':' or a NUL)");
  HeadlessTool tool(o.in, out, err);
  // A trial load whose text is dropped: it turns a missing or refused resource into status 1
  // before the engine is given any work.
  if (!tool.resources.LoadText(name)) {
    err << "torva-levels: no text resource \"" << name << "\" in " << o.in.string() << "\n";
    return 1;
  }
  const std::optional<fs::path> file = ResourceFolder(o.in).Locate(name, {".xml", ".txt"});
  // PlainFolderResources looks for a link only at the last step of the path. A linked subfolder on
  // the way passes that test and is caught here.
  if (file && !LiesInside(*file, o.in))
    throw BadInput("\"" + name + "\" leads outside " + o.in.string() + " through a link");
  GameObject& object = tool.engine.CreateObject("TestRead");
  object.SetActive(false);  // so the diagnostic runs once, for this name
  object.AddComponent<TestRead>().ResourceName = o.positional.front();
  // The name has to be set before this call, which sets the diagnostic going. What it finds does
  // not reach the exit status.
  object.SetActive(true);
  return 0;
}

int Check(const CommandLine& o, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> folders(o.positional.begin(), o.positional.end());
  if (folders.empty()) {
    const fs::path root = TORVA_DEFAULT_RESOURCES;
    // Both folders go into one check, so a puzzle that the catalogue shares with the daily levels
    // is found too.
    folders = {root / std::string(kCatalogueFolder), root / std::string(kDailyFolder)};
  }
  const auto start = std::chrono::steady_clock::now();
  const LevelCheckResult result = CheckLevelFolders(folders, o.threads);
  // Faults go to out and the summary to err, so the list of faults can be redirected on its own.
  for (const std::string& fault : result.faults) out << fault << "\n";
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  err << "check: " << result.levels << " levels in " << folders.size() << " folders, "
      << result.faults.size() << " faults, " << seconds << " s\n";
  return result.faults.empty() ? 0 : 1;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& words, std::string_view usage,
                     std::ostream& out, std::ostream& err) {
  try {
    const CommandLine o = ParseCommandLine(words);
    if (o.command == "help") {
      out << usage;
      return 0;
    }
    if (o.command == "search") return Search(o, err);
    if (o.command == "select") return Select(o, err);
    if (o.command == "stats") return Stats(o, out);
    if (o.command == "generate") return Generate(o, err);
    if (o.command == "sort") return Sort(o, out, err);
    if (o.command == "test") return Test(o, out, err);
    if (o.command == "read") return Read(o, out, err);
    // Whatever command the parser accepts and no line above names ends up here, so a new command
    // needs its own line or it runs the check.
    return Check(o, out, err);
  } catch (const BadInput& e) {
    err << "torva-levels: " << e.what() << "\n" << usage;
    return 2;
  } catch (const std::exception& e) {
    err << "torva-levels: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace torva::levelgen
