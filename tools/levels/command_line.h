// Argument reading shared by the torva-levels commands: a bad word is a BadInput, which the
// tool reports on stderr with exit status 2.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace torva::levelgen {

struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole number of the option's value; anything else (a sign, trailing text, too large)
// is a BadInput naming the option.
inline std::uint64_t WholeNumber(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  unsigned long long value = 0;
  try {
    if (!text.empty() && text[0] != '-') value = std::stoull(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size())
    throw BadInput(option + " needs a whole number, not \"" + text + "\"");
  return value;
}

}  // namespace torva::levelgen
