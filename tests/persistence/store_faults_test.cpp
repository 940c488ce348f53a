// The progress database failing under the game: damaged, read-only, locked, out of reach, out
// of space. Each gives one log line and a defined fallback, and what was saved before survives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "persistence/open_progress_store.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "tests/persistence/read_only_path.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// What a run of the game found in its records.
struct Found {
  long easy_completed = 0;
  std::string language;
  bool operator==(const Found&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << f.easy_completed << " EASY levels, language '" << f.language << "'";
}

// Reads the running game's Progress, so a HeadlessGame has to be alive when this is called.
Found FoundNow() {
  const std::vector<bool>& easy = *Progress::game().GetLevels(Difficulty::EASY);
  return {std::count(easy.begin(), easy.end(), true), Progress::settings().LanguageId};
}

// The 3 stands for the level indexes 0, 1 and 2 that SaveProgress sets; the two must change
// together.
const Found kSaved{3, "Ukrainian"};
const Found kDefaults{0, ""};

HeadlessGame::Options On(std::shared_ptr<KeyValueStore> store) {
  HeadlessGame::Options options;
  options.external_store = std::move(store);
  return options;
}

// A player's saved progress (kSaved) in a database file that was closed as the game closes it.
void SaveProgress(const fs::path& file) {
  HeadlessGame game(On(std::make_shared<SqliteKeyValueStore>(file)));
  for (int level : {0, 1, 2}) Progress::game().SetLevel(Difficulty::EASY, level);
  Progress::settings().LanguageId = "Ukrainian";
  // There is no SaveNow here: the values reach the file through the game's own shutdown.
  game.engine().Quit();
}

// What the next start of the game on a sound database file finds.
Found Reopened(const fs::path& file) {
  // Opens the file without OpenProgressStore, so a file that cannot be used fails the test instead
  // of being hidden by a fallback.
  HeadlessGame game(On(std::make_shared<SqliteKeyValueStore>(file)));
  return FoundNow();
}

struct Played {
  Found found;                // what the run started from
  std::size_t log_lines = 0;  // lines the game wrote while it played and saved
};

// A run of the game on the store: it completes EASY 6 and goes through every save moment.
Played PlayOn(std::shared_ptr<KeyValueStore> store) {
  HeadlessGame game(On(std::move(store)));
  game.RegisterScene("Menu", [](Engine&) {});
  // Taken before the level below is set, so it shows what the store gave the game and not what
  // this run added.
  Played played{FoundNow()};
  // Index 5 is not among the levels SaveProgress sets, so a run that starts from kSaved and can
  // save leaves 4 levels.
  Progress::game().SetLevel(Difficulty::EASY, 5);
  Progress::SaveNow();
  EXPECT_TRUE(Progress::game().GetLevel(Difficulty::EASY, 5)) << "kept for the run";
  game.Boot("Menu");
  game.RunFrames(2);
  game.engine().SetApplicationPaused(true);
  game.engine().SetApplicationPaused(false);
  game.engine().Quit();
  // Counted after Quit, so that a line written by the last save is included. This is the game's
  // own log, separate from the one a test hands to OpenProgressStore.
  played.log_lines = game.log().lines().size();
  return played;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    ADD_FAILURE() << sql << ": " << (error ? error : "?");
  // The message belongs to SQLite and is freed with its own function, which accepts the null left
  // by a successful call.
  sqlite3_free(error);
}

// A database file made by hand, as another program or an older layout would leave it.
void MakeDatabase(const fs::path& file, const std::string& sql) {
  // sqlite3_open then creates an empty database, so the script meets no earlier tables.
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  Exec(db, sql);
  sqlite3_close(db);
}

// Makes an SQL string literal by doubling the quotes inside: it's becomes 'it''s'. The record
// texts go into a script, where a single quote would end the literal early.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Puts as many bytes back as it takes out, so with the range inside the text the file keeps its
// length and the damage lies in the content alone.
std::string Overwritten(std::string bytes, std::size_t at, std::size_t count, char fill) {
  bytes.replace(at, count, std::string(count, fill));
  return bytes;
}

// The first page after the table's own that holds level flags: part of the game record's
// overflow chain, whose first four bytes link to the next page.
std::size_t FlagPage(const std::string& bytes) {
  // Pages count from zero here and are taken as 4096 bytes, so the search starts at byte 12288.
  // The result is an index that the caller multiplies by 4096 again.
  for (std::size_t page = 3; page * 4096 < bytes.size(); ++page)
    if (bytes.substr(page * 4096, 4096).find("<boolean>") != std::string::npos) return page;
  ADD_FAILURE() << "no page holds level flags";
  return 0;
}

// Each case saves kSaved, damages the file, opens it through OpenProgressStore and plays on what
// comes back. The salvaged value is what that run must start from, and the last check expects it
// with one more level.
TEST(StoreFaults, ADamagedFileIsKeptAsideAndANewDatabaseHoldsWhatCouldBeRead) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
    Found salvaged;
  } cases[] = {
      {"truncated in the middle of a page",
       [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 1000); },
       kDefaults},
      {"filled with garbage",
       [](const fs::path& file) {
         // A fixed seed gives the same garbage on each run, so a failure can be repeated.
         std::mt19937 rng(12);
         std::string bytes(20000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteFile(file, bytes);
       },
       kDefaults},
      {"a page of the game record overwritten",
       [](const fs::path& file) {
         // Overwriting the whole page also destroys its link to the next one, so the game record
         // is lost while the settings, stored elsewhere, can still be read: no levels, but the
         // language remains.
         const std::string bytes = ReadFile(file);
         WriteFile(file, Overwritten(bytes, FlagPage(bytes) * 4096, 4096, '\xff'));
       },
       Found{0, "Ukrainian"}},
      {"a table 'store' of another shape",
       [](const fs::path& file) {
         // The columns are k and v instead of key and value, so the row cannot be taken for a
         // record.
         MakeDatabase(file, "CREATE TABLE store (k TEXT, v TEXT); INSERT INTO store VALUES (1, 2)");
       },
       kDefaults},
      {"the table without its primary key",
       [](const fs::path& file) {
         // Both texts are read before MakeDatabase removes the file, and each temporary store
         // closes at the end of its own statement, so no connection is open when the file is
         // replaced.
         const std::string game =
             SqliteKeyValueStore(file).GetString("Progress+Game+_game").value();
         const std::string settings =
             SqliteKeyValueStore(file).GetString("Progress+Settings+_settings").value();
         MakeDatabase(file,
                      "CREATE TABLE store (key TEXT, value TEXT); INSERT INTO store VALUES "
                      "('Progress+Game+_game', " +
                          Quoted(game) + "), ('Progress+Settings+_settings', " + Quoted(settings) +
                          ")");
       },
       kSaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    SaveProgress(file);
    c.damage(file);
    // Taken before the store is opened, as opening moves the damaged file aside and puts a new one
    // in its place.
    const std::string damaged = ReadFile(file);

    MemoryLog log;
    std::shared_ptr<KeyValueStore> store = OpenProgressStore(file, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].severity, LogSeverity::Warning);
    EXPECT_EQ(log.Count("is damaged"), 1u) << log.lines()[0].text;
    EXPECT_EQ(log.Count("it is kept as " + file.string() + ".damaged and a new database"), 1u)
        << log.lines()[0].text;
    // Compared inside EXPECT_TRUE so that a mismatch does not print the binary content of both
    // files.
    EXPECT_TRUE(ReadFile(file.string() + ".damaged") == damaged) << "nothing of it is lost";

    const Played played = PlayOn(std::move(store));
    EXPECT_EQ(played.found, c.salvaged);
    EXPECT_EQ(played.log_lines, 0u);
    // The new database is sound and keeps what the run saved.
    MemoryLog next;
    // The returned store is dropped at once; this open is made for its log, which stays empty if
    // the new database is sound.
    OpenProgressStore(file, next);
    EXPECT_TRUE(next.lines().empty());
    // The run added one level: kSaved gives 4, the overwritten page gives 1 with the language
    // kept, and kDefaults gives 1 with none.
    EXPECT_EQ(Reopened(file), (Found{c.salvaged.easy_completed + 1, c.salvaged.language}));
  }
}

