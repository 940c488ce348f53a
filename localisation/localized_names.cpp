// Difficulty and date names through the string table.
#include "localisation/localized_names.h"

#include <array>

#include "localisation/localization_manager.h"

namespace torva {
namespace {

// In calendar order, since the month number picks the entry. Each key is also the text shown when
// the table has none for it.
constexpr std::array<const char*, 12> kMonthKeys{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

std::string LocalizedDifficulty(Difficulty dif) {
  return LocalizationManager::Localized(DifficultyName(dif));
}

std::string LocalizedDayAndMonth(const LocalDateTime& when) {
  std::string text = std::to_string(when.day);
  // Guards the array index: month 12 reads entry 11, "DEC", while 0 or 13 would fall outside the
  // array.
  if (when.month >= 1 && when.month <= 12)
    text +=
        " " + LocalizationManager::Localized(kMonthKeys[static_cast<std::size_t>(when.month - 1)]);
  return text;
}

}  // namespace torva
