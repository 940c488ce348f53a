// torva killed with SIGKILL while it plays by itself: every level it said it had completed is
// still completed in the progress database, and the next start goes on from there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "levels/difficulty.h"
#include "tests/app/stored_progress.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace torva::testing {
namespace {

using namespace std::chrono_literals;

// A level as torva reports it on stdout: its difficulty and its number from 1.
using Reported = std::pair<Difficulty, int>;

// The lines "Level completed: EASY 5" of a run's standard output; a line cut short by the kill
// is not one.
std::vector<Reported> ReportedLevels(const std::filesystem::path& out) {
  std::ifstream in(out);
  std::vector<Reported> levels;
  std::string line;
  while (std::getline(in, line) && !in.eof()) {
    std::istringstream words(line);
    std::string level, completed, name;
    int number = 0;
    if (!(words >> level >> completed >> name >> number) || completed != "completed:") continue;
    for (int d = 0; d <= static_cast<int>(Difficulty::ALIEN); ++d)
      if (DifficultyName(static_cast<Difficulty>(d)) == name)
        levels.emplace_back(static_cast<Difficulty>(d), number);
  }
  return levels;
}

// torva --autoplay started as a child of the test, its output in files, killed when the test says.
class PlayingGame {
 public:
  PlayingGame(const std::filesystem::path& home, const std::filesystem::path& out,
              const std::filesystem::path& err) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "HOME" &&
          name != "XDG_DATA_HOME" && name.rfind("SDL_", 0) != 0 && name != "TORVA_RESOURCES" &&
          name != "TORVA_DEV")
        environment.push_back(entry);
    }
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = TORVA_EXECUTABLE, option = "--autoplay", levels = "1700";
    char* argv[] = {program.data(), option.data(), levels.data(), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error("cannot start torva: " + std::string(strerror(error)));
  }
  PlayingGame(const PlayingGame&) = delete;
  PlayingGame& operator=(const PlayingGame&) = delete;
  ~PlayingGame() {
    if (pid_ > 0) Kill();
  }

  // Whether the game still runs (it is not collected).
  bool Running() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    exit_status_ = status;
    return false;
  }
  // SIGKILL; the status it ended with (signalled, unless it had ended by itself).
  int Kill() {
    if (pid_ <= 0) return exit_status_;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, &exit_status_, 0);
    pid_ = -1;
    return exit_status_;
  }

 private:
  pid_t pid_ = -1;
  int exit_status_ = 0;
};

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each run goes on from the last: it is killed a random while after the game has told of a
// random count of completions (none included), so the kill falls into loading, play, the
// completion panel or the save of the next level alike. The first is killed while it starts,
// making the database. TORVA_KILL_SEED replays a seed.
TEST(KilledPlay, EveryLevelReportedCompletedBeforeASigkillIsStillCompleted) {
  const char* chosen = std::getenv("TORVA_KILL_SEED");
  const unsigned seed = chosen != nullptr ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                                          : std::random_device{}();
  std::cout << "[ seed     ] " << seed << "\n";
  std::mt19937 random(seed);
  TempFolder home;
  const std::filesystem::path database = home.path() / "data" / "torva" / "progress.db";
  std::set<Reported> told;
  for (int run = 0; run < 6; ++run) {
    const int completions = run == 0 ? 0 : std::uniform_int_distribution<int>(0, 3)(random);
    const auto after = std::chrono::milliseconds(
        std::uniform_int_distribution<int>(0, run == 0 ? 150 : 400)(random));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ": killed " +
                 std::to_string(after.count()) + " ms after " + std::to_string(completions) +
                 " completions");
    const std::filesystem::path out = home.path() / ("run" + std::to_string(run) + ".out");
    const std::filesystem::path err = home.path() / ("run" + std::to_string(run) + ".err");
    {
      PlayingGame game(home.path(), out, err);
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (ReportedLevels(out).size() < static_cast<std::size_t>(completions) && game.Running() &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
      std::this_thread::sleep_for(after);
      const int status = game.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "torva ended by itself before the kill:\n"
          << Text(err);
    }
    const std::vector<Reported> reported = ReportedLevels(out);
    told.insert(reported.begin(), reported.end());
    const std::string log = Text(err);
    EXPECT_TRUE(log.find("error: ") == std::string::npos &&
                log.find("warning: ") == std::string::npos)
        << "a start after a kill reads its store as it was left:\n"
        << log;

    const Progress::Game stored = StoredGame(database);
    for (const auto& [difficulty, number] : told)
      EXPECT_TRUE(stored.GetLevel(difficulty, number - 1))
          << DifficultyName(difficulty) << " " << number << " was reported completed";
  }
  EXPECT_FALSE(told.empty()) << "no level was completed before any kill";
}

}  // namespace
}  // namespace torva::testing
