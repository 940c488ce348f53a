// Reading the game's command line and environment into the engine options.
#include "platform/desktop/command_line.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace torva {

EngineOptions EngineOptionsFromCommandLine(std::span<const char* const> arguments,
                                           const EnvironmentLookup& environment) {
  EngineOptions options;
  options.developer_mode = environment("TORVA_DEV") == "1";
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
    if (argument == "--dev") {
      options.developer_mode = true;
      continue;
    }
    // A short prefix is enough to say which argument it was.
    constexpr std::size_t kShown = 60;
    std::string shown(argument.substr(0, kShown));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    throw std::invalid_argument("unknown argument '" + shown +
                                (argument.size() > kShown ? "...'" : "'") +
                                "; the game takes only --dev");
  }
  return options;
}

}  // namespace torva
