// The real game's key-value storage: one SQLite database file (in the user's data folder, see
// ProgressDatabaseFile of the desktop platform).
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace torva {

// Opening, reading or writing the database failed; the message names the file and the cause.
// damaged(): the file itself is at fault (not a database, corrupt, or its table of another
// shape), so trying again cannot help; otherwise the cause lies around it (read-only, locked,
// full, a folder missing) and may clear.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, bool damaged = false)
      : std::runtime_error(what), damaged_(damaged) {}
  bool damaged() const { return damaged_; }

 private:
  bool damaged_;
};

// Every set and delete is its own committed transaction (write-ahead log), so a crash or a
// killed process leaves each value either as it was or as it was set, never torn.
// What stands at the database's path, or at its log's or index's, that is neither absent nor a
// regular file (a link is followed): "a FIFO", "a folder"…; empty when nothing does.
std::string SpecialFileAt(const std::filesystem::path& file);

class SqliteKeyValueStore : public KeyValueStore {
 public:
  // Opens or creates the database, creating missing folders on the way. StoreError when the
  // file or its log is there but not a regular file (a FIFO would block every read), when the
  // file cannot be opened for writing, is not a database, fails its check, or holds the table
  // in another shape.
  explicit SqliteKeyValueStore(const std::filesystem::path& file);
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;
  ~SqliteKeyValueStore() override;

  bool HasKey(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  // Commits with a sync of the log (synchronous FULL for this one write).
  void SetStringDurably(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Checkpoints the log into the database file.
  void Flush() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  struct DatabaseDeleter {
    void operator()(sqlite3* db) const;
  };

  bool HasTable() const;
  // StoreError, damaged, when the table is of another shape.
  void PrepareStatements();
  Statement Prepare(const char* sql) const;
  void Execute(const char* sql) const;
  // The message of the connection's last error; damaged when that error says the file is.
  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailDamaged(const std::string& what) const;

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, DatabaseDeleter> db_;
  Statement get_;
  Statement set_;
  Statement delete_;
  Statement delete_all_;
};

}  // namespace torva
