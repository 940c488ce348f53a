// Test support: an environment given as a table of variables, for the functions that read one.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/environment.h"

namespace torva::testing {

using Variables = std::map<std::string, std::string, std::less<>>;

inline EnvironmentLookup Environment(Variables variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace torva::testing
