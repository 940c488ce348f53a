// The engine options of the game from its command line and environment.
#pragma once

#include <span>

#include "engine/engine_options.h"
#include "platform/desktop/environment.h"

namespace torva {

// `arguments` is argv as main() receives it, the program's name first. Developer mode is on with
// the option "--dev" or the variable TORVA_DEV set to exactly "1"; any other value leaves it off.
// Throws std::invalid_argument naming any other argument: the game takes no other.
EngineOptions EngineOptionsFromCommandLine(std::span<const char* const> arguments,
                                           const EnvironmentLookup& environment);

}  // namespace torva
