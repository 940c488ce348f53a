// The process environment as a lookup.
#include "platform/desktop/environment.h"

#include <cstdlib>

namespace torva {

EnvironmentLookup ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

}  // namespace torva
