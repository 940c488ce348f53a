// The game's command line and environment read into the engine options.
#include "platform/desktop/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/platform/environment_table.h"

namespace torva {
namespace {

using testing::Environment;

// Runs tables of argument lists and environment variables through GameCommandLineOf and checks the
// engine options, or the std::invalid_argument, that comes back. The environment is a lookup over
// a map, so a row can set a variable without touching the process. Accepted input comes first,
// then refused input and a bound on the length of the error text.
TEST(CommandLine, DeveloperModeComesFromTheOptionOrTheVariable) {
  const struct {
    std::vector<const char*> arguments;
    std::map<std::string, std::string, std::less<>> environment;
    // Only the exact value "1" switches the mode on, and a variable of "0" does not undo --dev.
    bool developer;
  } cases[] = {
      {{"torva"}, {}, false},
      {{}, {}, false},  // no program name at all
      {{"torva", "--dev"}, {}, true},
      {{"torva", "--dev", "--dev"}, {}, true},
      {{"torva"}, {{"TORVA_DEV", "1"}}, true},
      {{"torva"}, {{"TORVA_DEV", "0"}}, false},
      {{"torva"}, {{"TORVA_DEV", ""}}, false},
      {{"torva"}, {{"TORVA_DEV", "yes"}}, false},
      {{"torva"}, {{"TORVA_DEV", "1 "}}, false},
      {{"torva", "--dev"}, {{"TORVA_DEV", "0"}}, true},
      {{"--dev"}, {}, false},  // the program's name is not an option
  };
  for (const auto& c : cases) {
    std::string described;
    for (const char* a : c.arguments) described += std::string(a) + " ";
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    const EngineOptions options = GameCommandLineOf(c.arguments, Environment(c.environment)).engine;
    EXPECT_EQ(options.developer_mode, c.developer) << described;
    // The seed must stay at its default, whatever the row sets.
    EXPECT_EQ(options.random_seed, EngineOptions{}.random_seed) << described;
  }
}

TEST(CommandLine, AnyOtherArgumentIsRefusedByName) {
  const struct {
    std::vector<const char*> arguments;
    // Looked up with find, so a row may leave out the tail about --help.
    std::string message;
  } cases[] = {
      {{"torva", "--deb"}, "unknown option '--deb'; see torva --help"},
      {{"torva", "--dev", "-d"}, "unknown option '-d'"},
      {{"torva", "--dev=1"}, "unknown option '--dev=1'"},
      {{"torva", ""}, "unknown option ''"},
      {{"torva", nullptr}, "unknown option ''"},
      {{"torva", "a\nb"}, "unknown option 'a\\nb'"},
  };
  for (const auto& c : cases) {
    try {
      GameCommandLineOf(c.arguments, Environment({}));
      // Reached only when nothing was thrown; without it an accepted argument would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A huge argument is quoted by a short prefix only.
  const std::string huge(100000, 'x');
  const std::vector<const char*> arguments = {"torva", huge.c_str()};
  try {
    GameCommandLineOf(arguments, Environment({}));
    ADD_FAILURE() << "accepted a huge argument";
  } catch (const std::invalid_argument& e) {
    // Of 100000 characters, fewer than 200 may come back, fixed words included.
    EXPECT_LT(std::string(e.what()).size(), 200u);
  }
}

}  // namespace
}  // namespace torva
