// Reading environment variables through a lookup, so tests can hand in their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

// The value of a variable, or none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The environment of this process.
EnvironmentLookup ProcessEnvironment();

}  // namespace torva
