// torva: the sliding-block puzzle game on the desktop.
#include <chrono>
#include <exception>
#include <iostream>
#include <span>

#include "app/game_run.h"
#include "app/progress_transfer.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/environment.h"

// Parses the command line, then prints the usage, transfers progress or runs the game, turning
// errors into one stderr line and an exit status.
int main(int argc, char** argv) {
  // Read before parsing, so the benchmark's time to the menu includes it.
  const auto started = std::chrono::steady_clock::now();
  const torva::EnvironmentLookup environment = torva::ProcessEnvironment();
  torva::GameCommandLine line;
  try {
    line = torva::GameCommandLineOf(std::span<const char* const>(argv, argc), environment);
  } catch (const std::exception& e) {
    std::cerr << "torva: " << e.what() << "\n";
    return 2;
  }
  if (line.help) {
    std::cout << torva::kGameUsage;
    return 0;
  }
  // Outside the try below because the transfer turns its own exceptions into a status.
  if (line.export_progress || line.import_progress)
    return torva::RunProgressTransfer(line, environment);
  // BadOption is a std::exception too, so its handler comes first; otherwise a bad scene name
  // would exit 1, not 2.
  try {
    return torva::RunGame(line, environment, started);
  } catch (const torva::BadOption& e) {
    std::cerr << "torva: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "torva: " << e.what() << "\n";
    return 1;
  }
}
