// The level set's commands: option parsing, and the level tools run on a headless engine.
#include "tools/levels/level_set_commands.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "levels/game_manager.h"
#include "levels/level_loader.h"
#include "levels/test_read.h"
#include "tools/levels/command_line.h"
#include "tools/levels/hint_cost.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_set_files.h"
#include "tools/levels/pool.h"
#include "tools/levels/search.h"
#include "tools/levels/stream_log.h"

namespace torva::levelgen {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::optional<std::uint64_t> seed;
  std::optional<std::uint64_t> count;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string pool = TORVA_DEFAULT_POOL;
  fs::path in = TORVA_DEFAULT_RESOURCES;
  fs::path out = TORVA_DEFAULT_RESOURCES;
  bool help = false;
};

Options Parse(const std::vector<std::string>& words) {
  Options o;
  o.command = words.at(0);
  // Which options each command takes; anything else is a mistake worth a message.
  const auto allowed = [&](std::string_view option) {
    const std::string_view c = o.command;
    if (option == "--seed" || option == "--pool") return c == "generate";
    if (option == "--threads") return c == "generate" || c == "check";
    if (option == "--in") return c == "sort" || c == "test" || c == "read";
    if (option == "--out") return c == "generate" || c == "sort";
    if (option == "--count") return c == "test";
    return false;
  };
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help" || w == "-h") {
      o.help = true;
      return o;
    }
    if (!w.starts_with("-")) {
      o.positional.push_back(w);
      continue;
    }
    if (!allowed(w)) throw BadInput(o.command + " takes no option " + w);
    if (i + 1 >= words.size()) throw BadInput(w + " needs a value");
    const std::string& value = words[++i];
    if (w == "--seed") {
      o.seed = WholeNumber(w, value);
    } else if (w == "--threads") {
      const std::uint64_t n = WholeNumber(w, value);
      if (n < 1 || n > 1024) throw BadInput("--threads needs 1 to 1024");
      o.threads = static_cast<int>(n);
    } else if (w == "--count") {
      o.count = WholeNumber(w, value);
      if (*o.count > 1'000'000) throw BadInput("--count needs at most 1000000");
    } else if (w == "--pool") {
      o.pool = value;
    } else if (w == "--in") {
      o.in = value;
    } else if (w == "--out") {
      o.out = value;
    }
  }
  const std::size_t positional = o.command == "read" ? 1 : o.command == "check" ? SIZE_MAX : 0;
  if (o.command == "read" && o.positional.empty()) throw BadInput("read needs a resource NAME");
  if (o.positional.size() > positional)
    throw BadInput("unexpected argument " + o.positional[positional]);
  if (o.command == "generate" && !o.seed) throw BadInput("generate needs --seed N");
  return o;
}

// The game's headless services around one engine, with the log on the tool's streams.
struct HeadlessTool {
  HeadlessTool(const fs::path& resourcesRoot, std::ostream& out, std::ostream& err)
      : resources(resourcesRoot),
        log(out, err),
        engine(Services{store, resources, audio, log, platform}) {}

  MemoryKeyValueStore store;
  FolderResources resources;
  RecordingAudioDevice audio;
  StreamLog log;
  RecordingPlatform platform;
  Engine engine;
};

void RequireFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw BadInput(folder.string() + " is not a folder");
}

int Generate(const Options& o, std::ostream& err) {
  Pool pool;
  try {
    pool = Pool::Load(o.pool);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
  const auto start = std::chrono::steady_clock::now();
  LevelSet set;
  try {
    set = SelectLevels(KeepQuickHints(pool.Entries(), kHintStateBudget, o.threads), *o.seed);
  } catch (const SelectionError& e) {
    err << "torva-levels: no level set: " << e.what() << "\n";
    return 1;
  }
  err << "generate: checking " << set.source.size() + set.daily.size()
      << " levels with the fewest-slides search\n";
  if (const std::vector<std::string> faults = VerifyLevelSet(set, o.threads); !faults.empty()) {
    for (const std::string& fault : faults) err << "torva-levels: " << fault << "\n";
    return 1;
  }
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
  WriteLevelSet(set, o.out, [&](std::size_t done, std::size_t total) {
    if (done != total && done % (terminal ? 100 : 500) != 0) return;
    err << "generate: " << done << " of " << total << " level files written"
        << (terminal && done != total ? "\r" : "\n") << std::flush;
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  err << "generate: seed " << *o.seed << ", " << set.source.size() << " source levels in "
      << (o.out / std::string(kSourceFolder)).string() << ", " << set.daily.size()
      << " daily levels, " << seconds << " s\n";
  return 0;
}

int Sort(const Options& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  HeadlessTool tool(o.in, out, err);
  LevelLoader& loader = tool.engine.CreateObject("LevelLoader").AddComponent<LevelLoader>();
  try {
    loader.SortLevels(o.out);
  } catch (const LevelError& e) {
    err << "torva-levels: " << e.what() << "; nothing was written\n";
    return 1;
  }
  return 0;
}

int Test(const Options& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  HeadlessTool tool(o.in, out, err);
  GameManager::IsDailyLevel = false;  // the catalogue, not the daily list
  LevelLoader& loader = tool.engine.CreateObject("LevelLoader").AddComponent<LevelLoader>();
  const auto count = static_cast<std::int32_t>(o.count.value_or(kSourceLevelCount));
  const RoutineHandle routine = loader.StartRoutine(loader.TestLevelsAI(count));
  for (std::int32_t frame = 0; routine.IsRunning() && frame <= count + 1; ++frame)
    tool.engine.Step(1.0f / 60);
  const LevelLoader::LevelTestReport& report = loader.LastTest;
  if (!report.finished) {
    err << "torva-levels: the level test did not finish\n";
    return 1;
  }
  return report.unsolved.empty() && report.unreadable.empty() ? 0 : 1;
}

int Read(const Options& o, std::ostream& out, std::ostream& err) {
  RequireFolder(o.in);
  HeadlessTool tool(o.in, out, err);
  GameObject& object = tool.engine.CreateObject("TestRead");
  object.SetActive(false);  // so the diagnostic runs once, for this name
  object.AddComponent<TestRead>().ResourceName = o.positional.front();
  object.SetActive(true);
  return 0;
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> folders(o.positional.begin(), o.positional.end());
  if (folders.empty()) {
    const fs::path root = TORVA_DEFAULT_RESOURCES;
    folders = {root / std::string(kCatalogueFolder), root / "Daily Levels"};
  }
  const auto start = std::chrono::steady_clock::now();
  const LevelCheckResult result = CheckLevelFolders(folders, o.threads);
  for (const std::string& fault : result.faults) out << fault << "\n";
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  err << "check: " << result.levels << " levels in " << folders.size() << " folders, "
      << result.faults.size() << " faults, " << seconds << " s\n";
  return result.faults.empty() ? 0 : 1;
}

}  // namespace

bool IsLevelSetCommand(std::string_view command) {
  return command == "generate" || command == "sort" || command == "test" || command == "read" ||
         command == "check";
}

int RunLevelSetCommand(const std::vector<std::string>& words, std::string_view usage,
                       std::ostream& out, std::ostream& err) {
  try {
    const Options o = Parse(words);
    if (o.help) {
      out << usage;
      return 0;
    }
    if (o.command == "generate") return Generate(o, err);
    if (o.command == "sort") return Sort(o, out, err);
    if (o.command == "test") return Test(o, out, err);
    if (o.command == "read") return Read(o, out, err);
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
