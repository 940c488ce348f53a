// The search's pool of puzzles: one entry per cluster, capped per slide count, with the
// numbers of the work items done, kept in a plain text file so a search can stop and go on.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/board.h"

namespace torva::levelgen {

struct PoolEntry {
  int slides = 0;          // exact fewest slides of the board
  std::string key;         // ClusterKey of its cluster
  std::uint64_t item = 0;  // the lowest-numbered work item that found it
  std::string notation;    // the board: the cluster's farthest state
};

// Which entries a pool keeps. Every cluster of uncappedFrom slides or more stays (they are
// rare, and the search climbs from them); from hardFrom slides each count keeps hardCap
// entries, below that perMoveCap. Capped counts keep the entries of least rank: few blocks
// first up to fewBlocksUpTo slides (the teaching levels), else a hash of the key. The rule
// ignores arrival order, so merging in any order gives the same pool.
struct PoolLimits {
  int perMoveCap = 300;
  int uncappedFrom = 40;
  int fewBlocksUpTo = 4;
  int hardFrom = 30;
  int hardCap = 1000;

  // The cap of a slide count; 0 for none.
  int CapFor(int slides) const {
    if (slides >= uncappedFrom) return 0;
    return slides >= hardFrom ? hardCap : perMoveCap;
  }
};

std::uint64_t KeyHash(const std::string& key);
int BlockCountOf(const std::string& notation);

class Pool {
 public:
  explicit Pool(std::uint64_t seed = 0, PoolLimits limits = {});

  std::uint64_t Seed() const { return seed_; }
  // States each work item explores; part of what the items' results depend on. 0: not set.
  std::uint64_t ItemWork() const { return itemWork_; }
  void SetItemWork(std::uint64_t work) { itemWork_ = work; }
  const PoolLimits& Limits() const { return limits_; }

  // Adds or merges one entry; false when the caps leave it out. An entry whose cluster is
  // known with another slide count is a contradiction (std::logic_error).
  bool Add(const PoolEntry& entry);
  void Merge(const Pool& other);
  // True when Add would keep the entry now. The caps only ever tighten, so an entry this
  // refuses can never join the pool later.
  bool WouldKeep(const PoolEntry& entry) const;

  std::size_t Size() const { return entries_.size(); }
  bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
  // Hardest first, then by key.
  std::vector<PoolEntry> Entries() const;
  // slides -> number of entries
  std::map<int, int> Histogram() const;
  int BestSlides() const;

  // The hardest uncapped entries found by items below itemBound, at most count, hardest
  // first: the same whatever else the pool has taken in since.
  std::vector<PoolEntry> Elite(std::uint64_t itemBound, std::size_t count) const;

  void MarkDone(std::uint64_t item) { done_.insert(item); }
  bool IsDone(std::uint64_t item) const { return done_.count(item) != 0; }
  std::size_t DoneCount() const { return done_.size(); }
  // True when every item below bound is done.
  bool AllDoneBelow(std::uint64_t bound) const;
  const std::set<std::uint64_t>& Done() const { return done_; }

  // The text form: '#' comment lines, "seed N", "item-work N", "done 0-99,120", then one entry a
  // line, "slides<TAB>key<TAB>item<TAB>notation". Read raises std::invalid_argument naming the
  // line.
  void Write(std::ostream& out) const;
  static Pool Read(std::istream& in, PoolLimits limits = {});
  // Save writes a temporary file beside path and renames it, so a killed run leaves the old
  // pool whole. Load raises std::runtime_error when the file cannot be opened.
  void Save(const std::string& path) const;
  static Pool Load(const std::string& path, PoolLimits limits = {});

 private:
  using Rank = std::pair<std::uint64_t, std::string>;
  Rank RankOf(const PoolEntry& entry) const;

  std::uint64_t seed_;
  std::uint64_t itemWork_ = 0;
  PoolLimits limits_;
  std::map<std::string, PoolEntry> entries_;
  std::map<int, std::set<Rank>> capped_;  // slide count -> ranks of its capped entries
  std::set<std::uint64_t> done_;
};

}  // namespace torva::levelgen
