// Opening the progress database, or falling back to a damaged file kept aside or to a run whose
// progress stays in memory.
#include "persistence/open_progress_store.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "persistence/run_only_key_value_store.h"
#include "persistence/sqlite_key_value_store.h"

namespace torva {
namespace {

using Values = RunOnlyKeyValueStore::Values;
namespace fs = std::filesystem;

// What could be read from the file without writing to it.
struct Snapshot {
  Values values;
  bool complete = false;  // every record was read
  int code = SQLITE_OK;   // the primary SQLite code that stopped the reading
  std::string failure;
};

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

Snapshot ReadFrom(const std::string& name, int flags) {
  Snapshot snapshot;
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | flags, nullptr);
  const std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  const auto fail = [&] {
    snapshot.code = db ? sqlite3_errcode(db.get()) & 0xff : SQLITE_NOMEM;
    snapshot.failure = db ? sqlite3_errmsg(db.get()) : "out of memory";
    return snapshot;
  };
  if (opened != SQLITE_OK) return fail();
  sqlite3_busy_timeout(db.get(), 200);
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* raw_statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw_statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw_statement);
      raw_statement = nullptr;
    }
    return std::unique_ptr<sqlite3_stmt, FinalizeStatement>(raw_statement);
  };
  // The keys first, then each value on its own: a damaged value costs only its own record.
  const auto keys = prepare("SELECT key FROM store");
  const auto value = prepare("SELECT value FROM store WHERE key = ?1");
  if (!keys || !value) return fail();
  std::vector<std::string> found;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) found.push_back(Text(keys.get(), 0));
  bool complete = rc == SQLITE_DONE;
  if (!complete) fail();
  for (const std::string& key : found) {
    sqlite3_bind_text64(value.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (sqlite3_step(value.get()) == SQLITE_ROW) {
      snapshot.values.insert_or_assign(key, Text(value.get(), 0));
    } else if (complete) {
      complete = false;
      fail();
    }
    sqlite3_reset(value.get());
  }
  snapshot.complete = complete;
  return snapshot;
}

bool HasLog(const fs::path& file) {
  std::error_code error;
  fs::path wal = file;
  wal += "-wal";
  const auto size = fs::file_size(wal, error);
  return !error && size > 0;
}

// A file: address for SQLite, with the characters that mean something there escaped.
std::string FileAddress(const fs::path& file) {
  std::string address = "file:";
  for (const char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* const kHex = "0123456789ABCDEF";
      address += '%';
      address += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      address += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      address += c;
    }
  }
  return address;
}

// Every record that reads from the file, which is never written. A database in write-ahead mode
// cannot be opened for reading as usual where its index file cannot be made (a read-only folder,
// a full disk); when it has no log pending, the file alone holds everything and is read as
// unchanging.
Snapshot ReadRecords(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error) && !error) {
    Snapshot nothing;
    nothing.complete = true;
    return nothing;
  }
  Snapshot snapshot = ReadFrom(file.string(), 0);
  // Never while another connection holds the file: it may be writing to it.
  if (!snapshot.complete && snapshot.values.empty() && snapshot.code != SQLITE_BUSY &&
      snapshot.code != SQLITE_LOCKED && !HasLog(file)) {
    Snapshot fixed = ReadFrom(FileAddress(file) + "?immutable=1", SQLITE_OPEN_URI);
    if (fixed.complete || !fixed.values.empty()) return fixed;
  }
  return snapshot;
}

std::string Records(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

// How the run starts, for the log line.
std::string Starting(const Snapshot& snapshot) {
  if (snapshot.complete)
    return snapshot.values.empty()
               ? "starting from defaults (nothing is saved there)"
               : "starting from the " + Records(snapshot.values.size()) + " saved there";
  if (!snapshot.values.empty())
    return "starting from the " + Records(snapshot.values.size()) +
           " that could be read before: " + snapshot.failure;
  return "starting from defaults, since what is saved there cannot be read either: " +
         snapshot.failure;
}

// The cause in a StoreError's message, without the file name that the line already gives.
std::string Cause(const StoreError& e, const fs::path& file) {
  const std::string message = e.what();
  const std::string prefix = "progress database " + file.string() + ": ";
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Moves the file and its write-ahead log to <file>.damaged (numbered when taken); the log goes
// first and comes back if the file cannot follow, so no log is ever left to a new database.
fs::path KeepAside(const fs::path& file) {
  fs::path kept;
  for (int n = 1;; ++n) {
    kept = WithSuffix(file, n == 1 ? ".damaged" : ".damaged." + std::to_string(n));
    std::error_code a, b;
    if (!fs::exists(kept, a) && !fs::exists(WithSuffix(kept, "-wal"), b)) break;
  }
  const fs::path wal = WithSuffix(file, "-wal");
  std::error_code error;
  const bool has_wal = fs::exists(wal, error);
  if (has_wal) fs::rename(wal, WithSuffix(kept, "-wal"));
  try {
    fs::rename(file, kept);
  } catch (...) {
    std::error_code ignored;
    if (has_wal) fs::rename(WithSuffix(kept, "-wal"), wal, ignored);
    throw;
  }
  fs::remove(WithSuffix(file, "-shm"), error);  // an index of the log, rebuilt from it
  return kept;
}

std::shared_ptr<KeyValueStore> RunOnly(Values values) {
  return std::make_shared<RunOnlyKeyValueStore>(std::move(values));
}

std::shared_ptr<KeyValueStore> ReplaceDamaged(const fs::path& file, const std::string& cause,
                                              Log& log) {
  const std::string head = "Progress database " + file.string() + " is damaged (" + cause + ")";
  Snapshot salvage = ReadRecords(file);
  fs::path kept;
  try {
    kept = KeepAside(file);
  } catch (const std::exception& e) {
    log.Warning(head + " and cannot be moved aside (" + e.what() +
                "): progress kept for this run only, " + Starting(salvage));
    return RunOnly(std::move(salvage.values));
  }
  try {
    auto store = std::make_shared<SqliteKeyValueStore>(file);
    for (const auto& [key, value] : salvage.values) store->SetString(key, value);
    log.Warning(head + "; it is kept as " + kept.string() +
                (salvage.values.empty()
                     ? " and a new database is started, since nothing in it could be read"
                     : " and a new database holds the " + Records(salvage.values.size()) +
                           " that could be read from it"));
    return store;
  } catch (const StoreError& e) {
    // The new file holds nothing but copies of what the kept one has.
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(file, suffix), ignored);
    log.Warning(head + "; it is kept as " + kept.string() +
                ", and a new database cannot be made (" + Cause(e, file) +
                "): progress kept for this run only, " + Starting(salvage));
    return RunOnly(std::move(salvage.values));
  }
}

}  // namespace

std::shared_ptr<KeyValueStore> OpenProgressStore(const fs::path& file, Log& log) {
  // Not even read: opening a FIFO waits for a writer that never comes.
  if (const std::string special = SpecialFileAt(file); !special.empty()) {
    log.Warning("Progress database " + file.string() + " cannot be opened (" + special +
                "): progress kept for this run only, starting from defaults");
    return RunOnly({});
  }
  try {
    return std::make_shared<SqliteKeyValueStore>(file);
  } catch (const StoreError& e) {
    if (e.damaged()) return ReplaceDamaged(file, Cause(e, file), log);
    Snapshot snapshot = ReadRecords(file);
    log.Warning("Progress database " + file.string() + " cannot be written (" + Cause(e, file) +
                "): progress kept for this run only, " + Starting(snapshot));
    return RunOnly(std::move(snapshot.values));
  }
}

}  // namespace torva
