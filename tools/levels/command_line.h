// The command line of torva-levels, read in one place: a bad word is a BadInput, which the tool
// reports on stderr with exit status 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace torva::levelgen {

struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole number of the option's value; anything else (a sign, trailing text, too large)
// is a BadInput naming the option.
std::uint64_t WholeNumber(const std::string& option, const std::string& text);

// One run's command and what it was given; the defaults are the repository's pool and
// resources folder and every core.
struct CommandLine {
  std::string command;  // "help" when --help was asked for
  std::vector<std::string> positional;
  std::optional<std::uint64_t> seed;
  int threads = 1;
  double minutes = 0;          // 0: no time limit
  std::uint64_t items = 0;     // 0: no limit on work items
  std::uint64_t itemWork = 0;  // millions of states; 0: the pool's own or the default
  std::optional<std::uint64_t> count;
  std::string pool;
  std::filesystem::path in;
  std::optional<std::filesystem::path> out;
};

// Reads the arguments after the program's name. The command is the first word that is no
// option's value; each command takes its own options and arguments, and anything else (an
// unknown option, one the command does not take, a missing or malformed value, a missing or
// extra argument, a missing required option) is a BadInput that says which.
CommandLine ParseCommandLine(const std::vector<std::string>& words);

}  // namespace torva::levelgen
