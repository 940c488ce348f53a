// Opening the real game's progress storage, with a defined fallback for every way the database
// file can fail.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace torva {

// The SqliteKeyValueStore on the file when it opens for writing; nothing is logged then.
// Otherwise one warning line on `log`, and:
// - a damaged file (not a database, failing its check, its table of another shape) is kept
//   aside as <file>.damaged (numbered when taken) and a new database takes the records that
//   could still be read from it;
// - a file that cannot be written now (read-only, locked, the disk full, the folder missing or
//   not writable), or a damaged one that cannot be replaced: a RunOnlyKeyValueStore starting
//   from what can be read, so the game plays with progress kept for this run only and the file
//   is left exactly as it was.
// Never throws for the file's sake.
std::shared_ptr<KeyValueStore> OpenProgressStore(const std::filesystem::path& file, Log& log);

}  // namespace torva
