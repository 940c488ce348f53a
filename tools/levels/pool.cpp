// Pool bookkeeping and its text file.
#include "tools/levels/pool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "core/board_check.h"
#include "core/board_notation.h"

namespace torva::levelgen {

namespace {

std::uint64_t ParseNumber(std::string_view text, const std::string& where) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops early, "-3" has a sign that from_chars does not
  // take for unsigned values, and a number above 64 bits sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument(where + ": \"" + std::string(text) + "\" is not a number");
  return value;
}

// The parts are views into text, which must outlive them. Empty parts are kept: "a,,b" gives
// three, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Relies on the set's rising order to join neighbours: 0, 1, 2 and 5 become "0-2,5".
std::string Ranges(const std::set<std::uint64_t>& items) {
  std::string text;
  for (auto it = items.begin(); it != items.end();) {
    const std::uint64_t first = *it;
    std::uint64_t last = first;
    // Moves the outer loop's iterator past the run, which is why that loop has no step of its own.
    for (++it; it != items.end() && *it == last + 1; ++it) last = *it;
    if (!text.empty()) text += ',';
    text += std::to_string(first);
    if (last != first) text += '-' + std::to_string(last);
  }
  return text;
}

}  // namespace

// Mixes in one byte at a time modulo 2^64, then folds high bits into the low ones. Bytes are read
// as unsigned so the result does not depend on the platform's char. The value decides which capped
// entries survive, so changing it changes what a continued pool keeps.
std::uint64_t KeyHash(const std::string& key) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

int BlockCountOf(const std::string& notation) {
  // Commas separate the blocks, so two commas mean three blocks. The notation is not parsed.
  return static_cast<int>(std::count(notation.begin(), notation.end(), ',')) + 1;
}

Pool::Pool(std::uint64_t seed, PoolLimits limits) : seed_(seed), limits_(limits) {}

Pool::Rank Pool::RankOf(const PoolEntry& entry) const {
  const std::uint64_t hash = KeyHash(entry.key);
  // The block count fills the top 8 bits and the hash the lower 56, so 5 blocks rank below 6
  // whatever their hashes. This ordering needs counts below 256. The key, as second part, settles
  // equal hashes and leads Add back to the entry.
  if (entry.slides <= limits_.fewBlocksUpTo)
    return {(static_cast<std::uint64_t>(BlockCountOf(entry.notation)) << 56) | (hash >> 8),
            entry.key};
  return {hash, entry.key};
}

bool Pool::Add(const PoolEntry& entry) {
  auto found = entries_.find(entry.key);
  if (found != entries_.end()) {
    if (found->second.slides != entry.slides)
      throw std::logic_error("cluster " + entry.key + " known with " +
                             std::to_string(found->second.slides) + " and " +
                             std::to_string(entry.slides) + " slides");
    // The lowest item wins whatever the order of arrival, and Elite depends on that. The rank does
    // not contain the item, so capped_ needs no update.
    found->second.item = std::min(found->second.item, entry.item);
    return true;
  }
  const int cap = limits_.CapFor(entry.slides);
  if (cap == 0) {
    entries_.emplace(entry.key, entry);
    return true;
  }
  std::set<Rank>& ranks = capped_[entry.slides];
  const Rank rank = RankOf(entry);
  if (static_cast<int>(ranks.size()) >= cap) {
    // In a full count a newcomer must rank strictly below the current worst, which it then
    // replaces; the size stays at the cap.
    if (!(rank < *ranks.rbegin())) return false;
    // The entry goes first, because its key is read from the rank that the next line destroys.
    entries_.erase(ranks.rbegin()->second);
    ranks.erase(std::prev(ranks.end()));
  }
  // entries_ and capped_ must change together: every entry of a capped slide count has exactly one
  // rank there, and uncapped entries have none.
  ranks.insert(rank);
  entries_.emplace(entry.key, entry);
  return true;
}

bool Pool::WouldKeep(const PoolEntry& entry) const {
  const int cap = limits_.CapFor(entry.slides);
  // A known cluster counts as kept because Add would merge it, though a differing slide count
  // would still make Add throw.
  if (entries_.count(entry.key) || cap == 0) return true;
  auto it = capped_.find(entry.slides);
  if (it == capped_.end() || static_cast<int>(it->second.size()) < cap) return true;
  return RankOf(entry) < *it->second.rbegin();
}

// Goes through Add, so the caps and the check for contradictions apply to each entry. Seed and
// item work are not compared; this pool keeps its own.
void Pool::Merge(const Pool& other) {
  for (const auto& [key, entry] : other.entries_) Add(entry);
  done_.insert(other.done_.begin(), other.done_.end());
}

std::vector<PoolEntry> Pool::Entries() const {
  std::vector<PoolEntry> all;
  all.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) all.push_back(entry);
  // The map yields entries in key order and the stable sort keeps that order among equal slide
  // counts, so equal pools write their entries identically.
  std::stable_sort(all.begin(), all.end(),
                   [](const PoolEntry& a, const PoolEntry& b) { return a.slides > b.slides; });
  return all;
}

std::map<int, int> Pool::Histogram() const {
  std::map<int, int> histogram;
  for (const auto& [key, entry] : entries_) ++histogram[entry.slides];
  return histogram;
}