TEST(StoreFaults, ASecondDamagedFileIsKeptBesideTheFirst) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  for (const char* garbage : {"first garbage", "second garbage"}) {
    // Fills the file with the first letter, f and then s, so the kept copies can be told apart.
    // The second round writes over the new database that the first round left at this path.
    WriteFile(file, std::string(8192, garbage[0]));
    MemoryLog log;
    OpenProgressStore(file, log);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // The second copy takes a numbered name; reusing the first name would destroy what was kept
  // before.
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), std::string(8192, 'f'));
  EXPECT_EQ(ReadFile(file.string() + ".damaged.2"), std::string(8192, 's'));
}

// A database that merely lacks the table counts as usable and gives no warning, unlike the case
// above where a table of that name has the wrong shape.
TEST(StoreFaults, ADatabaseWithoutTheTableGetsItAndKeepsItsOtherTables) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  MakeDatabase(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
  MemoryLog log;
  const Played played = PlayOn(OpenProgressStore(file, log));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(played.found, kDefaults);
  EXPECT_EQ(Reopened(file), (Found{1, ""}));
  // Read through a bare connection, since the store's interface offers keys and values, not other
  // tables.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* notes = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT text FROM notes", -1, &notes, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(notes), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(notes, 0)), "mine");
  sqlite3_finalize(notes);
  sqlite3_close(db);
}

