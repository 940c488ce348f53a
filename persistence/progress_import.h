// Reading a progress file written by ProgressExportText, to merge into the store.
#pragma once

#include <stdexcept>
#include <string_view>

#include "levels/catalogue_boards.h"
#include "persistence/level_records.h"
#include "persistence/progress.h"

namespace torva {

// A file that is not such a progress file; the message names where ("levels[12].board: ...").
class ProgressImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a file holds, as records to merge with the game's MergeStored: the completion flags
// (every counter at its default, so a merge raises none) and the bests.
struct ImportedProgress {
  Progress::Game game;
  LevelRecords records;
};

// The whole file is checked before anything is taken from it: JSON of the format and version,
// each level one of the catalogue's (its board and par the catalogue's), each value of its type
// and range, no level twice. ProgressImportError for the first fault.
ImportedProgress ReadProgressImport(std::string_view text, const CatalogueBoards& catalogue);

// Takes the file's progress into the held records: a level completed in either stays
// completed, the smaller best, the more stars, the earlier date.
void MergeImportedProgress(const ImportedProgress& imported, Progress::Game& game,
                           LevelRecords& records);

}  // namespace torva