int Pool::BestSlides() const {
  int best = 0;
  for (const auto& [key, entry] : entries_) best = std::max(best, entry.slides);
  return best;
}

std::vector<PoolEntry> Pool::Elite(std::uint64_t itemBound, std::size_t count) const {
  // Only uncapped entries qualify because they are never evicted; a capped one could vanish as
  // later items fill its count.
  std::vector<PoolEntry> elite;
  for (const auto& [key, entry] : entries_)
    if (entry.slides >= limits_.uncappedFrom && entry.item < itemBound) elite.push_back(entry);
  std::sort(elite.begin(), elite.end(), [](const PoolEntry& a, const PoolEntry& b) {
    if (a.slides != b.slides) return a.slides > b.slides;
    // Equal slide counts are ordered by hash, so the cut at count does not favour keys that sort
    // early.
    return KeyHash(a.key) < KeyHash(b.key);
  });
  if (elite.size() > count) elite.resize(count);
  return elite;
}

// The set is sorted, so item n must be the nth from zero. With 0, 1 and 3 done, bound 2 is true
// and bound 3 false, as expect stops at 2. Bound 0 is true even for an empty set.
bool Pool::AllDoneBelow(std::uint64_t bound) const {
  std::uint64_t expect = 0;
  for (std::uint64_t item : done_) {
    if (item >= bound || item != expect) break;
    ++expect;
  }
  return expect >= bound;
}

void Pool::Write(std::ostream& out) const {
  out << "# Torva level pool: the hardest state of each cluster the search kept.\n"
      << "# slides<TAB>cluster key<TAB>work item that found it<TAB>board notation\n"
      << "seed " << seed_ << "\n"
      << "item-work " << itemWork_ << "\n"
      << "done " << Ranges(done_) << "\n";
  for (const PoolEntry& e : Entries())
    out << e.slides << '\t' << e.key << '\t' << e.item << '\t' << e.notation << '\n';
}

Pool Pool::Read(std::istream& in, PoolLimits limits) {
  // Seed 0 stands in until the seed line is read; haveSeed tells a stored 0 from a missing line.
  // The limits are not in the file and come from the caller.
  Pool pool(0, limits);
  bool haveSeed = false;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    const std::string where = "pool line " + std::to_string(number);
    // Accepts files with CRLF line ends, whose carriage return would otherwise stay in the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("seed ", 0) == 0) {
      pool.seed_ = ParseNumber(std::string_view(line).substr(5), where);
      haveSeed = true;
      continue;
    }
    if (line.rfind("item-work ", 0) == 0) {
      pool.itemWork_ = ParseNumber(std::string_view(line).substr(10), where);
      continue;
    }
    if (line.rfind("done", 0) == 0) {
      // A bare "done" has only 4 characters, so taking the text from position 5 would throw;
      // otherwise the separator is skipped.
      const std::string_view list = std::string_view(line).substr(line.size() > 4 ? 5 : 4);
      // No items done yet. Split would return one empty part, which ParseNumber refuses.
      if (list.empty()) continue;
      for (std::string_view range : Split(list, ',')) {
        const std::vector<std::string_view> ends = Split(range, '-');
        if (ends.size() > 2) throw std::invalid_argument(where + ": bad range");
        const std::uint64_t first = ParseNumber(ends[0], where);
        const std::uint64_t last = ends.size() == 2 ? ParseNumber(ends[1], where) : first;
        // The order matters: after the first test the unsigned difference cannot wrap. The second
        // keeps a mistyped range from filling memory.
        if (last < first || last - first > 100000000)
          throw std::invalid_argument(where + ": bad range");
        for (std::uint64_t i = first; i <= last; ++i) pool.done_.insert(i);
      }
      continue;
    }
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4)
      throw std::invalid_argument(where + ": expected slides, key, item and notation");
    PoolEntry entry;
    entry.slides = static_cast<int>(ParseNumber(fields[0], where));
    entry.key = std::string(fields[1]);
    entry.item = ParseNumber(fields[2], where);
    entry.notation = std::string(fields[3]);
    if (entry.slides < 1 || entry.slides > 200)
      throw std::invalid_argument(where + ": slide count out of range");
    if (entry.key.size() != 36) throw std::invalid_argument(where + ": a key has 36 cells");
    Board board;
    try {
      board = ParseBoardNotation(entry.notation);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(where + ": " + e.what());
    }
    // The board is checked but its slide count is not solved again; ChooseLevelSet does that for
    // the levels it picks.
    if (auto fault = FindLevelFault(board)) throw std::invalid_argument(where + ": " + *fault);
    // Add applies the limits given to this call, so narrower ones drop entries the file holds.
    pool.Add(entry);
  }
  if (!haveSeed) throw std::invalid_argument("pool file has no seed line");
  return pool;
}

void Pool::Save(const std::string& path) const {
  // In the same folder as the pool, so the rename stays within one file system.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temp);
    Write(out);
    // Forces buffered text out so that a failed write is noticed before the old pool is replaced.
    // The stream's block ends before the rename, so the file is closed by then.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot replace " + path);
}

Pool Pool::Load(const std::string& path, PoolLimits limits) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Read(in, limits);
}

}  // namespace torva::levelgen
