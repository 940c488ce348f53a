// The ways torva runs: the window, a screenshot, the autoplay and the benchmark.
#pragma once

#include <chrono>
#include <stdexcept>

#include "platform/desktop/command_line.h"
#include "platform/desktop/environment.h"

namespace torva {

// An option whose value only the running game can judge (a scene name it does not have).
class BadOption : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Runs the game as the command line asks, on the real services: the progress database and the
// desktop platform in the user's data folder (created), the resources of the installed prefix
// or the build tree. Returns the exit status: 0 done, 1 the autoplay did not complete its
// levels. Throws BadOption for such an option, std::runtime_error (or another standard exception)
// with one line when the game cannot start or a scripted step cannot be done.
int RunGame(const GameCommandLine& line, const EnvironmentLookup& environment,
            std::chrono::steady_clock::time_point started);

}  // namespace torva
