// Checking a progress file value by value, and merging it.
#include "persistence/progress_import.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/share_code.h"
#include "core/star_rating.h"
#include "core/text.h"
#include "levels/game_manager.h"
#include "persistence/progress_export.h"
#include "util/json_value.h"

namespace torva {
namespace {

using Kind = JsonValue::Kind;

// Each failed check ends here by throwing, so the code after a call to this may rely on what was
// checked, such as a pointer not being null.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw ProgressImportError(where + ": " + why);
}

// Outside text quoted in a message: short and with no control character.
std::string Shown(std::string_view text) {
  return "\"" + Excerpt(text, 60) + "\"";
}

// RequireKeys does not notice an absent key; this does. The reference points into the parsed file,
// so it is good only while that object lives.
const JsonValue& Member(const JsonValue& object, const std::string& where, const char* name) {
  const JsonValue* value = object.Find(name);
  if (value == nullptr) Fail(where, "no \"" + std::string(name) + "\"");
  return *value;
}

const JsonValue& Typed(const JsonValue& object, const std::string& where, const char* name,
                       Kind kind) {
  // The kind is settled before a caller reads text, integer, boolean or items, so a value of
  // another kind is reported rather than read as an empty one.
  const JsonValue& value = Member(object, where, name);
  if (value.kind != kind)
    Fail(where + "." + name, std::string("is ") + JsonValue::KindName(value.kind) + ", not " +
                                 JsonValue::KindName(kind));
  return value;
}

// An object with exactly these keys: a misspelt one is a fault, not a value silently dropped.
void RequireKeys(const JsonValue& value, const std::string& where,
                 std::initializer_list<const char*> keys) {
  if (value.kind != Kind::Object)
    Fail(where, std::string("is ") + JsonValue::KindName(value.kind) + ", not an object");
  // Only keys outside the list are refused here. A listed key may still be missing, which is how
  // "own" can be optional while the others fail when they are looked up.
  for (const auto& [key, member] : value.members) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) Fail(where, "an unknown key " + Shown(key));
  }
}

std::int64_t IntegerIn(const JsonValue& object, const std::string& where, const char* name,
                       std::int64_t lowest, std::int64_t highest) {
  // Both bounds are inclusive and compared in 64 bits, before callers narrow the result:
  // 4294967297 would otherwise become 1 when cast to 32 bits.
  const JsonValue& value = Typed(object, where, name, Kind::Integer);
  if (value.integer < lowest || value.integer > highest)
    Fail(where + "." + name, std::to_string(value.integer) + " is outside " +
                                 std::to_string(lowest) + " to " + std::to_string(highest));
  return value.integer;
}

// A best or a star count: null, or a whole number in range.
std::int32_t OptionalIn(const JsonValue& object, const std::string& where, const char* name,
                        std::int32_t highest) {
  // Null becomes 0, the records' form of "none". A written 0 is refused because the range starts
  // at 1, so the file has one spelling for it, the one NumberOrNull gives.
  const JsonValue& value = Member(object, where, name);
  if (value.kind == Kind::Null) return 0;
  return static_cast<std::int32_t>(IntegerIn(object, where, name, 1, highest));
}

void RequireBoard(const JsonValue& object, const std::string& where, const std::string& expected,
                  const std::string& level) {
  const std::string& text = Typed(object, where, "board", Kind::String).text;
  std::string board;
  try {
    // The text is parsed and written out again before the comparison, so another spelling of the
    // same board is accepted. The expected board is compared as it stands and so must already be
    // in the form ToBoardNotation gives.
    board = ToBoardNotation(ParseBoardNotation(text));
  } catch (const std::invalid_argument&) {
    Fail(where + ".board", Shown(text) + " is not a board");
  }
  if (board != expected) Fail(where + ".board", Shown(text) + " is not the board of " + level);
}

std::optional<Difficulty> DifficultyNamed(std::string_view name) {
  // The names come from DifficultyName, as in the export, and must match exactly. The loop relies
  // on the difficulties being numbered from 0 without gaps.
  for (int d = 0; d < kDifficultyCount; ++d)
    if (DifficultyName(Difficulty(d)) == name) return Difficulty(d);
  return std::nullopt;
}

constexpr std::int32_t kMaxMoves = std::numeric_limits<std::int32_t>::max();

