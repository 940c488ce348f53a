// torva --export-progress and --import-progress: the progress store to a file and back, with
// no window and no sound.
#pragma once

#include "platform/desktop/command_line.h"
#include "platform/desktop/environment.h"

namespace torva {

// Runs the export or the import the command line names, on the user's data folder as the game
// reads it. Returns the exit status: 0 done; 1 the file cannot be written, or the store cannot
// keep the import; 2 the file to import cannot be read or is no progress file, the store then
// left as it was. Each failure is one line on the standard error stream.
int RunProgressTransfer(const GameCommandLine& line, const EnvironmentLookup& environment);

}  // namespace torva
