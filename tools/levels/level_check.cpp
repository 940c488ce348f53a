// The level folder check: files read in order, the searches spread over threads.
#include "tools/levels/level_check.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "core/slide_search.h"
#include "core/solver.h"
#include "levels/level_file.h"
#include "tools/levels/cluster.h"
#include "tools/levels/hint_cost.h"
#include "tools/levels/plain_file.h"

namespace torva::levelgen {
namespace {

namespace fs = std::filesystem;

// ListFolder fills in the name and path, one worker adds faults and key, and CheckLevelFolders
// reads them once the workers are joined.
struct LevelFile {
  std::string name;  // "<folder name>/<file name>", as the faults show it
  fs::path path;
  std::vector<std::string> faults;
  std::string key;  // cluster key; empty when the file is not a playable level
};

// At most nine digits, so stol cannot overflow even a 32-bit long. A leading zero is refused, so
// "07" does not count as 7.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() < 10 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (s.size() == 1 || s[0] != '0');
}

// Lists a folder's level files in name order, with its folder-wide faults.
std::vector<LevelFile> ListFolder(const fs::path& folder, std::vector<std::string>& faults) {
  // A path written with a trailing slash has an empty filename: for "levels/" the name comes from
  // its parent path, "levels".
  const std::string label = folder.filename().empty() ? folder.parent_path().filename().string()
                                                      : folder.filename().string();
  std::vector<LevelFile> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    faults.push_back(folder.string() + ": not a folder");
    return files;
  }
  // With an error code, a folder that cannot be opened yields no entries instead of throwing, and
  // is then reported as having no level files.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& p = entry.path();
    // Links and special files are listed too, without following them: reading says what
    // is wrong with each.
    std::error_code statusError;
    if (p.extension() != ".xml" && p.extension() != ".txt") continue;
    // symlink_status looks at the link itself, so real folders are skipped while a link to a
    // folder stays in the list.
    if (fs::is_directory(entry.symlink_status(statusError))) continue;
    files.push_back({label + "/" + p.filename().string(), p, {}, {}});
  }
  // Paths compare as text, so "10.xml" comes before "2.xml"; the numbering check below sorts the
  // numbers on their own.
  std::sort(files.begin(), files.end(),
            [](const LevelFile& a, const LevelFile& b) { return a.path < b.path; });
  if (files.empty()) faults.push_back(folder.string() + ": no level files");

  std::vector<long> numbers;
  for (const LevelFile& f : files) {
    const std::string stem = f.path.stem().string();
    // A single name that is not a number exempts the whole folder from the numbering check.
    if (!IsNumber(stem)) return files;
    numbers.push_back(std::stol(stem));
  }
  std::sort(numbers.begin(), numbers.end());
  // In sorted order, number i should stand at index i. Files 0, 1 and 3 first differ at index 2,
  // so level 2 is reported missing; the loop stops there because a gap shifts all that follow.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] != static_cast<long>(i)) {
      faults.push_back(label + ": level " + std::to_string(i) +
                       " is missing (the files must be numbered 0 to " +
                       std::to_string(numbers.size() - 1) + ")");
      break;
    }
  return files;
}

// Each stage needs the one before it, so a file that cannot be read or parsed gets one fault and
// an empty key, which leaves it out of the duplicate check.
void CheckFile(LevelFile& file, SlideSearch& search, Solver& hint, ClusterIdentity& identity) {
  std::string text;
  try {
    text = ReadPlainFile(file.path);
  } catch (const NotAPlainFile& e) {
    file.faults.push_back(file.name + ": " + e.what());
    return;
  }
  ParsedLevel level;
  try {
    level = ParseLevel(text);
  } catch (const LevelError& e) {
    file.faults.push_back(file.name + ": " + e.what());
    return;
  }
  try {
    // The tests form one chain, so at most one fault comes from it, and the hint is measured only
    // for a solvable level whose PerfectMoves is right.
    const BoardSolution solution = search.Run(level.board);
    if (!solution.Moves)
      file.faults.push_back(file.name + ": has no solution");
    else if (solution.MoveCount != level.data.PerfectMoves)
      file.faults.push_back(file.name + ": PerfectMoves is " +
                            std::to_string(level.data.PerfectMoves) + ", the fewest slides are " +
                            std::to_string(solution.MoveCount));
    else if (const std::size_t states = HintStates(hint, level.board); states > kHintStateBudget)
      file.faults.push_back(file.name + ": its hint takes " + std::to_string(states) +
                            " states, more than the " + std::to_string(kHintStateBudget) +
                            " that fit in a frame");
    // Outside the chain, so a level with a wrong PerfectMoves or a costly hint is still compared
    // with the others.
    file.key = identity.Key(level.board);
  } catch (const std::exception& e) {
    // The searches refuse boards of more than SlideSpace::kMaxCars cars.
    file.faults.push_back(file.name + ": " + e.what());
  }
}

}  // namespace

// A single flood with a running minimum is enough, as no distances are needed. Every board of a
// cluster reaches the same least state and so gets the same key, even when the cluster has no
// solution.
std::string ClusterIdentity::Key(const Board& board) {
  const SlideSpace space(CanonicalBoard(board));
  SlideSpace::State least = space.Start();
  search_.Explore(space, space.Start(), [&](SlideSpace::State s, int) {
    least = std::min(least, s);
    return SlideSearch::Visit::Continue;
  });
  return ClusterKey(space.Decode(least));
}

LevelCheckResult CheckLevelFolders(const std::vector<fs::path>& folders, int threads) {
  LevelCheckResult result;
  std::vector<LevelFile> files;
  for (const fs::path& folder : folders)
    for (LevelFile& f : ListFolder(folder, result.faults)) files.push_back(std::move(f));
  // The list is complete here and must not grow again: workers hold references to its elements,
  // and owners below keeps pointers to them.
  result.levels = files.size();

  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each worker has its own search objects, since they keep scratch state from call to call.
    SlideSearch search;
    Solver hint;
    ClusterIdentity identity;
    for (std::size_t i = next++; i < files.size(); i = next++)
      CheckFile(files[i], search, hint, identity);
  };
  std::vector<std::thread> workers;
  // The upper bound is at least 1 because clamp needs its low end no greater than its high end,
  // even with no files. With 8 threads and 3 files n is 3: two workers and the calling thread.
  const int n = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(files.size(), 1)));
  for (int t = 1; t < n; ++t) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();

  std::map<std::string, const LevelFile*> owners;  // cluster key -> first file that has it
  // Run after the joins and in list order, so the faults come out the same however the threads
  // shared the files.
  for (const LevelFile& f : files) {
    result.faults.insert(result.faults.end(), f.faults.begin(), f.faults.end());
    if (f.key.empty()) continue;
    // emplace leaves an existing entry alone, so a third copy is also reported against the first
    // file, not the second.
    const auto [it, inserted] = owners.emplace(f.key, &f);
    if (!inserted) result.faults.push_back(f.name + ": the same puzzle as " + it->second->name);
  }
  return result;
}

}  // namespace torva::levelgen