// Another process holding the database: with `exclusive`, locked for itself so that nobody else
// may even read it; otherwise in the middle of a write transaction, as a second copy of the
// game or a backup tool would be.
class OtherProcessLock {
 public:
  // Returns once the child has reported over the ready pipe, so the lock is in place when a test
  // goes on. The release_ pipe runs the other way and keeps the child waiting until Release.
  OtherProcessLock(const fs::path& file, bool exclusive) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) throw std::runtime_error("pipe");
    child_ = fork();
    if (child_ == 0) {
      sqlite3* db = nullptr;
      bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
      const auto run = [&](const char* sql) {
        // After the first failure the remaining statements are skipped and ok stays false, so the
        // verdict and the exit code cover the whole sequence.
        ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      };
      // Has to come before BEGIN, so that the lock is taken in this mode.
      if (exclusive) run("PRAGMA locking_mode=EXCLUSIVE");
      // IMMEDIATE takes the write lock here; a plain BEGIN would put it off until the first write.
      run("BEGIN IMMEDIATE");
      run("INSERT OR REPLACE INTO store VALUES ('Other+Process', 'uncommitted')");
      const char verdict = ok ? '1' : '0';
      (void)!write(ready[1], &verdict, 1);
      // Blocks with the transaction open, which is what holds the lock for the length of the test.
      char go = 0;
      (void)!read(release_[0], &go, 1);
      run("ROLLBACK");
      sqlite3_close(db);
      // _exit leaves without running the exit handlers and flushing the buffers copied from the
      // test process.
      _exit(ok ? 0 : 3);
    }
    char verdict = 0;
    if (read(ready[0], &verdict, 1) != 1 || verdict != '1')
      ADD_FAILURE() << "the other process cannot take its lock";
    close(ready[0]);
    close(ready[1]);
  }
  OtherProcessLock(const OtherProcessLock&) = delete;
  OtherProcessLock& operator=(const OtherProcessLock&) = delete;
  ~OtherProcessLock() { Release(); }
  void Release() {
    // Makes a second call harmless: child_ goes back to -1 below, so the destructor does nothing
    // after an explicit Release. A failed fork also leaves -1.
    if (child_ <= 0) return;
    const char go = 1;
    (void)!write(release_[1], &go, 1);
    int status = 0;
    // Waiting for the child's end means its lock is gone when Release returns, so a test may open
    // the file straight after.
    waitpid(child_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    child_ = -1;
    close(release_[0]);
    close(release_[1]);
  }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
};

