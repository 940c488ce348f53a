// Stored progress records through ProgressBase: a well-formed record loads as stored, each value
// that does not read at its default with a line naming it; one that is not well-formed loads as
// its default with its text kept aside; what was loaded saves and loads again as is.
// The first byte picks the record (bit 0: Game or Settings, bit 2: the bests' Records in place
// of either) and whether an older text of it is already kept aside (bit 1); the rest is its
// stored text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "fuzz/fuzz_check.h"
#include "persistence/progress.h"
#include "util/xml.h"

using namespace torva;

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::unique_ptr<HeadlessGame> StartOn(const Values& values) {
  auto game = std::make_unique<HeadlessGame>();
  for (const auto& [key, value] : values) game->store().SetString(key, value);
  return game;
}

// The records as text, so that values with no equal of their own (a NaN volume) still compare.
std::string Records() {
  return XML::Serialize(Progress::game()) + XML::Serialize(Progress::settings()) +
         XML::Serialize(Progress::records());
}

enum class Stored { Game, Settings, Records };

// A stored list keeps its flags in place; the starting data only appends unset ones.
void TakeAppendedFlags(const std::vector<bool>& loaded, std::vector<bool>& stored) {
  fuzz::Require(loaded.size() >= stored.size(), "stored completion flags were dropped");
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (i < stored.size())
      fuzz::Require(loaded[i] == stored[i], "a stored completion flag changed on loading");
    else
      fuzz::Require(!loaded[i], "an appended completion flag is set");
  }
  stored = loaded;
}

// What loading should give when the text is a well-formed record: what reads of it plus the
// starting data; faults gets the values that do not read.
std::optional<std::string> ExpectedWhenItReads(Stored record, const std::string& text,
                                               std::vector<XmlFieldFault>& faults) {
  if (record == Stored::Records) {
    // The bests have no starting data: they load exactly as they read.
    LevelRecords stored;
    try {
      stored = XML::Deserialize<LevelRecords>(text, faults);
    } catch (const XmlError&) {
      return std::nullopt;
    }
    return XML::Serialize(Progress::game()) + XML::Serialize(Progress::settings()) +
           XML::Serialize(stored);
  }
  if (record == Stored::Game) {
    Progress::Game stored;
    try {
      stored = XML::Deserialize<Progress::Game>(text, faults);
    } catch (const XmlError&) {
      return std::nullopt;
    }
    Progress::Game& loaded = Progress::game();
    for (int d = 0; d <= 6; ++d)
      TakeAppendedFlags(*loaded.GetLevels(Difficulty(d)), *stored.GetLevels(Difficulty(d)));
    return XML::Serialize(stored) + XML::Serialize(Progress::settings()) +
           XML::Serialize(Progress::records());
  }
  Progress::Settings stored;
  try {
    stored = XML::Deserialize<Progress::Settings>(text, faults);
  } catch (const XmlError&) {
    return std::nullopt;
  }
  stored.IsSetup = true;
  return XML::Serialize(Progress::game()) + XML::Serialize(stored) +
         XML::Serialize(Progress::records());
}

const std::string& DefaultRecords() {
  static const std::string records = [] {
    HeadlessGame game;
    return Records();
  }();
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Stored record = (data[0] & 4) != 0   ? Stored::Records
                        : (data[0] & 1) == 0 ? Stored::Game
                                             : Stored::Settings;
  const bool olderKept = (data[0] & 2) != 0;
  const std::string key = record == Stored::Records ? "Progress+Records+_records"
                          : record == Stored::Game  ? "Progress+Game+_game"
                                                    : "Progress+Settings+_settings";
  const std::string text(fuzz::AsText(data + 1, size - 1));
  const std::string& defaults = DefaultRecords();
  const std::string older = "<Game><EndedLevels>2</EndedLevels>";  // a backup of an earlier run

  Values stored{{key, text}};
  if (olderKept) stored[key + ".corrupt"] = older;
  std::unique_ptr<HeadlessGame> game = StartOn(stored);
  // Where this text is kept when it does not read: beside the older one, never over it.
  const std::string backup = olderKept && text != older ? key + ".corrupt.2" : key + ".corrupt";
  const std::string loaded = Records();
  std::vector<XmlFieldFault> faults;
  if (const std::optional<std::string> expected = ExpectedWhenItReads(record, text, faults)) {
    fuzz::Require(loaded == *expected, "a record that reads was not loaded as stored");
    fuzz::Require(game->store().values().size() == stored.size(),
                  "a well-formed record was kept aside");
    fuzz::Require(game->log().lines().size() == faults.size(),
                  "not one line for each value that does not read");
    for (const XmlFieldFault& fault : faults)
      fuzz::Require(game->log().Count(": " + fault.field + " does not read") >= 1,
                    "a value that does not read was not named");
  } else {
    fuzz::Require(game->store().GetString(backup) == text,
                  "a record that does not read was not kept aside");
    if (olderKept)
      fuzz::Require(game->store().GetString(key + ".corrupt") == older,
                    "an older backup was written over");
    fuzz::Require(game->log().Count("Stored record \"" + key + "\" cannot be read") == 1,
                  "a record that does not read was not logged once");
    // The other records are default anyway, so all are.
    fuzz::Require(loaded == defaults, "a record that does not read did not start from defaults");
  }

  Progress::Save();
  const Values saved = game->store().values();
  game.reset();
  game = StartOn(saved);
  fuzz::Require(Records() == loaded, "the saved records load as other values");
  fuzz::Require(game->store().values() == saved, "loading what was saved changed the storage");
  return 0;
}
