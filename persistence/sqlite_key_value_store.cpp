// The SQLite key-value store.
#include "persistence/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <system_error>

namespace torva {
namespace {

// Resets a statement on every way out of a call, so it never holds a read lock between calls.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT: the view may not outlive the call.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SqliteKeyValueStore::DatabaseDeleter::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

std::string SpecialFileAt(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path path = file;
    path += suffix;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found ||
        status.type() == fs::file_type::regular)
      continue;
    const char* kind = "a special file";
    switch (status.type()) {
      case fs::file_type::directory:
        kind = "a folder";
        break;
      case fs::file_type::fifo:
        kind = "a FIFO";
        break;
      case fs::file_type::socket:
        kind = "a socket";
        break;
      case fs::file_type::block:
      case fs::file_type::character:
        kind = "a device";
        break;
      default:
        break;
    }
    return path.string() + " is " + kind + ", not a regular file";
  }
  return {};
}

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file) : file_(file) {
  // SQLite would open a FIFO and then wait on it for ever.
  if (const std::string special = SpecialFileAt(file_); !special.empty())
    throw StoreError("progress database " + file_.string() + ": " + special);
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
      throw StoreError("cannot create the folder " + file_.parent_path().string() + ": " +
                       error.message());
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // closed even when the open failed
  if (rc != SQLITE_OK) Fail("cannot open");
  sqlite3_extended_result_codes(db_.get(), 1);
  // Another copy of the game holding the file waits a moment instead of failing at once.
  sqlite3_busy_timeout(db_.get(), 2000);

  // Opened for reading only, silently, when the file's mode forbids writing.
  if (sqlite3_db_readonly(db_.get(), "main") == 1)
    throw StoreError("progress database " + file_.string() +
                     ": cannot open for writing: the file "
                     "is read-only");
  // Nothing is written before the file has shown itself sound, so that a damaged one is kept
  // aside exactly as it was. The check is the first statement: a file that is not a database
  // fails there. A damaged page would otherwise fail only the read that meets it, in the middle
  // of a run; the database is small, and checking every page costs well under a millisecond.
  {
    Statement check = Prepare("PRAGMA quick_check(1)");
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) Fail("cannot check the file");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok")
      FailDamaged(std::string("fails its check: ") + (verdict ? verdict : "no verdict"));
  }
  if (HasTable()) PrepareStatements();

  Statement mode = Prepare("PRAGMA journal_mode=WAL");
  if (sqlite3_step(mode.get()) != SQLITE_ROW) Fail("cannot switch to the write-ahead log");
  const auto* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (journal == nullptr || std::string_view(journal) != "wal")
    Fail("cannot switch to the write-ahead log");
  mode.reset();
  // In WAL mode NORMAL keeps every commit across a killed process; FULL would add a disk sync
  // per save for power loss only.
  Execute("PRAGMA synchronous=NORMAL");
  if (!get_) {
    Execute(
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    PrepareStatements();
  }
}

bool SqliteKeyValueStore::HasTable() const {
  Statement table = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store'");
  const int rc = sqlite3_step(table.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read the schema");
  return rc == SQLITE_ROW;
}

void SqliteKeyValueStore::PrepareStatements() {
  // A table "store" of another program or layout has no such columns or key.
  try {
    get_ = Prepare("SELECT value FROM store WHERE key = ?1");
    set_ = Prepare(
        "INSERT INTO store (key, value) VALUES (?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    delete_ = Prepare("DELETE FROM store WHERE key = ?1");
    delete_all_ = Prepare("DELETE FROM store");
  } catch (const StoreError& e) {
    if (sqlite3_errcode(db_.get()) != SQLITE_ERROR) throw;
    throw StoreError(std::string(e.what()) + " (the table store is of another shape)", true);
  }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  // Statements go before the connection; closing then checkpoints and removes the log.
  get_.reset();
  set_.reset();
  delete_.reset();
  delete_all_.reset();
}

void SqliteKeyValueStore::Fail(const std::string& what) const {
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  const int code = db_ ? sqlite3_errcode(db_.get()) & 0xff : SQLITE_NOMEM;
  throw StoreError("progress database " + file_.string() + ": " + what + ": " + message,
                   code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

void SqliteKeyValueStore::FailDamaged(const std::string& what) const {
  throw StoreError("progress database " + file_.string() + ": " + what, true);
}

SqliteKeyValueStore::Statement SqliteKeyValueStore::Prepare(const char* sql) const {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    Fail(std::string("cannot prepare \"") + sql + "\"");
  }
  return Statement(raw);
}

void SqliteKeyValueStore::Execute(const char* sql) const {
  Statement statement = Prepare(sql);
  int rc = sqlite3_step(statement.get());
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_DONE) Fail(std::string("cannot run \"") + sql + "\"");
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
  return GetString(key).has_value();
}

std::optional<std::string> SqliteKeyValueStore::GetString(std::string_view key) const {
  ResetOnExit reset(get_.get());
  BindText(get_.get(), 1, key);
  const int rc = sqlite3_step(get_.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) Fail("cannot read the key \"" + std::string(key) + "\"");
  const auto* text = static_cast<const char*>(sqlite3_column_blob(get_.get(), 0));
  const int size = sqlite3_column_bytes(get_.get(), 0);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  ResetOnExit reset(set_.get());
  BindText(set_.get(), 1, key);
  BindText(set_.get(), 2, value);
  if (sqlite3_step(set_.get()) != SQLITE_DONE)
    Fail("cannot write the key \"" + std::string(key) + "\"");
}

void SqliteKeyValueStore::SetStringDurably(std::string_view key, std::string_view value) {
  Execute("PRAGMA synchronous=FULL");
  struct Normal {
    const SqliteKeyValueStore& store;
    ~Normal() {
      try {
        store.Execute("PRAGMA synchronous=NORMAL");
      } catch (const StoreError&) {
        // The connection stays at FULL: slower saves, never weaker ones.
      }
    }
  } normal{*this};
  SetString(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  ResetOnExit reset(delete_.get());
  BindText(delete_.get(), 1, key);
  if (sqlite3_step(delete_.get()) != SQLITE_DONE)
    Fail("cannot delete the key \"" + std::string(key) + "\"");
}

void SqliteKeyValueStore::DeleteAll() {
  // One statement in autocommit mode: all keys go in one transaction, or none do.
  ResetOnExit reset(delete_all_.get());
  if (sqlite3_step(delete_all_.get()) != SQLITE_DONE) Fail("cannot delete all keys");
}

void SqliteKeyValueStore::Flush() {
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  // Busy means a reader holds the log open; every commit is durable in the log all the same.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("cannot checkpoint");
}

}  // namespace torva