// A disk that fills up and empties again: the folder a small memory file system in a private
// mount namespace where the process may mount one; else a cap on the size of the files this
// process writes, which SQLite meets as a failed write.
class SmallDisk {
 public:
  explicit SmallDisk(fs::path folder) : folder_(std::move(folder)) {
    // The folder has to exist as a mount point. Tests build the SmallDisk before they save into
    // the folder, because a mount made later would hide files already there.
    fs::create_directories(folder_);
    // The order matters: a private namespace first, then private propagation, so that the small
    // disk does not show up in the namespace the process came from. If a step fails, the later
    // ones are skipped and Fill uses the size cap.
    mounted_ = unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    // Lifts the size cap even when a test ends early; left in place, it would make later tests in
    // this process fail to write.
    Free();
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }

  void Fill() {
    if (mounted_) {
      const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
      const std::string block(4096, 'f');
      // Stops at the first write that stores nothing, which on the 1 MiB disk is when no room is
      // left.
      while (write(fd, block.data(), block.size()) > 0) {
      }
      close(fd);
      return;
    }
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
    // cap returns an error that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    // Copies the hard limit too, so just the soft limit drops, and a process without privileges
    // may raise that again in Free.
    rlimit cap = saved_;
    cap.rlim_cur = 0;  // nothing grows any more; rewriting within a file still works
    capped_ = setrlimit(RLIMIT_FSIZE, &cap) == 0;
  }
  void Free() {
    // Removing a file that is not there is no error, so Free may be called again by the destructor
    // or without a Fill.
    if (mounted_) fs::remove(folder_ / "filler");
    if (capped_) setrlimit(RLIMIT_FSIZE, &saved_);
    capped_ = false;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
  bool capped_ = false;
  rlimit saved_{};
};

// The run starts from the saved progress but its own level stays in memory: the file keeps its
// bytes, and reopening finds 3 levels, not 4.
TEST(StoreFaults, ReadOnlyPlacesKeepProgressForTheRunOnlyAndLeaveTheFileAsItWas) {
  for (const bool whole_folder : {true, false}) {
    SCOPED_TRACE(whole_folder ? "a read-only folder" : "a read-only file");
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    SaveProgress(file);
    const std::string saved = ReadFile(file);
    testing::ReadOnlyPath read_only(whole_folder ? folder.path() : file);
    // Skipping leaves the whole test, so the read-only file is not tried once the folder could not
    // be protected.
    if (read_only.failure()) GTEST_SKIP() << *read_only.failure();

    MemoryLog log;
    std::shared_ptr<KeyValueStore> store = OpenProgressStore(file, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].severity, LogSeverity::Warning);
    EXPECT_EQ(log.Count(file.string() + " cannot be written"), 1u) << log.lines()[0].text;
    EXPECT_EQ(log.Count("progress kept for this run only, starting from the 3 records saved"), 1u)
        << log.lines()[0].text;

    const Played played = PlayOn(std::move(store));
    EXPECT_EQ(played.found, kSaved);
    EXPECT_EQ(played.log_lines, 0u) << "no line at any save";
    EXPECT_TRUE(ReadFile(file) == saved);
    // The path must be writable again before Reopened, which opens the database for a normal game.
    read_only.Clear();
    EXPECT_EQ(Reopened(file), kSaved);
  }
}

