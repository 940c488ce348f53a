// The two ways a string-table operation fails: a key that is missing, a key added twice.
#pragma once

#include <stdexcept>
#include <string>

namespace torva {

class StringKeyNotFound : public std::out_of_range {
 public:
  explicit StringKeyNotFound(const std::string& key)
      : std::out_of_range("No localised text has the key '" + key + "'") {}
};

class DuplicateStringKey : public std::invalid_argument {
 public:
  explicit DuplicateStringKey(const std::string& key)
      : std::invalid_argument("The localised text key '" + key + "' is already in the table") {}
};

}  // namespace torva
