// The game's built-in texts in English, Ukrainian and Russian, in the order they are added.
#pragma once

#include <span>
#include <string_view>

namespace torva {

struct StringTableRow {
  std::string_view key;
  std::string_view english;  // equal to the key for most rows
  std::string_view ukrainian;
  std::string_view russian;
};

// Every row, UTF-8.
std::span<const StringTableRow> BuiltInStrings();

}  // namespace torva