// Settles which level the entry means before comparing its board and par with the catalogue's. A
// fault found late can leave this entry half taken into out, which does no harm: out is local to
// ReadProgressImport and is lost with the exception.
void ReadLevel(const JsonValue& entry, const std::string& where, const CatalogueBoards& catalogue,
               std::set<std::pair<Difficulty, std::int32_t>>& seen, ImportedProgress& out) {
  RequireKeys(entry, where, {"difficulty", "level", "board", "par", "completed", "best", "stars"});
  const std::string& name = Typed(entry, where, "difficulty", Kind::String).text;
  const std::optional<Difficulty> difficulty = DifficultyNamed(name);
  if (!difficulty) Fail(where + ".difficulty", Shown(name) + " is no difficulty of the catalogue");
  const std::int32_t count = GameManager::LevelsCount.at(*difficulty);
  // The file counts from 1 and the records from 0: with 40 levels, 1 to 40 becomes 0 to 39.
  const auto index = static_cast<std::int32_t>(IntegerIn(entry, where, "level", 1, count) - 1);
  const CatalogueBoards::Level* level = catalogue.Find(*difficulty, index);
  const std::string label = name + " " + std::to_string(index + 1);
  if (level == nullptr) Fail(where, label + " is not in the catalogue");
  // A second entry for a level is a fault even when it agrees with the first, so no rule is needed
  // for which of two would win.
  if (!seen.insert({*difficulty, index}).second) Fail(where, label + " is given twice");
  RequireBoard(entry, where, level->board, label);
  const std::int64_t par = IntegerIn(entry, where, "par", 0, kMaxMoves);
  if (par != level->par)
    Fail(where + ".par",
         std::to_string(par) + " is not the par of " + label + ", " + std::to_string(level->par));
  // The flags were sized from the same LevelsCount before the first entry was read, so an index
  // that passed the range check has its place here.
  if (Typed(entry, where, "completed", Kind::Bool).boolean)
    out.game.GetLevels(*difficulty)->at(static_cast<std::size_t>(index)) = true;
  const std::int32_t best = OptionalIn(entry, where, "best", kMaxMoves);
  const std::int32_t stars = OptionalIn(entry, where, "stars", kMaxStars);
  // A level with neither value adds no record, though its completed flag still counts. The last
  // field is the date, which catalogue levels do not have.
  if (best != 0 || stars != 0) out.records.Bests(*difficulty)->push_back({index, best, stars, {}});
}

void ReadDaily(const JsonValue& entry, const std::string& where, const CatalogueBoards& catalogue,
               std::set<std::int32_t>& seen, ImportedProgress& out) {
  RequireKeys(entry, where, {"place", "date", "board", "best", "stars"});
  // Tested first, since an empty list would make the range below read "1 to 0".
  if (catalogue.daily.empty()) Fail(where, "the game has no daily levels");
  const auto place = static_cast<std::int32_t>(
      IntegerIn(entry, where, "place", 1, static_cast<std::int64_t>(catalogue.daily.size())) - 1);
  const std::string label = "daily level " + std::to_string(place + 1);
  if (!seen.insert(place).second) Fail(where, label + " is given twice");
  std::optional<std::string> date;
  // Member comes before Typed so that null passes as "no date" while a missing key is still a
  // fault.
  if (const JsonValue& value = Member(entry, where, "date"); value.kind != Kind::Null) {
    const std::string& text = Typed(entry, where, "date", Kind::String).text;
    if (!IsDailyDate(text)) Fail(where + ".date", Shown(text) + " is not a date YYYY-MM-DD");
    date = text;
  }
  RequireBoard(entry, where, catalogue.daily[static_cast<std::size_t>(place)], label);
  const std::int32_t best = OptionalIn(entry, where, "best", kMaxMoves);
  const std::int32_t stars = OptionalIn(entry, where, "stars", kMaxStars);
  // Unlike the catalogue levels, which are listed whether played or not, a daily entry is there
  // only for its result, so one without any is refused.
  if (best == 0 && stars == 0) Fail(where, label + " has neither a best nor stars");
  out.records.Daily_Levels.push_back({place, best, stars, std::move(date)});
}

