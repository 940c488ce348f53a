// torva-levels: the level set's tools, from the search that fills the pool of puzzles to the
// check of the shipped level files.
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/level_set_commands.h"

namespace {

// Two raw literals with TORVA_DEFAULT_POOL between them, joined at compile time, so the macro must
// expand to a string literal. Line breaks and indentation are printed as typed, and a closing
// parenthesis followed directly by a double quote would end the text early. The level counts are
// typed by hand and must follow the defaults of SelectionPlan: 10 + 5 * 280 + 290 + 8 spare =
// 1,708 source levels, hence files 0 to 1707, and 366 daily ones.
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
      "DIR/Daily Levels/Daily 001.xml" ... (day order), replacing both folders. A DIR
      that cannot be written is bad input, found before the choice.
  sort [--in DIR] [--out DIR] [--count N]
      Reads DIR/LevelsQOR/0 ... N - 1 (N at least 1, default 1708) and writes them ordered
      by PerfectMoves (stable) as the catalogue DIR/LevelsQOR_Sorted/0.xml ...: a new folder,
      written beside the old one, takes its place whole, keeping the old one's files that
      are not .xml. Logs "Load Level i" per level. Links and special files are never read
      or written.
  test [--in DIR] [--count N]
      Solves catalogue levels 0 to N - 1 (default 1708) of DIR/LevelsQOR_Sorted with the
      hint solver, one a frame: "i AI worked for SECONDS -> Moves = M" per level, then
      "--- Sort ---", the histogram "M = COUNT" (rows "no solution" and "unreadable" for
      levels without one), and "---- Total Time = SECONDS". Exit 1 if any level has no
      solution or cannot be read.
  read NAME [--in DIR]
      Dumps the text resource NAME (a .xml or .txt file of DIR, named without extension) as
      text, bytes, Base64 and UTF-8. Exit 1 if there is no such resource, 2 if NAME is not a
      path inside DIR (absolute, a ".." step, a ':', or a link that leads out).
  check [FOLDER...] [--threads N]
      Validates level folders (default: the catalogue and the daily levels together):
      every file reads as a playable level, PerfectMoves is the fewest-slides count, and
      no puzzle (same blocks, one board reachable from the other) appears twice. One line
      per fault on stdout; exit 1 on any.
  DIR defaults to the repository's resources folder.

  --help   this text

The default pool is )" TORVA_DEFAULT_POOL R"(.
Exit status: 0 success, 1 no result (the pool cannot give a level set that meets the
rules, a fault found, a resource missing, a write that failed part-way), 2 bad input (a
malformed word, a file or folder that cannot serve as what it is given for).
)";

}  // namespace

// Hands the whole run to RunLevelsCommand, whose result becomes the exit status, so it has to keep
// to the 0, 1 and 2 that the usage text promises. Nothing is caught here: an exception that left
// it would end the program without one of those statuses.
int main(int argc, char** argv) {
  // The two pointers span the words after the program name: for "torva-levels stats --pool p" argc
  // is 4 and the range holds three words, while a bare "torva-levels" gives an empty one.
  return torva::levelgen::RunLevelsCommand({argv + 1, argv + argc}, kUsage, std::cout, std::cerr);
}
