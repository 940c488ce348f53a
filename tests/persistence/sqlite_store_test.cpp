// The SQLite key-value store: values, files, errors, and what a killed process leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_log.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "tests/support/temp_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

using testing::TempFolder;

// Drives the SQLite store through real files in a temporary folder, first by direct calls and then
// through the game's own saving. The earlier tests read values back through the same store, a
// reopened one or a copy of the database file, which separates what an open connection shows from
// what is on disk. The last test forks a writer that saves numbered versions until it is killed,
// then inspects the file from the parent. MakeVersion and CheckVersion work as a pair: one spreads
// a number over several fields, the other expects those fields to agree.
TEST(SqliteStore, KeepsValuesExactlyAsSet) {
  TempFolder folder;
  SqliteKeyValueStore store(folder.path() / "store.db");
  // The NUL cases pass their length, since a string built from the bare literal would end at its
  // first NUL: 7 bytes for the key, and 4 for the value, whose last byte is itself a NUL.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"Progress+Game+_game", "<Game>\n  <x />\n</Game>"},
      {"empty", ""},
      {"it's \"quoted\"; DROP TABLE store; --", "'); DELETE FROM store; --"},
      {std::string("nul\0key", 7), std::string("a\0b\0", 4)},
      {"unicode ключ", "значення ✓"},
      {"big", std::string(1 << 20, 'z')},
  };
  for (const auto& [key, value] : values) store.SetString(key, value);
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetString(key), value) << key;
  }
  // A key cut at its NUL byte would have been stored under this name.
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_EQ(store.GetString("missing"), std::nullopt);

  store.SetString("empty", "now set");
  EXPECT_EQ(store.GetString("empty"), "now set");
  store.DeleteKey("empty");
  // Deleting an absent key must pass quietly; an exception here would fail the test.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("empty"));
  EXPECT_TRUE(store.HasKey("big"));
  store.DeleteAll();
  for (const auto& [key, value] : values) EXPECT_FALSE(store.HasKey(key));
}

TEST(SqliteStore, ADurableSetIsKeptLikeAnyOtherAndLeavesLaterSetsAsTheyWere) {
  TempFolder folder;
  const auto file = folder.path() / "store.db";
  {
    SqliteKeyValueStore store(file);
    store.SetString("a", "1");
    store.SetStringDurably("b", "2");
    store.SetString("c", "3");
    EXPECT_EQ(store.GetString("b"), "2");
  }
  // The block above has closed the first store, so these values come from the file.
  SqliteKeyValueStore reopened(file);
  for (const auto& [key, value] : {std::pair{"a", "1"}, {"b", "2"}, {"c", "3"}})
    EXPECT_EQ(reopened.GetString(key), value);
}

TEST(SqliteStore, ValuesSurviveReopeningAndFlushPutsThemInTheDatabaseFile) {
  TempFolder folder;
  const auto file = folder.path() / "deep" / "er" / "store.db";  // folders made on the way
  {
    SqliteKeyValueStore store(file);
    store.SetString("a", "1");
  }
  {
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.GetString("a"), "1");
    store.SetString("b", "2");
    // The store is still open during the copy, so Flush itself, and not the closing of the
    // connection, has to bring the values into the main file.
    store.Flush();
    // The checkpointed database file alone holds every value.
    std::filesystem::copy_file(file, folder.path() / "copy.db");
  }
  SqliteKeyValueStore copy(folder.path() / "copy.db");
  EXPECT_EQ(copy.GetString("a"), "1");
  EXPECT_EQ(copy.GetString("b"), "2");
}

TEST(SqliteStore, OpenFailuresAreClearErrors) {
  TempFolder folder;
  folder.Write("not-a-db", std::string(4096, 'x'));
  folder.Write("file", "x");
  // Three ways to fail: content that is no database, a folder in place of the file, and a parent
  // that is a file, so the folder cannot be made.
  for (const auto& path :
       {folder.path() / "not-a-db", folder.path(), folder.path() / "file" / "under-a-file.db"}) {
    try {
      SqliteKeyValueStore store(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(path.parent_path().string()), std::string::npos)
          << e.what();
    }
  }
}

// The kill test's records: version n holds n in three places and n + 10 PRACTICE flags, the
// first n % 10 of them set, so a torn or mixed record shows as disagreement.
void MakeVersion(Progress::Game& game, int n) {
  game.EndedLevels = n;
  game.LastLevelPlayed = n;
  game.NotificationID = n;
  // Version 23 has 33 flags with the first 3 set, and version 24 has 34 with 4, so neighbouring
  // versions differ in both length and count.
  game.Levels_Difficulty_1.assign(static_cast<std::size_t>(n) + 10, false);
  for (int i = 0; i < n % 10; ++i) game.Levels_Difficulty_1[static_cast<std::size_t>(i)] = true;
}

// -1 when the game record is absent; the version otherwise. Fails the test for anything torn.
int CheckVersion(const std::optional<std::string>& text) {
  if (!text) return -1;
  const auto game = XML::Deserialize<Progress::Game>(*text);
  const int n = game.EndedLevels;
  EXPECT_EQ(game.LastLevelPlayed, n);
  EXPECT_EQ(game.NotificationID, n);
  EXPECT_EQ(game.Levels_Difficulty_1.size(), static_cast<std::size_t>(n) + 10);
  EXPECT_EQ(std::count(game.Levels_Difficulty_1.begin(), game.Levels_Difficulty_1.end(), true),
            n % 10);
  return n;
}

// Runs in the forked child and has no normal way out: the parent's SIGKILL ends it, or an
// exception that the caller turns into an exit code.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int from) {
  SqliteKeyValueStore store(file);
  FolderResources resources(file.parent_path());
  RecordingAudioDevice audio;
  MemoryLog log;
  RecordingPlatform platform;
  Engine engine(Services{store, resources, audio, log, platform});
  for (int n = from;; ++n) {
    MakeVersion(Progress::game(), n);
    Progress::settings().LanguageId = std::to_string(n);
    Progress::SaveNow();
  }
}

TEST(SqliteStore, AKilledWriterLeavesTheOldOrTheNewRecordNeverATornOne) {
  TempFolder folder;
  const auto file = folder.path() / "progress.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int last = -1;
  for (int round = 0; round < 8; ++round) {
    // No store of the parent is open at the fork, because the one below closes with its round; a
    // SQLite connection must not be carried into a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // A writer that fails must end here, not go on to run the rest of the suite.
      try {
        SaveForever(file, last + 1);
      } catch (...) {
        _exit(3);
      }
    }
    // Waits 20 to 139 ms, so the kill lands at varying points of opening and saving.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 120));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";

    {
      // A bare connection checks the file before the store under test opens it.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      sqlite3_stmt* check = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
      sqlite3_finalize(check);
      sqlite3_close(db);
    }
    SqliteKeyValueStore store(file);
    const int version = CheckVersion(store.GetString("Progress+Game+_game"));
    // With last at 40 the child starts at 41: a kill before its first commit leaves 40, a later
    // one leaves more, and less than 40 means a lost save.
    EXPECT_GE(version, last) << "round " << round << ": a committed record was lost";
    if (const auto settings = store.GetString("Progress+Settings+_settings")) {
      EXPECT_NO_THROW(XML::Deserialize<Progress::Settings>(*settings));
    }
    last = std::max(last, version);
  }
  EXPECT_GT(last, 0) << "the writer never saved";
}

}  // namespace
}  // namespace torva