// One of MY PUZZLES: its code must open a board, and its par be that board's fewest slides.
void ReadOwn(const JsonValue& entry, const std::string& where, std::set<std::string>& seen,
             ImportedProgress& out) {
  RequireKeys(entry, where, {"code", "par", "best"});
  const std::string& code = Typed(entry, where, "code", Kind::String).text;
  Board board;
  try {
    board = BoardFromShareCode(code);
  } catch (const ShareCodeError& e) {
    Fail(where + ".code", Shown(code) + " opens no board: " + e.what());
  }
  // Duplicates are found by the text of the code, not by the board it opens.
  if (!seen.insert(code).second) Fail(where, Shown(code) + " is given twice");
  const auto par = static_cast<std::int32_t>(IntegerIn(entry, where, "par", 1, kMaxMoves));
  // The par is solved for again rather than taken from the file, because the stars below are
  // worked out from it and a wrong par would give wrong stars.
  const BoardSolution fewest = FewestSlides().Solve(board);
  if (!fewest.Moves) Fail(where + ".code", Shown(code) + " has no solution");
  if (par != fewest.MoveCount)
    Fail(where + ".par", std::to_string(par) + " is not the fewest slides of " + Shown(code) +
                             ", " + std::to_string(fewest.MoveCount));
  // Tested before saving, so exactly kMaxOwnPuzzles entries are accepted and the next one is a
  // fault.
  if (out.records.Own_Puzzles.size() >= LevelRecords::kMaxOwnPuzzles)
    Fail(where, "more than " + std::to_string(LevelRecords::kMaxOwnPuzzles) + " puzzles");
  out.records.SaveOwn(code, par);
  // The file carries no stars for own puzzles; they are rated from the best and the par just
  // checked. Without a best, the puzzle is kept but gets no shared-board record.
  if (const std::int32_t best = OptionalIn(entry, where, "best", kMaxMoves); best != 0)
    out.records.Shared_Boards.push_back({code, best, StarRating(best, par)});
}

}  // namespace

// Checks the header first, then reads the three lists in turn into one result, which is returned
// only if nothing threw. The sets of entries already seen live here because duplicates must be
// noticed across the whole list. Nothing of the game's own records is touched.
ImportedProgress ReadProgressImport(std::string_view text, const CatalogueBoards& catalogue) {
  JsonValue file;
  try {
    file = ParseJson(text);
  } catch (const JsonError& e) {
    throw ProgressImportError(std::string("not JSON: ") + e.what());
  }
  RequireKeys(file, "the file", {"format", "version", "levels", "daily", "own"});
  const std::string& format = Typed(file, "the file", "format", Kind::String).text;
  if (format != kProgressFormat)
    Fail("format", Shown(format) + " is not \"" + kProgressFormat + "\"");
  const std::int64_t version = Typed(file, "the file", "version", Kind::Integer).integer;
  if (version != kProgressVersion)
    Fail("version", std::to_string(version) + " is not " + std::to_string(kProgressVersion));

  ImportedProgress out;
  // Flags for every catalogue level, none set; the merge lengthens nothing the game has.
  for (const auto& [difficulty, count] : GameManager::LevelsCount)
    out.game.GetLevels(difficulty)->assign(static_cast<std::size_t>(count), false);
  std::set<std::pair<Difficulty, std::int32_t>> seen;
  const JsonValue& levels = Typed(file, "the file", "levels", Kind::Array);
  for (std::size_t i = 0; i < levels.items.size(); ++i)
    ReadLevel(levels.items[i], "levels[" + std::to_string(i) + "]", catalogue, seen, out);
  std::set<std::int32_t> daily_seen;
  const JsonValue& daily = Typed(file, "the file", "daily", Kind::Array);
  for (std::size_t i = 0; i < daily.items.size(); ++i)
    ReadDaily(daily.items[i], "daily[" + std::to_string(i) + "]", catalogue, daily_seen, out);
  // Files from before MY PUZZLES have none.
  if (file.Find("own") != nullptr) {
    // When the key is present it must hold an array; null is refused. An absent key leaves the
    // imported puzzles empty.
    std::set<std::string> own_seen;
    const JsonValue& own = Typed(file, "the file", "own", Kind::Array);
    for (std::size_t i = 0; i < own.items.size(); ++i)
      ReadOwn(own.items[i], "own[" + std::to_string(i) + "]", own_seen, out);
  }
  return out;
}

// Needs a finished ImportedProgress, so a file with a fault in its last entry has changed nothing
// held. Flags and bests are merged separately, each by its own record, and no save is called for
// here.
void MergeImportedProgress(const ImportedProgress& imported, Progress::Game& game,
                           LevelRecords& records) {
  game.MergeStored(imported.game);
  records.MergeStored(imported.records);
}

}  // namespace torva
