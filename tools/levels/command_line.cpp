// Reading torva-levels' words: one table of which command takes which option.
#include "tools/levels/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>

namespace torva::levelgen {
namespace {

// The views point at string literals, which live as long as the program.
struct OptionRule {
  std::string_view name;
  std::vector<std::string_view> commands;  // the commands that take it
};

// A new option needs a row here and a branch in ParseCommandLine; with the row alone its value
// would be accepted and dropped. The array size must follow the number of rows.
const std::array<OptionRule, 9> kOptions = {{
    {"--seed", {"search", "select", "generate"}},
    {"--threads", {"search", "select", "generate", "check"}},
    {"--minutes", {"search"}},
    {"--items", {"search"}},
    {"--item-work", {"search"}},
    {"--pool", {"search", "select", "stats", "generate"}},
    {"--out", {"select", "generate", "sort"}},
    {"--in", {"sort", "test", "read"}},
    {"--count", {"sort", "test"}},
}};

// "help" is not listed, because ParseCommandLine returns for --help before it looks a command up
// here.
constexpr std::array<std::string_view, 8> kCommands = {"search", "select", "stats", "generate",
                                                       "sort",   "test",   "read",  "check"};

// Null means the option is unknown. Otherwise the pointer leads into kOptions and stays valid.
const std::vector<std::string_view>* CommandsTaking(std::string_view option) {
  for (const OptionRule& rule : kOptions)
    if (rule.name == option) return &rule.commands;
  return nullptr;
}

double PositiveNumber(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod stops at the first character it cannot use: "5m" gives used 1 against a size of 2 and is
  // refused. Writing !(value > 0) rather than value <= 0 refuses NaN too.
  if (used == 0 || used != text.size() || !(value > 0))
    throw BadInput(option + " needs a positive number, not \"" + text + "\"");
  return value;
}

}  // namespace

std::uint64_t WholeNumber(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  unsigned long long value = 0;
  try {
    // stoull would wrap "-1" round to a huge number instead of failing, so a leading minus is
    // caught first. Skipping the call leaves used at 0, which is refused below, as is an empty
    // text.
    if (!text.empty() && text[0] != '-') value = std::stoull(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size())
    throw BadInput(option + " needs a whole number, not \"" + text + "\"");
  return value;
}

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine c;
  // hardware_concurrency may return 0 when the count is unknown, and at least one thread is
  // needed.
  c.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  c.pool = TORVA_DEFAULT_POOL;
  c.in = TORVA_DEFAULT_RESOURCES;
  std::vector<std::string> given;  // the options, checked against the command at the end
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Help wins at once: later words are not read and no command is required. As the value of an
    // option, though, "--help" is consumed below and never gets here.
    if (w == "--help" || w == "-h") {
      c.command = "help";
      return c;
    }
    if (!w.starts_with("-")) {
      if (c.command.empty())
        c.command = w;
      else
        c.positional.push_back(w);
      continue;
    }
    if (!CommandsTaking(w)) throw BadInput("unknown option " + w);
    if (i + 1 >= words.size()) throw BadInput(w + " needs a value");
    // Advancing i consumes the value, so it is never taken for a command or an option, even when
    // it begins with a dash.
    const std::string& value = words[++i];
    given.push_back(w);
    if (w == "--seed") {
      c.seed = WholeNumber(w, value);
    } else if (w == "--threads") {
      const std::uint64_t n = WholeNumber(w, value);
      // Checked while still 64 bits wide, so the cast to int cannot change the number.
      if (n < 1 || n > 1024) throw BadInput("--threads needs 1 to 1024");
      c.threads = static_cast<int>(n);
    } else if (w == "--minutes") {
      c.minutes = PositiveNumber(w, value);
    } else if (w == "--items") {
      c.items = WholeNumber(w, value);
      // In CommandLine 0 means no limit, so a typed 0 is refused rather than turned into its
      // opposite.
      if (c.items == 0) throw BadInput("--items needs at least 1");
    } else if (w == "--item-work") {
      c.itemWork = WholeNumber(w, value);
      // Here 0 stands for the pool's own or the default, so it cannot be asked for by number.
      if (c.itemWork == 0) throw BadInput("--item-work needs at least 1");
    } else if (w == "--count") {
      c.count = WholeNumber(w, value);
      if (*c.count > 1'000'000) throw BadInput("--count needs at most 1000000");
    } else if (w == "--pool") {
      c.pool = value;
    } else if (w == "--in") {
      c.in = value;
    } else if (w == "--out") {
      c.out = value;
    }
  }

  if (c.command.empty()) throw BadInput("no command given");
  if (std::find(kCommands.begin(), kCommands.end(), c.command) == kCommands.end())
    throw BadInput("unknown command " + c.command);
  // Done after the loop because options may precede the command, as in "--seed 5 search". The
  // lookup cannot give null: every word in given passed it above.
  for (const std::string& option : given) {
    const auto* commands = CommandsTaking(option);
    if (std::find(commands->begin(), commands->end(), c.command) == commands->end())
      throw BadInput(c.command + " takes no option " + option);
  }
  // read takes one argument, check any number, the rest none. For "read a b" the limit is 1, so
  // the error names positional[1], "b".
  const std::size_t arguments = c.command == "read" ? 1 : c.command == "check" ? SIZE_MAX : 0;
  if (c.command == "read" && c.positional.empty()) throw BadInput("read needs a resource NAME");
  if (c.positional.size() > arguments)
    throw BadInput("unexpected argument " + c.positional[arguments]);
  const bool needsSeed = c.command == "search" || c.command == "select" || c.command == "generate";
  if (needsSeed && !c.seed) throw BadInput(c.command + " needs --seed N");
  if (c.command == "select" && !c.out) throw BadInput("select needs --out DIR");
  // A catalogue of no level would leave the game nothing to play.
  if (c.command == "sort" && c.count == 0u)
    throw BadInput(
        "sort --count 0 would leave the catalogue without a level: --count needs at "
        "least 1");
  return c;
}

}  // namespace torva::levelgen
