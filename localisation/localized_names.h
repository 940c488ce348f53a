// Names the game builds from the string table: a difficulty and a calendar date, in the
// player's language.
#pragma once

#include <string>

#include "engine/local_date_time.h"
#include "levels/difficulty.h"

namespace torva {

// "EASY" in English, "ЛЕГКИЙ" in Ukrainian; the enumerator's name where the table has no row.
std::string LocalizedDifficulty(Difficulty dif);

// The day and the short month: "25 DEC", "25 ГРУД", "25 ДЕК". A month outside 1..12 gives the
// day alone, so a bad clock shows a number and no stray key.
std::string LocalizedDayAndMonth(const LocalDateTime& when);

}  // namespace torva