TEST(StoreFaults, AFolderThatCannotBeMadeGivesARunFromDefaults) {
  TempFolder folder;
  WriteFile(folder.path() / "taken", "a file where the folder would be");
  // A regular file stands where a parent folder is needed, so neither the folder nor the database
  // can be created.
  const fs::path file = folder.path() / "taken" / "torva" / "progress.db";
  MemoryLog log;
  std::shared_ptr<KeyValueStore> store = OpenProgressStore(file, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("progress kept for this run only, starting from defaults"), 1u)
      << log.lines()[0].text;
  const Played played = PlayOn(std::move(store));
  EXPECT_EQ(played.found, kDefaults);
  EXPECT_EQ(played.log_lines, 0u);
  EXPECT_EQ(ReadFile(folder.path() / "taken"), "a file where the folder would be");
}

TEST(StoreFaults, AFifoOrAFolderInPlaceOfTheDatabaseOrItsLogGivesARunFromDefaultsAtOnce) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string("progress.db") + suffix + (fifo ? " a FIFO" : " a folder"));
      TempFolder folder;
      const fs::path file = folder.path() / "progress.db";
      // For the two side files there must be a real database next to the odd entry; with the empty
      // suffix the odd entry takes the place of the database itself.
      if (*suffix != '\0') SaveProgress(file);
      const fs::path special = fs::path(file.string() + suffix);
      // Clears the name for mkfifo or create_directory, and does nothing if the file is absent.
      fs::remove(special);
      if (fifo)
        ASSERT_EQ(mkfifo(special.c_str(), 0600), 0);
      else
        fs::create_directory(special);
      // On a thread, so that a read that waits on the FIFO fails the test instead of hanging it;
      // opening the FIFO's other end then lets the read go on.
      auto log = std::make_shared<MemoryLog>();
      // The path and the shared log pointer are captured by value, so the thread does not depend
      // on the loop's locals.
      auto opened =
          std::async(std::launch::async, [file, log] { return OpenProgressStore(file, *log); });
      if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening the store waits on the FIFO";
        // Opening for both reading and writing does not wait for a partner on Linux, and it
        // releases a thread stuck in its own open. Without it the wait below would hang, as would
        // the destructor of the future.
        const int end = open(special.c_str(), O_RDWR | O_NONBLOCK);
        if (end >= 0) close(end);
        opened.wait();
        continue;
      }
      std::shared_ptr<KeyValueStore> store = opened.get();
      ASSERT_EQ(log->lines().size(), 1u);
      EXPECT_EQ(log->Count("progress kept for this run only, starting from defaults"), 1u)
          << log->lines()[0].text;
      EXPECT_EQ(log->Count(fifo ? "is a FIFO, not a regular file" : "is a folder"), 1u);
      const Played played = PlayOn(std::move(store));
      EXPECT_EQ(played.found, kDefaults);
      EXPECT_EQ(played.log_lines, 0u);
      // The fallback must leave the entry in place, neither deleting it nor setting it aside as a
      // damaged file.
      EXPECT_EQ(fifo ? fs::is_fifo(special) : fs::is_directory(special), true) << "left as it was";
    }
  }
}

TEST(StoreFaults, ADatabaseAnotherProcessHoldsForItselfGivesARunFromDefaultsAndStaysAsItWas) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  SaveProgress(file);
  {
    // The lock lives in this block, so the other process has rolled back and gone before Reopened
    // looks at the file.
    OtherProcessLock lock(file, true);
    MemoryLog log;
    std::shared_ptr<KeyValueStore> store = OpenProgressStore(file, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("database is locked"), 1u) << log.lines()[0].text;
    EXPECT_EQ(log.Count("progress kept for this run only, starting from defaults"), 1u)
        << log.lines()[0].text;
    const Played played = PlayOn(std::move(store));
    EXPECT_EQ(played.found, kDefaults);
    EXPECT_EQ(played.log_lines, 0u);
  }
  EXPECT_EQ(Reopened(file), kSaved) << "the run never wrote over it";
}

TEST(StoreFaults, AWriteLockOfAnotherProcessHoldsSavesBackUntilItGoes) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  SaveProgress(file);
  MemoryLog log;
  // Opened before the other process takes its lock, so what follows tests saving through a store
  // already in use.
  HeadlessGame game(On(OpenProgressStore(file, log)));
  EXPECT_TRUE(log.lines().empty()) << "reading is not held up";
  EXPECT_EQ(FoundNow(), kSaved);
  {
    // With exclusive false the other process holds just a write transaction, which stops this
    // game's saves.
    OtherProcessLock lock(file, false);
    Progress::game().SetLevel(Difficulty::EASY, 5);
    Progress::SaveNow();
    game.engine().SetApplicationPaused(true);
    // SaveNow and the pause both come while the lock is held, yet one line is expected: a failure
    // that goes on is not logged again at the next save moment.
    EXPECT_EQ(game.log().Count("Progress cannot be saved"), 1u);
    EXPECT_EQ(game.log().Count("database is locked"), 1u);
  }
  game.engine().SetApplicationPaused(false);
  game.engine().Quit();
  // Still the one line from the lock, so the later successful saves add nothing to the log.
  EXPECT_EQ(game.log().lines().size(), 1u);
  // The 3 saved levels and the one set during the lock: held-back progress is written once the
  // lock has gone.
  EXPECT_EQ(Reopened(file), (Found{4, "Ukrainian"}));
}

TEST(StoreFaults, AFullDiskHoldsSavesBackAndTheProgressIsSavedOnceThereIsRoom) {
  TempFolder folder;
  const fs::path file = folder.path() / "data" / "progress.db";
  // Declared after the TempFolder and so destroyed before it, which unmounts the disk while the
  // folder beneath still exists.
  SmallDisk disk(folder.path() / "data");
  SaveProgress(file);
  {
    HeadlessGame game(On(std::make_shared<SqliteKeyValueStore>(file)));
    EXPECT_EQ(FoundNow(), kSaved);
    // Filled after the game has opened its store and read its progress, so the failure falls on
    // saving alone.
    disk.Fill();
    Progress::game().SetLevel(Difficulty::EASY, 5);
    Progress::SaveNow();
    game.engine().SetApplicationPaused(true);
    game.engine().SetApplicationPaused(false);
    // One line covers the explicit save, the pause and the resume, and the next checks want it to
    // be no error.
    EXPECT_EQ(game.log().lines().size(), 1u);
    EXPECT_EQ(game.log().Count("Progress cannot be saved"), 1u);
    EXPECT_EQ(game.log().error_count(), 0u);
    disk.Free();
    // The level set while the disk was full is still in memory, so saving again needs no new
    // change to the progress.
    Progress::SaveNow();
    game.engine().Quit();
    EXPECT_EQ(game.log().lines().size(), 1u);
  }
  EXPECT_EQ(Reopened(file), (Found{4, "Ukrainian"}));
}

TEST(StoreFaults, AFullDiskAtTheStartGivesARunOnTheSavedProgress) {
  TempFolder folder;
  const fs::path file = folder.path() / "data" / "progress.db";
  SmallDisk disk(folder.path() / "data");
  SaveProgress(file);
  const std::string saved = ReadFile(file);
  // Full before the store is opened, unlike the test above: the fallback is chosen at the start
  // and lasts for the run, even though the saved records can still be read.
  disk.Fill();
  MemoryLog log;
  std::shared_ptr<KeyValueStore> store = OpenProgressStore(file, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("progress kept for this run only, starting from the 3 records saved"), 1u)
      << log.lines()[0].text;
  const Played played = PlayOn(std::move(store));
  EXPECT_EQ(played.found, kSaved);
  EXPECT_EQ(played.log_lines, 0u);
  // Room is needed again for Reopened, which opens the database for a normal game.
  disk.Free();
  EXPECT_TRUE(ReadFile(file) == saved);
  // The run's extra level was kept in memory alone, so 3 levels are found and not 4.
  EXPECT_EQ(Reopened(file), kSaved);
}

}  // namespace
}  // namespace torva
